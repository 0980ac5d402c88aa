#pragma once
// Change kinds printed by name in test failures ("Pages | Selection"), not as
// the integers of their bits. Included by the fixtures, so that every test
// that compares kinds prints them alike.

#include "app/core/changes.h"

#include <ostream>
#include <string>
#include <utility>

inline std::string ChangeKindNames(TVsk6ChangeKinds aKinds) {
    static const std::pair<TVsk6Change, const char *> kNames[] = {
        {TVsk6Change::Document, "Document"},   {TVsk6Change::Catalogue, "Catalogue"},
        {TVsk6Change::Prices, "Prices"},       {TVsk6Change::Colors, "Colors"},
        {TVsk6Change::Pages, "Pages"},         {TVsk6Change::Variables, "Variables"},
        {TVsk6Change::Drawing, "Drawing"},     {TVsk6Change::Languages, "Languages"},
        {TVsk6Change::Selection, "Selection"}, {TVsk6Change::Edited, "Edited"},
        {TVsk6Change::Windows, "Windows"},     {TVsk6Change::Appearance, "Appearance"},
    };
    std::string text;
    unsigned rest = aKinds.toInt();
    for (const auto &[kind, name] : kNames)
        if (aKinds.testFlag(kind)) {
            text += (text.empty() ? "" : " | ") + std::string(name);
            rest &= ~unsigned(kind);
        }
    // A kind without a name here shows its bits.
    if (rest) text += (text.empty() ? "0x" : " | 0x") + [rest] {
        static const char kDigits[] = "0123456789abcdef";
        std::string hex;
        for (unsigned r = rest; r; r >>= 4) hex.insert(hex.begin(), kDigits[r & 15u]);
        return hex;
    }();
    return text.empty() ? "none" : text;
}

inline void PrintTo(TVsk6ChangeKinds aKinds, std::ostream *aOut) { *aOut << ChangeKindNames(aKinds); }
inline void PrintTo(TVsk6Change aKind, std::ostream *aOut) { *aOut << ChangeKindNames(aKind); }

#pragma once
// Price-list field kinds: the designer price kinds and their texts.

#include <QString>
#include <QtGlobal>

// The designer price kinds, in this order wherever a price kind is chosen.
enum Tvsk6DesiPreis : quint8 {
    dpEK,
    dpEkBonus,
    dpVk,
    dpVkInklVers,
    dpVk90,
    dpVk105,
    dpVk115,
    dpKalkVK,
    dpKalkVK90,
    dpKalkVK105,
    dpKalkVK115,
};
inline constexpr int vsk6DesiPreisCount = 11;

// The text of a price kind in the current language (the viewer table, with
// its fallback language); the only fixed literal is that of dpVkInklVers.
QString vsk6DesiPreisLangStr(Tvsk6DesiPreis aDesiPreis);

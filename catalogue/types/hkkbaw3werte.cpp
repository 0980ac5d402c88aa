/*
 * Serves the fixed table of work positions and keeps each object's own AW3 count per row. The
 * texts and parsed numbers sit in one table shared by all objects and built on first access, while
 * fZeitvorgabe belongs to the object and runs parallel to the table rows. Access by position
 * number first turns the number into a row index; -1 stands for no match and is caught by the
 * bounds checks of the index methods.
 */
#include "catalogue/types/hkkbaw3werte.h"

#include "catalogue/types/hkkbtable.h"
#include "foundation/convert.h"
#include "foundation/stringlist.h"

#include <QHash>

#include <cmath>

namespace {

// The three AW3 cells are kept twice: as text for showing the range unchanged, and as numbers for
// calculating.
struct Row {
    QString PosNr, Bezeichnung, Kuerzel, Von, Vorgabe, Bis;
    double VonWert = 0, VorgabeWert = 0, BisWert = 0;
};

// Position numbers are compared ignoring the case of A to Z only.
QString FoldKey(const QString &text) {
    // Small and capital letters lie 32 apart, so "a" (97) becomes "A" (65); an umlaut stays as it
    // is and has to match exactly.
    QString key = text;
    for (QChar &c : key)
        if (c.unicode() >= u'a' && c.unicode() <= u'z') c = QChar(char16_t(c.unicode() - 32));
    return key;
}

struct Table {
    std::vector<Row> Rows;
    QHash<QString, int> Index;  // folded number -> first row

    Table() {
        Rows.reserve(vsk6HkkbAw3DataCount);
        for (int i = 0; i < vsk6HkkbAw3DataCount; ++i) {
            const char *const *cells = vsk6HkkbAw3Data[i];
            Row row;
            row.PosNr = QString::fromUtf8(cells[hacPosNr]);
            row.Bezeichnung = QString::fromUtf8(cells[hacBezeichnung]);
            row.Kuerzel = QString::fromUtf8(cells[hacKuerzel]);
            row.Von = QString::fromUtf8(cells[hacAw3Von]);
            row.Vorgabe = QString::fromUtf8(cells[hacAw3Vorgabe]);
            row.Bis = QString::fromUtf8(cells[hacAw3Bis]);
            row.VonWert = SafeStrToFloat(row.Von);
            row.VorgabeWert = SafeStrToFloat(row.Vorgabe);
            row.BisWert = SafeStrToFloat(row.Bis);
            // The key is taken before the row is moved into Rows, which may leave its PosNr empty.
            const QString key = FoldKey(row.PosNr);
            if (!Index.contains(key)) Index.insert(key, i);  // a repeated number reaches its first row
            Rows.push_back(std::move(row));
        }
    }
};

const Table &TheTable() {
    static const Table table;
    return table;
}

template <class T>
T Field(int aIndex, T Row::*aField) {
    return HkkbRowField(TheTable().Rows, aIndex, aField);
}

bool AbbreviationHolds(int aIndex, char16_t upper) {
    for (QChar c : Field(aIndex, &Row::Kuerzel))
        if (c.unicode() == upper || c.unicode() == upper + 32) return true;
    return false;
}

} // namespace

// The vector gets its full length first because Clear writes by index without growing it.
Tvsk6HkkbAw3Werte::Tvsk6HkkbAw3Werte() : fZeitvorgabe(Count()) { Clear(); }

int Tvsk6HkkbAw3Werte::Count() { return vsk6HkkbAw3DataCount; }

void Tvsk6HkkbAw3Werte::Clear() {
    for (int i = 0; i < Count(); ++i) fZeitvorgabe[i] = Aw3Vorgabe(i);
}

void Tvsk6HkkbAw3Werte::assign(const Tvsk6HkkbAw3Werte &aSource) { fZeitvorgabe = aSource.fZeitvorgabe; }

int Tvsk6HkkbAw3Werte::IndexFromPosNr(const QString &aPosNr) {
    return TheTable().Index.value(FoldKey(aPosNr), -1);
}

QString Tvsk6HkkbAw3Werte::PosNr(int aIndex) { return Field(aIndex, &Row::PosNr); }

QString Tvsk6HkkbAw3Werte::Bezeichnung(int aIndex) { return Field(aIndex, &Row::Bezeichnung); }

QString Tvsk6HkkbAw3Werte::WertstattBeratungKuerzel(int aIndex) { return Field(aIndex, &Row::Kuerzel); }

bool Tvsk6HkkbAw3Werte::IsBeratung(int aIndex) { return AbbreviationHolds(aIndex, u'B'); }

bool Tvsk6HkkbAw3Werte::IsWerkstatt(int aIndex) { return AbbreviationHolds(aIndex, u'W'); }

double Tvsk6HkkbAw3Werte::Aw3Von(int aIndex) { return Field(aIndex, &Row::VonWert); }

double Tvsk6HkkbAw3Werte::Aw3Vorgabe(int aIndex) { return Field(aIndex, &Row::VorgabeWert); }

double Tvsk6HkkbAw3Werte::Aw3Bis(int aIndex) { return Field(aIndex, &Row::BisWert); }

QString Tvsk6HkkbAw3Werte::Aw3Wertebereich(int aIndex) {
    // Rows is indexed directly below, so the bounds are checked here.
    if (aIndex < 0 || aIndex >= Count()) return QString();
    const Row &row = TheTable().Rows[aIndex];
    const QString separator = QStringLiteral(" - ");
    return row.Von + separator + row.Vorgabe + separator + row.Bis;
}

void Tvsk6HkkbAw3Werte::Aw3PosToStrings(TStringList &aStrings) {
    // The numbers are collected before the update begins, so a failure while collecting leaves the
    // list untouched.
    QStringList numbers;
    numbers.reserve(Count());
    for (const Row &row : TheTable().Rows) numbers.append(row.PosNr);
    aStrings.BeginUpdate();
    try {
        aStrings.Clear();
        aStrings.AddStrings(numbers);
    } catch (...) {
        // BeginUpdate needs its EndUpdate also when filling the list throws.
        aStrings.EndUpdate();
        throw;
    }
    aStrings.EndUpdate();
}

double Tvsk6HkkbAw3Werte::GetZeitvorgabeFromIndex(int aIndex) const {
    return aIndex >= 0 && aIndex < Count() ? fZeitvorgabe[aIndex] : 0.0;
}

void Tvsk6HkkbAw3Werte::SetZeitvorgabeFromIndex(int aIndex, double aValue) {
    if (aIndex >= 0 && aIndex < Count()) fZeitvorgabe[aIndex] = aValue;
}

double Tvsk6HkkbAw3Werte::GetZeitvorgabe(const QString &aPosNr) const {
    return GetZeitvorgabeFromIndex(IndexFromPosNr(aPosNr));
}

void Tvsk6HkkbAw3Werte::SetZeitvorgabe(const QString &aPosNr, double aValue) {
    // With a repeated number the value goes to its first row; the later rows can be changed by
    // index.
    SetZeitvorgabeFromIndex(IndexFromPosNr(aPosNr), aValue);
}

QString Tvsk6HkkbAw3Werte::ZeitvorgabeStr(int aIndex) const {
    return QString::number(GetZeitvorgabeFromIndex(aIndex), 'f', 2);
}

bool Tvsk6HkkbAw3Werte::ZeitvorgabeIsOriginal(int aIndex) const {
    // The tolerance absorbs floating-point noise. An index outside the table compares 0 with 0 and
    // counts as original.
    return std::fabs(GetZeitvorgabeFromIndex(aIndex) - Aw3Vorgabe(aIndex)) < 1e-11;
}

/*
 * Answers questions about order-option field kinds from one table that is built on first use and
 * then shared read-only. The build turns the generated text rows into enum values, display texts
 * and RK7 names, with the row number serving as the enum ordinal. Lookups by index or name go
 * through the enum table, while the RK7 data sits in parallel lists indexed by ordinal. Routines
 * that read those lists therefore check the kind first. The set and array routines reduce to
 * display names joined by a separator.
 */
#include "catalogue/types/orderoptionfields.h"

#include "catalogue/types/enumtable.h"
#include "foundation/convert.h"
#include "foundation/exceptions.h"
#include "foundation/lngdata_Vsk6.h"

#include <string>
#include <vector>

// Generated from data/orderoptionfields.tsv: name, SF6 index, text item, fixed text, RK7 name.
extern const char *const vsk6OrderOptionsFeldTypData[][5];
extern const int vsk6OrderOptionsFeldTypDataCount;

namespace {

using E = TvskxOrderOptionsFeldTypEnum;

const QString kWhere = QStringLiteral("TvskxOrderOptionsFeldTyp.");
// An RK7 column of "-": the kind has no RK7 counterpart.
constexpr char kNoRk7[] = "-";
// SF6 indexes from here on belong to the RK7-only kinds.
constexpr int kFirstRk7OnlyIndex = 2000;

// Values holds pointers into FixedTexts, so both must stay in place once built; the one instance
// is the static in Data().
struct TFeldTypTable {
    std::vector<std::u16string> FixedTexts;
    std::vector<TVsk6EnumValue<E>> Values;
    QStringList Rk7Names;
    std::vector<bool> HasRk7;
    // Declared last because its initialiser runs Build, which fills the members above. Members are
    // constructed in declaration order, so they must exist by then.
    TVsk6EnumTable<E> Table;

    TFeldTypTable() : Table(Build(*this), ooftNichtgefuellt, TVsk6EnumMatch::First, u"TvskxOrderOptionsFeldTyp.",
                            {}, TVsk6EnumOutside::RaiseOnIndexAndName) {}

    static std::span<const TVsk6EnumValue<E>> Build(TFeldTypTable &t) {
        // The loop below reads one row per enum value, so a row count that differs from the enum
        // is refused before a row is touched.
        if (vsk6OrderOptionsFeldTypDataCount != kOrderOptionsFeldTypCount)
            RaiseJxError(QStringLiteral("TvskxOrderOptionsFeldTyp"),
                         QStringLiteral("Tabelle der Feldtypen unvollständig"));
        const auto &language = jxLanguageObjectVsk6();
        // Without the reserve, push_back could reallocate and move the strings, leaving the
        // c_str() pointers already stored in Values dangling. One slot per kind is enough, as a
        // row adds at most one fixed text.
        t.FixedTexts.reserve(kOrderOptionsFeldTypCount);
        for (int i = 0; i < kOrderOptionsFeldTypCount; ++i) {
            const char *const *row = vsk6OrderOptionsFeldTypData[i];
            const QString item = QString::fromUtf8(row[2]);
            TVsk6EnumText text;
            if (!item.isEmpty()) {
                // A row with a text item keeps the item's number; a row without one keeps its
                // fixed text. An unknown item name stops the build rather than leaving a kind
                // without a label.
                text.Item = language.LanguageItemIndexFromItemName(item);
                if (text.Item < 0)
                    RaiseJxError(QStringLiteral("TvskxOrderOptionsFeldTyp"),
                                 QStringLiteral("unbekannter Text: ") + item);
            } else {
                t.FixedTexts.push_back(QString::fromUtf8(row[3]).toStdU16String());
                text.Fixed = t.FixedTexts.back().c_str();
            }
            // The ordinal comes from the row position, so the rows must stand in the order of the
            // enum. Inserting a kind in one place and not at the same position in the other shifts
            // the data of the kinds behind it.
            t.Values.push_back({static_cast<E>(i), SafeStrToInt(QString::fromLatin1(row[1])), text});
            const bool hasRk7 = qstrcmp(row[4], kNoRk7) != 0;
            // Kept apart from the name because an empty RK7 column counts as a counterpart with an
            // empty name, while "-" means none; both give an empty text in Rk7Names.
            t.HasRk7.push_back(hasRk7);
            t.Rk7Names.append(hasRk7 ? QString::fromLatin1(row[4]) : QString());
        }
        return t.Values;
    }
};

const TFeldTypTable &Data() {
    // Built on the first call, and the language object must be usable by then. If the build
    // raises, the static stays unset and the next call tries again.
    static const TFeldTypTable table;
    return table;
}

const TVsk6EnumTable<E> &Table() { return Data().Table; }

// Names the calling routine in the error and keeps a cast value from indexing the RK7 lists, whose
// operator[] does not check its range.
void CheckTyp(E aTyp, const char *aRoutine) {
    if (!Table().IsValue(aTyp)) RaiseCaseNotHandled(kWhere + QLatin1String(aRoutine), QStringLiteral("aTyp"));
}

// The refusal of an SF6 index text for an RK7-only kind.
bool RefuseSf6Index(E aTyp, bool aRaiseOnError, const char *aRoutine) {
    // Returns true when the caller should give an empty text. An index of 1999 passes; 2000 is
    // refused, by an error or by true depending on the flag.
    if (TvskxOrderOptionsFeldTyp::HasSf6Index(aTyp)) return false;
    if (aRaiseOnError)
        RaiseJxError(kWhere + QLatin1String(aRoutine),
                     QStringLiteral("SF6-OrderOption Vorraussetzung: Index:") +
                         QString::number(TvskxOrderOptionsFeldTyp::IndexFromTyp(aTyp)));
    return true;
}

} // namespace

int TvskxOrderOptionsFeldTyp::IndexFromTyp(E aTyp) { return Table().IndexFromTyp(aTyp); }

E TvskxOrderOptionsFeldTyp::TypFromIndex(int aIndex) {
    // Index 82 was used for the engraving text before it moved to 200.
    if (aIndex == 82) return ooftGravurtext;
    return Table().TypFromIndex(aIndex);
}

QString TvskxOrderOptionsFeldTyp::NameFromTyp(E aTyp) { return Table().NameFromTyp(aTyp); }

bool TvskxOrderOptionsFeldTyp::HasSf6Index(E aTyp) { return IndexFromTyp(aTyp) < kFirstRk7OnlyIndex; }

QString TvskxOrderOptionsFeldTyp::Sf6IndexStrFromTyp(E aTyp, bool aRaiseOnError) {
    CheckTyp(aTyp, "Sf6IndexStrFromTyp");
    if (RefuseSf6Index(aTyp, aRaiseOnError, "Sf6IndexStrFromTyp")) return QString();
    return QString::number(IndexFromTyp(aTyp));
}

QString TvskxOrderOptionsFeldTyp::Sf6IndexStrNameFromTyp(E aTyp, bool aRaiseOnError) {
    CheckTyp(aTyp, "Sf6IndexStrNameFromTyp");
    if (RefuseSf6Index(aTyp, aRaiseOnError, "Sf6IndexStrNameFromTyp")) return QString();
    // The index is padded to three digits, so 10 becomes "010".
    return IntToZeroStr(IndexFromTyp(aTyp), 3) + QStringLiteral(": ") + NameFromTyp(aTyp);
}

bool TvskxOrderOptionsFeldTyp::HasRK7Counterpart(E aTyp) {
    CheckTyp(aTyp, "HasRK7Counterpart");
    return Data().HasRk7[aTyp];
}

QString TvskxOrderOptionsFeldTyp::RK7NameFromTyp(E aTyp, bool aRaiseOnError) {
    CheckTyp(aTyp, "RK7NameFromTyp");
    // A kind whose name is empty but whose column is not "-" returns here without an error, even
    // with the flag set.
    if (HasRK7Counterpart(aTyp)) return Data().Rk7Names[aTyp];
    if (aRaiseOnError)
        RaiseJxError(kWhere + QStringLiteral("RK7NameFromTyp"),
                     QStringLiteral("RK7-OrderOption Vorraussetzung: Index:") + QString::number(IndexFromTyp(aTyp)));
    return QString();
}

TB2BCatalogOrderOptionsEnum TvskxOrderOptionsFeldTyp::B2BCatalogOrderOptionsFromTyp(E aTyp) {
    CheckTyp(aTyp, "B2BCatalogOrderOptionsFromTyp");
    // The empty name of ooftNichtgefuellt is the one of oropNONE.
    if (HasRK7Counterpart(aTyp)) {
        const QString &name = Data().Rk7Names[aTyp];
        // Searches by schema string, so the names in the table must match those of the helper
        // exactly. The bound is the last option tried; an option added behind it is not found
        // until the bound is moved. A name without a match falls through to the same error as a
        // kind without counterpart.
        for (int i = 0; i <= oropATORIC_OPTIMISATION; ++i) {
            const auto value = static_cast<TB2BCatalogOrderOptionsEnum>(i);
            if (TB2BCatalogOrderOptionsEnumHelper::SchemaStringFromType(value) == name) return value;
        }
    }
    RaiseJxError(kWhere + QStringLiteral("B2BCatalogOrderOptionsFromTyp"),
                 QStringLiteral("SF6-Orderoption nicht in RK7 verfügbar"));
}

QStringList TvskxOrderOptionsFeldTyp::SetToNameArray(const TvskxOrderOptionsFeldTypSet &aSet) {
    return Table().SetToArray(aSet);
}

TvskxOrderOptionsFeldTypArray TvskxOrderOptionsFeldTyp::SetToArray(const TvskxOrderOptionsFeldTypSet &aSet) {
    return aSet.Members();
}

// The separator stands between names, so one kind gives its bare name and an empty array an empty
// text.
QString TvskxOrderOptionsFeldTyp::ArrayToString(const TvskxOrderOptionsFeldTypArray &aArray,
                                                const QString &aSeparator) {
    QStringList names;
    names.reserve(aArray.size());
    for (E typ : aArray) names.append(NameFromTyp(typ));
    return names.join(aSeparator);
}

QString TvskxOrderOptionsFeldTyp::SetToString(const TvskxOrderOptionsFeldTypSet &aSet, const QString &aSeparator) {
    return ArrayToString(SetToArray(aSet), aSeparator);
}

QString TvskxOrderOptionsFeldTyp::SetToCommaText(const TvskxOrderOptionsFeldTypSet &aSet) {
    return SetToString(aSet, QStringLiteral(", "));
}

void Tvsk6OrderOptionsFeldTypSf6MussKannRec::Clear() {
    Muss.Clear();
    Kann.Clear();
}

// Takes the placeholder kind out of both sets, so that MussKann() does not return it either.
void Tvsk6OrderOptionsFeldTypSf6MussKannRec::RemoveooftNichtgefuellt() {
    Muss.Exclude(ooftNichtgefuellt);
    Kann.Exclude(ooftNichtgefuellt);
}

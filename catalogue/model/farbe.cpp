/*
 * Keeps the data of one tint, turns it into display texts and XML, and lets a coating's tint list
 * be searched, listed and merged. A tint reaches its coating over its parent list and the rest of
 * the catalogue over the root, and both links may be absent. Code 1 ties it to the combinations,
 * so SetEdvCode renames it there before storing the new value. The three sample colours are packed
 * values that pass through XML one byte at a time. Merging lists rests on the two lookups by code
 * and by designation, which run against the list while it grows.
 */
#include "catalogue/model/farbe.h"

#include "catalogue/model/dataobject.h"
#include "catalogue/model/kombination.h"

#include "catalogue/model/beschichtung.h"
#include "catalogue/model/vskxbezfields.h"
#include "catalogue/model/vskxenumfields.h"
#include "catalogue/model/vskxstrings.h"

#include "catalogue/types/valueroutines.h"

#include "foundation/convert.h"

// Climbs two levels, tint to tint list to coating. A tint without a parent, or whose list hangs on
// something else, yields nullptr, so callers have to test the result.
Tvsk6DataBeschichtung *Tvsk6DataFarbe::ParentBeschichtung() const {
    const auto *liste = jx_cast<Tvsk6DataFarbListe>(Parent());
    return liste ? jx_cast<Tvsk6DataBeschichtung>(liste->Parent()) : nullptr;
}

QString Tvsk6DataFarbe::GetEDVCode(int aIndex) const {
    return BezeichnungsNrIsValid(aIndex) ? fEDVCode.Value[aIndex] : QString();
}

void Tvsk6DataFarbe::SetEdvCode(int aIndex, const QString &Value) {
    if (!BezeichnungsNrIsValid(aIndex)) return;
    const QString alt = fEDVCode.Value[aIndex];
    // The combinations are renamed while the field still holds the old code. An empty old code has
    // nothing to rename, and a change of case alone, such as "ab" to "AB", skips the renaming
    // because the comparison ignores case; the new spelling is still stored. Codes 2 to 10 have no
    // such references here.
    if (aIndex == 1 && !alt.isEmpty() && !SameTextAscii(alt, Value))
        if (Tvsk6Dataobject *root = Rootvsk6Dataobject()) root->KombinationsListe().ChangeFarbEDVCode(alt, Value);
    fEDVCode.Value[aIndex] = Value;
}

QString Tvsk6DataFarbe::GetBezeichnung(int aIndex) const {
    return BezeichnungsNrIsValid(aIndex) ? fBezeichnung.Value[aIndex] : QString();
}

void Tvsk6DataFarbe::SetBezeichnung(int aIndex, const QString &Value) {
    if (BezeichnungsNrIsValid(aIndex)) fBezeichnung.Value[aIndex] = Value;
}

// ---------------------------------------------------------------- attribute texts

QString Tvsk6DataFarbe::StvEinschraenkungStr() const { return vsk6StrasseneinschraenkungNameFromTyp(fStvEinschraenkung); }

QString Tvsk6DataFarbe::UVAStr(bool MitEinheit) const { return VskxProzentStr(fUVA, MitEinheit); }
QString Tvsk6DataFarbe::UVBStr(bool MitEinheit) const { return VskxProzentStr(fUVB, MitEinheit); }
QString Tvsk6DataFarbe::UVKanteStr(bool MitEinheit) const { return VskxNanometerStr(fUVKante, MitEinheit); }

QString Tvsk6DataFarbe::AbsorptionObenStr(bool MitEinheit) const {
    return QString::number(fAbsorptionOben) + vsk6EinheitStr(MitEinheit, 3);
}

QString Tvsk6DataFarbe::AbsorptionUntenStr(bool MitEinheit) const {
    return QString::number(fAbsorptionUnten) + vsk6EinheitStr(MitEinheit, 3);
}

QString Tvsk6DataFarbe::AbsorptionUntenObenStr(bool MitEinheit) const {
    return AbsorptionUntenStr(MitEinheit) + QLatin1Char('/') + AbsorptionObenStr(MitEinheit);
}

QString Tvsk6DataFarbe::AbsorptionObenUntenStr(bool MitEinheit) const {
    QString text = AbsorptionObenStr(MitEinheit);
    // With 80 at the top and 20 at the bottom this gives "80 / 20" apart from the units; with 0 at
    // the bottom it stays "80". AbsorptionUntenObenStr would give "20/80" and "0/80".
    if (fAbsorptionUnten != 0) text += QStringLiteral(" / ") + AbsorptionUntenStr(MitEinheit);
    return text;
}

QString Tvsk6DataFarbe::RGBStr(TColor aColor, const QString &aSeparator) {
    return QString::number(ColorRed(aColor)) + aSeparator + QString::number(ColorGreen(aColor)) + aSeparator +
           QString::number(ColorBlue(aColor));
}

QString Tvsk6DataFarbe::RGBUntenStr(const QString &aSeparator) const {
    const Tvsk6DataBeschichtung *besch = ParentBeschichtung();
    if (!besch) return QString();
    // The bottom colour is reported for the gradient kinds alone, so a stored fRGBUnten stays
    // hidden while the coating has another kind. A new gradient kind has to be added to these
    // cases.
    switch (besch->Farbe()) {
    case faEinfachVerlauf:
    case faZweifachVerlauf:
    case faDreifachVerlauf:
    case facotINDIVIDUAL_GRADIENT_SINGLE:
    case facotINDIVIDUAL_GRADIENT_DOUBLE:
    case facotINDIVIDUAL_GRADIENT_TRIPLE:
    case facotSAMPLE_GRADIENT: return RGBStr(fRGBUnten, aSeparator);
    default: return QString();
    }
}

// ---------------------------------------------------------------- persistence

void Tvsk6DataFarbe::ClearData(bool InitData) {
    TCustomVskxObject::ClearData(InitData);
    fAbsorptionUnten = fAbsorptionOben = 0;
    fBezeichnung.Clear();
    fEDVCode.Clear();
    fRGBUnten = fRGBOben = fRGBMitte = 0;
    fFilterkategorie = 0;
    fUVKante = fUVA = fUVB = 0;
    fStvEinschraenkung = stvokeineAngabe;
}

// One byte of a colour (Shift 0 red, 8 green, 16 blue): written as its
// number, read as the low byte of the number into that byte alone.
template <auto M, int Shift>
struct TFarbeByte {
    static TVskxField Field(const char *aName) {
        return VskxCustom(
            aName,
            [](TVskxNode &n, const QString &t) {
                TColor &color = static_cast<Tvsk6DataFarbe &>(n).*M;
                // The mask clears the one byte before the new one is put in, so the elements of a
                // colour may arrive in any order. With Shift 8, colour 0x112233 and text "300",
                // 300 & 0xFF is 44 (0x2C) and the colour becomes 0x112C33. A number above 255 thus
                // wraps instead of spilling into the neighbouring byte.
                const quint32 mask = quint32(0xFF) << Shift;
                color = TColor((quint32(color) & ~mask) | ((quint32(SafeStrToInt(t)) & 0xFF) << Shift));
            },
            [](const TVskxNode &n, TVskxXmlWriter &w, const TVskxField &f) {
                // The colour is made unsigned before the shift, and the final mask drops the
                // higher bytes, so the number written lies in 0..255.
                w.Int(f.Name, (quint32(static_cast<const Tvsk6DataFarbe &>(n).*M) >> Shift) & 0xFF, false);
            });
    }
};

const TVskxFieldTable &Tvsk6DataFarbe::XmlFields() const {
    using F = Tvsk6DataFarbe;
    // Built at the first call and shared by all tints, so the rows may hold member pointers and
    // functions but no state of a single tint. The last row, the bare "EDV", goes through
    // SetEdvCode: on a tint that already has another code 1 it would also rename the combinations.
    static const TVskxFieldTable table(
        TCustomVskxObject::XmlFields(),
        {
            VSKX_BEZ_FIELDS(&F::fEDVCode, "EDV"),
            VskxText<&F::fEDVCodeHaus>("EDVH", true),
            VSKX_BEZ_FIELDS(&F::fBezeichnung, "B"),
            VskxInt<&F::fAbsorptionUnten>("AbV"),
            VskxInt<&F::fAbsorptionOben>("AbO"),
            TFarbeByte<&F::fRGBOben, 0>::Field("rgbro"),
            TFarbeByte<&F::fRGBOben, 8>::Field("rgbgo"),
            TFarbeByte<&F::fRGBOben, 16>::Field("rgbbo"),
            TFarbeByte<&F::fRGBMitte, 0>::Field("rgbrm"),
            TFarbeByte<&F::fRGBMitte, 8>::Field("rgbgm"),
            TFarbeByte<&F::fRGBMitte, 16>::Field("rgbbm"),
            TFarbeByte<&F::fRGBUnten, 0>::Field("rgbru"),
            TFarbeByte<&F::fRGBUnten, 8>::Field("rgbgu"),
            TFarbeByte<&F::fRGBUnten, 16>::Field("rgbbu"),
            VskxEnum<&F::fStvEinschraenkung>("Stvo"),
            VskxInt<&F::fFilterkategorie>("FK"),
            VskxFloat<&F::fUVKante>("UVK"),
            VskxFloat<&F::fUVA>("UVA"),
            VskxFloat<&F::fUVB>("UVB"),
            // Read only: a code without number in older files.
            VskxCustom(
                "EDV", [](TVskxNode &n, const QString &t) { static_cast<F &>(n).SetEdvCode(1, t); }, nullptr),
        });
    return table;
}

QString Tvsk6DataFarbe::ProtokollText(Tvsk6ProtokollKind Action, const QString &aName) const {
    // The name is put together from the tint and its coating; the aName passed in is not used.
    QString name = LanguageText(vsk6Lng000_Farbe) + QLatin1Char(' ') + GetBezeichnung(1) + QLatin1Char('(') +
                   GetEDVCode(1) + QLatin1Char(')');
    if (const Tvsk6DataBeschichtung *besch = ParentBeschichtung())
        name += QStringLiteral("   ") + besch->GetBezeichnung(1, blkLang) + QLatin1Char('(') + besch->GetEDVCode(1) +
                QLatin1Char(')');
    return TCustomVskxObject::ProtokollText(Action, name);
}

// ---------------------------------------------------------------- list

Tvsk6DataFarbe *Tvsk6DataFarbListe::FarbObjectByEdvCode(const QString &aEdvCode, int aBezeichnungsNr) const {
    // Runs from the end, so among equal codes the last tint wins, unlike the search by designation
    // below. A number outside 1..10 reads as an empty code, so an empty aEdvCode then matches the
    // last tint.
    for (int i = Count() - 1; i >= 0; --i)
        if (SameTextAscii(Items(i)->GetEDVCode(aBezeichnungsNr), aEdvCode)) return Items(i);
    return nullptr;
}

Tvsk6DataFarbe *Tvsk6DataFarbListe::FarbObjectByName(const QString &aBezeichnung, int aBezeichnungsNr) const {
    for (int i = 0; i < Count(); ++i)
        if (SameTextAscii(Items(i)->GetBezeichnung(aBezeichnungsNr), aBezeichnung)) return Items(i);
    return nullptr;
}

QString Tvsk6DataFarbListe::FarbEdvCodeByName(const QString &aBezeichnung, int aBezeichnungsNr) const {
    const Tvsk6DataFarbe *farbe = FarbObjectByName(aBezeichnung, aBezeichnungsNr);
    // The same number picks the designation searched for and the code returned. An empty result
    // can mean no such tint or a tint without that code.
    return farbe ? farbe->GetEDVCode(aBezeichnungsNr) : QString();
}

QString Tvsk6DataFarbListe::FarbnameByEdvCode(const QString &aEdvCode) const {
    const Tvsk6DataFarbe *farbe = FarbObjectByEdvCode(aEdvCode, 1);
    return farbe ? farbe->GetBezeichnung(1) : QString();
}

void Tvsk6DataFarbListe::FarbObjectToList(Tvsk6DataFarbeSimpleList &aList) const {
    aList.clear();
    for (int i = 0; i < Count(); ++i) aList.push_back(Items(i));
}

void Tvsk6DataFarbListe::AlleFarbnamenToStrings(QStringList &aStrings, bool clearStrings) const {
    if (clearStrings) aStrings.clear();
    for (int i = 0; i < Count(); ++i) aStrings.append(Items(i)->GetBezeichnung(1));
}

void Tvsk6DataFarbListe::AlleFarbEdvCodesToStrings(QStringList &aStrings, bool clearStrings) const {
    if (clearStrings) aStrings.clear();
    for (int i = 0; i < Count(); ++i) aStrings.append(Items(i)->GetEDVCode(1));
}

bool Tvsk6DataFarbListe::AddFarbenFromFarbliste(const Tvsk6DataFarbListe &sourceFarbliste) {
    bool result = true;
    // A copy of the source's tints first: the source may be this list.
    Tvsk6DataFarbeSimpleList quellen;
    sourceFarbliste.FarbObjectToList(quellen);
    for (const Tvsk6DataFarbe *quelle : quellen) {
        // One match, in code or in designation, is enough to skip a tint. The test sees tints
        // added earlier in this loop, so a code that occurs twice in the source is copied once and
        // the result is false. Empty texts count as equal too: a second tint without code 1 is
        // skipped. Merging a filled list into itself copies nothing.
        if (FarbObjectByEdvCode(quelle->GetEDVCode(1), 1) || FarbObjectByName(quelle->GetBezeichnung(1), 1)) {
            result = false;
            continue;
        }
        AddFarbe()->Assign(*quelle);
    }
    return result;
}

/*
 * Holds the ranges in which a lens is supplied, clears them and carries them to and from XML. A
 * lens range owns two nested lists, its refraction ranges and its combination-tree references, and
 * describes its plain values in one field table that serves both reading and writing. The tree
 * list and the members of a refraction range are handled in overrides instead, which pass other
 * elements on to the base class. Both kinds of object have a preset flag that the XML can express
 * by leaving something out, so an object needs ClearData before it is read again.
 */
#include "catalogue/model/rk7lensrange.h"

#include "catalogue/model/vskxenumfields.h"

#include "foundation/convert.h"

// ---------------------------------------------------------------- refraction range

void TvskXDataRefractionRange::ClearData(bool InitData) {
    TCustomVskxObject::ClearData(InitData);
    fRefractionRange.Clear();
    // Without this reset a second read would still see the flag from an earlier ADV, and a range
    // that now lacks ADV could keep a preset left on.
    fVorgabeGelesen = false;
}

// Turns the preset off if no ADV has been read, and keeps the preset's own bounds. Once it is off
// a further call changes nothing, so XmlStartElement and XmlEndElement can both call it. After an
// ADV the flag blocks it and the value from the XML stands.
void TvskXDataRefractionRange::VorgabeNichtVerwendet() {
    TVskxRefractionRange &r = fRefractionRange;
    if (!fVorgabeGelesen && r.RefractionRangeAddDegVorgabeVerwenden())
        r.SetDataAddVorgabe(false, r.RefractionRangeAddDegVorgabeFrom(), r.RefractionRangeAddDegVorgabeTo());
}

void TvskXDataRefractionRange::XmlEndElement(TVskxXmlReader &aReader) {
    // A range can arrive without ADV, ADF and ADT, for example when its bounds were zero and left
    // out. The end tag is then the last chance to switch the preset off.
    VorgabeNichtVerwendet();
    TCustomVskxObject::XmlEndElement(aReader);
}

void TvskXDataRefractionRange::WriteXmlData(TVskxXmlWriter &aWriter) const {
    TCustomVskxObject::WriteXmlData(aWriter);
    const TVskxRefractionRange &r = fRefractionRange;
    aWriter.Float("MMF", r.MaxMeridianFrom(), true);
    aWriter.Float("MMT", r.MaxMeridianTo(), true);
    aWriter.Float("CYF", r.CylinderFrom(), true);
    aWriter.Float("CYT", r.CylinderTo(), true);
    aWriter.Int("CYPF", r.CylinderPartFrom(), true);
    aWriter.Int("CYPT", r.CylinderPartTo(), true);
    aWriter.Bool("ADV", r.RefractionRangeAddDegVorgabeVerwenden(), true, TVskxBoolForm::Digit);
    // The output has either ADV or the bounds, not both. The preset's own bounds are not written
    // here.
    if (!r.RefractionRangeAddDegVorgabeVerwenden()) {
        aWriter.Float("ADF", r.AddDegFromEffektiv(), true);
        aWriter.Float("ADT", r.AddDegToEffektiv(), true);
    }
}

// Looks the tag up in the table, reads its text and sends it to a setter of the record; tags
// outside the table go to the base class. A new member needs an entry in the enum, the table and
// the switch, and its counterpart in WriteXmlData.
void TvskXDataRefractionRange::XmlStartElement(TVskxXmlReader &aReader, const QString &aElement) {
    enum TKind { kMMF, kMMT, kCYF, kCYT, kCYPF, kCYPT, kADV, kADF, kADT };
    static const struct {
        const char *Name;
        TKind Kind;
    } elements[] = {{"MMF", kMMF},   {"MMT", kMMT},   {"CYF", kCYF}, {"CYT", kCYT}, {"CYPF", kCYPF},
                    {"CYPT", kCYPT}, {"ADV", kADV}, {"ADF", kADF}, {"ADT", kADT}};
    for (const auto &e : elements) {
        if (!SameTextAscii(aElement, QLatin1String(e.Name))) continue;
        QString text;
        // If no text can be read, the member keeps its value and the base class is not asked
        // either.
        if (!aReader.ReadText(text)) return;
        TVskxRefractionRange &r = fRefractionRange;
        switch (e.Kind) {
        case kMMF: r.SetMaxMeridianFrom(VskxStrToFloat(text)); break;
        case kMMT: r.SetMaxMeridianTo(VskxStrToFloat(text)); break;
        case kCYF: r.SetCylinderFrom(VskxStrToFloat(text)); break;
        case kCYT: r.SetCylinderTo(VskxStrToFloat(text)); break;
        case kCYPF: r.SetCylinderPartFrom(SafeStrToInt(text)); break;
        case kCYPT: r.SetCylinderPartTo(SafeStrToInt(text)); break;
        case kADV:
            // Set whatever the text says, so that an ADV of false also counts as read. The bounds
            // are passed back unchanged because SetDataAddVorgabe takes the flag and both bounds
            // together.
            fVorgabeGelesen = true;
            r.SetDataAddVorgabe(StrToBooleanExt(text), r.RefractionRangeAddDegVorgabeFrom(),
                                r.RefractionRangeAddDegVorgabeTo());
            break;
        case kADF:
        case kADT:
            // A bound in the XML implies that the preset is not used, so the preset goes off
            // before the value is stored. An earlier ADV of true keeps it on.
            VorgabeNichtVerwendet();
            if (e.Kind == kADF)
                r.SetAddDegFrom(VskxStrToFloat(text));
            else
                r.SetAddDegTo(VskxStrToFloat(text));
            break;
        }
        // The text is already consumed, so the base class must not handle this element as well.
        return;
    }
    TCustomVskxObject::XmlStartElement(aReader, aElement);
}

QString TvskXDataRefractionRange::ProtokollText(Tvsk6ProtokollKind Action, const QString &aName) const {
    // The fixed label is used in place of aName, which is ignored.
    return TCustomVskxObject::ProtokollText(Action, QStringLiteral("Refractionrange"));
}

bool TvskXDataRefractionRangeList::SphCylRangeInRange(double aSphVon, double aCylVon, double aSphBis,
                                                      double aCylBis) const {
    // The parameters come as one corner and then the other, while RangeInRange takes both sphere
    // bounds before both cylinder bounds. Mixing them up would still compile, as all four are
    // doubles. An empty list gives false.
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->Range().RangeInRange(aSphVon, aSphBis, aCylVon, aCylBis)) return true;
    return false;
}

// ---------------------------------------------------------------- lens range

Tvsk7DataLensRange::Tvsk7DataLensRange(const TVskxCreate &aCreate) : TCustomVskxObject(aCreate) {
    // Both lists must exist from here on: the getters, ClearData and the XML methods dereference
    // them without a check.
    fRefractionRangeList = NewList<TvskXDataRefractionRangeList>();
    fCombinationTrees = NewList<Tvsk7CombinationTreeExtListe>();
}

void Tvsk7DataLensRange::SetDezentration(double aInMin, double aInMax, double aUpMin, double aUpMax) {
    fDezenztrationInMin = aInMin;
    fDezenztrationInMax = aInMax;
    fDezenztrationUpMin = aUpMin;
    fDezenztrationUpMax = aUpMax;
}

void Tvsk7DataLensRange::ClearData(bool InitData) {
    TCustomVskxObject::ClearData(InitData);
    fDM.Clear();
    fKleinsterDurchmesserPhysical = fKleinsterDurchmesserCatalogStep = fKleinsterDurchmesserSpecialDiameterStep = 0;
    fDezenztrationInMin = fDezenztrationInMax = fDezenztrationUpMin = fDezenztrationUpMax = 0;
    fMaxRadiusVerwendet = false;
    fMaxRadius = 0;
    // These defaults match the member initialisers in the class, so a change has to be made in
    // both places.
    fSphStep = fCylStep = fAddDegStep = as025;
    fUsedAddDegForStep = adAdd;
    fPrismaVon = fPrismaBis = fAdditionsvorgabeVon = fAdditionsvorgabeBis = 0;
    fLagerglas = false;
    fLagerglasLieferzeit = 0;
    fRabattfaehig = fOnlinebestellungMoeglich = fOnlinebestellungRabattiert = false;
    fOfflinebestellungAufpreis = fBestellungAufAnfrage = false;
    fGlasgeometrieId = 0;
    // XmlStartElement only ever switches this flag off, so a range without its own tree list
    // relies on starting with true.
    fKombinationsvorgabeVerwenden = true;
    fRefractionRangeList->ClearData(InitData);
    fCombinationTrees->ClearData(InitData);
}

const TVskxFieldTable &Tvsk7DataLensRange::XmlFields() const {
    using R = Tvsk7DataLensRange;
    // Built on the first call and shared by all objects of the class, which is why the accessors
    // receive the node as a parameter. The base class's fields enter through the first argument.
    static const TVskxFieldTable table(
        TCustomVskxObject::XmlFields(),
        {
            VskxCustom(
                "DM",
                [](TVskxNode &n, const QString &t) {
                    Tvsk6Durchmesser dm;
                    // Range enforcement is wanted only while the text is parsed; it is switched
                    // off again before the diameter is stored.
                    dm.SetEnsureRangeOnSetStr(true);
                    dm.TrySetAsString(t);
                    dm.SetEnsureRangeOnSetStr(false);
                    static_cast<R &>(n).fDM = dm;
                },
                [](const TVskxNode &n, TVskxXmlWriter &w, const TVskxField &f) {
                    w.Text(f.Name, static_cast<const R &>(n).fDM.AsString(), false);
                }),
            VskxInt<&R::fKleinsterDurchmesserPhysical>("KDP", true),
            VskxInt<&R::fKleinsterDurchmesserSpecialDiameterStep>("KDSS", true),
            VskxInt<&R::fKleinsterDurchmesserCatalogStep>("KDCS", true),
            VskxFloat<&R::fDezenztrationInMin>("DEZIMIN", true),
            VskxFloat<&R::fDezenztrationInMax>("DEZIMAX", true),
            VskxFloat<&R::fDezenztrationUpMin>("DEZUMIN", true),
            VskxFloat<&R::fDezenztrationUpMax>("DEZUMAX", true),
            VskxBool<&R::fMaxRadiusVerwendet>("MAXRADV", TVskxBoolForm::Digit, true),
            VskxFloat<&R::fMaxRadius>("MAXRAD", true),
            VskxEnum<&R::fSphStep>("SPHSTEP", true),
            VskxEnum<&R::fCylStep>("CYLSTEP", true),
            VskxEnum<&R::fAddDegStep>("ADDDEGSTEP", true),
            VskxCustom(
                "ADDDEG",
                [](TVskxNode &n, const QString &t) {
                    // The XML holds a number for the enum value, so this conversion and the one in
                    // the writer below must stay inverse to each other.
                    static_cast<R &>(n).fUsedAddDegForStep = TVskXAddDeg::EnumFromInteger(SafeStrToInt(t));
                },
                [](const TVskxNode &n, TVskxXmlWriter &w, const TVskxField &f) {
                    w.Int(f.Name, TVskXAddDeg::EnumAsInteger(static_cast<const R &>(n).fUsedAddDegForStep), true);
                }),
            VskxFloat<&R::fPrismaVon>("PRVON", true),
            VskxFloat<&R::fPrismaBis>("PRBIS", true),
            VskxFloat<&R::fAdditionsvorgabeVon>("ADDVOVON", true),
            VskxFloat<&R::fAdditionsvorgabeBis>("ADDVOBIS", true),
            VskxBool<&R::fLagerglas>("LG", TVskxBoolForm::Digit, true),
            VskxFloat<&R::fLagerglasLieferzeit>("LGLZ", true),
            VskxBool<&R::fOnlinebestellungMoeglich>("OLBM", TVskxBoolForm::Digit, true),
            VskxBool<&R::fOnlinebestellungRabattiert>("OLBR", TVskxBoolForm::Digit, true),
            VskxBool<&R::fOfflinebestellungAufpreis>("OFLBAP", TVskxBoolForm::Digit, true),
            VskxBool<&R::fBestellungAufAnfrage>("BAA", TVskxBoolForm::Digit, true),
            VskxBool<&R::fRabattfaehig>("RAF", TVskxBoolForm::Digit, true),
            VskxInt<&R::fGlasgeometrieId>("GGID"),
            VskxBool<&R::fRabattfaehig>("KOVOVE", TVskxBoolForm::Digit, true),
            VskxChild<&R::fRefractionRangeList>("RRL"),
            VskxBool<&R::fKombinationsvorgabeVerwenden>("COTRVO", TVskxBoolForm::Digit, true),
        });
    return table;
}

void Tvsk7DataLensRange::WriteXmlData(TVskxXmlWriter &aWriter) const {
    TCustomVskxObject::WriteXmlData(aWriter);
    // A range switched to the preset by OptimizeCombinationTrees still has its own trees. They
    // need no saving, because the lens's preset then holds the same references.
    if (!fKombinationsvorgabeVerwenden) fCombinationTrees->SaveToXmlStream(aWriter);
}

void Tvsk7DataLensRange::XmlStartElement(TVskxXmlReader &aReader, const QString &aElement) {
    if (SameTextAscii(aElement, fCombinationTrees->XmlTagname())) {
        fKombinationsvorgabeVerwenden = false;
        // From here the list reads its own content, so the base class must not be called for this
        // element.
        aReader.HandOver(*fCombinationTrees);
        return;
    }
    TCustomVskxObject::XmlStartElement(aReader, aElement);
}

QString Tvsk7DataLensRange::ProtokollText(Tvsk6ProtokollKind Action, const QString &aName) const {
    return TCustomVskxObject::ProtokollText(Action, QStringLiteral("LensRange7"));
}

bool Tvsk7DataLensRangeList::GlasdurchmesserVorhanden(const Tvsk6Durchmesser &aDurchmesser) const {
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->DM().SameAs(aDurchmesser)) return true;
    return false;
}

// Ranges with this geometry fall back to the lens's standard one. With the ids 3, 0, 5, 3 and an
// aId of 3 the result is 0, 0, 5, 0.
void Tvsk7DataLensRangeList::RemoveGlasgeometrieIdFromAllRanges(int aId) {
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->GlasgeometrieId() == aId) Items(i)->SetGlasgeometrieId(0);
}

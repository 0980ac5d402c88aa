/*
 * Keeps the formula assignments and the local formulas of single price rows. An assignment list
 * maps a price designation and a material to the id of a formula group, which is then looked up in
 * the catalogue. A local formula names a source row, reads its price and passes it through its own
 * calculation part. Source fields that are not set are taken from the price row the formula hangs
 * on, so most getters need that parent, and the lookups need the catalogue root. The hints follow
 * the same path to show users where a price comes from.
 */
#include "catalogue/pricing/formellokal.h"

#include "catalogue/model/beschichtung.h"
#include "catalogue/model/beschichtungspreis.h"
#include "catalogue/model/dataobject.h"
#include "catalogue/model/glas.h"
#include "catalogue/model/glaspreis.h"
#include "catalogue/model/optionpricegroupmatching.h"
#include "catalogue/model/preisbezeichnungsliste.h"
#include "catalogue/pricing/formelgruppe.h"
#include "catalogue/pricing/lieferbereich.h"

#include "foundation/convert.h"
#include "foundation/exceptions.h"

// The list must be emptied before loading, because reading XML only appends entries.
void Tvsk6DataFormelZuweisung::ClearData(bool InitData) {
    TCustomVskxObject::ClearData(InitData);
    fZuweisungsliste.clear();
}

void Tvsk6DataFormelZuweisung::WriteXmlData(TVskxXmlWriter &aWriter) const {
    TCustomVskxObject::WriteXmlData(aWriter);
    for (const QString &entry : fZuweisungsliste) aWriter.Text("FZUE", entry, true);
}

// Entries are stored as read, without a check of their form or of a pair that is already in the
// list. The lookups split them later and take the first match.
void Tvsk6DataFormelZuweisung::XmlStartElement(TVskxXmlReader &aReader, const QString &aElement) {
    if (SameTextAscii(aElement, QStringLiteral("FZUE"))) {
        QString text;
        if (aReader.ReadText(text)) fZuweisungsliste.append(text);
        return;
    }
    TCustomVskxObject::XmlStartElement(aReader, aElement);
}

QString Tvsk6DataFormelZuweisung::ProtokollText(Tvsk6ProtokollKind Action, const QString &aName) const {
    return TCustomVskxObject::ProtokollText(Action, LanguageText(vsk6Lng000_Formelzuweisung) + QLatin1Char(' '));
}

// The calculation part is created with the object and gets an object id of its own. The other
// methods use it without a null check, so it must never be released or replaced by null.
Tvsk6DataFormelLokalGlas::Tvsk6DataFormelLokalGlas(const TVskxCreate &aCreate) : TCustomVskxObject(aCreate) {
    fFormel = NewPart<Tvsk6DataFormelCalc>(aCreate.CreateObjectId());
}

// -1 marks a source field as not set, because 0 is a valid group, designation or delivery range.
// For the diameter and the lens code the cleared value has the same meaning. After clearing, the
// formula points to the row it hangs on.
void Tvsk6DataFormelLokalGlas::ClearData(bool InitData) {
    TCustomVskxObject::ClearData(InitData);
    fQuelleCyl = -1;
    fQuelleSph = -1;
    fQuelleGlasEDV.clear();
    fQuellePreisBezeichnungsID = -1;
    fQuelleLieferbereichsindex = -1;
    fQuelleDM.Clear();
    fFormel->ClearData(InitData);
}

// The table is built once and shared by all objects, with the base class's fields in front. The
// diameter needs its own pair of functions: it is stored as text and passes through
// CreateAndEnsureDmRange when read. The calculation part is a child element and handles its own
// fields.
const TVskxFieldTable &Tvsk6DataFormelLokalGlas::XmlFields() const {
    using F = Tvsk6DataFormelLokalGlas;
    static const TVskxFieldTable table(
        TCustomVskxObject::XmlFields(),
        {
            VskxText<&F::fQuelleGlasEDV>("QGEdv", true),
            VskxInt<&F::fQuelleSph>("QSph"),
            VskxInt<&F::fQuelleCyl>("QCyl"),
            VskxInt<&F::fQuellePreisBezeichnungsID>("QPBID"),
            VskxInt<&F::fQuelleLieferbereichsindex>("QLBI"),
            VskxCustom(
                "QDM", [](TVskxNode &n, const QString &t) { static_cast<F &>(n).fQuelleDM = Tvsk6Durchmesser::CreateAndEnsureDmRange(t); },
                [](const TVskxNode &n, TVskxXmlWriter &w, const TVskxField &f) {
                    w.Text(f.Name, static_cast<const F &>(n).fQuelleDM.AsString(), false);
                }),
            VskxChild<&F::fFormel>("DFOC"),
        });
    return table;
}

// The given name is not used; the log shows the stored lens code, which is empty when the formula
// takes the lens of its own row.
QString Tvsk6DataFormelLokalGlas::ProtokollText(Tvsk6ProtokollKind Action, const QString &aName) const {
    return TCustomVskxObject::ProtokollText(Action, LanguageText(vsk6Lng000_lokaleFormelGlas) + QLatin1Char(' ')) +
           fQuelleGlasEDV;
}

Tvsk6DataFormelLokalBeschichtung::Tvsk6DataFormelLokalBeschichtung(const TVskxCreate &aCreate)
    : TCustomVskxObject(aCreate) {
    fFormel = NewPart<Tvsk6DataFormelCalc>(aCreate.CreateObjectId());
}

Tvsk6DataBeschichtungspreis *Tvsk6DataFormelLokalBeschichtung::ParentBeschichtungsPreis() const {
    return jx_cast<Tvsk6DataBeschichtungspreis>(Parent());
}

// An empty stored code means the coating the formula's row belongs to. Without a parent row or
// coating the result is a null string.
QString Tvsk6DataFormelLokalBeschichtung::QBeschichtungEDV() const {
    if (!fQuelleBeschichtungEDV.isEmpty()) return fQuelleBeschichtungEDV;
    const Tvsk6DataBeschichtungspreis *preis = ParentBeschichtungsPreis();
    const Tvsk6DataBeschichtung *besch = preis ? preis->ParentBeschichtung() : nullptr;
    return besch ? besch->GetEDVCode(1) : QString();
}

// The zeros written here are stored values and not marks for unset fields: the getters take 0 and
// above as given and ask the parent row only for negative numbers. This differs from the lens
// formula, which clears to -1. The coating code, when empty, does fall back to the parent.
void Tvsk6DataFormelLokalBeschichtung::ClearData(bool InitData) {
    TCustomVskxObject::ClearData(InitData);
    fFormel->ClearData(InitData);
    fQuelleBeschichtungEDV.clear();
    fQuellePreisBezeichnungsID = 0;
    fQuelleRK7MatchingGuid.clear();
    fQuelleSonderpreisGlasCode.clear();
    fQuelleSphTor = fQuelleEinMehrstaerken = fQuelleMaterial = 0;
}

const TVskxFieldTable &Tvsk6DataFormelLokalBeschichtung::XmlFields() const {
    using F = Tvsk6DataFormelLokalBeschichtung;
    static const TVskxFieldTable table(TCustomVskxObject::XmlFields(),
                                       {
                                           VskxText<&F::fQuelleBeschichtungEDV>("QEdv", true),
                                           VskxText<&F::fQuelleRK7MatchingGuid>("QMGUID", true),
                                           VskxInt<&F::fQuelleSphTor>("QSphTor"),
                                           VskxInt<&F::fQuelleEinMehrstaerken>("QEM"),
                                           VskxInt<&F::fQuelleMaterial>("QMat"),
                                           VskxInt<&F::fQuellePreisBezeichnungsID>("QPBID"),
                                           VskxText<&F::fQuelleSonderpreisGlasCode>("QSP", true),
                                           VskxChild<&F::fFormel>("DFOC"),
                                       });
    return table;
}

QString Tvsk6DataFormelLokalBeschichtung::ProtokollText(Tvsk6ProtokollKind Action, const QString &aName) const {
    return TCustomVskxObject::ProtokollText(Action, LanguageText(vsk6Lng000_lokaleFormelBeschichtung) + QLatin1Char(' ')) +
           QBeschichtungEDV();
}

// ---------------------------------------------------------------- assignment

namespace {

// An entry has the form price id x formula id x material index, with tokens counted from 1. In
// 5x12x3 the price id is 5, the formula id 12 and the material index 3. The comparison is by text,
// so an entry with a leading zero, such as 05x12x3, does not match price id 5.
bool EntryMatches(const QString &aEntry, int aPreisId, Tvsk6Material aMaterial) {
    return StrToken(aEntry, QStringLiteral("x"), 1) == QString::number(aPreisId) &&
           StrToken(aEntry, QStringLiteral("x"), 3) == QString::number(Tvsk6MaterialHelper::IndexFromType(aMaterial));
}

} // namespace

// The old entry for the pair goes first, because the lookups stop at the first match and an entry
// appended behind it would have no effect. Setting 5, 14 and material index 3 over 5x12x3 leaves
// 5x14x3 at the end of the list.
void Tvsk6DataFormelZuweisung::SetFormelzuweisung(int aPreisId, int aFormelId, Tvsk6Material aMaterial) {
    DeleteZuweisungFromPreisId(aPreisId, aMaterial);
    fZuweisungsliste.append(QString::number(aPreisId) + QLatin1Char('x') + QString::number(aFormelId) +
                            QLatin1Char('x') + QString::number(Tvsk6MaterialHelper::IndexFromType(aMaterial)));
}

void Tvsk6DataFormelZuweisung::DeleteZuweisungFromPreisId(int aPreisId, Tvsk6Material aMaterial) {
    for (int i = 0; i < fZuweisungsliste.size(); ++i)
        if (EntryMatches(fZuweisungsliste.at(i), aPreisId, aMaterial)) {
            // The loop must end here: the removal shifts the later entries down by one, and going
            // on with the next index would skip one of them.
            fZuweisungsliste.removeAt(i);
            return;
        }
}

// 0 means that nothing is assigned. A formula id that is not a number ends in SafeStrToInt and not
// in an error here.
int Tvsk6DataFormelZuweisung::FormelIdFromPreisId(int aPreisId, Tvsk6Material aMaterial) const {
    for (const QString &entry : fZuweisungsliste)
        if (EntryMatches(entry, aPreisId, aMaterial)) return SafeStrToInt(StrToken(entry, QStringLiteral("x"), 2));
    return 0;
}

// Tries the materials in enum order and takes the first with a positive id. If the set holds
// materials 2 and 4, 2 has no entry and 4 has formula 7, the result is 7. An entry made for emegal
// is not looked at, since the loop starts at emSilikat.
int Tvsk6DataFormelZuweisung::FormelIdFromPreisId(int aPreisId, const Tvsk6MaterialSet &aMaterial) const {
    for (int m = emSilikat; m <= emTrivex; ++m)
        if (aMaterial.Contains(Tvsk6Material(m)))
            if (const int id = FormelIdFromPreisId(aPreisId, Tvsk6Material(m)); id > 0) return id;
    return 0;
}

// A null result has several causes: no catalogue root, no assignment for the pair, or an id whose
// group is no longer in the catalogue. Callers cannot tell them apart.
Tvsk6DataFormelGruppe *Tvsk6DataFormelZuweisung::FormelObjectFromPreisId(int aPreisId, Tvsk6Material aMaterial) const {
    const Tvsk6Dataobject *root = Rootvsk6Dataobject();
    const int id = FormelIdFromPreisId(aPreisId, aMaterial);
    return root && id ? root->FormelListe().FormelgruppeObjectById(id) : nullptr;
}

// If the first id found belongs to a group that does not exist, the result is null; the remaining
// materials of the set are not tried.
Tvsk6DataFormelGruppe *Tvsk6DataFormelZuweisung::FormelObjectFromPreisId(int aPreisId,
                                                                          const Tvsk6MaterialSet &aMaterial) const {
    const Tvsk6Dataobject *root = Rootvsk6Dataobject();
    const int id = FormelIdFromPreisId(aPreisId, aMaterial);
    return root && id ? root->FormelListe().FormelgruppeObjectById(id) : nullptr;
}

// ---------------------------------------------------------------- local lens formula

Tvsk6DataGlasPreis *Tvsk6DataFormelLokalGlas::ParentGlasPreis() const { return jx_cast<Tvsk6DataGlasPreis>(Parent()); }

// This and the next getters share one rule: a stored value from 0 up wins, a negative one takes
// the value of the parent row, and without a parent the result is 0. A stored group 0 is thus a
// real choice and does not fall through.
int Tvsk6DataFormelLokalGlas::Sph() const {
    if (fQuelleSph >= 0) return fQuelleSph;
    const Tvsk6DataGlasPreis *p = ParentGlasPreis();
    return p ? p->SphGruppe() : 0;
}

int Tvsk6DataFormelLokalGlas::Cyl() const {
    if (fQuelleCyl >= 0) return fQuelleCyl;
    const Tvsk6DataGlasPreis *p = ParentGlasPreis();
    return p ? p->CylGruppe() : 0;
}

int Tvsk6DataFormelLokalGlas::PreisBezeichnungsID() const {
    if (fQuellePreisBezeichnungsID >= 0) return fQuellePreisBezeichnungsID;
    const Tvsk6DataGlasPreis *p = ParentGlasPreis();
    return p ? p->PreisBezeichnungsID() : 0;
}

int Tvsk6DataFormelLokalGlas::Lieferbereichsindex() const {
    if (fQuelleLieferbereichsindex >= 0) return fQuelleLieferbereichsindex;
    const Tvsk6DataGlasPreis *p = ParentGlasPreis();
    return p ? p->Lieferbereichsindex() : 0;
}

// The diameter has no -1; its first value must be above 0 to count as set. Otherwise the whole
// diameter of the parent row is taken, never a mix of both.
Tvsk6Durchmesser Tvsk6DataFormelLokalGlas::DM() const {
    if (fQuelleDM.fdm1 > 0) return fQuelleDM;
    const Tvsk6DataGlasPreis *p = ParentGlasPreis();
    return p ? p->Durchmesser() : Tvsk6Durchmesser();
}

QString Tvsk6DataFormelLokalGlas::GlasEDV() const {
    if (!fQuelleGlasEDV.isEmpty()) return fQuelleGlasEDV;
    const Tvsk6DataGlasPreis *p = ParentGlasPreis();
    return p ? p->ParentGlasEdvCode() : QString();
}

QString Tvsk6DataFormelLokalGlas::Preisbezeichnung() const {
    const Tvsk6Dataobject *root = Rootvsk6Dataobject();
    return root ? root->Preisbezeichnungsliste().PreisbezeichnungNameByID(PreisBezeichnungsID()) : QString();
}

// The parent row must belong to a lens even if the delivery range is stored in the formula itself;
// otherwise the name stays empty.
QString Tvsk6DataFormelLokalGlas::Lieferbereichsname() const {
    const Tvsk6DataGlasPreis *p = ParentGlasPreis();
    const Tvsk6Dataobject *root = Rootvsk6Dataobject();
    if (!p || !p->ParentGlas() || !root) return QString();
    return root->LieferbereichsListe().LieferbereichsbezeichnungNameByID(Lieferbereichsindex());
}

QString Tvsk6DataFormelLokalGlas::QuelleGlasName() const {
    const Tvsk6Dataobject *root = Rootvsk6Dataobject();
    return root ? root->Glasliste().GlasnameByEdvCode(fQuelleGlasEDV, 1, blkLang) : QString();
}

void Tvsk6DataFormelLokalGlas::SetQuelleGlasName(const QString &) {
    RaiseJxError(QStringLiteral("Tvsk6DataFormelLokalGlas.SetQuelleGlasName"),
                 QStringLiteral("Tvsk6DataFormelLokalGlas.SetQuelleGlasName -> Funktion nicht getestet"));
}

// The lens is found by its code 1 and the row by the effective values, stored or inherited. A
// formula that stores only another price designation therefore reads the row of the same lens,
// groups, diameter and delivery range under that designation.
Tvsk6DataGlasPreis *Tvsk6DataFormelLokalGlas::FormelGlaspreisQuelle() const {
    const Tvsk6Dataobject *root = Rootvsk6Dataobject();
    if (!root) return nullptr;
    Tvsk6DataGlas *glas = root->Glasliste().GlasObjectByEdvCode(GlasEDV(), 1);
    if (!glas) return nullptr;
    return glas->GlasPreisListe().GetGlaspreis(Sph(), Cyl(), DM(), PreisBezeichnungsID(), Lieferbereichsindex(), false);
}

// aPreis is 0 after every failure, as it is set before the source is looked up. Any failure of the
// source is passed on as prError, whatever its own result code was.
TvskxGetPreisResultEnum Tvsk6DataFormelLokalGlas::GetPreis(double &aPreis) const {
    aPreis = 0;
    const Tvsk6DataGlasPreis *quelle = FormelGlaspreisQuelle();
    double wert = 0;
    if (!quelle || quelle->GetPreis(wert, false) != prOK) return prError;
    aPreis = fFormel->calculate(wert);
    return prOK;
}

QString Tvsk6DataFormelLokalGlas::Hint() const {
    const QString crlf = QStringLiteral("\r\n");
    // This text stays when there is no source row or its price cannot be computed, so the
    // formula's own hint still follows below it.
    QString text = QStringLiteral("Fehler");
    QString sourceHint;
    if (const Tvsk6DataGlasPreis *source = FormelGlaspreisQuelle()) {
        double value = 0;
        if (source->GetPreis(value, true) == prOK) {
            text = FloatToStr2Decimals(false, value) + QStringLiteral(" (") + fQuelleGlasEDV + QLatin1Char(' ') +
                   QuelleGlasName() + QStringLiteral(")(") + QString::number(fQuelleSph) + QLatin1Char('/') +
                   QString::number(fQuelleCyl) + QLatin1Char('/') + fQuelleDM.AsString() + QLatin1Char(')');
            // The source may have a hint of its own, for instance when a formula computes it too.
            // It is kept back so that it can go below the formula hint, under a separating line.
            sourceHint = source->Hint();
        }
    }
    QString formulaHint;
    fFormel->Hint(formulaHint);
    text += crlf + formulaHint;
    if (!sourceHint.isEmpty())
        text += crlf + QStringLiteral("-----------------------------------------") + crlf + sourceHint;
    return TrimTrailingLineBreaks(text);
}

// ---------------------------------------------------------------- local coating formula

Tvsk6DataBeschichtung *Tvsk6DataFormelLokalBeschichtung::ParentBeschichtung() const {
    const Tvsk6DataBeschichtungspreis *preis = ParentBeschichtungsPreis();
    return preis ? preis->ParentBeschichtung() : nullptr;
}

// Only a negative stored id takes the designation of the parent row; 0, the value after ClearData,
// is used as it stands.
int Tvsk6DataFormelLokalBeschichtung::QPreisBezeichnungsID() const {
    if (fQuellePreisBezeichnungsID >= 0) return fQuellePreisBezeichnungsID;
    const Tvsk6DataBeschichtungspreis *p = ParentBeschichtungsPreis();
    return p ? p->PreisBezeichnungsID() : 0;
}

// The stored number is an index and goes through the conversion function, while the value of the
// parent row already has the right type.
Tvsk6BeschichtungSphTor Tvsk6DataFormelLokalBeschichtung::QSphTor() const {
    if (fQuelleSphTor >= 0) return vsk6BeschichtungSphTorTypFromIndex(fQuelleSphTor);
    const Tvsk6DataBeschichtungspreis *p = ParentBeschichtungsPreis();
    return p ? p->Sf6SphaerischTorisch() : bstEgal;
}

Tvsk6BeschichtungEinMehr Tvsk6DataFormelLokalBeschichtung::QEinMehrstaerken() const {
    if (fQuelleEinMehrstaerken >= 0) return vsk6BeschichtungEinMehrTypFromIndex(fQuelleEinMehrstaerken);
    const Tvsk6DataBeschichtungspreis *p = ParentBeschichtungsPreis();
    return p ? p->GetSf6Mehrstaerken() : bemEgal;
}

// The limit differs from the neighbouring getters: -1 is converted as a material index like any
// other, and only values below -1 take the material of the parent row.
Tvsk6Material Tvsk6DataFormelLokalBeschichtung::QMaterial() const {
    if (fQuelleMaterial >= -1) return Tvsk6MaterialHelper::TypeFromIndex(fQuelleMaterial);
    const Tvsk6DataBeschichtungspreis *p = ParentBeschichtungsPreis();
    return p ? p->GetSf6Material() : emegal;
}

bool Tvsk6DataFormelLokalBeschichtung::QuelleRK7MatchingGuidIsRk7Auto() const {
    return fQuelleRK7MatchingGuid == MatchingGuidRK7Auto();
}

namespace {

// The coating the formula takes its price from, by its code.
Tvsk6DataBeschichtung *SourceCoating(const Tvsk6DataFormelLokalBeschichtung &aFormula) {
    const Tvsk6Dataobject *root = aFormula.Rootvsk6Dataobject();
    return root ? root->Beschichtungsliste().BeschichtungsObjectByEdvCode(aFormula.QBeschichtungEDV(), 1) : nullptr;
}

} // namespace

// With the automatic guid the parent row picks the matching that fits it best, so the result can
// change with that row. Any other guid is looked up in the source coating's list. Null can mean no
// guid, no parent or no match.
TvskXDataOptionPriceGroupMatching *Tvsk6DataFormelLokalBeschichtung::QuelleRk7MatchingObject() const {
    if (fQuelleRK7MatchingGuid.isEmpty()) return nullptr;
    if (QuelleRK7MatchingGuidIsRk7Auto()) {
        const Tvsk6DataBeschichtungspreis *p = ParentBeschichtungsPreis();
        return p ? p->OptimalRk7MatchingObjectForSf6Data() : nullptr;
    }
    const Tvsk6DataBeschichtung *coating = SourceCoating(*this);
    return coating ? coating->OptionPriceGroupMatchingListe().MatchingObjectByGuid(fQuelleRK7MatchingGuid) : nullptr;
}

// There are three ways to the source row, tried in a fixed order. A matching guid comes first and
// makes the stored kinds irrelevant; without one, a special lens code selects the special price
// row; without that too, the row is found by material, spherical or toric and focus kind.
Tvsk6DataBeschichtungspreis *Tvsk6DataFormelLokalBeschichtung::FormelBeschichtungspreisQuelle() const {
    Tvsk6DataBeschichtung *coating = SourceCoating(*this);
    if (!coating) return nullptr;
    Tvsk6DataBeschichtungspreisListe &liste = coating->BeschichtungsPreisListe();
    if (!fQuelleRK7MatchingGuid.isEmpty()) {
        QString guid = fQuelleRK7MatchingGuid;
        // The automatic guid is only a placeholder and no row is stored under it, so it must be
        // replaced by the guid chosen for the parent row before the lookup. If none is found the
        // search ends, because an empty guid would select a row without matching.
        if (guid == MatchingGuidRK7Auto()) {
            const Tvsk6DataBeschichtungspreis *p = ParentBeschichtungsPreis();
            guid = p ? p->OptimalRk7MatchingGuidForSf6Data() : QString();
            if (guid.isEmpty()) return nullptr;
        }
        // Rows of a matching are found by the guid alone, hence the neutral properties.
        return liste.GetBeschichtungspreis(guid, TvskxBeschichtungsPreisSf6Prop::createEgal(), QPreisBezeichnungsID(),
                                           false);
    }
    if (fQuelleSonderpreisGlasCode.isEmpty())
        return liste.GetBeschichtungspreis(
            QString(), TvskxBeschichtungsPreisSf6Prop::create(QMaterial(), QSphTor(), QEinMehrstaerken(), QString()),
            QPreisBezeichnungsID(), false);
    return liste.GetSf6BeschichtungsSonderpreis(fQuelleSonderpreisGlasCode, QPreisBezeichnungsID(), false);
}

// The result is an error flag: true means that no price could be computed and aPreis is 0, false
// means success. The lens formula reports through its result enum, so the two cannot be tested in
// the same way.
bool Tvsk6DataFormelLokalBeschichtung::GetPreis(double &aPreis) const {
    aPreis = 0;
    const Tvsk6DataBeschichtungspreis *quelle = FormelBeschichtungspreisQuelle();
    double wert = 0;
    if (!quelle || quelle->GetPreis(wert, false) != prOK) return true;
    aPreis = fFormel->calculate(wert);
    return false;
}

QString Tvsk6DataFormelLokalBeschichtung::Hint() const {
    const QString crlf = QStringLiteral("\r\n");
    QString formelHint;
    fFormel->Hint(formelHint);
    const Tvsk6DataBeschichtungspreis *quelle = FormelBeschichtungspreisQuelle();
    // Without a source row there are no names to list, but the formula itself can still be shown.
    if (!quelle) return QStringLiteral("Fehler bei der Preisquelle") + crlf + formelHint;
    // The same order of precedence as in the price lookup decides what is listed: with a matching
    // the kinds are left out, with a special lens its code and name stand in their place.
    QStringList zeilen{QBeschichtungName(), QPreisBezeichnungsName(), QRK7MatchingName()};
    if (fQuelleRK7MatchingGuid.isEmpty()) {
        if (!fQuelleSonderpreisGlasCode.isEmpty())
            zeilen << QLatin1Char('(') + fQuelleSonderpreisGlasCode + QStringLiteral(") ") + QSonderpreisGlasName();
        else
            zeilen << QMaterialStr() << QSphTorStr() << QEinMehrstaerkenStr();
    }
    // Parts without a name give empty lines, which are dropped here so that the list has no gaps.
    zeilen.removeAll(QString());
    QString text = QStringLiteral("Preisquelle: ") + crlf + zeilen.join(crlf) + crlf + crlf;
    double wert = 0;
    if (quelle->GetPreis(wert, true) == prOK)
        text += QStringLiteral("Betrag der Preisquelle:") + FloatToStr2Decimals(false, wert) + crlf;
    return text + crlf + formelHint;
}

// The two fixed names are tested before the list, so a matching that bears one of them cannot be
// reached by name. An empty guid stands for a price without matching and is also what comes back
// without a coating.
QString Tvsk6DataFormelLokalBeschichtung::MatchingGuidFromName(const QString &aName) const {
    if (aName == MatchingNameSF6()) return QString();
    if (aName == MatchingNameRK7Auto()) return MatchingGuidRK7Auto();
    const Tvsk6DataBeschichtung *besch = ParentBeschichtung();
    return besch ? besch->OptionPriceGroupMatchingListe().MatchingGuidByName(aName) : QString();
}

// A guid that is not in the list of the formula's own coating gives the same name as an empty one.
// Turning that name back with MatchingGuidFromName then gives an empty guid, so the way there and
// back can lose the stored value.
QString Tvsk6DataFormelLokalBeschichtung::MatchingNameFromGuid(const QString &aGuid) const {
    if (aGuid.isEmpty()) return MatchingNameSF6();
    if (aGuid == MatchingGuidRK7Auto()) return MatchingNameRK7Auto();
    const Tvsk6DataBeschichtung *besch = ParentBeschichtung();
    const TvskXDataOptionPriceGroupMatching *m =
        besch ? besch->OptionPriceGroupMatchingListe().MatchingObjectByGuid(aGuid) : nullptr;
    return m ? m->Bezeichnung() : MatchingNameSF6();
}

QString Tvsk6DataFormelLokalBeschichtung::QBeschichtungName() const {
    const Tvsk6DataBeschichtung *coating = SourceCoating(*this);
    return coating ? coating->GetBezeichnung(1, blkLang) : QString();
}

QString Tvsk6DataFormelLokalBeschichtung::QPreisBezeichnungsName() const {
    const Tvsk6Dataobject *root = Rootvsk6Dataobject();
    return root ? root->Preisbezeichnungsliste().PreisbezeichnungNameByID(QPreisBezeichnungsID()) : QString();
}

// For the automatic choice the arrow is followed by the matching picked at the moment; nothing
// follows it when the parent row finds none.
QString Tvsk6DataFormelLokalBeschichtung::QRK7MatchingName() const {
    if (fQuelleRK7MatchingGuid.isEmpty()) return QString();
    if (QuelleRK7MatchingGuidIsRk7Auto()) {
        const TvskXDataOptionPriceGroupMatching *m = QuelleRk7MatchingObject();
        return MatchingNameRK7Auto() + QStringLiteral(" -> ") + (m ? m->Bezeichnung() : QString());
    }
    const TvskXDataOptionPriceGroupMatching *m = QuelleRk7MatchingObject();
    return m ? m->Bezeichnung() : QString();
}

QString Tvsk6DataFormelLokalBeschichtung::QSonderpreisGlasName() const {
    const Tvsk6Dataobject *root = Rootvsk6Dataobject();
    return root && !fQuelleSonderpreisGlasCode.isEmpty()
               ? root->Glasliste().GlasnameByEdvCode(fQuelleSonderpreisGlasCode, 1, blkLang)
               : QString();
}

// Material, form and focus kind play no part in the lookup once a matching is set, so these three
// texts are empty then. Hint drops the empty ones.
QString Tvsk6DataFormelLokalBeschichtung::QMaterialStr() const {
    if (!fQuelleRK7MatchingGuid.isEmpty() || QMaterial() == emegal) return QString();
    return vsk6MaterialNameFromTyp(QMaterial());
}

QString Tvsk6DataFormelLokalBeschichtung::QSphTorStr() const {
    if (!fQuelleRK7MatchingGuid.isEmpty()) return QString();
    return vsk6BeschichtungSphTorNameFromTyp(QSphTor(), true);
}

QString Tvsk6DataFormelLokalBeschichtung::QEinMehrstaerkenStr() const {
    if (!fQuelleRK7MatchingGuid.isEmpty()) return QString();
    return vsk6BeschichtungEinMehrNameFromTyp(QEinMehrstaerken(), true);
}

// Makes the parent row take its price from this formula and the formula take it from the matching
// chosen automatically in the row's own coating. The coating code is emptied so that it falls back
// to the parent, and the kinds can be 0 because the lookup ignores them once a guid is set.
// Without a parent the fields are still set, with designation 0.
void Tvsk6DataFormelLokalBeschichtung::SetQuelleRk7MatchingToRk7Auto() {
    Tvsk6DataBeschichtungspreis *p = ParentBeschichtungsPreis();
    if (p) p->SetPreisquelle(pqtLokaleFormel);
    fFormel->ClearData(false);
    fQuelleRK7MatchingGuid = MatchingGuidRK7Auto();
    fQuelleBeschichtungEDV.clear();
    fQuelleSphTor = fQuelleEinMehrstaerken = fQuelleMaterial = 0;
    fQuelleSonderpreisGlasCode.clear();
    fQuellePreisBezeichnungsID = p ? p->PreisBezeichnungsID() : 0;
}

// Tells whether the source is the parent row's counterpart under another price designation. With
// the row at designation 3, a source at 5 with equal kinds gives true; a source at 3 or at -1
// gives false, since -1 stands for the row's own designation.
bool Tvsk6DataFormelLokalBeschichtung::PreisQuelleIsSameAsParentPreisExceptPreisbezeichnungsId() const {
    const Tvsk6DataBeschichtungspreis *p = ParentBeschichtungsPreis();
    if (!p || fQuellePreisBezeichnungsID == -1 || fQuellePreisBezeichnungsID == p->PreisBezeichnungsID()) return false;
    // An empty code already means the parent's coating, so only a stored one is compared, without
    // regard to case.
    if (!fQuelleBeschichtungEDV.isEmpty()) {
        const Tvsk6DataBeschichtung *besch = p->ParentBeschichtung();
        if (!besch || !SameTextAscii(fQuelleBeschichtungEDV, besch->GetEDVCode(1))) return false;
    }
    // The effective source kinds (a stored value below -1 is the row's own); -1 is not compared.
    if (fQuelleSphTor != -1 && QSphTor() != p->Sf6SphaerischTorisch()) return false;
    if (fQuelleEinMehrstaerken != -1 && QEinMehrstaerken() != p->GetSf6Mehrstaerken()) return false;
    if (fQuelleMaterial != -1 && QMaterial() != p->GetSf6Material()) return false;
    // The special lens is compared as stored, so both sides must be empty or name the same code.
    return SameTextAscii(fQuelleSonderpreisGlasCode, p->Sf6SonderPreisGlasEDV());
}

QString Tvsk6DataFormelLokalBeschichtung::QuellePreisBezeichnungsName() const { return QPreisBezeichnungsName(); }

// Without a catalogue root the stored id stays as it is; with one it is overwritten by whatever
// the list gives for the name.
void Tvsk6DataFormelLokalBeschichtung::SetQuellePreisBezeichnungsName(const QString &aName) {
    if (const Tvsk6Dataobject *root = Rootvsk6Dataobject())
        fQuellePreisBezeichnungsID = root->Preisbezeichnungsliste().PreisbezeichnungIdByName(aName);
}

QString Tvsk6DataFormelLokalBeschichtung::QuelleBeschichtungName() const { return QBeschichtungName(); }

void Tvsk6DataFormelLokalBeschichtung::SetQuelleBeschichtungName(const QString &aName) {
    if (const Tvsk6Dataobject *root = Rootvsk6Dataobject())
        fQuelleBeschichtungEDV = root->Beschichtungsliste().BeschichtungsEdvCodeByName(aName, 1, QString());
}

// Unlike the two setters above, this one also changes the field when there is no root or no lens
// has the name: the code is emptied, and the price lookup goes back to material, form and focus
// kind.
void Tvsk6DataFormelLokalBeschichtung::SetQuelleSonderpreisGlasName(const QString &aName) {
    const Tvsk6Dataobject *root = Rootvsk6Dataobject();
    const Tvsk6DataGlas *glas = root ? root->Glasliste().GlasObjectByName(aName, 1, blkLang) : nullptr;
    fQuelleSonderpreisGlasCode = glas ? glas->GetEDVCode(1) : QString();
}

// Fills the choice of matchings for a source coating. The list is emptied first, so it stays empty
// when the parent row, its coating or the source coating is missing.
void Tvsk6DataFormelLokalBeschichtung::MatchingNamesToStrings(QStringList &aStrings,
                                                               const Tvsk6DataBeschichtung *aQuellBeschichtung) const {
    aStrings.clear();
    const Tvsk6DataBeschichtungspreis *p = ParentBeschichtungsPreis();
    if (!p || !p->ParentBeschichtung() || !aQuellBeschichtung) return;
    QStringList namen;
    aQuellBeschichtung->OptionPriceGroupMatchingListe().MatchingNamesToStrings(namen);
    // The two fixed choices are offered only if the parent row itself has no matching, and they
    // stand before the coating's own names.
    if (p->RK7MatchingGuid().isEmpty()) aStrings << MatchingNameSF6() << MatchingNameRK7Auto();
    aStrings += namen;
}

#include "catalogue/model/optionpricegroupmatching.h"

#include "catalogue/model/adressliste.h"
#include "catalogue/model/beschichtung.h"
#include "catalogue/model/dataobject.h"
#include "catalogue/model/glas.h"
#include "catalogue/model/rk7groups.h"
#include "catalogue/model/vskxstrings.h"

#include "foundation/convert.h"
#include "foundation/exceptions.h"

namespace {
const Tvsk6MaterialSet kAlleMaterialien{emSilikat, emKunststoff, emPolycarbonat, emTrivex};
}

TvskXDataOptionPriceGroupMatching::TvskXDataOptionPriceGroupMatching(const TVskxCreate &aCreate)
    : TCustomVskxObject(aCreate) {
    const bool ids = aCreate.CreateObjectId();
    fMaterialPropertyIds = NewPart<Tvsk6DataIdList>(ids);
    fMaterialPropertyIds->SetXmlTagname(QStringLiteral("MPID"));
    fLenscodes = NewPart<Tvsk6DataStringDictionary>(ids);
    fLenscodes->SetXmlTagname(QStringLiteral("LECO"));
    fLenscodes->SetXmlSubTagName(QStringLiteral("CODE"));
    fLensGroupIds = NewPart<Tvsk6DataIdList>(ids);
    fLensGroupIds->SetXmlTagname(QStringLiteral("LGID"));
    fOptioncodes = NewPart<Tvsk6DataStringDictionary>(ids);
    fOptioncodes->SetXmlTagname(QStringLiteral("OPCO"));
    fOptioncodes->SetXmlSubTagName(QStringLiteral("CODE"));
    fPowerRanges = NewList<TvskXDataPowerRangeListe>();
}

QString TvskXDataOptionPriceGroupMatching::MatchingGuid() const {
    if (fMatchingGuid.isEmpty())
        RaiseJxError(QStringLiteral("TvskXDataOptionPriceGroupMatching.MatchingGuid"),
                     QStringLiteral("fMatchingGuid darf niemals leer sein"));
    return fMatchingGuid;
}

void TvskXDataOptionPriceGroupMatching::SetMaterial(Tvsk6MaterialSet aValue) {
    aValue.Exclude(emegal);
    fMaterial = aValue;
}

TvskXDataOptionPriceGroupMatchingListe *TvskXDataOptionPriceGroupMatching::ParentOptionPriceGroupMatchingListe() const {
    return jx_cast<TvskXDataOptionPriceGroupMatchingListe>(Parent());
}

Tvsk6DataBeschichtung *TvskXDataOptionPriceGroupMatching::ParentBeschichtung() const {
    const TvskXDataOptionPriceGroupMatchingListe *liste = ParentOptionPriceGroupMatchingListe();
    return liste ? liste->ParentBeschichtung() : nullptr;
}

bool TvskXDataOptionPriceGroupMatching::RK7UsesLenses() const {
    return fLenscodes->Count() > 0 || fLensGroupIds->Count() > 0;
}

bool TvskXDataOptionPriceGroupMatching::RK7UsesMaterialPropertyIds() const {
    const Tvsk6Dataobject *root = Rootvsk6Dataobject();
    if (!root || RK7UsesLenses() || fMaterial == kAlleMaterialien) return false;
    const TvskxDataMaterialEigenschaftliste &properties = root->MaterialEigenschaftliste();
    return !(fMaterial == properties.AllMaterialInList()) && fMaterialPropertyIds->Count() != properties.Count() &&
           (!fMaterial.IsEmpty() || fMaterialPropertyIds->Count() > 0);
}

QStringList TvskXDataOptionPriceGroupMatching::Rk7LenscodesAsArray(Tvsk6DataAdresse *aAdresse) const {
    const Tvsk6Dataobject *root = Rootvsk6Dataobject();
    if (!RK7UsesLenses()) return {};
    QStringList codes = fLenscodes->ToStringArray();
    if (root) {
        const Tvsk6DataGlasliste &glaeser = root->Glasliste();
        for (int i = 0; i < glaeser.Count(); ++i)
            for (int gruppe : fLensGroupIds->IdList())
                if (glaeser.Items(i)->ContainsLensGroupId(gruppe)) {
                    codes.append(glaeser.Items(i)->GetEDVCode(1));
                    break;
                }
    }
    codes = SortedNoDup(codes);
    if (aAdresse) {
        const Tvsk6DataLieferbareGlaeser &lieferbar = aAdresse->LieferbareGlaeserMitExportgruppenUpdate();
        codes.removeIf([&](const QString &code) { return !lieferbar.IsGlasEdvCodeLieferbar(code); });
    }
    return codes;
}

QList<int> TvskXDataOptionPriceGroupMatching::Rk7MaterialPropertyIdsAsArray() const {
    QList<int> ids;
    if (!RK7UsesMaterialPropertyIds()) return ids;
    const TvskxDataMaterialEigenschaftliste &properties = Rootvsk6Dataobject()->MaterialEigenschaftliste();
    for (int i = 0; i < properties.Count(); ++i)
        if (fMaterial.Contains(properties.Items(i)->Material())) AddToIntegerArray(ids, properties.Items(i)->Id());
    for (int id : fMaterialPropertyIds->IdList())
        if (!ids.contains(id)) ids.append(id);
    return ids;
}

Tvsk6MaterialSet TvskXDataOptionPriceGroupMatching::UsedMaterialFromLenses(Tvsk6DataAdresse *aAdresse) const {
    Tvsk6MaterialSet set;
    const Tvsk6Dataobject *root = Rootvsk6Dataobject();
    if (!root) return set;
    for (const QString &code : Rk7LenscodesAsArray(aAdresse))
        if (const Tvsk6DataGlas *glas = root->Glasliste().GlasObjectByEdvCode(code, 1)) set.Include(glas->Material());
    return set;
}

Tvsk6MaterialSet TvskXDataOptionPriceGroupMatching::UsedMaterialFromRk7MaterialPropertyIds() const {
    Tvsk6MaterialSet set;
    const QList<int> ids = Rk7MaterialPropertyIdsAsArray();
    if (ids.isEmpty()) return set;
    const TvskxDataMaterialEigenschaftliste &properties = Rootvsk6Dataobject()->MaterialEigenschaftliste();
    for (int id : ids)
        if (const TvskxDataMaterialEigenschaft *property = properties.MaterialEigenschaftObjectById(id))
            set.Include(property->Material());
    return set;
}

bool TvskXDataOptionPriceGroupMatching::CanUseAsSf6Match() const {
    return (fGueltigFuerKatalogFormat == kfRk7Sf6 || fGueltigFuerKatalogFormat == kfSf6) && OptionCodeCount() == 0 &&
           fPowerRanges->CanUseAsSf6RangeForOptionPriceGroupMatching();
}

Tvsk6MaterialSet TvskXDataOptionPriceGroupMatching::Sf6Material() const {
    return UsedMaterialFromLenses(nullptr) + UsedMaterialFromRk7MaterialPropertyIds() + fMaterial;
}

bool TvskXDataOptionPriceGroupMatching::ContainsLensCode(const QString &aGlasEdv) const {
    if (ContainsTextAscii(fLenscodes->ToStringArray(), aGlasEdv)) return true;
    const Tvsk6Dataobject *root = Rootvsk6Dataobject();
    const Tvsk6DataGlas *glas = root ? root->Glasliste().GlasObjectByEdvCode(aGlasEdv, 1) : nullptr;
    if (!glas) return false;
    for (int gruppe : fLensGroupIds->IdList())
        if (glas->ContainsLensGroupId(gruppe)) return true;
    return false;
}

void TvskXDataOptionPriceGroupMatching::ClearData(bool InitData) {
    TCustomVskxObject::ClearData(InitData);
    if (fMatchingGuid.isEmpty()) fMatchingGuid = NewGuidIdent();
    fBezeichnung.clear();
    fMaterial.Clear();
    fMaterialPropertyIds->ClearData(InitData);
    fLenscodes->ClearData(InitData);
    fLensGroupIds->ClearData(InitData);
    fOptioncodes->ClearData(InitData);
    fPowerRanges->ClearData(InitData);
    fGueltigFuerKatalogFormat = kfRk7Sf6;
}

void TvskXDataOptionPriceGroupMatching::WriteXmlData(TVskxXmlWriter &aWriter) const {
    TCustomVskxObject::WriteXmlData(aWriter);
    aWriter.Text("GUID", fMatchingGuid, false);
    aWriter.Text("BEZ", fBezeichnung, true);
    aWriter.Int("GFKF", TvskxKatalogFormatVerwendung::EnumAsInteger(fGueltigFuerKatalogFormat), false);
    for (Tvsk6Material material : fMaterial.Members()) aWriter.Int("MAT", Tvsk6MaterialHelper::IndexFromType(material), false);
    fMaterialPropertyIds->SaveToXmlStream(aWriter);
    fLenscodes->SaveToXmlStream(aWriter);
    fLensGroupIds->SaveToXmlStream(aWriter);
    fOptioncodes->SaveToXmlStream(aWriter);
    fPowerRanges->SaveToXmlStream(aWriter);
}

void TvskXDataOptionPriceGroupMatching::XmlStartElement(TVskxXmlReader &aReader, const QString &aElement) {
    QString text;
    if (SameTextAscii(aElement, QStringLiteral("GUID"))) {
        if (aReader.ReadText(text)) fMatchingGuid = text;
    } else if (SameTextAscii(aElement, QStringLiteral("BEZ"))) {
        if (aReader.ReadText(text)) fBezeichnung = text;
    } else if (SameTextAscii(aElement, QStringLiteral("GFKF"))) {
        if (aReader.ReadText(text))
            fGueltigFuerKatalogFormat = TvskxKatalogFormatVerwendung::EnumFromInteger(SafeStrToInt(text), false);
    } else if (SameTextAscii(aElement, QStringLiteral("MAT"))) {
        if (aReader.ReadText(text)) fMaterial.Include(Tvsk6MaterialHelper::TypeFromIndexStr(text));
        fMaterial.Exclude(emegal);
    } else if (SameTextAscii(aElement, QStringLiteral("MPID"))) {
        aReader.HandOver(*fMaterialPropertyIds);
    } else if (SameTextAscii(aElement, QStringLiteral("LECO"))) {
        aReader.HandOver(*fLenscodes);
    } else if (SameTextAscii(aElement, QStringLiteral("LGID"))) {
        aReader.HandOver(*fLensGroupIds);
    } else if (SameTextAscii(aElement, QStringLiteral("OPCO"))) {
        aReader.HandOver(*fOptioncodes);
    } else if (SameTextAscii(aElement, QStringLiteral("PORAL"))) {
        aReader.HandOver(*fPowerRanges);
    } else {
        TCustomVskxObject::XmlStartElement(aReader, aElement);
    }
}

// ---------------------------------------------------------------- list

TvskXDataOptionPriceGroupMatching *TvskXDataOptionPriceGroupMatchingListe::MatchingObjectByGuid(const QString &aGuid) const {
    for (int i = 0; i < Count(); ++i)
        if (SameTextAscii(Items(i)->MatchingGuid(), aGuid)) return Items(i);
    return nullptr;
}

TvskXDataOptionPriceGroupMatching *TvskXDataOptionPriceGroupMatchingListe::MatchingObjectByName(const QString &aName) const {
    for (int i = 0; i < Count(); ++i)
        if (SameTextAscii(Items(i)->Bezeichnung(), aName)) return Items(i);
    return nullptr;
}

Tvsk6DataBeschichtung *TvskXDataOptionPriceGroupMatchingListe::ParentBeschichtung() const {
    return jx_cast<Tvsk6DataBeschichtung>(Parent());
}

Tvsk6MaterialSet TvskXDataOptionPriceGroupMatchingListe::GetSf6MaterialSet() const {
    Tvsk6MaterialSet set;
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->CanUseAsSf6Match()) set = set + Items(i)->Sf6Material();
    return set;
}

bool TvskXDataOptionPriceGroupMatchingListe::GetSf6SpHTorEgal() const {
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->CanUseAsSf6Match() && !Items(i)->PowerRanges().GetSf6SpHTorEgal()) return false;
    return true;
}

bool TvskXDataOptionPriceGroupMatchingListe::GetSf6EinMehrEgal() const {
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->CanUseAsSf6Match() && !Items(i)->PowerRanges().GetSf6EinMehrEgal()) return false;
    return true;
}

QStringList TvskXDataOptionPriceGroupMatchingListe::GetSf6SonderPreisGlasEDVCodes(Tvsk6DataAdresse *aAdresse) const {
    QStringList codes;
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->CanUseAsSf6Match()) codes += Items(i)->Rk7LenscodesAsArray(aAdresse);
    return SortedNoDup(codes);
}

void TvskXDataOptionPriceGroupMatchingListe::XmlStartElement(TVskxXmlReader &aReader, const QString &aElement) {
    fXmlScanlineUsed = true;
    TVskxObjectList::XmlStartElement(aReader, aElement);
}

TvskXDataOptionPriceGroupMatching *TvskXDataOptionPriceGroupMatchingListe::AddMatching(Tvsk6Material aMaterial,
                                                                                      Tvsk6BeschichtungSphTor aSphTor,
                                                                                      Tvsk6BeschichtungEinMehr aEinMehr) {
    TvskXDataOptionPriceGroupMatching *matching = AddMatching();
    QString name = Tvsk6MaterialHelper::NameStringFromType(aMaterial);
    Tvsk6MaterialSet material;
    material.Include(aMaterial);
    matching->SetMaterial(material);
    if (aSphTor != bstEgal || aEinMehr != bemEgal) {
        TvskXDataPowerRange *range = matching->PowerRanges().AddPowerRange();
        if (aSphTor == bstSphaerisch) {
            name += QStringLiteral("/Sph");
            range->SetUseCylinder(true);
            range->SetCylinder(0, 0);
        } else if (aSphTor == bstTorisch) {
            name += QStringLiteral("/Tor");
            range->SetUseCylinder(true);
            range->SetCylinder(0.25, 99);
        }
        if (aEinMehr == bemEinstaerken) {
            name += QStringLiteral("/Einst");
            range->SetUseAddition(true);
            range->SetAddition(0, 0);
        } else if (aEinMehr == bemMehrstaerken) {
            name += QStringLiteral("/Mehrst");
            range->SetUseAddition(true);
            range->SetAddition(0.25, 99);
        }
    }
    matching->SetBezeichnung(name);
    return matching;
}

QString TvskXDataOptionPriceGroupMatchingListe::MatchingNameByGuid(const QString &aGuid) const {
    const TvskXDataOptionPriceGroupMatching *matching = MatchingObjectByGuid(aGuid);
    return matching ? matching->Bezeichnung() : QString();
}

QString TvskXDataOptionPriceGroupMatchingListe::MatchingGuidByName(const QString &aName) const {
    const TvskXDataOptionPriceGroupMatching *matching = MatchingObjectByName(aName);
    return matching ? matching->MatchingGuid() : QString();
}

void TvskXDataOptionPriceGroupMatchingListe::MatchingNamesToStrings(QStringList &aStrings) const {
    QStringList namen;
    for (int i = 0; i < Count(); ++i) namen.append(Items(i)->Bezeichnung());
    aStrings = SortedNoDup(namen);
}

TvskXDataOptionPriceGroupMatching *TvskXDataOptionPriceGroupMatchingListe::OptimalRk7MatchingObjectForSf6Data(
    Tvsk6BeschichtungSphTor aSphTor, Tvsk6BeschichtungEinMehr aEinMehr, const QString &aSonderPreisGlasEDV,
    Tvsk6Material aMaterial) const {
    if (!aSonderPreisGlasEDV.isEmpty())
        for (int i = 0; i < Count(); ++i)
            if (Items(i)->CanUseAsSf6Match() && Items(i)->ContainsLensCode(aSonderPreisGlasEDV)) return Items(i);
    for (int i = 0; i < Count(); ++i) {
        const TvskXDataOptionPriceGroupMatching *m = Items(i);
        if (m->CanUseAsSf6Match() && m->Sf6Material().Contains(aMaterial) &&
            m->PowerRanges().Sf6SphaerischTorisch().Contains(aSphTor) &&
            m->PowerRanges().Sf6EinMehrstaerken().Contains(aEinMehr))
            return Items(i);
    }
    return nullptr;
}

QString TvskXDataOptionPriceGroupMatchingListe::OptimalRk7MatchingGuidForSf6Data(Tvsk6BeschichtungSphTor aSphTor,
                                                                                 Tvsk6BeschichtungEinMehr aEinMehr,
                                                                                 const QString &aSonderPreisGlasEDV,
                                                                                 Tvsk6Material aMaterial) const {
    const TvskXDataOptionPriceGroupMatching *m =
        OptimalRk7MatchingObjectForSf6Data(aSphTor, aEinMehr, aSonderPreisGlasEDV, aMaterial);
    return m ? m->MatchingGuid() : QString();
}

// ---------------------------------------------------------------- codes and names

void TvskXDataOptionPriceGroupMatching::SetLenscodesAsArray(const QStringList &aCodes) {
    fLenscodes->Clear();
    for (const QString &code : aCodes) AddLensCode(code);
}

void TvskXDataOptionPriceGroupMatching::AddLensCode(const QString &aCode) {
    const Tvsk6Dataobject *root = Rootvsk6Dataobject();
    if (root && root->Glasliste().GlasObjectByEdvCode(aCode, 1)) fLenscodes->Add(aCode);
}

void TvskXDataOptionPriceGroupMatching::SetOptioncodesAsArray(const QStringList &aCodes) {
    fOptioncodes->Clear();
    const Tvsk6Dataobject *root = Rootvsk6Dataobject();
    for (const QString &code : aCodes)
        if (root && root->Beschichtungsliste().BeschichtungsObjectByEdvCode(code, 1)) fOptioncodes->Add(code);
}

QStringList TvskXDataOptionPriceGroupMatching::MaterialAsStringArray() const {
    QStringList namen;
    for (Tvsk6Material m : fMaterial.Members()) namen.append(vsk6MaterialNameFromTyp(m));
    return namen;
}

bool TvskXDataOptionPriceGroupMatching::IsValidNewBezeichnung(const QString &aName) const {
    if (aName.isEmpty()) return false;
    if (aName == fBezeichnung) return true;
    const TvskXDataOptionPriceGroupMatchingListe *liste = ParentOptionPriceGroupMatchingListe();
    if (!liste)
        RaiseJxError(QStringLiteral("TvskXDataOptionPriceGroupMatching.IsValidNewBezeichnung"),
                     QStringLiteral("Parent <> TvskXDataOptionPriceGroupMatchingListe"));
    return liste->MatchingObjectByName(aName) == nullptr;
}

QString TvskXDataOptionPriceGroupMatching::MaterialKurzInfo() const {
    QString info = MaterialAsStringArray().join(QStringLiteral("; "));
    if (fMaterialPropertyIds->Count() > 0)
        info += QStringLiteral(" - ") + QString::number(fMaterialPropertyIds->Count()) +
                QStringLiteral(" Materialeigenschaften");
    return info;
}

QString TvskXDataOptionPriceGroupMatching::LensKurzInfo() const {
    QStringList teile;
    if (fLensGroupIds->Count() > 0) teile.append(QString::number(fLensGroupIds->Count()) + QStringLiteral(" Glasgruppen"));
    if (fLenscodes->Count() > 0) teile.append(QString::number(fLenscodes->Count()) + QStringLiteral(" Gläser"));
    return teile.join(QStringLiteral(" - "));
}

QString TvskXDataOptionPriceGroupMatching::BezeichnungFromData(Tvsk6DataAdresse *aAdresse) const {
    if (RK7UsesLenses()) return QString::number(Rk7LenscodesAsArray(aAdresse).size()) + QStringLiteral(" GläserX");
    const Tvsk6MaterialSet material = Sf6Material();
    if (material.Contains(emSilikat) && material.Contains(emKunststoff) && material.Contains(emPolycarbonat) &&
        material.Contains(emTrivex))
        return QStringLiteral("Alle Materialien");
    QStringList namen;
    for (Tvsk6Material m : material.Members()) namen.append(vsk6MaterialNameFromTyp(m));
    return namen.join(QLatin1Char(';'));
}

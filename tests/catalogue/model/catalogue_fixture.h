#pragma once
// A small catalogue of every part the root holds, for the tests of the root,
// its lists and the pricing classes.

#include "testobjects.h"

#include "catalogue/model/adressliste.h"
#include "catalogue/model/beschichtung.h"
#include "catalogue/model/glas.h"
#include "catalogue/model/rk7groups.h"
#include "catalogue/model/preisbezeichnungsliste.h"
#include "catalogue/pricing/gruppen.h"
#include "catalogue/pricing/variable.h"

#include "foundation/notifier.h"

#include <initializer_list>

// A list of UTF-8 texts.
inline QStringList L(std::initializer_list<const char *> aTexts) {
    QStringList list;
    for (const char *t : aTexts) list << QString::fromUtf8(t);
    return list;
}

inline Tvsk6DataGlas *AddGlas(Tvsk6Dataobject &aRoot, const QString &aCode, const QString &aName) {
    Tvsk6DataGlas *glas = aRoot.Glasliste().AddGlas();
    glas->SetEdvCode(1, aCode);
    glas->SetBezeichnung(1, blkLang, aName);
    return glas;
}

inline Tvsk6DataBeschichtung *AddBeschichtung(Tvsk6Dataobject &aRoot, const QString &aCode, const QString &aName) {
    Tvsk6DataBeschichtung *besch = aRoot.Beschichtungsliste().AddBeschichtung();
    besch->SetEdvCode(1, aCode);
    besch->SetBezeichnung(1, blkLang, aName);
    return besch;
}

inline Tvsk6DataAdresse *AddAdresse(Tvsk6Dataobject &aRoot, const QString &aCode, const QString &aSubCode,
                                    const QString &aLand, const QString &aName, const QString &aSubName) {
    Tvsk6DataAdresse *adresse = aRoot.Adressliste().AddAdresse();
    adresse->SetHerstellerCode(aCode);
    adresse->SetHerstellerSubCode(aSubCode);
    adresse->SetLand(aLand);
    adresse->SetHerstellername(aName);
    adresse->SetHerstellerSubname(aSubName);
    return adresse;
}

// The catalogue XML as text with the last id left out (every object made
// while reading takes an id, so a catalogue read back writes a higher one).
inline QString WithoutLoid(const QByteArray &aXml) {
    QString text = QString::fromLatin1(aXml);
    const qsizetype start = text.indexOf(QStringLiteral("<LOID>"));
    const qsizetype end = text.indexOf(QStringLiteral("</LOID>"));
    if (start >= 0 && end > start) text.remove(start + 6, end - start - 6);
    return text;
}

// The default focal groups, and every lens with focal group 1 and one shared
// material property, as a load leaves a catalogue with lenses.
inline void GiveLensesGroups(Tvsk6Dataobject &aRoot) {
    aRoot.FocalGroupList().ClearData(true);
    aRoot.FocalGroupList().Items(1)->SetBezeichnung(1, blkKurz, QStringLiteral("Einstärken erw."));
    const TvskxDataMaterialEigenschaft *material =
        aRoot.MaterialEigenschaftliste().MaterialEigenschaftObjectByData(emSilikat, 0, 0, 0, true);
    for (int i = 0; i < aRoot.Glasliste().Count(); ++i) {
        aRoot.Glasliste().Items(i)->SetFocalGroupId(1);
        aRoot.Glasliste().Items(i)->SetMaterialEigenschaft(material);
    }
}

// What a load adds to a catalogue, so that it loads back to itself: the
// prism and cylinder surcharges, the coatings' custom order numbered anew,
// and the lenses' groups as above.
inline void AsLoaded(Tvsk6Dataobject &aRoot) {
    aRoot.Beschichtungsliste().CreatePrismaCylinder(false);
    aRoot.Beschichtungsliste().DoSortCustomSortOrderId();
    GiveLensesGroups(aRoot);
}

// Lenses G1 .. G3, coatings B1 and B2 and the nine surcharges, two
// addresses, a product group, two export groups, the standard price
// designations, a variable, notes.
inline void FillCatalogue(Tvsk6Dataobject &aRoot) {
    aRoot.SetProgrammVersion(QStringLiteral("6.0.0"));
    aRoot.Preisbezeichnungsliste().ClearData(true);
    Tvsk6DataGlas *g1 = AddGlas(aRoot, QStringLiteral("G1"), QStringLiteral("Einstärke 1,5"));
    g1->Info().SetInfotext(1, iftTechnischeProduktbeschreibung, QStringLiteral("Härte & <Glanz>\r\nZeile 2"));
    g1->Info().ImageListe().AddImage()->SetFileName(QStringLiteral("g1.png"));
    AddGlas(aRoot, QStringLiteral("G2"), QStringLiteral("Gleitsicht 1,6"));
    AddGlas(aRoot, QStringLiteral("G3"), QStringLiteral("Bifokal"));
    AddBeschichtung(aRoot, QStringLiteral("B1"), QStringLiteral("Super ET"));
    AddBeschichtung(aRoot, QStringLiteral("B2"), QStringLiteral("Hart"));
    Tvsk6DataAdresse *a1 = AddAdresse(aRoot, QStringLiteral("ABC"), QStringLiteral("01"), QStringLiteral("DE"),
                                      QStringLiteral("Hersteller"), QStringLiteral("Nord"));
    a1->LieferbareGlaeserLokal().SetGlasEDVCodeLieferbar(QStringLiteral("G3"), false);
    a1->SetUidManufacturer(QStringLiteral("UID-1"));
    a1->SetSf6PreisbezeichnungsId(3, 2);
    AddAdresse(aRoot, QStringLiteral("ABC"), QStringLiteral("02"), QStringLiteral("AT"), QStringLiteral("Hersteller"),
               QStringLiteral("Süd"));
    Tvsk6DataProduktgruppe *pg = aRoot.ProduktgruppenListe().AddProduktgruppe();
    pg->SetBezeichnung(1, QStringLiteral("Premium"));
    pg->LieferbareBeschichtungen().SetBeschichtungsEDVCodeLieferbar(QStringLiteral("B2"), false);
    Tvsk6DataExportgruppe *eg = aRoot.ExportgruppenListe().AddExportgruppe();
    eg->SetBezeichnung(QStringLiteral("Inland"));
    eg->LieferbareGlaeser().SetGlasEDVCodeLieferbar(QStringLiteral("G2"), false);
    aRoot.ExportgruppenListe().AddExportgruppe()->SetBezeichnung(QStringLiteral("Export"));
    a1->LieferbareExportgruppen().SetExportgruppeLieferbar(QStringLiteral("Inland"), true);
    Tvsk6DataVariable *v = aRoot.Variableliste().AddVariable();
    v->SetBezeichnung(QStringLiteral("Aufschlag"));
    v->SetWert(12.5);
    aRoot.Notizen() = QStringList{QStringLiteral("Notiz 1"), QStringLiteral("Notiz 2")};
    aRoot.PricelistChanges() = QStringList{QStringLiteral("neu")};
    aRoot.SetHasMakerSpecificData(true);
    aRoot.XFDF().SetPdfFilename(QStringLiteral("form.pdf"));
    AsLoaded(aRoot);
}

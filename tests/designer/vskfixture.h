/*
 * Builds a small catalogue and page in memory whose prices are simple enough to check by hand.
 * SetUp clears the catalogue behind root, fills it, assigns the price kinds and connects the page
 * to the same root. Tests then change the data through the stored pointers, place items with Item
 * and send them through their written record with RoundTrip. SetUp may run again within a test,
 * but it has no step that removes items from the page, so the test has to do that.
 */
#pragma once
// A document with a small catalogue for the price-list items and page
// variables: one lens (two diameters, price rows for EK and VK), coatings,
// one address, a price assignment and a page.

#include "designer/baseobject.h"
#include "designer/pages.h"
#include "designer/pricesettings.h"
#include "designer/vskdata.h"
#include "designer/vskitems.h"

#include "Pmx/classregistry.h"
#include "Pmx/filer.h"
#include "Pmx/pmxregister.h"
#include "catalogue/model/adressliste.h"
#include "catalogue/model/beschichtung.h"
#include "catalogue/model/beschichtungspreis.h"
#include "catalogue/model/dataobject.h"
#include "catalogue/model/glas.h"
#include "catalogue/model/glaspreis.h"
#include "catalogue/model/glaswirkung.h"
#include "catalogue/model/optionpricegroupmatching.h"
#include "catalogue/model/powerrange.h"
#include "catalogue/pricing/adresse.h"
#include "catalogue/pricing/preisgruppen.h"
#include "catalogue/types/valueroutines.h"
#include "desitestutil.h"
#include "support/testutil.h"

#include <QBuffer>

#include <gtest/gtest.h>

class VskFixture : public ::testing::Test {
public:
    // Ids under which the price rows are stored. With dpEK active an item finds the kEk row, with
    // dpVk the kVk row.
    static constexpr int kEk = 1, kVk = 2;

    void SetUp() override {
        // Emptied first so that a repeated SetUp registers into a clean registry.
        ResetClassRegistry();
        RegisterPmxClasses();
        RegisterVsk6DesignerClasses();
        RegisterVsk6DesignerItemClasses();
        Tvsk6Dataobject &k = Katalog();
        k.ClearData(true);
        k.Adressliste().AddAdresse()->SetHerstellerCode(QStringLiteral("ABC"));
        glas = k.Glasliste().AddGlas();
        glas->SetEdvCode(1, QStringLiteral("GL1"));
        glas->SetBezeichnung(1, blkLang, QStringLiteral("Glas Eins"));
        // Group 4 is marked here but gets no price row below, and group 3 is not marked: tests use
        // the two as a valid key without a price and as an invalid key.
        for (int s : {0, 2, 4}) glas->Preisgruppen().SetSph(s, true);
        for (int c : {0, 2}) glas->Preisgruppen().SetCyl(c, true);
        AddRange(QStringLiteral("65"), -6, 6);
        AddRange(QStringLiteral("70"), -4, 3.5);
        Fix(2, 0, QStringLiteral("65"), kEk, 100);
        Fix(2, 2, QStringLiteral("65"), kEk, 120);
        Fix(2, 0, QStringLiteral("70"), kEk, 90);
        Fix(2, 0, QStringLiteral("65"), kVk, 200);
        hc = AddCoating(QStringLiteral("HC"), QStringLiteral("Hartschicht"), 10);
        ar = AddCoating(QStringLiteral("AR"), QStringLiteral("Entspiegelung"), 20.5);
        // A reference to the root's own object, so assigning a default one drops what an earlier
        // run had set. The root is then set again, before the fields. Only field 1 is assigned;
        // the others stay without a price kind.
        Tvsk6DesiPreiszuordnung &z = *root.Preiszuordnung();
        z = Tvsk6DesiPreiszuordnung();
        z.SetRootObject(&root);
        z.SetPreisfeld(1, dpEK, pftListenEk);
        z.SetPreisfeld(1, dpVk, pftEmpfVk);
        z.SetAktiverDesiPreis(dpEK);
        *root.EvskPreset() = Tvsk6DesignerPresetObject();
        // The page outlives a repeated SetUp, so a decimal comma from an earlier case is switched
        // off here.
        seite.SetKommaSeparatorKommaStattPunkt(false);
        seite.SetRootObject(&root);
    }
    void TearDown() override { ResetClassRegistry(); }

    Tvsk6Dataobject &Katalog() { return *root.Vsk6Dataobject(); }

    Tvsk6DataGlasWirkung *AddRange(const QString &aDm, double aSphVon, double aSphBis) {
        Tvsk6DataGlasWirkung *w = glas->WirkungsListe().AddWirkung();
        w->SetDM(Tvsk6Durchmesser::Create(aDm));
        w->SetSphVonBis(aSphVon, aSphBis);
        w->SetCylVonBisSf6(0, 2);
        return w;
    }
    void Fix(int aSph, int aCyl, const QString &aDm, int aId, double aPreis) {
        glas->GlasPreisListe().GetGlaspreis(aSph, aCyl, Tvsk6Durchmesser::Create(aDm), aId, 0, true)->SetPreis(aPreis);
    }
    // A coating whose price does not depend on sph/toric or single/multi.
    Tvsk6DataBeschichtung *AddCoating(const QString &aCode, const QString &aName, double aEk) {
        Tvsk6DataBeschichtung *b = Katalog().Beschichtungsliste().AddBeschichtung();
        b->SetEdvCode(1, aCode);
        b->SetBezeichnung(1, blkLang, aName);
        CoatingRow(b, bstEgal, QString(), kEk)->SetPreis(aEk);
        return b;
    }
    static Tvsk6DataBeschichtungspreis *CoatingRow(Tvsk6DataBeschichtung *b, Tvsk6BeschichtungSphTor aSphTor,
                                                   const QString &aSonderGlas, int aId) {
        return b->BeschichtungsPreisListe().GetBeschichtungspreis(
            QString(), TvskxBeschichtungsPreisSf6Prop::create(emSilikat, aSphTor, bemEgal, aSonderGlas), aId, true);
    }
    // A coating priced apart for spherical and toric lenses.
    Tvsk6DataBeschichtung *AddSphTorCoating(const QString &aCode, double aSph, double aTor) {
        Tvsk6DataBeschichtung *b = Katalog().Beschichtungsliste().AddBeschichtung();
        b->SetEdvCode(1, aCode);
        b->SetBezeichnung(1, blkLang, QStringLiteral("SphTor ") + aCode);
        b->OptionPriceGroupMatchingListe().AddMatching()->PowerRanges().AddPowerRange()->SetUseCylinder(true);
        CoatingRow(b, bstSphaerisch, QString(), kEk)->SetPreis(aSph);
        CoatingRow(b, bstTorisch, QString(), kEk)->SetPreis(aTor);
        return b;
    }

    // A price item on the page showing lens GL1 at groups 2/0, diameter 65.
    TPmxDIVSKData *Item(const QString &aName = QStringLiteral("P")) {
        auto item = std::make_unique<TPmxDIVSKData>();
        TPmxDIVSKData *p = item.get();
        p->SetGlascode(QStringLiteral("GL1"));
        p->SetPreisgruppeSph(QStringLiteral("2"));
        p->SetPreisgruppeCyl(QStringLiteral("0"));
        p->SetDMSlash(QStringLiteral("65"));
        seite.AddDrawItemX(std::move(item), aName);
        return p;
    }

    // Written and read back into a new item of the same class.
    template <class T> static std::unique_ptr<T> RoundTrip(T &aItem) {
        std::unique_ptr<T> copy(static_cast<T *>(T::StaticClass().CreateToRead()));
        Read(Bytes([&](TWriter &w) { aItem.WriteData(w); }), [&](TReader &r) {
            EXPECT_EQ(r.ReadString(), aItem.ClassName());
            copy->ReadData(r);
        });
        return copy;
    }

    TVsk6DesignerBaseObject root;
    TVsk6DesiSeite seite;
    Tvsk6DataGlas *glas = nullptr;
    Tvsk6DataBeschichtung *hc = nullptr;
    Tvsk6DataBeschichtung *ar = nullptr;
};

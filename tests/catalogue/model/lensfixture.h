/*
 * Gives each lens test its own catalogue root and short helpers to fill and query it. SetUp
 * empties the root and sets the program version before the test body runs. A test then appends
 * lenses to the root's list, gives them power ranges, and reads the matching diameters back as
 * texts.
 */
#pragma once
// A catalogue with lenses for the tests of lenses, power ranges and groups.

#include "catalogue/model/adressliste.h"
#include "catalogue/model/dataobject.h"
#include "catalogue/model/glas.h"
#include "catalogue/model/rk7groups.h"
#include "catalogue/pricing/lieferbereich.h"

#include "catalogue_fixture.h"
#include "testobjects.h"

#include <memory>

class LensCatalogue : public ::testing::Test {
protected:
    void SetUp() override {
        root->ClearData(true);
        root->SetProgrammVersion(QStringLiteral("6.0.0"));
    }

    Tvsk6DataGlasliste &Glaeser() { return root->Glasliste(); }

    Tvsk6DataGlas *AddLens(const QString &aCode, const QString &aName = QString()) {
        Tvsk6DataGlas *glas = Glaeser().AddGlas();
        glas->SetEdvCode(1, aCode);
        // Without a name the code supplies one: "A1" becomes "Glas A1".
        glas->SetBezeichnung(1, blkLang, aName.isEmpty() ? QStringLiteral("Glas ") + aCode : aName);
        return glas;
    }

    // A power range of the diameter text with sphere and (SF6) cylinder bounds.
    static Tvsk6DataGlasWirkung *AddRange(Tvsk6DataGlas *aGlas, const QString &aDm, double aSphVon, double aSphBis,
                                          double aCylVon = 0, double aCylBis = 2) {
        Tvsk6DataGlasWirkung *w = aGlas->WirkungsListe().AddWirkung();
        w->SetDM(Tvsk6Durchmesser::Create(aDm));
        w->SetSphVonBis(aSphVon, aSphBis);
        w->SetCylVonBisSf6(aCylVon, aCylBis);
        return w;
    }

    static QStringList Diameters(const Tvsk6DataGlas *aGlas, double aSph, double aCyl, double aAdd = 0,
                                 bool aMitKleineren = false, bool aMitLeerzeile = false) {
        QStringList texts;
        // The callee takes addition, cylinder, sphere, the reverse of this helper's order, and the
        // two flags are swapped too. Mixing them up would still compile.
        aGlas->WirkungsListe().GlasDruchmesserToStrings(texts, nullptr, 0, false, 0, aAdd, aCyl, aSph, true,
                                                        aMitLeerzeile, aMitKleineren);
        return texts;
    }

    TestClock clock;
    // Declared after clock, so the clock exists before the root is built and outlives it.
    std::unique_ptr<Tvsk6Dataobject> root = std::make_unique<Tvsk6Dataobject>();
};

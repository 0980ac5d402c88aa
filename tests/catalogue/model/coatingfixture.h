#pragma once
// A catalogue with the nine surcharges, lenses of known materials and
// helpers to add coatings, tints and price-group matchings, for the tests of
// coatings, tints and the coating list.

#include "catalogue/model/adressliste.h"
#include "catalogue/model/beschichtung.h"
#include "catalogue/model/dataobject.h"
#include "catalogue/model/glas.h"
#include "catalogue/model/preisbezeichnungsliste.h"
#include "catalogue/model/rk7groups.h"
#include "catalogue/pricing/gruppen.h"
#include "catalogue/pricing/preisgruppen.h"

#include "testobjects.h"

#include <QRegularExpression>

#include <initializer_list>
#include <memory>
#include <utility>

// A string list from UTF-8 literals.
inline QStringList Strs(std::initializer_list<const char *> aTexts) {
    QStringList list;
    for (const char *t : aTexts) list.append(QString::fromUtf8(t));
    return list;
}

class CoatingCatalogue : public ::testing::Test {
protected:
    void SetUp() override {
        root->ClearData(true);
        root->SetProgrammVersion(QStringLiteral("6.0.0"));
    }

    Tvsk6DataBeschichtungsliste &Liste() { return root->Beschichtungsliste(); }

    Tvsk6DataBeschichtung *AddCoating(const QString &aCode, const QString &aName = QString()) {
        Tvsk6DataBeschichtung *besch = Liste().AddBeschichtung();
        besch->SetEdvCode(1, aCode);
        besch->SetBezeichnung(1, blkLang, aName.isEmpty() ? QStringLiteral("Besch ") + aCode : aName);
        return besch;
    }

    static Tvsk6DataFarbe *AddTint(Tvsk6DataBeschichtung *aBesch, const QString &aCode, const QString &aName) {
        Tvsk6DataFarbe *farbe = aBesch->FarbListe().AddFarbe();
        farbe->SetEdvCode(1, aCode);
        farbe->SetBezeichnung(1, aName);
        return farbe;
    }

    // A lens whose material property has the material.
    Tvsk6DataGlas *AddLens(const QString &aCode, Tvsk6Material aMaterial) {
        Tvsk6DataGlas *glas = root->Glasliste().AddGlas();
        glas->SetEdvCode(1, aCode);
        glas->SetBezeichnung(1, blkLang, QStringLiteral("Glas ") + aCode);
        glas->SetMaterialEigenschaft(
            root->MaterialEigenschaftliste().MaterialEigenschaftObjectByData(aMaterial, 1.5, 40, 1.2, true));
        return glas;
    }

    // A price-group matching of the materials, usable for SF6.
    static TvskXDataOptionPriceGroupMatching *AddMatching(Tvsk6DataBeschichtung *aBesch, Tvsk6MaterialSet aMaterial,
                                                          const QString &aName = QStringLiteral("M")) {
        TvskXDataOptionPriceGroupMatching *m = aBesch->OptionPriceGroupMatchingListe().AddMatching();
        m->SetBezeichnung(aName);
        m->SetMaterial(aMaterial);
        return m;
    }

    static QStringList Codes(const Tvsk6DataBeschichtungSimpleList &aList) {
        QStringList codes;
        for (const Tvsk6DataBeschichtung *b : aList) codes << b->GetEDVCode(1);
        return codes;
    }

    QStringList AllCodes() {
        QStringList codes;
        for (int i = 0; i < Liste().Count(); ++i) codes << Liste().Items(i)->GetEDVCode(1);
        return codes;
    }

    TestClock clock;
    std::unique_ptr<Tvsk6Dataobject> root = std::make_unique<Tvsk6Dataobject>();
};

// The elements directly inside a piece of catalogue XML (the children of an
// object without its own tag), as name and content, in document order.
inline QList<std::pair<QString, QString>> TopLevel(const QString &aXml) {
    QList<std::pair<QString, QString>> result;
    static const QRegularExpression tag(QStringLiteral("<(/?)([A-Za-z0-9]+)>"));
    int depth = 0;
    qsizetype start = 0;
    QString name;
    for (auto it = tag.globalMatch(aXml); it.hasNext();) {
        const auto m = it.next();
        if (m.captured(1).isEmpty()) {
            if (depth++ == 0) {
                name = m.captured(2);
                start = m.capturedEnd();
            }
        } else if (--depth == 0) {
            result.append({name, aXml.mid(start, m.capturedStart() - start)});
        }
    }
    return result;
}

inline QStringList TopNames(const QString &aXml) {
    QStringList names;
    for (const auto &e : TopLevel(aXml)) names << e.first;
    return names;
}

#pragma once
// What the journeys share: the document's classes registered, messages
// recorded, the file locks released after each test, and a document as the
// user sees it, one line per container and item.

#include "designer/baseobject.h"
#include "designer/containers.h"
#include "designer/pages.h"
#include "designer/vskdata.h"
#include "designer/vskitems.h"
#include "designer/pricesettings.h"

#include "Pmx/classregistry.h"
#include "Pmx/diobjektgruppe.h"
#include "Pmx/pmxregister.h"
#include "Pmx/textitem.h"
#include "catalogue/exchange/sf6files.h"
#include "foundation/notifier.h"
#include "support/testutil.h"

#include <QStringList>

#include <memory>

#include <gtest/gtest.h>

inline QStringList Strs(std::initializer_list<const char *> aTexts) {
    QStringList list;
    for (const char *text : aTexts) list << QString::fromUtf8(text);
    return list;
}

// A page-variable item showing free text 1 of line 1, placed at (aLeft, aTop) in the container.
inline TPmxDIVSKSeitenVariable *AddFreeTextVariable(TPmxContainer &aContainer, const QString &aName, double aLeft,
                                                    double aTop) {
    auto variable = std::make_unique<TPmxDIVSKSeitenVariable>();
    TPmxDIVSKSeitenVariable *added = variable.get();
    variable->SetAnzeigeTyp(PmxVSKSVATFreitext);
    variable->SetAnzeigetypZusatz(PmxVSKSVATZFreitextS1Z1);
    variable->Left().SetSimpleValue(aLeft);
    variable->Top().SetSimpleValue(aTop);
    aContainer.AddDrawItemX(std::move(variable), aName);
    return added;
}

// "Seite <name> (Vorlage <template>)", then per item "  <name>: <text>" (texts
// refreshed from the catalogue first), "  <name>: Gruppe <group>" for a group
// item; templates and object groups follow.
inline QStringList Shown(const TVsk6DesignerBaseObject &aDoc) {
    QStringList lines;
    auto items = [&](TCustomVsk6DesiPmxContainer &c) {
        c.VSKElementeAktualisieren();
        for (TPmxDrawItem *item : c.Itemlist()) {
            QString line = QStringLiteral("  ") + item->Name();
            if (auto *g = dynamic_cast<TPmxDIObjektGruppe *>(item))
                line += QStringLiteral(": Gruppe ") + aDoc.PmxObjektGruppeListe()->ContNameById(g->ObjektgruppeId());
            else if (auto *t = dynamic_cast<TPmxDIText *>(item))
                line += QStringLiteral(": ") + t->text();
            lines << line;
        }
    };
    for (int i = 0; i < aDoc.Seitenliste()->Count(); ++i) {
        auto *seite = static_cast<TVsk6DesiSeite *>(aDoc.Seitenliste()->ContObjectByIndex(i));
        QString line = QStringLiteral("Seite ") + seite->ContainerName();
        if (!seite->SeitenVorlagenName().isEmpty())
            line += QStringLiteral(" (Vorlage ") + seite->SeitenVorlagenName() + QLatin1Char(')');
        lines << line;
        items(*seite);
    }
    for (int i = 0; i < aDoc.SeitenVorlagenListe()->Count(); ++i) {
        auto *c = static_cast<TCustomVsk6DesiPmxContainer *>(aDoc.SeitenVorlagenListe()->ContObjectByIndex(i));
        lines << QStringLiteral("Vorlage ") + c->ContainerName();
        items(*c);
    }
    for (int i = 0; i < aDoc.PmxObjektGruppeListe()->Count(); ++i) {
        auto *c = static_cast<TCustomVsk6DesiPmxContainer *>(aDoc.PmxObjektGruppeListe()->ContObjectByIndex(i));
        lines << QStringLiteral("Gruppe ") + c->ContainerName();
        items(*c);
    }
    return lines;
}

class JourneyModelTest : public ::testing::Test {
protected:
    void SetUp() override {
        // What the program registers at start (app/main.cpp).
        RegisterPmxClasses();
        RegisterVsk6DesignerClasses();
        RegisterVsk6DesignerItemClasses();
    }
    void TearDown() override {
        ResetClassRegistry();
    }

    TjxRecordingNotifier notifier;
    TjxNotifierScope notifierScope{notifier};
};

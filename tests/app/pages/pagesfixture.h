/*
 * Gives each test a fresh application context whose prompts and clock are scripted, with a
 * recording notifier in force and a main window attached. SetUp registers the item and designer
 * classes, then fills the catalogue through the context's root; the helpers add pages and
 * rectangles under that same root. TearDown takes the main window down while the context still
 * exists. A derived fixture that overrides SetUp has to call this one first and can add its pages
 * afterwards.
 */
#pragma once
// A document with a small catalogue (one lens, two coatings) and helpers to
// add pages and items, for the tests of the page windows and frames.

#include "app/core/appcontext.h"
#include "app/core/services.h"
#include "catalogue/model/beschichtung.h"
#include "catalogue/model/dataobject.h"
#include "catalogue/model/glas.h"
#include "catalogue/model/glaswirkung.h"
#include "designer/baseobject.h"
#include "designer/containers.h"
#include "designer/pages.h"
#include "designer/pagevariables.h"

#include "Pmx/pmxregister.h"
#include "Pmx/shapeitems.h"
#include "foundation/notifier.h"
#include "support/testmainwindow.h"
#include "support/testutil.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMdiArea>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <optional>

// Texts from UTF-8 literals.
inline QStringList Strs(std::initializer_list<const char *> aTexts) {
    QStringList list;
    for (const char *text : aTexts) list << QString::fromUtf8(text);
    return list;
}

// Answers prompts without opening a dialog: password and login are declined, and a number is
// accepted only while Answer holds a value. Captions keeps the texts of Number and YesNoCancel in
// the order they were asked.
class ScriptedPrompts : public TVsk6Prompts {
public:
    bool Password(QWidget *, const QString &, QString &) override { return false; }
    bool Login(QWidget *, const QString &, QString &, QByteArray &) override { return false; }
    bool Number(QWidget *, const QString &aCaption, double &aValue, int) override {
        Captions << aCaption;
        // The offered value is noted before Answer overwrites it; without an Answer, aValue goes
        // back unchanged.
        Shown = aValue;
        if (!Answer) return false;
        aValue = *Answer;
        return true;
    }
    // Asked nothing here: declined.
    int YesNoCancel(QWidget *, const QString &aText) override {
        Captions << aText;
        return mrCancel;
    }
    QStringList Captions;
    double Shown = 0;
    std::optional<double> Answer;
};

// Returns the same moment on each call, so tests can expect exact date texts and serial values.
class FixedClock : public TVsk6Clock {
public:
    QDateTime Now() const override { return QDateTime(QDate(2026, 3, 7), QTime(14, 30)); }
};

class PagesFixture : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterPmxClasses();
        RegisterVsk6DesignerClasses();
        context.SetMainWindow(main.get());
        Tvsk6Dataobject &kat = *root->Vsk6Dataobject();
        kat.ClearData(true);
        kat.SetProgrammVersion(QStringLiteral("6.0.0"));
        Tvsk6DataGlas *glas = kat.Glasliste().AddGlas();
        glas->SetEdvCode(1, QStringLiteral("L1"));
        glas->SetBezeichnung(1, blkLang, QStringLiteral("Einstärken 1.5"));
        for (const char *dm : {"65", "70"}) {
            Tvsk6DataGlasWirkung *w = glas->WirkungsListe().AddWirkung();
            w->SetDM(Tvsk6Durchmesser::Create(QLatin1String(dm)));
            w->SetSphVonBis(-6, 6);
        }
        // Code and name differ, so a test that types "ET" and reads "Entspiegelung" has gone
        // through the catalogue.
        for (auto [code, name] : {std::pair{"HC", "Hartschicht"}, std::pair{"ET", "Entspiegelung"}}) {
            Tvsk6DataBeschichtung *besch = kat.Beschichtungsliste().AddBeschichtung();
            besch->SetEdvCode(1, QLatin1String(code));
            besch->SetBezeichnung(1, blkLang, QLatin1String(name));
        }
    }

    TVsk6DesiSeite *AddPage(const QString &aName) { return root->Seitenliste()->SeiteEinfuegen(aName); }

    // The container takes over the rectangle; the returned pointer is borrowed and ends with the
    // item. Position and size are set after the item has been added.
    static TPmxDrawItem *AddRect(TCustomVsk6DesiPmxContainer *aContainer, const QString &aName, double aLeft = 1,
                                 double aTop = 1, double aWidth = 2, double aHeight = 1) {
        auto rect = std::make_unique<TPmxDIRectangle>();
        TPmxDrawItem *item = rect.get();
        aContainer->AddDrawItemX(std::move(rect), aName);
        item->Width().SetSimpleValue(aWidth);
        item->Height().SetSimpleValue(aHeight);
        item->Left().SetSimpleValue(aLeft);
        item->Top().SetSimpleValue(aTop);
        return item;
    }

    void TearDown() override {
        // The windows go before the context; they no longer report to the main window.
        context.SetMainWindow(nullptr);
        main.reset();
        // Widgets waiting for deleteLater are deleted now, while the members declared below still
        // exist.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Deletes the windows closed meanwhile.
    static void ProcessDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // The order of these members matters: they are built downwards and destroyed upwards. The
    // context takes the addresses of the prompts and the clock and two paths in dir, and root and
    // main in turn need the context.
    TjxRecordingNotifier notifier;
    TjxNotifierScope notifierScope{notifier};
    QTemporaryDir dir;
    ScriptedPrompts prompts;
    FixedClock clock;
    TVsk6AppContext context{{.Prompts = &prompts, .Clock = &clock}, dir.filePath(QStringLiteral("d.ini")),
                            dir.filePath(QStringLiteral("e.ini")), {}};
    TVsk6DesignerBaseObject *root = &context.Root();
    std::unique_ptr<TestMainWindow> main = std::make_unique<TestMainWindow>(context);
};

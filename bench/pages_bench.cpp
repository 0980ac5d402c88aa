// The windows for pages:
//  - the page list over a document of 1,000 pages: open the window (rows
//    built, every cell of the first screen asked) and filter it, beside
//    filling a plain QStandardItemModel with the same 13 texts per row (target:
//    at most 2 times its time);
//  - a popup action on one marked page of that list (300 pictures, 40 items a
//    page), then the first screen asked, beside writing that page's 13 texts
//    (its stored size saved once) into a QStandardItemModel and asking its
//    first screen (figure only);
//  - the page window of a page with 2,000 items: Execute up to the board's
//    picture, beside the board alone showing that page (target: at most 1.2
//    times);
//  - the "Seitenvariablen" tab (30 lens and 28 surcharge slots) built and
//    filled from a catalogue of 300 lenses and 200 coatings; figure only;
//  - switching windows in the program's main window, by a click on a tab:
//    to a page window of 2,000 items while eight such pages are open, beside
//    the switch to the one page window open, from the page list (target: at
//    most 1.2 times its time).

#include "app/core/appcontext.h"
#include "app/core/mainwindowlink.h"
#include "app/pages/pagewindow.h"
#include "app/pages/pagelistwindow.h"
#include "app/pages/pagevariableframes.h"
#include "app/shell/mainwindow.h"
#include "board/widgets/designboard.h"
#include "catalogue/model/beschichtung.h"
#include "catalogue/model/dataobject.h"
#include "catalogue/model/glas.h"
#include "catalogue/model/glaswirkung.h"
#include "designer/baseobject.h"
#include "designer/pages.h"
#include "designer/pagevariables.h"
#include "designer/picturelist.h"
#include "foundation/fontsubstitutes.h"
#include "foundation/notifier.h"
#include "foundation/widgets/application.h"
#include "Pmx/pmxregister.h"
#include "Pmx/shapeitems.h"
#include "Pmx/textitem.h"

#include "benchutil.h"
#include "tests/support/testmainwindow.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStandardItemModel>
#include <QTabBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <chrono>
#include <memory>

namespace {

// One context and main window for the run.
struct App {
    QTemporaryDir dir;
    TjxRecordingNotifier notifier;
    TVsk6AppContext context{{.Notifier = &notifier}, dir.filePath(QStringLiteral("d.ini")),
                            dir.filePath(QStringLiteral("e.ini")), {}};
    TestMainWindow main;
    App() {
        context.SetMainWindow(&main);
        main.Area.resize(1600, 1000);
    }
    ~App() { context.SetMainWindow(nullptr); }
    TVsk6DesignerBaseObject &Root() { return context.Root(); }
    void CloseAll() {
        main.Area.closeAllSubWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

App *gApp = nullptr;

template <class F> double Seconds(F f) {
    const auto t0 = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// Milliseconds per iteration as counters; the throughputs recorded for the comparison.
struct TTimed {
    const char *Counter;
    const char *Name;
    double Seconds;
};
void Report(benchmark::State &aState, std::initializer_list<TTimed> aTimes) {
    const double n = double(aState.iterations());
    for (const TTimed &t : aTimes) {
        aState.counters[t.Counter] = t.Seconds / n * 1000;
        benchutil::Record(t.Name, n / t.Seconds);
    }
}

// ---------------------------------------------------------------- page list

void FillPages(TVsk6DesignerBaseObject &aRoot, int aCount) {
    TVsk6DesiSeitenListe &liste = *aRoot.Seitenliste();
    liste.Clear();
    for (int i = 0; i < aCount; ++i) {
        TVsk6DesiSeite *seite = liste.SeiteEinfuegen(QStringLiteral("Gleitsicht %1").arg(i));
        seite->SetSeitennummer(QString::number(i + 1));
        seite->SetNotizen(QStringLiteral("Preise geprüft\r\nneue Gläser"));
        seite->SetDruckName(QStringLiteral("Druck %1").arg(i));
    }
}

// Asks every cell of the first screen as a view would.
template <class M> void AskFirstScreen(const M &aModel) {
    const int rows = std::min(aModel.rowCount(), 40);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < aModel.columnCount(); ++c) {
            benchmark::DoNotOptimize(aModel.data(aModel.index(r, c), Qt::DisplayRole));
            benchmark::DoNotOptimize(aModel.data(aModel.index(r, c), Qt::BackgroundRole));
        }
}

void BM_PageList(benchmark::State &state) {
    FillPages(gApp->Root(), 1000);
    double liste = 0, standard = 0;
    for (auto _ : state) {
        liste += Seconds([&] {
            TFormSeitenListe *form = TFormSeitenListe::Execute(gApp->context);
            AskFirstScreen(form->Model());
            form->EdFilter->setText(QStringLiteral("1"));
            AskFirstScreen(form->Model());
        });
        gApp->CloseAll();
        standard += Seconds([&] {
            QStandardItemModel model;
            QTableView view;
            view.setModel(&model);
            auto fill = [&](const QString &aFilter) {
                model.clear();
                model.setColumnCount(TPageListModel::kColumns);
                const TVsk6DesiSeitenListe &seiten = *gApp->Root().Seitenliste();
                int row = 0;
                for (int i = 0; i < seiten.Count(); ++i) {
                    const TVsk6DesiSeite &seite = *seiten.DesiSeiteFromIndex(i);
                    if (!seite.ContainerName().contains(aFilter, Qt::CaseInsensitive)) continue;
                    QList<QStandardItem *> items;
                    for (int c = 0; c < TPageListModel::kColumns; ++c)
                        items << new QStandardItem(TPageListModel::Text(seite, c, row));
                    model.appendRow(items);
                    ++row;
                }
            };
            fill(QString());
            AskFirstScreen(model);
            fill(QStringLiteral("1"));
            AskFirstScreen(model);
        });
    }
    Report(state, {{"liste_ms", "page list", liste}, {"standard_ms", "QStandardItemModel", standard}});
}

// 300 pictures; every page shows one as its technical drawing and carries 40 text items.
void FillPagesWithDrawings(TVsk6DesignerBaseObject &aRoot) {
    FillPages(aRoot, 1000);
    TVsk6DesiPictureList &bilder = *aRoot.PictureListe();
    bilder.Clear();
    for (int i = 1; i <= 300; ++i) {
        auto bild = std::make_unique<TPmxPictureListItem>();
        bild->SetId(i);
        bild->SetPictureName(QStringLiteral("Zeichnung %1").arg(i));
        bilder.AddItem(std::move(bild));
    }
    const TVsk6DesiSeitenListe &seiten = *aRoot.Seitenliste();
    for (int i = 0; i < seiten.Count(); ++i) {
        TVsk6DesiSeite &seite = *seiten.DesiSeiteFromIndex(i);
        seite.SetBildTechnischeZeichnungId(300 - i % 300);
        for (int k = 0; k < 40; ++k) {
            auto text = std::make_unique<TPmxDIText>();
            text->Settext(QStringLiteral("Gleitsicht %1").arg(k));
            seite.AddDrawItemX(std::move(text), QStringLiteral("Text"));
        }
    }
}

void BM_PageListAction(benchmark::State &state) {
    FillPagesWithDrawings(gApp->Root());
    TFormSeitenListe *form = TFormSeitenListe::Execute(gApp->context);
    AskFirstScreen(form->Model());
    QAction *druckbar = form->findChild<QAction *>(QStringLiteral("MiPrintable"));
    TVsk6DesiSeite *erste = gApp->Root().Seitenliste()->DesiSeiteFromIndex(0);
    form->ListInhalt->selectRow(0);
    QStandardItemModel standard;
    standard.setColumnCount(TPageListModel::kColumns);
    for (int r = 0; r < 40; ++r) {
        QList<QStandardItem *> items;
        for (int c = 0; c < TPageListModel::kColumns; ++c) items << new QStandardItem;
        standard.appendRow(items);
    }
    double aktion = 0, referenz = 0;
    for (auto _ : state) {
        aktion += Seconds([&] {
            gApp->notifier.QueueAnswer(mrYes);
            druckbar->trigger();
            AskFirstScreen(form->Model());
        });
        referenz += Seconds([&] {
            erste->SetDruckbar(true);
            for (int c = 0; c < TPageListModel::kColumns; ++c) {
                QString text = TPageListModel::Text(*erste, c, 0);
                if (c == TPageListModel::colStoredSize) {
                    QBuffer buffer;
                    buffer.open(QIODevice::WriteOnly);
                    erste->SaveToStream(buffer);
                    text = QString::number(buffer.size());
                }
                standard.item(0, c)->setText(text);
            }
            AskFirstScreen(standard);
        });
    }
    gApp->CloseAll();
    Report(state, {{"aktion_ms", "page list action", aktion}, {"referenz_ms", "one row rewritten", referenz}});
}

// ---------------------------------------------------------------- page window

void FillPage(TVsk6DesiSeite &aSeite) {
    aSeite.SetDrawDrawWidth(21.0);
    aSeite.SetDrawDrawHeight(29.7);
    for (int i = 0; i < 2000; ++i) {
        std::unique_ptr<TPmxDrawItem> item;
        if (i % 2 == 0) {
            auto text = std::make_unique<TPmxDIText>();
            text->Settext(QStringLiteral("Gleitsicht %1,%2").arg(10 + i % 190).arg(i % 100));
            text->SetTextHight(0.22);
            item = std::move(text);
        } else {
            item = std::make_unique<TPmxDIRectangle>();
        }
        TPmxDrawItem *p = item.get();
        aSeite.AddDrawItemX(std::move(item), i % 2 == 0 ? QStringLiteral("Text") : QStringLiteral("Rechteck"));
        p->Width().SetSimpleValue(1.0);
        p->Height().SetSimpleValue(0.25);
        p->Left().SetSimpleValue(0.05 + (i % 20) * 1.04);
        p->Top().SetSimpleValue(0.1 + (i / 20) * 0.29);
    }
}

void BM_PageWindow(benchmark::State &state) {
    FillPages(gApp->Root(), 1);
    TVsk6DesiSeite *seite = gApp->Root().Seitenliste()->DesiSeiteFromIndex(0);
    FillPage(*seite);
    double fenster = 0, board = 0;
    for (auto _ : state) {
        fenster += Seconds([&] {
            TFormDesiSeite *form = TFormDesiSeite::Execute(gApp->context, seite);
            benchmark::DoNotOptimize(form->PMXDesignBoard1->Model().CacheBmp().constBits());
        });
        gApp->CloseAll();
        board += Seconds([&] {
            auto *widget = new TPMXDesignBoard;
            QMdiSubWindow *sub = gApp->main.Area.addSubWindow(widget);
            sub->setAttribute(Qt::WA_DeleteOnClose);
            sub->show();
            TPmxDesignBoardModel &m = widget->Model();
            m.SetPmxContainer(seite);
            m.DesignboardAjust();
            m.RefreshCacheBmp();
            benchmark::DoNotOptimize(m.CacheBmp().constBits());
        });
        gApp->CloseAll();
    }
    Report(state, {{"fenster_ms", "page window", fenster}, {"board_ms", "board alone", board}});
}

// ---------------------------------------------------------------- page-variable tab

void FillCatalogue(TVsk6DesignerBaseObject &aRoot) {
    Tvsk6Dataobject &kat = *aRoot.Vsk6Dataobject();
    kat.ClearData(true);
    kat.SetProgrammVersion(QStringLiteral("6.0.0"));
    for (int i = 0; i < 300; ++i) {
        Tvsk6DataGlas *glas = kat.Glasliste().AddGlas();
        glas->SetEdvCode(1, QStringLiteral("L%1").arg(i));
        glas->SetBezeichnung(1, blkLang, QStringLiteral("Glas %1").arg(i));
        Tvsk6DataGlasWirkung *w = glas->WirkungsListe().AddWirkung();
        w->SetDM(Tvsk6Durchmesser::Create(65, 0, false));
        w->SetSphVonBis(-6, 6);
    }
    for (int i = 0; i < 200; ++i) {
        Tvsk6DataBeschichtung *besch = kat.Beschichtungsliste().AddBeschichtung();
        besch->SetEdvCode(1, QStringLiteral("B%1").arg(i));
        besch->SetBezeichnung(1, blkLang, QStringLiteral("Beschichtung %1").arg(i));
    }
}

void BM_PageVariablesTab(benchmark::State &state) {
    FillCatalogue(gApp->Root());
    FillPages(gApp->Root(), 1);
    TVsk6DesiSeite *seite = gApp->Root().Seitenliste()->DesiSeiteFromIndex(0);
    for (int i = 1; i <= 30; ++i) seite->SeitenVariablen().SetGlasEDV(i, QStringLiteral("L%1").arg(i));
    for (int j = 1; j <= 28; ++j) seite->SeitenVariablen().SetZuschlagEdv(j, QStringLiteral("B%1").arg(j));
    double tab = 0;
    for (auto _ : state) {
        tab += Seconds([&] {
            TFrameSeitenVariablenEingabe frame;
            frame.SetVsk6DesiSeite(seite);
            benchmark::DoNotOptimize(frame.FrameGlasArray[29]);
        });
    }
    Report(state, {{"tab_ms", "Seitenvariablen tab", tab}});
}

// ---------------------------------------------------------------- switching windows

// The program's main window on a context of its own, with aPages pages of
// 2,000 items open in page windows and the page list.
struct TProgram {
    QTemporaryDir dir;
    TjxRecordingNotifier notifier;
    TVsk6AppContext context{{.Notifier = &notifier}, dir.filePath(QStringLiteral("d.ini")),
                            dir.filePath(QStringLiteral("e.ini")), {}};
    TFormVsk6DesignerHF window{context};
    QStringList pages; // the page windows' captions

    explicit TProgram(int aPages) {
        window.resize(1600, 1000);
        window.show();
        QApplication::setActiveWindow(&window);
        TFormSeitenListe::Execute(context);
        for (int i = 0; i < aPages; ++i) {
            TVsk6DesiSeite *seite = context.Root().Seitenliste()->SeiteEinfuegen(QStringLiteral("Seite %1").arg(i));
            FillPage(*seite);
            pages << TFormDesiSeite::Execute(context, seite)->windowTitle();
        }
        QApplication::processEvents();
    }
    ~TProgram() { window.CloseAllMdiChildren(); }
    // A click on the window's tab, as a user switches to it.
    void SwitchTo(const QString &aCaption) {
        auto *tabs = window.findChild<QTabBar *>(QStringLiteral("TabFensterliste"));
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->tabData(i).toString() == aCaption) {
                QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(i).center());
                return;
            }
        std::fprintf(stderr, "no tab %s\n", qPrintable(aCaption));
        std::abort();
    }
};

void BM_SwitchWindows(benchmark::State &state) {
    TProgram eight(8);
    TProgram one(1);
    // Each switch to a page: with eight open, from another page; with one
    // open, from the page list (the way back unmeasured).
    const auto switchAmongEight = [&] {
        double seconds = 0;
        for (const int page : {3, 5, 3, 5}) seconds += Seconds([&] { eight.SwitchTo(eight.pages.at(page)); });
        return seconds;
    };
    const auto switchToTheOne = [&] {
        double seconds = 0;
        for (int i = 0; i < 4; ++i) {
            seconds += Seconds([&] { one.SwitchTo(one.pages.at(0)); });
            one.SwitchTo(QStringLiteral("Inhalt"));
        }
        return seconds;
    };
    // Both once before: the first switch to a window fills what is kept for it.
    switchAmongEight();
    switchToTheOne();
    double manyOpen = 0, oneOpen = 0;
    for (auto _ : state) {
        manyOpen += switchAmongEight();
        oneOpen += switchToTheOne();
    }
    const double switches = 4.0 * double(state.iterations());
    state.counters["acht_ms"] = manyOpen / switches * 1000;
    state.counters["eine_ms"] = oneOpen / switches * 1000;
    benchutil::Record("switch, 8 pages open", switches / manyOpen);
    benchutil::Record("switch, 1 page open", switches / oneOpen);
}

BENCHMARK(BM_PageList)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PageListAction)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PageWindow)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PageVariablesTab)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SwitchWindows)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) {
    TjxApplication app(argc, argv);
    InstallFontSubstitutes();
    RegisterPmxClasses();
    RegisterVsk6DesignerClasses();
    App context;
    gApp = &context;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Ratios as time: figure / baseline of throughput, so "at most 2 times its time" is a ratio of at least 0.5.
    benchutil::Compare("page list (1,000 pages)", "page list", "QStandardItemModel", "/s", 0.5);
    benchutil::Show("popup action, 1 marked page", "page list action", "one row rewritten", "/s");
    benchutil::Compare("page window (2,000 items)", "page window", "board alone", "/s", 1 / 1.2);
    benchutil::Compare("switch to a page, 8 open", "switch, 8 pages open", "switch, 1 page open", "/s", 1 / 1.2);
    const auto &r = benchutil::Rates();
    if (r.count("Seitenvariablen tab"))
        std::printf("%-28s %12.2f ms (no target)\n", "Seitenvariablen tab", 1000.0 / r.at("Seitenvariablen tab"));
    gApp->CloseAll();
    gApp = nullptr;
    return 0;
}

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
//  - switching windows in the program's main window, by a click on a tab,
//    with what the switch posts (layout, paint, deferred deletes) run: from
//    one page window of 2,000 items to another while eight such pages are
//    open, beside the same switch while two are open (target: at most 1.2
//    times its time). A switch that leaves the new page unpainted or draws
//    a board's picture anew fails the run.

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
#include <string>

namespace {

// The page list's pages, the items of a page window's page (both far fewer in a quick run).
const int kListPages = benchutil::Sized(1000, 100);
const int kPageItems = benchutil::Sized(2000, 200);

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
    TVsk6DesiSeitenListe &pages = *aRoot.Seitenliste();
    pages.Clear();
    for (int i = 0; i < aCount; ++i) {
        TVsk6DesiSeite *page = pages.SeiteEinfuegen(QStringLiteral("Gleitsicht %1").arg(i));
        page->SetSeitennummer(QString::number(i + 1));
        page->SetNotizen(QStringLiteral("Preise geprüft\r\nneue Gläser"));
        page->SetDruckName(QStringLiteral("Druck %1").arg(i));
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
    FillPages(gApp->Root(), kListPages);
    double listTime = 0, plainTime = 0;
    for (auto _ : state) {
        listTime += Seconds([&] {
            TFormSeitenListe *form = TFormSeitenListe::Execute(gApp->context);
            AskFirstScreen(form->Model());
            form->EdFilter->setText(QStringLiteral("1"));
            AskFirstScreen(form->Model());
        });
        gApp->CloseAll();
        plainTime += Seconds([&] {
            QStandardItemModel model;
            QTableView view;
            view.setModel(&model);
            auto fill = [&](const QString &aFilter) {
                model.clear();
                model.setColumnCount(TPageListModel::kColumns);
                const TVsk6DesiSeitenListe &pages = *gApp->Root().Seitenliste();
                int row = 0;
                for (int i = 0; i < pages.Count(); ++i) {
                    const TVsk6DesiSeite &page = *pages.DesiSeiteFromIndex(i);
                    if (!page.ContainerName().contains(aFilter, Qt::CaseInsensitive)) continue;
                    QList<QStandardItem *> items;
                    for (int c = 0; c < TPageListModel::kColumns; ++c)
                        items << new QStandardItem(TPageListModel::Text(page, c, row));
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
    Report(state, {{"list_ms", "page list", listTime}, {"standard_ms", "QStandardItemModel", plainTime}});
}

// 300 pictures; every page shows one as its technical drawing and carries 40 text items.
void FillPagesWithDrawings(TVsk6DesignerBaseObject &aRoot) {
    FillPages(aRoot, kListPages);
    TVsk6DesiPictureList &pictures = *aRoot.PictureListe();
    pictures.Clear();
    for (int i = 1; i <= 300; ++i) {
        auto picture = std::make_unique<TPmxPictureListItem>();
        picture->SetId(i);
        picture->SetPictureName(QStringLiteral("Zeichnung %1").arg(i));
        pictures.AddItem(std::move(picture));
    }
    const TVsk6DesiSeitenListe &pages = *aRoot.Seitenliste();
    for (int i = 0; i < pages.Count(); ++i) {
        TVsk6DesiSeite &page = *pages.DesiSeiteFromIndex(i);
        page.SetBildTechnischeZeichnungId(300 - i % 300);
        for (int k = 0; k < 40; ++k) {
            auto text = std::make_unique<TPmxDIText>();
            text->Settext(QStringLiteral("Gleitsicht %1").arg(k));
            page.AddDrawItemX(std::move(text), QStringLiteral("Text"));
        }
    }
}

void BM_PageListAction(benchmark::State &state) {
    FillPagesWithDrawings(gApp->Root());
    TFormSeitenListe *form = TFormSeitenListe::Execute(gApp->context);
    AskFirstScreen(form->Model());
    QAction *printable = form->findChild<QAction *>(QStringLiteral("MiPrintable"));
    TVsk6DesiSeite *first = gApp->Root().Seitenliste()->DesiSeiteFromIndex(0);
    form->ListInhalt->selectRow(0);
    QStandardItemModel plain;
    plain.setColumnCount(TPageListModel::kColumns);
    for (int r = 0; r < 40; ++r) {
        QList<QStandardItem *> items;
        for (int c = 0; c < TPageListModel::kColumns; ++c) items << new QStandardItem;
        plain.appendRow(items);
    }
    double actionTime = 0, referenceTime = 0;
    for (auto _ : state) {
        actionTime += Seconds([&] {
            gApp->notifier.QueueAnswer(mrYes);
            printable->trigger();
            AskFirstScreen(form->Model());
        });
        referenceTime += Seconds([&] {
            first->SetDruckbar(true);
            for (int c = 0; c < TPageListModel::kColumns; ++c) {
                QString text = TPageListModel::Text(*first, c, 0);
                if (c == TPageListModel::colStoredSize) {
                    QBuffer buffer;
                    buffer.open(QIODevice::WriteOnly);
                    first->SaveToStream(buffer);
                    text = QString::number(buffer.size());
                }
                plain.item(0, c)->setText(text);
            }
            AskFirstScreen(plain);
        });
    }
    gApp->CloseAll();
    Report(state, {{"action_ms", "page list action", actionTime}, {"reference_ms", "one row rewritten", referenceTime}});
}

// ---------------------------------------------------------------- page window

void FillPage(TVsk6DesiSeite &aPage) {
    aPage.SetDrawDrawWidth(21.0);
    aPage.SetDrawDrawHeight(29.7);
    for (int i = 0; i < kPageItems; ++i) {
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
        aPage.AddDrawItemX(std::move(item), i % 2 == 0 ? QStringLiteral("Text") : QStringLiteral("Rechteck"));
        p->Width().SetSimpleValue(1.0);
        p->Height().SetSimpleValue(0.25);
        p->Left().SetSimpleValue(0.05 + (i % 20) * 1.04);
        p->Top().SetSimpleValue(0.1 + (i / 20) * 0.29);
    }
}

void BM_PageWindow(benchmark::State &state) {
    FillPages(gApp->Root(), 1);
    TVsk6DesiSeite *page = gApp->Root().Seitenliste()->DesiSeiteFromIndex(0);
    FillPage(*page);
    double windowTime = 0, boardTime = 0;
    for (auto _ : state) {
        windowTime += Seconds([&] {
            TFormDesiSeite *form = TFormDesiSeite::Execute(gApp->context, page);
            benchmark::DoNotOptimize(form->PMXDesignBoard1->Model().CacheBmp().constBits());
        });
        gApp->CloseAll();
        boardTime += Seconds([&] {
            auto *widget = new TPMXDesignBoard;
            QMdiSubWindow *sub = gApp->main.Area.addSubWindow(widget);
            sub->setAttribute(Qt::WA_DeleteOnClose);
            sub->show();
            TPmxDesignBoardModel &m = widget->Model();
            m.SetPmxContainer(page);
            m.DesignboardAjust();
            m.RefreshCacheBmp();
            benchmark::DoNotOptimize(m.CacheBmp().constBits());
        });
        gApp->CloseAll();
    }
    Report(state, {{"window_ms", "page window", windowTime}, {"board_ms", "board alone", boardTime}});
}

// ---------------------------------------------------------------- page-variable tab

void FillCatalogue(TVsk6DesignerBaseObject &aRoot) {
    Tvsk6Dataobject &catalogue = *aRoot.Vsk6Dataobject();
    catalogue.ClearData(true);
    catalogue.SetProgrammVersion(QStringLiteral("6.0.0"));
    for (int i = 0; i < benchutil::Sized(300, 40); ++i) {
        Tvsk6DataGlas *lens = catalogue.Glasliste().AddGlas();
        lens->SetEdvCode(1, QStringLiteral("L%1").arg(i));
        lens->SetBezeichnung(1, blkLang, QStringLiteral("Glas %1").arg(i));
        Tvsk6DataGlasWirkung *w = lens->WirkungsListe().AddWirkung();
        w->SetDM(Tvsk6Durchmesser::Create(65, 0, false));
        w->SetSphVonBis(-6, 6);
    }
    for (int i = 0; i < benchutil::Sized(200, 40); ++i) {
        Tvsk6DataBeschichtung *coating = catalogue.Beschichtungsliste().AddBeschichtung();
        coating->SetEdvCode(1, QStringLiteral("B%1").arg(i));
        coating->SetBezeichnung(1, blkLang, QStringLiteral("Beschichtung %1").arg(i));
    }
}

void BM_PageVariablesTab(benchmark::State &state) {
    FillCatalogue(gApp->Root());
    FillPages(gApp->Root(), 1);
    TVsk6DesiSeite *page = gApp->Root().Seitenliste()->DesiSeiteFromIndex(0);
    for (int i = 1; i <= 30; ++i) page->SeitenVariablen().SetGlasEDV(i, QStringLiteral("L%1").arg(i));
    for (int j = 1; j <= 28; ++j) page->SeitenVariablen().SetZuschlagEdv(j, QStringLiteral("B%1").arg(j));
    double tab = 0;
    for (auto _ : state) {
        tab += Seconds([&] {
            TFrameSeitenVariablenEingabe frame;
            frame.SetVsk6DesiSeite(page);
            benchmark::DoNotOptimize(frame.FrameGlasArray[29]);
        });
    }
    Report(state, {{"tab_ms", "Seitenvariablen tab", tab}});
}

// ---------------------------------------------------------------- switching windows

// Counts the paint events a widget receives.
class TPaintCounter : public QObject {
public:
    int Paints = 0;
    bool eventFilter(QObject *, QEvent *aEvent) override {
        if (aEvent->type() == QEvent::Paint) ++Paints;
        return false;
    }
};

// The program's main window on a context of its own, with the page list and
// aPages pages of 2,000 items open in page windows.
struct TProgram {
    QTemporaryDir dir;
    TjxRecordingNotifier notifier;
    TVsk6AppContext context{{.Notifier = &notifier}, dir.filePath(QStringLiteral("d.ini")),
                            dir.filePath(QStringLiteral("e.ini")), {}};
    TFormVsk6DesignerHF window{context};
    QStringList pages; // the page windows' captions
    std::vector<QMdiSubWindow *> windows; // the page windows, in the same order
    std::vector<TPMXDesignBoard *> boards; // their boards, in the same order
    TPaintCounter painted; // of every board

    explicit TProgram(int aPages) {
        window.resize(1600, 1000);
        window.show();
        TFormSeitenListe::Execute(context);
        for (int i = 0; i < aPages; ++i) {
            TVsk6DesiSeite *page = context.Root().Seitenliste()->SeiteEinfuegen(QStringLiteral("Seite %1").arg(i));
            FillPage(*page);
            TFormDesiSeite *form = TFormDesiSeite::Execute(context, page);
            pages << form->windowTitle();
            windows.push_back(form->SubWindow());
            boards.push_back(form->PMXDesignBoard1);
            form->PMXDesignBoard1->installEventFilter(&painted);
        }
        Settle();
    }
    ~TProgram() { window.CloseAllMdiChildren(); }
    // The program's window becomes the active one, as when the user turns to it.
    void Activate() {
        QApplication::setActiveWindow(&window);
        Settle();
    }
    // A click on the tab of page aPage's window, as a user switches to it; false when it has none.
    bool SwitchTo(int aPage) {
        const int tab = window.WindowTab(windows.at(size_t(aPage)));
        if (tab < 0) return false;
        auto *tabs = window.findChild<QTabBar *>(QStringLiteral("TabFensterliste"));
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(tab).center());
        return true;
    }
    // What the switch left to the event loop: layout, paint, deferred deletes.
    static void Settle() {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The switch to page aPage with all it posted, timed. The switch must
    // paint the page's board from the picture it kept and draw no board's
    // picture anew, the other pages' least of all; what went wrong, else empty.
    std::string TimedSwitch(int aPage, double &aSeconds) {
        std::vector<int> drawn;
        for (const TPMXDesignBoard *board : boards) drawn.push_back(board->Model().RefreshCacheBmpCount());
        const int paints = painted.Paints;
        bool tabbed = false;
        aSeconds += Seconds([&] {
            tabbed = SwitchTo(aPage);
            Settle();
        });
        if (!tabbed) return "the window of " + pages.at(aPage).toStdString() + " has no tab";
        const QMdiSubWindow *current = window.MdiArea()->currentSubWindow();
        if (current != windows.at(size_t(aPage)))
            return "the switch did not reach " + pages.at(aPage).toStdString();
        if (painted.Paints == paints) return "the board of " + pages.at(aPage).toStdString() + " was not painted";
        for (size_t i = 0; i < boards.size(); ++i)
            if (boards[i]->Model().RefreshCacheBmpCount() != drawn[i])
                return "the board of " + pages.at(qsizetype(i)).toStdString() + " was drawn anew";
        return {};
    }
};

void BM_SwitchWindows(benchmark::State &state) {
    TProgram eight(8);
    TProgram two(2);
    // The same page-to-page switch, back and forth, among eight open pages
    // and among two.
    const auto switches = [&state](TProgram &aProgram, std::initializer_list<int> aPages) {
        aProgram.Activate();
        double seconds = 0;
        for (const int page : aPages)
            if (const std::string failed = aProgram.TimedSwitch(page, seconds); !failed.empty()) {
                state.SkipWithError(failed.c_str());
                return -1.0;
            }
        return seconds;
    };
    const auto amongEight = [&] { return switches(eight, {3, 5, 3, 5}); };
    const auto amongTwo = [&] { return switches(two, {0, 1, 0, 1}); };
    // Both once before: the first switch to a window does what is done once for it.
    if (amongEight() < 0 || amongTwo() < 0) return;
    double manyOpen = 0, twoOpen = 0;
    for (auto _ : state) {
        const double many = amongEight(), fewer = amongTwo();
        if (many < 0 || fewer < 0) return;
        manyOpen += many;
        twoOpen += fewer;
    }
    const double count = 4.0 * double(state.iterations());
    state.counters["eight_ms"] = manyOpen / count * 1000;
    state.counters["two_ms"] = twoOpen / count * 1000;
    benchutil::Record("switch, 8 pages open", count / manyOpen);
    benchutil::Record("switch, 2 pages open", count / twoOpen);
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
    benchutil::Run(&argc, argv);
    // Ratios as time: figure / baseline of throughput, so "at most 2 times its time" is a ratio of at least 0.5.
    const std::string list = "page list (" + std::to_string(kListPages) + " pages)";
    benchutil::Compare(list.c_str(), "page list", "QStandardItemModel", "/s", 0.5);
    benchutil::Show("popup action, 1 marked page", "page list action", "one row rewritten", "/s");
    const std::string window = "page window (" + std::to_string(kPageItems) + " items)";
    benchutil::Compare(window.c_str(), "page window", "board alone", "/s", 1 / 1.2);
    benchutil::Compare("switch to a page, 8 open", "switch, 8 pages open", "switch, 2 pages open", "/s", 1 / 1.2);
    const auto &r = benchutil::Rates();
    if (r.count("Seitenvariablen tab"))
        std::printf("%-28s %12.2f ms (no target)\n", "Seitenvariablen tab", 1000.0 / r.at("Seitenvariablen tab"));
    gApp->CloseAll();
    gApp = nullptr;
    return benchutil::ExitStatus();
}

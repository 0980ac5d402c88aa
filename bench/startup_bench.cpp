// Start-up of the main window offscreen with an empty document, beside a
// window of Qt's own classes with the main window's widgets, what Qt alone
// needs for them (target: at most 1.25 times its time), and beside a bare
// QMainWindow with a QMdiArea and as many menu entries and tool buttons (no
// target: a window of far fewer widgets).
#include "benchutil.h"
#include "plainwindow.h"

#include "app/core/appcontext.h"
#include "app/shell/mainwindow.h"
#include "designer/baseobject.h"
#include "designer/pages.h"
#include "foundation/notifier.h"
#include "Pmx/textitem.h"
#include "Pmx/pmxregister.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QToolButton>
#include <QVBoxLayout>

#include <array>
#include <chrono>

namespace {

// Objects local to f are destroyed before the second clock reading, so a window's teardown counts
// as part of its start.
template <class F>
double Timed(F &&f) {
    const auto t0 = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

struct TCounts {
    int MenuEntries = 0;
    int ToolButtons = 0;
    int Widgets = 0;
};

// The size each window had when shown: both take the same screen area.
QSize gMainSize, gBareSize;
// Zero stands for not yet counted; the first bare start fills it.
int gBareWidgets = 0;

// findChildren searches all levels but leaves out the window itself, hence the 1 added.
int WidgetsOf(const QWidget &aWindow) { return int(aWindow.findChildren<QWidget *>().size()) + 1; }

// Where a start's time goes: the same phases for both windows (the bare
// window has no context), summed over all starts.
enum TPhase { phContext, phBuild, phShow, phEvents, phTeardown, kPhases };

// Splits a start into phases. Begin sets the mark, and each Lap charges the time since the last
// mark to its phase and moves the mark on, so the phases add up to the whole start without gaps.
// Laps must therefore come in the order in which the work is done.
class TPhaseClock {
public:
    void Begin() {
        ++fStarts;
        fLast = std::chrono::steady_clock::now();
    }
    void Lap(TPhase aPhase) {
        const auto now = std::chrono::steady_clock::now();
        // With Begin at 0 ms, Lap(phContext) at 2 ms and Lap(phBuild) at 10 ms, the context gets 2
        // ms and the build 8 ms.
        fSeconds[aPhase] += std::chrono::duration<double>(now - fLast).count();
        fLast = now;
    }
    void Print(const char *aWindow) const {
        // No starts happen when a filter leaves the benchmark out; the means below would then
        // divide by zero.
        if (fStarts == 0) return;
        std::printf("  %-12s", aWindow);
        double total = 0;
        // A phase without a Lap prints as 0.000, which keeps the columns of the three windows
        // aligned.
        for (double s : fSeconds) {
            std::printf(" %9.3f", s / fStarts * 1e3);
            total += s;
        }
        std::printf(" %9.3f\n", total / fStarts * 1e3);
    }

private:
    std::array<double, kPhases> fSeconds{};
    int fStarts = 0;
    std::chrono::steady_clock::time_point fLast;
};

// These gather over every call of the benchmark functions, including the library's trial runs,
// while the recorded rates are worked out anew in each call.
TPhaseClock gMainPhases, gBarePhases, gPlainPhases;

// The entries of the menus as opened: a menu that gets its entries when
// first opened counts them all the same.
int CountEntries(const QList<QAction *> &aActions) {
    int n = 0;
    for (QAction *a : aActions) {
        // Separators and submenu titles are actions too and count as one each. A menu with one
        // command, a separator and a submenu of two commands gives 6 with its own title.
        ++n;
        if (QMenu *menu = a->menu()) {
            // Sent without opening the menu, and before actions() is read, so that handlers which
            // fill the menu on opening have added their entries.
            Q_EMIT menu->aboutToShow();
            n += CountEntries(menu->actions());
        }
    }
    return n;
}

// One directory for the settings files and the generated document; it is removed with its contents
// when the program ends.
QTemporaryDir &ConfigDir() {
    static QTemporaryDir dir;
    return dir;
}

TVsk6AppContext::TServices NoServices() { return {}; }

// Set as a side effect of Counts and null until then, so the plain window benchmark has to call
// Counts before Make.
std::unique_ptr<TPlainWindowPlan> gPlainPlan;
int gPlainWidgets = 0;

// Builds one main window on the first call and measures it. The benchmarks call it ahead of their
// timing loops, so this extra window stays out of their figures.
TCounts &Counts() {
    static TCounts counts = [] {
        TVsk6AppContext context(NoServices(), ConfigDir().filePath(QStringLiteral("d.ini")),
                                ConfigDir().filePath(QStringLiteral("e.ini")), {});
        // Declared after the context and so destroyed before it; the window is given the context
        // by reference.
        TFormVsk6DesignerHF window(context);
        TCounts c;
        c.MenuEntries = CountEntries(window.menuBar()->actions());
        c.ToolButtons = int(window.findChildren<QToolButton *>().size());
        c.Widgets = WidgetsOf(window);
        // The plain window is planned from the window as the user sees it.
        window.show();
        QApplication::processEvents();
        // The window dies when this initializer returns, while Make is called much later, so the
        // plan has to stand on its own. CountEntries has already sent aboutToShow to the menus by
        // now.
        gPlainPlan = std::make_unique<TPlainWindowPlan>(window);
        return c;
    }();
    return counts;
}

void BM_MainWindowStart(benchmark::State &state) {
    Counts();
    double seconds = 0;
    for (auto _ : state) {
        seconds += Timed([&] {
            gMainPhases.Begin();
            {
                // The inner block ends the life of window and context before the teardown lap;
                // without it their destructors would run after the last lap.
                TVsk6AppContext context(NoServices(), ConfigDir().filePath(QStringLiteral("d.ini")),
                                        ConfigDir().filePath(QStringLiteral("e.ini")), {});
                gMainPhases.Lap(phContext);
                TFormVsk6DesignerHF window(context);
                gMainPhases.Lap(phBuild);
                window.show();
                gMainPhases.Lap(phShow);
                QApplication::processEvents();
                gMainPhases.Lap(phEvents);
                gMainSize = window.size();
            }
            gMainPhases.Lap(phTeardown);
        });
    }
    // Recorded as windows per second, so that higher is better: 8 starts in 2 seconds give 4.
    benchutil::Record("main window", state.iterations() / seconds);
}

constexpr int kButtonsPerRow = 20;

void BM_BareWindowStart(benchmark::State &state) {
    const TCounts counts = Counts();
    double seconds = 0;
    for (auto _ : state) {
        seconds += Timed([&] {
            gBarePhases.Begin();
            {
                QMainWindow window;
                QMenu *menu = window.menuBar()->addMenu(QStringLiteral("Menü"));
                // Starts at 1 because the menu's own title is already one entry: 120 entries make
                // one menu with 119 actions.
                for (int i = 1; i < counts.MenuEntries; ++i) menu->addAction(QStringLiteral("Eintrag %1").arg(i));
                auto *central = new QWidget(&window);
                auto *layout = new QVBoxLayout(central);
                // Rows of buttons, as the tool rows of the main window: a column of
                // them all would make the window several times as tall as 800.
                QHBoxLayout *row = nullptr;
                for (int i = 0; i < counts.ToolButtons; ++i) {
                    // 45 buttons make rows of 20, 20 and 5. Button 0 opens the first row, so row
                    // is set before its first use; the outer layout takes ownership of each row.
                    if (i % kButtonsPerRow == 0) layout->addLayout(row = new QHBoxLayout);
                    auto *button = new QToolButton(central);
                    button->setText(QStringLiteral("B%1").arg(i));
                    row->addWidget(button);
                }
                layout->addWidget(new QMdiArea(central));
                window.setCentralWidget(central);
                window.resize(1280, 800);
                gBarePhases.Lap(phBuild);
                window.show();
                gBarePhases.Lap(phShow);
                QApplication::processEvents();
                gBarePhases.Lap(phEvents);
                gBareSize = window.size();
                // Counted on the first start alone, so later starts do not repeat the search
                // through the children.
                if (gBareWidgets == 0) gBareWidgets = WidgetsOf(window);
            }
            gBarePhases.Lap(phTeardown);
        });
    }
    benchutil::Record("bare window", state.iterations() / seconds);
}

void BM_PlainWindowStart(benchmark::State &state) {
    Counts();
    double seconds = 0;
    for (auto _ : state) {
        seconds += Timed([&] {
            // No context is built here, so phContext gets no lap and the build lap starts at
            // Begin.
            gPlainPhases.Begin();
            {
                std::unique_ptr<QMainWindow> window = gPlainPlan->Make();
                gPlainPhases.Lap(phBuild);
                window->show();
                gPlainPhases.Lap(phShow);
                QApplication::processEvents();
                gPlainPhases.Lap(phEvents);
                if (gPlainWidgets == 0) gPlainWidgets = WidgetsOf(*window);
                // Destroys the window explicitly, so its teardown falls before the lap below.
                window.reset();
            }
            gPlainPhases.Lap(phTeardown);
        });
    }
    benchutil::Record("plain Qt window", state.iterations() / seconds);
}

constexpr int kPages = 50;
constexpr int kItemsPerPage = 40;

// A document of kPages pages with kItemsPerPage text items each, saved once.
const QString &GeneratedDocument() {
    // Saved on the first call, ahead of the timing loop, so the starts measure loading and not the
    // making of the document.
    static const QString file = [] {
        TVsk6DesignerBaseObject root;
        for (int p = 1; p <= kPages; ++p) {
            TVsk6DesiSeite *seite = root.Seitenliste()->SeiteEinfuegen(QStringLiteral("Seite %1").arg(p));
            for (int i = 0; i < kItemsPerPage; ++i) {
                auto text = std::make_unique<TPmxDIText>();
                // The item number fills the first place and the page number the second: item 7 on
                // page 3 reads "Glas 7 Preis 3,00 EUR".
                text->SetText(QStringLiteral("Glas %1 Preis %2,00 EUR").arg(i).arg(p));
                seite->AddDrawItemX(std::move(text), QStringLiteral("Text"));
            }
        }
        const QString name = ConfigDir().filePath(QStringLiteral("dokument.jxg"));
        root.SaveToFile(name, false);
        return name;
    }();
    return file;
}

void BM_MainWindowStartWithDocument(benchmark::State &state) {
    Counts();
    const QString file = GeneratedDocument();
    // The services hold plain pointers to the notifier and the document file, so both are declared
    // outside the loop and outlive every context made in it.
    TjxRecordingNotifier notifier;
    TVsk6DesignerDocumentFile documentFile;
    TVsk6AppContext::TServices services;
    services.Notifier = &notifier;
    services.DocumentFile = &documentFile;
    double seconds = 0;
    for (auto _ : state) {
        seconds += Timed([&] {
            TVsk6AppContext context(services, ConfigDir().filePath(QStringLiteral("d.ini")),
                                    ConfigDir().filePath(QStringLiteral("e.ini")), {});
            TFormVsk6DesignerHF window(context);
            window.show();
            QApplication::processEvents();
            // A failed load marks the run as an error, so that the time of an empty window does
            // not pass for that of a loaded one. Events are handled before and after, which counts
            // the work the load leaves in the queue.
            if (!window.Documents().Load(file)) state.SkipWithError("load failed");
            QApplication::processEvents();
        });
    }
    benchutil::Record("main window + document", state.iterations() / seconds);
}

BENCHMARK(BM_MainWindowStartWithDocument)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareWindowStart)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MainWindowStart)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainWindowStart)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) {
    // Must precede QApplication, whose constructor picks the platform plugin.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    RegisterPmxClasses();
    RegisterVsk6DesignerClasses();
    benchutil::Run(&argc, argv);
    std::printf("\n%d menu entries, %d tool buttons; empty document; main window %dx%d, bare window %dx%d\n",
                Counts().MenuEntries, Counts().ToolButtons, gMainSize.width(), gMainSize.height(), gBareSize.width(),
                gBareSize.height());
    // The target is given in rates: 1.25 times the time is 0.8 of the rate. If the plain window
    // takes 100 ms, 10 windows/s, the main window needs at least 8 windows/s, 125 ms.
    benchutil::Compare("main window start (empty)", "main window", "plain Qt window", "windows/s", 1 / 1.25);
    benchutil::Show("main window (empty)", "main window", "bare window", "windows/s");
    benchutil::Show("plain Qt window, same widgets", "plain Qt window", "bare window", "windows/s");
    std::printf("widgets (menus included): main window %d, bare window %d, plain Qt window %d\n", Counts().Widgets,
                gBareWidgets, gPlainWidgets);
    // The headings follow the order of TPhase, in which Print writes its columns; a new phase
    // needs a heading here.
    std::printf("mean ms per start   context     build      show    events  teardown     total\n");
    gMainPhases.Print("main window");
    gBarePhases.Print("bare window");
    gPlainPhases.Print("plain Qt");
    std::printf("generated document: %d pages of %d text items\n", kPages, kItemsPerPage);
    benchutil::Show("main window + document load", "main window + document", "bare window", "windows/s");
    return benchutil::ExitStatus();
}

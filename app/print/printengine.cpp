#include "app/print/printengine.h"

#include "app/print/controldata.h"
#include "app/print/printtarget.h"
#include "app/core/busyscope.h"
#include "app/core/logging.h"
#include "app/core/services.h"

#include "Pmx/container.h"
#include "Pmx/containerlist.h"
#include "Pmx/pdfoutput.h"
#include "Pmx/shapeitems.h"
#include "designer/baseobject.h"
#include "designer/containers.h"
#include "designer/pages.h"
#include "designer/pagevariables.h"
#include "designer/pricesettings.h"
#include "designer/progress.h"
#include "pdfprotocol/protocol.h"
#include "foundation/canvas.h"
#include "foundation/color.h"
#include "foundation/convert.h"
#include "foundation/debuglog.h"
#include "foundation/exceptions.h"
#include "foundation/filewrite.h"
#include "foundation/notifier.h"
#include "foundation/stringlist.h"
#include "foundation/systemerrors.h"
#include "foundation/widgets/eventguard.h"

#include <QDir>
#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>

#include <cerrno>

namespace {
constexpr double kMinCrossSize = 0.001; // cm: register crosses are drawn above this distance and diameter

// The test pattern, in cm; colours as 0x00BBGGRR.
constexpr double kTestPatternWidth = 21.0;
constexpr double kTestPatternHeight = 29.7;
constexpr double kTestFieldWidth = 8.0;
constexpr double kTestFieldHeight = 5.0;
struct TTestPatternField {
    const char *Name;
    TColor Color;
    double Left, Top;
};
constexpr TTestPatternField kTestPatternFields[] = {
    {"Cyan", 0xFFFF00, 2.0, 2.0},  {"Magenta", 0xFF00FF, 11.0, 2.0},
    {"Gelb", 0x00FFFF, 2.0, 8.5},  {"Schwarz", 0x000000, 11.0, 8.5},
    {"Rot", 0x0000FF, 2.0, 15.0},  {"Gruen", 0x00FF00, 11.0, 15.0},
    {"Blau", 0xFF0000, 2.0, 21.5}, {"Grau", 0x808080, 11.0, 21.5},
};

constexpr double kPointsPerCm = 72.0 / 2.54;
// Paper and sheets measure whole points: a sheet this much larger than its paper still fits.
constexpr double kPaperTolerancePoints = 1.0;

// PDF pages measure whole points: rounded up, so that no edge of the page is cut.
int CmToWholePoints(double aCm) { return static_cast<int>(std::ceil(aCm * kPointsPerCm - 1e-6)); }

// A length in cm for a message: "29,7".
QString CmText(double aCm) { return FormatFloatGeneral(aCm, 4, 1, u','); }

// The lines of a question's list, at most ten and how many more.
QString ListedLines(const QStringList &aLines) {
    constexpr qsizetype kListed = 10;
    QString text;
    for (qsizetype i = 0; i < aLines.size() && i < kListed; ++i) text += QStringLiteral("\r\n") + aLines[i];
    if (aLines.size() > kListed)
        text += QStringLiteral("\r\n... und ") + QString::number(aLines.size() - kListed) + QStringLiteral(" weitere");
    return text;
}

QPageLayout SheetLayout(const TVsk6PrintSheet &aSheet) {
    const QPageSize size(QSize(CmToWholePoints(aSheet.Width), CmToWholePoints(aSheet.Height)), QString(),
                         QPageSize::ExactMatch);
    return QPageLayout(size, QPageLayout::Portrait, QMarginsF(), QPageLayout::Millimeter, QMarginsF());
}

const QString kStartFailed = QStringLiteral("Der Druck konnte nicht gestartet werden");

// The PDF pictures an output will be without: the user is asked whether to
// go on without them; False when not.
bool GoOnWithout(QWidget *aOwner, const QStringList &aMissing) {
    return aMissing.isEmpty() || MsgYesNoOwner(aOwner, TVsk6PrintEngine::MissingPdfPicturesQuestion(aMissing)) == mrYes;
}

// One job: its sheets drawn by a PDF writer into memory, the painter begun
// with the first sheet, every further sheet a new page; then finished by the
// PDF worker, which places the PDF pictures the sheets show (Pmx/pdfoutput.h).
// With aOwnSize (PDF) every sheet takes the size of its container with the
// cut-mark margin; else it lies on aLayout's paper as the page lies
// (TVsk6PrintEngine::QueueSheet), and the sheets the paper cannot hold are
// kept (Cut). aStartFailed is the message when the writer cannot begin.
class TSheetJob {
public:
    TSheetJob(bool aOwnSize, const QPageLayout &aLayout, int aResolution, QString aStartFailed = kStartFailed)
        : fOwnSize(aOwnSize), fLayout(aLayout), fResolution(aResolution), fStartFailed(std::move(aStartFailed)) {
        NewWriter();
    }
    ~TSheetJob() {
        fCanvas.reset();
        if (fPainter.isActive()) fPainter.end();
    }
    TSheetJob(const TSheetJob &) = delete;
    TSheetJob &operator=(const TSheetJob &) = delete;

    void Sheet(TPmxContainer &aContainer, int aVersion) {
        fSheets.emplace_back(&aContainer, aVersion);
        Draw(aContainer, aVersion);
    }

    // Ends the drawing and has the worker copy the PDF pictures' pages (with
    // progress); the user is asked whether to go on without those it cannot,
    // and the sheets are drawn again without them. aAnswered runs once the
    // user has answered, before the output is made. The finished PDF; an
    // invalid file only when the user stopped (nothing is to be written or
    // sent): a PDF that cannot be made raises, naming why.
    TPdfFile End(QWidget *aOwner, const std::function<void()> &aAnswered = {}) {
        EndDrawing();
        QStringList missing;
        {
            // the PDF pictures' pages drawn and copied by the worker: a while
            // for many. Counted in the PDF items placed, as far as the work
            // on them has come (the worker's jobs are one per page not drawn
            // yet and one per picture, whatever shows them).
            std::optional<TVsk6ProgressScope> progress;
            const int items = fOutput.ItemsShown();
            int shown = -1;
            missing = fOutput.Prepare([&](int aDone, int aTotal) {
                const int done = aTotal > 0 ? int(qint64(items) * std::clamp(aDone, 0, aTotal) / aTotal) : items;
                if (items == 0 || done <= shown) return;
                shown = done;
                if (!progress) progress.emplace();
                ShowInfoMessage(QStringLiteral("PDF-Bilder werden vorbereitet: %1 von %2").arg(done).arg(items),
                                QStringLiteral("Ausgabe"), true);
            });
        }
        if (!GoOnWithout(aOwner, missing)) return TPdfFile();
        if (aAnswered) aAnswered();
        if (fOutput.NeedsRedraw()) {
            fOutput.Restart();
            NewWriter();
            for (const auto &[container, version] : fSheets) Draw(*container, version);
            EndDrawing();
        }
        return fOutput.Finish();
    }

    // The sheets drawn on a paper that cannot hold them, once each ("name: size").
    const QStringList &Cut() const { return fCut; }

private:
    void NewWriter() {
        fWriter.emplace(&fOutput.File());
        fWriter->setResolution(fResolution);
        fWriter->setTitle(TVsk6PrintEngine::JobTitle());
        fWriter->setCreator(TVsk6PrintEngine::JobTitle());
        fOutput.SetDevice(&*fWriter);
    }

    void Draw(TPmxContainer &aContainer, int aVersion) {
        const TVsk6PrintSheet sheet = TVsk6PrintEngine::PdfSheet(aContainer, aVersion);
        QPageLayout layout = SheetLayout(sheet);
        if (!fOwnSize) {
            const TVsk6QueueSheet queued = TVsk6PrintEngine::QueueSheet(fLayout, sheet);
            layout = queued.Layout;
            if (!queued.Fits && fCutSeen.insert(&aContainer).second)
                fCut << aContainer.ContainerName() + QStringLiteral(": ") + CmText(sheet.Width) +
                            QStringLiteral(" x ") + CmText(sheet.Height) + QStringLiteral(" cm");
        }
        if (!fWriter->setPageLayout(layout))
            throw Exception(QStringLiteral("Die Seitengröße %1 x %2 cm kann nicht eingestellt werden")
                                .arg(CmText(sheet.Width), CmText(sheet.Height)));
        if (!fPainter.isActive()) {
            if (!fPainter.begin(&*fWriter)) throw Exception(fStartFailed);
            fPainter.setRenderHint(QPainter::LosslessImageRendering, true);
            fCanvas.emplace(fPainter);
        } else if (!fWriter->newPage()) {
            throw Exception(QStringLiteral("Das nächste Blatt konnte nicht begonnen werden"));
        }
        TVsk6EditorMarksOff marksOff(aContainer);
        if (aVersion == 0)
            TVsk6PrintEngine::DruckOhneSchnittmarke(aContainer, *fCanvas);
        else
            TVsk6PrintEngine::DruckMitSchnittmarke(aContainer, aVersion, *fCanvas, sheet.Margin);
    }

    void EndDrawing() {
        fCanvas.reset();
        if (fPainter.isActive() && !fPainter.end())
            throw Exception(QStringLiteral("Der Druck konnte nicht abgeschlossen werden"));
        fWriter.reset();
    }

    bool fOwnSize;
    QPageLayout fLayout;
    int fResolution;
    QString fStartFailed;
    std::vector<std::pair<TPmxContainer *, int>> fSheets;
    TPmxPdfOutput fOutput;
    std::optional<QPdfWriter> fWriter;
    QPainter fPainter;
    std::optional<TCanvas> fCanvas;
    QStringList fCut;
    std::set<const TPmxContainer *> fCutSeen;
};

Exception StartFailed(const QString &aWhy) { return Exception(kStartFailed + QStringLiteral(":\r\n") + aWhy); }

// Why the printer cannot start a job, or empty: a print server that does not
// answer (asked first, within a bound: the printer asks it without one).
// Without a printer queue a printer writes PDF, which needs a file.
QString PrinterProblem(TVsk6PrintTarget &aTarget) {
    if (const TVsk6PrintServerAnswer server = aTarget.ServerAnswer(false); !server.Problem.isEmpty())
        return server.Problem;
    const QPrinter &printer = aTarget.Printer();
    if (aTarget.PrintsOnQueue() || !printer.outputFileName().isEmpty()) return QString();
    // the names only, as the server was just asked (the printers themselves would be asked each)
    const TVsk6QtAsksStandIn standIn;
    return QPrinterInfo::availablePrinterNames().isEmpty() ? QStringLiteral("Es ist kein Drucker eingerichtet.")
                                                           : QStringLiteral("Es ist kein Drucker ausgewählt.");
}

// A PDF that could not be written, with the file, the reason and whether the
// previous version is unchanged.
Exception PdfNotWritten(const EjxFileWriteError &aError) {
    return Exception(QStringLiteral("Die PDF-Datei kann nicht geschrieben werden:\r\n") + aError.FileName() +
                     QStringLiteral("\r\n") + aError.Details());
}

// Writes the whole content of a file into the device; raises EInOutError.
void CopyInto(QIODevice &aDevice, const TPdfFile &aPdf) {
    bool written = true;
    const bool read = ReadPdfFile(aPdf.Get(), [&](QByteArrayView aPiece) {
        // the device keeps its failure
        written = aDevice.write(aPiece.data(), aPiece.size()) == aPiece.size();
        return written;
    });
    if (!read && written) throw EInOutError(QStringLiteral("Fehler beim Lesen der Ausgabe: ") + SystemErrorText(errno));
}

// A job on the target's printer, refused with the reason when the printer
// cannot print. On a printer's queue the sheets lie on the printer's paper as
// their pages lie (a square one as aLandscape says), sheets the paper cannot
// hold are named before anything is sent, and the finished PDF goes to the
// queue, which may have something to tell of it; a printer that writes PDF
// takes the sheets' own sizes from the page's corner, and the file is
// replaced only once the whole PDF is written (else it stays as it was).
class TPrinterJob {
public:
    TPrinterJob(TVsk6PrintTarget &aTarget, bool aLandscape) : fTarget(aTarget) {
        if (const QString problem = PrinterProblem(aTarget); !problem.isEmpty()) throw StartFailed(problem);
        fQueue = aTarget.PrintsOnQueue();
        fFileName = aTarget.Printer().outputFileName();
        // A job into a file fails to start only when the file cannot be written.
        if (!fQueue) {
            try {
                fReplacement = TjxFileReplacement::Start(fFileName);
            } catch (const EjxFileWriteError &e) {
                LogCaughtException(lcApp(), QStringLiteral("TPrinterJob"));
                throw StartFailed(QStringLiteral("Die Datei kann nicht geschrieben werden:\r\n") + fFileName +
                                  QStringLiteral("\r\n") + e.Details());
            }
        }
        const QPrinter &printer = aTarget.Printer();
        QPageLayout paper = printer.pageLayout();
        paper.setOrientation(aLandscape ? QPageLayout::Landscape : QPageLayout::Portrait);
        fJob.emplace(!fQueue, paper, printer.resolution());
    }
    TPrinterJob(const TPrinterJob &) = delete;
    TPrinterJob &operator=(const TPrinterJob &) = delete;
    TSheetJob &Job() { return *fJob; }

    // Ends the job: the finished PDF to the printer's queue, or into the file.
    // The progress is hidden while the user is asked about the sheets the
    // paper cannot hold; aPrinting is shown from the user's last answer until
    // the job is done.
    void End(QWidget *aOwner, const QString &aPrinting = QString()) {
        if (!fJob->Cut().isEmpty()) {
            // every sheet is drawn: no progress says otherwise while the user is asked
            HideInfoMessage();
            const QPrinter &printer = fTarget.Printer();
            if (MsgYesNoOwner(aOwner, TVsk6PrintEngine::SheetsCutQuestion(printer.pageLayout(), printer.printerName(),
                                                                          fJob->Cut())) != mrYes)
                return;
        }
        std::optional<TVsk6ProgressScope> printing;
        TPdfFile pdf;
        try {
            pdf = fJob->End(aOwner, [&] {
                if (!aPrinting.isEmpty()) printing.emplace(aPrinting, QStringLiteral("Drucken"));
            });
        } catch (const EInOutError &e) {
            // the pages could not be written at all: as the file could not
            if (fQueue) throw Exception(QStringLiteral("Der Druck konnte nicht abgeschlossen werden:\r\n") + e.Message());
            throw PdfNotWritten(EjxFileWriteError(fFileName, e.Message(), fReplacement->TargetExisted()));
        }
        if (!pdf.Valid()) return;
        if (fQueue) {
            const QString note = fTarget.SendToQueue(fTarget.Printer(), pdf.Get(), TVsk6PrintEngine::JobTitle());
            // the job is done: what the queue says of it comes after its progress
            printing.reset();
            if (!note.isEmpty()) MsgNoticeOwner(aOwner, note);
            return;
        }
        try {
            CopyInto(fReplacement->Device(), pdf);
            fReplacement->Finish();
            fReplacement->MoveIntoPlace();
        } catch (const EInOutError &e) {
            throw PdfNotWritten(EjxFileWriteError(fFileName, e.Message(), fReplacement->TargetExisted()));
        }
    }

private:
    TVsk6PrintTarget &fTarget;
    bool fQueue = false;
    QString fFileName;
    std::unique_ptr<TjxFileReplacement> fReplacement;
    std::optional<TSheetJob> fJob;
};

// The file a print dialog chose is for that print alone: forgotten after the
// job, done or failed, so that a print without the dialog never writes over it.
class TDialogFileScope {
public:
    explicit TDialogFileScope(TVsk6PrintTarget &aTarget) : fTarget(aTarget) {}
    ~TDialogFileScope() {
        QPrinter &printer = fTarget.Printer();
        if (printer.outputFileName().isEmpty()) return;
        // back on a printer's queue: Qt looks for the printer to take
        const TVsk6QtAsksStandIn standIn;
        printer.setOutputFileName(QString());
    }
    TDialogFileScope(const TDialogFileScope &) = delete;
    TDialogFileScope &operator=(const TDialogFileScope &) = delete;

private:
    TVsk6PrintTarget &fTarget;
};

// The print dialog on a printer that takes its choice; on OK aDialogFile
// forgets the file it chose when it goes. False when cancelled. The print
// server the dialog lists the printers of is asked first, within a bound: one
// that cannot be reached is named before the dialog, which then offers
// printing into a PDF file; a silent one (or one whose answer cannot be
// read), as "Druck" names it, in place of the dialog, which would wait on it.
// The owner takes no input while the server is asked.
bool RunPrintDialog(TVsk6PrintTarget &aTarget, QWidget *aOwner, int &aCopies,
                    std::optional<TDialogFileScope> &aDialogFile) {
    TVsk6PrintServerAnswer server;
    {
        const TVsk6BusyScope busy(aOwner);
        server = aTarget.ServerAnswer(true);
    }
    if (server.Unusable)
        throw StartFailed(server.Problem);
    else if (!server.Problem.isEmpty())
        MsgErrorOwner(aOwner, server.Problem);
    if (!aTarget.PrintDialog(aOwner, aCopies)) return false;
    aDialogFile.emplace(aTarget);
    return true;
}

int MarkedPages(const TVsk6DesiSeitenListe &aSeitenListe) {
    int marked = 0;
    for (int i = 0; i < aSeitenListe.Count(); ++i)
        if (const TVsk6DesiSeite *page = aSeitenListe.DesiSeiteFromIndex(i); page && page->Markiert()) ++marked;
    return marked;
}

// The marked pages whose "GV" or "SV" is on ("001 - 1 name: GV, SV" each):
// they print "XX" in place of their prices or page variables.
QStringList MarkedPagesShownAsXX(const TVsk6DesiSeitenListe &aSeitenListe) {
    QStringList pages;
    for (int i = 0; i < aSeitenListe.Count(); ++i) {
        const TVsk6DesiSeite *page = aSeitenListe.DesiSeiteFromIndex(i);
        if (!page || !page->Markiert()) continue;
        QStringList switches;
        if (page->VSKTextMitXXFuellen()) switches << QStringLiteral("GV");
        if (page->SeitenVariablen().TextDataMitXXAnzeigen()) switches << QStringLiteral("SV");
        if (!switches.isEmpty())
            pages << BlattTextFromIndex(i) + QLatin1Char(' ') + page->ContainerName() + QStringLiteral(": ") +
                         switches.join(QStringLiteral(", "));
    }
    return pages;
}
} // namespace

// ---- editor marks

TVsk6EditorMarksOff::TVsk6EditorMarksOff(TPmxContainer &aContainer) {
    std::set<TPmxContainer *> seen;
    for (TPmxContainer *c = &aContainer; c && seen.insert(c).second; c = c->BackgroundConatiner1()) {
        fRed.emplace_back(c, c->UnvisibleLayerRed());
        c->SetUnvisibleLayerRed(false);
        if (TPmxContainerList *list = c->ParentPmxContainerList()) {
            ListOff(list);
            ListOff(list->ObjektList());
        }
        if (auto *desi = jx_cast<TCustomVsk6DesiPmxContainer>(c))
            if (TVsk6DesignerBaseObject *root = desi->RootObject()) ListOff(root->PmxObjektGruppeListe());
    }
}

TVsk6EditorMarksOff::~TVsk6EditorMarksOff() {
    for (auto it = fWatermark.rbegin(); it != fWatermark.rend(); ++it) it->first->SetShowHiddenAsWatermark(it->second);
    for (auto it = fRed.rbegin(); it != fRed.rend(); ++it) it->first->SetUnvisibleLayerRed(it->second);
}

void TVsk6EditorMarksOff::ListOff(TPmxContainerList *aList) {
    if (!aList) return;
    for (const auto &[list, value] : fWatermark)
        if (list == aList) return;
    fWatermark.emplace_back(aList, aList->ShowHiddenAsWatermark());
    aList->SetShowHiddenAsWatermark(false);
}

// ---- the printing engine

TVsk6PrintEngine::TVsk6PrintEngine(TVsk6PrintTarget &aTarget, TVsk6FileChooser &aFileChooser)
    : fTarget(aTarget), fFileChooser(aFileChooser) {}

void TVsk6PrintEngine::SbDruckClick(TVsk6PrintMode aMode, TPmxContainer *aBoardContainer,
                                    TVsk6DesiSeitenListe *aSeitenListe, QWidget *aSeitenListeWindow) {
    jxGuarded(lcApp(), fWindow, [&] {
        if (aBoardContainer)
            DruckAktuelleSeite(aMode.Dialog, aMode.Version, aBoardContainer, aMode.Landscape);
        else
            DruckSeitenListe(aMode.Dialog, aMode.Version, aSeitenListe, aSeitenListeWindow);
    });
}

void TVsk6PrintEngine::DruckAktuelleSeite(bool aDialog, int aVersion, TPmxContainer *aContainer, bool aLandscape) {
    const TVsk6PrintServerTalk talk;
    int copies = 1;
    std::optional<TDialogFileScope> dialogFile;
    if (aDialog && !RunPrintDialog(fTarget, fWindow, copies, dialogFile)) return;
    DruckAktuelleSeiteToSelectedPrinter(copies, aVersion, aContainer, aLandscape);
}

void TVsk6PrintEngine::DruckAktuelleSeiteToSelectedPrinter(int aCopies, int aVersion, TPmxContainer *aContainer,
                                                           bool aLandscape) {
    if (!aContainer) return;
    const TVsk6PrintServerTalk talk;
    const TVsk6BusyScope busy(fWindow);
    RefreshForPrint(*aContainer);
    TPrinterJob job(fTarget, aLandscape);
    for (int copy = 1; copy <= aCopies; ++copy) job.Job().Sheet(*aContainer, aVersion);
    job.End(fWindow);
}

void TVsk6PrintEngine::DruckSeitenListe(bool aDialog, int aVersion, TVsk6DesiSeitenListe *aSeitenListe,
                                        QWidget *aWindow) {
    if (!aSeitenListe) return;
    const TVsk6PrintServerTalk talk;
    QWidget *owner = aWindow ? aWindow : fWindow.data();
    const int marked = MarkedPages(*aSeitenListe);
    if (marked == 0) {
        MsgNoticeOwner(owner, QStringLiteral("Es ist keine Seite zum Drucken markiert."));
        return;
    }
    // a switch left on in a page's window that closed since shows nowhere else
    if (const QStringList asXX = MarkedPagesShownAsXX(*aSeitenListe);
        !asXX.isEmpty() && MsgYesNoOwner(owner, ShownAsXXQuestion(asXX)) != mrYes)
        return;
    int copies = 1;
    std::optional<TDialogFileScope> dialogFile;
    if (aDialog && !RunPrintDialog(fTarget, owner, copies, dialogFile)) return;
    const TVsk6BusyScope busy(aWindow);
    const TVsk6ProgressScope progress;
    // no board: a square page lies as a board's printer orientation starts, upright
    TPrinterJob job(fTarget, false);
    // the sheets are drawn before the questions: printing starts once they are answered
    int drawn = 0;
    for (int i = 0; i < aSeitenListe->Count(); ++i) {
        TVsk6DesiSeite *page = aSeitenListe->DesiSeiteFromIndex(i);
        if (!page || !page->Markiert()) continue;
        ShowInfoMessage(QStringLiteral("Seite %1 von %2 wird vorbereitet").arg(++drawn).arg(marked),
                        QStringLiteral("Drucken"), true);
        for (int copy = 1; copy <= copies; ++copy) {
            if (SetEnableLayerToPmxContainer) SetEnableLayerToPmxContainer(*page);
            RefreshForPrint(*page);
            job.Job().Sheet(*page, aVersion);
        }
    }
    job.End(owner,
            marked == 1 ? QStringLiteral("Die Seite wird gedruckt") : QStringLiteral("Die Seiten werden gedruckt"));
}

void TVsk6PrintEngine::DruckAktuelleSeiteToPDF(int aVersion, TPmxContainer *aContainer) {
    jxGuarded(lcApp(), fWindow, [&] {
        if (!aContainer) {
            MsgNoticeOwner(fWindow, QStringLiteral("Bitte öffnen Sie eine Seite"));
            return;
        }
        QString fileName;
        const TVsk6FileDialogSpec spec{QStringLiteral("PDF erzeugen"), QStringLiteral("PDF|*.pdf"),
                                       QStringLiteral("pdf")};
        if (!fFileChooser.SaveFile(fWindow, spec, fileName)) return;
        const TVsk6BusyScope busy(fWindow);
        RefreshForPrint(*aContainer);
        WritePdf(*aContainer, aVersion, fileName, fWindow);
    });
}

QString TVsk6PrintEngine::MissingPdfPicturesQuestion(const QStringList &aMissing) {
    return QStringLiteral("Folgende PDF-Bilder können nicht ausgegeben werden:") + ListedLines(aMissing) +
           QStringLiteral("\r\n\r\nOhne diese Bilder fortfahren?");
}

QString TVsk6PrintEngine::ShownAsXXQuestion(const QStringList &aPages) {
    return QStringLiteral("Folgende Seiten werden mit \"XX\" an Stelle der Preise (\"GV\") oder der "
                          "Seitenvariablen (\"SV\") gedruckt, weil der Schalter der Seite eingeschaltet ist:") +
           ListedLines(aPages) +
           QStringLiteral("\r\n\r\nAusschalten: die Seite öffnen und \"GV\" oder \"SV\" drücken."
                          "\r\n\r\nTrotzdem drucken?");
}

QString TVsk6PrintEngine::SheetsCutQuestion(const QPageLayout &aPaper, const QString &aPrinter,
                                           const QStringList &aSheets) {
    const QSizeF size = aPaper.pageSize().size(QPageSize::Millimeter) / 10;
    QString paper = aPaper.pageSize().name() + QStringLiteral(" (") +
                    CmText(std::min(size.width(), size.height())) + QStringLiteral(" x ") +
                    CmText(std::max(size.width(), size.height())) + QStringLiteral(" cm)");
    if (!aPrinter.isEmpty()) paper += QStringLiteral(" des Druckers \"") + aPrinter + QStringLiteral("\"");
    return QStringLiteral("Folgende Seiten passen auch gedreht nicht auf das Papier ") + paper +
           QStringLiteral("; was über das Blatt hinausreicht, fehlt im Druck:") + ListedLines(aSheets) +
           QStringLiteral("\r\n\r\nTrotzdem drucken?");
}

void TVsk6PrintEngine::PrintTestPage() {
    jxGuarded(lcApp(), fWindow, [&] {
        const QString fileName = TestPatternFileName();
        {
            const TVsk6BusyScope busy(fWindow);
            const std::unique_ptr<TPmxContainer> pattern = TestPattern();
            WritePdf(*pattern, 0, fileName, fWindow);
        }
        MsgNoticeOwner(fWindow, QStringLiteral("Die Testseite wurde geschrieben:\r\n") + fileName);
    });
}

QString TVsk6PrintEngine::TestPatternFileName() {
    // Not QDir::tempPath(): for a missing $TMPDIR it gives the working folder.
    QString folder = qEnvironmentVariable("TMPDIR");
    if (folder.isEmpty()) folder = QStringLiteral("/tmp");
    return QDir::cleanPath(folder + QStringLiteral("/VSK-Designer-Testseite.pdf"));
}

std::unique_ptr<TPmxContainer> TVsk6PrintEngine::TestPattern() {
    auto pattern = std::make_unique<TPmxContainer>();
    pattern->SetDrawDrawWidth(kTestPatternWidth);
    pattern->SetDrawDrawHeight(kTestPatternHeight);
    for (const TTestPatternField &field : kTestPatternFields) {
        auto rect = std::make_unique<TPmxDIRectangle>();
        TPmxDIRectangle *item = rect.get();
        pattern->AddDrawItemX(std::move(rect), QString::fromLatin1(field.Name));
        item->SetColor(field.Color);
        item->SetBorderWidth(0);
        item->Left().SetSimpleValue(field.Left);
        item->Top().SetSimpleValue(field.Top);
        item->Width().SetSimpleValue(kTestFieldWidth);
        item->Height().SetSimpleValue(kTestFieldHeight);
    }
    return pattern;
}

void TVsk6PrintEngine::ExportControlData(const TVsk6DesiSeitenListe *aSeitenListe) {
    jxGuarded(lcApp(), fWindow, [&] {
        if (!aSeitenListe) return;
        // The lines first: without any, no file is asked for and none is
        // written (an earlier export keeps its content).
        TStringList lines;
        TDesiCorvellaXfdfFieldmapper::SteuerdatenToStringsFromSeitenliste(*aSeitenListe, lines);
        if (lines.Count() == 0) {
            MsgNoticeOwner(fWindow, QStringLiteral("Es gibt keine Steuerdaten: kein VSK-Element auf den Seiten hat "
                                                   "einen Steuercode. Es wurde keine Datei geschrieben."));
            return;
        }
        QString fileName;
        const TVsk6FileDialogSpec spec{QStringLiteral("Exportdatei"), QStringLiteral("Text|*.txt"),
                                       QStringLiteral("txt")};
        if (!fFileChooser.SaveFile(fWindow, spec, fileName)) return;
        const TVsk6BusyScope busy(fWindow);
        TDesiCorvellaXfdfFieldmapper::SaveToFile(lines, fileName);
    });
}

void TVsk6PrintEngine::WritePdf(TPmxContainer &aContainer, int aVersion, const QString &aFileName, QWidget *aOwner) {
    TSheetJob job(true, QPageLayout(), kPdfResolution);
    job.Sheet(aContainer, aVersion);
    TPdfFile pdf;
    try {
        pdf = job.End(aOwner);
    } catch (const EInOutError &e) {
        // the pages could not be written at all: as the file could not
        throw PdfNotWritten(EjxFileWriteError(aFileName, e.Message(), TjxFileReplacement::HasPreviousVersion(aFileName)));
    }
    if (!pdf.Valid()) return;
    // into a temporary that takes the file's place once it is whole
    try {
        jxWriteFileWhole(aFileName, [&](QIODevice &aFile) { CopyInto(aFile, pdf); });
    } catch (const EjxFileWriteError &e) {
        throw PdfNotWritten(e);
    }
}

void TVsk6PrintEngine::DruckOhneSchnittmarke(TPmxContainer &aContainer, TCanvas &aCanvas) {
    aContainer.Draw(0, 0, aCanvas, 1.0, PmxDtAll, true);
}

void TVsk6PrintEngine::DruckMitSchnittmarke(TPmxContainer &aContainer, int aVersion, TCanvas &aCanvas, double aMargin) {
    const Tvsk6DesiDruckeinstellungen &e = PrintSettings(aContainer);
    // The drawing puts the page at spacing + length from the sheet's corner;
    // the offset moves it to aMargin.
    const double offset = CutMarkReach(e, aVersion) - aMargin;
    aContainer.DrawMitSchnittmarke(offset, offset, aCanvas, 1.0, PmxDtAll,
                                   e.GetAbstandSchnittmarkeZumBeschnitt(aVersion), e.GetLaengeSchnittmarke(aVersion),
                                   e.GetAbstandAnlegekreuz(aVersion), e.GetDurchmesserAnlegekreuz(aVersion),
                                   e.GetSchnittmarkenImVordergrund(aVersion), e.GetFarbflaechenUeberhang(aVersion),
                                   e.GetFarbflaechenUeberhangDurchVergroessern(aVersion));
}

double TVsk6PrintEngine::CutMarkReach(const Tvsk6DesiDruckeinstellungen &aSettings, int aVersion) {
    return aSettings.GetAbstandSchnittmarkeZumBeschnitt(aVersion) + aSettings.GetLaengeSchnittmarke(aVersion);
}

TVsk6PrintSheet TVsk6PrintEngine::PdfSheet(TPmxContainer &aContainer, int aVersion) {
    TVsk6PrintSheet sheet;
    if (aVersion != 0) {
        const Tvsk6DesiDruckeinstellungen &e = PrintSettings(aContainer);
        sheet.Margin = std::max(CutMarkReach(e, aVersion), e.GetFarbflaechenUeberhang(aVersion));
        const double abstand = e.GetAbstandAnlegekreuz(aVersion);
        const double dm = e.GetDurchmesserAnlegekreuz(aVersion);
        if (abstand > kMinCrossSize && dm > kMinCrossSize) sheet.Margin = std::max(sheet.Margin, abstand + dm / 2);
    }
    sheet.Width = aContainer.DrawDrawWidth() + 2 * sheet.Margin;
    sheet.Height = aContainer.DrawDrawHeight() + 2 * sheet.Margin;
    return sheet;
}

TVsk6QueueSheet TVsk6PrintEngine::QueueSheet(const QPageLayout &aPaper, const TVsk6PrintSheet &aSheet) {
    const double width = aSheet.Width * kPointsPerCm;
    const double height = aSheet.Height * kPointsPerCm;
    const bool wide = width == height ? aPaper.orientation() == QPageLayout::Landscape : width > height;
    // The paper's sizes are defined upright or wide; the layout turns them as the sheet lies.
    const QSizeF defined = aPaper.pageSize().sizePoints();
    const double shortSide = std::min(defined.width(), defined.height());
    const double longSide = std::max(defined.width(), defined.height());
    const QSizeF paper = wide ? QSizeF(longSide, shortSide) : QSizeF(shortSide, longSide);
    const bool definedWide = defined.width() > defined.height();
    const QPageLayout::Orientation orientation = wide != definedWide ? QPageLayout::Landscape : QPageLayout::Portrait;

    const QMarginsF margins = aPaper.margins(QPageLayout::Point);
    const double left = std::max(0.0, std::min(margins.left(), paper.width() - width));
    const double top = std::max(0.0, std::min(margins.top(), paper.height() - height));
    TVsk6QueueSheet sheet;
    sheet.Layout = QPageLayout(aPaper.pageSize(), orientation, QMarginsF(left, top, 0, 0), QPageLayout::Point);
    sheet.Fits = width <= paper.width() + kPaperTolerancePoints && height <= paper.height() + kPaperTolerancePoints;
    return sheet;
}

const Tvsk6DesiDruckeinstellungen &TVsk6PrintEngine::PrintSettings(const TPmxContainer &aContainer) {
    const auto *desi = jx_cast<const TCustomVsk6DesiPmxContainer>(&aContainer);
    TVsk6DesignerBaseObject *root = desi ? desi->RootObject() : nullptr;
    if (!root || !root->Druckeinstellungen())
        throw Exception(QStringLiteral("Druck mit Schnittmarken: \"") + aContainer.ContainerName() +
                        QStringLiteral("\" gehört zu keinem Dokument"));
    return *root->Druckeinstellungen();
}

void TVsk6PrintEngine::RefreshForPrint(TPmxContainer &aContainer) {
    if (auto *desi = jx_cast<TCustomVsk6DesiPmxContainer>(&aContainer)) desi->RefreshDisplay();
}

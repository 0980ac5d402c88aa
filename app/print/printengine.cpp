#include "app/print/printengine.h"

#include "app/print/controldata.h"
#include "app/core/busyscope.h"
#include "app/core/logging.h"
#include "app/core/services.h"

#include "Pmx/container.h"
#include "Pmx/containerlist.h"
#include "Pmx/shapeitems.h"
#include "designer/baseobject.h"
#include "designer/containers.h"
#include "designer/pages.h"
#include "designer/pricesettings.h"
#include "designer/progress.h"
#include "foundation/canvas.h"
#include "foundation/color.h"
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

// PDF pages measure whole points: rounded up, so that no edge of the page is cut.
int CmToWholePoints(double aCm) { return static_cast<int>(std::ceil(aCm / 2.54 * 72.0 - 1e-6)); }

QPageLayout SheetLayout(const TVsk6PrintSheet &aSheet) {
    const QPageSize size(QSize(CmToWholePoints(aSheet.Width), CmToWholePoints(aSheet.Height)), QString(),
                         QPageSize::ExactMatch);
    return QPageLayout(size, QPageLayout::Portrait, QMarginsF(), QPageLayout::Millimeter, QMarginsF());
}

const QString kStartFailed = QStringLiteral("Der Druck konnte nicht gestartet werden");

// One job on a paged device: the painter begins with the first sheet, every
// further sheet starts a new page. With aOwnSize (PDF) every sheet takes the
// size of its container with the cut-mark margin; else the device's paper is
// used and the page lies at its printable area's corner. aStartFailed is the
// message when the device cannot begin.
class TSheetJob {
public:
    TSheetJob(QPagedPaintDevice &aDevice, bool aOwnSize, QString aStartFailed = kStartFailed)
        : fDevice(aDevice), fOwnSize(aOwnSize), fStartFailed(std::move(aStartFailed)) {}
    ~TSheetJob() {
        if (fPainter.isActive()) fPainter.end();
    }
    TSheetJob(const TSheetJob &) = delete;
    TSheetJob &operator=(const TSheetJob &) = delete;

    void Sheet(TPmxContainer &aContainer, int aVersion) {
        TVsk6PrintSheet sheet;
        if (fOwnSize) {
            sheet = TVsk6PrintEngine::PdfSheet(aContainer, aVersion);
            if (!fDevice.setPageLayout(SheetLayout(sheet)))
                throw Exception(QStringLiteral("Die Seitengröße %1 x %2 cm kann nicht eingestellt werden")
                                    .arg(sheet.Width)
                                    .arg(sheet.Height));
        } else if (aVersion != 0) {
            sheet.Margin = TVsk6PrintEngine::CutMarkReach(TVsk6PrintEngine::PrintSettings(aContainer), aVersion);
        }
        if (!fPainter.isActive()) {
            if (!fPainter.begin(&fDevice)) throw Exception(fStartFailed);
            fPainter.setRenderHint(QPainter::LosslessImageRendering, true);
            fCanvas.emplace(fPainter);
        } else if (!fDevice.newPage()) {
            throw Exception(QStringLiteral("Das nächste Blatt konnte nicht begonnen werden"));
        }
        TVsk6EditorMarksOff marksOff(aContainer);
        if (aVersion == 0)
            TVsk6PrintEngine::DruckOhneSchnittmarke(aContainer, *fCanvas);
        else
            TVsk6PrintEngine::DruckMitSchnittmarke(aContainer, aVersion, *fCanvas, sheet.Margin);
    }

    void End() {
        fCanvas.reset();
        if (fPainter.isActive() && !fPainter.end())
            throw Exception(QStringLiteral("Der Druck konnte nicht abgeschlossen werden"));
    }

private:
    QPagedPaintDevice &fDevice;
    bool fOwnSize;
    QString fStartFailed;
    QPainter fPainter;
    std::optional<TCanvas> fCanvas;
};

// Why the printer cannot start a job, or empty. Without a printer queue a
// printer writes PDF, which needs a file.
QString PrinterProblem(const QPrinter &aPrinter) {
    if (aPrinter.outputFormat() != QPrinter::PdfFormat || !aPrinter.outputFileName().isEmpty()) return QString();
    return QPrinterInfo::availablePrinters().isEmpty() ? QStringLiteral("Es ist kein Drucker eingerichtet.")
                                                       : QStringLiteral("Es ist kein Drucker ausgewählt.");
}

// A PDF that could not be written, with the file, the reason and whether the
// previous version is unchanged.
Exception PdfNotWritten(const EjxFileWriteError &aError) {
    return Exception(QStringLiteral("Die PDF-Datei kann nicht geschrieben werden:\r\n") + aError.FileName() +
                     QStringLiteral("\r\n") + aError.Details());
}

// Whether the file ends in a whole PDF as the printer writes it: its trailer,
// whose cross-reference offset points at the table. A printer reports no
// failed write; a write lost on a full disk leaves the file short of this.
bool IsWholePdf(const QString &aFileName) {
    QFile file(aFileName);
    if (!file.open(QIODevice::ReadOnly)) return false;
    const qint64 size = file.size();
    if (!file.seek(std::max<qint64>(0, size - 64))) return false;
    const QByteArray tail = file.readAll();
    const qsizetype at = tail.lastIndexOf("startxref");
    if (at < 0 || !tail.trimmed().endsWith("%%EOF")) return false;
    bool ok = false;
    const qint64 table = tail.mid(at + 9).trimmed().split('\n').value(0).trimmed().toLongLong(&ok);
    return ok && table >= 0 && table < size && file.seek(table) && file.read(4) == "xref";
}

// The target's printer, renewed first when it is active while no job runs:
// a job that could not start can leave it so, refusing every change.
QPrinter &IdlePrinter(TVsk6PrintTarget &aTarget) {
    if (aTarget.Printer().printerState() == QPrinter::Active) aTarget.RenewPrinter();
    return aTarget.Printer();
}

// A job on the target's printer, refused with the reason when the printer
// cannot print. A printer that writes PDF takes the sheets' own sizes from
// the page's corner; into a file it writes a temporary beside it, which
// takes the file's place on End once it is a whole PDF (else the file stays
// as it was). After the job, done or failed, the printer is as before: its
// layout and file put back, and renewed when the job left it active.
class TPrinterJob {
public:
    explicit TPrinterJob(TVsk6PrintTarget &aTarget)
        : fTarget(aTarget), fPrinter(IdlePrinter(aTarget)), fPdf(fPrinter.outputFormat() == QPrinter::PdfFormat),
          fLayout(fPrinter.pageLayout()), fFullPage(fPrinter.fullPage()), fFileName(fPrinter.outputFileName()) {
        if (const QString problem = PrinterProblem(fPrinter); !problem.isEmpty())
            throw Exception(kStartFailed + QStringLiteral(":\r\n") + problem);
        // A job into a file fails to start only when the file cannot be written.
        const QString startFailed =
            fFileName.isEmpty()
                ? kStartFailed
                : kStartFailed + QStringLiteral(":\r\nDie Datei kann nicht geschrieben werden:\r\n") + fFileName;
        if (fPdf && !fFileName.isEmpty()) {
            try {
                fReplacement = TjxFileReplacement::Start(fFileName);
            } catch (const EjxFileWriteError &e) {
                LogCaughtException(lcApp(), QStringLiteral("TPrinterJob"));
                throw Exception(startFailed + QStringLiteral("\r\n") + e.Details());
            }
            fPrinter.setOutputFileName(fReplacement->TemporaryName());
        }
        if (fPdf) fPrinter.setFullPage(true);
        fJob.emplace(fPrinter, fPdf, startFailed);
    }
    ~TPrinterJob() {
        fJob.reset();
        fPrinter.setFullPage(fFullPage);
        if (fPdf) fPrinter.setPageLayout(fLayout);
        if (fPrinter.printerState() == QPrinter::Active)
            jxGuardedLogOnly(lcApp(), QStringLiteral("TPrinterJob"), [this] { fTarget.RenewPrinter(); });
        if (fReplacement) fTarget.Printer().setOutputFileName(fFileName);
    }
    TPrinterJob(const TPrinterJob &) = delete;
    TPrinterJob &operator=(const TPrinterJob &) = delete;
    QPrinter &Printer() { return fPrinter; }
    TSheetJob &Job() { return *fJob; }

    // Ends the job; a file written takes its place.
    void End() {
        fJob->End();
        if (!fReplacement) return;
        try {
            if (!IsWholePdf(fReplacement->TemporaryName())) {
                // The printer wrote what it could: why it could not go on, where that shows.
                const int error = fReplacement->GrowthError();
                throw EInOutError(QStringLiteral("Fehler beim Schreiben: ") +
                                  (error != 0 ? SystemErrorText(error)
                                              : QStringLiteral("die Druckausgabe ist unvollständig")));
            }
            fReplacement->Finish();
            fReplacement->MoveIntoPlace();
        } catch (const EInOutError &e) {
            throw PdfNotWritten(EjxFileWriteError(fFileName, e.Message(), fReplacement->TargetExisted()));
        }
    }

private:
    TVsk6PrintTarget &fTarget;
    QPrinter &fPrinter;
    bool fPdf;
    QPageLayout fLayout;
    bool fFullPage;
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
        if (!printer.outputFileName().isEmpty()) printer.setOutputFileName(QString());
    }
    TDialogFileScope(const TDialogFileScope &) = delete;
    TDialogFileScope &operator=(const TDialogFileScope &) = delete;

private:
    TVsk6PrintTarget &fTarget;
};

// The print dialog on a printer that takes its choice; on OK aDialogFile
// forgets the file it chose when it goes. False when cancelled.
bool RunPrintDialog(TVsk6PrintTarget &aTarget, QWidget *aOwner, int &aCopies,
                    std::optional<TDialogFileScope> &aDialogFile) {
    IdlePrinter(aTarget);
    if (!aTarget.PrintDialog(aOwner, aCopies)) return false;
    aDialogFile.emplace(aTarget);
    return true;
}

bool HasMarkedPage(const TVsk6DesiSeitenListe &aSeitenListe) {
    for (int i = 0; i < aSeitenListe.Count(); ++i)
        if (const TVsk6DesiSeite *page = aSeitenListe.DesiSeiteFromIndex(i); page && page->Markiert()) return true;
    return false;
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
            DruckAktuelleSeite(aMode.Dialog, aMode.Version, aBoardContainer);
        else
            DruckSeitenListe(aMode.Dialog, aMode.Version, aSeitenListe, aSeitenListeWindow);
    });
}

void TVsk6PrintEngine::DruckAktuelleSeite(bool aDialog, int aVersion, TPmxContainer *aContainer) {
    int copies = 1;
    std::optional<TDialogFileScope> dialogFile;
    if (aDialog && !RunPrintDialog(fTarget, fWindow, copies, dialogFile)) return;
    DruckAktuelleSeiteToSelectedPrinter(copies, aVersion, aContainer);
}

void TVsk6PrintEngine::DruckAktuelleSeiteToSelectedPrinter(int aCopies, int aVersion, TPmxContainer *aContainer) {
    if (!aContainer) return;
    const TVsk6BusyScope busy(fWindow);
    RefreshForPrint(*aContainer);
    TPrinterJob job(fTarget);
    job.Printer().setDocName(JobTitle());
    for (int copy = 1; copy <= aCopies; ++copy) job.Job().Sheet(*aContainer, aVersion);
    job.End();
}

void TVsk6PrintEngine::DruckSeitenListe(bool aDialog, int aVersion, TVsk6DesiSeitenListe *aSeitenListe,
                                        QWidget *aWindow) {
    if (!aSeitenListe) return;
    QWidget *owner = aWindow ? aWindow : fWindow.data();
    if (!HasMarkedPage(*aSeitenListe)) {
        MsgInfoOwner(owner, QStringLiteral("Es ist keine Seite zum Drucken markiert."));
        return;
    }
    int copies = 1;
    std::optional<TDialogFileScope> dialogFile;
    if (aDialog && !RunPrintDialog(fTarget, owner, copies, dialogFile)) return;
    const TVsk6BusyScope busy(aWindow);
    const TVsk6ProgressScope progress;
    TPrinterJob job(fTarget);
    const int count = aSeitenListe->Count();
    for (int i = 0; i < count; ++i) {
        TVsk6DesiSeite *page = aSeitenListe->DesiSeiteFromIndex(i);
        if (!page || !page->Markiert()) continue;
        ShowInfoMessage(QStringLiteral("Seite %1 von %2 wird gedruckt").arg(i + 1).arg(count),
                        QStringLiteral("Drucken"), true);
        for (int copy = 1; copy <= copies; ++copy) {
            if (SetEnableLayerToPmxContainer) SetEnableLayerToPmxContainer(*page);
            RefreshForPrint(*page);
            job.Job().Sheet(*page, aVersion);
        }
    }
    job.End();
}

void TVsk6PrintEngine::DruckAktuelleSeiteToPDF(int aVersion, TPmxContainer *aContainer) {
    jxGuarded(lcApp(), fWindow, [&] {
        if (!aContainer) {
            MsgInfoOwner(fWindow, QStringLiteral("Bitte öffnen Sie eine Seite"));
            return;
        }
        QString fileName;
        const TVsk6FileDialogSpec spec{QStringLiteral("PDF erzeugen"), QStringLiteral("PDF|*.pdf"),
                                       QStringLiteral("pdf")};
        if (!fFileChooser.SaveFile(fWindow, spec, fileName)) return;
        const TVsk6BusyScope busy(fWindow);
        RefreshForPrint(*aContainer);
        WritePdf(*aContainer, aVersion, fileName);
    });
}

void TVsk6PrintEngine::PrintTestPage() {
    jxGuarded(lcApp(), fWindow, [&] {
        const QString fileName = TestPatternFileName();
        {
            const TVsk6BusyScope busy(fWindow);
            const std::unique_ptr<TPmxContainer> pattern = TestPattern();
            WritePdf(*pattern, 0, fileName);
        }
        MsgInfoOwner(fWindow, QStringLiteral("Die Testseite wurde geschrieben:\r\n") + fileName);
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
            MsgInfoOwner(fWindow, QStringLiteral("Es gibt keine Steuerdaten: kein VSK-Element auf den Seiten hat "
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

void TVsk6PrintEngine::WritePdf(TPmxContainer &aContainer, int aVersion, const QString &aFileName) {
    // into a temporary that takes the file's place once it is whole
    try {
        jxWriteFileWhole(aFileName, [&](QIODevice &aFile) {
            QPdfWriter writer(&aFile);
            writer.setResolution(kPdfResolution);
            writer.setTitle(JobTitle());
            writer.setCreator(JobTitle());
            TSheetJob job(writer, true);
            job.Sheet(aContainer, aVersion);
            job.End();
        });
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

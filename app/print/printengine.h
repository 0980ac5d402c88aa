#pragma once
// Printing the document: the container of the active board, or the marked
// pages of the page list, on the selected printer in one of the four print
// versions (0 without cut marks, 1..3 with the cut marks of that version of
// the document's print settings); the active container into a PDF file of its
// own. Printed sheets and PDF are drawn with the editor's marks off, by a PDF
// writer into memory; the PDF worker places the PDF pictures they show
// (Pmx/pdfoutput.h), and the finished PDF goes to the printer's queue or into
// the file. A PDF picture the output would be without is named before
// anything is written or sent, and the user decides whether to go on.

#include <QPageLayout>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

class QPagedPaintDevice;
class QPainter;
class TCanvas;
class TPmxContainer;
class TPmxContainerList;
class TVsk6DesiSeitenListe;
class TVsk6FileChooser;
class TVsk6PrintTarget;
class Tvsk6DesiDruckeinstellungen;

// The geometry of one printed sheet, in cm.
struct TVsk6PrintSheet {
    double Width = 0;
    double Height = 0;
    // Where the page's top-left corner lies on the sheet (0 without cut marks).
    double Margin = 0;
};

// A sheet on a printer's queue: its paper and where the page lies on it, and
// whether the paper holds it whole.
struct TVsk6QueueSheet {
    QPageLayout Layout;
    bool Fits = true;
};

// How a print command prints: through the print dialog or at once on the
// selected printer, and in which print version (0 without cut marks, 1..3
// with the cut marks of that version). Landscape is the printer orientation
// of the active board (PrinterOrientation), which a square page follows on a
// printer's queue.
struct TVsk6PrintMode {
    bool Dialog = false;
    int Version = 0;
    bool Landscape = false;
};

class TVsk6PrintEngine {
public:
    // Job title of a single print and the PDF's title.
    static QString JobTitle() { return QStringLiteral("VSK-Designer"); }
    // Resolution of the PDF writer ("PDF-Erzeugen"; printing takes the printer's).
    static constexpr int kPdfResolution = 1200;

    // Sheets go to the target's printer; the PDF and export files are chosen with the file chooser.
    TVsk6PrintEngine(TVsk6PrintTarget &aTarget, TVsk6FileChooser &aFileChooser);

    // The window disabled while a single page or the PDF is drawn (the main window).
    void SetWindow(QWidget *aWindow) { fWindow = aWindow; }
    // The layer buttons' switches onto a page of the page list before it is printed.
    std::function<void(TPmxContainer &)> SetEnableLayerToPmxContainer;

    // The print commands: the tool button "Druck" prints at once without
    // cut marks, the menu entries "Druck ohne Schnittmarken" and "Druck mit
    // Schnittmarken 1" .. "3" ask with the print dialog (the shell gives each
    // its mode). aBoardContainer is the active board's container (nullptr:
    // no board); aSeitenListe the page list when its window is the active
    // child, which aSeitenListeWindow is (disabled while it prints). A page
    // list without a marked page is said so before any dialog, and marked
    // pages whose "GV" or "SV" is on are asked about (ShownAsXXQuestion); the
    // progress says the pages are prepared until every question is answered,
    // then that they are printed. Errors are
    // shown, a job that cannot start with its reason where it is known (no
    // printer set up, a print server that does not answer, a file that
    // cannot be written). The print server is asked first, within a bound
    // (TVsk6PrintTarget::ServerAnswer), before anything waits on it, the
    // window disabled meanwhile: one that does not answer is named; the
    // print dialog comes after the name of one that cannot be reached, and
    // not at all for a silent one or one whose answer cannot be read. Each
    // exchange of a print's talk with the server, its questions and the job
    // sent, waits for the server within one bound, and the talk makes a
    // bounded number of them (TVsk6PrintServerTalk). On a printer's
    // queue every sheet lies as its page (QueueSheet); sheets the paper
    // cannot hold either way are named before anything is sent, with the
    // question whether to print them cut, and a job a stopped queue keeps is
    // said (with the printer's own message, where it has one) once the
    // progress has ended. A print into a file replaces it only once it is
    // whole, as every file the program writes.
    // After every job, done or failed, the printer takes changes again, and a
    // file the print dialog chose is forgotten: a print without the dialog
    // never writes into it.
    void SbDruckClick(TVsk6PrintMode aMode, TPmxContainer *aBoardContainer, TVsk6DesiSeitenListe *aSeitenListe,
                      QWidget *aSeitenListeWindow);

    // The steps of printing; they raise on errors.
    // aLandscape: the board's printer orientation (TVsk6PrintMode::Landscape).
    void DruckAktuelleSeite(bool aDialog, int aVersion, TPmxContainer *aContainer, bool aLandscape = false);
    void DruckAktuelleSeiteToSelectedPrinter(int aCopies, int aVersion, TPmxContainer *aContainer,
                                             bool aLandscape = false);
    void DruckSeitenListe(bool aDialog, int aVersion, TVsk6DesiSeitenListe *aSeitenListe, QWidget *aWindow);

    // "PDF-Erzeugen": without a container the message "Bitte öffnen Sie eine
    // Seite"; else the save dialog "PDF erzeugen" and the PDF. Errors are shown.
    void DruckAktuelleSeiteToPDF(int aVersion, TPmxContainer *aContainer);
    // The container into a new PDF file of the sheet's size, one sheet; the
    // file is replaced only when the whole PDF was written. PDF pictures the
    // output would be without are named first, with the question whether to
    // go on without them (over aOwner); nothing is written when not. Raises on errors.
    static void WritePdf(TPmxContainer &aContainer, int aVersion, const QString &aFileName, QWidget *aOwner = nullptr);

    // The question before an output without the PDF pictures named ("name: why" each).
    static QString MissingPdfPicturesQuestion(const QStringList &aMissing);
    // The question before the page list prints pages whose "GV" or "SV" is
    // on ("sheet name: GV, SV" each): they print "XX" in place of their
    // prices or page variables.
    static QString ShownAsXXQuestion(const QStringList &aPages);
    // The question before a print on a printer's queue whose paper (aPaper of
    // the printer aPrinter) holds the sheets named ("name: size" each) in
    // neither orientation.
    static QString SheetsCutQuestion(const QPageLayout &aPaper, const QString &aPrinter, const QStringList &aSheets);

    // The tool button "Test" (object name "SbTest"): the test pattern into
    // TestPatternFileName(), then a message that names the file. Errors are shown.
    void PrintTestPage();
    // "VSK-Designer-Testseite.pdf" in the temporary folder ($TMPDIR, else /tmp).
    static QString TestPatternFileName();
    // One A4 page with eight rectangles of 8 x 5 cm in two columns of four,
    // each filled with its colour and without border: cyan, magenta, yellow,
    // black, red, green, blue, mid grey.
    static std::unique_ptr<TPmxContainer> TestPattern();

    // "XFDF - Inhaltsverknüpfung": the control data of the page list's pages,
    // then the save dialog "Exportdatei" and the lines into the file; on an
    // error the message and no file. Without a price item that has a control
    // code a message says so, and no file is asked for or written. Errors
    // are shown.
    void ExportControlData(const TVsk6DesiSeitenListe *aSeitenListe);

    // Drawing on a started sheet at zoom 1, the page's corner at the origin
    // (version 0) or at aMargin cm from it (cut marks).
    static void DruckOhneSchnittmarke(TPmxContainer &aContainer, TCanvas &aCanvas);
    static void DruckMitSchnittmarke(TPmxContainer &aContainer, int aVersion, TCanvas &aCanvas, double aMargin);
    // Distance of the cut marks' outer end from the page (spacing + length).
    static double CutMarkReach(const Tvsk6DesiDruckeinstellungen &aSettings, int aVersion);
    // The sheet a PDF takes for the container: the page's own size, plus on
    // every side the cut marks or the register crosses, whichever reaches further.
    static TVsk6PrintSheet PdfSheet(TPmxContainer &aContainer, int aVersion);
    // The same sheet on a printer's queue: on aPaper's paper, turned as the
    // sheet lies (landscape when wider than high, a square one as aPaper
    // lies), so that a sheet the paper holds turned is printed whole; the
    // page's corner at aPaper's left and top margins, or nearer the paper's
    // corner as far as the paper needs to hold the sheet. Not scaled: a sheet
    // larger than the paper either way lies as it fits best and does not fit.
    static TVsk6QueueSheet QueueSheet(const QPageLayout &aPaper, const TVsk6PrintSheet &aSheet);
    // The print settings of the container's document; raises without document.
    static const Tvsk6DesiDruckeinstellungen &PrintSettings(const TPmxContainer &aContainer);
    // Price-list items, data fields and (for a page) the page variables brought up to date.
    static void RefreshForPrint(TPmxContainer &aContainer);

private:
    TVsk6PrintTarget &fTarget;
    TVsk6FileChooser &fFileChooser;
    QPointer<QWidget> fWindow;
};

// The editor's marks switched off for the scope: no red boxes for items of
// switched-off layers and no watermarks of hidden items, for the container,
// its templates and the object groups they show. Restored at the end.
class TVsk6EditorMarksOff {
public:
    explicit TVsk6EditorMarksOff(TPmxContainer &aContainer);
    ~TVsk6EditorMarksOff();
    TVsk6EditorMarksOff(const TVsk6EditorMarksOff &) = delete;
    TVsk6EditorMarksOff &operator=(const TVsk6EditorMarksOff &) = delete;

private:
    void ListOff(TPmxContainerList *aList);
    std::vector<std::pair<TPmxContainer *, bool>> fRed;
    std::vector<std::pair<TPmxContainerList *, bool>> fWatermark;
};

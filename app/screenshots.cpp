/*
 * Drives the program's windows, dialogs and messages through a fixed tour and saves each as a PNG
 * in the folder named by an environment variable. The last function is the entry: it loads a
 * document, arranges the main window and calls the helpers above it in order. Nearly all pictures
 * go through Save, which lets the event loop catch up before it grabs the widget. Helpers report
 * with a bool, and the first false ends the tour with an exit code of 1. Things the document lacks
 * are replaced by a sample or passed over as a success, so a sparse document does not fail the
 * run.
 */
#include "app/screenshots.h"

#include "app/core/appcontext.h"
#include "app/dialogs/colordialogs.h"
#include "app/dialogs/pagepropertydialogs.h"
#include "app/dialogs/picturewindows.h"
#include "app/dialogs/pricedialogs.h"
#include "app/dialogs/searchreplace.h"
#include "app/dialogs/variablefontwindows.h"
#include "app/evsk/evskconfig.h"
#include "app/evsk/evskdialogs.h"
#include "app/pages/lensselection.h"
#include "app/pages/pagelistwindow.h"
#include "app/pages/pagewindow.h"
#include "app/pages/templatewindows.h"
#include "app/shell/mainwindow.h"
#include "app/print/printengine.h"
#include "app/print/printtarget.h"
#include "app/widgets/forminfomessage.h"
#include "designer/baseobject.h"
#include "designer/colors.h"
#include "designer/containers.h"
#include "designer/pages.h"
#include "designer/pricesettings.h"
#include "designer/variables.h"
#include "designer/vskdata.h"

#include "Pmx/connections.h"
#include "Pmx/drawitem.h"
#include "board/widgets/farbauswahl.h"
#include "board/widgets/iteminputdlgs.h"
#include "board/widgets/positiondlg.h"
#include "foundation/exceptions.h"
#include "foundation/notifier.h"
#include "foundation/widgets/inputdlg.h"
#include "foundation/widgets/numedit.h"
#include "foundation/widgets/messagedlg.h"

#include <QAction>
#include <QCoreApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPdfWriter>
#include <QPixmap>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QThread>

#include <cstdio>
#include <memory>
#include <type_traits>
#include <utility>

namespace {

// Runs the event loop in five rounds with a pause of 50 ms after each, at least 250 ms in all. One
// round would not do: timers, layout requests and repaints that arise while events are handled, or
// shortly after, are picked up by a later round.
void Settle() {
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::processEvents();
        QThread::msleep(50);
    }
}

// Returns false only when the picture could not be written, and says so on stderr, since callers
// pass on no more than the bool.
bool Save(QWidget &aWidget, const QDir &aFolder, const char *aName) {
    Settle();
    const QString file = aFolder.filePath(QLatin1String(aName));
    // grab() renders the widget and its child widgets, not what lies over it on the screen, so a
    // separate window such as an open menu has to be saved by itself. The format follows from the
    // suffix of the name.
    if (aWidget.grab().save(file)) return true;
    std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
    return false;
}

// A child window as the user sees it in the area.
bool SaveChild(TFormJXMdiChildVorlage *aForm, const QDir &aFolder, const char *aName) {
    // A form that did not open, or has no sub window, counts as success: its picture is left out
    // and the tour goes on. Callers can therefore pass the result of Execute without testing it
    // for null.
    if (!aForm || !aForm->SubWindow()) return true;
    return Save(*aForm->SubWindow(), aFolder, aName);
}

// Every tab of the tab widget, as NAME-1.png, NAME-2.png, ...
bool SaveTabs(QWidget &aWindow, QTabWidget &aTabs, const QDir &aFolder, const char *aName) {
    // The window is grabbed whole for each tab, so aTabs should lie inside aWindow. The last tab
    // stays current afterwards, and a widget without tabs writes nothing and returns true.
    for (int i = 0; i < aTabs.count(); ++i) {
        aTabs.setCurrentIndex(i);
        // File numbers start at 1 while tab indexes start at 0: index 0 of "print-dialog" gives
        // "print-dialog-1.png". The byte array is a named local because Save takes a plain pointer
        // into it.
        const QByteArray file = QStringLiteral("%1-%2.png").arg(QLatin1String(aName)).arg(i + 1).toLatin1();
        if (!Save(aWindow, aFolder, file.constData())) return false;
    }
    return true;
}

// A dialog shown without its modal loop.
bool SaveDialog(QDialog &aDialog, const QDir &aFolder, const char *aName) {
    // show() returns at once, whereas exec() would wait here for a user. The dialog is hidden
    // again whether or not the picture was written, so it does not stand over the windows that
    // follow.
    aDialog.show();
    const bool saved = Save(aDialog, aFolder, aName);
    aDialog.hide();
    return saved;
}

// A new dialog of class D (on the main window's context where it takes one), loaded by aLoad.
template <class D, class L>
bool SaveDialog(TFormVsk6DesignerHF &aOwner, const QDir &aFolder, const char *aName, L aLoad) {
    // The dialog has aOwner as its parent but is still deleted here at the end of the call. That
    // is allowed, as a QObject takes itself off its parent's list of children when it is
    // destroyed.
    std::unique_ptr<D> dialog;
    // Decided at compile time: a class without a constructor taking the context never has that
    // branch instantiated, so both kinds of dialog compile with the same template.
    if constexpr (std::is_constructible_v<D, TVsk6AppContext &, QWidget *>)
        dialog = std::make_unique<D>(aOwner.Context(), &aOwner);
    else
        dialog = std::make_unique<D>(&aOwner);
    // The data is loaded before the dialog is first shown. As aLoad runs within this call, its
    // lambda may hold references to the caller's locals.
    aLoad(*dialog);
    return SaveDialog(*dialog, aFolder, aName);
}

// For dialogs that need no data: hands an empty loader to the overload above. The class must be
// named at the call, since no argument reveals D.
template <class D> bool SaveDialog(TFormVsk6DesignerHF &aOwner, const QDir &aFolder, const char *aName) {
    return SaveDialog<D>(aOwner, aFolder, aName, [](D &) {});
}

// The dialogs, on the document's first entries where they need one.
bool SaveDialogs(TFormVsk6DesignerHF &aOwner, TVsk6DesiSeite &aSeite, const QDir &aDir) {
    // The samples below are locals of this function and are handed to the dialogs by reference.
    // This holds because each dialog is destroyed before the next one is made, well before the
    // samples go.
    const TVsk6DesignerBaseObject &root = aOwner.Context().Root();
    // A document without colours or variables shows their dialogs on a sample.
    TVsk6DesignerFarbe beispielFarbe;
    beispielFarbe.SetFarbname(QStringLiteral("Beispiel"));
    beispielFarbe.SetColor(0xCC6633);
    TVsk6DesignerVariable beispielVariable;
    beispielVariable.SetVarName(QStringLiteral("Firma"));
    beispielVariable.SetWert(QStringLiteral("Musteroptik"));
    // Index 0 gives null when the list has no entry, and the sample then steps in. The template
    // and the object group further down get no sample; their dialogs are skipped instead.
    const TVsk6DesignerFarbe *farbe = root.Farbenliste()->FarbeFromIndex(0);
    if (!farbe) farbe = &beispielFarbe;
    const TVsk6DesignerVariable *variable = root.VariablenListe()->VariableByIndex(0);
    if (!variable) variable = &beispielVariable;
    TVsk6DesiSeitenVorlage *vorlage = root.SeitenVorlagenListe()->SeitenVorlageFromIndex(0);
    TVsk6DesiObjektGruppe *gruppe = root.PmxObjektGruppeListe()->ObjektGruppeFromIndex(0);
    // front() of an empty container is undefined, hence the test first. A page without items gives
    // null here, and both pictures of the position dialog are then left out.
    TPmxDrawItem *item = aSeite.Itemlist().empty() ? nullptr : aSeite.Itemlist().front();
    TPmxCreateTableItemsVorgabe tabelle;
    // One chain of &&: dialogs are made strictly in this order, and after the first failure none
    // of the later ones is even constructed. An entry of the form (!x || ...) is true when x is
    // null, so a missing template, group or item does not break the chain.
    return SaveDialog<TFormSeitenEigenschaften>(aOwner, aDir, "page-properties.png",
                                                [&](auto &d) {
                                                    // The defaults come from the document's root and are
                                                    // loaded before the page itself. The other places
                                                    // that fill this dialog keep the same order.
                                                    d.LoadVorgaben(root);
                                                    d.LoadData(aSeite);
                                                }) &&
           SaveDialog<TFormSeitenAutomatischEinfuegen>(aOwner, aDir, "insert-pages.png") &&
           SaveDialog<TFormPreiszuordnung>(aOwner, aDir, "price-assignment.png",
                                           [&](auto &d) { d.LoadFrom(*root.Preiszuordnung()); }) &&
           SaveDialog<TFormSchnittmarkenEingabe>(aOwner, aDir, "cut-marks.png",
                                                 [&](auto &d) { d.LoadFrom(*root.Druckeinstellungen()); }) &&
           SaveDialog<TFormDesiPreislistenvorgabenDialog>(aOwner, aDir, "price-list-defaults.png",
                                                          [&](auto &d) { d.LoadFrom(*root.EvskPreset()); }) &&
           SaveDialog<TFormFarbeigenschaften>(aOwner, aDir, "color-properties.png",
                                              [&](auto &d) { d.LoadFrom(*farbe); }) &&
           SaveDialog<TFormVariablenEigenschaften>(aOwner, aDir, "variable-properties.png",
                                                   [&](auto &d) { d.LoadFrom(*variable); }) &&
           SaveDialog<TFormDesiFarbenDialog>(aOwner, aDir, "color-choice.png") &&
           (!vorlage || SaveDialog<TFormSeitenvorlageEigenschaften>(aOwner, aDir, "template-properties.png",
                                                                    [&](auto &d) { d.LoadFrom(*vorlage); })) &&
           (!gruppe || SaveDialog<TFormDesiObjektGruppeEigenschaften>(aOwner, aDir, "object-group-properties.png",
                                                                      [&](auto &d) { d.LoadFrom(*gruppe); })) &&
           SaveDialog<TFormDesiSeitenNummerieren>(aOwner, aDir, "page-numbering.png",
                                                  [](auto &d) { d.LoadFrom(QString(), 1, QString()); }) &&
           SaveDialog<TFormDesiEvskHauptRegisterEingabe>(aOwner, aDir, "main-register.png",
                                                         [](auto &d) { d.LoadValues({}); }) &&
           SaveDialog<TFormSeitennamenAuswaehlen>(aOwner, aDir, "page-chooser.png") &&
           (!item || SaveDialog<TFormPmxDialogPosition>(aOwner, aDir, "position.png",
                                                        [&](auto &d) { d.LoadPosition(item->Left()); })) &&
           (!item || SaveDialog<TFormPmxDialogPosition>(aOwner, aDir, "position-formula.png",
                                                        [&](auto &d) {
                                                            // A second, new dialog of the same class on the same
                                                            // position; nothing carries over from the one
                                                            // before, so the value has to be loaded again before
                                                            // the formula is switched on.
                                                            d.LoadPosition(item->Left());
                                                            d.ShowFormel(true);
                                                        })) &&
           SaveDialog<TFormPmxDialogTabellenvorgaben>(aOwner, aDir, "table-defaults.png",
                                                      [&](auto &d) { d.LoadVorgabe(tabelle, aSeite); }) &&
           SaveDialog<TFormPmxDialogFrameFixValues>(aOwner, aDir, "frame-values.png") &&
           SaveDialog<TFormPmxFarbAuswahl2>(aOwner, aDir, "color-choice-items.png") &&
           SaveDialog<TFormPMXBooleanEingabe>(aOwner, aDir, "yes-no-input.png") &&
           SaveDialog<TFormInputDlg>(aOwner, aDir, "password-prompt.png", [](auto &d) {
               // The same form class serves for the password and the number prompt; the control
               // passed here tells which input is shown.
               d.ShowInputControl(d.EditInput);
               d.EditInput->setEchoMode(QLineEdit::Password);
               d.setWindowTitle(QStringLiteral("Passwort"));
               d.SetFormWidth(300);
           }) &&
           SaveDialog<TFormLoginDlg>(aOwner, aDir, "print-server-login.png", [](auto &d) {
               d.SetPrompt(
                   QStringLiteral("Der Druckserver \"druckserver.filiale-nord.example:631\" hat die Anmeldung als "
                                  "\"mueller\" abgelehnt. Bitte versuchen Sie es noch einmal."));
               d.EditUser->setText(QStringLiteral("mueller"));
               d.EditPassword->setText(QStringLiteral("geheim"));
           }) &&
           SaveDialog<TFormInputDlg>(aOwner, aDir, "number-prompt.png", [](auto &d) {
               d.ShowInputControl(d.NumEditInput);
               d.setWindowTitle(QStringLiteral("Abstand der Elemente (Oberkante bis Oberkante)"));
               d.SetFormWidth(300);
           });
}

// The progress window over the main window: the whole screen, to show where it opens.
bool SaveProgressWindow(QWidget &aWindow, const QDir &aFolder) {
    TFormInfoMessage progress;
    progress.SetMainWindow(&aWindow);
    progress.ShowInfoMessage(QStringLiteral("Daten werden geladen."), QStringLiteral("Bitte warten..."), true, nullptr);
    Settle();
    const QString file = aFolder.filePath(QStringLiteral("progress-window.png"));
    // Window 0 stands for the whole screen, so this picture also holds whatever else is on it. A
    // null pixmap makes save() return false, which ends the tour like a file that cannot be
    // written.
    bool saved = progress.screen()->grabWindow(0).save(file);
    if (!saved) std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
    // the longest texts of a print from the page list, the window alone
    const std::pair<const char *, const char *> texts[] = {
        {"Seite 1999 von 2000 wird vorbereitet", "progress-print-pages.png"},
        {"PDF-Bilder werden vorbereitet: 1941 von 2000", "progress-print-pdf.png"},
    };
    for (const auto &[text, name] : texts) {
        // Leaves the loop rather than the function, so that the progress window is hidden below
        // after a failure too.
        if (!saved) break;
        progress.ShowInfoMessage(QLatin1String(text), QStringLiteral("Drucken"), true, nullptr);
        Settle();
        saved = Save(progress, aFolder, name);
    }
    progress.HideInfoMessage();
    return saved;
}

// The message form on the main window with the message of a failed load: a
// text file with a long path, named as a document.
bool SaveLoadMessage(TFormVsk6DesignerHF &aWindow, const QDir &aDir) {
    TVsk6DocumentFile *documentFile = aWindow.Context().DocumentFile();
    // The folder and the file in it are removed when this object goes out of scope, so it has to
    // live until the load has been tried.
    const QTemporaryDir temp;
    const QString folder = temp.path() + QStringLiteral("/Preislisten/2025/Kunden/Augenoptik Mustermann und Partner/Entwürfe");
    QFile file(folder + QStringLiteral("/Preisliste Einstärkengläser Frühjahr.jxg"));
    // The nested folders must exist before the file is opened, as QFile creates no folders. The
    // order of the tests sees to that: mkpath runs before open.
    if (!documentFile || !QDir().mkpath(folder) || !file.open(QIODevice::WriteOnly)) return false;
    file.write("kein Archiv\r\n");
    // Closing flushes the buffered text, so the load below reads the whole line from disk and not
    // an empty file.
    file.close();
    QString message;
    try {
        documentFile->LoadFromFile(aWindow.Context().Root(), file.fileName(), [] {});
    } catch (const Exception &e) {
        // Only the text is kept from the exception. The form is built after the catch block, from
        // this copy.
        message = e.Message();
    }
    TFormJXMessageDlg form(&aWindow);
    form.setWindowTitle(QStringLiteral("Fehler"));
    form.LabInfo->setText(message);
    form.SetButtons(mbOK);
    form.Doresize();
    return SaveDialog(form, aDir, "message.png");
}

// The question before a PDF written without the PDF pictures that cannot be
// placed: one refused, one not to be had without its helper.
bool SavePdfPicturesQuestion(TFormVsk6DesignerHF &aWindow, const QDir &aDir) {
    TFormJXMessageDlg form(&aWindow);
    form.setWindowTitle(QStringLiteral("Bestätigung"));
    // The wording comes from the print engine's own function, so the picture follows any change of
    // the text there; just the two entries of the list are made up here.
    form.LabInfo->setText(TVsk6PrintEngine::MissingPdfPicturesQuestion(
        {QStringLiteral("Datenblatt Gleitsicht (PDF): das PDF bräuchte für die Ausgabe mehr als 4 Sekunden Rechenzeit"),
         QStringLiteral("Logo (PDF): das Hilfsprogramm vsk_pdfworker, das PDF-Dokumente liest, fehlt (erwartet als "
                        "/opt/vsk-designer/bin/vsk_pdfworker)")}));
    form.SetButtons(mbYes | mbNo);
    form.Doresize();
    return SaveDialog(form, aDir, "message-pdf-pictures.png");
}

// The question before a print whose sheets the printer's paper cannot hold.
bool SaveSheetsCutQuestion(TFormVsk6DesignerHF &aWindow, const QDir &aDir) {
    TFormJXMessageDlg form(&aWindow);
    form.setWindowTitle(QStringLiteral("Bestätigung"));
    // Both sample sheets exceed A4 portrait, which is 21 x 29.7 cm. The first, 30 x 20, is too
    // wide as it stands, and turned to 20 x 30 it is still 0.3 cm too long. The second, 42 x 29.7,
    // is twice the area of A4.
    form.LabInfo->setText(TVsk6PrintEngine::SheetsCutQuestion(
        QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()), QStringLiteral("Laser_Buero"),
        {QStringLiteral("Plakat Gleitsicht: 30 x 20 cm"), QStringLiteral("Aufsteller: 42 x 29,7 cm")}));
    form.SetButtons(mbYes | mbNo);
    form.Doresize();
    return SaveDialog(form, aDir, "message-sheets-cut.png");
}

// The question before the page list prints pages whose "GV" or "SV" is on.
bool SaveShownAsXXQuestion(TFormVsk6DesignerHF &aWindow, const QDir &aDir) {
    TFormJXMessageDlg form(&aWindow);
    form.setWindowTitle(QStringLiteral("Bestätigung"));
    form.LabInfo->setText(TVsk6PrintEngine::ShownAsXXQuestion(
        {QStringLiteral("001 - 1 Einstärken: GV"), QStringLiteral("004 - 2 Gleitsicht Komfort: GV, SV")}));
    form.SetButtons(mbYes | mbNo);
    form.Doresize();
    return SaveDialog(form, aDir, "message-pages-xx.png");
}

// The message of the page dialog's OK over a width of 0 and a height no PDF
// page holds, as it says it (recorded, then shown in the message form).
bool SavePageSizeRefusal(TFormVsk6DesignerHF &aWindow, TVsk6DesiSeite &aSeite, const QDir &aDir) {
    TjxRecordingNotifier notifier;
    {
        // Declared before the dialog, so it is destroyed after it: the recorder is in place for
        // the dialog's whole life. The inner block ends both before the message form is made.
        const TjxNotifierScope scope(notifier);
        TFormSeitenEigenschaften dialog(&aWindow);
        dialog.LoadVorgaben(aWindow.Context().Root());
        dialog.LoadData(aSeite);
        // a page of its own size: its template's size is not the page's to change
        dialog.CbSeitenVorlage->setCurrentIndex(dialog.CbSeitenVorlage->findText(QString()));
        // Both values are wrong at once, yet the check below accepts only a single message, so the
        // dialog has to report them together.
        dialog.EdSeitenbreite->setText(QStringLiteral("0"));
        dialog.EdSeitenHoehe->setText(QStringLiteral("600"));
        // click() runs the connected slots before it returns, so what the dialog says is recorded
        // by the time the block ends.
        dialog.BtnOK->click();
    }
    // Exactly one message is required: with none, Messages()[0] below would read past the end, and
    // with more the picture would show just a part of what was said.
    if (notifier.Messages().size() != 1) {
        std::fprintf(stderr, "the page dialog said no refusal\n");
        return false;
    }
    TFormJXMessageDlg form(&aWindow);
    form.setWindowTitle(notifier.Messages()[0].Title);
    form.LabInfo->setText(notifier.Messages()[0].Text);
    form.SetButtons(mbOK);
    form.Doresize();
    return SaveDialog(form, aDir, "message-page-size.png");
}

// The print dialog as printing shows it: no page range, collating or reverse order.
bool SavePrintDialog(TFormVsk6DesignerHF &aWindow, const QDir &aDir) {
    // The dialog gets a pointer to this printer. Declared first, the printer is destroyed last and
    // outlives the dialog.
    QPrinter printer(QPrinter::HighResolution);
    TVsk6PrintDialog dialog(&printer, &aWindow);
    dialog.show();
    // its settings, shown on request, on each tab
    if (auto *buttons = dialog.findChild<QDialogButtonBox *>())
        for (QAbstractButton *button : buttons->buttons())
            if (buttons->buttonRole(button) == QDialogButtonBox::ResetRole) button->click();
    const QList<QTabWidget *> tabs = dialog.findChildren<QTabWidget *>();
    // findChildren lists an outer tab widget before those nested in it. With tabs the files are
    // "print-dialog-1.png" and onward; without them there is one "print-dialog.png".
    const bool saved = tabs.isEmpty() ? Save(dialog, aDir, "print-dialog.png")
                                      : SaveTabs(dialog, *tabs.front(), aDir, "print-dialog");
    dialog.hide();
    return saved;
}

// The picture properties dialog on a PDF picture (a price-list page), at a
// narrow, its usual and a large size: the page is shown whole.
bool SavePdfPictureProperties(TFormVsk6DesignerHF &aWindow, const QDir &aDir) {
    // Declared before the dialog, so the PDF is still on disk as long as the dialog exists.
    const QTemporaryDir temp;
    const QString file = temp.filePath(QStringLiteral("Datenblatt.pdf"));
    {
        // The PDF is complete only when painting has ended. This block destroys the painter first
        // and then the writer, so the file is finished before the dialog loads it.
        QPdfWriter writer(file);
        writer.setPageSize(QPageSize(QPageSize::A4));
        QPainter painter(&writer);
        painter.setPen(QPen(QColor(0, 60, 140), 20));
        // QPdfWriter works at 1200 dots per inch by default, so 300 units are a quarter of an
        // inch. The frame starts 300 from the left and top and is 600 smaller than the page area,
        // which leaves the same gap on the right and bottom.
        painter.drawRect(QRect(300, 300, writer.width() - 600, writer.height() - 600));
        QFont font(QStringLiteral("Liberation Sans"));
        font.setPixelSize(300);
        painter.setFont(font);
        painter.drawText(QPoint(600, 1200), QStringLiteral("Datenblatt Gleitsicht"));
    }
    TFormDesiBildEigenschaften dialog(aWindow.Context(), &aWindow);
    try {
        dialog.LoadPictureFile(file);
    } catch (const Exception &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.Message()));
        return false;
    }
    dialog.show();
    Settle();
    // Read after the dialog was shown and its layout has settled, because the other sizes are
    // worked out from it.
    const QSize usual = dialog.size();
    // Narrow is two thirds of the usual size in whole numbers: 900 x 600 would become 600 x 400.
    // resize() does not go below the dialog's minimum size, so the real picture may be larger. The
    // large size is the screen without the areas taken by panels and the like.
    for (const auto &[size, name] : {std::pair{QSize(usual.width() * 2 / 3, usual.height() * 2 / 3),
                                               "picture-properties-pdf-narrow.png"},
                                     std::pair{usual, "picture-properties-pdf.png"},
                                     std::pair{dialog.screen()->availableSize(), "picture-properties-pdf-large.png"}}) {
        dialog.resize(size);
        if (!Save(dialog, aDir, name)) return false;
    }
    dialog.hide();
    return true;
}

// The first price item with a surcharge, else the first one.
TPmxDIVSKData *PriceItem(TVsk6DesiSeite &aSeite) {
    // Remembers the first price item while the search goes on. With a picture, a plain price item
    // and one with a surcharge, the third is returned; without the third, the second; on a page
    // without price items, null, which the caller must test.
    TPmxDIVSKData *first = nullptr;
    for (TPmxDrawItem *item : aSeite.Itemlist())
        if (auto *p = dynamic_cast<TPmxDIVSKData *>(item)) {
            if (!p->GetZuschlagCode(1).isEmpty()) return p;
            if (!first) first = p;
        }
    return first;
}

} // namespace

// False means that no screenshots were asked for, and aExitCode is untouched. True means that the
// tour was taken up, whether it succeeded or not, and aExitCode then holds the result.
bool TakeScreenshotsFromEnvironment(TFormVsk6DesignerHF &aWindow, int &aExitCode) {
    const QString folder = qEnvironmentVariable("VSK_SCREENSHOTS");
    if (folder.isEmpty()) return false;
    // Set to failure at once, so that each early return below only has to return true; the 0 is
    // set at the very end.
    aExitCode = 1;
    const QDir dir(folder);
    // mkpath also succeeds when the folder is already there, so a tour can be repeated into the
    // same folder and replaces pictures of the same name.
    if (!QDir().mkpath(folder)) return true;
    // A maximised or full-screen window is made a normal one first, so that the sizes set here and
    // below apply to it.
    aWindow.showNormal();
    aWindow.resize(1280, 860);
    Settle();
    if (!aWindow.Documents().Load(qEnvironmentVariable("VSK_SCREENSHOT_DOCUMENT"))) return true;
    TVsk6DesiSeite *seite = aWindow.Context().Root().Seitenliste()->DesiSeiteFromIndex(0);
    // The first page is needed throughout, for the page window, the lens selection and many
    // dialogs, so a document without pages ends the tour here.
    if (!seite) return true;

    TVsk6AppContext &context = aWindow.Context();
    TFormDesiSeite::Execute(context, seite);
    if (!Save(aWindow, dir, "main-window.png")) return true;
    // at a laptop's screen without and with a panel
    for (const auto &[size, file] : {std::pair{QSize(1366, 720), "main-window-1366x720.png"},
                                     std::pair{QSize(1280, 720), "main-window-1280x720.png"}}) {
        aWindow.resize(size);
        if (!Save(aWindow, dir, file)) return true;
    }
    // Back to the first size, since the pictures that follow are taken at it.
    aWindow.resize(1280, 860);
    // The menus of the menu bar, each opened.
    int n = 0;
    for (QAction *entry : aWindow.menuBar()->actions()) {
        QMenu *menu = entry->menu();
        // Entries that act directly have no menu and are passed over without using up a number: if
        // the second of three entries has none, the files are menu-1.png and menu-2.png.
        if (!menu) continue;
        // popup() returns while the menu stays open; exec() would block until something is chosen.
        // The point is turned from the window's coordinates into the screen's, as a menu is a
        // window of its own.
        menu->popup(aWindow.mapToGlobal(aWindow.menuBar()->actionGeometry(entry).bottomLeft()));
        const bool saved = Save(*menu, dir, QStringLiteral("menu-%1.png").arg(++n).toLatin1().constData());
        // Hidden before the result is looked at, so that no menu stays open on either path.
        menu->hide();
        if (!saved) return true;
    }
    TFormSeitenListe::Execute(context);
    if (!Save(aWindow, dir, "page-list.png")) return true;
    // The page list and two pages arranged by the window menu.
    if (TVsk6DesiSeite *second = context.Root().Seitenliste()->DesiSeiteFromIndex(1))
        TFormDesiSeite::Execute(context, second);
    for (const auto &[entry, file] : {std::pair{"MiNebeneinander", "windows-tiled.png"},
                                      std::pair{"MiKaskadieren", "windows-cascaded.png"}}) {
        // The actions are found by their object names. If one is not found the picture is still
        // taken, of the windows as they stand.
        if (QAction *action = aWindow.findChild<QAction *>(QLatin1String(entry))) action->trigger();
        if (!Save(aWindow, dir, file)) return true;
    }

    // Stays at its defaults when the first page has no price item; the dialog is then shown with
    // those.
    TLensSelectionValues werte;
    if (TPmxDIVSKData *item = PriceItem(*seite)) werte = LensSelectionValuesOf(*item);
    {
        // The block destroys the dialog before the main window is saved again.
        TFormGlasauswahl auswahl(*aWindow.Context().Root().Vsk6Dataobject(), &aWindow);
        auswahl.LoadFrom(werte);
        auswahl.show();
        if (!Save(auswahl, dir, "lens-selection.png")) return true;
    }
    TFormEvskConfig *config = TFormEvskConfig::Execute(context);
    if (!Save(aWindow, dir, "evsk-configuration.png")) return true;
    // The tabs are turned on the form's page control, but the grabbed widget is the sub window
    // around it, so that its frame and title are in the picture.
    if (config && !SaveTabs(*config->SubWindow(), *config->PageControl1, dir, "evsk-configuration-tab")) return true;

    if (TFormDesiSeite *page = TFormDesiSeite::Execute(context, seite))
        if (!SaveTabs(*page->SubWindow(), *page->PageControl, dir, "page-window-tab")) return true;
    if (!SaveChild(TFormSucheErsetzen::Execute(context), dir, "search-replace.png")) return true;
    if (TFormSucheErsetzen *suche = TFormSucheErsetzen::Execute(context)) {
        // The button's parent has to be the tab page itself, as setCurrentWidget accepts only a
        // page of that widget. The tab is turned before the click, so the search result is what
        // the picture shows.
        suche->PageControl1->setCurrentWidget(suche->BtnFontsSearch->parentWidget());
        suche->BtnFontsSearch->click();
        if (!SaveChild(suche, dir, "search-replace-fonts.png")) return true;
    }
    if (!SaveChild(TFormBilderListe::Execute(context), dir, "picture-list.png")) return true;
    if (!SaveChild(TFormVariablenListe::Execute(context), dir, "variable-list.png")) return true;
    if (!SaveChild(TFormDesiSchriftenliste::Execute(context), dir, "font-list.png")) return true;
    if (!SaveChild(TFormDesiFarbenListe::Execute(context), dir, "color-list.png")) return true;
    // The template and group lists with their first entry chosen: the usage list shows where it is used.
    const auto firstChosen = [](TFormDesiContainerList *aList) {
        // An empty list yields an invalid index, and nothing is chosen then. A null list is passed
        // through for SaveChild to skip.
        if (aList) aList->ListEntries->setCurrentIndex(aList->ListEntries->model()->index(0, 0));
        return aList;
    };
    if (!SaveChild(firstChosen(TFormSeitenvorlagenListe::Execute(context)), dir, "template-list.png")) return true;
    if (!SaveChild(firstChosen(TFormDesiObjektGruppenListe::Execute(context)), dir, "object-group-list.png"))
        return true;
    TVsk6DesignerBaseObject &root = context.Root();
    if (TVsk6DesiSeitenVorlage *vorlage = root.SeitenVorlagenListe()->SeitenVorlageFromIndex(0))
        if (!SaveChild(TFormSeitenvorlage::Execute(context, vorlage), dir, "template-window.png")) return true;
    if (TVsk6DesiObjektGruppe *gruppe = root.PmxObjektGruppeListe()->ObjektGruppeFromIndex(0))
        if (!SaveChild(TFormDesiObjektGruppe::Execute(context, gruppe), dir, "object-group-window.png")) return true;

    // the window menu with every window open now
    if (QMenu *windows = aWindow.findChild<QMenu *>(QStringLiteral("MiFenster"))) {
        // Comes after the windows above were opened, so that the menu can list them; moved further
        // up, it would show fewer.
        windows->popup(aWindow.mapToGlobal(QPoint(0, 0)));
        const bool saved = Save(*windows, dir, "menu-windows.png");
        windows->hide();
        if (!saved) return true;
    }

    if (!SaveDialogs(aWindow, *seite, dir)) return true;
    // the page properties of a page without a template, of its own size
    if (TVsk6DesiSeite *own = context.Root().Seitenliste()->DesiSeiteFromIndex(1);
        own && !SaveDialog<TFormSeitenEigenschaften>(aWindow, dir, "page-properties-own-size.png", [&](auto &d) {
            d.LoadVorgaben(context.Root());
            d.LoadData(*own);
        }))
        return true;
    if (!SaveLoadMessage(aWindow, dir)) return true;
    if (!SavePdfPicturesQuestion(aWindow, dir)) return true;
    if (!SaveSheetsCutQuestion(aWindow, dir)) return true;
    if (!SaveShownAsXXQuestion(aWindow, dir)) return true;
    if (!SavePageSizeRefusal(aWindow, *seite, dir)) return true;
    if (!SavePrintDialog(aWindow, dir)) return true;
    if (!SavePdfPictureProperties(aWindow, dir)) return true;
    // Comes last because it takes in the whole screen: the dialogs and menus before it are hidden
    // or destroyed by then, which leaves the main window behind the progress window.
    if (!SaveProgressWindow(aWindow, dir)) return true;
    aExitCode = 0;
    return true;
}

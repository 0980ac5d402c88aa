#pragma once
// What the page windows share: finding their windows in the main window's
// area, showing a window there, the base of the windows of which one is open
// at most, the OK and Cancel row of their dialogs, and
// putting a list's marked containers on the clipboard, the materials and
// coating kinds their lens and surcharge choices offer, filling and selecting
// in their combo boxes, and list columns as wide as their titles or contents.

#include "app/core/appcontext.h"
#include "app/core/mainwindowlink.h"
#include "app/core/mdichild.h"
#include "catalogue/types/enums.h"

#include <QColor>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSizeF>

#include <optional>

class QComboBox;
class QDialog;
class QHBoxLayout;
class QPushButton;
class QTableView;
class QVBoxLayout;
class TNumEdit;
class TCustomVsk6DesiPmxContainerList;
class TjxListCustom;
enum class TVsk6PageSide;

// The windows of class F in the area of the context's main window, in its order.
template <class F> QList<F *> MdiWindows(const TVsk6AppContext &aContext) {
    QList<F *> fenster;
    TVsk6MainWindowLink *main = aContext.MainWindow();
    if (!main || !main->MdiArea()) return fenster;
    for (QMdiSubWindow *sub : main->MdiArea()->subWindowList())
        if (auto *form = qobject_cast<F *>(sub->widget())) fenster << form;
    return fenster;
}

// A new window goes into the area of its main window; an open one comes forward.
void ShowInArea(TFormJXMdiChildVorlage &aForm, bool aNeu);

// The base of a window TSelf of which one is open at most per context, kept in
// the context's window registry: Instance() while it is open; Execute() makes
// it on the context when none is open and shows it in the main window's area
// (nullptr without main window). A window that does more on Execute hides it
// with its own and calls this one first. The registry forgets the window when
// it goes and on the program-state reset.
template <class TSelf, class TBase = TFormJXMdiChildVorlage> class TVsk6SingleWindow : public TBase {
public:
    static TSelf *Instance(const TVsk6AppContext &aContext) { return aContext.Windows().template Find<TSelf>(); }
    static TSelf *Execute(TVsk6AppContext &aContext) {
        TVsk6MainWindowLink *main = aContext.MainWindow();
        if (!main || !main->MdiArea()) return nullptr;
        TSelf *form = Instance(aContext);
        const bool neu = !form;
        if (neu) {
            form = new TSelf(aContext);
            aContext.Windows().Add(*form);
        }
        ShowInArea(*form, neu);
        return form;
    }

protected:
    using TBase::TBase;
    ~TVsk6SingleWindow() override { this->Context().Windows().Remove(*this); }
};

// aContent fills aHolder: a vertical layout without margins, returned.
QVBoxLayout *FillWith(QWidget &aHolder, QWidget *aContent);

// "OK" (default) and "Abbrechen" at the right, wired to accept and reject.
QHBoxLayout *OkCancelRow(QDialog &aDialog, QPushButton *&aOk, QPushButton *&aCancel);
// The same for a dialog that keeps no pointers to the buttons.
QHBoxLayout *OkCancelRow(QDialog &aDialog);

// "Breite" and "Höhe" of a page's or page template's properties dialog (its
// child): Load shows the stored size; Width and Height give what to write
// back, the stored value where the user left the text as it was shown (a
// value shown rounded stays as it was). OK is refused while a side the user
// entered is no page's side (Vsk6PageSide: no number, 0 cm or less, longer
// than kVsk6MaxPageSideCm): a message says which and names the rule, and the
// dialog stays open, the first such field focused with its value. A page that
// takes its template's size shows that size read-only (ShowTemplateSize); the
// fields are then not checked.
class TVsk6PageSizeFields : public QObject {
public:
    TVsk6PageSizeFields(QDialog &aDialog, QPushButton *aOk, TNumEdit *aWidth, TNumEdit *aHeight);
    void Load(double aWidth, double aHeight);
    // The template's size, read-only, in place of the page's own; without one
    // the fields are the page's again, with what they showed before.
    void ShowTemplateSize(std::optional<QSizeF> aSize);
    double Width() const;
    double Height() const;
    // The message OK shows for the fields, empty when they may be written.
    QString Refusal() const;

private:
    struct TSide {
        // the field's colours as the edit has them
        TSide(TNumEdit *aEdit, const QString &aName);

        TNumEdit *Edit;
        QString Name;
        double Stored = 0;
        QString Shown;
        // the page's own text while the template's size is shown
        QString Own;
        // the field's colours while it may be edited
        QColor Normal, Error;
        // the text changed from the one shown
        bool Entered() const;
        double Value() const;
        // Fits where the user left the text as it was shown
        TVsk6PageSide Entry() const;
    };
    QDialog &fDialog;
    TSide fWidth, fHeight;
    bool fTemplateSize = false;
};

// The marked containers of the list on the clipboard; then the selection change (the paste button).
void CopyMarkedToClipboard(const TFormJXMdiChildVorlage &aWindow, TCustomVsk6DesiPmxContainerList &aListe);

// The materials and coating kinds of the lens and surcharge choices.
inline const Tvsk6MaterialSet kPageMaterials{emSilikat, emKunststoff, emPolycarbonat, emTrivex};
inline const Tvsk6BeschichtungsTypSet kPageCoatingTypes{btEt, btFarbe, BtSonstiges, btPrismaCylinder};

// The names of kPageMaterials, in that order.
QStringList PageMaterialNames();

// The combo box holds aItems only, without signalling.
void RefillCombo(QComboBox *aCombo, const QStringList &aItems);

// How SelectComboText finds the text and adds a missing one.
enum class TComboText {
    IgnoreCase, // the letter case of A-Z ignored; a missing text is appended
    Sorted,     // the same; a missing text goes to its sorted place
    Exact,      // the letter case counts; a missing text is appended
};

// Selects the text without signalling, adding it first when missing.
void SelectComboText(QComboBox *aCombo, const QString &aText, TComboText aMatch = TComboText::IgnoreCase);

// The columns the list's OnGetColNames gives are widened where their title
// would be cut. Call it after setting OnGetColNames.
void ColumnsFitTitles(TjxListCustom &aList);
// Each column of the table as wide as its title and the cells of its rows in
// view, and at least its width in aLeast (none: no least width).
void ColumnsFitContents(QTableView &aTable, const QList<int> &aLeast = {});

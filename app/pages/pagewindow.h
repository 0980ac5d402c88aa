#pragma once
// The page window: one page of the document on a design board, with tabs for
// its page variables, its notes and its hidden items. At most one window per
// page; opening a page that is shown brings its window forward.

#include "app/pages/containerwindow.h"

#include <QString>

class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class TFrameSeitenVariablenAusgeblendeteElemente;
class TFrameSeitenVariablenEingabe;
class TPmxDrawItem;
class TVsk6AppContext;
class TVsk6DesiSeite;

class TFormDesiSeite : public TVsk6ContainerWindow {
    Q_OBJECT
public:
    explicit TFormDesiSeite(TVsk6AppContext &aContext, QWidget *aParent = nullptr);
    ~TFormDesiSeite() override;

    // Opens or activates the page's window in the area of the context's main
    // window and selects the items named one per line in aNames (empty: none).
    // Nothing without a page or main window.
    static TFormDesiSeite *Execute(TVsk6AppContext &aContext, TVsk6DesiSeite *aPage,
                                   const QString &aNames = QString());
    // The page window of the context showing the page.
    static TFormDesiSeite *FormDesiSeiteFromVsk6DesiSeite(const TVsk6AppContext &aContext,
                                                          const TVsk6DesiSeite *aPage);
    static void CloseFormFromVsk6DesiSeite(const TVsk6AppContext &aContext, const TVsk6DesiSeite *aPage);

    TVsk6DesiSeite *Vsk6DesignerSeite() const;
    TVsk6DesiSeite *DesiSeite() const override { return Vsk6DesignerSeite(); }
    void SetVsk6DesignerSeite(TVsk6DesiSeite *aPage);
    // Applies the page variables and rebuilds the board's picture.
    void ApplyPageVariables();

    void Aendern() override;
    void HfEnabledButtons(Tvsk6DesigerHFButtonSet &aButtons) override;

    void BtnAddEditedOnClick();
    // "Notiz", or "Notiz - n Zeilen" for n > 0 lines.
    void SetNotesCaption();

    // The page-variable input of the "Seitenvariablen" tab, built when the tab
    // is first shown or asked for.
    TFrameSeitenVariablenEingabe *PageVariableInput();

    QTabWidget *PageControl;
    QPlainTextEdit *MemoNotiz;
    QPushButton *BtnAddEditedOn;
    TFrameSeitenVariablenAusgeblendeteElemente *fFrameSeitenVariablenAusgeblendeteElemente;

private:
    void PageControlChange();
    // The hidden-items frame takes the page and scans its items.
    void BindHiddenItems();
    void MemoNotizChange();
    void NewDrawItemInserted(TPmxDrawItem *aItem);

    QWidget *fPageVariablesTab = nullptr;
    TFrameSeitenVariablenEingabe *fPageVariableInput = nullptr;
    int fNotesTab = -1;
};

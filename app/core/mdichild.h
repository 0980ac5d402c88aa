#pragma once
// Base of every MDI child window: the application context it is made on, the
// list commands new, change and delete that the main window forwards to the
// active child, the set of list buttons the child offers, the popup menu with
// those commands, the change of the windows it raises when it opens, is
// renamed, activated, deactivated or goes, the handling of the text items'
// data field on the child's design boards, and what the child does when the
// document, its catalogue or the selection changed.

#include "app/core/changes.h"

#include <QWidget>

#include <cstdint>

class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QAction;
class TPMXDesignBoard;
class TPmxDesignBoardModel;
class TPmxDrawItem;
class TStringList;
class TVsk6AppContext;
class TVsk6DesiSeite;
class TVsk6DesignerVariablenListe;
class TVsk6MainWindowLink;

enum Tvsk6DesigerHFButton : std::uint8_t { hfdbSpeichern, hfdbNeu, hfdbAendern, hfdbloeschen, hfdbcopy, hfdbPaste };

class Tvsk6DesigerHFButtonSet {
public:
    Tvsk6DesigerHFButtonSet() = default;
    Tvsk6DesigerHFButtonSet(std::initializer_list<Tvsk6DesigerHFButton> aButtons) {
        for (auto b : aButtons) Include(b);
    }
    bool Contains(Tvsk6DesigerHFButton b) const { return fBits & (1u << b); }
    void Include(Tvsk6DesigerHFButton b) { fBits |= std::uint8_t(1u << b); }
    void Exclude(Tvsk6DesigerHFButton b) { fBits &= std::uint8_t(~(1u << b)); }
    bool IsEmpty() const { return fBits == 0; }
    std::uint8_t Bits() const { return fBits; }
    bool operator==(const Tvsk6DesigerHFButtonSet &) const = default;

private:
    std::uint8_t fBits = 0;
};

class TFormJXMdiChildVorlage : public QWidget {
    Q_OBJECT
public:
    // The context must outlive the window.
    explicit TFormJXMdiChildVorlage(TVsk6AppContext &aContext, QWidget *aParent = nullptr);
    ~TFormJXMdiChildVorlage() override;

    TVsk6AppContext &Context() const { return fContext; }
    // The context's main window, or nullptr.
    TVsk6MainWindowLink *MainWindow() const;
    // Tells the views what the window's command changed (changes.h); with
    // subjects, only the boards that draw one of them are drawn anew for it.
    void RaiseChange(TVsk6ChangeKinds aKinds) const;
    void RaiseChange(TVsk6ChangeKinds aKinds, const TVsk6Subjects &aSubjects,
                     const TPmxDesignBoardModel *aDrawnOn = nullptr) const;

    // Puts the form into a new sub-window of the area (freed when it closes)
    // and shows it; raises the change of the windows. The sub-window takes the
    // size the form set itself, else the form's size hint, within the area.
    QMdiSubWindow *ShowInMdiArea(QMdiArea &aArea);
    // Moves and shrinks the sub-window so it lies inside the area (its
    // viewport without scroll bars); with aFill it takes the whole area.
    void FitIntoMdiArea(bool aFill);
    QMdiSubWindow *SubWindow() const { return fSubWindow; }
    bool IsDestroying() const { return fDestroying; }

    // ---- the protocol, in slot order
    // An item's data field was set: it shows the value (RefreshDataField of
    // the board's designer container).
    virtual void PMXDesignBoard1DrawItemDataField1Changed(TPmxDesignBoardModel &Sender, TPmxDrawItem *aItem);
    virtual void Neu() {}
    virtual void Aendern() {}
    virtual void Loeschen() {}
    virtual void HfEnabledButtons(Tvsk6DesigerHFButtonSet &aButtons) { aButtons = {}; }

    // What the main window asks of a child by its kind: the board of a page,
    // template or object-group window, the page of a page window, and the
    // clipboard of the page, template and object-group lists.
    virtual TPMXDesignBoard *DesignBoard() const { return nullptr; }
    virtual TVsk6DesiSeite *DesiSeite() const { return nullptr; }
    virtual void ListSaveToClipBoard() {}
    virtual void ListLoadFromClipBoard() {}

    // Binds the board's new-item, zoom and data-field events; the board's
    // announcements of its selection raise the selection change, its edits
    // the change of its container, which the boards that show the container
    // follow; before the board draws its picture, BoardAboutToBeDrawn.
    void BindDesignBoard(TPMXDesignBoard &aBoard);

    // Data-field editing of the property window.
    void PMXDesignBoard1DrawItemAdditionalStringFieldVorgaben(TPmxDrawItem *aItem, const QString &aFieldName,
                                                              TStringList &aVorgaben);
    void PMXDesignBoard1DrawItemStringfieldchangeValueBeforePropEd(const QString &aFieldName, QString &aValue);
    void PMXDesignBoard1DrawItemStringfieldchangeValueAfterPropEd(const QString &aFieldName, QString &aValue);

    QMenu *PopupVsk6DesiMdiChild = nullptr;
    QAction *MiNeu = nullptr;
    QAction *MiAendern = nullptr;
    QAction *MiLoeschen = nullptr;

    // The window became active (the main window follows the change of the windows).
    virtual void FormActivate() {}

protected:
    // The window follows a change (the context's TVsk6Changes::Changed, not
    // while it is being destroyed). The base draws its boards anew, each once,
    // after a change of what they draw (Drawing, Appearance) or of the prices
    // (Prices, Catalogue) raised without subjects, and after a raise
    // that names a subject a board draws (DrawnSubjects: its container, its
    // template, the object groups, colors, variables and pictures it shows);
    // nothing else draws them.
    virtual void FollowChange(TVsk6ChangeKinds aKinds);
    // What a board of the window shows from outside its items, brought up to
    // date each time it draws its picture, by the path a print and a save
    // take (TCustomVsk6DesiPmxContainer::RefreshDisplay): the prices, the
    // data fields and a page's page variables, in its container, its template
    // and the object groups they show. A board drawn only when what it shows
    // changed takes them then, not on every selection or activation.
    void BoardAboutToBeDrawn(TPmxDesignBoardModel &aBoard);
    void contextMenuEvent(QContextMenuEvent *aEvent) override;
    // A close accepted, a window shown in a sub-window announces that it went (Windows).
    bool event(QEvent *aEvent) override;
    // Enables the popup entries from HfEnabledButtons.
    void PopupVsk6DesiMdiChildPopup();

private:
    TVsk6DesignerVariablenListe &Variablen() const;

    TVsk6AppContext &fContext;
    QMdiSubWindow *fSubWindow = nullptr;
    bool fDestroying = false;
    // It announced that it went.
    bool fGoneAnnounced = false;
};


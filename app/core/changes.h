#pragma once
// The one way the views learn that the document, its catalogue or the
// selection changed. A command or dialog that changed something raises it
// with the kinds of what it changed, and names what a board must draw anew
// for it where that is less than every board (its subjects); it calls no
// view. Every view connects to the context's TVsk6Changes once, when it is
// made, and refreshes itself in its handler. The kinds are for the views
// only: whether the document changed since it was loaded or saved, the
// document itself says (TVsk6DesignerBaseObject::Modified).

#include "designer/subjects.h"
#include "foundation/widgets/eventguard.h"

#include <QFlags>
#include <QObject>

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

class TPmxDesignBoardModel;

enum class TVsk6Change : unsigned {
    // The document as a whole: loaded, or merged into. It touches every kind below.
    Document = 1u << 0,
    // The catalogue: its lenses and coatings, and the prices the items take from it (SF6 import).
    Catalogue = 1u << 1,
    // What the price-list items show: the price mode, the price settings, their lens choices.
    Prices = 1u << 2,
    // The document's color list.
    Colors = 1u << 3,
    // The pages, page templates and object groups as lists: added, deleted,
    // pasted, renamed, moved, their properties.
    Pages = 1u << 4,
    // The document's variables, which the text items' data fields show.
    Variables = 1u << 5,
    // What the boards draw: items changed behind their boards (search and
    // replace, hidden items, replaced text items), the document's display switches.
    Drawing = 1u << 6,
    // The languages of the electronic price list, which name the layers.
    Languages = 1u << 7,
    // The active window or its selection: the tool panels and the main
    // window's buttons show it anew. A board raises it when it announces its
    // selection or fields.
    Selection = 1u << 8,
    // The document changed where the board that shows it drew it itself:
    // items edited on the board that shows them (a board command, an edit in
    // a panel or the property window, a move, resize, insert or delete with
    // the mouse or the keys), raised with the board's container as subject so
    // that other boards showing it follow; a page's notes or page variables
    // typed in its window; the cut marks; pictures added to or deleted from
    // the picture list. The views of the selection follow as for Selection.
    Edited = 1u << 9,
    // The windows: one opened, closed, activated, deactivated or renamed. The
    // main window shows their tabs, the active one's buttons and selection,
    // and gives a new board its display switches. Nothing of the document
    // changed.
    Windows = 1u << 10,
    // What the boards show changed though no item did: the properties of a
    // container (with Pages), a color changed or deleted (with Colors), a
    // variable changed or deleted (with Variables), PDF pictures that can be
    // drawn again (alone: the PDF worker answers again, the context raises
    // it; the picture list shows them anew too). The boards are drawn anew
    // on it, on Drawing, Prices and Catalogue raised without subjects; with
    // subjects, only the boards that draw one of them. A new color, variable
    // or page alone draws nothing.
    Appearance = 1u << 11,
};
Q_DECLARE_FLAGS(TVsk6ChangeKinds, TVsk6Change)
Q_DECLARE_OPERATORS_FOR_FLAGS(TVsk6ChangeKinds)

// Whether the change touches aKind: a changed document touches every kind.
inline bool Touches(TVsk6ChangeKinds aKinds, TVsk6Change aKind) {
    return aKinds.testFlag(aKind) || aKinds.testFlag(TVsk6Change::Document);
}

// Which boards the raises of one step of a delivery concern: every board for
// the kinds raised without subjects, else the boards that draw a subject a
// raise named.
class TVsk6ChangeScope {
public:
    // The kinds raised without subjects.
    TVsk6ChangeKinds Unscoped() const { return fUnscoped; }
    bool HasSubjects() const { return !fRaised.empty(); }
    // Whether a raise named a subject of what the board draws (aDrawn(), a
    // TVsk6Subjects), leaving out the raises whose change that board drew
    // itself. aDrawn is asked once, and only when another raise is left.
    template <class F> bool Names(F aDrawn, const TPmxDesignBoardModel *aBoard) const {
        std::optional<TVsk6Subjects> drawn;
        return std::ranges::any_of(fRaised, [&](const auto &aRaised) {
            if (aRaised.second == aBoard) return false;
            if (!drawn) drawn = aDrawn();
            return aRaised.first.Intersects(*drawn);
        });
    }

    void Add(TVsk6ChangeKinds aKinds, const TVsk6Subjects &aSubjects, const TPmxDesignBoardModel *aDrawnOn);

private:
    TVsk6ChangeKinds fUnscoped;
    std::vector<std::pair<TVsk6Subjects, const TPmxDesignBoardModel *>> fRaised;
};

// Delivers the raises to the views in two steps: Changed to what shows the
// document (the boards, the page list, the list and resource windows), then
// Settled to what shows the active window's selection (the tool panels, the
// property window, the main window's buttons), so these read what the others
// have become. One user action, one delivery: raises made during handler
// work (a guarded handler, an event the program dispatches; eventguard.h)
// are delivered together when the outermost handler work ends, that is when
// control returns to the event loop; a raise outside handler work is
// delivered at once. A raise made while the views follow a change is
// delivered after them, in the same delivery: all its raises reach Settled
// together.
class TVsk6Changes : public QObject, private TjxHandlerBracket {
    Q_OBJECT
public:
    explicit TVsk6Changes(QObject *aParent = nullptr);
    ~TVsk6Changes() override;

    // Delivers now, or when the outermost handler work or the delivery under way ends.
    void Raise(TVsk6ChangeKinds aKinds);
    void Raise(TVsk6Change aKind) { Raise(TVsk6ChangeKinds(aKind)); }
    // A change that concerns only the boards drawing one of the subjects: the
    // items or properties of a container, a color, variable or picture. The
    // board aDrawnOn drew the change itself (it edited its own items) and is
    // not drawn again for it. Without subjects, as Raise(aKinds).
    void Raise(TVsk6ChangeKinds aKinds, const TVsk6Subjects &aSubjects,
               const TPmxDesignBoardModel *aDrawnOn = nullptr);
    // How many deliveries reached Settled (tests).
    int Deliveries() const { return fDeliveries; }
    // While Changed is emitted: which boards the raises it delivers concern.
    const TVsk6ChangeScope &Scope() const { return fScope; }

Q_SIGNALS:
    void Changed(TVsk6ChangeKinds aKinds);
    void Settled(TVsk6ChangeKinds aKinds);

private:
    void HandlerWorkDone() noexcept override;
    void Deliver();

    TVsk6ChangeKinds fPending;
    TVsk6ChangeScope fPendingScope;
    TVsk6ChangeScope fScope;
    bool fDelivering = false;
    int fDeliveries = 0;
};

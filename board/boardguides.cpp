// Guide lines and the position undo list of the board.

#include "board/boardmodel.h"

#include "Pmx/container.h"
#include "Pmx/drawitem.h"
#include "Pmx/positiontypes.h"

#include <cmath>

// ---------------------------------------------------------------- guide lines

void TPmxDesignBoardModel::addHilfsLinie(bool Horizontal, double aValue) {
    // Adding a position that is already there replaces the line instead of doubling it: with 10,
    // 20, 30, adding 20 removes the old 20 and inserts the new one at index 1.
    deleteHilfsLinieAtPos(Horizontal, aValue);
    QList<double> &lines = HilfslinienList(Horizontal);
    // Before the first line that is larger; one that cannot be compared counts as larger.
    qsizetype at = 0;
    while (at < lines.size() && lines[at] <= aValue) ++at;
    lines.insert(at, aValue);
}

// A horizontal line is placed by a y value, so top and bottom go to the horizontal list and left
// and right to the vertical one.
void TPmxDesignBoardModel::addHilfsLinieAtSelectedDrawitem(TPmxConnectPosition Position) {
    for (TPmxDrawItem *item : Selection().Items()) {
        switch (Position) {
        case CpLeft: addHilfsLinie(false, item->Left().SimpleValue()); break;
        case CpRight: addHilfsLinie(false, item->Right().SimpleValue()); break;
        case CpTop: addHilfsLinie(true, item->Top().SimpleValue()); break;
        case CpBottom: addHilfsLinie(true, item->Bottom().SimpleValue()); break;
        case CpNone: break;
        }
    }
    // Drawn once for all items, because addHilfsLinie itself does not redraw.
    RefreshCacheBmp();
}

void TPmxDesignBoardModel::deleteAllHilfsLinie(bool Horizontal) {
    HilfslinienList(Horizontal).clear();
    RefreshCacheBmp();
}

// A number out of range is ignored, including the -1 that GetHilfsLinieNrFromPos returns for no
// hit. Later lines move down by one number.
void TPmxDesignBoardModel::deleteHilfsLinie(bool Horizontal, int Nr) {
    QList<double> &lines = HilfslinienList(Horizontal);
    if (Nr >= 0 && Nr < lines.size()) lines.removeAt(Nr);
}

// Removes one line at most, searching from the end.
void TPmxDesignBoardModel::deleteHilfsLinieAtPos(bool Horizontal, double aValue) {
    QList<double> &lines = HilfslinienList(Horizontal);
    for (qsizetype i = lines.size() - 1; i >= 0; --i)
        if (PmxSameValue(lines[i], aValue)) {
            lines.removeAt(i);
            return;
        }
}

int TPmxDesignBoardModel::GetHilfsLinieNrFromPos(bool Horizontal, double Pos) const {
    const QList<double> &lines = HilfslinienList(Horizontal);
    // The reach shrinks as the scale grows: 0.1 at scale 1, 0.05 at scale 2.
    const double reach = 0.1 / fScale;
    for (qsizetype i = lines.size() - 1; i >= 0; --i)
        if (std::fabs(lines[i] - Pos) <= reach) return static_cast<int>(i);
    return -1;
}

double TPmxDesignBoardModel::GetHilfsLiniePosFromNr(bool Horizontal, int Nr) const {
    const QList<double> &lines = HilfslinienList(Horizontal);
    return Nr >= 0 && Nr < lines.size() ? lines[Nr] : 0.0;
}

// ---------------------------------------------------------------- undo

void TPmxDesignBoardModel::DrawitemposToUndoList(TPmxDrawItem *aDrawItem) {
    if (!aDrawItem) return;
    // The entry holds the item's name, not a pointer, so it may outlive the item.
    fUndoList.AddItem(aDrawItem->Name(), aDrawItem->Left().SimpleValue(), aDrawItem->Top().SimpleValue());
}

void TPmxDesignBoardModel::AllSelectedDrawitemposToUndoList() {
    const QList<TPmxDrawItem *> items = Selection().Items();
    if (items.isEmpty()) return;
    // The marker goes in before the positions, because Undo works backwards and stops at it.
    AddMarkerToUndoList();
    for (TPmxDrawItem *item : items) DrawitemposToUndoList(item);
}

void TPmxDesignBoardModel::Undo() {
    const auto takeBack = [&] {
        // Newest entry first, so if an item was recorded twice since the marker, the older
        // position is written last and stands.
        while (!fUndoList.IsEmpty() && !fUndoList.Last().Marker) {
            const TPmxBoardUndoList::Entry &entry = fUndoList.Last();
            // An item no longer found by name is skipped, but its entry is still dropped.
            if (TPmxDrawItem *item = Drawitembyname(entry.Name)) {
                // Entries are read as thousandths: 12500 becomes 12.5.
                item->Left().SetSimpleValue(static_cast<double>(entry.Left) / 1000.0);
                item->Top().SetSimpleValue(static_cast<double>(entry.Top) / 1000.0);
            }
            // Comes last in the loop, since entry refers into the list.
            fUndoList.RemoveLast();
        }
    };
    const bool moved = !fUndoList.IsEmpty() && !fUndoList.Last().Marker && EditItems(takeBack);
    while (!fUndoList.IsEmpty() && fUndoList.Last().Marker) fUndoList.RemoveLast();
    // Nothing left to take back, or nothing moved by it: nothing to show anew.
    if (moved) NotifyDrawItemFieldNamesChanged();
}

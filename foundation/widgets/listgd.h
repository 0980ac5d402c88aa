#pragma once
// The sorted owner-data list that the list windows use. Rows show in the order
// of the header's sort column and direction; every row number that crosses its
// interface (Itemindex, the owner events, the selection and check-box stores)
// is the owner's row. Date cells are shown in the list's date formats.

#include "foundation/widgets/listcustom.h"

#include <vector>

class TjxListGd : public TjxListCustom {
    Q_OBJECT

public:
    explicit TjxListGd(QWidget *aOwner = nullptr);

    // Display position <-> owner row; numbers outside the order map to themselves.
    int DisplayToDataRow(int aPosition) const;
    int DataToDisplayRow(int aRow) const;

    bool GetSelected(int aRow) override;
    void SetSelected(int aRow, bool Value) override;
    bool GetChecked(int aCol, int aRow) override;
    void SetChecked(int aCol, int aRow, bool Value) override;
    // -1 while a resort runs.
    int GetItemindex() override;
    void SetItemindex(int Value) override;
    int GetItemCount() override;
    void GetItemData(QString &aDataString, TjxListDataType &aDataType, int aCol, int aRow) override;
    void GetItemBgColor(TColor &aColor, int aCol, int aRow) override;
    void SortColChanged() override;
    void Resort() override;

    bool SortEnabled() const { return Header().SortEnabled(); }
    void SetSortEnabled(bool value) { Header().SetSortEnabled(value); }
    int SortIndex() { return GetSortIndex(); }
    TLhSortType SortType() { return Header().SortCols().SortType(GetSortIndex()); }
    // The current display position, without mapping.
    int SortedItemIndex() { return GetLocalItemIndex(); }
    void SetSortedItemIndex(int value) { SetLocalItemIndex(value); }
    bool VisibleHeader() { return GetVisibleHeader(); }
    bool LastHeaderRowVisible() const { return Header().LastRowVisible(); }
    void SetLastHeaderRowVisible(bool value);
    QString highlightText() const { return HighlightText(); }
    void SethighlightText(const QString &value);
    // The list's own stores, by owner row, without events.
    bool ItemSelected(int aIndex) const { return LocalSelected(aIndex); }
    void SetItemSelected(int aIndex, bool value);
    bool ItemChecked(int aCol, int aIndex) const { return LocalChecked(aCol, aIndex); }
    void SetItemChecked(int aCol, int aIndex, bool value);

private:
    bool fResortInProgress = false;
    std::vector<int> fSortedRowFromLocalRowList;
    std::vector<int> fLocalRowFromSortedRowList;
};

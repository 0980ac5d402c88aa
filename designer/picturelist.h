#pragma once
// The document's picture list, shared by all its containers, with the
// resolution queries the reduced save needs.

#include "Pmx/picturelist.h"

class TVsk6DesignerBaseObject;

class TVsk6DesiPictureList : public TPmxPictureList {
    JX_CLASS(TVsk6DesiPictureList, TPmxPictureList)
public:
    TVsk6DesignerBaseObject *RootObject() const { return fRootObject; }
    void SetRootObject(TVsk6DesignerBaseObject *value) { fRootObject = value; }

    // The smallest and largest DPI of the bitmap items on the document's pages
    // (not templates or object groups) that show the entry; both 0 without.
    void MinMaxDpiFromPicturelistItem(const TPmxPictureListItem *aPmxPictureListItem, int &aMinDpi,
                                      int &aMaxDpi) const;
    int MinDpiFromPicturelistItem(const TPmxPictureListItem *aPmxPictureListItem) const;
    int MaxDpiFromPicturelistItem(const TPmxPictureListItem *aPmxPictureListItem) const;
    // Each entry's width for the reduced list: its pixel width, or, when its
    // smallest DPI on pages is above aMinDpi, pixel width x aMinDpi / that DPI
    // (integer division).
    void SetWidthBeimReduziertenSpeichernToAllPictureListItem(int aMinDpi);

private:
    TVsk6DesignerBaseObject *fRootObject = nullptr;
};

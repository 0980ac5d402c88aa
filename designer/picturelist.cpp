/*
 * Measures the resolution at which the document's pages show each picture and derives the width a
 * reduced save may shrink it to. One walk over the pages' draw items finds both DPI extremes, and
 * the two single-value queries each repeat it and keep one. The width pass runs that walk once per
 * entry, so its cost grows with entries times page items.
 */
#include "designer/picturelist.h"

#include "designer/baseobject.h"
#include "designer/pages.h"

#include "Pmx/container.h"
#include "Pmx/pictureitems.h"

#include <algorithm>

void TVsk6DesiPictureList::MinMaxDpiFromPicturelistItem(const TPmxPictureListItem *aPmxPictureListItem,
                                                        int &aMinDpi, int &aMaxDpi) const {
    aMinDpi = 0;
    aMaxDpi = 0;
    // The outputs are zeroed before this exit, so callers can read 0 as "no resolution known".
    if (!aPmxPictureListItem || !fRootObject) return;
    bool found = false;
    const TVsk6DesiSeitenListe &pages = *fRootObject->Seitenliste();
    for (int p = 0; p < pages.Count(); ++p) {
        TPmxContainer *page = pages.ContObjectByIndex(p);
        for (int i = 0; i < page->DrawItemCount(); ++i) {
            auto *bitmap = jx_cast<TPmxDIBitmap>(page->DrawItemByIndex(i));
            if (!bitmap || bitmap->PictureListId() != aPmxPictureListItem->Id()) continue;
            const int dpi = bitmap->GetDPI();
            // The first match replaces the initial 0, which would otherwise stay the minimum for
            // good.
            aMinDpi = found ? std::min(aMinDpi, dpi) : dpi;
            aMaxDpi = found ? std::max(aMaxDpi, dpi) : dpi;
            found = true;
        }
    }
}

int TVsk6DesiPictureList::MinDpiFromPicturelistItem(const TPmxPictureListItem *aPmxPictureListItem) const {
    int minDpi = 0, maxDpi = 0;
    MinMaxDpiFromPicturelistItem(aPmxPictureListItem, minDpi, maxDpi);
    return minDpi;
}

int TVsk6DesiPictureList::MaxDpiFromPicturelistItem(const TPmxPictureListItem *aPmxPictureListItem) const {
    int minDpi = 0, maxDpi = 0;
    MinMaxDpiFromPicturelistItem(aPmxPictureListItem, minDpi, maxDpi);
    return maxDpi;
}

void TVsk6DesiPictureList::SetWidthBeimReduziertenSpeichernToAllPictureListItem(int aMinDpi) {
    for (int i = 0; i < Count(); ++i) {
        TPmxPictureListItem *entry = ItemByIndex(i);
        const int width = entry->Width();
        const int minDpi = MinDpiFromPicturelistItem(entry);
        // Width 3000 shown at 300 DPI with aMinDpi 150 gives 1500. An entry on no page has minDpi
        // 0 and keeps its width, which also avoids dividing by zero. The product is formed in 64
        // bits because width times DPI can exceed an int.
        entry->SetWidthBeimReduziertenSpeichern(
            minDpi > 0 && minDpi > aMinDpi ? static_cast<int>(qint64(width) * aMinDpi / minDpi) : width);
    }
}

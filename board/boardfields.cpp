// Item fields across the selection: one merged value for all selected items,
// the field list of the selection, choice values, and writing a value into
// every selected item.

#include "board/boardmodel.h"

#include "Pmx/drawitem.h"
#include "Pmx/fieldtable.h"
#include "foundation/convert.h"

#include <QPainter>

#include <cmath>
#include <utility>

namespace {
// The common value of the items, visited in order: two non-zero values that
// differ give the zero value; otherwise the last value visited stands (so a
// zero between two different values lets the later one through).
template <class T, class Get, class IsZero, class Differ>
T Merged(const QList<TPmxDrawItem *> &aItems, Get aGet, IsZero aIsZero, Differ aDiffer) {
    const TPmxFieldRowMemo rows; // the field looked up once per kind, not per item
    T result{};
    T previous{};
    for (TPmxDrawItem *item : aItems) {
        T value = aGet(item);
        // With the numbers 5, 0, 7 the 0 passes unchecked, and 7 is then compared with that 0
        // only, so 7 is returned. 5, 7 returns 0 at once, and 5, 0 returns 0 because the last
        // value stands even when it is zero.
        if (!aIsZero(value) && !aIsZero(previous) && aDiffer(value, previous)) return T{};
        result = value;
        // Moved only after result has taken its copy; the other way round, a text result would be
        // read from an emptied string.
        previous = std::move(value);
    }
    return result;
}

// Empty text plays the part of zero. Texts that SameTextAscii accepts as equal do not conflict,
// and the spelling of the last item is the one returned.
QString MergedText(const QList<TPmxDrawItem *> &aItems, const std::function<QString(TPmxDrawItem *)> &aGet) {
    return Merged<QString>(
        aItems, aGet, [](const QString &v) { return v.isEmpty(); },
        [](const QString &a, const QString &b) { return !SameTextAscii(a, b); });
}

// The value of the last item visited, or the fallback without items.
template <class T, class Get>
T LastValue(const QList<TPmxDrawItem *> &aItems, Get aGet, T aFallback) {
    const TPmxFieldRowMemo rows;
    // The fallback survives only an empty list. Differing values are not noticed here: each item
    // overwrites the result of the one before.
    T result = aFallback;
    for (TPmxDrawItem *item : aItems) result = aGet(item);
    return result;
}

// The picture object of the last item visited; nullptr without items.
TObject *LastPicture(const QList<TPmxDrawItem *> &aItems, TObject *(TPmxDrawItem::*aField)(const QString &),
                     const QString &aFieldName) {
    // T is named explicitly so that the nullptr fallback converts to TObject *; the member pointer
    // lets one function serve the five picture getters.
    return LastValue<TObject *>(aItems, [&](TPmxDrawItem *item) { return (item->*aField)(aFieldName); }, nullptr);
}
} // namespace

// ---------------------------------------------------------------- reading

void TPmxDesignBoardModel::GetItemFieldNames(TStringList &aItemnames) {
    // Every name is asked of every selected item, twice.
    const TPmxFieldRowMemo rows;
    // Sorted and ignoring duplicates, this list becomes the union of the field names: a field
    // shared by three items yields one line.
    TStringList names;
    names.SetSorted(true);
    names.SetDuplicates(TDuplicates::dupIgnore);
    // Reused for every item. A name left in it from the item before would do no harm, since names
    // already holds it.
    TStringList own;
    for (TPmxDrawItem *item : Selection().Items()) {
        item->GetFieldNames(own);
        names.AddStrings(own);
    }
    TStringList lines;
    lines.SetSorted(true);
    lines.SetDuplicates(TDuplicates::dupAccept);
    for (int i = 0; i < names.Count(); ++i) {
        const QString &name = names[i];
        // The merged value, so a field on which the selected items disagree is listed with empty
        // text.
        QString value = GetFieldValueAsPropertyString(name);
        // Only text fields go past the host, which may replace the value before it is listed. The
        // line therefore shows the host's text, not necessarily the stored one.
        if (GetFieldNameTypeFromSelectedDrawItems(name) == FtString)
            DrawItemStringfieldchangeValueBeforePropEd(name, value);
        lines.Add(name + QLatin1Char('\t') + value);
    }
    // The caller's list is touched only now, when all lines are ready. If a host callback throws
    // earlier, it keeps its former content.
    aItemnames.BeginUpdate();
    aItemnames.Clear();
    aItemnames.AddStrings(lines);
    aItemnames.EndUpdate();
}

// The first selected item that knows the field decides the type. Items without it answer FtNone
// and are passed over, so a field that only some of the selected items have still gets its type.
TPmxFieldtype TPmxDesignBoardModel::GetFieldNameTypeFromSelectedDrawItems(const QString &aFieldName) const {
    const TPmxFieldRowMemo rows;
    for (TPmxDrawItem *item : Selection().Items())
        if (const TPmxFieldtype type = item->GetFieldNameType(aFieldName); type != FtNone) return type;
    return FtNone;
}

QString TPmxDesignBoardModel::GetFieldValueAsPropertyString(const QString &aFieldName) const {
    return MergedText(Selection().Items(), [&](TPmxDrawItem *item) { return item->FieldValueAsPropertyString(aFieldName); });
}

QString TPmxDesignBoardModel::GetStringField(const QString &aFieldName) const {
    return MergedText(Selection().Items(), [&](TPmxDrawItem *item) { return item->GetStringField(aFieldName); });
}

// Anything up to 1e-12 counts as zero and gives way to other values. The limit of 1e-16 for a
// difference is finer than the spacing of doubles from 0.5 upwards, so there two values must be
// exactly equal: 10.0 and 10.5 give 0.0.
double TPmxDesignBoardModel::GetFloatField(const QString &aFieldName) const {
    return Merged<double>(
        Selection().Items(), [&](TPmxDrawItem *item) { return item->GetFloatField(aFieldName); },
        [](double v) { return std::fabs(v) <= 1e-12; }, [](double a, double b) { return std::fabs(a - b) > 1e-16; });
}

// A result of 0 has several readings: all items hold 0, two values differ (3 and 4), the last item
// holds 0, or nothing is selected. Callers cannot tell these apart.
int TPmxDesignBoardModel::GetIntegerField(const QString &aFieldName) const {
    return Merged<int>(
        Selection().Items(), [&](TPmxDrawItem *item) { return item->GetIntegerField(aFieldName); },
        [](int v) { return v == 0; }, [](int a, int b) { return a != b; });
}

// Colours are not merged: in a mixed selection the last item's colour is returned, with no sign
// that the others differ.
TColor TPmxDesignBoardModel::GetColorField(const QString &aFieldName) const {
    return LastValue<TColor>(Selection().Items(), [&](TPmxDrawItem *item) { return item->GetColorField(aFieldName); },
                             clWhite);
}

bool TPmxDesignBoardModel::GetBooleanField(const QString &aFieldName) const {
    return LastValue<bool>(Selection().Items(), [&](TPmxDrawItem *item) { return item->GetBooleanField(aFieldName); },
                           false);
}

// Every item gets the same list in turn, so the final content depends on how the item's own method
// treats lines already there. Without a selection the list stays as the caller passed it.
void TPmxDesignBoardModel::GetStringLinesField(const QString &aFieldName, TStringList &Value) const {
    for (TPmxDrawItem *item : Selection().Items()) item->GetStringLinesField(aFieldName, Value);
}

TObject *TPmxDesignBoardModel::GetBitmapField(const QString &aFieldName) const {
    return LastPicture(Selection().Items(), &TPmxDrawItem::BitmapField, aFieldName);
}

TObject *TPmxDesignBoardModel::GetMetafileField(const QString &aFieldName) const {
    return LastPicture(Selection().Items(), &TPmxDrawItem::MetafileField, aFieldName);
}

TObject *TPmxDesignBoardModel::GetPdfDocumentField(const QString &aFieldName) const {
    return LastPicture(Selection().Items(), &TPmxDrawItem::PdfDocumentField, aFieldName);
}

TObject *TPmxDesignBoardModel::GetJpegImageField(const QString &aFieldName) const {
    return LastPicture(Selection().Items(), &TPmxDrawItem::JpegImageField, aFieldName);
}

TObject *TPmxDesignBoardModel::GetPngObjectField(const QString &aFieldName) const {
    return LastPicture(Selection().Items(), &TPmxDrawItem::PngObjectField, aFieldName);
}

// Unlike the picture getters, this takes the first item that has such a position and stops.
// EditPositionField writes through the returned pointer.
TPmxPosition *TPmxDesignBoardModel::GetPositionField(const QString &aFieldName) const {
    for (TPmxDrawItem *item : Selection().Items())
        if (TPmxPosition *position = item->GetPositionField(aFieldName)) return position;
    return nullptr;
}

int TPmxDesignBoardModel::HasStringFieldVorgaben(const QString &aFieldName) const {
    return LastValue<int>(
        Selection().Items(), [&](TPmxDrawItem *item) { return item->HasStringFieldVorgaben(aFieldName); }, 0);
}

// Gathers the choices of all selected items, whereas HasStringFieldVorgaben reports the answer of
// the last item only.
void TPmxDesignBoardModel::GetStringFieldVorgaben(const QString &aFieldName, TStringList &aVorgaben) {
    TStringList values;
    values.SetSorted(true);
    values.SetDuplicates(TDuplicates::dupIgnore);
    TStringList own;
    for (TPmxDrawItem *item : Selection().Items()) {
        item->GetStringFieldVorgaben(aFieldName, own);
        values.AddStrings(own);
        // The host is handed the collected list itself, once per item, so it can also see or
        // change what earlier items contributed.
        DrawItemAdditionalStringFieldVorgaben(item, aFieldName, values);
    }
    aVorgaben.Clear();
    aVorgaben.AddStrings(values);
}

// ---------------------------------------------------------------- writing

template <class Set, class After>
void TPmxDesignBoardModel::SetFieldOnSelection(Set aSet, bool aMeasure, After aAfter) {
    // Held by value, so the loops below do not depend on the selection staying the same while host
    // callbacks run.
    const QList<TPmxDrawItem *> items = Selection().Items();
    const auto write = [&] {
        if (aMeasure) {
            // Each item is measured once on the cache's canvas, so that sizes
            // that follow the content are right before the next redraw.
            QPainter painter(&fCacheBmp);
            TCanvas canvas(painter);
            // The order matters: the size is taken from the new value, and aAfter already sees the
            // item with that size. The painter ends with this block, before EditItems returns,
            // which leaves the cache image free for other painting.
            for (TPmxDrawItem *item : items) {
                aSet(item);
                item->RefreshSizeFromContent(canvas);
                aAfter(item);
            }
        } else {
            for (TPmxDrawItem *item : items) {
                aSet(item);
                aAfter(item);
            }
        }
    };
    if (items.isEmpty()) return;
    // An item that refused the value changed nothing: nothing to show anew.
    bool changed = false;
    try {
        // The writing happens inside this call; the lambda above only describes it.
        changed = EditItems(write);
    } catch (...) {
        // What was set before the error is shown as it now is.
        NotifyDrawItemFieldNamesChanged();
        throw;
    }
    if (changed) NotifyDrawItemFieldNamesChanged();
}

namespace {
constexpr auto kNothing = [](TPmxDrawItem *) {};
} // namespace

void TPmxDesignBoardModel::SetStringField(const QString &aFieldName, const QString &Value) {
    // Tested once before the loop, as the field name is the same for every item.
    const bool dataField1 = TPmxDrawItem::IsFieldName(aFieldName, jxLng_cPmxDiDatafield1);
    SetFieldOnSelection([&](TPmxDrawItem *item) { item->SetStringField(aFieldName, Value); }, true,
                        [&](TPmxDrawItem *item) {
                            if (dataField1) DrawItemDataField1Changed(item);
                        });
}

void TPmxDesignBoardModel::SetFloatField(const QString &aFieldName, double Value) {
    SetFieldOnSelection([&](TPmxDrawItem *item) { item->SetFloatField(aFieldName, Value); }, true, kNothing);
}

void TPmxDesignBoardModel::SetIntegerField(const QString &aFieldName, int Value) {
    SetFieldOnSelection([&](TPmxDrawItem *item) { item->SetIntegerField(aFieldName, Value); }, true, kNothing);
}

// Passes false for measuring, so no painter is opened on the cache.
void TPmxDesignBoardModel::SetColorField(const QString &aFieldName, TColor Value) {
    SetFieldOnSelection([&](TPmxDrawItem *item) { item->SetColorField(aFieldName, Value); }, false, kNothing);
}

void TPmxDesignBoardModel::SetBooleanField(const QString &aFieldName, bool Value) {
    SetFieldOnSelection([&](TPmxDrawItem *item) { item->SetBooleanField(aFieldName, Value); }, true, kNothing);
}

void TPmxDesignBoardModel::SetStringLinesField(const QString &aFieldName, const TStringList &Value) {
    SetFieldOnSelection([&](TPmxDrawItem *item) { item->SetStringLinesField(aFieldName, Value); }, true, kNothing);
}

void TPmxDesignBoardModel::SetPositionField(const QString &aFieldName, TPmxPosition &aValue) {
    SetFieldOnSelection([&](TPmxDrawItem *item) { item->SetPositionField(aFieldName, aValue); }, false, kNothing);
}

// Lets aSave change one position, then hands the result to every selected item. Does nothing if no
// selected item has the field.
void TPmxDesignBoardModel::EditPositionField(const QString &aFieldName,
                                             const std::function<void(TPmxPosition &)> &aSave) {
    TPmxPosition *shown = GetPositionField(aFieldName);
    if (!shown) return;
    bool saved = false;
    SetFieldOnSelection(
        [&](TPmxDrawItem *item) {
            // aSave runs once, at the first item's turn, so that its change falls within the edit.
            // If the first item lacks the field and the second has it, the second's position is
            // changed during the first's turn. That second item is later given its own position
            // object.
            if (!std::exchange(saved, true)) aSave(*shown);
            item->SetPositionField(aFieldName, *shown);
        },
        false, kNothing);
}

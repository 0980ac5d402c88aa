// The fields of the draw-item base, reached by name, and the operations that
// serve every kind's fields from the field tables.

#include "Pmx/container.h"
#include "Pmx/drawitem.h"
#include "Pmx/fieldtable.h"
#include "Pmx/pmxprocs.h"
#include "Pmx/textitem.h"
#include "foundation/convert.h"
#include "foundation/exceptions.h"
#include "foundation/notifier.h"
#include "foundation/stringlist.h"

#include <QScopeGuard>

#include <map>
#include <tuple>
#include <vector>

// ------------------------------------------------------------ tables

namespace {
using THasAccessor = bool (*)(const TPmxFieldRow &);

// While a TPmxFieldRowMemo lives: the rows found, by table, accessor and
// name, and the names of each table's rows.
thread_local int tMemoDepth = 0;
// Kept per thread, so a memo on one thread leaves lookups on another alone. The table in the key
// is that of the item's own kind, so items of one kind share their entries. The accessor belongs
// in the key because the same name can lead to one row for reading and another for writing. A null
// row records a search that found nothing.
thread_local std::map<std::tuple<const TPmxFieldTable *, THasAccessor, QString>, const TPmxFieldRow *> tMemoRows;
// Entry i is the name of row i of the table; FieldRow relies on the two running in parallel.
thread_local std::map<const TPmxFieldTable *, std::vector<QString>> tMemoNames;
} // namespace

// Counts instead of setting a flag, so memos may nest.
TPmxFieldRowMemo::TPmxFieldRowMemo() { ++tMemoDepth; }

// Only the end of the outermost memo drops the caches. Names come from LanguageText, so a text
// that changes while a memo lives goes unnoticed until then.
TPmxFieldRowMemo::~TPmxFieldRowMemo() {
    if (--tMemoDepth > 0) return;
    tMemoRows.clear();
    tMemoNames.clear();
}

// A fixed name wins over the language item. Otherwise the text is fetched anew on each call, which
// is the cost the memo saves.
QString TPmxFieldRow::Name() const {
    return FixedName ? QString::fromUtf8(FixedName) : TPmxDrawItem::LanguageText(Item);
}

// FieldRow's memo branch compares cached names with SameTextAscii as well; both must use the same
// comparison, or a lookup would depend on whether a memo lives.
bool TPmxFieldRow::Matches(const QString &aFieldName) const { return SameTextAscii(aFieldName, Name()); }

// The result points into Rows, so it is valid only as long as the table.
const TPmxFieldRow *TPmxFieldTable::Find(const QString &aFieldName) const {
    for (const TPmxFieldRow &row : Rows)
        if (row.Matches(aFieldName)) return &row;
    return nullptr;
}

namespace {
// The first row of the name, from the item's kind to the base, that has the
// accessor (any row of the name when none is asked for).
const TPmxFieldRow *FieldRow(const TPmxDrawItem &aItem, const QString &aFieldName, THasAccessor aHas = nullptr) {
    // Each table offers just its first row of the name. If that row lacks the accessor, the search
    // goes on in the base table, not in later rows of the same one. So a kind may redefine a name
    // with a getter alone, and writing still reaches the base's setter.
    const auto find = [&]() -> const TPmxFieldRow * {
        for (const TPmxFieldTable *table = &aItem.FieldTable(); table; table = table->Base) {
            const TPmxFieldRow *row = nullptr;
            if (tMemoDepth == 0) {
                row = table->Find(aFieldName);
            } else {
                // The first visit to a table under the memo collects the names of its rows,
                // unlisted ones included, so that the indices match Rows. Later lookups only
                // compare strings.
                auto [names, added] = tMemoNames.try_emplace(table);
                if (added)
                    for (const TPmxFieldRow &r : table->Rows) names->second.push_back(r.Name());
                for (size_t i = 0; i < names->second.size() && !row; ++i)
                    if (SameTextAscii(aFieldName, names->second[i])) row = &table->Rows[i];
            }
            if (row && (!aHas || aHas(*row))) return row;
        }
        return nullptr;
    };
    if (tMemoDepth == 0) return find();
    const auto [it, added] = tMemoRows.try_emplace({&aItem.FieldTable(), aHas, aFieldName}, nullptr);
    // find() touches tMemoNames but not tMemoRows, so the entry just made is still valid when the
    // result is stored. A miss stays null and is not searched for again.
    if (added) it->second = find();
    return it->second;
}

// The frame names and their sides, in the order of the field list. The width
// of an item whose width follows its content is not written.
TPmxFieldRow Frame(TjxLanguageItems_Pmx aItem, TPmxPositionAnchorSideEnum aSide) {
    // Number and position accessors work on the same TPmxPosition. The field reports FTPosition as
    // its type, yet GetFloatField and SetFloatField serve it too, through SimpleValue and
    // SetSimpleValue.
    return TPmxField<TPmxDrawItem>(aItem, FTPosition)
        .Float([aSide](TPmxDrawItem &i) { return i.PositionByAnchorSide(aSide).SimpleValue(); },
               [aSide](TPmxDrawItem &i, double v) {
                   // Only stWidth is held back, and silently: the caller gets no sign that the
                   // value was dropped.
                   if (aSide != stWidth || !i.WidthFollowsContent()) i.PositionByAnchorSide(aSide).SetSimpleValue(v);
               })
        .Position([aSide](TPmxDrawItem &i) { return &i.PositionByAnchorSide(aSide); });
}
} // namespace

// Compares with the item's current language text alone and looks in no table, so it also holds for
// items that have no row.
bool TPmxDrawItem::IsFieldName(const QString &aFieldName, TjxLanguageItems_Pmx aItem) {
    return SameTextAscii(aFieldName, LanguageText(aItem));
}

const TPmxFieldTable &TPmxDrawItem::Fields() {
    using F = TPmxField<TPmxDrawItem>;
    // Built once, on the first call, and then kept, so row pointers into it stay valid. The null
    // base ends every walk along Base. The order of the rows is the order GetFieldNames reports.
    // Rows hold language items, not texts, so the table need not be rebuilt for another language.
    static const TPmxFieldTable table(nullptr, {
        F(jxLng_cPmxDiFixedOnDesignBoard, FtBoolean)
            .Boolean([](TPmxDrawItem &i) { return i.GetFixedOnDesignboard(); },
                     [](TPmxDrawItem &i, bool v) { i.SetFixedOnDesignboard(v); }),
        Frame(jxLng_cPmxDiFrameLeft, stLeft),
        Frame(jxLng_cPmxDiFrameTop, stTop),
        Frame(jxLng_cPmxDiFrameRight, stRight),
        Frame(jxLng_cPmxDiFrameBottom, stBottom),
        Frame(jxLng_cPmxDiFrameWidth, stWidth),
        Frame(jxLng_cPmxDiFrameHeight, stHeight),
        Frame(jxLng_cPmxDiFrameCenterHor, stHorizontalCenterBetweenLeftRight),
        Frame(jxLng_cPmxDiFrameCenterVer, stVerticalCenterBetweenTopBottom),
        F(jxLng_cPmxDiLayerNr, FtInteger)
            .Integer([](TPmxDrawItem &i) { return int(i.FLayerNr); },
                     [](TPmxDrawItem &i, int v) {
                         // FLayerNr is stored in eight bits: without this check 256 would become 0
                         // and -1 would become 255. The throw comes before the assignment, so the
                         // old layer number remains.
                         if (v < 0 || v > 255)
                             throw EjxArgumentOutOfRangeException(
                                 QStringLiteral("TPmxDrawItem.SetIntegerField -> Wertebereich ausserhalb: ") +
                                 QString::number(v));
                         i.FLayerNr = static_cast<quint8>(v);
                     }),
        F(jxLng_cPmxDiDatafield1, FtString)
            .String([](TPmxDrawItem &i) { return i.GetDatenfeld1(); },
                    [](TPmxDrawItem &i, const QString &v) { i.SetDatenfeld1(v); })
            .Values([](TPmxDrawItem &, TStringList &) {}), // the host adds the data fields
        F(jxLng_cPmxDiAusblendenBezugsElement, FtString)
            .String([](TPmxDrawItem &i) { return i.fAusblendenBezugsElement; },
                    [](TPmxDrawItem &i, const QString &v) { i.fAusblendenBezugsElement = v; })
            .Values([](TPmxDrawItem &i, TStringList &l) {
                // the container's text items in z-order, without the item itself
                if (!i.fParentContainer) return;
                // The item is recognised by its name, not its address, so another text item with
                // the same name is left out as well.
                for (const TPmxDrawItem *item : i.fParentContainer->Itemlist())
                    if (item->Is<TPmxDIText>() && !SameTextAscii(item->Name(), i.FName)) l.Add(item->Name());
            }),
        // readable and writable, but edited apart from the field list
        F(jxLng_cPmxDiItemName, FtString)
            .Unlisted()
            .String([](TPmxDrawItem &i) { return i.Name(); }, [](TPmxDrawItem &i, const QString &v) { i.SetName(v); }),
        // the old connect data: known by name and type, with value lists, without values
        F(jxLng_cPmxDiConnectTo, FtString).Unlisted().Values([](TPmxDrawItem &i, TStringList &l) {
            // the container's item names, sorted, without the item's own
            if (!i.fParentContainer) return;
            i.fParentContainer->ItemNamesToStrings(l, true);
            // Runs backwards because Delete moves the following entries down; going forwards, the
            // entry after a deleted one would be skipped.
            for (int k = l.Count() - 1; k >= 0; --k)
                if (SameTextAscii(l[k], i.FName)) l.Delete(k);
        }),
        F(jxLng_cPmxDiConnectPosition, FtString).Unlisted().Values([](TPmxDrawItem &, TStringList &l) {
            for (auto item : {jxLng_cPmxDiLeft, jxLng_cPmxDiRight, jxLng_cPmxDiTop, jxLng_cPmxDiBottom})
                l.Add(LanguageText(item));
        }),
        F(jxLng_cPmxDiConnectPositionBuendig, FtString).Unlisted().Values([](TPmxDrawItem &i, TStringList &l) {
            l.Add(LanguageText(jxLng_cPmxDiNone));
            // The choices lie across the connected side: CpLeft offers none, top and bottom, while
            // CpTop offers none, left and right. With any other position "none" is the only
            // choice.
            if (i.FConnectPosition == CpLeft || i.FConnectPosition == CpRight) {
                l.Add(LanguageText(jxLng_cPmxDiTop));
                l.Add(LanguageText(jxLng_cPmxDiBottom));
            } else if (i.FConnectPosition == CpTop || i.FConnectPosition == CpBottom) {
                l.Add(LanguageText(jxLng_cPmxDiLeft));
                l.Add(LanguageText(jxLng_cPmxDiRight));
            }
        }),
        F(jxLng_cPmxDiConnectDistance, Ftfloat).Unlisted(),
    });
    return table;
}

// ------------------------------------------------------------ operations

void TPmxDrawItem::GetFieldNames(TStringList &aFieldnames) {
    // the base's names first, then each derived kind's
    QList<const TPmxFieldTable *> tables;
    // The walk goes from the kind to the base, so prepending turns the order round.
    for (const TPmxFieldTable *table = &FieldTable(); table; table = table->Base) tables.prepend(table);
    // Earlier content of the list is lost. A listed name that occurs in both a kind and its base
    // is added once for each.
    aFieldnames.Clear();
    for (const TPmxFieldTable *table : tables)
        for (const TPmxFieldRow &row : table->Rows)
            if (row.Listed) aFieldnames.Add(row.Name());
}

// Asks for no accessor, so the row nearest the kind decides the type, even if a getter later takes
// its value from a base row. Unlisted fields are found too.
TPmxFieldtype TPmxDrawItem::GetFieldNameType(const QString &aFieldName) {
    const TPmxFieldRow *row = FieldRow(*this, aFieldName);
    return row ? row->Type : FtNone;
}

// Nothing is converted: a field without a string getter gives an empty string, just like an
// unknown name or an empty value.
QString TPmxDrawItem::GetStringField(const QString &aFieldName) {
    const TPmxFieldRow *row = FieldRow(*this, aFieldName, [](const TPmxFieldRow &r) { return bool(r.GetString); });
    return row ? row->GetString(*this) : QString();
}

// Searches by language item instead of by name, so neither the current language nor the memo
// matters. Rows with a fixed name are passed over, since their Item does not name them. Unlike
// FieldRow, it checks further rows of the same table when one has no getter.
QString TPmxDrawItem::StringFieldOf(TjxLanguageItems_Pmx aField) {
    for (const TPmxFieldTable *table = &FieldTable(); table; table = table->Base)
        for (const TPmxFieldRow &row : table->Rows)
            if (!row.FixedName && row.Item == aField && row.GetString) return row.GetString(*this);
    return QString();
}

// An unknown name and a field without a string setter are both ignored without an error. The other
// setters by name do the same.
void TPmxDrawItem::SetStringField(const QString &aFieldName, const QString &Value) {
    if (const TPmxFieldRow *row = FieldRow(*this, aFieldName, [](const TPmxFieldRow &r) { return bool(r.SetString); }))
        row->SetString(*this, Value);
}

// 0.0 may also mean that there is no getter: the base's row for jxLng_cPmxDiConnectDistance has
// type Ftfloat but no accessors.
double TPmxDrawItem::GetFloatField(const QString &aFieldName) {
    const TPmxFieldRow *row = FieldRow(*this, aFieldName, [](const TPmxFieldRow &r) { return bool(r.GetFloat); });
    return row ? row->GetFloat(*this) : 0.0;
}

void TPmxDrawItem::SetFloatField(const QString &aFieldName, double Value) {
    if (const TPmxFieldRow *row = FieldRow(*this, aFieldName, [](const TPmxFieldRow &r) { return bool(r.SetFloat); }))
        row->SetFloat(*this, Value);
}

int TPmxDrawItem::GetIntegerField(const QString &aFieldName) {
    const TPmxFieldRow *row = FieldRow(*this, aFieldName, [](const TPmxFieldRow &r) { return bool(r.GetInteger); });
    return row ? row->GetInteger(*this) : 0;
}

// Exceptions from the row's setter reach the caller, such as the one for a layer number outside 0
// to 255.
void TPmxDrawItem::SetIntegerField(const QString &aFieldName, int Value) {
    if (const TPmxFieldRow *row =
            FieldRow(*this, aFieldName, [](const TPmxFieldRow &r) { return bool(r.SetInteger); }))
        row->SetInteger(*this, Value);
}

// White stands for a missing field or getter, so it can't be told from a field that is really
// white.
TColor TPmxDrawItem::GetColorField(const QString &aFieldName) {
    const TPmxFieldRow *row = FieldRow(*this, aFieldName, [](const TPmxFieldRow &r) { return bool(r.GetColor); });
    return row ? row->GetColor(*this) : clWhite;
}

void TPmxDrawItem::SetColorField(const QString &aFieldName, TColor Value) {
    if (const TPmxFieldRow *row = FieldRow(*this, aFieldName, [](const TPmxFieldRow &r) { return bool(r.SetColor); }))
        row->SetColor(*this, Value);
}

bool TPmxDrawItem::GetBooleanField(const QString &aFieldName) {
    const TPmxFieldRow *row = FieldRow(*this, aFieldName, [](const TPmxFieldRow &r) { return bool(r.GetBoolean); });
    return row && row->GetBoolean(*this);
}

void TPmxDrawItem::SetBooleanField(const QString &aFieldName, bool Value) {
    if (const TPmxFieldRow *row =
            FieldRow(*this, aFieldName, [](const TPmxFieldRow &r) { return bool(r.SetBoolean); }))
        row->SetBoolean(*this, Value);
}

// Without a matching row Value keeps its old lines; a caller that reuses a list must clear it
// first.
void TPmxDrawItem::GetStringLinesField(const QString &aFieldName, TStringList &Value) {
    if (const TPmxFieldRow *row = FieldRow(*this, aFieldName, [](const TPmxFieldRow &r) { return bool(r.GetLines); }))
        row->GetLines(*this, Value);
}

void TPmxDrawItem::SetStringLinesField(const QString &aFieldName, const TStringList &Value) {
    if (const TPmxFieldRow *row = FieldRow(*this, aFieldName, [](const TPmxFieldRow &r) { return bool(r.SetLines); }))
        row->SetLines(*this, Value);
}

namespace {
// The type is checked after the search, which does not go on if it differs. Asking for a PNG on a
// field whose row is a bitmap thus gives null, not the bitmap object.
TObject *PictureOf(TPmxDrawItem &aItem, const QString &aFieldName, TPmxFieldtype aType) {
    const TPmxFieldRow *row = FieldRow(aItem, aFieldName, [](const TPmxFieldRow &r) { return bool(r.Picture); });
    return row && row->Type == aType ? row->Picture(aItem) : nullptr;
}
} // namespace

TObject *TPmxDrawItem::BitmapField(const QString &aFieldName) { return PictureOf(*this, aFieldName, FtBitmap); }
TObject *TPmxDrawItem::MetafileField(const QString &aFieldName) { return PictureOf(*this, aFieldName, FtMetafile); }
TObject *TPmxDrawItem::JpegImageField(const QString &aFieldName) { return PictureOf(*this, aFieldName, FtJpeg); }
TObject *TPmxDrawItem::PngObjectField(const QString &aFieldName) { return PictureOf(*this, aFieldName, FtPNG); }
TObject *TPmxDrawItem::PdfDocumentField(const QString &aFieldName) { return PictureOf(*this, aFieldName, FtPdf); }

// The answer is 2 or 0, never 1. It tells that the row has a value list, not that the list has
// entries: jxLng_cPmxDiDatafield1 gives 2 though its function adds nothing here.
int TPmxDrawItem::HasStringFieldVorgaben(const QString &aFieldName) {
    return FieldRow(*this, aFieldName, [](const TPmxFieldRow &r) { return bool(r.Values); }) ? 2 : 0;
}

void TPmxDrawItem::GetStringFieldVorgaben(const QString &aFieldName, TStringList &aVorgaben) {
    aVorgaben.BeginUpdate();
    // Pairs with BeginUpdate on every way out, also when a row's Values function throws.
    const auto endUpdate = qScopeGuard([&] { aVorgaben.EndUpdate(); });
    aVorgaben.Clear();
    // The empty choice comes first, and the rows' functions add theirs behind it. For a field
    // without a value list it is the only entry.
    aVorgaben.Add(QString());
    if (const TPmxFieldRow *row = FieldRow(*this, aFieldName, [](const TPmxFieldRow &r) { return bool(r.Values); }))
        row->Values(*this, aVorgaben);
}

// The type picks the getter, which then searches for its own row, so most values take two lookups.
// Pictures, string lists and custom fields give only a fixed label, not their content.
QString TPmxDrawItem::FieldValueAsPropertyString(const QString &aFieldName) {
    switch (GetFieldNameType(aFieldName)) {
    case FtNone: return QString();
    case FTCustom: return QStringLiteral("Custom Field");
    case FtStrings: return QStringLiteral("Strings Field");
    case FtBitmap: return QStringLiteral("Bitmap Field");
    case FtJpeg: return QStringLiteral("Jpeg Field");
    case FtPNG: return QStringLiteral("PNG Field");
    case FtPdf: return QStringLiteral("PDF Field");
    case FtMetafile: return QStringLiteral("Metafile Field");
    case FTPosition: {
        // Null if no row of the name has a position accessor, even though the type says
        // FTPosition.
        TPmxPosition *position = GetPositionField(aFieldName);
        return position ? position->DescribingText() : QString();
    }
    case FtBoolean: return LanguageText(GetBooleanField(aFieldName) ? jxLng_cPmxLngJa : jxLng_cPmxLngNein);
    case FtString: return GetStringField(aFieldName);
    case Ftfloat: return PmxFloatText(GetFloatField(aFieldName));
    case FtInteger: return QString::number(GetIntegerField(aFieldName));
    case FtColor: return ColorToRGBCMYKText(GetColorField(aFieldName));
    }
    // Reached only by a type value that has no case above.
    return QString();
}

void TPmxDrawItem::customPropertydialog(const QString &aFieldName, const QList<TPmxDrawItem *> &aSelectedItems,
                                        bool &IsUsed) {
    // Looks in the base's own table, not in FieldTable(), so fields that only a derived kind
    // defines show no notice. Among the base's rows, those built by Frame have a position.
    if (const TPmxFieldRow *row = Fields().Find(aFieldName); row && row->Position)
        MsgNotice(QStringLiteral("CustomPropertyDialog ") + aFieldName + QStringLiteral("  ") +
                  QString::number(aSelectedItems.size()));
    // Set for every field, whether or not a notice was shown.
    IsUsed = true;
}

QString TPmxDrawItem::GetStandardFieldName() { return QString(); }

// Goes by the listed names only. The base's jxLng_cPmxDiItemName row is unlisted, so it does not
// count here, although GetStringField reads it and GetFieldNameType knows its type.
bool TPmxDrawItem::HasFieldname(const QString &aFieldName) {
    TStringList names;
    GetFieldNames(names);
    for (int i = 0; i < names.Count(); ++i)
        if (SameTextAscii(names[i], aFieldName)) return true;
    return false;
}

// For the frame fields this is the address of the item's own position, not a copy, so changes made
// through it act on the item.
TPmxPosition *TPmxDrawItem::GetPositionField(const QString &aFieldName) {
    const TPmxFieldRow *row = FieldRow(*this, aFieldName, [](const TPmxFieldRow &r) { return bool(r.Position); });
    return row ? row->Position(*this) : nullptr;
}

// Writes through the getter's pointer: the position object stays the same and takes over Value by
// Assign. Without a position nothing happens.
void TPmxDrawItem::SetPositionField(const QString &aFieldName, TPmxPosition &Value) {
    if (TPmxPosition *position = GetPositionField(aFieldName)) position->Assign(Value);
}

// The board's clipboard data (copy and paste of the selected items) and the
// board record (the shown container with guide lines, drawing size,
// background name and page settings), the copy of a whole board and the
// container file.

#include "board/boardmodel.h"

#include "Pmx/classregistry.h"
#include "Pmx/container.h"
#include "Pmx/drawitem.h"
#include "Pmx/filer.h"
#include "Pmx/picture.h"
#include "Pmx/positiontypes.h"
#include "foundation/clipboard.h"
#include "foundation/convert.h"
#include "foundation/debuglog.h"
#include "foundation/exceptions.h"
#include "foundation/notifier.h"

#include <QBuffer>
#include <QScopeGuard>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <limits>
#include <map>
#include <vector>

namespace {
constexpr int kStreamBufferSize = 3000;
constexpr int kBoardRecordVersion = 4;
const QString kClipboardBegin = QStringLiteral("PMXDesignerClipboard");
const QString kContainerBegin = QStringLiteral("PMXContainerBegin");
const QString kBoardBegin = QStringLiteral("PMXDesignBoardBegin");
const QString kWarning = QStringLiteral("Warnung");

// The guide lines that adding the values one after another leaves (see
// addHilfsLinie), in one pass. A value first takes away the last line with the
// same value (PmxSameValue: an infinity matches only the one of the other
// sign, a NaN nothing). Lines stay sorted up to the first NaN; a NaN goes
// first, so the lines added after k NaNs form block k, and the blocks stand in
// reverse order, each followed by its NaN. Blocks grow with the order of
// adding, so the lines of one value are ordered by block as well.
QList<double> GuideLinesAsAdded(const std::vector<double> &aValues) {
    struct TKey {
        double Value;
        size_t Added;
        bool operator<(const TKey &o) const { return Value < o.Value || (!(o.Value < Value) && Added < o.Added); }
    };
    std::map<TKey, size_t> lines; // the lines that are no NaN, with their block
    std::vector<size_t> nanAt;    // where each NaN was added, which ends its block
    constexpr double kMax = std::numeric_limits<double>::max();
    for (size_t added = 0; added < aValues.size(); ++added) {
        const double value = aValues[added];
        if (std::isnan(value)) {
            nanAt.push_back(added);
            continue;
        }
        auto last = lines.end();
        if (std::isinf(value)) {
            const auto first = lines.lower_bound({-value, 0});
            if (first != lines.end() && first->first.Value == -value) {
                const size_t block = first->second;
                last = std::prev(block < nanAt.size() ? lines.lower_bound({-value, nanAt[block]})
                                                      : lines.upper_bound({-value, SIZE_MAX}));
            }
        } else {
            // Finite lines with the same value lie within twice the tolerance.
            const double reach = 2 * std::max(std::fabs(value) * 1e-12, 1e-12);
            const double to = std::min(value + reach, kMax);
            for (auto it = lines.lower_bound({std::max(value - reach, -kMax), 0});
                 it != lines.end() && it->first.Value <= to; ++it)
                if (PmxSameValue(it->first.Value, value) && (last == lines.end() || it->second <= last->second))
                    last = it;
        }
        if (last != lines.end()) lines.erase(last);
        lines.emplace(TKey{value, added}, nanAt.size());
    }
    std::vector<QList<double>> blocks(nanAt.size() + 1);
    for (const auto &[key, block] : lines) blocks[block].append(key.Value);
    QList<double> result;
    result.reserve(qsizetype(lines.size() + nanAt.size()));
    for (size_t block = blocks.size(); block-- > 0;) {
        result.append(blocks[block]);
        if (block > 0) result.append(aValues[nanAt[block - 1]]);
    }
    return result;
}

bool IsStringValue(TValueType aKind) {
    return aKind == TValueType::vaString || aKind == TValueType::vaLString || aKind == TValueType::vaWString ||
           aKind == TValueType::vaUTF8String;
}

// Raised when the user was told already why the paste stops.
struct TPasteAborted {};
} // namespace

// ---------------------------------------------------------------- clipboard

void TPmxDesignBoardModel::WriteClipboardData(QIODevice &aStream) {
    aStream.seek(0);
    TWriter writer(aStream, kStreamBufferSize);
    writer.WriteString(kClipboardBegin);
    writer.WriteListBegin();
    for (TPmxDrawItem *item : SelectedDrawItemsOrderByItemList()) item->WriteData(writer);
    writer.WriteListEnd();
    writer.FlushBuffer();
}

void TPmxDesignBoardModel::SaveToClipboard() {
    QByteArray bytes;
    QBuffer stream(&bytes);
    stream.open(QIODevice::ReadWrite);
    WriteClipboardData(stream);
    CopyStreamToClipboard(ClipboardFormatName(), stream);
}

void TPmxDesignBoardModel::LoadFromClipboard() {
    // Without board items on the clipboard nothing happens; the selection stays.
    if (!ClipboardHasFormatName(ClipboardFormatName())) return;
    QByteArray bytes;
    QBuffer stream(&bytes);
    stream.open(QIODevice::ReadWrite);
    CopyStreamFromClipboard(ClipboardFormatName(), stream);
    ReadClipboardData(stream);
}

void TPmxDesignBoardModel::OffsetPastedItem(TPmxDrawItem &aItem) {
    const bool horizontal = aItem.HasHorizontalAnchor();
    const bool vertical = aItem.HasVerticalAnchor();
    if (horizontal && vertical) return;
    const double dx = PixelToCmX(4);
    const double dy = PixelToCmY(4);
    if (!(dx > 0) || !(dy > 0)) return;
    // Every step reaches a new position, so each item of the board is met
    // about once; the count bounds the loop also where a step no longer
    // changes a far-out position.
    const int limit = DrawItemCount() + 1;
    for (int step = 0; step < limit; ++step) {
        const double left = aItem.Left().SimpleValue();
        const double top = aItem.Top().SimpleValue();
        if (!DrawitemExistsAtPos(left, top, true)) return;
        if (!horizontal) aItem.Left().SetSimpleValue(left + dx);
        if (!vertical) aItem.Top().SetSimpleValue(top + dy);
        if (aItem.Left().SimpleValue() == left && aItem.Top().SimpleValue() == top) return;
    }
}

void TPmxDesignBoardModel::ReadPastedItems(TReader &Reader, TPmxContainer &aTarget, TStringList &aNames) {
    if (!SameTextAscii(Reader.ReadString(), kClipboardBegin)) return;
    Reader.ReadListBegin();
    while (!Reader.EndOfList()) {
        const QString className = Reader.ReadString();
        const TClass cls = GetClass(className);
        if (!cls) {
            const QString text =
                className + QStringLiteral(" wurde nicht registriert.\r\nDas Laden der Datei wurde unterbrochen");
            LogError(lcBoardModel(), QStringLiteral("TPmxDesignBoardModel.ReadPastedItems (Einfügen)"), text);
            MsgDlgLng(nullptr, kWarning, text, mbOK);
            throw TPasteAborted();
        }
        if (!cls->CanCreate() || !cls->InheritsFrom(TPmxDrawItem::StaticClass()))
            throw EReadError(className + QStringLiteral(" ist kein Element."));
        std::unique_ptr<TPmxDrawItem> item = TPmxDrawItem::CreateToRead(*cls);
        item->ReadData(Reader);
        item->SetFixedOnDesignboard(false);
        OffsetPastedItem(*item);
        const QString name = aTarget.GetNextFreeDrawItemName(item->Name());
        aNames.Add(aTarget.AddDrawItemX(std::move(item), name));
    }
    Reader.ReadListEnd();
}

void TPmxDesignBoardModel::ReadClipboardData(QIODevice &aStream) {
    if (!fPmxContainer) return;
    TPmxContainer pasted;
    pasted.SetContainerName(QStringLiteral("clipboardContainer"));
    pasted.SetIsLoading(true);
    TStringList names;
    names.SetSorted(true);
    names.SetDuplicates(TDuplicates::dupIgnore);
    TPmxDrawItem::ClearUIdChangeDict();
    // The uid changes of the paste concern no one else.
    const auto clearChanges = qScopeGuard([] { TPmxDrawItem::ClearUIdChangeDict(); });
    Selection().Clear();
    fFirstSelectedDrawitem.Clear();
    // A paste that fails leaves nothing selected: announced, so that no view
    // shows the items selected before.
    const auto failed = [this] {
        NotifyDrawItemFieldNamesChanged();
        RefreshCacheBmp();
    };
    try {
        const TPmxPictureLoadReport pictureReport; // undecodable pictures: one warning
        aStream.seek(0);
        TReader reader(aStream, kStreamBufferSize);
        ReadPastedItems(reader, pasted, names);
    } catch (const TPasteAborted &) {
        failed();
        return;
    } catch (const Exception &e) {
        LogCaughtException(lcBoardModel(), QStringLiteral("TPmxDesignBoardModel.ReadClipboardData (Einfügen)"));
        MsgDlgLng(nullptr, kWarning,
                  QStringLiteral("Die Elemente in der Zwischenablage sind beschädigt und wurden nicht eingefügt.\r\n") +
                      e.Message(),
                  mbOK);
        failed();
        return;
    }
    InRefreshBracket([&] {
        // Anchors among the pasted items follow their new uids; those to items
        // outside the paste are dropped.
        TPmxDrawItemSimpleList items = pasted.Itemlist();
        items.UpdateUidFromChangeDict();
        items.RemoveConnetionIfNotInList();
        TPmxDrawItem::ClearUIdChangeDict();
        for (int i = 0; i < names.Count(); ++i)
            pasted.ChangeDrawItemName(names[i], fPmxContainer->GetNextFreeDrawItemName(names[i]));
        pasted.SetIsLoading(false);
        pasted.ConvertConnectData();
        TStringList used;
        EditItems([&] { fPmxContainer->CopyItemsFromContainer(pasted, &used); });
        // The item-name box lists the pasted items before they are selected.
        NotifyDrawItemNamesChanged();
        SelectDrawItems(used);
    });
}

// ---------------------------------------------------------------- board record

void TPmxDesignBoardModel::WriteContainerData(TWriter &Writer) {
    CheckNotNil(fPmxContainer, QStringLiteral("TPMXDesignBoard.WriteContainerData"), QStringLiteral("PmxContainer"));
    fPmxContainer->WriteContainerData(Writer);
}

void TPmxDesignBoardModel::ReadContainerData(TReader &Reader) {
    CheckNotNil(fPmxContainer, QStringLiteral("TPMXDesignBoard.ReadContainerData"), QStringLiteral("PmxContainer"));
    fPmxContainer->ReadContainerData(Reader);
}

void TPmxDesignBoardModel::WriteData(TWriter &Writer) {
    WriteContainerData(Writer);
    Writer.WriteString(kBoardBegin);
    Writer.WriteInteger(static_cast<qint32>(kBoardRecordVersion));
    Writer.WriteListBegin();
    for (bool horizontal : {true, false}) {
        Writer.WriteListBegin();
        for (double line : HilfslinienList(horizontal)) Writer.WriteFloat(line);
        Writer.WriteListEnd();
    }
    Writer.WriteFloat(DrawDrawWidth());
    Writer.WriteFloat(DrawDrawHeight());
    Writer.WriteString(fDesignBoardBackgroundIndexString);
    Writer.WriteBoolean(fAutoHeight);
    Writer.WriteFloat(fAutoHeightAddValue);
    Writer.WriteBoolean(fPrinterOrientation == poLandscape);
    Writer.WriteListEnd();
}

void TPmxDesignBoardModel::ReadBoardRecord(TReader &Reader) {
    if (!SameTextAscii(Reader.ReadString(), kContainerBegin)) return;
    ReadContainerData(Reader);
    if (!SameTextAscii(Reader.ReadString(), kBoardBegin)) return;
    fHilfslinienHorList.clear();
    fHilfslinienVerList.clear();
    const int version = Reader.ReadInteger();
    Reader.ReadListBegin();
    for (bool horizontal : {true, false}) {
        Reader.ReadListBegin();
        std::vector<double> values;
        while (!Reader.EndOfList()) values.push_back(Reader.ReadFloat());
        HilfslinienList(horizontal) = GuideLinesAsAdded(values);
        Reader.ReadListEnd();
    }
    const double width = Reader.ReadFloat();
    const double height = Reader.ReadFloat();
    SetDrawDrawWidth(width);
    SetDrawDrawHeight(height);
    auto readAutoHeight = [&] {
        fAutoHeight = Reader.ReadBoolean();
        fAutoHeightAddValue = Reader.ReadFloat();
    };
    if (version == 2) {
        // Version 2 holds either the background name or the auto-height values here.
        if (IsStringValue(Reader.NextValue())) SetDesignBoardBackgroundIndexString(Reader.ReadString());
        else readAutoHeight();
    } else if (version >= 3) {
        SetDesignBoardBackgroundIndexString(Reader.ReadString());
        readAutoHeight();
    }
    fPrinterOrientation = poPortrait;
    if (version >= 4 && Reader.ReadBoolean()) fPrinterOrientation = poLandscape;
    SetDrawOffset(0, 0);
    SetScale(1);
    Reader.ReadListEnd();
}

void TPmxDesignBoardModel::ReadData(TReader &Reader) {
    // What the board showed, to be restored when the record breaks off.
    QByteArray before;
    if (fPmxContainer) {
        QBuffer stream(&before);
        stream.open(QIODevice::WriteOnly);
        TWriter writer(stream, kStreamBufferSize);
        WriteData(writer);
        writer.FlushBuffer();
    }
    const double scale = fScale;
    const double offsetX = fDrawOffsetX;
    const double offsetY = fDrawOffsetY;
    bool read = false;
    InRefreshBracket([&] {
        ThenAlways(
            [&] {
                EditItems([&] { ReadBoardRecord(Reader); });
                read = true;
            },
            [&] {
                if (!read && !before.isEmpty()) {
                    QBuffer stream(&before);
                    stream.open(QIODevice::ReadOnly);
                    TReader reader(stream, kStreamBufferSize);
                    ReadBoardRecord(reader);
                    SetScale(scale);
                    SetDrawOffset(offsetX, offsetY);
                }
                ClearItemsAtMousePos();
                NotifyDrawItemNamesChanged();
                RefreshPositionAnchorData(false);
            });
    });
}

void TPmxDesignBoardModel::SaveToStream(QIODevice &aStream) {
    aStream.seek(0);
    TWriter writer(aStream, kStreamBufferSize);
    WriteData(writer);
    writer.FlushBuffer();
}

void TPmxDesignBoardModel::LoadFromStream(QIODevice &aStream) {
    aStream.seek(0);
    TReader reader(aStream, kStreamBufferSize);
    ReadData(reader);
}

void TPmxDesignBoardModel::Assign(const TPmxDesignBoardModel *Source) {
    if (!Source)
        throw Exception(QStringLiteral("\"TPMXDesignBoard.assign\" Source ist nicht vom Type TPMXDesignBoard"));
    QByteArray bytes;
    QBuffer stream(&bytes);
    stream.open(QIODevice::ReadWrite);
    const_cast<TPmxDesignBoardModel *>(Source)->SaveToStream(stream);
    LoadFromStream(stream);
}

void TPmxDesignBoardModel::SaveToFile(const QString &aFilename, const QString &DateiBezeichnung) {
    CheckNotNil(fPmxContainer, QStringLiteral("TPMXDesignBoard.SaveToFile"), QStringLiteral("PmxContainer"));
    fPmxContainer->SaveToFile(aFilename, DateiBezeichnung);
}

int TPmxDesignBoardModel::LoadFromFile(const QString &aFilename, QString &DateiBezeichnung) {
    CheckNotNil(fPmxContainer, QStringLiteral("TPMXDesignBoard.LoadFromFile"), QStringLiteral("PmxContainer"));
    Selection().Clear();
    fFirstSelectedDrawitem.Clear();
    // On an error the container kept what it held; the board shows it again.
    return ThenAlways(
        [&] {
            int result = 0;
            EditItems([&] { result = fPmxContainer->LoadFromFile(aFilename, DateiBezeichnung); });
            return result;
        },
                      [this] {
                          ClearItemsAtMousePos();
                          NotifyDrawItemNamesChanged();
                          RefreshCacheBmp();
                      });
}

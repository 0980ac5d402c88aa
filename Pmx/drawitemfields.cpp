// The fields of the draw-item base, reached by name.

#include "Pmx/container.h"
#include "Pmx/drawitem.h"
#include "Pmx/pmxprocs.h"
#include "Pmx/textitem.h"
#include "foundation/convert.h"
#include "foundation/exceptions.h"
#include "foundation/notifier.h"
#include "foundation/stringlist.h"

#include <QScopeGuard>

#include <array>

namespace {
// The frame names and their sides, in the order of the field list.
struct FrameField {
    TjxLanguageItems_Pmx item;
    TPmxPositionAnchorSideEnum side;
};
constexpr std::array<FrameField, 8> kFrameFields = {{
    {jxLng_cPmxDiFrameLeft, stLeft},
    {jxLng_cPmxDiFrameTop, stTop},
    {jxLng_cPmxDiFrameRight, stRight},
    {jxLng_cPmxDiFrameBottom, stBottom},
    {jxLng_cPmxDiFrameWidth, stWidth},
    {jxLng_cPmxDiFrameHeight, stHeight},
    {jxLng_cPmxDiFrameCenterHor, stHorizontalCenterBetweenLeftRight},
    {jxLng_cPmxDiFrameCenterVer, stVerticalCenterBetweenTopBottom},
}};

const FrameField *FindFrameField(const QString &aFieldName) {
    for (const FrameField &f : kFrameFields)
        if (TPmxDrawItem::IsFieldName(aFieldName, f.item)) return &f;
    return nullptr;
}
} // namespace

bool TPmxDrawItem::IsFieldName(const QString &aFieldName, TjxLanguageItems_Pmx aItem) {
    return SameTextAscii(aFieldName, LanguageText(aItem));
}

void TPmxDrawItem::GetFieldNames(TStringList &aFieldnames) {
    aFieldnames.Clear();
    aFieldnames.Add(LanguageText(jxLng_cPmxDiFixedOnDesignBoard));
    for (const FrameField &f : kFrameFields) aFieldnames.Add(LanguageText(f.item));
    aFieldnames.Add(LanguageText(jxLng_cPmxDiLayerNr));
    aFieldnames.Add(LanguageText(jxLng_cPmxDiDatafield1));
    aFieldnames.Add(LanguageText(jxLng_cPmxDiAusblendenBezugsElement));
}

TPmxFieldtype TPmxDrawItem::GetFieldNameType(const QString &aFieldName) {
    if (FindFrameField(aFieldName)) return FTPosition;
    if (IsFieldName(aFieldName, jxLng_cPmxDiConnectDistance)) return Ftfloat;
    for (auto item : {jxLng_cPmxDiItemName, jxLng_cPmxDiDatafield1, jxLng_cPmxDiConnectTo,
                      jxLng_cPmxDiConnectPosition, jxLng_cPmxDiConnectPositionBuendig,
                      jxLng_cPmxDiAusblendenBezugsElement})
        if (IsFieldName(aFieldName, item)) return FtString;
    if (IsFieldName(aFieldName, jxLng_cPmxDiLayerNr)) return FtInteger;
    if (IsFieldName(aFieldName, jxLng_cPmxDiFixedOnDesignBoard)) return FtBoolean;
    return FtNone;
}

QString TPmxDrawItem::GetStringField(const QString &aFieldName) {
    if (IsFieldName(aFieldName, jxLng_cPmxDiItemName)) return Name();
    if (IsFieldName(aFieldName, jxLng_cPmxDiDatafield1)) return GetDatenfeld1();
    if (IsFieldName(aFieldName, jxLng_cPmxDiAusblendenBezugsElement)) return fAusblendenBezugsElement;
    return QString();
}

void TPmxDrawItem::SetStringField(const QString &aFieldName, const QString &Value) {
    if (IsFieldName(aFieldName, jxLng_cPmxDiItemName)) SetName(Value);
    else if (IsFieldName(aFieldName, jxLng_cPmxDiDatafield1)) SetDatenfeld1(Value);
    else if (IsFieldName(aFieldName, jxLng_cPmxDiAusblendenBezugsElement)) fAusblendenBezugsElement = Value;
}

double TPmxDrawItem::GetFloatField(const QString &aFieldName) {
    if (const FrameField *f = FindFrameField(aFieldName)) return PositionByAnchorSide(f->side).SimpleValue();
    return 0.0;
}

void TPmxDrawItem::SetFloatField(const QString &aFieldName, double Value) {
    if (const FrameField *f = FindFrameField(aFieldName)) PositionByAnchorSide(f->side).SetSimpleValue(Value);
}

int TPmxDrawItem::GetIntegerField(const QString &aFieldName) {
    if (IsFieldName(aFieldName, jxLng_cPmxDiLayerNr)) return FLayerNr;
    return 0;
}

void TPmxDrawItem::SetIntegerField(const QString &aFieldName, int Value) {
    if (!IsFieldName(aFieldName, jxLng_cPmxDiLayerNr)) return;
    if (Value < 0 || Value > 255)
        throw EjxArgumentOutOfRangeException(QStringLiteral("TPmxDrawItem.SetIntegerField -> Wertebereich ausserhalb: ") +
                                             QString::number(Value));
    FLayerNr = static_cast<quint8>(Value);
}

TColor TPmxDrawItem::GetColorField(const QString &) { return clWhite; }

void TPmxDrawItem::SetColorField(const QString &, TColor) {}

bool TPmxDrawItem::GetBooleanField(const QString &aFieldName) {
    if (IsFieldName(aFieldName, jxLng_cPmxDiFixedOnDesignBoard)) return GetFixedOnDesignboard();
    return false;
}

void TPmxDrawItem::SetBooleanField(const QString &aFieldName, bool Value) {
    if (IsFieldName(aFieldName, jxLng_cPmxDiFixedOnDesignBoard)) SetFixedOnDesignboard(Value);
}

void TPmxDrawItem::GetStringLinesField(const QString &, TStringList &) {}

void TPmxDrawItem::SetStringLinesField(const QString &, const TStringList &) {}

TObject *TPmxDrawItem::BitmapField(const QString &) { return nullptr; }
TObject *TPmxDrawItem::MetafileField(const QString &) { return nullptr; }
TObject *TPmxDrawItem::JpegImageField(const QString &) { return nullptr; }
TObject *TPmxDrawItem::PngObjectField(const QString &) { return nullptr; }
TObject *TPmxDrawItem::PdfDocumentField(const QString &) { return nullptr; }

int TPmxDrawItem::HasStringFieldVorgaben(const QString &aFieldName) {
    for (auto item : {jxLng_cPmxDiDatafield1, jxLng_cPmxDiConnectTo, jxLng_cPmxDiAusblendenBezugsElement,
                      jxLng_cPmxDiConnectPosition, jxLng_cPmxDiConnectPositionBuendig})
        if (IsFieldName(aFieldName, item)) return 2;
    return 0;
}

void TPmxDrawItem::GetStringFieldVorgaben(const QString &aFieldName, TStringList &aVorgaben) {
    aVorgaben.BeginUpdate();
    const auto endUpdate = qScopeGuard([&] { aVorgaben.EndUpdate(); });
    aVorgaben.Clear();
    aVorgaben.Add(QString());
    if (IsFieldName(aFieldName, jxLng_cPmxDiConnectTo)) {
        if (!fParentContainer) return;
        fParentContainer->ItemNamesToStrings(aVorgaben, true);
        for (int i = aVorgaben.Count() - 1; i >= 0; --i)
            if (SameTextAscii(aVorgaben[i], FName)) aVorgaben.Delete(i);
    } else if (IsFieldName(aFieldName, jxLng_cPmxDiConnectPosition)) {
        for (auto item : {jxLng_cPmxDiLeft, jxLng_cPmxDiRight, jxLng_cPmxDiTop, jxLng_cPmxDiBottom})
            aVorgaben.Add(LanguageText(item));
    } else if (IsFieldName(aFieldName, jxLng_cPmxDiConnectPositionBuendig)) {
        aVorgaben.Add(LanguageText(jxLng_cPmxDiNone));
        if (FConnectPosition == CpLeft || FConnectPosition == CpRight) {
            aVorgaben.Add(LanguageText(jxLng_cPmxDiTop));
            aVorgaben.Add(LanguageText(jxLng_cPmxDiBottom));
        } else if (FConnectPosition == CpTop || FConnectPosition == CpBottom) {
            aVorgaben.Add(LanguageText(jxLng_cPmxDiLeft));
            aVorgaben.Add(LanguageText(jxLng_cPmxDiRight));
        }
    } else if (IsFieldName(aFieldName, jxLng_cPmxDiAusblendenBezugsElement)) {
        if (!fParentContainer) return;
        for (const TPmxDrawItem *item : fParentContainer->Itemlist())
            if (item->Is<TPmxDIText>() && !SameTextAscii(item->Name(), FName)) aVorgaben.Add(item->Name());
    }
}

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
        TPmxPosition *position = GetPositionField(aFieldName);
        return position ? position->DescribingText() : QString();
    }
    case FtBoolean: return LanguageText(GetBooleanField(aFieldName) ? jxLng_cPmxLngJa : jxLng_cPmxLngNein);
    case FtString: return GetStringField(aFieldName);
    case Ftfloat: return PmxFloatText(GetFloatField(aFieldName));
    case FtInteger: return QString::number(GetIntegerField(aFieldName));
    case FtColor: return ColorToRGBCMYKText(GetColorField(aFieldName));
    }
    return QString();
}

void TPmxDrawItem::customPropertydialog(const QString &aFieldName, const QList<TPmxDrawItem *> &aSelectedItems,
                                        bool &IsUsed) {
    if (FindFrameField(aFieldName))
        MsgInfo(QStringLiteral("CustomPropertyDialog ") + aFieldName + QStringLiteral("  ") +
                QString::number(aSelectedItems.size()));
    IsUsed = true;
}

QString TPmxDrawItem::GetStandardFieldName() { return QString(); }

bool TPmxDrawItem::HasFieldname(const QString &aFieldName) {
    TStringList names;
    GetFieldNames(names);
    for (int i = 0; i < names.Count(); ++i)
        if (SameTextAscii(names[i], aFieldName)) return true;
    return false;
}

TPmxPosition *TPmxDrawItem::GetPositionField(const QString &aFieldName) {
    const FrameField *f = FindFrameField(aFieldName);
    return f ? &PositionByAnchorSide(f->side) : nullptr;
}

void TPmxDrawItem::SetPositionField(const QString &aFieldName, TPmxPosition &Value) {
    if (TPmxPosition *position = GetPositionField(aFieldName)) position->Assign(Value);
}

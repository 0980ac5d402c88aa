/*
 * Implements page items that show catalogue data: a text fed from the page variables, a grid of
 * delivery-range cells and bars that draw sphere ranges. The bar base class holds five start and
 * end pairs with the scale and does the drawing; its two derived classes only refill those pairs,
 * one from a lens code and diameter, the other from a lens slot of the page variables. Properties
 * go through static field tables chained to the parent class's table. WriteData and ReadData form
 * pairs that must keep the same order, with the base class's data first and then a version number
 * for this class's own fields.
 */
#include "designer/vskitems.h"

#include "designer/baseobject.h"
#include "designer/pagevariables.h"
#include "designer/pagevariabletexts.h"
#include "designer/vskdata.h"
#include "designer/cataloguevalues.h"

#include "Pmx/classregistry.h"
#include "Pmx/container.h"
#include "Pmx/fieldtable.h"
#include "Pmx/filer.h"
#include "Pmx/itemdrawing.h"
#include "Pmx/pmxprocs.h"
#include "catalogue/model/dataobject.h"
#include "catalogue/model/glas.h"
#include "catalogue/model/glaswirkung.h"
#include "foundation/convert.h"
#include "foundation/exceptions.h"
#include "foundation/stringlist.h"

#include <algorithm>
#include <cmath>

// ------------------------------------------------------------ TPmxDIVSKSeitenVariable

TPmxDIVSKSeitenVariable::TPmxDIVSKSeitenVariable(TCreateToRead) : TPmxDIText(TCreateToRead{}) {
    SetName(QStringLiteral("SV-Daten"));
}

TPmxDIVSKSeitenVariable::TPmxDIVSKSeitenVariable() : TPmxDIText() { SetName(QStringLiteral("SV-Daten")); }

// Rebuilds the text from the four stored selectors and replaces whatever text was there, so it has
// to run again after a selector or the page variables change.
void TPmxDIVSKSeitenVariable::SeitenVariablenAktualisieren(TVsk6DesignerSeitenVariablenObject &aSeitenVariablen) {
    Settext(GetTextData(aSeitenVariablen, fAnzeigetyp, fAnzeigetypZusatz, fAnzeigetypInfozeilennummer,
                        fAnzeigetypPreiskombination));
}

namespace {
// The extra brought into the range of a newly chosen type.
TPmxVSKSeitenvariableAnzeigetypZusatz ExtraForNewKind(TPmxVSKSeitenvariableAnzeigetyp aTyp,
                                                      TPmxVSKSeitenvariableAnzeigetypZusatz aZusatz) {
    // Both ends are inclusive. The test relies on the enumerators of one group being declared in
    // one unbroken run, so inserting a foreign value between them would let it pass.
    const auto in = [aZusatz](int aVon, int aBis) { return aZusatz >= aVon && aZusatz <= aBis; };
    // An extra that already fits the lens group survives a change from one lens type to another;
    // one from outside the group falls back to the lens name.
    if (IsLensKind(aTyp))
        return in(PmxVSKSVATZGlasTitel1, PmxVSKSVATZGlasEigenschaftUVKante) ? aZusatz : PmxVSKSVATZGlasName;
    if (IsSurchargeKind(aTyp))
        return in(PmxVSKSVATZZuschlagName, PmxVSKSVATZZuschlagTitel2) ? aZusatz : PmxVSKSVATZZuschlagName;
    if (aTyp == PmxVSKSVATFreitext)
        return in(PmxVSKSVATZFreitextS1Z1, PmxVSKSVATZFreitextS5Z9) ? aZusatz : PmxVSKSVATZFreitextS1Z1;
    // Types outside these three groups put no limit on the extra, so it stays as it is.
    return aZusatz;
}

// Lets aFill work on a scratch list and then appends the result, so entries already in aList stay
// even if aFill clears its target.
template <class F> void AddStrings(TStringList &aList, F aFill) {
    TStringList werte;
    aFill(werte);
    aList.AddStrings(werte);
}
} // namespace

const TPmxFieldTable &TPmxDIVSKSeitenVariable::Fields() {
    using F = TPmxField<TPmxDIVSKSeitenVariable>;
    using S = TPmxDIVSKSeitenVariable;
    // Built once, on the first call, and shared by all instances; that is why the accessors take
    // the item as a parameter instead of capturing one.
    static const TPmxFieldTable table(&TPmxDIText::Fields(), {
        F("Anzeigetyp", FtString)
            .String([](S &i) { return StringFromPmxVskSVAT(i.fAnzeigetyp); },
                    [](S &i, const QString &v) {
                        // The type must be stored before the extra is checked, because the check
                        // uses the new type. Callers that set both fields should set the type
                        // first: set the other way round, the extra just chosen may be replaced.
                        i.fAnzeigetyp = PmxVskSVATFromString(v);
                        i.fAnzeigetypZusatz = ExtraForNewKind(i.fAnzeigetyp, i.fAnzeigetypZusatz);
                    })
            .Values([](S &, TStringList &l) { AddStrings(l, [](TStringList &w) { PmxVskSVATToStrings(w); }); }),
        F("Anzeigetyp Zusatz", FtString)
            .String([](S &i) { return StringFromPmxVskSVATZ(i.fAnzeigetypZusatz); },
                    [](S &i, const QString &v) { i.fAnzeigetypZusatz = PmxVskSVATZFromString(v); })
            .Values([](S &i, TStringList &l) {
                // The choices follow the item's current type, so the list has to be fetched again
                // after the type changes.
                AddStrings(l, [&i](TStringList &w) { PmxVskSVATZToStringsForSVAT(w, i.fAnzeigetyp); });
            }),
        F("Anzeigetyp Preiskombination", FtString)
            .String([](S &i) { return IsLensKind(i.fAnzeigetyp) ? StringFromPmxVskSVATPK(i.fAnzeigetypPreiskombination) : QString(); },
                    [](S &i, const QString &v) { i.fAnzeigetypPreiskombination = PmxVskSVATPKFromString(v); })
            .Values([](S &i, TStringList &l) {
                // These choices depend on the type too. For a type that is not a lens the row
                // reads as empty text, while the stored combination is kept and shows again once a
                // lens type is chosen.
                AddStrings(l, [&i](TStringList &w) { PmxVskSVATPKToStrings(w, i.fAnzeigetyp); });
            }),
        F("Anzeigetyp Infozeile Nr.", FtInteger)
            .Integer([](S &i) { return i.fAnzeigetypInfozeilennummer; },
                     [](S &i, int v) { i.fAnzeigetypInfozeilennummer = v; }),
    });
    return table;
}

// The enumerations are stored through their code functions, not as raw enumerator values. A field
// added here needs a higher kRecordVersion and a matching branch in ReadData.
void TPmxDIVSKSeitenVariable::WriteData(TWriter &Writer) {
    TPmxDIText::WriteData(Writer);
    Writer.WriteInteger(qint32(kRecordVersion));
    Writer.WriteInteger(qint32(CodeFromPmxVskSVAT(fAnzeigetyp)));
    Writer.WriteInteger(qint32(CodeFromPmxVskSVATZ(fAnzeigetypZusatz)));
    Writer.WriteInteger(qint32(CodeFromPmxVskSVATPK(fAnzeigetypPreiskombination)));
    Writer.WriteInteger(qint32(fAnzeigetypInfozeilennummer));
}

void TPmxDIVSKSeitenVariable::ReadData(TReader &Reader) {
    TPmxDIText::ReadData(Reader);
    const int version = Reader.ReadInteger();
    fAnzeigetyp = PmxVskSVATFromCode(Reader.ReadInteger());
    fAnzeigetypZusatz = PmxVskSVATZFromCode(Reader.ReadInteger());
    // Records below version 2 end after the extra. Reading two more values from them would consume
    // data that belongs to whatever follows in the stream.
    if (version >= 2) {
        fAnzeigetypPreiskombination = PmxVskSVATPKFromCode(Reader.ReadInteger());
        fAnzeigetypInfozeilennummer = Reader.ReadInteger();
    } else {
        // The item may hold other values before loading, so the fields that old records lack are
        // set explicitly.
        fAnzeigetypPreiskombination = PmxVSKSVATPKGlasAlleZuschlaege;
        fAnzeigetypInfozeilennummer = 1;
    }
}

// ------------------------------------------------------------ TPmxDIVSKRangeView

TPmxDIVSKRangeView::TPmxDIVSKRangeView() { SetName(QStringLiteral("VSK-Lieferbereich")); }

// Resolved on each call from the name and the stored colour together, with the parent container as
// context; no result is cached in the item.
TColor TPmxDIVSKRangeView::BorderColor() { return ResolveNamedColor(ParentContainer(), fBorderColorName, fBorderColor); }
TColor TPmxDIVSKRangeView::Color() { return ResolveNamedColor(ParentContainer(), fColorname, fColor); }

// Row r and column c count from 1, with row 1 at the top. The top slope cuts cells off the upper
// edge and the bottom slope off the lower edge; a slope of 0 cuts nothing.
bool TPmxDIVSKRangeView::CellVisible(int r, int c) const {
    // Column c starts at row c, so the upper edge falls to the right: column 1 starts at row 1 and
    // column 3 at row 3.
    if (fSlopeTop == 1 && r < c) return false;
    // The mirror image: with 3 columns, column 1 starts at row 3 and column 3 at row 1, so the
    // edge rises to the right.
    if (fSlopeTop == -1 && r + c < fItemCountHor + 1) return false;
    // Column c ends at row fItemCountVer - fItemCountHor + c. With 5 rows and 3 columns, column 1
    // ends at row 3 and column 3 at row 5.
    if (fSlopeBottom == 1 && r - c + fItemCountHor > fItemCountVer) return false;
    if (fSlopeBottom == -1 && r + c > fItemCountVer) return false;
    return true;
}

namespace {
// Used for display, for parsing and for the choice list, so the three cannot drift apart. A value
// other than -1 or 1 shows as no slope.
const char *SlopeText(int aSlope) { return aSlope == -1 ? "ansteigend" : aSlope == 1 ? "abfallend" : "kein"; }

// Finds the slope by comparing against the display texts, so "abfallend" gives 1. Text that
// matches none of them leaves aSlope unchanged and raises no error.
void SetSlopeFromText(int &aSlope, const QString &aText) {
    for (int slope : {-1, 0, 1})
        if (SameTextAscii(aText, QString::fromLatin1(SlopeText(slope)))) aSlope = slope;
}
} // namespace

const TPmxFieldTable &TPmxDIVSKRangeView::Fields() {
    using F = TPmxField<TPmxDIVSKRangeView>;
    using V = TPmxDIVSKRangeView;
    const auto colorNames = [](V &i, TStringList &l) { AddColorNames(i.ParentContainer(), l); };
    const auto slopes = [](V &, TStringList &l) {
        // Lists "kein" first; the order matters only for display, since SetSlopeFromText looks the
        // text up.
        for (int slope : {0, -1, 1}) l.Add(QString::fromLatin1(SlopeText(slope)));
    };
    static const TPmxFieldTable table(&TPmxDrawItem::Fields(), {
        F(jxLng_cPmxDiBorderColor, FtColor)
            .Color([](V &i) { return i.fBorderColor; }, [](V &i, TColor v) { i.fBorderColor = v; }),
        F(jxLng_cPmxDiBorderColorname, FtString)
            .String([](V &i) { return i.fBorderColorName; }, [](V &i, const QString &v) { i.fBorderColorName = v; })
            .Values(colorNames),
        F(jxLng_cPmxDiColor, FtColor).Color([](V &i) { return i.fColor; }, [](V &i, TColor v) { i.fColor = v; }),
        F(jxLng_cPmxDiColorname, FtString)
            .String([](V &i) { return i.fColorname; }, [](V &i, const QString &v) { i.fColorname = v; })
            .Values(colorNames),
        F(jxLng_cPmxDiBorderWidth, Ftfloat)
            .Float([](V &i) { return i.fBorderWidth; }, [](V &i, double v) { i.fBorderWidth = v; }),
        F("Elementhöhe", Ftfloat).Float([](V &i) { return i.fItemHeight; }, [](V &i, double v) { i.fItemHeight = v; }),
        F("Elementbreite", Ftfloat).Float([](V &i) { return i.fItemWidth; }, [](V &i, double v) { i.fItemWidth = v; }),
        F("Elemente Vertikal", FtInteger)
            .Integer([](V &i) { return i.fItemCountVer; }, [](V &i, int v) { i.fItemCountVer = v; }),
        F("Elemente Horizontal", FtInteger)
            .Integer([](V &i) { return i.fItemCountHor; }, [](V &i, int v) { i.fItemCountHor = v; }),
        F("Slope oben", FtString)
            .String([](V &i) { return QString::fromLatin1(SlopeText(i.fSlopeTop)); },
                    [](V &i, const QString &v) { SetSlopeFromText(i.fSlopeTop, v); })
            .Values(slopes),
        F("Slope unten", FtString)
            .String([](V &i) { return QString::fromLatin1(SlopeText(i.fSlopeBottom)); },
                    [](V &i, const QString &v) { SetSlopeFromText(i.fSlopeBottom, v); })
            .Values(slopes),
    });
    return table;
}

void TPmxDIVSKRangeView::ChangeColorName(const QString &aOldColorName, const QString &aNewColorName) {
    // Fill and border are tested independently because both may use the renamed colour.
    if (SameTextAscii(fColorname, aOldColorName)) fColorname = aNewColorName;
    if (SameTextAscii(fBorderColorName, aOldColorName)) fBorderColorName = aNewColorName;
}

void TPmxDIVSKRangeView::DoScaleBy(double relPointX, double RelPointy, double Value) {
    TPmxDrawItem::DoScaleBy(relPointX, RelPointy, Value);
    fBorderWidth *= Value;
}

// The two colour names stand last because they came with version 2; ReadData relies on the fields
// before them having the same layout in both versions.
void TPmxDIVSKRangeView::WriteData(TWriter &Writer) {
    TPmxDrawItem::WriteData(Writer);
    Writer.WriteInteger(qint32(kRecordVersion));
    Writer.WriteInteger(fBorderColor);
    Writer.WriteFloat(fBorderWidth);
    Writer.WriteInteger(fColor);
    Writer.WriteFloat(fItemHeight);
    Writer.WriteFloat(fItemWidth);
    Writer.WriteInteger(qint32(fItemCountHor));
    Writer.WriteInteger(qint32(fItemCountVer));
    Writer.WriteInteger(qint32(fSlopeTop));
    Writer.WriteInteger(qint32(fSlopeBottom));
    Writer.WriteString(fColorname);
    Writer.WriteString(fBorderColorName);
}

void TPmxDIVSKRangeView::ReadData(TReader &Reader) {
    TPmxDrawItem::ReadData(Reader);
    const int version = Reader.ReadInteger();
    fBorderColor = Reader.ReadInteger();
    fBorderWidth = Reader.ReadFloat();
    fColor = Reader.ReadInteger();
    fItemHeight = Reader.ReadFloat();
    fItemWidth = Reader.ReadFloat();
    fItemCountHor = Reader.ReadInteger();
    fItemCountVer = Reader.ReadInteger();
    fSlopeTop = Reader.ReadInteger();
    fSlopeBottom = Reader.ReadInteger();
    // Older records carry no colour names, so the names keep the values the item already had and
    // only the numeric colours are loaded.
    if (version >= 2) {
        fColorname = Reader.ReadString();
        fBorderColorName = Reader.ReadString();
    }
}

void TPmxDIVSKRangeView::Draw(double offsetX, double OffsetY, TCanvas &aCanvas, double scale,
                              TPmxDrawType PmxDrawType) {
    TPmxDrawItem::Draw(offsetX, OffsetY, aCanvas, scale, PmxDrawType);
    // A hidden item leaves here, before its width and height are recalculated.
    if (PmxDrawType == PmxDtAusgeblendet) return;
    SetSolid(aCanvas, BorderColor(), Color(), CmToPixelX(aCanvas, fBorderWidth, scale));
    // The size follows from the grid and overwrites any height or width set before: 10 rows of 0.5
    // cm give a height of 5 cm.
    Height().SetSimpleValue(fItemCountVer * fItemHeight);
    Width().SetSimpleValue(fItemCountHor * fItemWidth);
    const double left = Left().SimpleValue() - offsetX;
    const double top = Top().SimpleValue() - OffsetY;
    // Counts from 1 to match CellVisible. Neighbouring cells compute their common edge from the
    // same product, c times the cell width, so no gap opens between them through rounding. A count
    // of zero draws no cells.
    for (int c = 1; c <= fItemCountHor; ++c)
        for (int r = 1; r <= fItemCountVer; ++r)
            if (CellVisible(r, c))
                aCanvas.Rectangle(CmToPixelX(aCanvas, left + (c - 1) * fItemWidth, scale),
                                  CmToPixelY(aCanvas, top + (r - 1) * fItemHeight, scale),
                                  CmToPixelX(aCanvas, left + c * fItemWidth, scale),
                                  CmToPixelY(aCanvas, top + r * fItemHeight, scale));
}

// ------------------------------------------------------------ TPmxDIVSKRangeBarCustom

TPmxDIVSKRangeBarCustom::TPmxDIVSKRangeBarCustom() { SetName(QStringLiteral("VSK-Lieberbereichbalken Custom")); }

// A temporary bound of zero means that none is set, and the stored bound applies. With a stored
// minimum of -8, a temporary -6 gives -6 and a temporary 0 gives -8.
double TPmxDIVSKRangeBarCustom::MinValueToDraw() const { return doubZero(fMinValueTmp) ? fMinValue : fMinValueTmp; }
double TPmxDIVSKRangeBarCustom::MaxValueToDraw() const { return doubZero(fMaxValueTmp) ? fMaxValue : fMaxValueTmp; }

// The length is measured along the direction of the scale: the width of a horizontal bar, the
// height of a vertical one.
double TPmxDIVSKRangeBarCustom::BarLength() {
    return (fOrientation == rboHorizontal ? Width() : Height()).SimpleValue();
}

// Uses the stored bounds, not the temporary ones, because this is the value shown and edited as a
// property. A 10 cm bar from -10 to +10 gives 10 / 20 = 0.5; equal bounds give 0 instead of a
// division by zero.
double TPmxDIVSKRangeBarCustom::CmProDpt() {
    const double spanne = fMaxValue - fMinValue;
    return doubZero(spanne) ? 0.0 : BarLength() / spanne;
}

// The inverse of CmProDpt: nothing is stored except the new bar length, so 0.5 with bounds -10 and
// +10 makes the bar 10 cm long.
void TPmxDIVSKRangeBarCustom::SetCmProDpt(double value) {
    const double spanne = fMaxValue - fMinValue;
    // With equal bounds no length can be derived, so the value is dropped and the size stays.
    if (doubZero(spanne)) return;
    (fOrientation == rboHorizontal ? Width() : Height()).SetSimpleValue(value * spanne);
}

// Same calculation as CmProDpt but with the bounds used for drawing, so temporary bounds stretch
// the scale over an unchanged bar. A 10 cm bar with temporary bounds -5 and +5 draws at 1 cm per
// unit.
double TPmxDIVSKRangeBarCustom::CmProDptToDraw() {
    const double spanne = MaxValueToDraw() - MinValueToDraw();
    return doubZero(spanne) ? 0.0 : BarLength() / spanne;
}

// Turns the bar by swapping width and height, but only on a real change, so setting the same
// orientation twice does not turn it back. ReadData assigns the field directly and therefore swaps
// nothing.
void TPmxDIVSKRangeBarCustom::SetOrientation(TVSKRangeBarOrientation value) {
    if (value != fOrientation) {
        // The width is saved first because the next line overwrites it.
        const double breite = Width().SimpleValue();
        Width().SetSimpleValue(Height().SimpleValue());
        Height().SetSimpleValue(breite);
    }
    fOrientation = value;
}

namespace {
// Range numbers run from 1 to kRangeCount, while the arrays count from 0; the accessors subtract 1
// after this check.
bool IsRangeNr(int aNr) { return aNr >= 1 && aNr <= TPmxDIVSKRangeBarCustom::kRangeCount; }
} // namespace

// A number outside the valid span reads as 0, the same as an unused range.
double TPmxDIVSKRangeBarCustom::GetSphVon(int aNr) const { return IsRangeNr(aNr) ? fSphVon[size_t(aNr - 1)] : 0.0; }
double TPmxDIVSKRangeBarCustom::GetSphBis(int aNr) const { return IsRangeNr(aNr) ? fSphBis[size_t(aNr - 1)] : 0.0; }
void TPmxDIVSKRangeBarCustom::SetSphVon(int aNr, double value) {
    // A number outside the valid span is ignored, so nothing is written past the arrays.
    if (IsRangeNr(aNr)) fSphVon[size_t(aNr - 1)] = value;
}
void TPmxDIVSKRangeBarCustom::SetSphBis(int aNr, double value) {
    if (IsRangeNr(aNr)) fSphBis[size_t(aNr - 1)] = value;
}

// A pair with both ends at 0 counts as unused, and Draw paints no rectangle for it.
void TPmxDIVSKRangeBarCustom::ClearRanges() {
    fSphVon.fill(0);
    fSphBis.fill(0);
}

namespace {
using B = TPmxDIVSKRangeBarCustom;

// Builds the table row for one end of one range; aVon picks the start, otherwise the end. The
// lambdas capture the number and the flag by value because they live on in the static table after
// this call returns.
TPmxFieldRow SphRow(const char *aName, int aNr, bool aVon) {
    return TPmxField<B>(aName, Ftfloat)
        .Float([aNr, aVon](B &i) { return aVon ? i.GetSphVon(aNr) : i.GetSphBis(aNr); },
               [aNr, aVon](B &i, double v) { aVon ? i.SetSphVon(aNr, v) : i.SetSphBis(aNr, v); });
}
// Shared by getter, setter and choice list. The setter compares against these texts, so changing
// one also changes what it accepts.
QString OrientationText(TVSKRangeBarOrientation aOrientation) {
    return aOrientation == rboVertical ? QStringLiteral("Vertikal") : QStringLiteral("Horizontal");
}
} // namespace

const TPmxFieldTable &TPmxDIVSKRangeBarCustom::Fields() {
    using F = TPmxField<B>;
    static const TPmxFieldTable table(&TPmxDrawItem::Fields(), {
        F("Sph max.", Ftfloat).Float([](B &i) { return i.fMaxValue; }, [](B &i, double v) { i.fMaxValue = v; }),
        F("Sph min.", Ftfloat).Float([](B &i) { return i.fMinValue; }, [](B &i, double v) { i.fMinValue = v; }),
        SphRow("Sph1 von", 1, true), SphRow("Sph1 bis", 1, false), SphRow("Sph2 von", 2, true),
        SphRow("Sph2 bis", 2, false), SphRow("Sph3 von", 3, true), SphRow("Sph3 bis", 3, false),
        SphRow("Sph4 von", 4, true), SphRow("Sph4 bis", 4, false), SphRow("Sph5 von", 5, true),
        SphRow("Sph5 bis", 5, false),
        F("Farbe Minusbereich", FtColor)
            .Color([](B &i) { return i.fColorMinus; }, [](B &i, TColor v) { i.fColorMinus = v; }),
        F("Farbe Plusbereich", FtColor)
            .Color([](B &i) { return i.fColorPlus; }, [](B &i, TColor v) { i.fColorPlus = v; }),
        F("Randfarbe Minusbereich", FtColor)
            .Color([](B &i) { return i.fBorderColorMinus; }, [](B &i, TColor v) { i.fBorderColorMinus = v; }),
        F("Randfarbe Plusbereich", FtColor)
            .Color([](B &i) { return i.fBorderColorPlus; }, [](B &i, TColor v) { i.fBorderColorPlus = v; }),
        F("Orientation", FtString)
            .String([](B &i) { return OrientationText(i.fOrientation); },
                    [](B &i, const QString &v) {
                        // Goes through SetOrientation so that choosing the other direction also
                        // swaps width and height. Unknown text throws here, whereas the slope
                        // fields of the range view ignore it.
                        if (SameTextAscii(v, OrientationText(rboHorizontal))) i.SetOrientation(rboHorizontal);
                        else if (SameTextAscii(v, OrientationText(rboVertical))) i.SetOrientation(rboVertical);
                        else
                            throw Exception(QStringLiteral("TPmxDIVSKRangeBarCustom.SetStringField -> Orientation "
                                                           "nicht definiert -> ") + v);
                    })
            .Values([](B &, TStringList &l) {
                l.Add(OrientationText(rboVertical));
                l.Add(OrientationText(rboHorizontal));
            }),
        F("CM pro DPT", Ftfloat).Float([](B &i) { return i.CmProDpt(); }, [](B &i, double v) { i.SetCmProDpt(v); }),
        F(jxLng_cPmxDiBorderWidth, Ftfloat)
            .Float([](B &i) { return i.fBorderWidth; }, [](B &i, double v) { i.fBorderWidth = v; }),
        F("Wirkungsbereich Nr.", FtInteger).Unlisted(),
    });
    return table;
}

void TPmxDIVSKRangeBarCustom::WriteData(TWriter &Writer) {
    TPmxDrawItem::WriteData(Writer);
    Writer.WriteInteger(qint32(kRecordVersion));
    Writer.WriteInteger(fColorPlus);
    Writer.WriteInteger(fBorderColorPlus);
    Writer.WriteInteger(fColorMinus);
    Writer.WriteInteger(fBorderColorMinus);
    Writer.WriteFloat(fMinValue);
    Writer.WriteFloat(fMaxValue);
    // Written as 1 for vertical and 0 for horizontal; ReadData takes a non-zero value as vertical.
    Writer.WriteInteger(qint32(fOrientation == rboVertical ? 1 : 0));
    Writer.WriteFloat(fBorderWidth);
    // The end goes before the start in each pair, and ReadData expects that order. The number of
    // pairs is not stored, so changing kRangeCount would shift the data that derived classes write
    // after it.
    for (int n = 0; n < kRangeCount; ++n) {
        Writer.WriteFloat(fSphBis[size_t(n)]);
        Writer.WriteFloat(fSphVon[size_t(n)]);
    }
}

void TPmxDIVSKRangeBarCustom::ReadData(TReader &Reader) {
    TPmxDrawItem::ReadData(Reader);
    // The version selects nothing here, but it has to be read to bring the stream to the first
    // colour.
    Reader.ReadInteger();
    fColorPlus = Reader.ReadInteger();
    fBorderColorPlus = Reader.ReadInteger();
    fColorMinus = Reader.ReadInteger();
    fBorderColorMinus = Reader.ReadInteger();
    fMinValue = Reader.ReadFloat();
    fMaxValue = Reader.ReadFloat();
    fOrientation = Reader.ReadInteger() != 0 ? rboVertical : rboHorizontal;
    fBorderWidth = Reader.ReadFloat();
    for (int n = 0; n < kRangeCount; ++n) {
        fSphBis[size_t(n)] = Reader.ReadFloat();
        fSphVon[size_t(n)] = Reader.ReadFloat();
    }
}

void TPmxDIVSKRangeBarCustom::Draw(double offsetX, double OffsetY, TCanvas &aCanvas, double scale,
                                   TPmxDrawType PmxDrawType) {
    TPmxDrawItem::Draw(offsetX, OffsetY, aCanvas, scale, PmxDrawType);
    // Taken once for the whole drawing, so the ranges share one scale, based on the bounds from
    // MinValueToDraw and MaxValueToDraw.
    const double cpd = CmProDptToDraw();
    // Equal bounds give no scale: nothing is drawn.
    if (PmxDrawType == PmxDtAusgeblendet || cpd == 0.0 || !std::isfinite(cpd)) return;
    const double minDraw = MinValueToDraw();
    const double maxDraw = MaxValueToDraw();
    const double left = Left().SimpleValue() - offsetX;
    const double top = Top().SimpleValue() - OffsetY;
    const double right = left + Width().SimpleValue();
    const double bottom = top + Height().SimpleValue();
    const bool vertikal = fOrientation == rboVertical;
    const int pen = CmToPixelX(aCanvas, fBorderWidth, scale);
    // The minimum lies at the left (horizontal) or bottom (vertical) end, the maximum opposite.
    const auto teil = [&](double aVon, double aBis, TColor aFarbe, TColor aRand) {
        SetSolid(aCanvas, aRand, aFarbe, pen);
        if (vertikal) {
            // Pixel rows grow downwards, so the distance is measured from the maximum and the
            // larger value gives the upper edge. With bounds -10 to +10 on a 10 cm bar, the part
            // -4 to 0 lies 5 to 7 cm below the top.
            const int y1 = CmToPixelY(aCanvas, top + (maxDraw - aBis) * cpd, scale);
            const int y2 = CmToPixelY(aCanvas, top + (maxDraw - aVon) * cpd, scale);
            aCanvas.Rectangle(CmToPixelX(aCanvas, left, scale), y1, CmToPixelX(aCanvas, right, scale), y2);
        } else {
            // Here the distance is measured from the minimum: with the same bounds and length, the
            // part -4 to 0 lies 3 to 5 cm from the left edge.
            aCanvas.Rectangle(CmToPixelX(aCanvas, left + (aVon - minDraw) * cpd, scale), CmToPixelY(aCanvas, top, scale),
                              CmToPixelX(aCanvas, left + (aBis - minDraw) * cpd, scale),
                              CmToPixelY(aCanvas, bottom, scale));
        }
    };
    // Shared by the ranges: a single clipped end is enough to get the warning frame around the
    // whole bar.
    bool geschnitten = false;
    for (int n = 0; n < kRangeCount; ++n) {
        const double von = fSphVon[size_t(n)];
        const double bis = fSphBis[size_t(n)];
        // Each range splits into a minus part m1 to m2 and a plus part p1 to p2, since the two
        // have their own colours. Values left at 0 mean that the part is absent or ends at zero.
        double m1 = 0, m2 = 0, p1 = 0, p2 = 0;
        // Entirely negative: -6 to -2 becomes one minus part, and the plus part stays empty.
        if (von < 0 && bis < 0) {
            m1 = von;
            m2 = bis;
        } else if (von <= 0 || bis <= 0) {
            // The range touches or crosses zero and is cut there: -4 to +2 gives the minus part -4
            // to 0 and the plus part 0 to +2. With a start of 0, m1 is 0 and no minus part is
            // drawn.
            m1 = von;
            p2 = bis;
        } else {
            p1 = von;
            p2 = bis;
        }
        // Lifts a minus value to the lower bound and records that something was cut: with a
        // minimum of -6, the range -8 to -2 is drawn as -6 to -2.
        const auto hoch = [&](double &v) {
            if (v < minDraw) {
                v = minDraw;
                geschnitten = true;
            }
        };
        // The counterpart for the plus part: with a maximum of +6, the range +2 to +8 is drawn as
        // +2 to +6.
        const auto runter = [&](double &v) {
            if (v > maxDraw) {
                v = maxDraw;
                geschnitten = true;
            }
        };
        hoch(m1);
        hoch(m2);
        runter(p1);
        runter(p2);
        // Tested after clipping. The outer end of each part decides: m1 below zero means there is
        // a minus part, p2 above zero a plus part.
        if (m1 < 0) teil(m1, m2, fColorMinus, fBorderColorMinus);
        if (p2 > 0) teil(p1, p2, fColorPlus, fBorderColorPlus);
    }
    // Comes after the ranges so that the red outline lies on top of them. It is drawn with single
    // lines because a rectangle would also fill the area and cover the bar.
    if (geschnitten) {
        aCanvas.Pen.Style = TPenStyle::psSolid;
        aCanvas.Pen.Color = RGBToColor(255, 0, 0);
        aCanvas.Pen.Width = 1;
        const int l = CmToPixelX(aCanvas, left, scale), t = CmToPixelY(aCanvas, top, scale);
        const int r = CmToPixelX(aCanvas, right, scale), b = CmToPixelY(aCanvas, bottom, scale);
        aCanvas.MoveTo(l, t);
        aCanvas.LineTo(r, t);
        aCanvas.LineTo(r, b);
        aCanvas.LineTo(l, b);
        aCanvas.LineTo(l, t);
    }
}

// ------------------------------------------------------------ TPmxDIVSKRangeBar

namespace {
// Ranges 1..5 from the first power ranges aPick accepts, in list order.
template <class Pick>
void SetRangesFrom(TPmxDIVSKRangeBarCustom &aBar, const Tvsk6DataGlasWirkungsListe &aWirkungen, Pick aPick) {
    // n counts target slots and moves on only for accepted entries, so there are no gaps: if
    // entries 2 and 5 of the list match, they land in ranges 1 and 2. Matches beyond the fifth are
    // dropped. Slots that are not filled keep their content, which is why callers run ClearRanges
    // first.
    int n = 1;
    for (int r = 0; r < aWirkungen.Count() && n <= TPmxDIVSKRangeBarCustom::kRangeCount; ++r) {
        const Tvsk6DataGlasWirkung *w = aWirkungen.Items(r);
        if (!aPick(*w)) continue;
        aBar.SetSphVon(n, w->sphVon());
        aBar.SetSphBis(n, w->sphbis());
        ++n;
    }
}
} // namespace

TPmxDIVSKRangeBar::TPmxDIVSKRangeBar() { SetName(QStringLiteral("VSK-Lieferbereichbalken")); }

void TPmxDIVSKRangeBar::UpdateData() {
    // Without a lens code or root object the ranges stay untouched, so values loaded from a record
    // or entered by hand remain.
    if (fGlascode.isEmpty() || !fVsk6DesignerBaseObject) return;
    const Tvsk6DataGlas *glas = fVsk6DesignerBaseObject->Vsk6Dataobject()->Glasliste().GlasObjectByEdvCode(fGlascode, 1);
    ClearRanges();
    // For a code the catalogue does not know, the bar is filled over its whole stored span, from
    // the minimum to the maximum, instead of being left empty.
    if (!glas) {
        SetSphVon(1, MinValue());
        SetSphBis(1, MaxValue());
        return;
    }
    // The diameter is compared as text, so fDMSlash must have the form that AsString yields; if no
    // entry matches, the bar stays empty after the clearing above.
    SetRangesFrom(*this, glas->WirkungsListe(),
                  [this](const Tvsk6DataGlasWirkung &w) { return SameTextAscii(w.DM().AsString(), fDMSlash); });
}

// Keeps the root object so that later property changes can reload the ranges without the container
// at hand.
void TPmxDIVSKRangeBar::VSKElementAktualisieren(TCustomVsk6DesiPmxContainer &aContainer) {
    fVsk6DesignerBaseObject = aContainer.RootObject();
    UpdateData();
}

// The base call comes first so that UpdateData sees the new value. The reload follows a change to
// any string field, and once lens code and root object are set it replaces ranges entered by hand.
void TPmxDIVSKRangeBar::SetStringField(const QString &aFieldName, const QString &Value) {
    TPmxDIVSKRangeBarCustom::SetStringField(aFieldName, Value);
    UpdateData();
}

const TPmxFieldTable &TPmxDIVSKRangeBar::Fields() {
    using R = TPmxDIVSKRangeBar;
    // Returns null while no root object is set. It captures nothing, so the static table can keep
    // it after this function returns.
    const auto katalog = [](R &i) -> const Tvsk6Dataobject * {
        return i.fVsk6DesignerBaseObject ? i.fVsk6DesignerBaseObject->Vsk6Dataobject() : nullptr;
    };
    static const TPmxFieldTable table(&TPmxDIVSKRangeBarCustom::Fields(), {
        CatalogueLensRow<R>(katalog),
        CatalogueLensCodeRow<R>(katalog),
        CatalogueDiameterRow<R>(katalog, false),
    });
    return table;
}

void TPmxDIVSKRangeBar::WriteData(TWriter &Writer) {
    // Each class level writes its own version number, so the base class's layout and this one can
    // change independently.
    TPmxDIVSKRangeBarCustom::WriteData(Writer);
    Writer.WriteInteger(qint32(kRecordVersion));
    Writer.WriteString(fGlascode);
    Writer.WriteString(fDMSlash);
}

// Does not call UpdateData: the ranges read by the base class stand until VSKElementAktualisieren
// or a string field change reloads them.
void TPmxDIVSKRangeBar::ReadData(TReader &Reader) {
    TPmxDIVSKRangeBarCustom::ReadData(Reader);
    Reader.ReadInteger();
    fGlascode = Reader.ReadString();
    fDMSlash = Reader.ReadString();
}

// ------------------------------------------------------------ TPmxDIVSKSeitenVariableRangeBar

TPmxDIVSKSeitenVariableRangeBar::TPmxDIVSKSeitenVariableRangeBar() { SetName(QStringLiteral("SV-Lieferbereichbalken")); }

void TPmxDIVSKSeitenVariableRangeBar::UpdateData(TVsk6DesignerSeitenVariablenObject &aSv) {
    // The temporary bounds are set before the early returns, so the scale follows the page
    // variables even when there is no lens. A value of 0 leaves the stored bound in force.
    SetMinValueTmp(aSv.LieferbereichsbalkenMin());
    SetMaxValueTmp(aSv.LieferbereichsbalkenMax());
    // Turns the type into a slot number from 1, so PmxVSKSVATGlas1 gives 1 and the next enumerator
    // 2. A type that is not a lens uses slot 1.
    const int slot = IsLensKind(fAnzeigetyp) ? fAnzeigetyp - PmxVSKSVATGlas1 + 1 : 1;
    // Maps eight consecutive enumerators to 1 to 8 and anything else to 0: an offset of 2 from
    // aErstes gives 3, an offset of 8 gives 0.
    const auto nummer = [this](TPmxVSKSeitenvariableAnzeigetypZusatz aErstes) {
        const int k = fAnzeigetypZusatz - aErstes;
        return k >= 0 && k < 8 ? k + 1 : 0;
    };
    const int durchmesserNr = nummer(PmxVSKSVATZGlasDurchmesser1);
    const int wirkungNr = nummer(PmxVSKSVATZGlasWirkungSphVonBis1);
    // An empty slot returns before ClearRanges, so the bar keeps the ranges it had.
    if (aSv.GetGlasEDV(slot).isEmpty()) return;
    const Tvsk6DataGlas *glas = SlotLens(aSv, slot);
    ClearRanges();
    // A slot with a code but no lens found leaves the bar empty, unlike TPmxDIVSKRangeBar, which
    // then fills the whole span.
    if (!glas) return;
    const Tvsk6DataGlasWirkungsListe &wirkungen = glas->WirkungsListe();
    // The list counts from 0 and the number from 1. A number beyond the end of the list leaves the
    // bar empty.
    if (wirkungNr > 0 && wirkungNr <= wirkungen.Count()) {
        SetSphVon(1, wirkungen.Items(wirkungNr - 1)->sphVon());
        SetSphBis(1, wirkungen.Items(wirkungNr - 1)->sphbis());
    }
    if (durchmesserNr > 0) {
        // One diameter can have several power ranges, so all matches up to the fifth are shown,
        // whereas a power range number picks exactly one.
        const Tvsk6Durchmesser dm = LensDiameterNr(aSv, *glas, slot, durchmesserNr);
        SetRangesFrom(*this, wirkungen, [&dm](const Tvsk6DataGlasWirkung &w) { return w.DM().SameAs(dm); });
    }
}

const TPmxFieldTable &TPmxDIVSKSeitenVariableRangeBar::Fields() {
    using F = TPmxField<TPmxDIVSKSeitenVariableRangeBar>;
    using R = TPmxDIVSKSeitenVariableRangeBar;
    static const TPmxFieldTable table(&TPmxDIVSKRangeBarCustom::Fields(), {
        F("Anzeigetyp", FtString)
            .String([](R &i) { return StringFromPmxVskSVAT(i.fAnzeigetyp); },
                    [](R &i, const QString &v) {
                        i.fAnzeigetyp = PmxVskSVATFromString(v);
                        const bool wirkung = i.fAnzeigetypZusatz >= PmxVSKSVATZGlasWirkungSphVonBis1 &&
                                             i.fAnzeigetypZusatz <= PmxVSKSVATZGlasWirkungSphVonBis8;
                        // Only the power range extras are kept; a diameter extra is replaced as
                        // well. To show a diameter, set the type first and the extra afterwards.
                        if (IsLensKind(i.fAnzeigetyp) && !wirkung)
                            i.fAnzeigetypZusatz = PmxVSKSVATZGlasWirkungSphVonBis1;
                    })
            .Values([](R &, TStringList &l) {
                AddStrings(l, [](TStringList &w) {
                    TPmxVSKSeitenvariableAnzeigetypSet set;
                    // Offers only the lens types, as UpdateData would treat others as slot 1. The
                    // loop needs Glas1 to Glas30 to be consecutive enumerators.
                    for (int t = PmxVSKSVATGlas1; t <= PmxVSKSVATGlas30; ++t)
                        set.Include(static_cast<TPmxVSKSeitenvariableAnzeigetyp>(t));
                    PmxVskSVATSetToStrings(w, set);
                });
            }),
        F("Anzeigetyp Zusatz", FtString)
            .String([](R &i) { return StringFromPmxVskSVATZ(i.fAnzeigetypZusatz); },
                    [](R &i, const QString &v) { i.fAnzeigetypZusatz = PmxVskSVATZFromString(v); })
            .Values([](R &, TStringList &l) {
                AddStrings(l, [](TStringList &w) {
                    TPmxVSKSeitenvariableAnzeigetypZusatzSet set;
                    // The count of 8 must agree with the limit in UpdateData, which maps higher
                    // offsets to 0 and would show nothing for them.
                    for (int n = 0; n < 8; ++n) {
                        set.Include(static_cast<TPmxVSKSeitenvariableAnzeigetypZusatz>(PmxVSKSVATZGlasDurchmesser1 + n));
                        set.Include(
                            static_cast<TPmxVSKSeitenvariableAnzeigetypZusatz>(PmxVSKSVATZGlasWirkungSphVonBis1 + n));
                    }
                    PmxVskSVATZSetToStrings(w, set);
                });
            }),
        F("Anzeigetyp Preiskombination", FtString).Unlisted(),
    });
    return table;
}

// The temporary bounds are not part of the record; UpdateData takes them from the page variables
// again.
void TPmxDIVSKSeitenVariableRangeBar::WriteData(TWriter &Writer) {
    TPmxDIVSKRangeBarCustom::WriteData(Writer);
    Writer.WriteInteger(qint32(kRecordVersion));
    Writer.WriteInteger(qint32(CodeFromPmxVskSVAT(fAnzeigetyp)));
    Writer.WriteInteger(qint32(CodeFromPmxVskSVATZ(fAnzeigetypZusatz)));
}

void TPmxDIVSKSeitenVariableRangeBar::ReadData(TReader &Reader) {
    TPmxDIVSKRangeBarCustom::ReadData(Reader);
    Reader.ReadInteger();
    fAnzeigetyp = PmxVskSVATFromCode(Reader.ReadInteger());
    fAnzeigetypZusatz = PmxVskSVATZFromCode(Reader.ReadInteger());
}

// ------------------------------------------------------------ registration

void RegisterVsk6DesignerItemClasses() {
    // TPmxDIVSKRangeBarCustom is not in the list, as it serves here as the base of the two
    // registered bars. A new item class that should be created from the registry has to be added
    // here.
    RegisterClasses<TPmxDIVSKData, TPmxDIVSKSeitenVariable, TPmxDIVSKRangeView, TPmxDIVSKRangeBar,
                    TPmxDIVSKSeitenVariableRangeBar>();
}

// Operations of the container that go over all its items to collect or change
// one kind of property: fonts and their substitution, data fields, the extent
// of the used area, group numbers, number texts.

#include "Pmx/container.h"
#include "Pmx/fieldtable.h"

#include "Pmx/dataobj.h"
#include "Pmx/pictureitems.h"
#include "Pmx/stringsitem.h"
#include "Pmx/textitem.h"
#include "foundation/fontsubstitutes.h"
#include "foundation/inifile.h"
#include "foundation/programstate.h"

#include <QGuiApplication>
#include <QScopeGuard>

#include <algorithm>
#include <cmath>

namespace {

// Both sections use the same keys, 1 to kFontErsatzCount; the key is what ties a source font to
// its replacement.
const QString kFontErsatzQuelleSection = QStringLiteral("VskFontErsatzQuelle");
const QString kFontErsatzErsetzenMitSection = QStringLiteral("VskFontErsatzErsetzenMit");

// A sorted list without duplicates, compared without regard to case.
void MakeSortedNoDup(TStringList &list) {
    list.Clear();
    list.SetCaseSensitive(false);
    list.SetDuplicates(TDuplicates::dupIgnore);
    list.SetSorted(true);
}

// The font families of the screen as a sorted list without duplicates, read
// once and again after application fonts were added or removed. Empty without
// a GUI application.
struct ScreenFonts {
    TStringList families;
    // False makes the next ScreenFontFamilies call read the families again. It is separate from
    // connected, because a stale list does not mean that the signal connections are gone.
    bool valid = false;
    bool connected = false;
};
ScreenFonts &Screen() {
    static ScreenFonts screen;
    return screen;
}
// Only the list is marked stale here; connected keeps its value, since the connections to the
// application outlive a reset and would otherwise be made twice.
[[maybe_unused]] const bool kResetRegistered = RegisterProgramStateReset([] { Screen().valid = false; });

const TStringList &ScreenFontFamilies() {
    TStringList &families = Screen().families;
    bool &valid = Screen().valid;
    bool &connected = Screen().connected;
    auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance());
    // Nothing is cached in this case: valid stays false, so the first call after a GUI application
    // exists reads the real families.
    if (!app) {
        MakeSortedNoDup(families);
        valid = false;
        return families;
    }
    if (!connected) {
        QObject::connect(app, &QGuiApplication::fontDatabaseChanged, [] { Screen().valid = false; });
        // The connections die with the application object. Clearing connected lets a later
        // application get connections of its own.
        QObject::connect(app, &QObject::destroyed, [] {
            Screen().valid = false;
            Screen().connected = false;
        });
        connected = true;
    }
    if (!valid) {
        MakeSortedNoDup(families);
        families.AddStrings(FontFamilyNames());
        valid = true;
    }
    return families;
}

// The "Font-Name" text of an item; False for kinds whose field is no string.
bool ItemFontName(TPmxDrawItem &item, QString &aFontName) {
    const QString field = TPmxDrawItem::LanguageText(jxLng_cPmxDiFontName);
    // The text is stored whatever the kind of the field; only the return value tells whether it is
    // a string field. AllUsedFonts relies on that value, the other callers look at the text alone.
    aFontName = item.GetStringField(field);
    return item.GetFieldNameType(field) == FtString;
}

// A non-empty data field equal to the value without regard to case (any
// non-empty data field when the value is empty).
bool DatenfeldMatches(const TPmxDrawItem &item, const QString &aDatenfeld1) {
    const QString field = item.Datenfeld1();
    return !field.isEmpty() && (aDatenfeld1.isEmpty() || field.compare(aDatenfeld1, Qt::CaseInsensitive) == 0);
}

}  // namespace

// ------------------------------------------------------------ fonts

void TPmxContainer::RefreshAllFonts() {
    // Builds two lists: AllFonts with the screen families and the source fonts of the
    // substitution, and AllFontsMitDok with the fonts of the items on top. Source fonts are added
    // even while substitution is switched off. FontKontrolle tests against AllFonts, so this must
    // have run after a change of the sources.
    AllFonts.Assign(ScreenFontFamilies());
    AllFonts.BeginUpdate();
    // No printer font list exists apart from the screen's.
    for (const QString &source : FFontErsatzQuelle) AllFonts.Add(source);
    AllFonts.EndUpdate();

    AllFontsMitDok.Assign(AllFonts);
    AllFontsMitDok.BeginUpdate();
    const TPmxFieldRowMemo rows; // the font's field looked up once per kind
    QString font;
    for (const auto &item : fItemlist) {
        ItemFontName(*item, font);
        AllFontsMitDok.Add(font);
    }
    AllFontsMitDok.EndUpdate();
}

// The first matching slot wins and the result is not looked up again: with A to B and B to C,
// asking for A gives B. Without a match, or with substitution off, the name comes back unchanged.
QString TPmxContainer::GetFontErsatz(const QString &aFont) const {
    if (FFontersatzAktiv)
        for (int i = 0; i < kFontErsatzCount; ++i)
            if (FFontErsatzQuelle[size_t(i)].compare(aFont, Qt::CaseInsensitive) == 0)
                return FFontErsatzErsetzenMit[size_t(i)];
    return aFont;
}

// Reads or writes all substitution slots. A key absent from the file is read as an empty string
// and so empties its slot; nothing of the former table survives a read.
void TPmxContainer::FontErsatzINI(const QString &ainiName, bool dowrite) {
    TjxIniFile ini(ainiName);
    for (int i = 1; i <= kFontErsatzCount; ++i) {
        const QString key = QString::number(i);
        if (dowrite) {
            ini.WriteString(kFontErsatzQuelleSection, key, FontErsatzQuelle(i));
            ini.WriteString(kFontErsatzErsetzenMitSection, key, FontErsatzErsetzenMit(i));
        } else {
            SetFontErsatzQuelle(i, ini.ReadString(kFontErsatzQuelleSection, key, QString()));
            SetFontErsatzErsetzenMit(i, ini.ReadString(kFontErsatzErsetzenMitSection, key, QString()));
        }
    }
    // Writing ends with UpdateFile. Reading has changed the source fonts that AllFonts contains,
    // so the font lists are built anew.
    if (dowrite)
        ini.UpdateFile();
    else
        RefreshAllFonts();
}

// Lists the fonts of the items that AllFonts does not know, each once. The answer is only as fresh
// as the last RefreshAllFonts. The caller's former content is replaced.
void TPmxContainer::FontKontrolle(TStringList &aStrings) {
    TStringList missing;
    MakeSortedNoDup(missing);
    const TPmxFieldRowMemo rows;
    QString font;
    for (const auto &item : fItemlist) {
        ItemFontName(*item, font);
        if (!font.isEmpty() && AllFonts.IndexOf(font) < 0) missing.Add(font);
    }
    aStrings.Assign(missing);
}

// Each missing font ends with a line break, so an empty result means that no font is missing.
QString TPmxContainer::FontKontrolleFehlerstring() {
    TStringList missing;
    FontKontrolle(missing);
    QString text;
    for (int i = 0; i < missing.Count(); ++i) text += missing[i] + QStringLiteral("\r\n");
    return text;
}

void TPmxContainer::AllUsedFonts(TStringList &aStrings) {
    TStringList used;
    MakeSortedNoDup(used);
    const TPmxFieldRowMemo rows;
    QString font;
    for (const auto &item : fItemlist)
        if (ItemFontName(*item, font)) used.Add(font);
    aStrings.Assign(used);
}

// ------------------------------------------------------------ data fields

void TPmxContainer::ClearDatenfeld1ToAllItems(const QString &aDatenfeldwert) {
    for (const auto &item : fItemlist)
        if (item->Datenfeld1().compare(aDatenfeldwert, Qt::CaseInsensitive) == 0) item->SetDatenfeld1(QString());
}

// Items without a data field contribute the empty string, so the result can contain one empty
// entry.
void TPmxContainer::Datenfeld1DataToStrings(TStringList &aStrings) const {
    TStringList values;
    MakeSortedNoDup(values);
    for (const auto &item : fItemlist) values.Add(item->Datenfeld1());
    aStrings.Assign(values);
}

// Fills items from the data source by their data field. The kind of the item decides which getter
// is asked; kinds other than text, bitmap and string list are passed over, as are items without a
// data field.
void TPmxContainer::FillDataFromPmxDataObj(TPmxDataObj &aPmxDataObj) {
    for (const auto &entry : fItemlist) {
        TPmxDrawItem *item = entry.get();
        const QString field = item->Datenfeld1();
        if (field.isEmpty()) continue;
        if (auto *text = jx_cast<TPmxDIText>(item)) {
            text->Settext(aPmxDataObj.GetString(field, PmxDobDtDetail));
        } else if (auto *bitmap = jx_cast<TPmxDIBitmap>(item)) {
            // The picture keeps its stored bytes unless the source gives other pixels.
            TPmxBitmap &picture = bitmap->Bitmap();
            // QImage shares its pixels until one copy is written to, so filling this copy cannot
            // alter the stored picture. A write or an exchange of the image shows in a changed
            // cacheKey.
            QImage image = picture.Image();
            const qint64 before = image.cacheKey();
            aPmxDataObj.FillBitmap(field, image, PmxDobDtDetail);
            if (image.cacheKey() != before) picture.SetImage(image);
        } else if (auto *strings = jx_cast<TPmxDIStrings>(item)) {
            // One layout for the whole list.
            TStringList &lines = strings->Lines();
            lines.BeginUpdate();
            // The guard closes the update even when FillStrings throws; otherwise the list would
            // stay in its update state.
            const auto closeLines = qScopeGuard([&lines] { lines.EndUpdate(); });
            aPmxDataObj.FillStrings(field, lines, PmxDobDtDetail);
        }
    }
}

// ------------------------------------------------------------ extent and groups

void TPmxContainer::MinUsedPosition(double &aLeft, double &aTop, const QList<TClass> &aPmxItemTypesToCheck) {
    // The smallest left and the smallest top are found independently and may come from different
    // items. When no item matches, both stay 0, which a caller cannot tell from a real position at
    // 0.
    aLeft = 0.0;
    aTop = 0.0;
    bool first = true;
    for (const auto &item : fItemlist) {
        // An empty type list admits every item. Null entries are skipped, so a list holding
        // nothing but nulls matches no item.
        bool matches = aPmxItemTypesToCheck.isEmpty();
        for (TClass cls : aPmxItemTypesToCheck)
            if (cls && item->InheritsFrom(*cls)) matches = true;
        if (!matches) continue;
        const double left = item->Left().SimpleValue();
        const double top = item->Top().SimpleValue();
        // The first match replaces the starting 0; without this, items at 3 and 5 would give 0
        // instead of 3.
        if (first) {
            aLeft = left;
            aTop = top;
            first = false;
        } else {
            aLeft = std::min(aLeft, left);
            aTop = std::min(aTop, top);
        }
    }
}

double TPmxContainer::MinUsedxPosition(const QList<TClass> &aPmxItemTypesToCheck) {
    double left = 0, top = 0;
    MinUsedPosition(left, top, aPmxItemTypesToCheck);
    return left;
}

double TPmxContainer::MinUsedyPosition(const QList<TClass> &aPmxItemTypesToCheck) {
    double left = 0, top = 0;
    MinUsedPosition(left, top, aPmxItemTypesToCheck);
    return top;
}

// Moves all items by one common distance so that the leftmost and the topmost visible item end up
// at 0.1. Hidden items and those of switched-off layers do not influence the distance but move
// along, so the arrangement stays the same. With a smallest left of 2.5, an item at 4 goes to 1.6.
void TPmxContainer::MoveAllMostTopLeft() {
    if (fItemlist.empty()) return;
    // The fixing of items is off for the duration of this call; the destructor sets the switch to
    // true on every way out, the early return included.
    struct FixedSwitch {
        TPmxContainer &c;
        explicit FixedSwitch(TPmxContainer &container) : c(container) { c.FixedondesignboardEnabled = false; }
        ~FixedSwitch() { c.FixedondesignboardEnabled = true; }
    } fixedOff(*this);
    double minLeft = 10000.0;
    double minTop = 10000.0;
    bool any = false;
    for (const auto &item : fItemlist) {
        if (!EnabledLayer(item->LayerNr()) || ItemIstAusgeblendet(item.get())) continue;
        minLeft = std::min(minLeft, item->Left().SimpleValue());
        minTop = std::min(minTop, item->Top().SimpleValue());
        any = true;
    }
    // With no visible item the minima would still be 10000, and the loop below would throw every
    // item far off the page.
    if (!any) return;
    for (const auto &item : fItemlist) {
        item->Left().SetSimpleValue(item->Left().SimpleValue() - minLeft + 0.1);
        item->Top().SetSimpleValue(item->Top().SimpleValue() - minTop + 0.1);
    }
}

// Resolutions are only ever lowered; a bitmap at or below maxdpi is not touched.
void TPmxContainer::SetMaxBitmapDpi(int maxdpi) {
    for (const auto &entry : fItemlist)
        if (auto *bitmap = jx_cast<TPmxDIBitmap>(entry.get()))
            if (bitmap->GetDPI() > maxdpi) bitmap->SetDPI(maxdpi);
}

// Several items can show the same list picture; the highest resolution among them counts, and 0
// means that none uses it.
int TPmxContainer::GetMaxDpiFromPictureListId(int aPictureListId) {
    int result = 0;
    for (const auto &entry : fItemlist)
        if (auto *picture = jx_cast<TPmxCustomPicture>(entry.get()))
            if (picture->PictureListId() == aPictureListId) result = std::max(result, picture->GetDPI());
    return result;
}

// Takes the highest number plus one and does not fill gaps: groups 0 and 3 give 4. Negative
// numbers mean no group, and a container without groups gives 0.
int TPmxContainer::GetNextFreeGroupNr() const {
    int result = 0;
    for (const auto &item : fItemlist)
        if (item->GroupNr() >= 0) result = std::max(result, item->GroupNr() + 1);
    return result;
}

// ------------------------------------------------------------ colours

void TPmxContainer::AllUsedColorsToStrings(TStringList &aStrings) {
    TStringList colors;
    MakeSortedNoDup(colors);
    const QString names[] = {TPmxDrawItem::LanguageText(jxLng_cPmxDiColor),
                             TPmxDrawItem::LanguageText(jxLng_cPmxDiBorderColor)};
    // Colours are listed as six hex digits, so 0xFF becomes "0000FF". The mask drops the bits
    // above the lowest 24, which makes values differing only there a single entry.
    for (const auto &item : fItemlist)
        for (const QString &name : names)
            if (item->GetFieldNameType(name) == FtColor)
                colors.Add(QStringLiteral("%1").arg(item->GetColorField(name) & 0xFFFFFF, 6, 16, QLatin1Char('0')).toUpper());
    aStrings.Assign(colors);
}

void TPmxContainer::ChangeColors(TColor sourcecolor, TColor destcolor) {
    const QString names[] = {TPmxDrawItem::LanguageText(jxLng_cPmxDiColor),
                             TPmxDrawItem::LanguageText(jxLng_cPmxDiBorderColor)};
    // The full values are compared here, without the mask used by AllUsedColorsToStrings, so a
    // colour with other high bits is not changed.
    for (const auto &item : fItemlist)
        for (const QString &name : names)
            if (item->GetFieldNameType(name) == FtColor && item->GetColorField(name) == sourcecolor)
                item->SetColorField(name, destcolor);
}

// ------------------------------------------------------------ data fields

void TPmxContainer::SetTextToDatenfeld1ToAllItems(const QString &aDatenfeld1, const QString &NewText) {
    // The text goes in through the field interface rather than a cast, so this loop needs no
    // knowledge of the item kinds.
    const QString field = TPmxDrawItem::LanguageText(jxLng_cPmxDiText);
    for (const auto &item : fItemlist)
        if (DatenfeldMatches(*item, aDatenfeld1)) item->SetStringField(field, NewText);
}

void TPmxContainer::SetStringsToDatenfeld1ToAllItems(const QString &aDatenfeld1, const TStringList &aStrings) {
    const QString field = TPmxDrawItem::LanguageText(jxLng_cPmxDiTextLines);
    for (const auto &item : fItemlist)
        if (DatenfeldMatches(*item, aDatenfeld1)) item->SetStringLinesField(field, aStrings);
}

// ------------------------------------------------------------ text spacing, stretch and replacement

namespace {

// The text without its trailing blanks and control characters.
QString TrimRightBlanks(const QString &text) {
    // Serves comparison only: "Abc \r\n" is compared as "Abc", while the stored text of the item
    // keeps its ending.
    qsizetype n = text.size();
    while (n > 0 && text[n - 1].unicode() <= 0x20) --n;
    return text.left(n);
}

// Position of the searched text (exact comparison); -1 for an empty search text.
qsizetype FindPart(const QString &text, const QString &part) { return part.isEmpty() ? -1 : text.indexOf(part); }

// The text height in points becomes aPoints; the top moves by half the change
// of the height in cm so that the text keeps its vertical middle. Fixed items
// are changed too and stay fixed.
template <class T>
void ChangeTextHeightKeepingMiddle(T &item, double aPoints) {
    const bool fixed = item.GetFixedOnDesignboard();
    item.SetFixedOnDesignboard(false);
    const double oldHeight = item.TextHight();
    item.SetTextHightPT(aPoints);
    const double newHeight = item.TextHight();
    // A text that shrinks from 0.5 to 0.3 cm moves down by 0.1, one that grows by the same amount
    // moves up by 0.1.
    item.Top().SetSimpleValue(item.Top().SimpleValue() + (oldHeight - newHeight) / 2);
    item.SetFixedOnDesignboard(fixed);
}

template <class T>
bool FontAndStyleMatch(T &item, const TPmxTextersetzenData &d, const QString &styleField) {
    // A condition counts only when its check flag is set; with both flags off every item matches.
    if (d.QFontChk && item.GetFontName().compare(d.QFont, Qt::CaseInsensitive) != 0) return false;
    if (d.QFontStyleChk && item.GetStringField(styleField).compare(d.QFontstyle, Qt::CaseInsensitive) != 0)
        return false;
    return true;
}

template <class T>
void ChangeFontAndStyle(T &item, const TPmxTextersetzenData &d, const QString &styleField) {
    // The height changes while the old font is still set, so the shift of the top comes from the
    // new size alone and not from a change of font.
    if (d.ZTextgroesseChk) ChangeTextHeightKeepingMiddle(item, d.ZTextgroesse);
    if (d.ZFontChk) item.SetFontName(d.ZFont);
    if (d.ZFontStyleChk) item.SetStringField(styleField, d.ZFontstyle);
}

}  // namespace

// The factor applies to the present value, so repeated calls multiply: twice 1.1 gives 1.21.
// Selected items that are neither text nor string list are skipped.
void TPmxContainer::ChangeTextspacing(const QList<TPmxDrawItem *> &aSelectedDrawItems, double Multiplikator) {
    for (TPmxDrawItem *item : aSelectedDrawItems) {
        if (auto *text = jx_cast<TPmxDIText>(item))
            text->SetSpacing(text->Spacing() * Multiplikator);
        else if (auto *strings = jx_cast<TPmxDIStrings>(item))
            strings->SetSpacing(strings->Spacing() * Multiplikator);
    }
}

void TPmxContainer::ChangeTextStretch(const QList<TPmxDrawItem *> &aSelectedDrawItems, double Multiplikator) {
    for (TPmxDrawItem *item : aSelectedDrawItems) {
        if (auto *text = jx_cast<TPmxDIText>(item))
            text->SetStretch(text->Stretch() * Multiplikator);
        else if (auto *strings = jx_cast<TPmxDIStrings>(item))
            strings->SetStretch(strings->Stretch() * Multiplikator);
    }
}

// The Q fields of the data choose the items, the Z fields say what to change. An item must meet
// every condition whose flag is set. The result counts the items that matched, even if no change
// was asked for.
int TPmxContainer::TexteigenschaftenErsetzen(const TPmxTextersetzenData &PmxTextersetzenData) {
    const TPmxTextersetzenData &d = PmxTextersetzenData;
    const QString styleField = TPmxDrawItem::LanguageText(jxLng_cPmxDiFontStyle);
    int count = 0;
    for (const auto &entry : fItemlist) {
        auto *item = jx_cast<TPmxDIText>(entry.get());
        if (!item) continue;
        const QString text = item->Gettext();
        if (d.QTextinhaltChk) {
            // The partial search respects case and fails for an empty search text; the comparison
            // of the whole text ignores case and trailing blanks.
            if (d.QTextInhaltAuchTeilbereich) {
                if (FindPart(text, d.QTextinhalt) < 0) continue;
            } else if (TrimRightBlanks(text).compare(d.QTextinhalt, Qt::CaseInsensitive) != 0) {
                continue;
            }
        }
        // Points are compared with a tolerance because they may come out of a conversion. In this
        // negated form a NaN skips the item too.
        if (d.QTextgroesseChk && !(std::fabs(item->TextHightPT() - d.QTextgroesse) < 1e-11)) continue;
        if (!FontAndStyleMatch(*item, d, styleField)) continue;
        if (d.ZTextinhaltChk) {
            if (d.QTextInhaltAuchTeilbereich) {
                // Only the first occurrence is replaced: "alt" to "neu" turns "alt, alt" into
                // "neu, alt". The position can be -1 when the content was not a condition; the
                // text then stays, but font and style below still change.
                const qsizetype at = FindPart(text, d.QTextinhalt);
                if (at >= 0) item->Settext(text.left(at) + d.ZTextinhalt + text.mid(at + d.QTextinhalt.size()));
            } else {
                item->Settext(d.ZTextinhalt);
            }
        }
        ChangeFontAndStyle(*item, d, styleField);
        ++count;
    }
    return count;
}

int TPmxContainer::TexteigenschaftenErsetzenStrings(const TPmxTextersetzenData &PmxTextersetzenData) {
    const TPmxTextersetzenData &d = PmxTextersetzenData;
    if (d.QTextinhaltChk) return 0;  // the lines are not searched
    const QString styleField = TPmxDrawItem::LanguageText(jxLng_cPmxDiFontStyle);
    int count = 0;
    // The counterpart of TexteigenschaftenErsetzen for string lists; here only font name and style
    // choose the items.
    for (const auto &entry : fItemlist) {
        auto *item = jx_cast<TPmxDIStrings>(entry.get());
        if (!item || !FontAndStyleMatch(*item, d, styleField)) continue;
        ChangeFontAndStyle(*item, d, styleField);
        ++count;
    }
    return count;
}

/*
 * Keeps manufacturer address keys within their field lengths and converts catalogue formats
 * between enum, number and text. For an address, the creators, the setters and the fixed-text
 * reader all store through the same length check, and the getters repeat it on the way out. The
 * formats rest on two text tables indexed by the enum's ordinal, guarded by one range test. The
 * preferred format is separate, with a switch for writing that the reader reuses.
 */
#include "catalogue/types/adresscode.h"

#include "foundation/convert.h"
#include "foundation/exceptions.h"
#include "foundation/stringlist.h"

namespace {

const QString kCheckDataLength = QStringLiteral("TvskxAdressCodeRec.CheckDataLength");

// Refuses a field text longer than 3 characters before it is stored or handed out.
const QString &Checked(const QString &aText, const char16_t *aField) {
    if (aText.size() > 3)
        RaiseJxError(kCheckDataLength, QString::fromUtf16(aField) + QStringLiteral(".Length>3: ") + aText);
    return aText;
}

// Removes every trailing character up to and including the blank, so tabs and control characters
// go too, while leading blanks stay: "1  " becomes "1".
QString TrimRightWhiteSpace(QString aText) {
    while (!aText.isEmpty() && aText.back().unicode() <= u' ') aText.chop(1);
    return aText;
}

} // namespace

TvskxAdressCodeRec TvskxAdressCodeRec::create(const QString &aAdressCode, const QString &aAdressSubCode,
                                              const QString &aLand) {
    TvskxAdressCodeRec result;
    result.SetAdressCode(aAdressCode);
    result.SetAdressSubCode(aAdressSubCode);
    result.SetLand(aLand);
    return result;
}

TvskxAdressCodeRec TvskxAdressCodeRec::createFromFixedString(const QString &aValue) {
    TvskxAdressCodeRec result;
    result.SetAsFixedString(aValue);
    return result;
}

QString TvskxAdressCodeRec::AdressCode() const { return Checked(fAdressCode, u"fAdressCode"); }
void TvskxAdressCodeRec::SetAdressCode(const QString &aValue) { fAdressCode = Checked(aValue, u"fAdressCode"); }
QString TvskxAdressCodeRec::AdressSubCode() const { return Checked(fAdressSubCode, u"fAdressSubCode"); }
void TvskxAdressCodeRec::SetAdressSubCode(const QString &aValue) {
    fAdressSubCode = Checked(aValue, u"fAdressSubCode");
}
QString TvskxAdressCodeRec::Land() const { return Checked(fLand, u"fLand"); }
void TvskxAdressCodeRec::SetLand(const QString &aValue) { fLand = Checked(aValue, u"fLand"); }

void TvskxAdressCodeRec::Clear() { *this = TvskxAdressCodeRec(); }

bool TvskxAdressCodeRec::IsEmpty() const {
    return fAdressCode.isEmpty() && fAdressSubCode.isEmpty() && fLand.isEmpty();
}

// Compares through the getters, so the length check applies to both sides here as well.
bool TvskxAdressCodeRec::IsSame(const TvskxAdressCodeRec &aValue) const {
    return SameTextAscii(AdressCode(), aValue.AdressCode()) && SameTextAscii(AdressSubCode(), aValue.AdressSubCode()) &&
           SameTextAscii(Land(), aValue.Land());
}

// The padding keeps each part at a fixed position: "ABC", "1" and "DE" give "ABC1  DE". An empty
// record gives eight blanks, not an empty text.
QString TvskxAdressCodeRec::AsFixedString() const {
    return AdressCode().leftJustified(3) + AdressSubCode().leftJustified(3) + Land().leftJustified(2);
}

void TvskxAdressCodeRec::SetAsFixedString(const QString &aValue) {
    if (aValue.isEmpty()) {
        Clear();
        return;
    }
    // The length is tested before any field is written, so a refused text leaves the record as it
    // was.
    if (aValue.size() != 8 && aValue.size() != 9)
        RaiseJxError(QStringLiteral("TvskxAdressCodeRec.SetAsFixedString"),
                     QStringLiteral("String muss 8 Zeichen sein: 8<>") + QString::number(aValue.size()));
    // The blanks that only pad a part are removed again, so a key written by AsFixedString comes
    // back as its original parts: "ABC1  DE" gives "ABC", "1" and "DE".
    SetAdressCode(TrimRightWhiteSpace(aValue.mid(0, 3)));
    SetAdressSubCode(TrimRightWhiteSpace(aValue.mid(3, 3)));
    // Takes everything from the seventh character on, which is two or three characters after the
    // length test above.
    SetLand(TrimRightWhiteSpace(aValue.mid(6)));
}

// ----------------------------------------------------- catalogue format

namespace {
// The position in both tables is the enum value (0 for both formats, 1 for SF6, 2 for RK7). A new
// or moved enum value needs the same change here and in kFormatCount, or texts and values no
// longer match.
const char16_t *const kFormatTexts[] = {u"SF6/RK7", u"SF6", u"RK7"};
const char16_t *const kFormatExtTexts[] = {u"Für SF6 und RK7 verfügbar", u"Nur für SF6 verfügbar",
                                           u"Nur für RK7 verfügbar"};
constexpr int kFormatCount = 3;

// Takes an int so that a number can be tested before it is cast to the enum.
bool IsFormat(int aOrdinal) { return aOrdinal >= 0 && aOrdinal < kFormatCount; }
} // namespace

QString TvskxKatalogFormatVerwendung::AsExtString() const {
    if (!IsFormat(fValue))
        RaiseCaseNotHandled(QStringLiteral("TvskxKatalogFormatVerwendung.AsExtString"), QStringLiteral("Value"));
    return QString::fromUtf16(kFormatExtTexts[fValue]);
}

int TvskxKatalogFormatVerwendung::EnumAsInteger(TvskxKatalogFormatVerwendungEnum aEnumValue) {
    if (!IsFormat(aEnumValue))
        RaiseJxError(QStringLiteral("TvskxKatalogFormatVerwendung.EnumAsInteger"), QStringLiteral("Ungueltiger Type"));
    return aEnumValue;
}

// The test precedes the cast because the enum is held in 8 bits: 256 would otherwise wrap to 0 and
// pass for a valid format.
TvskxKatalogFormatVerwendungEnum TvskxKatalogFormatVerwendung::EnumFromInteger(int aIntValue, bool aRaiseOnError) {
    if (IsFormat(aIntValue)) return static_cast<TvskxKatalogFormatVerwendungEnum>(aIntValue);
    if (aRaiseOnError)
        RaiseJxError(QStringLiteral("TvskxKatalogFormatVerwendung.EnumFromInteger"),
                     QStringLiteral("aIntValue not valid"));
    return DefaultValue();
}

QString TvskxKatalogFormatVerwendung::EnumAsString(TvskxKatalogFormatVerwendungEnum aEnumValue) {
    if (!IsFormat(aEnumValue))
        RaiseJxError(QStringLiteral("TvskxKatalogFormatVerwendung.EnumAsString"), QStringLiteral("Ungueltiger Type"));
    return QString::fromUtf16(kFormatTexts[aEnumValue]);
}

// Looks the text up in the short table only, so "sf6" gives kfSf6, while the long availability
// texts are not recognised.
TvskxKatalogFormatVerwendungEnum TvskxKatalogFormatVerwendung::EnumFromString(const QString &aValue,
                                                                              bool aRaiseOnError) {
    for (int i = 0; i < kFormatCount; ++i)
        if (SameTextAscii(aValue, QString::fromUtf16(kFormatTexts[i])))
            return static_cast<TvskxKatalogFormatVerwendungEnum>(i);
    if (aRaiseOnError)
        RaiseJxError(QStringLiteral("TvskxKatalogFormatVerwendung.EnumFromString"), QStringLiteral("aValue not valid"));
    return DefaultValue();
}

// Replaces the list's content between BeginUpdate and EndUpdate; the order is that of the enum, so
// a row number equals the enum value.
void TvskxKatalogFormatVerwendung::FillStrings(TStringList &aStrings) {
    aStrings.BeginUpdate();
    aStrings.Clear();
    aStrings.AddStrings(asStringArray());
    aStrings.EndUpdate();
}

QStringList TvskxKatalogFormatVerwendung::asStringArray() {
    QStringList result;
    for (const char16_t *text : kFormatTexts) result.append(QString::fromUtf16(text));
    return result;
}

QString TvskxPreferredKatalogFormatHelper::XMLStringFromType(TvskxPreferredKatalogFormatEnum aValue) {
    switch (aValue) {
    case lkfSf6: return QStringLiteral("SF6");
    case lkfRk7: return QStringLiteral("RK7");
    }
    // Reached only by a value that is none of the named enum constants.
    RaiseCaseNotHandled(QStringLiteral("TvskxPreferredKatalogFormatHelper.XMLStringFromType"),
                        QStringLiteral("aValue"));
}

// Compares with the texts the writer produces, so reading and writing cannot drift apart. "SF6"
// gives lkfSf6, but "sf6" matches nothing and ends in the default, lkfRk7.
TvskxPreferredKatalogFormatEnum TvskxPreferredKatalogFormatHelper::TypeFromXMLString(const QString &aValue) {
    for (TvskxPreferredKatalogFormatEnum v : {lkfSf6, lkfRk7})
        if (aValue == XMLStringFromType(v)) return v;
    return DefaultType;
}

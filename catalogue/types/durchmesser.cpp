/*
 * Parses, checks and formats lens diameters in the display form and the fixed SF6 form, and builds
 * stepped series of them. Numbers read from text go through SetDm1 and SetDm2, where the object's
 * own switch decides whether an out-of-range value is clamped or raises. The universal reader
 * picks one of the two parsers by length and content and turns their errors into an empty
 * diameter. Conversions between the forms parse into a temporary object and write it out again.
 */
#include "catalogue/types/durchmesser.h"

#include "foundation/convert.h"
#include "foundation/exceptions.h"

namespace {

const QString kCheckDMValue = QStringLiteral("Tvsk6Durchmesser.CheckDMValue");

bool IsE(QChar c) { return c == QLatin1Char('E') || c == QLatin1Char('e'); }

// The strict conversion: the whole text must be a decimal integer.
int StrToIntStrict(const QString &aText) {
    bool ok = false;
    const int value = aText.toInt(&ok, 10);
    if (!ok) throw EConvertError(QLatin1Char('\'') + aText + QStringLiteral("' ist kein gültiger Integerwert"));
    return value;
}

QString Quoted(const QString &aText) { return QLatin1Char('"') + aText + QLatin1Char('"'); }

} // namespace

// Leaves fEnsureRangeOnSet alone. SetAsString clears first, so resetting the switch here would
// undo the clamping that CreateAndEnsureDmRange has just turned on.
void Tvsk6Durchmesser::Clear() {
    fdm1 = 0;
    fdm2 = 0;
    felliptisch = false;
}

Tvsk6Durchmesser Tvsk6Durchmesser::Cleared() { return Tvsk6Durchmesser(); }

// The elliptic flag is set last, so it stays unchanged when one of the setters raises.
void Tvsk6Durchmesser::InitChecked(int aDm1, int aDm2, bool aElliptisch) {
    SetDm1(aDm1);
    SetDm2(aDm2);
    felliptisch = aElliptisch;
}

Tvsk6Durchmesser Tvsk6Durchmesser::Create(const QString &aDmStr) {
    Tvsk6Durchmesser result;
    result.SetAsString(aDmStr);
    return result;
}

Tvsk6Durchmesser Tvsk6Durchmesser::CreateFromSf6Str(const QString &aSf6DmStr) {
    Tvsk6Durchmesser result;
    result.SetAsSf6String(aSf6DmStr);
    return result;
}

Tvsk6Durchmesser Tvsk6Durchmesser::CreateFromUniversalString(const QString &aString) {
    Tvsk6Durchmesser result;
    result.SetAsUniversalString(aString);
    return result;
}

// Clamping is on only during the parse: "120/80" becomes 99/80. The switch is then put back, so
// later writes to the returned diameter raise again when out of range.
Tvsk6Durchmesser Tvsk6Durchmesser::CreateAndEnsureDmRange(const QString &aDmStr) {
    Tvsk6Durchmesser result;
    const bool previous = result.fEnsureRangeOnSet;
    result.SetEnsureRangeOnSetStr(true);
    result.SetAsString(aDmStr);
    result.fEnsureRangeOnSet = previous;
    return result;
}

Tvsk6Durchmesser Tvsk6Durchmesser::CreateAndEnsureDmRange(const QString &aDmStr, const QString &aDebugExceptionInfo) {
    // The old text is saved before the new one is set, and the destructor puts it back even when
    // the parse raises, as it does for "6E5".
    struct Restore {
        QString previous = DebugExceptionInfo;
        ~Restore() { DebugExceptionInfo = previous; }
    } restore;
    DebugExceptionInfo = aDebugExceptionInfo;
    return CreateAndEnsureDmRange(aDmStr);
}

namespace {
int CheckedDm(int aValue, bool aEnsureRange) {
    // Clamping comes before the check, which then cannot fail: 120 becomes 99 and -3 becomes 0.
    // Without clamping the check raises before the caller assigns, so the old diameter stays.
    if (aEnsureRange) aValue = qBound(0, aValue, 99);
    CheckIndexRange(aValue, 0, 99, kCheckDMValue);
    return aValue;
}
} // namespace

void Tvsk6Durchmesser::CheckDmRange(int aValue) { CheckIndexRange(aValue, 0, 99, kCheckDMValue); }

void Tvsk6Durchmesser::SetDm1(int aValue) { fdm1 = CheckedDm(aValue, EnsureRangeOnSetStr()); }

void Tvsk6Durchmesser::SetDm2(int aValue) { fdm2 = CheckedDm(aValue, EnsureRangeOnSetStr()); }

void Tvsk6Durchmesser::SetEnsureRangeOnSetStr(bool aValue) {
    fEnsureRangeOnSet = aValue;
}

bool Tvsk6Durchmesser::SameAs(const Tvsk6Durchmesser &aDm) const {
    return fdm1 == aDm.fdm1 && fdm2 == aDm.fdm2 && felliptisch == aDm.felliptisch;
}

// For a maximum of 65/75 and a minimum of 55, 60/70 fits because both are decentred by 5 mm, while
// 60/65 with 2.5 mm does not.
bool Tvsk6Durchmesser::InDiameterRange(const Tvsk6Durchmesser &aTestValue, const Tvsk6Durchmesser &aMaxDiameter,
                                       int aMinDiameter) {
    // Decentrations are halves of whole millimetres: compared exactly, as the tolerant compare would.
    return aTestValue.Dezentration() == aMaxDiameter.Dezentration() && aMinDiameter <= aTestValue.fdm1 &&
           aTestValue.fdm1 <= aMaxDiameter.fdm1;
}

QString Tvsk6Durchmesser::AsString() const {
    // The first diameter decides alone: if it is 0, a second diameter or the elliptic flag is not
    // shown either.
    if (fdm1 == 0) return QString();
    QString text = QString::number(fdm1);
    if (fdm2 > 0) text += QLatin1Char('/') + QString::number(fdm2);
    if (felliptisch) text += QLatin1Char('E');
    return text;
}

bool Tvsk6Durchmesser::DiameterStringIsValid(const QString &aValue) {
    return DiameterStringIsValid(aValue, false, QString());
}

bool Tvsk6Durchmesser::DiameterStringIsValid(const QString &aValue, bool aRaiseOnError,
                                             const QString &aFunctionName) {
    if (aValue.isEmpty()) return true;
    // Tests only which characters occur, not their order, so "6E5" passes here and fails later in
    // the integer conversion.
    for (QChar c : aValue) {
        if (c == QLatin1Char('/') || (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || IsE(c)) continue;
        if (aRaiseOnError)
            RaiseJxError(aFunctionName, QStringLiteral("ungültiger Durchmesser-String: ") + Quoted(aValue));
        return false;
    }
    // The longest display form, "65/70E", has six characters.
    if (aValue.size() > 6) {
        if (aRaiseOnError)
            RaiseJxError(aFunctionName, QStringLiteral("ungültige Länge des Durchmesser-String: ") +
                                            QString::number(aValue.size()) + QStringLiteral("   ") + Quoted(aValue));
        return false;
    }
    return true;
}

void Tvsk6Durchmesser::SetAsString(const QString &aValue) {
    Clear();
    if (aValue.isEmpty() || !DiameterStringIsValid(aValue)) return;
    QString text = aValue;
    // The mark must be cut off before the numbers are read, because the strict conversion accepts
    // nothing but an integer.
    if (IsE(text.back())) {
        felliptisch = true;
        text.chop(1);
    }
    if (text.contains(QLatin1Char('/'))) {
        const QString slash = QStringLiteral("/");
        SetDm1(SafeStrToInt(StrToken(text, slash, 1)));
        SetDm2(SafeStrToInt(StrToken(text, slash, 2)));
    } else {
        SetDm1(StrToIntStrict(text));
    }
}

bool Tvsk6Durchmesser::TrySetAsString(const QString &aValue) {
    if (DiameterStringIsValid(aValue)) {
        try {
            SetAsString(aValue);
            return true;
        } catch (const EConvertError &) {
        }
    }
    // Needed because SetAsString may already have set the elliptic flag before the conversion
    // failed, as with "E".
    Clear();
    return false;
}

// Always keeps the second diameter and the mark in their columns: 65 gives "65   ", 65/70 elliptic
// gives "6570E", and 5 gives "05   ".
QString Tvsk6Durchmesser::AsSf6String() const {
    return IntToZeroStr(fdm1, 2) + (fdm2 >= 1 ? IntToZeroStr(fdm2, 2) : QStringLiteral("  ")) +
           (felliptisch ? QLatin1Char('E') : QLatin1Char(' '));
}

void Tvsk6Durchmesser::SetAsSf6String(const QString &aValue) {
    const QString text = TrimBlanks(aValue);
    if (text.isEmpty() || text == QLatin1String("0")) {
        Clear();
        return;
    }
    // The added blanks make sure that positions 2 to 4 exist even for a short text such as "65".
    const QString padded = text + QStringLiteral("     ");
    SetDm1(SafeStrToInt(padded.mid(0, 2)));
    SetDm2(SafeStrToInt(padded.mid(2, 2)));
    felliptisch = IsE(padded[4]);
}

QString Tvsk6Durchmesser::StringToSF6String(const QString &aDmSlashStr) { return Create(aDmSlashStr).AsSf6String(); }

QString Tvsk6Durchmesser::SF6StringToString(const QString &aDmSf6) { return CreateFromSf6Str(aDmSf6).AsString(); }

// "65E" and "65/70" are read as display form, "6570" and "6570E" as SF6 form.
void Tvsk6Durchmesser::SetAsUniversalString(const QString &aValue) {
    const QString text = aValue.trimmed();
    const qsizetype n = text.size();
    try {
        if (n <= 2)
            SetAsString(text);
        else if (n == 3)
            SetAsString(IsE(text[2]) ? text : text.left(2));
        else if (text.contains(QLatin1Char('/')))
            SetAsString(text);
        else if (n <= 5)
            SetAsSf6String(text);
        else
            SetAsSf6String(IsE(text[4]) ? text.left(5) : text.left(4));
    } catch (const Exception &) {
        Clear();
    }
}

QString DurchmesserMitStufeStr(const Tvsk6Durchmesser &aDurchmesser, int aStufe) {
    if (aStufe == 0) return QString();
    // Works on a copy, so the caller's diameter keeps its elliptic flag.
    Tvsk6Durchmesser round = aDurchmesser;
    round.felliptisch = false;
    return round.AsString() + QStringLiteral(" Stufe ") + QString::number(aStufe) + QStringLiteral("mm");
}

// With 70/75 as the largest, 60 as the smallest and a step of 5, it appends 65/70 and 60/65. The
// largest itself is not included, and existing entries of the array stay.
void DurchmesserStufenToArray(const Tvsk6Durchmesser &aGroesster, const Tvsk6Durchmesser &aKleinster, int aStufe,
                              Tvsk6DurchmesserArray &aArray) {
    if (aStufe <= 0 || aGroesster.fdm1 - aStufe < 0) return;
    // The copy passes the elliptic flag on to each appended diameter.
    Tvsk6Durchmesser step = aGroesster;
    step.SetDm1(aGroesster.fdm1 - aStufe);
    while (step.fdm1 >= aKleinster.fdm1) {
        // Takes as much off the second diameter as the first has lost, which keeps the
        // decentration; 0 stays 0 for a centred lens.
        step.SetDm2(aGroesster.fdm2 > 0 ? aGroesster.fdm2 - (aGroesster.fdm1 - step.fdm1) : 0);
        aArray.append(step);
        // Stops before a negative value reaches SetDm1, which would raise, or with clamping on
        // would give 0 again and again and never end when the smallest is 0.
        if (step.fdm1 - aStufe < 0) break;
        step.SetDm1(step.fdm1 - aStufe);
    }
}

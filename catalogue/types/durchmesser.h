#pragma once
// The diameter of a spectacle lens in whole millimetres: one value (65), or a
// first and second diameter of a decentred lens (65/70), optionally elliptic
// (65/70E). Two text forms: the display form and the fixed five-character SF6
// form ("6570E", "65   ").

#include <QList>
#include <QString>
#include <QtGlobal>

enum TDurchmesserZentration : quint8 { dmzZentriert, dmzDeZentriert };

struct Tvsk6Durchmesser {
    qint32 fdm1 = 0;   // 0..99; 0 = no diameter
    qint32 fdm2 = 0;   // 0..99; above 0 the lens is decentred
    bool felliptisch = false;
    // Range enforcement: off = values outside 0..99 raise, on = they are
    // clamped (the text switch "X"/"" held as a flag: diameters sit in
    // millions of price rows).
    bool fEnsureRangeOnSet = false;

    // Extra text the parse of CreateAndEnsureDmRange carries for its error reports.
    static inline QString DebugExceptionInfo;

    void Clear();
    static Tvsk6Durchmesser Cleared();
    // Values in 0..99 are taken as they are (price look-ups make a diameter
    // for every call); others go through the setters' range rule.
    void Init(int aDm1, int aDm2, bool aElliptisch) {
        if (quint32(aDm1) <= 99 && quint32(aDm2) <= 99) {
            fdm1 = aDm1;
            fdm2 = aDm2;
            felliptisch = aElliptisch;
        } else {
            InitChecked(aDm1, aDm2, aElliptisch);
        }
    }
    static Tvsk6Durchmesser Create(int aDm1, int aDm2, bool aElliptisch) {
        Tvsk6Durchmesser result;
        result.Init(aDm1, aDm2, aElliptisch);
        return result;
    }
    static Tvsk6Durchmesser Create(const QString &aDmStr);
    static Tvsk6Durchmesser CreateFromSf6Str(const QString &aSf6DmStr);
    static Tvsk6Durchmesser CreateFromUniversalString(const QString &aString);
    // Parses the text form with numbers above 99 clamped to 99.
    static Tvsk6Durchmesser CreateAndEnsureDmRange(const QString &aDmStr);
    static Tvsk6Durchmesser CreateAndEnsureDmRange(const QString &aDmStr, const QString &aDebugExceptionInfo);

    // Writes clamp (enforcement on) or raise the range error of
    // "Tvsk6Durchmesser.CheckDMValue"; a refused value is not stored.
    int Dm1() const {
        if (quint32(fdm1) > 99) CheckDmRange(fdm1);
        return fdm1;
    }
    void SetDm1(int aValue);
    int Dm2() const {
        if (quint32(fdm2) > 99) CheckDmRange(fdm2);
        return fdm2;
    }
    void SetDm2(int aValue);
    bool EnsureRangeOnSetStr() const { return fEnsureRangeOnSet; }
    void SetEnsureRangeOnSetStr(bool aValue);

    bool IsEmpty() const { return fdm1 == 0 && fdm2 == 0; }
    int DiameterDiff() const { return fdm2 > 0 ? fdm2 - fdm1 : 0; }
    double Dezentration() const { return DiameterDiff() / 2.0; }
    bool IsDezentriert() const { return DiameterDiff() != 0; }
    TDurchmesserZentration Zentration() const { return IsDezentriert() ? dmzDeZentriert : dmzZentriert; }
    QString Dm1Str() const { return QString::number(fdm1); }
    QString Dm2Str() const { return fdm2 == 0 ? QString() : QString::number(fdm2); }
    QString ElliptischStr() const { return felliptisch ? QStringLiteral("E") : QString(); }

    // Equal diameters, elliptic flags alike; the switch is not compared.
    bool SameAs(const Tvsk6Durchmesser &aDm) const;
    static bool SameValues(const Tvsk6Durchmesser &aDm1, const Tvsk6Durchmesser &aDm2) { return aDm1.SameAs(aDm2); }
    friend bool operator==(const Tvsk6Durchmesser &a, const Tvsk6Durchmesser &b) { return a.SameAs(b); }
    // Same decentration as the maximum, and aMinDiameter <= first diameter <= the maximum's.
    static bool InDiameterRange(const Tvsk6Durchmesser &aTestValue, const Tvsk6Durchmesser &aMaxDiameter,
                                int aMinDiameter);

    // Text form: "65", "65/70", "65/70E"; empty when there is no first diameter.
    QString AsString() const;
    // An invalid text leaves the diameter empty; a text without a slash that
    // is no integer ("E", "6E5") raises EConvertError.
    void SetAsString(const QString &aValue);
    // False, and the diameter cleared, for an invalid text and for one the
    // integer conversion refuses; a value out of range still raises.
    bool TrySetAsString(const QString &aValue);
    static bool DiameterStringIsValid(const QString &aValue);
    static bool DiameterStringIsValid(const QString &aValue, bool aRaiseOnError, const QString &aFunctionName);

    // SF6 form: two digits, two digits or two blanks, "E" or a blank.
    QString AsSf6String() const;
    void SetAsSf6String(const QString &aValue);
    static QString StringToSF6String(const QString &aDmSlashStr);
    static QString SF6StringToString(const QString &aDmSf6);

    // Either form, chosen by its length; an error leaves the diameter cleared.
    void SetAsUniversalString(const QString &aValue);

private:
    // Init through the setters.
    void InitChecked(int aDm1, int aDm2, bool aElliptisch);
    // Raises the range error of "Tvsk6Durchmesser.CheckDMValue" for a value outside 0..99.
    static void CheckDmRange(int aValue);
};

using Tvsk6DurchmesserArray = QList<Tvsk6Durchmesser>;

// "65/70 Stufe 5mm" (without the elliptic mark); empty for step 0.
QString DurchmesserMitStufeStr(const Tvsk6Durchmesser &aDurchmesser, int aStufe);
// Appends the diameters one step apart from one step below the largest down
// to the smallest, the second diameters moved alike; nothing when the step
// is not positive or larger than the largest's first diameter.
void DurchmesserStufenToArray(const Tvsk6Durchmesser &aGroesster, const Tvsk6Durchmesser &aKleinster, int aStufe,
                              Tvsk6DurchmesserArray &aArray);

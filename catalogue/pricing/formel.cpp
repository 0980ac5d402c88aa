/*
 * Turns a source price into a new price by a chain of steps and a final rounding, and decides for
 * which lenses or coatings such a formula applies. Each step is spread over three parallel arrays
 * holding its type, variable ID and fixed value, and the same slot in each belongs together. The
 * calculation and the readable hint walk these arrays in the same order, so a new step type needs
 * a case in both. A range object owns one formula and sets the limits of price, power, diameter
 * and shape; the caller checks the range before using its formula.
 */
#include "catalogue/pricing/formel.h"

#include "catalogue/model/dataobject.h"
#include "catalogue/pricing/variable.h"

#include "catalogue/types/valueroutines.h"

#include "foundation/convert.h"
#include "foundation/exceptions.h"

// ---------------------------------------------------------------- formula

// The three elements of step I (1..5).
template <int I>
struct TFormelCalcFields {
    // XML names count from 1 and the arrays from 0, so FI3, VAR3 and VAL3 all use slot 2.
    static constexpr size_t S = I - 1;
    static void ReadFI(TVskxNode &n, const QString &t) {
        // The type passes through the index conversion here and its counterpart in WriteFI; the
        // two must stay inverse to each other or stored formulas change their meaning.
        static_cast<Tvsk6DataFormelCalc &>(n).fFormeltyp[S] = vsk6FormeltypTypFromIndex(SafeStrToInt(t));
    }
    static void WriteFI(const TVskxNode &n, TVskxXmlWriter &w, const TVskxField &f) {
        w.Int(f.Name, vsk6FormeltypIndexFromTyp(static_cast<const Tvsk6DataFormelCalc &>(n).fFormeltyp[S]), true);
    }
    static void ReadVAR(TVskxNode &n, const QString &t) {
        static_cast<Tvsk6DataFormelCalc &>(n).fVariabele[S] = SafeStrToInt(t);
    }
    static void WriteVAR(const TVskxNode &n, TVskxXmlWriter &w, const TVskxField &f) {
        w.Int(f.Name, static_cast<const Tvsk6DataFormelCalc &>(n).fVariabele[S], true);
    }
    static void ReadVAL(TVskxNode &n, const QString &t) {
        static_cast<Tvsk6DataFormelCalc &>(n).fWert[S] = VskxStrToFloat(t);
    }
    static void WriteVAL(const TVskxNode &n, TVskxXmlWriter &w, const TVskxField &f) {
        w.Float(f.Name, static_cast<const Tvsk6DataFormelCalc &>(n).fWert[S], true);
    }
};

// Expands to three table entries, so VSK6_FORMEL_STEP(2) yields FI2, VAR2 and VAL2. The argument
// must be a literal digit, because it becomes part of the name as well as the template argument.
// The last entry has no comma; the place of use supplies it.
#define VSK6_FORMEL_STEP(I)                                                                              \
    VskxCustom("FI" #I, TFormelCalcFields<I>::ReadFI, TFormelCalcFields<I>::WriteFI),                   \
        VskxCustom("VAR" #I, TFormelCalcFields<I>::ReadVAR, TFormelCalcFields<I>::WriteVAR),            \
        VskxCustom("VAL" #I, TFormelCalcFields<I>::ReadVAL, TFormelCalcFields<I>::WriteVAL)

size_t Tvsk6DataFormelCalc::Slot(int aIndex) {
    // The check has to come before the subtraction: index 0 would otherwise wrap to a huge size_t.
    // Valid input 1 gives slot 0.
    CheckIndexRange(aIndex, 1, kSchritte, QStringLiteral("Tvsk6DataFormelCalc.Schritt"));
    return size_t(aIndex - 1);
}

void Tvsk6DataFormelCalc::ClearData(bool InitData) {
    TCustomVskxObject::ClearData(InitData);
    // With ftnone in every slot the chain hands the source price through unchanged to the
    // rounding.
    fFormeltyp.fill(ftnone);
    fVariabele.fill(0);
    fWert.fill(0);
    fRunden = fru000;
    fAufschlagVorRundung = 0;
    fAufschlagNachRundung = 0;
}

const TVskxFieldTable &Tvsk6DataFormelCalc::XmlFields() const {
    static const TVskxFieldTable table(
        TCustomVskxObject::XmlFields(),
        {
            VSK6_FORMEL_STEP(1),
            VSK6_FORMEL_STEP(2),
            VSK6_FORMEL_STEP(3),
            VSK6_FORMEL_STEP(4),
            VSK6_FORMEL_STEP(5),
            VskxCustom(
                "FRT",
                [](TVskxNode &n, const QString &t) {
                    static_cast<Tvsk6DataFormelCalc &>(n).fRunden = vsk6FormelRundenTypTypFromIndex(SafeStrToInt(t));
                },
                [](const TVskxNode &n, TVskxXmlWriter &w, const TVskxField &f) {
                    w.Int(f.Name, vsk6FormelRundenTypIndexFromTyp(static_cast<const Tvsk6DataFormelCalc &>(n).fRunden),
                          true);
                }),
            VskxFloat<&Tvsk6DataFormelCalc::fAufschlagVorRundung>("AVR", true),
            VskxFloat<&Tvsk6DataFormelCalc::fAufschlagNachRundung>("ANR", true),
        });
    return table;
}

double Tvsk6DataFormelCalc::CalculateSingel(Tvsk6Formeltyp aFormeltyp, int aVariabele, double aValue,
                                            double aWert) const {
    // Looked up only by the cases that call it, and at calculation time, so a changed variable
    // takes effect on the next call. Without a root it counts as 0: adding or subtracting then
    // leaves the price as it is, while multiplying makes it 0.
    const auto variable = [&] {
        const Tvsk6Dataobject *root = Rootvsk6Dataobject();
        return root ? root->Variableliste().VariablenWertByID(aVariabele) : 0.0;
    };
    // Percentages refer to the running price aWert, not to the original source price. With aWert
    // 200 and aValue 10, ftPlusWertProzent gives 200 + 200 * 10 / 100 = 220 and ftMinusWertProzent
    // gives 180.
    switch (aFormeltyp) {
    case ftnone: return aWert;
    case ftPlusWert: return aWert + aValue;
    case ftPlusWertProzent: return aWert + aWert * aValue / 100;
    case ftMinusWert: return aWert - aValue;
    case ftMinusWertProzent: return aWert - aWert * aValue / 100;
    case ftMalWert: return aWert * aValue;
    case ftPlusVariabele: return aWert + variable();
    case ftPlusVariabeleProzent: return aWert + aWert * variable() / 100;
    case ftMinusVariabele: return aWert - variable();
    case ftMinusVariabeleProzent: return aWert - aWert * variable() / 100;
    case ftMalVariabele: return aWert * variable();
    }
    // Reached for a type value without a case; the price passes unchanged, as with ftnone.
    return aWert;
}

double Tvsk6DataFormelCalc::calculate(double aQuellPreis) const {
    double x = aQuellPreis;
    // Each step takes the result of the one before, so their order matters. From 100, plus 10 %
    // and then plus 5 gives 115, while plus 5 and then plus 10 % gives 115.5.
    for (size_t i = 0; i < kSchritte; ++i) x = CalculateSingel(fFormeltyp[i], fVariabele[i], fWert[i], x);
    // Rounding happens once, after the last step, so no rounding error builds up between steps.
    // Both surcharges are handed over here and play no part in the chain.
    return vsk6FormelRunden(fRunden, x, fAufschlagVorRundung, fAufschlagNachRundung);
}

void Tvsk6DataFormelCalc::HintSingle(Tvsk6Formeltyp aFormeltyp, int aVariabele, QString &aHint,
                                     double aValue) const {
    // Needed because ftnone returns at once and Hint passes the same string for each step;
    // otherwise an unused step would repeat the text of the previous one.
    aHint.clear();
    QString word;
    bool percent = false;
    bool variable = false;
    switch (aFormeltyp) {
    case ftnone: return;
    case ftPlusWert: word = LanguageText(vsk6Lng000_plus); break;
    case ftPlusWertProzent: word = LanguageText(vsk6Lng000_plus); percent = true; break;
    case ftMinusWert: word = LanguageText(vsk6Lng000_minus); break;
    case ftMinusWertProzent: word = LanguageText(vsk6Lng000_minus); percent = true; break;
    case ftMalWert: word = LanguageText(vsk6Lng000_mal); break;
    case ftPlusVariabele: word = LanguageText(vsk6Lng000_plus); variable = true; break;
    case ftPlusVariabeleProzent: word = LanguageText(vsk6Lng000_plus); variable = percent = true; break;
    case ftMinusVariabele: word = LanguageText(vsk6Lng000_minus); variable = true; break;
    case ftMinusVariabeleProzent: word = LanguageText(vsk6Lng000_minus); variable = percent = true; break;
    case ftMalVariabele: word = LanguageText(vsk6Lng000_mal); variable = true; break;
    }
    // A fixed value is shown as word and number, with a percent sign where it applies. The
    // variable form below also adds the variable's name in parentheses.
    if (!variable) {
        aHint = word + QLatin1Char(' ') + FloatToStrPoint(false, aValue);
        if (percent) aHint += QLatin1Char('%');
        return;
    }
    // Without a root the hint shows the value 0 and no name, which matches the 0 that
    // CalculateSingel uses.
    double wert = 0;
    QString name;
    if (const Tvsk6Dataobject *root = Rootvsk6Dataobject()) {
        wert = root->Variableliste().VariablenWertByID(aVariabele);
        name = root->Variableliste().VariablenNameByID(aVariabele);
    }
    aHint = word + QLatin1Char(' ') + FloatToStrPoint(false, wert) +
            (percent ? QStringLiteral("% (") : QStringLiteral(" (")) + name + QLatin1Char(')');
}

QString Tvsk6DataFormelCalc::RundenHint() const {
    const auto runden = [](const char *aStep) {
        return LanguageText(vsk6Lng000_runden) + QStringLiteral(": ") + QLatin1String(aStep);
    };
    switch (fRunden) {
    case fru000: return LanguageText(vsk6Lng000_keineRundung);
    case fru005: return runden("0,05");
    case fru010: return runden("0,10");
    case fru050: return runden("0,50");
    case fru100: return runden("1,00");
    case fru200: return runden("2,00");
    case fru500: return runden("5,00");
    case fru1000: return runden("10,00");
    }
    // An unlisted rounding type gives an empty text, and Hint then leaves out the rounding line.
    return QString();
}

void Tvsk6DataFormelCalc::Hint(QString &aHint) const {
    aHint.clear();
    QString step;
    for (size_t i = 0; i < kSchritte; ++i) {
        HintSingle(fFormeltyp[i], fVariabele[i], step, fWert[i]);
        // Unused steps leave no blank line, so the position of a line in the hint does not tell
        // the slot number.
        if (!step.isEmpty()) aHint += step + QStringLiteral("\r\n");
    }
    const QString runden = RundenHint();
    if (!runden.isEmpty()) aHint += runden + QStringLiteral("\r\n");
}

QString Tvsk6DataFormelCalc::ProtokollText(Tvsk6ProtokollKind Action, const QString &aName) const {
    return TCustomVskxObject::ProtokollText(Action, LanguageText(vsk6Lng000_Formel) + QLatin1Char(' '));
}

// ---------------------------------------------------------------- formula range

Tvsk6DataFormelBereich::Tvsk6DataFormelBereich(const TVskxCreate &aCreate) : TCustomVskxObject(aCreate) {
    // The formula part must exist before ClearData runs on this object, because that call uses
    // fFormel without a null check.
    fFormel = NewPart<Tvsk6DataFormelCalc>(true);
}

void Tvsk6DataFormelBereich::ClearData(bool InitData) {
    TCustomVskxObject::ClearData(InitData);
    // The default limits decide what a fresh range accepts. An aSph of -2, for instance, lies
    // outside 0 to 50 until fsphVon is lowered, while the shape is left open by kElliptischEgal.
    fQuellePreisVon = 0;
    fQuellePreisBis = 1000000;
    fsphVon = 0;
    fsphbis = 50;
    fDMVon = 0;
    fDMBis = 99;
    fElliptisch = kElliptischEgal;
    fCylVon = 0;
    fCylBis = 25;
    // Resets the owned formula along with the limits, so no old step survives under the default
    // range.
    fFormel->ClearData(InitData);
}

const TVskxFieldTable &Tvsk6DataFormelBereich::XmlFields() const {
    static const TVskxFieldTable table(TCustomVskxObject::XmlFields(),
                                       {
                                           VskxFloat<&Tvsk6DataFormelBereich::fQuellePreisVon>("QPRV"),
                                           VskxFloat<&Tvsk6DataFormelBereich::fQuellePreisBis>("QPRB"),
                                           VskxFloat<&Tvsk6DataFormelBereich::fsphVon>("SphV"),
                                           VskxFloat<&Tvsk6DataFormelBereich::fsphbis>("SphB"),
                                           VskxFloat<&Tvsk6DataFormelBereich::fCylVon>("CylV"),
                                           VskxFloat<&Tvsk6DataFormelBereich::fCylBis>("CylB"),
                                           VskxInt<&Tvsk6DataFormelBereich::fDMVon>("DMV"),
                                           VskxInt<&Tvsk6DataFormelBereich::fDMBis>("DMB"),
                                           VskxInt<&Tvsk6DataFormelBereich::fElliptisch>("EL"),
                                           VskxChild<&Tvsk6DataFormelBereich::fFormel>("DFOC"),
                                       });
    return table;
}

bool Tvsk6DataFormelBereich::CanUseFormelCalcGlas(const Tvsk6Durchmesser &aDurchmesser, double aCyl, double aSph,
                                                  double aQuellPreis) const {
    // The shape setting is read from XML as a plain integer, so it can hold a value other than the
    // three known ones; such a range matches no lens.
    bool shape = false;
    switch (fElliptisch) {
    case kElliptischEgal: shape = true; break;
    case kNurElliptisch: shape = aDurchmesser.felliptisch; break;
    case kNichtElliptisch: shape = !aDurchmesser.felliptisch; break;
    default: shape = false; break;
    }
    // All conditions must hold, and both ends of each range count as inside. Of the diameter only
    // fdm1 is compared. A range whose lower limit exceeds its upper one accepts nothing.
    return shape && CanUseFormelCalcBesch(aQuellPreis) && fsphVon <= aSph && aSph <= fsphbis && fCylVon <= aCyl &&
           aCyl <= fCylBis && fDMVon <= aDurchmesser.fdm1 && aDurchmesser.fdm1 <= fDMBis;
}

// For coatings the price alone decides; power, diameter and shape limits are ignored. As both ends
// are included, neighbouring ranges 0 to 100 and 100 to 200 both accept a price of 100, and the
// caller has to choose between them.
bool Tvsk6DataFormelBereich::CanUseFormelCalcBesch(double aQuellPreis) const {
    return fQuellePreisVon <= aQuellPreis && aQuellPreis <= fQuellePreisBis;
}

QString Tvsk6DataFormelBereich::ProtokollText(Tvsk6ProtokollKind Action, const QString &aName) const {
    return TCustomVskxObject::ProtokollText(Action, LanguageText(vsk6Lng000_Formelbereich) + QLatin1Char(' '));
}

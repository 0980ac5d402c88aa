/*
 * Keeps two arrays of marks, one for sphere and one for cylinder groups, and answers which groups
 * exist, which lie next to a number and which one a refraction falls into. The counting, listing
 * and n-th group methods go through Marked, the neighbour searches through Below and Above, and
 * the refraction lookup scans the arrays itself. Marks are stored in the XML as one element per
 * marked group, named by letter and number. The second class maps prism values to surcharge codes
 * by comparing them with adjustable limits.
 */
#include "catalogue/pricing/preisgruppen.h"

#include "catalogue/model/adressliste.h"
#include "catalogue/model/dataobject.h"
#include "catalogue/model/glas.h"

#include "catalogue/types/refractionrange.h"

#include "foundation/convert.h"

#include <cmath>

// ---------------------------------------------------------------- price groups

bool Tvsk6DataPreisgruppen::GetSph(int aGruppe) const {
    // The range test has to precede the cast: a negative number turned into size_t would become a
    // huge index.
    return aGruppe >= 0 && aGruppe <= kMaxGruppe && fSphArr[size_t(aGruppe)];
}

bool Tvsk6DataPreisgruppen::GetCyl(int aGruppe) const {
    return aGruppe >= 0 && aGruppe <= kMaxGruppe && fCylArr[size_t(aGruppe)];
}

void Tvsk6DataPreisgruppen::SetSph(int aGruppe, bool aValue) {
    if (aGruppe >= 0 && aGruppe <= kMaxGruppe) fSphArr[size_t(aGruppe)] = aValue;
}

void Tvsk6DataPreisgruppen::SetCyl(int aGruppe, bool aValue) {
    if (aGruppe >= 0 && aGruppe <= kMaxGruppe) fCylArr[size_t(aGruppe)] = aValue;
}

// Collects in ascending order, which SphByIndex, CylByIndex and the FirstAvailable methods rely
// on. aMax is inclusive and must not exceed kMaxGruppe.
QList<int> Tvsk6DataPreisgruppen::Marked(const TArr &aArr, int aMax) {
    QList<int> groups;
    for (int i = 0; i <= aMax; ++i)
        if (aArr[size_t(i)]) groups.append(i);
    return groups;
}

int Tvsk6DataPreisgruppen::Below(const TArr &aArr, int aGruppe) {
    // The start is capped so that a number above the range still finds a group: 80 starts at 50.
    // For 0 the loop starts at -1 and does not run, giving -1. The group itself is never returned.
    for (int i = qMin(aGruppe - 1, kMaxGruppe); i >= 0; --i)
        if (aArr[size_t(i)]) return i;
    return -1;
}

int Tvsk6DataPreisgruppen::Above(const TArr &aArr, int aGruppe) {
    // Mirror of Below: -5 starts at 0, while 50 starts at 51 and gives -1.
    for (int i = qMax(aGruppe + 1, 0); i <= kMaxGruppe; ++i)
        if (aArr[size_t(i)]) return i;
    return -1;
}

int Tvsk6DataPreisgruppen::SphMenge() const { return int(SphToIntArray().size()); }
int Tvsk6DataPreisgruppen::CylMenge() const { return int(CylToIntArray().size()); }

int Tvsk6DataPreisgruppen::SphByIndex(int n) const {
    const QList<int> groups = SphToIntArray();
    // n counts from 1, hence the n - 1; with groups 2, 4 and 6 marked, n = 2 gives 4 and n = 4
    // gives -1.
    return n >= 1 && n <= groups.size() ? groups[n - 1] : -1;
}

int Tvsk6DataPreisgruppen::CylByIndex(int n) const {
    const QList<int> groups = CylToIntArray();
    return n >= 1 && n <= groups.size() ? groups[n - 1] : -1;
}

namespace {
void GroupsToStrings(const QList<int> &aGroups, QStringList &aStrings, bool aZweistellig) {
    aStrings.clear();
    for (int g : aGroups) aStrings.append(aZweistellig ? IntToZeroStr(g, 2) : QString::number(g));
}
} // namespace

void Tvsk6DataPreisgruppen::SphToStrings(QStringList &aStrings, bool aZweistellig) const {
    GroupsToStrings(SphToIntArray(), aStrings, aZweistellig);
}

void Tvsk6DataPreisgruppen::CylToStrings(QStringList &aStrings, bool aZweistellig) const {
    GroupsToStrings(CylToIntArray(), aStrings, aZweistellig);
}

QList<int> Tvsk6DataPreisgruppen::SphToIntArray() const { return Marked(fSphArr, kMaxGruppe); }
// Stops at the stored range, unlike the neighbour searches and the refraction lookup: a marked
// cylinder group 12 can be found by those but does not appear here or in CylMenge.
QList<int> Tvsk6DataPreisgruppen::CylToIntArray() const { return Marked(fCylArr, kMaxCylGespeichert); }

int Tvsk6DataPreisgruppen::NaechstKleinereSph(int aGruppe) const { return Below(fSphArr, aGruppe); }
int Tvsk6DataPreisgruppen::NaechstKleinererCyl(int aGruppe) const { return Below(fCylArr, aGruppe); }
int Tvsk6DataPreisgruppen::NaechstGroessereSph(int aGruppe) const { return Above(fSphArr, aGruppe); }
int Tvsk6DataPreisgruppen::NaechstGroessererCyl(int aGruppe) const { return Above(fCylArr, aGruppe); }

bool Tvsk6DataPreisgruppen::PricegroupFromFromRefraValue(double aSph, double aCyl, int &aSphPriceGroup,
                                                         int &aCylPriceGroup) const {
    aSphPriceGroup = -1;
    aCylPriceGroup = -1;
    const Tvsk6Dataobject *root = Rootvsk6Dataobject();
    // Sphere and cylinder must be in the notation the price groups are defined in, as transposing
    // changes the sphere: +2.00 with -1.00 becomes +1.00 with +1.00, which can mean another sphere
    // group. Without a root object plus cylinder is assumed. Both values are by-value parameters,
    // so the caller's refraction stays as it is.
    if (!root || root->Adressliste().PreisdefinitionCylinderPlus())
        TransposeToPlusCylinder(aSph, aCyl);
    else
        TransposeToMinusCylinder(aSph, aCyl);
    // Rounds the amount up to the next marked group, ignoring the sign. With 2, 4 and 6 marked,
    // -2.25 gives 4 and 6.5 gives -1. The 0.0001 keeps a value such as 4.00001, a rounding error
    // above 4, in group 4.
    const auto first = [](const TArr &aArr, double aValue) {
        for (int i = 0; i <= kMaxGruppe; ++i)
            if (aArr[size_t(i)] && i >= std::fabs(aValue) - 0.0001) return i;
        return -1;
    };
    aSphPriceGroup = first(fSphArr, aSph);
    aCylPriceGroup = first(fCylArr, aCyl);
    // On False one of the two may still hold a valid group, so callers must not take it to mean
    // that both are -1.
    return aSphPriceGroup >= 0 && aCylPriceGroup >= 0;
}

int Tvsk6DataPreisgruppen::FirstAvailableSphGroup() const {
    const QList<int> groups = SphToIntArray();
    // 0 is returned both when group 0 is the lowest mark and when nothing is marked; SphMenge
    // tells the two apart.
    return groups.isEmpty() ? 0 : groups.front();
}

int Tvsk6DataPreisgruppen::FirstAvailableCyGroup() const {
    const QList<int> groups = CylToIntArray();
    return groups.isEmpty() ? 0 : groups.front();
}

Tvsk6DataGlas *Tvsk6DataPreisgruppen::ParentGlas() const { return jx_cast<Tvsk6DataGlas>(Parent()); }

void Tvsk6DataPreisgruppen::ClearData(bool InitData) {
    TCustomVskxObject::ClearData(InitData);
    fSphArr.fill(false);
    fCylArr.fill(false);
}

void Tvsk6DataPreisgruppen::WriteXmlData(TVskxXmlWriter &aWriter) const {
    TCustomVskxObject::WriteXmlData(aWriter);
    for (int i = 0; i <= kMaxGruppe; ++i)
        if (fSphArr[size_t(i)]) aWriter.Raw(QString(QLatin1Char('S') + QString::number(i)), "1");
    // Uses the same limit as XmlStartElement, so that each cylinder element written here is
    // accepted again on reading.
    for (int i = 0; i <= kMaxCylGespeichert; ++i)
        if (fCylArr[size_t(i)]) aWriter.Raw(QString(QLatin1Char('C') + QString::number(i)), "1");
}

void Tvsk6DataPreisgruppen::XmlStartElement(TVskxXmlReader &aReader, const QString &aElement) {
    // "S" or "C" and a group number written without leading zeros.
    const QChar kind = aElement.isEmpty() ? QChar() : aElement.front().toUpper();
    const QStringView digits = QStringView(aElement).mid(1);
    // Accepts one or two ASCII digits without a leading zero: "S7" and "S0" pass, "S07", "S" and
    // "S123" do not. The test against 128 is needed because QChar::isDigit also accepts digits of
    // other scripts.
    const bool plain = !digits.isEmpty() && digits.size() <= 2 && (digits.size() == 1 || digits.front() != u'0') &&
                       std::all_of(digits.begin(), digits.end(), [](QChar c) { return c.isDigit() && c.unicode() < 128; });
    const int gruppe = plain ? digits.toInt() : -1;
    TArr *arr = nullptr;
    if (kind == QLatin1Char('S') && gruppe >= 0 && gruppe <= kMaxGruppe) arr = &fSphArr;
    if (kind == QLatin1Char('C') && gruppe >= 0 && gruppe <= kMaxCylGespeichert) arr = &fCylArr;
    // Names that are no group, and numbers out of range such as "C11", are left to the base class,
    // which gets the element before its text has been read.
    if (!arr) {
        TCustomVskxObject::XmlStartElement(aReader, aElement);
        return;
    }
    QString text;
    aReader.ReadText(text);
    (*arr)[size_t(gruppe)] = StrToBooleanExt(text);
}

QString Tvsk6DataPreisgruppen::ProtokollText(Tvsk6ProtokollKind Action, const QString &aName) const {
    QString text = TCustomVskxObject::ProtokollText(Action, LanguageText(vsk6Lng000_Preisgruppen) + QLatin1Char(' '));
    // The lens name and code are added only if the parent is a lens.
    if (const Tvsk6DataGlas *glas = ParentGlas())
        text += QStringLiteral("  ") + glas->GetBezeichnung(1, blkLang) + QLatin1Char('(') + glas->GetEDVCode(1) +
                QLatin1Char(')');
    return text;
}

// ---------------------------------------------------------------- prism and cylinder table

double Tvsk6DataPrismenCylinder::PrismenwertFromGruppenEdv(const QString &aCode) const {
    // Gives the upper limit of a group, so it does not restore the value a code was made from:
    // with the default limits 5 becomes "P2", and "P2" gives 6.
    const int limits[] = {fPG1, fPG2, fPG3, fPG4, fPG5};
    for (int i = 1; i <= 5; ++i)
        if (SameTextAscii(aCode, QLatin1Char('P') + QString::number(i))) return limits[i - 1];
    if (SameTextAscii(aCode, QStringLiteral("P6"))) return 30;
    return 0;
}

double Tvsk6DataPrismenCylinder::ZylinderWertFromGruppenEdv(const QString &aCode) const {
    if (SameTextAscii(aCode, QStringLiteral("Z1"))) return fZG1;
    if (SameTextAscii(aCode, QStringLiteral("Z2"))) return fZG2;
    if (SameTextAscii(aCode, QStringLiteral("Z3"))) return 30;
    return 0;
}

void Tvsk6DataPrismenCylinder::GruppenEdvFromPrismenwert(double aPrismenwert, QString &aCode) const {
    const int limits[] = {fPG1, fPG2, fPG3, fPG4, fPG5};
    // The order of the tests decides, as the limits are not sorted. With the defaults 3, 6, 10, 15
    // and 0, a value of 6 gives "P2", 12 gives "P4", and 20 passes every limit and becomes "P6".
    for (int i = 0; i < 5; ++i)
        if (aPrismenwert <= limits[i]) {
            aCode = QLatin1Char('P') + QString::number(i + 1);
            return;
        }
    aCode = QStringLiteral("P6");
}

void Tvsk6DataPrismenCylinder::ClearData(bool InitData) {
    TCustomVskxObject::ClearData(InitData);
    // These values repeat the member initialisers in the header; change both together, or a new
    // object and a cleared one will differ.
    fPG1 = 3;
    fPG2 = 6;
    fPG3 = 10;
    fPG4 = 15;
    fPG5 = 0;
    fZB = 4;
    fZG1 = 6;
    fZG2 = 8;
    fPrismaIsBonusfaehig = false;
    fCylinderIsBonusfaehig = false;
}

const TVskxFieldTable &Tvsk6DataPrismenCylinder::XmlFields() const {
    static const TVskxFieldTable table(TCustomVskxObject::XmlFields(),
                                       {
                                           VskxInt<&Tvsk6DataPrismenCylinder::fZB>("ZB"),
                                           VskxInt<&Tvsk6DataPrismenCylinder::fZG1>("ZG1"),
                                           VskxInt<&Tvsk6DataPrismenCylinder::fZG2>("ZG2"),
                                           VskxInt<&Tvsk6DataPrismenCylinder::fPG1>("PG1"),
                                           VskxInt<&Tvsk6DataPrismenCylinder::fPG2>("PG2"),
                                           VskxInt<&Tvsk6DataPrismenCylinder::fPG3>("PG3"),
                                           VskxInt<&Tvsk6DataPrismenCylinder::fPG4>("PG4"),
                                           VskxInt<&Tvsk6DataPrismenCylinder::fPG5>("PG5"),
                                       });
    return table;
}

QString Tvsk6DataPrismenCylinder::ProtokollText(Tvsk6ProtokollKind Action, const QString &aName) const {
    return TCustomVskxObject::ProtokollText(Action, LanguageText(vsk6Lng000_PrismenCylinderVorgaben));
}

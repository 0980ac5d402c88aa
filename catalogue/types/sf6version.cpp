/*
 * Converts SF6 versions between enumeration value, dotted text and number through one table that
 * the enumeration value indexes. Conversions out of a version raise for a value past the last
 * entry, while conversions into one fall back to the default. The version gates compare numbers,
 * not texts, because as text "6.9.6" would sort after "6.10.1".
 */
#include "catalogue/types/sf6version.h"

#include "foundation/exceptions.h"

namespace {

struct TVersionRow {
    const char *Text;
    int Number;
};
// The rows must stand in the order of the enumeration. A new version needs its row here and a new
// upper limit in IsVersion and in Vsk6Sf6VersionFromInt.
constexpr TVersionRow kVersions[] = {{"6.9.6", 60906}, {"6.10.1", 61001}, {"6.10.2", 61002}, {"6.10.3", 61003}};

bool IsVersion(TVsk6Sf6Version aVersion) { return aVersion <= sf_6_10_3; }

} // namespace

QString Vsk6Sf6VersionStr(TVsk6Sf6Version aVsk6Sf6Version) {
    if (!IsVersion(aVsk6Sf6Version))
        throw Exception(QStringLiteral("Vsk6Sf6VersionStr -> aVsk6Sf6Version = unbekannt"));
    return QLatin1String(kVersions[aVsk6Sf6Version].Text);
}

int Sf6VersionInt(TVsk6Sf6Version aVsk6Sf6Version) {
    if (!IsVersion(aVsk6Sf6Version))
        throw Exception(QStringLiteral("Sf6VersionInt -> aVsk6Sf6Version ungültig"));
    return kVersions[aVsk6Sf6Version].Number;
}

TVsk6Sf6Version Vsk6Sf6VersionFromInt(int aNumber) {
    for (int i = 0; i <= sf_6_10_3; ++i)
        if (kVersions[i].Number == aNumber) return static_cast<TVsk6Sf6Version>(i);
    return kVsk6Sf6VersionDefault;
}

QString Sf6VersionIntStr(TVsk6Sf6Version aVsk6Sf6Version) { return QString::number(Sf6VersionInt(aVsk6Sf6Version)); }

TVsk6Sf6Version Vsk6Sf6VersionFromString(const QString &aText) {
    bool ok = false;
    const int number = aText.toInt(&ok, 10);
    return Vsk6Sf6VersionFromInt(ok ? number : Sf6VersionInt(kVsk6Sf6VersionDefault));
}

bool Sf6VersionIsAtLeast(TVsk6Sf6Version aVersion, TVsk6Sf6Version aMinimum) {
    return Sf6VersionInt(aVersion) >= Sf6VersionInt(aMinimum);
}

int Sf6HartschichtIndexForVersion(TVsk6Hartschicht aHart, TVsk6Sf6Version aVersion) {
    // For sf_6_10_1 the gate tests 61001 >= 61002 and fails, so a harder coat becomes hasHart. The
    // version is looked at, and can raise, only when the coat is above hasHart.
    if (aHart > hasHart && !Sf6VersionIsAtLeast(aVersion, sf_6_10_2)) aHart = hasHart;
    return vsk6HartschichtIndexFromTyp(aHart);
}

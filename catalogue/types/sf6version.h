#pragma once
// The SF6 exchange versions an export can write, with the gates that decide
// which columns and values a version knows.

#include "catalogue/types/enums.h"

#include <QString>
#include <QtGlobal>

enum TVsk6Sf6Version : quint8 { sf_6_9_6, sf_6_10_1, sf_6_10_2, sf_6_10_3 };

inline constexpr TVsk6Sf6Version kVsk6Sf6VersionDefault = sf_6_10_3;

// "6.9.6" .. "6.10.3"; a value outside the enumeration raises.
QString Vsk6Sf6VersionStr(TVsk6Sf6Version aVsk6Sf6Version);
// 60906 .. 61003, the number kept in settings and catalogue data; a value
// outside the enumeration raises.
int Sf6VersionInt(TVsk6Sf6Version aVsk6Sf6Version);
// The version of that number; sf_6_10_3 for any other.
TVsk6Sf6Version Vsk6Sf6VersionFromInt(int aNumber);
QString Sf6VersionIntStr(TVsk6Sf6Version aVsk6Sf6Version);
// The text as a decimal number (61003 when it is none), then Vsk6Sf6VersionFromInt.
TVsk6Sf6Version Vsk6Sf6VersionFromString(const QString &aText);
bool Sf6VersionIsAtLeast(TVsk6Sf6Version aVersion, TVsk6Sf6Version aMinimum);
// The stored index of the hard coat; before 6.10.2 a super-hard coat is
// written as a hard one.
int Sf6HartschichtIndexForVersion(TVsk6Hartschicht aHart, TVsk6Sf6Version aVersion);

// The whole catalogue through SF6: import, export and their round trip.

#include "sf6test.h"

#include "support/testutil.h"

#include <gtest/gtest.h>

namespace {

// Member by member as text lines, so that a difference shows as lines.
void ExpectSameMembers(const QMap<QString, QByteArray> &aExpected, const QMap<QString, QByteArray> &aActual) {
    for (const QString &name : TSf6Files::MemberNames())
        EXPECT_EQ(LinesOf(aActual.value(name)), LinesOf(aExpected.value(name))) << name.toStdString();
}

TEST(Sf6RoundTrip, CanonicalArchiveComesBackMemberByMember) {
    const QMap<QString, QByteArray> fixture = FixtureMembers(QStringLiteral("basic"));
    const TIndependentRead written = ReadIndependently(RoundTrip(ZipOf(fixture)));
    ExpectSameMembers(fixture, written.Members);
    for (const QString &name : TSf6Files::MemberNames())
        EXPECT_EQ(written.Members.value(name), fixture.value(name)) << name.toStdString();
}

} // namespace

// What the application context installs for the catalogue for its life: the
// clock it is given, and the wait cursor as the busy cursor.
#include "app/core/appcontext.h"

#include "catalogue/model/dataobject.h"
#include "catalogue/model/glas.h"
#include "catalogue/model/services.h"
#include "designer/baseobject.h"
#include "foundation/serialdate.h"

#include <QGuiApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

class FixedClock : public TVsk6Clock {
public:
    QDateTime Now() const override { return QDateTime(QDate(2026, 3, 7), QTime(14, 30)); }
};

class AppContext : public ::testing::Test {
protected:
    std::unique_ptr<TVsk6AppContext> MakeContext(TVsk6Clock *aClock) {
        TVsk6AppContext::TServices services;
        services.Clock = aClock;
        return std::make_unique<TVsk6AppContext>(services, dir.filePath(QStringLiteral("d.ini")),
                                                 dir.filePath(QStringLiteral("e.ini")));
    }

    QTemporaryDir dir;
};

TEST_F(AppContext, TheClockGivenStampsTheCataloguesEditDates) {
    FixedClock clock;
    const TDateTime fixed = QDateTimeToSerial(clock.Now());
    auto context = MakeContext(&clock);
    Tvsk6Dataobject &catalogue = *context->Root().Vsk6Dataobject();
    EXPECT_DOUBLE_EQ(catalogue.Glasliste().AddGlas()->EditDate(), fixed);
    context.reset();
    // Gone with the context: the system time again.
    EXPECT_NEAR(VskxNow(), NowSerial(), 5.0 / 86400);

    // Without a clock given, the catalogue's clock stays as it is.
    TVskxFixedClock catalogueClock(45306.5);
    TVskxClockScope installed(catalogueClock);
    context = MakeContext(nullptr);
    EXPECT_DOUBLE_EQ(VskxNow(), 45306.5);
}

TEST_F(AppContext, TheCataloguesLongWorkShowsTheWaitCursor) {
    auto context = MakeContext(nullptr);
    {
        TVskxBusyScope busy;
        ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    }
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    context.reset();
    TVskxBusyScope busy;
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

} // namespace

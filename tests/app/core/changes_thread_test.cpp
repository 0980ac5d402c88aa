// The change notification reaches widgets: a raise from another thread stops
// a debug build at the raise, not later in a view.
#include "app/core/changes.h"

#include <thread>

#include <gtest/gtest.h>

namespace {

#ifndef QT_NO_DEBUG
TEST(ChangesDeathTest, RaiseOffTheMainThreadStops) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    TVsk6Changes changes;
    const struct {
        const char *What;
        void (*Raise)(TVsk6Changes &);
    } cases[] = {
        {"Raise", [](TVsk6Changes &aChanges) { aChanges.Raise(TVsk6Change::Pages); }},
        {"Raise with subjects",
         [](TVsk6Changes &aChanges) { aChanges.Raise(TVsk6Change::Colors, TVsk6Subjects().Color(QStringLiteral("rot"))); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.What);
        EXPECT_DEATH(std::thread([&] { c.Raise(changes); }).join(), "raised off the main thread");
    }
    // On the main thread each is delivered.
    int delivered = 0;
    QObject::connect(&changes, &TVsk6Changes::Settled, [&] { ++delivered; });
    for (const auto &c : cases) c.Raise(changes);
    EXPECT_EQ(delivered, 2);
}
#endif

} // namespace

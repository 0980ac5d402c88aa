// The change notification: Changed before Settled, raises made while the
// views follow delivered after them and settled together, the raises of
// handler work delivered once when it ends, a changed document
// touching every kind, and views that never stop raising cut off.
#include "app/core/changes.h"
#include "support/changekinds.h"

#include "app/core/logging.h"
#include "board/boardmodel.h"
#include "foundation/widgets/eventguard.h"
#include "Pmx/container.h"

#include <QStringList>

#include <functional>
#include <utility>

#include <gtest/gtest.h>

namespace {

// "changed 4", "settled 4|256": what each signal carried, in order.
class TRecorder {
public:
    explicit TRecorder(TVsk6Changes &aChanges) {
        QObject::connect(&aChanges, &TVsk6Changes::Changed, &fContext, [this](TVsk6ChangeKinds aKinds) {
            Events << QStringLiteral("changed %1").arg(aKinds.toInt());
            if (OnChanged) OnChanged(aKinds);
        });
        QObject::connect(&aChanges, &TVsk6Changes::Settled, &fContext, [this](TVsk6ChangeKinds aKinds) {
            Events << QStringLiteral("settled %1").arg(aKinds.toInt());
            if (OnSettled) OnSettled(aKinds);
        });
    }
    QStringList Events;
    std::function<void(TVsk6ChangeKinds)> OnChanged, OnSettled;

private:
    QObject fContext;
};

constexpr int kPrices = int(TVsk6Change::Prices);
constexpr int kSelection = int(TVsk6Change::Selection);

TEST(Changes, EachRaiseReachesChangedThenSettled) {
    TVsk6Changes changes;
    TRecorder views(changes);
    changes.Raise(TVsk6Change::Prices | TVsk6Change::Colors);
    changes.Raise(TVsk6ChangeKinds());
    changes.Raise(TVsk6Change::Selection);
    const int pricesAndColors = kPrices | int(TVsk6Change::Colors);
    EXPECT_EQ(views.Events, QStringList({QStringLiteral("changed %1").arg(pricesAndColors),
                                         QStringLiteral("settled %1").arg(pricesAndColors),
                                         QStringLiteral("changed %1").arg(kSelection),
                                         QStringLiteral("settled %1").arg(kSelection)}));
    EXPECT_EQ(changes.Deliveries(), 2);
}

// A board that announces its selection while it follows a price change: the
// selection follows the prices, and the panels settle once on both.
TEST(Changes, RaisesWhileFollowingComeAfterAndSettleTogether) {
    TVsk6Changes changes;
    TRecorder views(changes);
    views.OnChanged = [&](TVsk6ChangeKinds aKinds) {
        if (aKinds.testFlag(TVsk6Change::Prices)) changes.Raise(TVsk6Change::Selection);
    };
    // The panels re-announcing the board raise once more: delivered after them.
    int announced = 0;
    views.OnSettled = [&](TVsk6ChangeKinds aKinds) {
        if (aKinds != TVsk6ChangeKinds(TVsk6Change::Selection) && announced++ == 0)
            changes.Raise(TVsk6Change::Selection);
    };
    changes.Raise(TVsk6Change::Prices);
    EXPECT_EQ(views.Events,
              QStringList({QStringLiteral("changed %1").arg(kPrices), QStringLiteral("changed %1").arg(kSelection),
                           QStringLiteral("settled %1").arg(kPrices | kSelection),
                           QStringLiteral("changed %1").arg(kSelection),
                           QStringLiteral("settled %1").arg(kSelection)}));
    EXPECT_EQ(changes.Deliveries(), 2);
}

// One user action, one delivery: what handler work raises (a guarded handler,
// nested ones too) is delivered once when the outermost work ends, none
// inside; a view following a change inside its own guard raises into the
// same delivery.
TEST(Changes, RaisesOfHandlerWorkAreDeliveredOnceWhenItEnds) {
    TVsk6Changes changes;
    TRecorder views(changes);
    jxGuarded(lcApp(), nullptr, [&] {
        changes.Raise(TVsk6Change::Selection);
        jxGuarded(lcApp(), nullptr, [&] { changes.Raise(TVsk6Change::Drawing); });
        EXPECT_TRUE(views.Events.isEmpty());
        changes.Raise(TVsk6Change::Selection);
    });
    const int drawingAndSelection = int(TVsk6Change::Drawing) | kSelection;
    EXPECT_EQ(views.Events, QStringList({QStringLiteral("changed %1").arg(drawingAndSelection),
                                         QStringLiteral("settled %1").arg(drawingAndSelection)}));
    EXPECT_EQ(changes.Deliveries(), 1);

    views.Events.clear();
    views.OnChanged = [&](TVsk6ChangeKinds aKinds) {
        if (aKinds.testFlag(TVsk6Change::Prices))
            jxGuarded(lcApp(), nullptr, [&] { changes.Raise(TVsk6Change::Selection); });
    };
    jxGuarded(lcApp(), nullptr, [&] { changes.Raise(TVsk6Change::Prices); });
    EXPECT_EQ(views.Events,
              QStringList({QStringLiteral("changed %1").arg(kPrices), QStringLiteral("changed %1").arg(kSelection),
                           QStringLiteral("settled %1").arg(kPrices | kSelection)}));
    EXPECT_EQ(changes.Deliveries(), 2);
}

// A raise with subjects concerns the boards that draw one of them, but for
// the board that drew the change itself; kinds raised without subjects
// concern every board. What the raises of one handler work concern is
// delivered together, and only while the views follow.
TEST(Changes, ARaiseWithSubjectsConcernsTheBoardsThatDrawThem) {
    TPmxContainer pageTemplate, page, otherPage;
    TPmxDesignBoardModel editor, pageBoard, otherBoard;
    const struct {
        const TPmxDesignBoardModel *Board;
        TVsk6Subjects Drawn;
    } boards[] = {
        {&editor, TVsk6Subjects().Container(&pageTemplate)},
        {&pageBoard, TVsk6Subjects().Container(&page).Container(&pageTemplate).Color(QStringLiteral("Rot"))},
        {&otherBoard, TVsk6Subjects().Container(&otherPage)},
    };
    TVsk6Changes changes;
    TRecorder views(changes);
    // Per step, for editor, page and other board: concerned (x), not
    // concerned (-), or not concerned without what it draws asked (.); then
    // the unscoped kinds.
    QString concerned;
    views.OnChanged = [&](TVsk6ChangeKinds) {
        const TVsk6ChangeScope &scope = changes.Scope();
        QString step;
        for (const auto &b : boards) {
            int asked = 0;
            const bool named = scope.Names(
                [&] {
                    ++asked;
                    return b.Drawn;
                },
                b.Board);
            EXPECT_LE(asked, 1);
            step += named ? QLatin1Char('x') : asked ? QLatin1Char('-') : QLatin1Char('.');
        }
        concerned += step + QStringLiteral(" %1;").arg(scope.Unscoped().toInt());
    };
    const struct {
        const char *What;
        std::function<void()> Raise;
        QString Concerned;
    } cases[] = {
        {"an item edited on the template's editor",
         [&] { changes.Raise(TVsk6Change::Edited, TVsk6Subjects().Container(&pageTemplate), &editor); }, QStringLiteral(".x- 0;")},
        {"the template's properties",
         [&] {
             changes.Raise(TVsk6Change::Pages | TVsk6Change::Appearance, TVsk6Subjects().Container(&pageTemplate));
         },
         QStringLiteral("xx- 0;")},
        {"a color, by its name in another case",
         [&] { changes.Raise(TVsk6Change::Colors, TVsk6Subjects().Color(QStringLiteral("ROT"))); }, QStringLiteral("-x- 0;")},
        {"without subjects", [&] { changes.Raise(TVsk6Change::Drawing); },
         QStringLiteral("... %1;").arg(int(TVsk6Change::Drawing))},
        {"one handler work",
         [&] {
             jxGuarded(lcApp(), nullptr, [&] {
                 changes.Raise(TVsk6Change::Selection);
                 changes.Raise(TVsk6Change::Edited, TVsk6Subjects().Container(&pageTemplate), &editor);
                 changes.Raise(TVsk6Change::Edited, TVsk6Subjects().Container(&otherPage), &otherBoard);
             });
         },
         QStringLiteral("-x- %1;").arg(kSelection)},
        {"a raise while the views follow one, in a step of its own",
         [&] {
             bool raised = false;
             const auto follow = views.OnChanged;
             views.OnChanged = [&](TVsk6ChangeKinds aKinds) {
                 follow(aKinds);
                 if (!std::exchange(raised, true))
                     changes.Raise(TVsk6Change::Colors, TVsk6Subjects().Color(QStringLiteral("Rot")));
             };
             changes.Raise(TVsk6Change::Edited, TVsk6Subjects().Container(&otherPage), &otherBoard);
             views.OnChanged = follow;
         },
         QStringLiteral("--. 0;-x- 0;")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.What);
        concerned.clear();
        const int deliveries = changes.Deliveries();
        c.Raise();
        EXPECT_EQ(concerned, c.Concerned);
        EXPECT_EQ(changes.Deliveries(), deliveries + 1);
        EXPECT_FALSE(changes.Scope().HasSubjects());
        EXPECT_EQ(changes.Scope().Unscoped(), TVsk6ChangeKinds());
    }
}

TEST(Changes, ADocumentChangeTouchesEveryKind) {
    for (TVsk6Change kind : {TVsk6Change::Catalogue, TVsk6Change::Prices, TVsk6Change::Colors, TVsk6Change::Pages,
                             TVsk6Change::Variables, TVsk6Change::Drawing, TVsk6Change::Languages,
                             TVsk6Change::Selection, TVsk6Change::Edited, TVsk6Change::Windows,
                             TVsk6Change::Appearance}) {
        SCOPED_TRACE(ChangeKindNames(kind));
        EXPECT_TRUE(Touches(TVsk6Change::Document, kind));
        EXPECT_TRUE(Touches(kind, kind));
        EXPECT_FALSE(Touches(kind == TVsk6Change::Prices ? TVsk6Change::Colors : TVsk6Change::Prices, kind));
    }
}

// A failing test names the kinds it compares.
TEST(Changes, KindsPrintByName) {
    EXPECT_EQ(testing::PrintToString(TVsk6Change::Pages | TVsk6Change::Selection), "Pages | Selection");
    EXPECT_EQ(testing::PrintToString(QList<TVsk6ChangeKinds>{TVsk6Change::Edited, {}}),
              "{ Edited, none }");
    EXPECT_EQ(testing::PrintToString(TVsk6ChangeKinds::fromInt(unsigned(TVsk6Change::Prices) | 0x4000u)),
              "Prices | 0x4000");
}

// Views that answer every change with another one are cut off, and the
// notification works afterwards.
TEST(Changes, ViewsThatNeverStopRaisingAreCutOff) {
    TVsk6Changes changes;
    TRecorder views(changes);
    views.OnChanged = [&](TVsk6ChangeKinds) { changes.Raise(TVsk6Change::Drawing); };
    changes.Raise(TVsk6Change::Drawing);
    EXPECT_EQ(views.Events.size(), 32);
    EXPECT_FALSE(views.Events.contains(QStringLiteral("settled %1").arg(int(TVsk6Change::Drawing))));
    views.OnChanged = nullptr;
    views.Events.clear();
    changes.Raise(TVsk6Change::Colors);
    EXPECT_EQ(views.Events.size(), 2);
}

} // namespace

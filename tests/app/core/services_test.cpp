// The program's own prompts: the question with "Ja", "Nein" and "Abbrechen"
// goes through the notifier's message form, and a form closed otherwise
// counts as "Abbrechen".
#include "app/core/services.h"

#include "foundation/notifier.h"

#include <gtest/gtest.h>

namespace {

TEST(QtPrompts, YesNoCancelAsksThroughTheMessageFormAndAClosedFormCancels) {
    TjxRecordingNotifier notifier;
    const TjxNotifierScope scope(notifier);
    TVsk6QtPrompts prompts;
    const struct {
        int Shown, Answer;
    } cases[] = {{mrYes, mrYes}, {mrNo, mrNo}, {mrCancel, mrCancel}, {mrNone, mrCancel}, {mrOk, mrCancel}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Shown);
        notifier.Clear();
        notifier.QueueAnswer(c.Shown);
        EXPECT_EQ(prompts.YesNoCancel(nullptr, QStringLiteral("Frage?")), c.Answer);
        ASSERT_EQ(notifier.Messages().size(), 1);
        const TjxMessage &m = notifier.Messages().first();
        EXPECT_EQ(m.Text, QStringLiteral("Frage?"));
        EXPECT_EQ(m.Buttons, mbYes | mbNo | mbCancel);
        EXPECT_EQ(QStringList({m.LngYes, m.LngNo, m.LngCancel}),
                  QStringList({QStringLiteral("Ja"), QStringLiteral("Nein"), QStringLiteral("Abbrechen")}));
    }
}

} // namespace

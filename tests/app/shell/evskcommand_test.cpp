// The menu entry of the electronic price list opens its configuration window once.

#include "shellfixture.h"

#include "app/evsk/evskconfig.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace {

TEST_F(ShellTest, RegisterSettingsEntryOpensTheConfigurationWindowOnce) {
    MakeWindow();
    QAction *entry = Find<QAction>("MiRegisterEinstellungen");
    ASSERT_TRUE(entry);
    EXPECT_TRUE(entry->isEnabled());
    entry->trigger();
    TFormEvskConfig *form = TFormEvskConfig::Instance(*context);
    ASSERT_TRUE(form);
    // The second trigger has to find the window of the first.
    entry->trigger();
    EXPECT_EQ(TFormEvskConfig::Instance(*context), form);
    QMdiArea *area = window->findChild<QMdiArea *>();
    ASSERT_TRUE(area);
    int count = 0;
    // Each comparison adds 0 or 1, so count is the number of sub-windows holding this form. The
    // equal pointers above would not show a form placed in the area twice.
    for (QMdiSubWindow *sub : area->subWindowList()) count += sub->widget() == form;
    EXPECT_EQ(count, 1);
}

} // namespace

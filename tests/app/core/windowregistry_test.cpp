// The registry of the windows open once: by class, forgetting a window that
// goes, one per owner, and cleared by the program-state reset.
#include "app/core/windowregistry.h"

#include "foundation/programstate.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

class ListWindow : public QWidget {};
class SearchWindow : public QWidget {};

TEST(WindowRegistry, KeepsOneWindowPerClassUntilItGoesOrIsRemoved) {
    TVsk6WindowRegistry registry;
    EXPECT_TRUE(registry.IsEmpty());
    ListWindow first, second;
    auto search = std::make_unique<SearchWindow>();
    registry.Add(first);
    registry.Add(*search);
    EXPECT_EQ(registry.Find<ListWindow>(), &first);
    EXPECT_EQ(registry.Find<SearchWindow>(), search.get());
    registry.Add(second);
    EXPECT_EQ(registry.Find<ListWindow>(), &second);
    // Removing a window that is not the registered one changes nothing.
    registry.Remove(first);
    EXPECT_EQ(registry.Find<ListWindow>(), &second);
    registry.Remove(second);
    EXPECT_EQ(registry.Find<ListWindow>(), nullptr);
    search.reset();
    EXPECT_EQ(registry.Find<SearchWindow>(), nullptr);
    EXPECT_TRUE(registry.IsEmpty());
}

TEST(WindowRegistry, SharesNoWindowWithAnotherAndTheResetClearsEveryOne) {
    TVsk6WindowRegistry one, two;
    ListWindow list;
    SearchWindow search;
    one.Add(list);
    two.Add(search);
    EXPECT_EQ(one.Find<SearchWindow>(), nullptr);
    EXPECT_EQ(two.Find<ListWindow>(), nullptr);
    ResetProgramState();
    EXPECT_TRUE(one.IsEmpty());
    EXPECT_TRUE(two.IsEmpty());
    EXPECT_EQ(two.Find<SearchWindow>(), nullptr);
    // A registry made afterwards starts empty and is cleared too.
    auto later = std::make_unique<TVsk6WindowRegistry>();
    EXPECT_EQ(later->Find<ListWindow>(), nullptr);
    later->Add(list);
    ResetProgramState();
    EXPECT_TRUE(later->IsEmpty());
    later.reset();
    ResetProgramState();
}

} // namespace

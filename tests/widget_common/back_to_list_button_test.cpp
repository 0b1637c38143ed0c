/*
 * Checks how BackToListButton hands its back action to whatever shortcut hooks are installed. The
 * fixture installs hooks that write to a fake registry, and the tests then run the action from the
 * registry side, by a mouse click, or both. The hooks are static state of the button class, so the
 * fixture keeps the ones it replaces and puts them back afterwards.
 */
#include "app/widget/common/back_to_list_button.h"

#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

// Stands in for the shell's registry: the configuration registered last is the active one;
// registering again under the same owner replaces it in place.
struct FakeShortcutRegistry {
    struct Entry {
        const QObject* owner;
        std::function<void()> onBack;
    };
    std::vector<Entry> entries;

    BackToListButton::ShortcutHooks hooks()
    {
        return {[this](const QObject* owner, std::function<void()> onBack) {
                    // The owner pointer is the key. A button that registers again is found here
                    // and keeps its place, so an older button does not become the active one by
                    // changing its action.
                    for (Entry& e : entries) {
                        if (e.owner == owner) {
                            e.onBack = std::move(onBack);
                            return;
                        }
                    }
                    entries.push_back({owner, std::move(onBack)});
                },
                [this](const QObject* owner) { std::erase_if(entries, [owner](const Entry& e) { return e.owner == owner; }); }};
    }
    void runActiveBack()
    {
        ASSERT_FALSE(entries.empty());
        entries.back().onBack();
    }
};

class BackToListTest : public ::testing::Test {
protected:
    void SetUp() override { previous = BackToListButton::setShortcutHooks(registry.hooks()); }
    // Runs while the registry member still exists; the hooks capture a pointer to it and must not
    // stay installed after it is destroyed.
    void TearDown() override { BackToListButton::setShortcutHooks(previous); }

    FakeShortcutRegistry registry;
    BackToListButton::ShortcutHooks previous;
};

} // namespace

TEST_F(BackToListTest, TheLaterButtonsActionIsActiveUntilItGoes)
{
    QString backTo;
    auto first = std::make_unique<BackToListButton>([&] { backTo = "customers"; });
    EXPECT_TRUE(registry.entries.empty()) << "registers when first shown";
    first->show();
    auto second = std::make_unique<BackToListButton>([&] { backTo = "vehicles"; });
    second->show();
    ASSERT_EQ(registry.entries.size(), 2u);

    registry.runActiveBack();
    EXPECT_EQ(backTo, "vehicles");

    // Destroying the button removes its entry, which makes the customers entry the last one again.
    second.reset();
    registry.runActiveBack();
    EXPECT_EQ(backTo, "customers") << "the earlier button's action is back";

    first.reset();
    EXPECT_TRUE(registry.entries.empty());
}

TEST_F(BackToListTest, ANewActionIsRegisteredAgainAndATapRunsIt)
{
    int oldTaps = 0;
    int newTaps = 0;
    BackToListButton button([&] { ++oldTaps; });
    EXPECT_EQ(button.text(), "Back to List");
    button.show();
    button.hide();
    button.show();
    EXPECT_EQ(registry.entries.size(), 1u) << "shown again, not registered again";

    button.setOnTap([&] { ++newTaps; });
    // Still one entry: the new action took the place of the old one under the same owner.
    ASSERT_EQ(registry.entries.size(), 1u);
    registry.runActiveBack();
    EXPECT_EQ(newTaps, 1);

    QTest::mouseClick(&button, Qt::LeftButton, {}, button.rect().center());
    EXPECT_EQ(newTaps, 2);
    EXPECT_EQ(oldTaps, 0);
}

TEST_F(BackToListTest, WithoutARegistryTheButtonStillWorks)
{
    // Empty hooks replace the fixture's for this test; TearDown still restores the ones saved in
    // SetUp.
    BackToListButton::setShortcutHooks({});
    int taps = 0;
    {
        BackToListButton button([&] { ++taps; });
        button.show();
        EXPECT_FALSE(button.isRegistered());
        QTest::mouseClick(&button, Qt::LeftButton, {}, button.rect().center());
    }
    EXPECT_EQ(taps, 1);
}

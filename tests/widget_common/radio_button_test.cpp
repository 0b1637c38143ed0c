/*
 * Checks the radio button's selection rule and what a tap reports. The button does not change its
 * own selection: it reports a value through its callback, and the owner hands that value back with
 * setGroupValue. Being selected is simply the group value being equal to the button's own value.
 */
#include "app/widget/common/custom_radio_button.h"

#include <QTest>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace {
void tap(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center()); }
} // namespace

TEST(CustomRadioButton, TapClearsASelectedChoiceAndPicksAnUnselectedOne)
{
    // The caller feeds every reported value back as the group value, as a form does.
    std::optional<QString> choice = QStringLiteral("rework");
    std::vector<std::optional<QString>> reported;
    CustomRadioButton<QString> button({.value = "rework", .groupValue = choice, .label = "Rework"});
    // Closes the loop between report and selection. Starting from "rework", the three activations
    // report nothing, "rework" and nothing again, because each one sees the group value that the
    // one before it left behind.
    button.setOnChanged([&](std::optional<QString> v) {
        reported.push_back(v);
        button.setGroupValue(v);
    });
    // There is no layout here, so the button is sized by hand to make the click at its centre land
    // on what it draws.
    button.resize(button.sizeHint());
    button.show();
    EXPECT_TRUE(button.isSelected());

    tap(&button);
    tap(&button);
    QTest::keyClick(&button, Qt::Key_Space);
    ASSERT_EQ(reported.size(), 3u);
    EXPECT_EQ(reported[0], std::nullopt) << "selected: the choice is cleared";
    EXPECT_EQ(reported[1], QString("rework")) << "unselected: its own value";
    EXPECT_EQ(reported[2], std::nullopt);
    EXPECT_FALSE(button.isSelected());
}

TEST(CustomRadioButton, SelectedOnlyWhenTheGroupValueEqualsItsValue)
{
    CustomRadioButton<int> one({.value = 1, .groupValue = 2});
    EXPECT_FALSE(one.isSelected());
    one.setGroupValue(1);
    EXPECT_TRUE(one.isSelected());
    // An empty group value matches no button, which is how a cleared choice is expressed.
    one.setGroupValue(std::nullopt);
    EXPECT_FALSE(one.isSelected());

    // No callback: a tap changes nothing.
    one.resize(one.sizeHint());
    one.show();
    tap(&one);
    EXPECT_FALSE(one.isSelected());
}

TEST(CustomRadioButton, EmptyLabelShowsTheMarkerOnly)
{
    CustomRadioButton<int> bare({.value = 1});
    CustomRadioButton<int> labelled({.value = 1, .label = "Optional"});
    EXPECT_EQ(bare.sizeHint(), QSize(18, 18));
    // The gap between marker and text is counted only when there is a label; the bare button is
    // exactly the 18 pixel marker.
    EXPECT_GT(labelled.sizeHint().width(), 18 + CustomRadioButtonBase::kLabelGap);
    EXPECT_EQ(labelled.label(), "Optional");
}

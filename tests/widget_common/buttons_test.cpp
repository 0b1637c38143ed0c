/*
 * Drives the kit's push buttons with real mouse and key events and checks when a press counts,
 * what is drawn while busy, and when the focus ring shows. A test builds a control from a props
 * struct, puts it in a shown window, sends events, then reads a counter that the press callback
 * raises. Busy state reaches NormalButton through a shared Rx<bool> that the test flips from
 * outside, while ActionIconButton takes plain flags and a setter. The controls need a visible
 * window, since isVisible() is false for a child whose window is hidden.
 */
#include "app/widget/app_colors.h"
#include "app/widget/app_text_style.h"
#include "app/widget/common/action_icon_button.h"
#include "app/widget/common/custom_three_dot_animation.h"
#include "app/widget/common/focus_ring.h"
#include "app/widget/common/normal_button.h"
#include "app/widget/common/normal_text_button.h"
#include "app/widget/common/scroll_to_load_spinner.h"
#include "app/widget/dialog/dialog_button.h"
#include "platform/state/rx.h"

#include <QLabel>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <memory>

namespace {

// A window holding one control, shown so clicks and visibility behave as on screen.
struct Host {
    // The layout gives the control to the window as its child, so a test can pass a bare new and
    // the control is deleted along with the Host. The trailing stretch takes the spare height,
    // which leaves the control at its own height instead of filling the 300 pixels.
    explicit Host(QWidget* control, int width = 400)
    {
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(control);
        layout->addStretch();
        window.resize(width, 300);
        window.show();
    }
    QWidget window;
};

void click(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center()); }

} // namespace

TEST(NormalButton, BusyFlagRefusesPressesUntilItClears)
{
    std::shared_ptr<bx::Rx<bool>> busy = std::make_shared<bx::Rx<bool>>(false);
    int presses = 0;
    // The callback raises the flag itself, as a request would, so the button turns busy in the
    // middle of its own press handling.
    auto* button = new NormalButton({.onPressed = [&] {
                                         ++presses;
                                         busy->set(true); // the request starts
                                     },
                                     .text = "Save",
                                     .isLoading = busy});
    Host host(button);
    // Found by object name as well as type, so the name threeDotAnimation is part of what this
    // test relies on.
    auto* dots = button->findChild<CustomThreeDotAnimation*>("threeDotAnimation");
    ASSERT_NE(dots, nullptr);
    EXPECT_FALSE(dots->isVisible());

    click(button);
    EXPECT_EQ(presses, 1);
    EXPECT_TRUE(button->isBusy());
    EXPECT_TRUE(dots->isVisible()) << "the dots replace the label";
    EXPECT_TRUE(dots->isPlaying());
    EXPECT_EQ(dots->color(), button->props().textColor) << "same colours as when idle";

    click(button);
    QTest::keyClick(button, Qt::Key_Space);
    EXPECT_EQ(presses, 1) << "a second press while busy is refused, by mouse or key";

    // The button listens to the flag: nothing else is called on it, yet the label returns and the
    // next click counts.
    busy->set(false); // the reply was handled
    EXPECT_FALSE(button->isBusy());
    EXPECT_FALSE(dots->isVisible()) << "the label is back at once";
    click(button);
    EXPECT_EQ(presses, 2);
}

// A focused kit button answers Enter and Return as it answers Space; a modified or repeated
// Enter, and an Enter on a busy button, press nothing.
TEST(KitButtons, AFocusedButtonAnswersEnterAndReturn)
{
    // One counter serves the three buttons. It is reset at the top of the loop, so the expected
    // totals start from 0 for each button.
    int presses = 0;
    std::shared_ptr<bx::Rx<bool>> busy = std::make_shared<bx::Rx<bool>>(false);
    auto* normal = new NormalButton({.onPressed = [&] { ++presses; }, .text = "Send OTP", .isLoading = busy});
    auto* text = new NormalTextButton({.onPressed = [&] { ++presses; }, .text = "Skip"});
    auto* dialog = new DialogButton(QStringLiteral("Save Draft"), Qt::blue, Qt::white, 600);
    QObject::connect(dialog, &QAbstractButton::clicked, [&] { ++presses; });
    auto* column = new QWidget;
    auto* layout = new QVBoxLayout(column);
    for (QWidget* w : {static_cast<QWidget*>(normal), static_cast<QWidget*>(text), static_cast<QWidget*>(dialog)})
        layout->addWidget(w);
    Host host(column);
    for (QAbstractButton* button : {static_cast<QAbstractButton*>(normal), static_cast<QAbstractButton*>(text), static_cast<QAbstractButton*>(dialog)}) {
        SCOPED_TRACE(button->text().toStdString());
        presses = 0;
        button->setFocus();
        QTest::keyClick(button, Qt::Key_Return);
        // Qt reports the Enter key of the number pad as Key_Enter with KeypadModifier, so that
        // modifier must not count as a modified press.
        QTest::keyClick(button, Qt::Key_Enter, Qt::KeypadModifier);
        EXPECT_EQ(presses, 2);
        // Ctrl+Return adds nothing. The total goes from 2 to 3 only through the plain press on the
        // following line, which also shows that the press acts without waiting for a release.
        QTest::keyClick(button, Qt::Key_Return, Qt::ControlModifier);
        QTest::keyPress(button, Qt::Key_Return, Qt::NoModifier);
        EXPECT_EQ(presses, 3);
        // The final argument marks the event as an auto-repeat, which is what Qt delivers while a
        // key is held. It is built by hand and sent directly, so its effect can be checked
        // straight after.
        QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QString(), true);
        QCoreApplication::sendEvent(button, &repeat);
        EXPECT_EQ(presses, 3) << "a held key presses once";
    }
    busy->set(true);
    presses = 0;
    normal->setFocus();
    QTest::keyClick(normal, Qt::Key_Return);
    EXPECT_EQ(presses, 0) << "busy refuses Enter as it refuses a click";
}

// The widget is larger than the face it draws. At 420 wide, 16 of padding on either side leaves a
// face of 420 - 32 = 388, and the height is 54 for the face plus 32 for the padding above and
// below. Layouts see the outer size, but only the face reacts to the mouse.
TEST(NormalButton, FullWidthFaceInsideItsPaddingTakesPressesOnlyThere)
{
    int presses = 0;
    auto* button = new NormalButton({.onPressed = [&] { ++presses; }, .text = "Continue", .icon = AppIcon{IconGlyph::Add}});
    Host host(button, 420);
    EXPECT_EQ(button->width(), 420);
    EXPECT_EQ(button->height(), 54 + 32);
    EXPECT_EQ(button->faceRect(), QRect(16, 16, 388, 54));

    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(5, 5)); // in the padding
    EXPECT_EQ(presses, 0);
    click(button);
    EXPECT_EQ(presses, 1);

    const AppTextStyle style = button->labelStyle();
    EXPECT_EQ(style.weight, 500);
    EXPECT_DOUBLE_EQ(style.size, 16);
    ASSERT_TRUE(style.letterSpacing);
    EXPECT_DOUBLE_EQ(*style.letterSpacing, 0.16);
    EXPECT_EQ(style.color, AppColors::color(AppColors::white));
}

TEST(NormalTextButton, PressAndIconFactory)
{
    int presses = 0;
    NormalTextButton* button = NormalTextButton::icon(AppIcon{IconGlyph::Add}, "Add Item", [&] { ++presses; });
    Host host(button);
    EXPECT_EQ(button->text(), "Add Item");
    ASSERT_TRUE(button->props().icon);
    EXPECT_EQ(button->props().icon->glyph, IconGlyph::Add);
    click(button);
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(button->labelStyle().color, AppColors::color(AppColors::primaryColor));

    // Leaving out onPressed gives an empty callback, which the button has to check before calling.
    auto* plain = new NormalTextButton({.text = "Skip"});
    Host other(plain);
    click(plain); // no action: nothing happens, nothing breaks
    // The hint is wider than the two side paddings alone, so the label's own width is counted.
    EXPECT_GT(plain->sizeHint().width(), 2 * NormalTextButton::kHorizontalPadding);
}

TEST(ActionIconButton, LoadingAndDisabledRefuseTapsAndChangeTheLook)
{
    // One row of the look table. The strengths are alpha values: 0.15 is the fill of a live button
    // and 0.05 that of one that refuses taps, whatever the cause. The icon fades to 0.5 only when
    // disabled, so with both flags set the disabled look decides the icon.
    struct Case {
        bool loading;
        bool disabled;
        bool takesTaps;
        qreal fillStrength;
        qreal iconStrength;
    };
    const Case cases[] = {
        {false, false, true, 0.15, 1.0},
        {true, false, false, 0.05, 1.0},
        {false, true, false, 0.05, 0.5},
        {true, true, false, 0.05, 0.5},
    };
    const QColor red = AppColors::color(AppColors::red700);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "loading " << c.loading << " disabled " << c.disabled);
        int taps = 0;
        auto* button = new ActionIconButton({.icon = IconGlyph::ShareOutlined,
                                             .color = red,
                                             .onTap = [&] { ++taps; },
                                             .size = 34,
                                             .iconSize = 18,
                                             .isLoading = c.loading,
                                             .isDisabled = c.disabled});
        Host host(button);
        click(button);
        QTest::keyClick(button, Qt::Key_Space);
        // One click and one Space make 2 taps on a live button.
        EXPECT_EQ(taps, c.takesTaps ? 2 : 0);
        // Compared with a tolerance because QColor stores alpha as an integer, so 0.15 does not
        // come back exactly.
        EXPECT_NEAR(button->fillColor().alphaF(), c.fillStrength, 0.01);
        EXPECT_NEAR(button->iconColor().alphaF(), c.iconStrength, 0.01);
        // The spinner follows the loading flag alone; a button that is both loading and disabled
        // still shows it.
        EXPECT_EQ(button->spinner()->isVisible(), c.loading);
    }
}

TEST(ActionIconButton, SpinnerIsAboutHalfTheCircleAndLoadingCanEnd)
{
    int taps = 0;
    auto* button = new ActionIconButton({.icon = IconGlyph::Add, .color = AppColors::color(AppColors::primaryColor),
                                         .onTap = [&] { ++taps; }, .size = 36, .iconSize = 20, .isLoading = true});
    Host host(button);
    EXPECT_EQ(button->size(), QSize(36, 36));
    const ScrollToLoadSpinner* spinner = button->spinner();
    // 0.47 of a 36 pixel circle is 16.92, so the rectangle is fractional and is not rounded to
    // whole pixels.
    EXPECT_NEAR(spinner->spinnerRect().width(), 0.47 * 36, 0.01);
    EXPECT_FALSE(spinner->props().showText);
    EXPECT_DOUBLE_EQ(spinner->props().strokeWidth, 2);
    EXPECT_EQ(spinner->props().color, AppColors::color(AppColors::primaryColor));
    EXPECT_TRUE(button->toolTip().isEmpty()) << "no tooltip without a text";

    // Ends the loading on the live widget, without rebuilding it, and taps must count again at
    // once.
    button->setIsLoading(false);
    EXPECT_FALSE(spinner->isVisible());
    click(button);
    EXPECT_EQ(taps, 1);
}

TEST(ActionIconButton, ChildReplacesTheIconAndTooltipIsCarried)
{
    auto* badge = new QLabel("3");
    // The button becomes the parent of the given child, so the badge is deleted with it and must
    // not be deleted by the caller.
    auto* button = new ActionIconButton({.child = badge, .color = AppColors::color(AppColors::green700), .tooltip = "Call",
                                         .size = 30, .iconSize = 17});
    Host host(button);
    EXPECT_EQ(badge->parentWidget(), button);
    EXPECT_TRUE(badge->isVisible());
    EXPECT_EQ(button->toolTip(), "Call");
    button->setIsLoading(true);
    EXPECT_FALSE(badge->isVisible()) << "the spinner shows instead";
}

TEST(FocusLook, ShownForKeyboardFocusOnly)
{
    auto* first = new NormalButton({.onPressed = [] {}, .text = "First"});
    auto* second = new NormalButton({.onPressed = [] {}, .text = "Second"});
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(first);
    layout->addWidget(second);
    window.show();
    window.activateWindow();
    // A widget has focus only while its window is active, so the checks below would mean nothing
    // before this wait succeeds.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    first->setFocus(Qt::ActiveWindowFocusReason);
    EXPECT_TRUE(first->hasFocus());
    EXPECT_FALSE(FocusRing::visible(first)) << "focus handed out by the window";
    // The reason passed to setFocus decides the ring: Tab shows it, while a mouse click or the
    // window becoming active does not.
    second->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(FocusRing::visible(second));
    first->setFocus(Qt::MouseFocusReason);
    EXPECT_FALSE(FocusRing::visible(first));
    EXPECT_FALSE(FocusRing::visible(second)) << "lost with the focus";
}

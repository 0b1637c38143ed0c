/*
 * Shows toasts in a real window and checks their text, colours, cue, place, lifetime and stacking
 * order. The fixture finds the toast by object name on each call, since a new toast is a different
 * widget from the one it replaces. Time moves through advance(), and haptic cues gather in a list
 * that a test clears when it wants a fresh count. showWindow() has to come before window is used;
 * the test of the native fallback leaves it out on purpose.
 */
#include "feedback_test_support.h"

#include "app/widget/common/normal_button.h"
#include "app/widget/toast/modern_toast.h"
#include "app/widget/validation/form_validation_ux.h"
#include "tests/support/screenshot.h"

#include <chrono>

using namespace feedback_test;
using namespace std::chrono_literals;

namespace {

class ModernToastTest : public FeedbackTest {
protected:
    // flushDeletes() goes first because findChild() stops at the first match, which could be an
    // old toast still waiting for deletion. A hidden toast counts as none. Ask again after each
    // show or advance() instead of keeping the pointer.
    QWidget* toast() const
    {
        flushDeletes();
        auto* w = window->findChild<QWidget*>("modernToast");
        return w && w->isVisible() ? w : nullptr;
    }
    // Gives an empty string both without a toast and without a label, so a match with a non-empty
    // text also proves that a toast is visible.
    QString toastText() const
    {
        QWidget* t = toast();
        auto* label = t ? t->findChild<QLabel*>("toastMessage") : nullptr;
        return label ? label->text() : QString();
    }
};

} // namespace

TEST_F(ModernToastTest, ErrorWithATitleShowsOneLineForThreeSeconds)
{
    showWindow();
    ModernToast::showError(QStringLiteral("Something went wrong"), window->navigator, {.title = QStringLiteral("Error")});
    ASSERT_NE(toast(), nullptr);
    EXPECT_EQ(toastText(), "Error: Something went wrong");
    EXPECT_EQ(haptics, (std::vector<HapticCue>{HapticCue::MediumImpact}));
    EXPECT_TRUE(bx::OverlayTracker::instance().isToastOpen());

    // Floating 80 from the bottom; on a desktop window a card of limited width, centred.
    const QRect box = toast()->geometry();
    EXPECT_LE(box.width(), 440);
    EXPECT_GT(box.width(), 200);
    EXPECT_EQ(box.center().x(), window->rect().center().x());
    // QRect::bottom() is top + height - 1, hence the + 1 to get the real edge. In a window 800
    // high that edge lies at 720.
    EXPECT_EQ(box.bottom() + 1, window->height() - 80);

    // 2850 + 150 makes the default 3000 ms. Checking on both sides pins the end of the toast
    // between those two moments, and the tracker has to drop it as well.
    advance(2850);
    EXPECT_NE(toast(), nullptr) << "still showing at 95 % of its time";
    advance(150);
    EXPECT_EQ(toast(), nullptr);
    EXPECT_FALSE(bx::OverlayTracker::instance().isToastOpen());

    ModernToast::showSuccess(QStringLiteral("Copied"), window.get(), {.duration = 2s});
    advance(1900);
    EXPECT_NE(toast(), nullptr);
    advance(100);
    EXPECT_EQ(toast(), nullptr) << "a given duration replaces the three seconds";
}

TEST_F(ModernToastTest, ErrorsStayQuietWhileAFormValidatesUnlessForced)
{
    showWindow();
    // Both ways to raise an error are tried inside the callback, the class method and the free
    // function, since either could miss the suppression.
    FormValidationUX::suppressToasts([&] {
        ModernToast::showError(QStringLiteral("Enter a name"), window.get());
        showToasterrorborder(QStringLiteral("Enter a name"), window.get());
    });
    EXPECT_EQ(toast(), nullptr);
    EXPECT_TRUE(haptics.empty()) << "no haptic cue either";

    FormValidationUX::suppressToasts([&] { ModernToast::showError(QStringLiteral("Server error: 500"), window.get(), {.forceShow = true}); });
    EXPECT_EQ(toastText(), "Server error: 500");

    // Success and info need no forceShow here: suppression holds back plain errors. Each toast
    // replaces the one before, so the text tells which call got through.
    FormValidationUX::suppressToasts([&] { ModernToast::showSuccess(QStringLiteral("Saved"), window.get()); });
    EXPECT_EQ(toastText(), "Saved");
    FormValidationUX::suppressToasts([&] { ModernToast::showInfo(QStringLiteral("New appointment"), window.get()); });
    EXPECT_EQ(toastText(), "New appointment");
    // The flag is static and outlives the callback. Left set, it would silence plain errors in
    // whatever runs next.
    EXPECT_FALSE(FormValidationUX::toastsSuppressed);
}

TEST_F(ModernToastTest, ANewToastReplacesTheOneOnScreen)
{
    showWindow();
    ModernToast::showError(QStringLiteral("first"), window.get());
    // A QPointer turns null when its widget is deleted, so the check below works whether the first
    // toast is already gone or just hidden. toast() is not called in between, as it would flush
    // the deletions itself.
    QPointer<QWidget> first = toast();
    ModernToast::showInfo(QStringLiteral("second"), window.get());
    EXPECT_TRUE(first.isNull() || !first->isVisible()) << "removed at once, not queued";
    flushDeletes();
    EXPECT_EQ(window->findChildren<QWidget*>("modernToast").size(), 1);
    EXPECT_EQ(toastText(), "second");
    EXPECT_EQ(bx::OverlayTracker::instance().openCount(bx::OverlayKind::Toast), 1);
    advance(3000);
    EXPECT_EQ(toast(), nullptr);
}

TEST_F(ModernToastTest, EachKindHasItsLookAndCue)
{
    struct Case {
        const char* kind;
        std::function<void(QWidget*)> show;
        QRgb background;
        QRgb text;
        HapticCue cue;
    };
    // The success row goes through the free function, the other two through the class, so both
    // entry points are held to the same look.
    const std::vector<Case> cases{
        {"error", [](QWidget* c) { ModernToast::showError(QStringLiteral("Something went wrong"), c, {.title = QStringLiteral("Error")}); },
         0xFFFFEBEE, 0xFF000000, HapticCue::MediumImpact},
        {"success", [](QWidget* c) { showToastverifedborder(QStringLiteral("Customer saved successfully"), c); }, 0xFFE8F5E9, 0xFF000000,
         HapticCue::LightImpact},
        {"info", [](QWidget* c) { ModernToast::showInfo(QStringLiteral("Your vehicle is ready for pick-up"), c, {.title = QStringLiteral("Appointment")}); },
         0xFFE3F2FD, 0xFF0D47A1, HapticCue::SelectionClick},
    };
    for (const QSize size : {QSize(1280, 800), QSize(390, 760)}) {
        showWindow(size);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.kind) + " at " + std::to_string(size.width()));
            // The cues of earlier rows are still in the list; without this the comparison with a
            // single cue would fail from the second row on.
            haptics.clear();
            c.show(window.get());
            QWidget* t = toast();
            ASSERT_NE(t, nullptr);
            EXPECT_EQ(t->property("toastKind").toString(), c.kind);
            EXPECT_EQ(haptics, (std::vector<HapticCue>{c.cue}));
            auto* label = t->findChild<QLabel*>("toastMessage");
            EXPECT_EQ(label->palette().color(QPalette::WindowText).rgba(), c.text);
            // pixelSize() is -1 for a font set in points. The size is then converted at 96 dpi:
            // 10.5 pt * 96 / 72 = 14 px.
            EXPECT_EQ(label->font().pixelSize() > 0 ? label->font().pixelSize() : qRound(label->font().pointSizeF() * 96 / 72), 14);
            const QImage image = t->grab().toImage();
            // Six pixels in from the right edge at half height, a spot meant to show bare
            // background, away from the icon and text. rgba() includes alpha, so the card must be
            // opaque too.
            EXPECT_EQ(image.pixelColor(image.width() - 6, image.height() / 2).rgba(), c.background);
            EXPECT_NE(t->findChild<QLabel*>("toastIcon"), nullptr);
            EXPECT_FALSE(bx::test::saveScreenshot(window.get(), QStringLiteral("widget_feedback/toast_%1_%2").arg(c.kind).arg(size.width())).isEmpty());
        }
    }
}

TEST_F(ModernToastTest, InfoRunsItsTapActionAndSuccessHasNone)
{
    showWindow();
    int taps = 0;
    ModernToast::showInfo(QStringLiteral("Tap to open your appointments"), nullptr,
                          {.title = QStringLiteral("New booking"), .duration = 4s, .onTap = [&] { ++taps; }});
    ASSERT_NE(toast(), nullptr) << "without a context the root navigator's window hosts it";
    EXPECT_EQ(toastText(), "New booking: Tap to open your appointments");
    // One click goes to the toast itself and one to its label, because a child widget could
    // swallow the press before it reaches the action.
    QTest::mouseClick(toast(), Qt::LeftButton, {}, QPoint(40, 10));
    EXPECT_EQ(taps, 1);
    QTest::mouseClick(toast()->findChild<QLabel*>("toastMessage"), Qt::LeftButton);
    EXPECT_EQ(taps, 2) << "the whole row is tappable";
    // The taps did not close the toast; it runs out its own 4 s, 3900 + 100.
    advance(3900);
    EXPECT_NE(toast(), nullptr);
    advance(100);
    EXPECT_EQ(toast(), nullptr);
}

TEST_F(ModernToastTest, WithoutAnyWindowTheTextGoesToTheNativeToast)
{
    ASSERT_EQ(bx::Navigation::root(), nullptr);
    std::vector<ModernToast::NativeToast> native;
    // The setter returns the sink it replaces. That one is put back before the first ASSERT, which
    // may leave the test early, as this lambda refers to a local vector.
    auto previous = ModernToast::setNativeToastSink([&](const ModernToast::NativeToast& t) { native.push_back(t); });
    ModernToast::showError(QStringLiteral("No connection"), nullptr, {.title = QStringLiteral("Error")});
    ModernToast::showSuccess(QStringLiteral("Done"), nullptr);
    ModernToast::setNativeToastSink(std::move(previous));
    ASSERT_EQ(native.size(), 2u);
    EXPECT_EQ(native[0].text, "Error: No connection");
    EXPECT_EQ(native[0].background, 0xFFFFEBEEu);
    EXPECT_EQ(native[0].textColor, 0xFF000000u);
    EXPECT_EQ(native[0].fontSize, 14);
    EXPECT_EQ(native[1].background, 0xFFE8F5E9u);
    // Without a sink (the desktop default) nothing is shown and nothing fails.
    ModernToast::showInfo(QStringLiteral("ignored"), nullptr);
}

TEST_F(ModernToastTest, AToastStaysAboveADialogOpenedAfterIt)
{
    showWindow();
    ModernToast::showError(QStringLiteral("Payment failed"), window.get());
    auto dialog = capture(AppDialogHelper::showDialog([] { return new QLabel(QStringLiteral("Pay")); }, window.get()));
    QCoreApplication::processEvents();
    // Qt keeps sibling widgets in stacking order in children(), and raise() moves a widget to the
    // end, so a higher index means nearer the top.
    const QObjectList& stack = window->children();
    const auto toastAt = stack.indexOf(toast());
    const auto barrierAt = stack.indexOf(window->findChild<QWidget*>("dialogBarrier"));
    // indexOf() gives -1 for a missing barrier, and the comparison below would then pass without
    // proving anything.
    ASSERT_GE(barrierAt, 0);
    EXPECT_GT(toastAt, barrierAt);
}

TEST_F(ModernToastTest, OnANarrowWindowItSpansTheWidthLessSixteenAtEachSide)
{
    showWindow(QSize(390, 760));
    ModernToast::showInfo(QStringLiteral("Saved as draft"), window.get());
    ASSERT_NE(toast(), nullptr);
    const QRect box = toast()->geometry();
    EXPECT_EQ(box.left(), 16);
    // 390 - 32 = 358, which stays under the 440 limit that applies on a wide window.
    EXPECT_EQ(box.width(), window->width() - 32);
    EXPECT_EQ(box.bottom() + 1, window->height() - 80);
}

TEST_F(ModernToastTest, ItNeverCoversTheFocusedFieldOrTheMainButton)
{
    // A field focused where the toast would sit, and a main button below it.
    struct Case {
        const char* what;
        int fieldTop;
        int buttonTop;
    };
    // With a height of 760 the toast normally ends at 680. A field from 650 to 694 or a button
    // from 640 to 694 crosses that edge; stacked, the button covers 590 to 644 right above the
    // field, so the toast has to clear both.
    for (const Case c : {Case{"field at the toast's place", 760 - 80 - 30, 20}, Case{"button at the toast's place", 20, 760 - 80 - 40},
                         Case{"both stacked", 760 - 80 - 30, 760 - 80 - 90}}) {
        SCOPED_TRACE(c.what);
        showWindow(QSize(390, 760));
        auto* field = new QLineEdit(window.get());
        field->setGeometry(16, c.fieldTop, 358, 44);
        field->show();
        auto* button = new NormalButton({.onPressed = [] {}, .text = QStringLiteral("Verify OTP"), .height = 54}, window.get());
        button->setGeometry(16, c.buttonTop, 358, 54);
        button->show();
        field->setFocus();
        QCoreApplication::processEvents();
        ModernToast::showError(QStringLiteral("Please enter a valid OTP, the code you typed has expired or is wrong"), window.get());
        ASSERT_NE(toast(), nullptr);
        const QRect box = toast()->geometry();
        EXPECT_FALSE(box.intersects(field->geometry())) << box.y() << " " << box.height();
        EXPECT_FALSE(box.intersects(button->geometry())) << box.y() << " " << box.height();
        // Moving out of the way must not push the toast against or past the top of the window.
        EXPECT_GE(box.top(), 16);
        // Focus moving under the toast moves it again.
        auto* lower = new QLineEdit(window.get());
        // Laid inside the toast's present box, 4 px short at top and bottom, so a toast that stays
        // put is sure to overlap it.
        lower->setGeometry(box.adjusted(0, 4, 0, -4));
        lower->show();
        lower->setFocus();
        QCoreApplication::processEvents();
        EXPECT_FALSE(toast()->geometry().intersects(lower->geometry()));
        // A focused field deleted while the toast shows moves the focus from a widget being
        // destroyed; the toast waits for that to end.
        delete lower;
        QCoreApplication::processEvents();
        EXPECT_NE(toast(), nullptr);
        bx::OverlayTracker::instance().closeAll(bx::OverlayKind::Toast);
        flushDeletes();
    }
}

// A main button that comes where the toast sits after it showed, with no focus change (a dialog
// opened under it laying out its save bar later): the toast moves off it within a tenth of a
// second.
TEST_F(ModernToastTest, AMainButtonLaidOutUnderAShownToastPushesItAway)
{
    showWindow(QSize(1280, 800));
    ModernToast::showSuccess(QStringLiteral("Vehicle saved successfully"), window.get());
    ASSERT_NE(toast(), nullptr);
    const QRect before = toast()->geometry();
    auto* save = new NormalButton({.onPressed = [] {}, .text = QStringLiteral("Save"), .height = 54}, window.get());
    // Spans 340 to 940 around the centre at 640, wider than the toast can be, and starts 10 px
    // above it, so the two overlap until the toast moves.
    save->setGeometry(340, before.top() - 10, 600, 54);
    save->show();
    QCoreApplication::processEvents();
    advance(100);
    EXPECT_FALSE(toast()->geometry().intersects(save->geometry())) << "the toast at " << toast()->y() << " covers Save at " << save->y();
    // Hiding the toast would also uncover the button; it has to move and stay visible.
    EXPECT_TRUE(toast()->isVisible());
}

/*
 * Checks what a failed submit does to a form page: sections with errors open, the button shakes
 * with a haptic cue, and then the first field in error is scrolled to and focused. Tests fill a
 * FormPage, call showActive last, start runValidation and step the manual clock through the order
 * of events: zero for work left to the end of the frame, 250 ms for sections to open, then the
 * scroll. The submit flag lives in FormValidationUX and is shared by all forms, so the fixture
 * resets it before and after each test. Further tests cover held back toasts, failing validators
 * and the shake curve by itself.
 */
#include "feedback_test_support.h"

#include "app/core/logger_helper.h"
#include "app/widget/fields/border_text_field.h"
#include "platform/navigation/overlay_tracker.h"
#include "app/widget/toast/modern_toast.h"
#include "app/widget/validation/expandable_section_meta.h"
#include "app/widget/validation/form_error_field.h"
#include "app/widget/validation/form_validation_ux.h"
#include "app/widget/validation/selection_error_widget.h"
#include "app/widget/validation/shake_widget.h"
#include "app/widget/validation/validation_rx_bool.h"
#include "platform/state/rx.h"
#include "platform/state/worker.h"

#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <set>
#include <stdexcept>

using namespace feedback_test;

namespace {

// A text field as the kit's fields take part: an error flag set by its caller, and focus.
class FlaggedField : public QLineEdit, public FormErrorField {
public:
    explicit FlaggedField(const QString& name)
    {
        setObjectName(name);
        // A fixed height lets the tests work out exactly where the field should end up in the
        // viewport.
        setFixedHeight(56);
    }
    bool isValidationError() const override { return error; }
    void requestValidationFocus() override { setFocus(Qt::OtherFocusReason); }
    // Set directly by the tests, and read through isValidationError when the feedback looks for
    // errors.
    bool error = false;
};

// A section whose expanded state the validation feedback cannot read.
class BrokenSection : public QWidget, public ExpandableSection {
public:
    bool isSectionExpanded() const override { throw std::runtime_error("section state gone"); }
    void expandSection() override {}
    bool sectionHasError() const override { return true; }
};

// The widget has no parent yet; the layout or wrapper it is handed to takes it over.
QWidget* spacer(int height)
{
    auto* w = new QWidget;
    w->setFixedHeight(height);
    return w;
}

// A form page: a scrolling column of blocks and sections, the submit button below it.
class FormPage : public QWidget {
public:
    FormPage()
    {
        resize(420, 640);
        auto* outer = new QVBoxLayout(this);
        scroll = new QScrollArea(this);
        scroll->setWidgetResizable(true);
        auto* body = new QWidget;
        column = new QVBoxLayout(body);
        scroll->setWidget(body);
        outer->addWidget(scroll, 1);
        auto* save = new QPushButton(QStringLiteral("Save"));
        shake = new ShakeWidget(save);
        // The button sits below the scroll area and not inside it, so it stays in view and its
        // shake does not mix with the scrolling.
        outer->addWidget(shake);
    }

    // A collapsible section holding `field`; its content hides while collapsed.
    ExpandableSectionMeta* addSection(std::shared_ptr<bx::Rx<bool>> expanded, QWidget* field, std::shared_ptr<bx::Rx<bool>> ownError = {})
    {
        auto* col = new QWidget;
        auto* layout = new QVBoxLayout(col);
        layout->addWidget(new QLabel(QStringLiteral("Vehicle details")));
        auto* content = new QWidget;
        auto* inner = new QVBoxLayout(content);
        // Some content above the field, so the top of the section and the top of the field are
        // different positions.
        inner->addWidget(spacer(40));
        if (field)
            inner->addWidget(field);
        layout->addWidget(content);
        // Ties the content's visibility to the flag, so when the feedback sets the flag the hidden
        // field appears and gets a real position to scroll to.
        bx::obx(content, [content, expanded] { content->setVisible(expanded->value()); });
        auto* section = new ExpandableSectionMeta(expanded, col, ownError);
        column->addWidget(section);
        return section;
    }

    void showActive()
    {
        // The tail goes in last, so blocks and sections have to be added before this call. It
        // leaves enough scroll range for a field near the end to rise to a quarter of the way
        // down.
        column->addWidget(spacer(900));
        show();
        activateWindow();
        [[maybe_unused]] const bool active = QTest::qWaitForWindowActive(this, 1000);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    }

    int scrollValue() const { return scroll->verticalScrollBar()->value(); }
    // Relative to the visible area, so the value is negative for a widget scrolled off above it.
    int topInView(QWidget* w) const { return w->mapTo(scroll->viewport(), QPoint(0, 0)).y(); }

    QScrollArea* scroll;
    QVBoxLayout* column;
    ShakeWidget* shake;
};

class FormValidationTest : public FeedbackTest {
protected:
    void SetUp() override
    {
        FeedbackTest::SetUp();
        FormValidationUX::reset();
    }
    void TearDown() override
    {
        // The page goes before the base TearDown, which advances the clock by a second. Feedback
        // still waiting then finds no page to act on.
        page.reset();
        FormValidationUX::reset();
        FeedbackTest::TearDown();
    }
    // For validators that answer at once. The task must be ready on return, which shows that
    // runValidation gives its answer without waiting for the shake or the scroll. An exception
    // from the validator comes out of this call.
    bool run(std::function<bool()> validator)
    {
        QCoro::Task<bool> task = FormValidationUX::runValidation(page.get(), page->shake, std::move(validator));
        EXPECT_TRUE(task.isReady());
        return bx::test::run(std::move(task));
    }
    // GoogleTest builds a new fixture object for each test, so each one starts with an empty page.
    std::unique_ptr<FormPage> page = std::make_unique<FormPage>();
};

} // namespace

TEST_F(FormValidationTest, TheOnlyErrorInACollapsedSectionOpensItThenScrollsToAndFocusesIt)
{
    std::shared_ptr<bx::Rx<bool>> expanded = std::make_shared<bx::Rx<bool>>(false);
    // Pushes the section below the visible part of the 640 high page, so reaching the field takes
    // a scroll.
    page->column->addWidget(spacer(700));
    auto* field = new FlaggedField(QStringLiteral("vehicleNumber"));
    field->error = true;
    page->addSection(expanded, field);
    page->showActive();
    ASSERT_FALSE(field->isVisible());

    EXPECT_FALSE(run([] { return false; }));
    EXPECT_TRUE(FormValidationUX::submitAttempted().peek());
    EXPECT_FALSE(expanded->peek()) << "the feedback waits for the end of the frame";

    // No time passes, but the work left for the end of the frame runs: the section opens, the
    // button shakes and the cue plays.
    advance(0);
    EXPECT_TRUE(expanded->peek());
    EXPECT_TRUE(page->shake->isShaking());
    EXPECT_EQ(haptics, (std::vector<HapticCue>{HapticCue::MediumImpact}));
    // Stops 10 ms short of the 250 ms the sections get. Scrolling earlier would aim at a layout
    // that is still changing.
    advance(240);
    EXPECT_EQ(page->scrollValue(), 0) << "the sections get their time to open first";
    EXPECT_FALSE(field->hasFocus());

    advance(10);
    EXPECT_TRUE(field->hasFocus()) << "focused about 250 ms after the submit";
    advance(FormValidationUX::kScrollDurationMs);
    const int viewport = page->scroll->viewport()->height();
    const int top = page->topInView(field);
    EXPECT_GE(top, 0);
    EXPECT_LE(top + field->height(), viewport) << "in view";
    // The field's top lands at a quarter of the free height. With a viewport of 560 and the
    // field's 56 that is (560 - 56) × 0.25 = 126. The tolerance covers rounding.
    EXPECT_NEAR(top, (viewport - field->height()) * 0.25, 2) << "a quarter of the way down";
}

TEST_F(FormValidationTest, AValidFormGivesTrueAndNothingMovesOrToasts)
{
    std::shared_ptr<bx::Rx<bool>> expanded = std::make_shared<bx::Rx<bool>>(false);
    page->column->addWidget(spacer(700));
    auto* field = new FlaggedField(QStringLiteral("name"));
    field->error = true; // a stale flag: the validator has the say
    page->addSection(expanded, field);
    page->showActive();
    // The validator raises an error toast and still returns true. The toast is held back while it
    // runs, and the result alone decides that there is no feedback.
    EXPECT_TRUE(run([this] {
        ModernToast::showError(QStringLiteral("Enter a name"), page.get());
        return true;
    }));
    advance(1000);
    EXPECT_FALSE(FormValidationUX::submitAttempted().peek());
    EXPECT_FALSE(expanded->peek());
    EXPECT_FALSE(page->shake->isShaking());
    EXPECT_EQ(page->shake->offset(), 0);
    EXPECT_EQ(page->scrollValue(), 0);
    EXPECT_EQ(page->findChild<QWidget*>("modernToast"), nullptr);
    EXPECT_TRUE(haptics.empty());
}

TEST_F(FormValidationTest, TheHigherErrorWinsAndEveryCollapsedSectionWithAnErrorOpens)
{
    auto upperOpen = std::make_shared<bx::Rx<bool>>(false);
    // The lower field is visible from the start and the upper one is not. The upper one still has
    // to win, so the choice goes by place on the page and not by what was visible at submit.
    auto lowerOpen = std::make_shared<bx::Rx<bool>>(true);
    auto cleanOpen = std::make_shared<bx::Rx<bool>>(false);
    page->column->addWidget(spacer(500));
    auto* upper = new FlaggedField(QStringLiteral("upper"));
    auto* lower = new FlaggedField(QStringLiteral("lower"));
    auto* clean = new FlaggedField(QStringLiteral("clean"));
    upper->error = lower->error = true;
    page->addSection(upperOpen, upper);
    page->column->addWidget(spacer(300));
    page->addSection(lowerOpen, lower);
    page->addSection(cleanOpen, clean);
    // A choice block flags like a field but is never focused; one whose flag cannot be read has no error.
    auto* choice = new SelectionErrorWidget(spacer(30), [] { return true; });
    // The callback throws each time it is asked. That must count as no error and must not stop the
    // search for the other fields.
    auto* broken = new SelectionErrorWidget(spacer(30), []() -> bool { throw std::runtime_error("gone"); });
    page->column->addWidget(choice);
    page->column->addWidget(broken);
    page->showActive();

    EXPECT_FALSE(run([] { return false; }));
    advance(0);
    EXPECT_TRUE(upperOpen->peek());
    EXPECT_TRUE(lowerOpen->peek());
    EXPECT_FALSE(cleanOpen->peek()) << "a section without errors stays closed";
    EXPECT_FALSE(broken->isValidationError());
    advance(250 + FormValidationUX::kScrollDurationMs);
    EXPECT_TRUE(upper->hasFocus());
    const int top = page->topInView(upper);
    EXPECT_NEAR(top, (page->scroll->viewport()->height() - upper->height()) * 0.25, 2);
}

TEST_F(FormValidationTest, ASectionFlaggedByItselfOpensButNothingScrollsWithoutAFlaggedField)
{
    auto open = std::make_shared<bx::Rx<bool>>(false);
    auto sectionError = std::make_shared<bx::Rx<bool>>(true);
    page->column->addWidget(spacer(700));
    // Only the section carries an error here, the field inside it does not. The section therefore
    // opens, but there is nothing to scroll to or focus.
    page->addSection(open, new FlaggedField(QStringLiteral("fine")), sectionError);
    page->showActive();
    EXPECT_FALSE(run([] { return false; }));
    advance(0);
    EXPECT_TRUE(open->peek());
    advance(1000);
    EXPECT_EQ(page->scrollValue(), 0);
    EXPECT_TRUE(page->shake->offset() == 0 && !page->shake->isShaking()) << "the shake ran and ended";
}

TEST_F(FormValidationTest, WithNoSectionToOpenTheScrollStartsAtOnce)
{
    page->column->addWidget(spacer(800));
    auto* field = new FlaggedField(QStringLiteral("email"));
    field->error = true;
    page->column->addWidget(field);
    page->showActive();
    EXPECT_FALSE(run([] { return false; }));
    advance(0);
    // One frame of 16 ms is enough for focus and the first movement, since the 250 ms wait applies
    // only when a section has to open.
    advance(16);
    EXPECT_TRUE(field->hasFocus());
    EXPECT_GT(page->scrollValue(), 0) << "already moving";
    advance(FormValidationUX::kScrollDurationMs);
    EXPECT_NEAR(page->topInView(field), (page->scroll->viewport()->height() - field->height()) * 0.25, 2);
}

namespace {
// A validator that shows a toast on `page` before and after a wait, and fails.
QCoro::Task<bool> toastAroundAWait(QWidget* page)
{
    ModernToast::showError(QStringLiteral("before the wait"), page);
    // The validator runs up to here inside runValidation, where toasts are held back. The wait
    // hands control back and the flag is restored, so the second toast is shown.
    co_await bx::delay(10);
    ModernToast::showError(QStringLiteral("after the wait"), page);
    co_return false;
}
} // namespace

TEST_F(FormValidationTest, ToastsAreHeldBackOnlyUntilAnAsyncValidatorFirstWaits)
{
    page->showActive();
    // The page pointer is passed on as an argument and so copied into the coroutine's frame. The
    // coroutine does not depend on this lambda after its first wait.
    auto validator = [p = page.get()] { return toastAroundAWait(p); };
    auto result = capture(FormValidationUX::runValidation(page.get(), page->shake, FormValidationUX::Validator(validator)));
    EXPECT_FALSE(FormValidationUX::toastsSuppressed) << "put back when the validator hands back its pending result";
    EXPECT_EQ(page->findChild<QWidget*>("modernToast"), nullptr);
    advance(10);
    ASSERT_TRUE(result->has_value());
    EXPECT_FALSE(**result);
    auto* toast = page->findChild<QWidget*>("modernToast");
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(toast->findChild<QLabel*>("toastMessage")->text(), "after the wait");
}

TEST_F(FormValidationTest, AFormThatAsksSaysTheFirstHeldBackErrorWhenItsFieldShowsNoWordsOfItsOwn)
{
    auto* plain = new FlaggedField(QStringLiteral("vehicleSearch"));
    plain->error = true;
    page->column->addWidget(plain);
    // Has words for its error but is not flagged yet, so in the first two rounds the unworded
    // field above is the only one in error.
    auto* worded = new BorderTextField({.label = QStringLiteral("Name"), .isError = false, .errorText = QStringLiteral("Enter a name")});
    page->column->addWidget(worded);
    page->showActive();
    const auto shown = [this]() -> QString {
        // A closed toast can stay a child of the page until it is deleted, so hidden ones are
        // skipped.
        for (QWidget* t : page->findChildren<QWidget*>("modernToast"))
            if (!t->isHidden())
                return t->findChild<QLabel*>("toastMessage")->text();
        return QString();
    };
    // Submits once and then steps just past the section delay. The validator reports two errors
    // each time, to show that only the first is kept.
    const auto press = [this](bool ask) {
        QCoro::Task<bool> task = FormValidationUX::runValidation(page.get(), page->shake, FormValidationUX::SyncValidator([this] {
            ModernToast::showError(QStringLiteral("Please search and select a vehicle first."), page.get());
            ModernToast::showError(QStringLiteral("Please enter a KM reading value"), page.get());
            return false;
        }), {.sayHeldBack = ask});
        EXPECT_FALSE(bx::test::run(std::move(task)));
        advance(FormValidationUX::kOpenSectionsDelayMs + 10);
    };

    press(false);
    EXPECT_EQ(shown(), QString()) << "a form that did not ask tells by its marks alone";
    press(true);
    EXPECT_EQ(shown(), QStringLiteral("Please search and select a vehicle first.")) << "the first held back, once";
    // Removes the toast of the second round, so the last check can only find one raised by the
    // third.
    bx::OverlayTracker::instance().closeAll(bx::OverlayKind::Toast);
    flushDeletes();

    // The first field in error shows its own words: nothing more is said.
    plain->error = false;
    // The flagged field is now the one that shows its own text, so the form says nothing more even
    // though it asks.
    worded->updateProps([](BorderTextField::Props& p) { p.isError = true; });
    press(true);
    EXPECT_TRUE(worded->isErrorTextShown());
    EXPECT_EQ(shown(), QString());
}

TEST_F(FormValidationTest, AValidatorFailurePassesOnWithTheToastFlagPutBack)
{
    page->showActive();
    // The exception is kept in the task and thrown again when the result is fetched, so the flag
    // has to be restored on that path as well.
    EXPECT_THROW(run([]() -> bool { throw std::runtime_error("form state lost"); }), std::runtime_error);
    EXPECT_FALSE(FormValidationUX::toastsSuppressed);
    EXPECT_THROW(FormValidationUX::suppressToasts([]() -> int { throw std::logic_error("x"); }), std::logic_error);
    EXPECT_FALSE(FormValidationUX::toastsSuppressed);
    // Gives 7 only if the flag is set while the callback runs, and shows that the callback's
    // return value is passed through.
    EXPECT_EQ(FormValidationUX::suppressToasts([] { return FormValidationUX::toastsSuppressed ? 7 : 0; }), 7);
}

TEST_F(FormValidationTest, APageClosedWhileTheValidatorRunsGetsNoFeedback)
{
    std::shared_ptr<bx::Rx<bool>> open = std::make_shared<bx::Rx<bool>>(false);
    auto* field = new FlaggedField(QStringLiteral("name"));
    field->error = true;
    page->addSection(open, field);
    page->showActive();
    // The validator answers after 50 ms, and the page is destroyed in between. The call still has
    // to complete with false, without touching the page or the shake widget it was given.
    auto result = capture(FormValidationUX::runValidation(page.get(), page->shake, FormValidationUX::Validator([]() -> QCoro::Task<bool> {
        co_await bx::delay(50);
        co_return false;
    })));
    page.reset();
    advance(50);
    ASSERT_TRUE(result->has_value());
    EXPECT_FALSE(**result);
    advance(1000);
    // The test holds its own pointer to the flag, so it can still be read after the page is gone.
    EXPECT_FALSE(open->peek());
    EXPECT_TRUE(haptics.empty());
}

TEST_F(FormValidationTest, AFailingSearchIsLoggedAndTheSectionsFoundBeforeStillOpen)
{
    std::shared_ptr<bx::Rx<bool>> open = std::make_shared<bx::Rx<bool>>(false);
    auto* field = new FlaggedField(QStringLiteral("name"));
    field->error = true;
    page->addSection(open, field);
    // Added after the good section, so the search has already found that one when this one throws.
    page->column->addWidget(new BrokenSection);
    page->showActive();
    // The capture has to exist before the clock step, because the search that logs the failure
    // runs at the end of the frame.
    AppLogger::Capture log;
    EXPECT_FALSE(run([] { return false; }));
    advance(0);
    EXPECT_TRUE(open->peek());
    EXPECT_TRUE(log.all().contains("[FormValidationUX] Error during expandVisitor: section state gone")) << log.all().toStdString();
    advance(250);
    EXPECT_TRUE(field->hasFocus());
}

TEST(ValidationRxBool, ErrorsStayVisibleAfterAFailedSubmitUntilTheNextValidationOrReset)
{
    // Left over from an earlier form, so to speak: creating the next object has to clear it.
    FormValidationUX::submitAttempted().set(true);
    ValidationRxBool showErrors;
    EXPECT_FALSE(FormValidationUX::submitAttempted().peek()) << "a new form starts clean";
    EXPECT_FALSE(showErrors.peek());

    int notified = 0;
    QObject owner;
    bx::ever(showErrors.rx(), [&](bool) { ++notified; }, &owner);
    showErrors.set(true);
    FormValidationUX::submitAttempted().set(true);
    // Hiding is ignored while the submit flag is set, so the value stays true and the count stays
    // at 1. After the reset below the same call takes effect and the count becomes 2.
    showErrors.set(false); // typing after a failed submit
    EXPECT_TRUE(showErrors.peek());
    EXPECT_EQ(notified, 1);

    FormValidationUX::reset();
    showErrors.set(false);
    EXPECT_FALSE(showErrors.peek());
    EXPECT_EQ(notified, 2);
}

TEST(ShakeWidget, SevenSegmentsUnderOneEaseInOutCurve)
{
    struct Point {
        double curved;
        double offset;
    };
    // Offsets against curved progress in twelfths. The button moves in straight lines through 15,
    // -15, 12, -12, 8 and -8 back to 0; the first and last segments take one twelfth, the five
    // between them two. Halfway through the first, at 1/24, the offset is 7.5, and at 2/12 it
    // crosses 0 on the way from 15 to -15.
    const std::vector<Point> points{{0, 0}, {1.0 / 24, 7.5}, {1.0 / 12, 15}, {2.0 / 12, 0}, {3.0 / 12, -15}, {5.0 / 12, 12},
                                    {7.0 / 12, -12}, {9.0 / 12, 8}, {11.0 / 12, -8}, {23.0 / 24, -4}, {1, 0}};
    for (const Point& p : points)
        EXPECT_NEAR(ShakeWidget::offsetAtCurved(p.curved), p.offset, 1e-9) << p.curved;
    // The curve slows both ends: a tenth of the time is less than a tenth of the way.
    EXPECT_LT(ShakeWidget::offsetAt(0.05), ShakeWidget::offsetAtCurved(0.05));
    // The curve is symmetric, so at half the time it is exactly halfway and both functions agree.
    EXPECT_DOUBLE_EQ(ShakeWidget::offsetAt(0.5), ShakeWidget::offsetAtCurved(0.5));
}

TEST_F(FeedbackTest, AShakeMovesOnlyTheButtonSidewaysAndCanRestart)
{
    QWidget holder;
    auto* button = new QPushButton(QStringLiteral("Save"));
    auto* shake = new ShakeWidget(button, &holder);
    shake->setGeometry(20, 20, 200, 48);
    holder.show();
    shake->shake();
    int widest = 0;
    std::set<int> seen;
    // Samples the shake once per 16 ms frame. The last step may reach or pass the end, which the
    // loop's checks allow for, as they set no lower limit per sample.
    for (int t = 0; t < ShakeWidget::kDurationMs; t += 16) {
        advance(16);
        widest = std::max(widest, std::abs(button->x()));
        seen.insert(button->x() > 0 ? 1 : button->x() < 0 ? -1 : 0);
        EXPECT_EQ(button->y(), 0);
        EXPECT_EQ(button->width(), 200);
    }
    EXPECT_LE(widest, 15);
    // The peak of 15 lasts only an instant and can fall between two samples, so a little less is
    // accepted.
    EXPECT_GE(widest, 13);
    EXPECT_TRUE(seen.count(1) && seen.count(-1)) << "both ways";
    advance(16);
    EXPECT_FALSE(shake->isShaking());
    EXPECT_EQ(button->x(), 0);

    shake->shake();
    advance(100);
    shake->shake(); // restarts from the beginning
    // The second call starts over at offset 0 instead of going on from where the first one was
    // after 100 ms.
    EXPECT_EQ(button->x(), 0);
    // One millisecond short of the full duration, counted from the restart. Had the first run
    // simply continued, it would have ended 100 ms earlier.
    advance(ShakeWidget::kDurationMs - 1);
    EXPECT_TRUE(shake->isShaking());
    advance(1);
    EXPECT_FALSE(shake->isShaking());
    // One cue for each of the three shake calls, including the one that cut a running shake short.
    EXPECT_EQ(haptics.size(), 3u);
}

/*
 * Opens the day, month and year pickers over a sample window and checks where they start, how far
 * they move and what they return. A round captures the picker's task, finds the open dialog,
 * drives it by keys or taps and then reads the captured result. That result is nested: the outer
 * optional is filled once the picker has closed, and the inner one is empty after a cancel. The
 * test clock is advanced between rounds before another picker is requested.
 */
#include "tests/widget_feedback/feedback_test_support.h"
#include "tests/widget_dates/overlay_test_support.h"

#include "app/widget/date/custom_days_picker.h"
#include "app/widget/date/number_wheel.h"

#include <QAbstractButton>
#include <QLabel>

using namespace feedback_test;
using namespace overlay_test;

namespace {

// Settles layouts and events first, so that the picker just requested can be found and tapped.
// Gives null when the window holds no T.
template<typename T>
T* opened(QWidget* window)
{
    settle();
    return window->findChild<T*>();
}

} // namespace

TEST_F(FeedbackTest, TheDaysWheelStartsClampedAndConfirmGivesTheCentredNumber)
{
    SampleWindow& w = showWindow(QSize(1280, 800));
    struct Case {
        std::optional<int> initial;
        int min;
        int max;
        int opensOn;
        int items;
    };
    // A missing start opens on the minimum, 400 is cut to 365, and 0 is raised to the minimum of
    // 1. Both limits are on the wheel, so it has max - min + 1 items: 366 for 0 to 365 and 30 for
    // 1 to 30.
    for (const Case& c : std::vector<Case>{{std::nullopt, 0, 365, 0, 366}, {400, 0, 365, 365, 366}, {0, 1, 30, 1, 30}}) {
        SCOPED_TRACE(c.opensOn);
        auto result = capture(CustomDaysPicker::showDaysPicker(w.navigator, c.initial, c.max, c.min));
        auto* dialog = opened<DaysPickerDialog>(&w);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->findChild<QLabel*>("pickerTitle")->text(), "Select Duration (Days)");
        EXPECT_EQ(dialog->selectedDays(), c.opensOn);
        EXPECT_EQ(dialog->wheel()->itemCount(), c.items);
        dialog->wheel()->setFocus();
        QTest::keyClick(dialog->wheel(), Qt::Key_Down);
        QTest::keyClick(dialog->wheel(), Qt::Key_Down);
        // Two steps down add 2 but stop at the maximum: 1 becomes 3, while 365 stays 365.
        const int expected = qMin(c.opensOn + 2, c.max);
        EXPECT_EQ(dialog->selectedDays(), expected);
        tap(dialog->findChild<QAbstractButton*>("pickerConfirm"));
        ASSERT_TRUE(result->has_value());
        EXPECT_EQ(**result, expected);
        advance(200);
    }
    auto cancelled = capture(CustomDaysPicker::showDaysPicker(w.navigator, 10));
    tap(opened<DaysPickerDialog>(&w)->findChild<QAbstractButton*>("pickerCancel"));
    ASSERT_TRUE(cancelled->has_value());
    EXPECT_EQ(**cancelled, std::nullopt);
}

TEST_F(FeedbackTest, MonthPagesOfTwelveAndATapClosesWithTheCount)
{
    SampleWindow& w = showWindow(QSize(420, 800));
    struct Case {
        int months;
        int start;
        int selected;
        bool previous;
        bool next;
    };
    // The count is clamped to 1 to 60 and its page starts at (n - 1) / 12 * 12 + 1. So 13 opens
    // the page from 13, and 75 becomes 60 on the page from 49, the last one, where the next arrow
    // is off.
    for (const Case& c : std::vector<Case>{{12, 1, 12, false, true}, {13, 13, 13, true, true}, {0, 1, 1, false, true}, {75, 49, 60, true, false}}) {
        SCOPED_TRACE(c.months);
        auto result = capture(CustomMonthPicker::showMonthPicker(w.navigator, c.months));
        auto* sheet = opened<MonthPickerDialog>(&w);
        ASSERT_NE(sheet, nullptr);
        EXPECT_EQ(sheet->headerText(), "Select Duration (Months)");
        EXPECT_EQ(sheet->displayStart(), c.start);
        EXPECT_EQ(sheet->shownNumbers().size(), 12);
        EXPECT_EQ(sheet->filledNumber(), c.selected);
        EXPECT_EQ(sheet->previousArrow()->isEnabled(), c.previous);
        EXPECT_EQ(sheet->nextArrow()->isEnabled(), c.next);
        tap(sheet->findChild<QAbstractButton*>("pickerConfirm"));
        ASSERT_TRUE(result->has_value());
        EXPECT_EQ(**result, c.selected);
        advance(200);
    }
    auto result = capture(CustomMonthPicker::showMonthPicker(w.navigator, 12));
    auto* sheet = opened<MonthPickerDialog>(&w);
    tap(sheet->nextArrow());
    tap(sheet->nextArrow());
    EXPECT_EQ(sheet->displayStart(), 25);
    tap(sheet->previousArrow());
    EXPECT_EQ(sheet->displayStart(), 13);
    // Tile 20 is on the page 13 to 24 now shown. The tap alone finishes the picker, without the
    // confirm button.
    tap(sheet->tile(20));
    ASSERT_TRUE(result->has_value());
    EXPECT_EQ(**result, 20);
}

TEST_F(FeedbackTest, YearPagesRunFromAHundredYearsBackToNextYear)
{
    // The clock must be set before the picker opens, because the range of years is taken from the
    // current one: 2026 gives 1926 to 2027.
    clock.clock.setNow(QDateTime(QDate(2026, 6, 1), QTime(10, 0)).toMSecsSinceEpoch());
    SampleWindow& w = showWindow(QSize(420, 800));
    auto result = capture(CustomYearPicker::showYearPicker(w.navigator));
    auto* sheet = opened<YearPickerDialog>(&w);
    ASSERT_NE(sheet, nullptr);
    // Pages of twelve are counted from 1926, so the ninth starts at 2022 and is cut to six years
    // by the upper limit.
    EXPECT_EQ(sheet->headerText(), "2022 - 2027");
    EXPECT_EQ(sheet->shownNumbers().size(), 6);
    EXPECT_EQ(sheet->filledNumber(), 2026);
    EXPECT_EQ(sheet->outlinedNumber(), 2027);
    EXPECT_FALSE(sheet->nextArrow()->isEnabled());
    tap(sheet->previousArrow());
    EXPECT_EQ(sheet->headerText(), "2010 - 2021");
    // Calls the step directly, past the arrow's disabled state. Seven steps lead from 2010 to
    // 1926, and the other thirteen must leave the first page in place.
    for (int i = 0; i < 20; ++i)
        sheet->_navigatePrevious();
    settle();
    EXPECT_EQ(sheet->headerText(), "1926 - 1937");
    EXPECT_FALSE(sheet->previousArrow()->isEnabled());
    tap(sheet->tile(1930));
    ASSERT_TRUE(result->has_value());
    EXPECT_EQ(**result, 1930);
    advance(200);

    // A year past the range is clamped to the last one allowed, 2027, rather than to the current
    // year.
    auto far = capture(CustomYearPicker::showYearPicker(w.navigator, 2040));
    sheet = opened<YearPickerDialog>(&w);
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->headerText(), "2022 - 2027");
    EXPECT_EQ(sheet->filledNumber(), 2027);
    tap(sheet->findChild<QAbstractButton*>("pickerCancel"));
    ASSERT_TRUE(far->has_value());
    EXPECT_EQ(**far, std::nullopt);
}

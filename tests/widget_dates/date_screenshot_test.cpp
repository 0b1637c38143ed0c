/*
 * Renders the date controls and saves four pictures: the fields, the open preset menu, the
 * calendar dialog and the range picker. All of them are taken from one page, so the order matters:
 * each overlay is closed before the next is opened, or it would show in the following picture. The
 * checks are light, namely that a save returns something non-empty and that the dialogs are found
 * in the page.
 */
#include "tests/widget_fields/fields_test_support.h"

#include "app/widget/date/custom_date_time_picker.h"
#include "app/widget/date/date_picker_dialog.h"
#include "app/widget/date/date_range_picker.h"
#include "app/widget/date/web_preset_dropdown.h"
#include "platform/state/async.h"
#include "tests/support/screenshot.h"

using namespace fields_test;

// Pictures of the date field, its calendar, the preset menu and the range picker.
TEST_F(FieldsTest, DateControlScreenshots)
{
    clock.clock.setNow(QDateTime(QDate(2024, 3, 5), QTime(10, 0)).toMSecsSinceEpoch());
    Page& p = makePage(QSize(1000, 700));
    auto* date = p.add(new CustomDateTimePicker({.label = "Invoice Date", .hint = "DD-MM-YYYY", .selectedDate = QDateTime(QDate(2024, 3, 5), QTime(0, 0)),
                                                 .onChanged = [](std::optional<QDateTime>) {}}));
    auto* typed = p.add(new CustomDateTimePicker({.label = "Birth Date", .hint = "DD-MM-YYYY", .onChanged = [](std::optional<QDateTime>) {}}));
    p.add(new WebPresetDropdown({.selectedPresetLabel = "", .startDate = QDate(2024, 3, 5), .endDate = QDate(2024, 3, 12)}));
    auto* presets = p.add(new WebPresetDropdown({}));
    p.showActive();
    typed->requestFocus();
    // 31 April does not exist, so the first picture also holds a field in its error state.
    typeText(&p, "3104");
    typeText(&p, "2024");
    EXPECT_FALSE(typed->errorText().isEmpty());
    EXPECT_FALSE(bx::test::saveScreenshot(&p, QStringLiteral("widget_dates/date_fields")).isEmpty());

    presets->openMenu();
    EXPECT_FALSE(bx::test::saveScreenshot(&p, QStringLiteral("widget_dates/preset_menu")).isEmpty());
    presets->closeMenu();

    // Started detached, so the test goes on and takes the picture while the dialog is still
    // waiting for a choice.
    bx::startDetached(date->showPicker(), QStringLiteral("calendar"));
    Page::settle();
    ASSERT_NE(p.findChild<DatePickerDialog*>(), nullptr);
    EXPECT_FALSE(bx::test::saveScreenshot(&p, QStringLiteral("widget_dates/calendar_dialog")).isEmpty());
    bx::OverlayTracker::instance().closeAll(bx::OverlayKind::Dialog);
    advance(200);

    bx::startDetached(DateRangePicker::show(&p, {.initial = DateRangeValue{QDate(2024, 3, 5), QDate(2024, 3, 12)}}), QStringLiteral("range"));
    Page::settle();
    ASSERT_NE(p.findChild<DateRangePicker*>(), nullptr);
    EXPECT_FALSE(bx::test::saveScreenshot(&p, QStringLiteral("widget_dates/range_picker")).isEmpty());
}

/*
 * Puts the widgets through one fixed scene twice, at 1280 px and at 420 px wide, and saves three
 * images per pass. The checks show that each sheet came up and that each save returned a non-empty
 * result; no pixels are compared. The row and the filter sheet hold the same preset, start and end
 * observables, so both pictures show one date range. A pass closes its overlays, flushes deletes
 * and drops the window before the next size starts.
 */
#include "tests/widget_dates/overlay_test_support.h"
#include "tests/widget_feedback/feedback_test_support.h"

#include "app/widget/filter/filter_section.h"
#include "app/widget/filter/generic_filter_sheet.h"
#include "app/widget/filter/generic_search_filter_row.h"
#include "app/widget/option_sheet/option_sheet.h"
#include "app/widget/fields/text_editing_controller.h"
#include "tests/support/screenshot.h"

using namespace feedback_test;
using namespace overlay_test;

// Pictures of the filter row, the filter sheet and the option sheet for people to look at.
TEST_F(FeedbackTest, FilterAndOptionSheetScreenshots)
{
    // The widths lie on both sides of the 760 limit below: 1280 gives "desktop_row" and 420 gives
    // "narrow_row", so the passes do not overwrite each other's images.
    for (const QSize size : {QSize(1280, 800), QSize(420, 800)}) {
        SampleWindow& w = showWindow(size);
        const QString name = size.width() > 760 ? QStringLiteral("desktop") : QStringLiteral("narrow");
        std::shared_ptr<bx::Rx<QString>> search = std::make_shared<bx::Rx<QString>>();
        std::shared_ptr<bx::Rx<QString>> preset = std::make_shared<bx::Rx<QString>>(QStringLiteral("Last 7 Days"));
        // The range matches the preset label: 2024 is a leap year, so 28 and 29 February plus 1 to
        // 5 March make seven days.
        std::shared_ptr<bx::Rx<OptionalDate>> start = std::make_shared<bx::Rx<OptionalDate>>(QDate(2024, 2, 28));
        std::shared_ptr<bx::Rx<OptionalDate>> end = std::make_shared<bx::Rx<OptionalDate>>(QDate(2024, 3, 5));
        std::shared_ptr<bx::Rx<bool>> active = std::make_shared<bx::Rx<bool>>(true);
        // The empty tap callback is needed for the picture, because a row with showFilter but no
        // callback has no filter button.
        auto* row = new GenericSearchFilterRow({.searchText = search, .onFilterTap = [] {}, .showSearch = true, .showFilter = true,
                                                .showDatePreset = true, .selectedPresetLabel = preset, .filterStartDate = start,
                                                .filterEndDate = end, .isFilterActive = active});
        // The cast is unchecked and relies on the page having a QVBoxLayout; plain QLayout has no
        // insertWidget.
        auto* page = static_cast<QVBoxLayout*>(w.navigator->currentPage()->layout());
        page->insertWidget(1, row);
        settle();
        EXPECT_FALSE(bx::test::saveScreenshot(&w, QStringLiteral("widget_filters/") + name + "_row").isEmpty());

        std::shared_ptr<bx::Rx<QStringList>> status = std::make_shared<bx::Rx<QStringList>>(QStringList{"Pending"});
        std::shared_ptr<bx::Rx<QStringList>> reminders = std::make_shared<bx::Rx<QStringList>>(QStringList{"Service"});
        // The City tab gets the address of this local, so it has to outlive the sheet, which is
        // closed before the pass ends.
        TextEditingController city(QStringLiteral("Surat"));
        bx::startDetached(
            GenericFilterSheet::show(
                w.navigator, [] {}, [] {},
                {GenericFilterTab{.label = "Status Type", .options = {"All", "Pending", "In Progress", "Delivered"}, .selectedOptions = status,
                                  .optionCounts = QMap<QString, QVariant>{{"pending", 4}, {"delivered", 12}}},
                 GenericFilterTab{.label = "Reminder Type", .options = {"Service", "Insurance", "PUC"}, .selectedOptions = reminders,
                                  .selectionType = FilterSelectionType::checkbox},
                 GenericFilterTab{.label = "City", .selectionType = FilterSelectionType::textField, .controller = &city}},
                "Filter", {.showDateFilter = true, .selectedPresetLabel = preset, .filterStartDate = start, .filterEndDate = end}),
            QStringLiteral("sheet"));
        settle();
        advance(300);
        settle();
        // This has to come before the save, since a window without the sheet would still give an
        // image.
        ASSERT_NE(w.findChild<GenericFilterSheet*>(), nullptr);
        EXPECT_FALSE(bx::test::saveScreenshot(&w, QStringLiteral("widget_filters/") + name + "_filter_sheet").isEmpty());
        bx::OverlayTracker::instance().closeAll(bx::OverlayKind::BottomSheet);
        advance(200);
        flushDeletes();

        std::shared_ptr<bx::Rx<bool>> isError = std::make_shared<bx::Rx<bool>>(false);
        std::shared_ptr<bx::Rx<bool>> hasSelection = std::make_shared<bx::Rx<bool>>(false);
        // One flag for each of the four options passed below, in their order: true at 0 and 2 goes
        // with Car Wash and Wheel Alignment.
        std::shared_ptr<bx::Rx<QList<bool>>> flags = std::make_shared<bx::Rx<QList<bool>>>(QList<bool>{true, false, true, false});
        TextEditingController services;
        showBottomSheetFunc(w.navigator, isError, hasSelection, flags, {"Car Wash", "Oil Change", "Wheel Alignment", "Denting"},
                            [](int, QWidget*) {}, SelectionType::checkbox, &services, "Service Name");
        settle();
        ASSERT_NE(w.findChild<OptionSheet*>(), nullptr);
        EXPECT_FALSE(bx::test::saveScreenshot(&w, QStringLiteral("widget_filters/") + name + "_option_sheet").isEmpty());
        for (auto kind : {bx::OverlayKind::Dialog, bx::OverlayKind::BottomSheet})
            bx::OverlayTracker::instance().closeAll(kind);
        advance(200);
        flushDeletes();
        // w refers to the window dropped here, so it must not be used after this line.
        window.reset();
        flushDeletes();
    }
}

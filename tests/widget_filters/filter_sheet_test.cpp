/*
 * Pins down how filter tabs, the filter sheet and the search row behave. Two plain tests call the
 * selection and text rules directly; the fixture tests put real widgets in a window, tap them and
 * read the outcome. State sits in observables held by both the test and the widgets, so a tap can
 * be read with peek() and a set() from the test can be seen in the widget. A sheet opened through
 * show() is a task that runs beside the test body, while an inline sheet is an ordinary widget
 * added to the page. Look a sheet up only after show(), and move time on after a close before the
 * next one.
 */
#include "tests/widget_feedback/feedback_test_support.h"
#include "tests/widget_dates/overlay_test_support.h"

#include "app/widget/date/date_range_picker.h"
#include "app/widget/date/web_preset_dropdown.h"
#include "app/widget/fields/custom_search_field.h"
#include "app/widget/fields/field_icons.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/filter/filter_section.h"
#include "app/widget/filter/generic_filter_sheet.h"
#include "app/widget/filter/generic_search_filter_row.h"

#include <QAbstractButton>
#include <QLabel>

using namespace feedback_test;
using namespace overlay_test;

namespace {

// Both parameters are taken by value on purpose: they are kept in the coroutine's frame, so the
// task and the flag stay alive while it is suspended. References would dangle once whenDone
// returns.
QCoro::Task<> markDone(QCoro::Task<> task, std::shared_ptr<bool> done)
{
    co_await std::move(task);
    *done = true;
}

// Awaits a sheet in a coroutine of its own; the flag turns true when the sheet's task ends.
std::shared_ptr<bool> whenDone(QCoro::Task<> task)
{
    // The flag is shared between the caller and the coroutine, so either may end first. A task
    // that finishes without suspending has already set it when this function returns, which is how
    // a refused second sheet is recognised.
    auto done = std::make_shared<bool>(false);
    bx::startDetached(markDone(std::move(task), done), QStringLiteral("sheet"));
    return done;
}

// Lets pending events run first, so that a sheet just shown is in the widget tree. Returns the
// first sheet found under the window, or null if there is none, so callers assert before using it.
GenericFilterSheet* openSheet(QWidget* window)
{
    settle();
    return window->findChild<GenericFilterSheet*>();
}

// Matches the stored option and not the text on the chip: "customer_lead" finds the chip that
// reads "Lead". Gives null when the section has no such chip.
FilterChip* chip(GenericFilterSection* s, const QString& option)
{
    for (FilterChip* c : s->chips()) {
        if (c->option() == option)
            return c;
    }
    return nullptr;
}

// The same lookup for sections in checkbox form; the result is null if no row carries the option.
FilterCheckboxRow* checkbox(GenericFilterSection* s, const QString& option)
{
    for (FilterCheckboxRow* r : s->checkboxRows()) {
        if (r->option() == option)
            return r;
    }
    return nullptr;
}

// A screen's filter state, as a controller keeps it.
struct Filters {
    // Starts at "All", the resting state of a status tab, while kinds and the date values start
    // empty. The pointers are shared with the tabs, so the test sees each write without asking the
    // sheet.
    std::shared_ptr<bx::Rx<QStringList>> status = std::make_shared<bx::Rx<QStringList>>(QStringList{"All"});
    std::shared_ptr<bx::Rx<QStringList>> kinds = std::make_shared<bx::Rx<QStringList>>();
    std::shared_ptr<bx::Rx<QString>> preset = std::make_shared<bx::Rx<QString>>();
    std::shared_ptr<bx::Rx<OptionalDate>> start = std::make_shared<bx::Rx<OptionalDate>>();
    std::shared_ptr<bx::Rx<OptionalDate>> end = std::make_shared<bx::Rx<OptionalDate>>();
    // Callbacks append here in the order they run, so an unchanged list proves that a step
    // reported nothing.
    QStringList calls;
};

} // namespace

// Feeds afterTap a selection and a tapped option and compares the list it returns; no widget is
// involved. The label "Status Type", spelled exactly so, turns on the special handling of "All".
// From {"All"}, a tap on "Pending" gives {"Pending"} there, but {"All", "Pending"} under "status
// type". The two status forms differ when the last choice goes: chips fall back to {"All"},
// checkboxes are left with an empty list.
TEST(FilterSelection, TapRulesOfEveryKindOfTab)
{
    struct Case {
        const char* what;
        QStringList before;
        const char* option;
        const char* label;
        FilterSelectionType type;
        bool multi;
        QStringList after;
    };
    using T = FilterSelectionType;
    const std::vector<Case> cases{
        {"plain, choose", {"A"}, "B", "City", T::chip, true, {"A", "B"}},
        {"plain, remove", {"A", "B"}, "A", "City", T::checkbox, true, {"B"}},
        {"single, replaces", {"A"}, "B", "Voucher Type", T::chip, false, {"B"}},
        {"single, tap chosen clears", {"B"}, "B", "Voucher Type", T::chip, false, {}},
        {"plain All is ordinary", {"X"}, "All", "Entry Type", T::chip, true, {"X", "All"}},
        {"status chip All", {"Pending", "Done"}, "All", "Status Type", T::chip, true, {"All"}},
        {"status chip All again", {"All"}, "All", "Status Type", T::chip, true, {"All"}},
        {"status chip choose", {"All"}, "Pending", "Status Type", T::chip, true, {"Pending"}},
        {"status chip last removed brings All", {"Pending"}, "Pending", "Status Type", T::chip, true, {"All"}},
        {"status chip remove one of two", {"Pending", "Done"}, "Pending", "Status Type", T::chip, true, {"Done"}},
        {"status checkbox All", {"Read"}, "All", "Status Type", T::checkbox, true, {"All"}},
        {"status checkbox untick last", {"Read"}, "Read", "Status Type", T::checkbox, true, {}},
        {"status checkbox untick All", {"All"}, "All", "Status Type", T::checkbox, false, {}},
        {"status checkbox single second", {"Read"}, "Sent", "Status Type", T::checkbox, false, {"Sent"}},
        {"status checkbox choose drops All", {"All"}, "Read", "Status Type", T::checkbox, true, {"Read"}},
        {"label must match exactly", {"All"}, "Pending", "status type", T::chip, true, {"All", "Pending"}},
    };
    for (const Case& c : cases) {
        // Names the table row in a failure message, as the expectation itself is the same line for
        // every case.
        SCOPED_TRACE(c.what);
        EXPECT_EQ(FilterSelection::afterTap(c.before, c.option, c.label, c.type, c.multi), c.after);
    }
}

TEST(FilterSelection, CountsAndShownTextsOfOptions)
{
    // The map holds both "Open" and "open" because its keys are case-sensitive. "Pending" has no
    // exact key and finds "pending"; "Open" has one, but with an invalid value, so the lookup goes
    // on to "open" and gives 2. A number and a text value come out in the same form, with a
    // leading space and brackets.
    GenericFilterTab tab{.label = "Status Type",
                         .optionCounts = QMap<QString, QVariant>{{"pending", 4}, {"Done", QString("12")}, {"Open", QVariant()}, {"open", 2}},
                         .optionLabels = QMap<QString, QString>{{"customer_lead", "Lead"}}};
    EXPECT_EQ(tab.countText("Pending"), " (4)");
    EXPECT_EQ(tab.countText("Done"), " (12)");
    EXPECT_EQ(tab.countText("Open"), " (2)") << "a key without a value falls back to the lower case";
    // An option without a count gives an empty text, not " (0)".
    EXPECT_EQ(tab.countText("Other"), "");
    EXPECT_EQ(tab.optionText("customer_lead"), "Lead");
    // Labels are looked up by the whole key, so "customer" does not pick up the label of
    // "customer_lead" and is shown as it is.
    EXPECT_EQ(tab.optionText("customer"), "customer");
    // Without a hint of its own a tab builds one from its label; a given hint replaces it
    // entirely.
    EXPECT_EQ(GenericFilterTab{.label = "City"}.effectiveHint(), "Search City");
    const GenericFilterTab hinted{.label = "City", .hint = QString("Select Group")};
    EXPECT_EQ(hinted.effectiveHint(), "Select Group");
}

// Shows three sheets one after another on the same window and state, ending them with Apply, Close
// and Reset. The call list is not cleared in between, so later checks also prove that no earlier
// step added a call.
TEST_F(FeedbackTest, StatusChipsFollowTheAllRuleAndOnlyApplyAndResetCallBack)
{
    SampleWindow& w = showWindow(QSize(1280, 800));
    Filters f;
    const QStringList statuses{"All", "Pending", "Delivered"};
    auto done = whenDone(GenericFilterSheet::show(w.navigator, [&f] { f.calls << "apply"; }, [&f] { f.calls << "reset"; },
                                                 {GenericFilterTab{.label = "Status Type", .options = statuses, .selectedOptions = f.status,
                                                                   .optionCounts = QMap<QString, QVariant>{{"pending", 3}}},
                                                  GenericFilterTab{.label = "Customer Type", .options = {"customer", "customer_lead"},
                                                                   .selectedOptions = f.kinds,
                                                                   .optionLabels = QMap<QString, QString>{{"customer_lead", "Lead"}}}},
                                                 "Filter"));
    GenericFilterSheet* sheet = openSheet(&w);
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(AppDialogHelper::openCount(), 1);
    ASSERT_EQ(sheet->sections().size(), 2);
    GenericFilterSection* status = sheet->sections()[0];
    EXPECT_EQ(status->headingText(), "STATUS TYPE");
    ASSERT_NE(chip(status, "Pending"), nullptr);
    // The tab has a count of 3 for this option, yet text() returns the bare name: the count is not
    // part of it.
    EXPECT_EQ(chip(status, "Pending")->text(), "Pending");
    EXPECT_TRUE(chip(status, "All")->isSelected());

    tap(chip(status, "Pending"));
    EXPECT_EQ(f.status->peek(), QStringList{"Pending"});
    EXPECT_TRUE(chip(status, "Pending")->isSelected());
    EXPECT_FALSE(chip(status, "All")->isSelected());
    // The second tap removes the only choice, and a status chip section may not be left empty, so
    // "All" comes back.
    tap(chip(status, "Pending"));
    EXPECT_EQ(f.status->peek(), QStringList{"All"});
    // The fill reaches its final colour over time, so the clock is moved on before the colours are
    // compared.
    advance(200);
    EXPECT_EQ(chip(status, "All")->fillColor(), QColor(0xFF1E293B)) << "the chosen chip ends filled dark";
    EXPECT_EQ(chip(status, "Pending")->fillColor(), QColor(Qt::white));

    GenericFilterSection* kinds = sheet->sections()[1];
    ASSERT_NE(chip(kinds, "customer_lead"), nullptr);
    EXPECT_EQ(chip(kinds, "customer_lead")->text(), "Lead");
    tap(chip(kinds, "customer_lead"));
    EXPECT_EQ(f.kinds->peek(), QStringList{"customer_lead"}) << "the option is stored, not its label";
    EXPECT_TRUE(f.calls.isEmpty()) << "taps never call back";

    // The taps above have already changed the observables. Apply has no values to hand over; it
    // runs the callback and closes the sheet.
    tap(sheet->applyButton());
    EXPECT_EQ(f.calls, QStringList{"apply"});
    EXPECT_EQ(AppDialogHelper::openCount(), 0);
    // Must be read before done is assigned again below, since each sheet has its own flag.
    ASSERT_TRUE(*done);
    // openSheet takes the first sheet it finds, so the one just closed has to be gone before
    // another is shown.
    advance(200);

    // The close button keeps the changes and reports nothing.
    done = whenDone(GenericFilterSheet::show(w.navigator, [&f] { f.calls << "apply"; }, [&f] { f.calls << "reset"; },
                                            {GenericFilterTab{.label = "Status Type", .options = statuses, .selectedOptions = f.status}},
                                            "Filter"));
    sheet = openSheet(&w);
    ASSERT_NE(sheet, nullptr);
    tap(chip(sheet->sections()[0], "Delivered"));
    tap(sheet->closeButton());
    EXPECT_EQ(AppDialogHelper::openCount(), 0);
    EXPECT_EQ(f.status->peek(), QStringList{"Delivered"});
    // Still the single "apply" from the first sheet, although the status has changed to
    // "Delivered".
    EXPECT_EQ(f.calls, QStringList{"apply"});

    // A second sheet while one is up opens nothing.
    advance(200);
    done = whenDone(GenericFilterSheet::show(w.navigator, [] {}, [&f] { f.calls << "reset"; }, {}, "Filter"));
    // This sheet gets a flag of its own; the first one's task is still waiting at this point.
    auto second = whenDone(GenericFilterSheet::show(w.navigator, [] {}, [] {}, {}, "Second"));
    EXPECT_TRUE(*second) << "refused at once";
    EXPECT_EQ(w.findChildren<GenericFilterSheet*>().size(), 1);
    // The surviving sheet is the first: its reset callback records a call, whereas the second
    // one's is empty.
    tap(w.findChild<GenericFilterSheet*>()->resetButton());
    EXPECT_EQ(f.calls.last(), "reset");
}

// Uses the sheet inline, with one tab of each remaining kind, so no overlay or task takes part.
TEST_F(FeedbackTest, CheckboxRowsEmptySectionsAndTextInputs)
{
    SampleWindow& w = showWindow(QSize(1280, 800));
    std::shared_ptr<bx::Rx<QStringList>> messageStatus = std::make_shared<bx::Rx<QStringList>>(QStringList{"All"});
    // Left empty at first so that the Reminder Type section can be seen both without and with
    // options.
    std::shared_ptr<bx::Rx<QStringList>> loadedOptions = std::make_shared<bx::Rx<QStringList>>();
    TextEditingController city;
    std::shared_ptr<bx::Rx<bool>> loading = std::make_shared<bx::Rx<bool>>(false);
    QVariantList picked;
    // The two text controllers have different owners: city is a local that the tab points to, and
    // the Customer Group one is a child of the navigator, which deletes it.
    GenericFilterSheet::Props props{
        .title = "Filter Message Logs",
        .tabs = {GenericFilterTab{.label = "Status Type", .options = {"All", "Read", "Sent"}, .selectedOptions = messageStatus,
                                  .selectionType = FilterSelectionType::checkbox, .isMultiSelect = false},
                 GenericFilterTab{.label = "Reminder Type", .optionsRx = loadedOptions, .selectionType = FilterSelectionType::checkbox},
                 GenericFilterTab{.label = "City", .selectionType = FilterSelectionType::textField, .controller = &city},
                 GenericFilterTab{.label = "Customer Group", .selectionType = FilterSelectionType::suggestion,
                                  .controller = new TextEditingController(w.navigator)}},
        .isInline = true};
    auto* sheet = new GenericFilterSheet(std::move(props));
    w.navigator->currentPage()->layout()->addWidget(sheet);
    settle();
    QList<GenericFilterSection*> sections = sheet->sections();
    ASSERT_EQ(sections.size(), 4);

    GenericFilterSection* status = sections[0];
    ASSERT_NE(checkbox(status, "Read"), nullptr);
    // Taps inside the box itself; the next tap gives no point, so the row is tried in both ways.
    tap(checkbox(status, "Read"), checkbox(status, "Read")->boxRect().center());
    EXPECT_EQ(messageStatus->peek(), QStringList{"Read"});
    tap(checkbox(status, "Sent"));
    EXPECT_EQ(messageStatus->peek(), QStringList{"Sent"}) << "single choice: the second tick replaces the first";
    tap(checkbox(status, "Sent"));
    EXPECT_TRUE(messageStatus->peek().isEmpty()) << "unticking the only ticked row leaves nothing";

    GenericFilterSection* reminders = sections[1];
    EXPECT_TRUE(reminders->isHidden()) << "no options: no heading, no room";
    // Changing the observable is enough to bring the section up; the sheet is not built again and
    // the section pointer stays valid.
    loadedOptions->set({"Service", "Insurance"});
    settle();
    EXPECT_FALSE(reminders->isHidden());
    EXPECT_EQ(reminders->headingText(), "REMINDER TYPE");
    EXPECT_EQ(reminders->checkboxRows().size(), 2);

    GenericFilterSection* cityTab = sections[2];
    EXPECT_EQ(cityTab->headingText(), "") << "text tabs have no heading";
    ASSERT_NE(cityTab->textField(), nullptr);
    EXPECT_EQ(cityTab->textField()->input()->placeholderText(), "Search City");
    // The binding is tried both ways: typed keys must reach the controller, and a text set on the
    // controller must reach the input.
    cityTab->textField()->input()->setFocus();
    QTest::keyClicks(cityTab->textField()->input(), "Surat");
    EXPECT_EQ(city.text(), "Surat");
    city.setText("Rajkot");
    EXPECT_EQ(cityTab->textField()->input()->text(), "Rajkot");
    EXPECT_NE(sections[3]->suggestionField(), nullptr) << "a suggestion tab with no items still has its input";

    // Inline without onClose: close does nothing; Apply and Reset only call back.
    tap(sheet->closeButton());
    tap(sheet->applyButton());
    EXPECT_TRUE(sheet->isVisible());
}

TEST_F(FeedbackTest, TheDateSectionReportsPresetsAndRangesAndCancellingRunsNothing)
{
    // Fixed before the window exists, so that "This Month" and the picker do not depend on the day
    // the test runs.
    clock.clock.setNow(QDateTime(QDate(2024, 3, 5), QTime(10, 0)).toMSecsSinceEpoch());
    SampleWindow& w = showWindow(QSize(1280, 800));
    Filters f;
    // The preset callback writes the label to f.preset itself, and the dropdown's text is then
    // read from there. The range callback records only the days of the month, so 2 March to 9
    // March becomes "range:2..9".
    auto done = whenDone(GenericFilterSheet::show(
        w.navigator, [] {}, [] {}, {}, "Filter",
        {.showDateFilter = true, .selectedPresetLabel = f.preset, .filterStartDate = f.start, .filterEndDate = f.end,
         .onPresetSelected = [&f](const QString& l) { f.calls << QStringLiteral("preset:") + l; f.preset->set(l); },
         .onCustomRangeSelected = [&f](QDate s, QDate e) { f.calls << QStringLiteral("range:%1..%2").arg(s.day()).arg(e.day()); },
         .onClearDateFilter = [&f] { f.calls << "clear"; }}));
    GenericFilterSheet* sheet = openSheet(&w);
    ASSERT_NE(sheet, nullptr);
    ASSERT_NE(sheet->dateSection(), nullptr);
    EXPECT_EQ(sheet->bodyOrder().size(), 1) << "only the date section with no tabs";
    WebPresetDropdown* presets = sheet->presetDropdown();
    EXPECT_FALSE(presets->isRoundForm());
    presets->openMenu();
    // Rows are found by their text. The loop stops after the tap so that no further row is read
    // once the menu has been used; if no row matches, nothing is tapped and the check on the calls
    // fails.
    for (WebMenuItem* r : presets->menu()->rows()) {
        if (r->text() == "This Month") {
            tap(r);
            break;
        }
    }
    EXPECT_EQ(f.calls, QStringList{"preset:This Month"});
    EXPECT_EQ(presets->_previewText(), "This Month") << "the dropdown follows the observables";

    presets->openMenu();
    for (WebMenuItem* r : presets->menu()->rows()) {
        if (r->text() == "Custom Range") {
            tap(r);
            break;
        }
    }
    // Choosing "Custom Range" reports nothing by itself. The callback waits for the picker's
    // result, which is why the cancelled run leaves both the calls and the preset as they were.
    DateRangePicker* picker = w.findChild<DateRangePicker*>();
    ASSERT_NE(picker, nullptr) << "the range picker opens over the sheet";
    tap(picker->findChild<QAbstractButton*>("rangeCancel"));
    EXPECT_EQ(f.calls, QStringList{"preset:This Month"}) << "a cancelled range runs no callback";
    EXPECT_EQ(f.preset->peek(), "This Month");
    EXPECT_EQ(AppDialogHelper::openCount(), 1) << "the sheet stays";

    presets->openMenu();
    for (WebMenuItem* r : presets->menu()->rows()) {
        if (r->text() == "Custom Range") {
            tap(r);
            break;
        }
    }
    // Looked up again, because the earlier pointer belongs to the picker that was cancelled.
    picker = w.findChild<DateRangePicker*>();
    ASSERT_NE(picker, nullptr);
    // The first chosen day becomes the start and the second the end; nothing is reported until
    // Save is tapped.
    picker->chooseDay(QDate(2024, 3, 2));
    picker->chooseDay(QDate(2024, 3, 9));
    tap(picker->findChild<QAbstractButton*>("rangeSave"));
    EXPECT_EQ(f.calls.last(), "range:2..9");
    tap(presets->clearControl());
    EXPECT_EQ(f.calls.last(), "clear");
}

TEST_F(FeedbackTest, TheDateSectionCanFollowTheTabs)
{
    SampleWindow& w = showWindow(QSize(1280, 800));
    std::shared_ptr<bx::Rx<QStringList>> kinds = std::make_shared<bx::Rx<QStringList>>();
    auto* sheet = new GenericFilterSheet({.title = "Filter Message Logs",
                                          .tabs = {GenericFilterTab{.label = "Message Type", .options = {"All", "Incoming"}, .selectedOptions = kinds}},
                                          .showDateFilter = true,
                                          .isInline = true,
                                          .dateFilterAtBottom = true});
    w.navigator->currentPage()->layout()->addWidget(sheet);
    settle();
    // One tab and the date section make two entries, and dateFilterAtBottom puts the date section
    // last.
    const QList<QWidget*> order = sheet->bodyOrder();
    ASSERT_EQ(order.size(), 2);
    EXPECT_EQ(order.last(), sheet->dateSection());
}

// Compares two rows on one page: full has every control, while noButton has no search and no
// filter callback. The window is then narrowed to see the same widgets change form.
TEST_F(FeedbackTest, TheSearchRowPlacesItsControlsByFlagsAndWindowWidth)
{
    SampleWindow& w = showWindow(QSize(1280, 800));
    std::shared_ptr<bx::Rx<QString>> search = std::make_shared<bx::Rx<QString>>();
    std::shared_ptr<bx::Rx<bool>> active = std::make_shared<bx::Rx<bool>>(false);
    QStringList reported;
    int filterTaps = 0;
    auto* full = new GenericSearchFilterRow({.searchText = search,
                                             .onSearchChanged = [&reported](const QString& t) { reported << t; },
                                             .onFilterTap = [&filterTaps] { ++filterTaps; },
                                             .showSearch = true,
                                             .showFilter = true,
                                             .showDatePreset = true,
                                             .isFilterActive = active});
    auto* noButton = new GenericSearchFilterRow({.searchText = search, .showSearch = false, .showFilter = true, .showDatePreset = true});
    QLayout* page = w.navigator->currentPage()->layout();
    page->addWidget(full);
    page->addWidget(noButton);
    settle();

    EXPECT_EQ(full->searchField()->props().hint, "Search...");
    EXPECT_EQ(full->presetTooltipBox()->toolTip(), "Shortcut: F2");
    // items() lists the row from left to right, with widgets as objects and gaps as plain numbers.
    // Three controls give five entries, with the 8 px gaps at 1 and 3.
    const QList<QVariant> items = full->items();
    ASSERT_EQ(items.size(), 5);
    EXPECT_EQ(items[1].toInt(), 8);
    EXPECT_EQ(items[3].toInt(), 8);
    // Both forms of the filter button exist at once here, and the window's width decides which is
    // visible.
    ASSERT_TRUE(full->webFilterButton()->isVisible());
    EXPECT_FALSE(full->filterButton()->isVisible());
    EXPECT_FALSE(full->webFilterButton()->isActive());
    active->set(true);
    EXPECT_TRUE(full->webFilterButton()->isActive());
    tap(full->webFilterButton());
    EXPECT_EQ(filterTaps, 1);

    // Clearing the search empties the text and reports the empty text once.
    full->searchField()->input()->setFocus();
    QTest::keyClicks(full->searchField()->input(), "ra");
    // Drops what the typing reported, so that the list holds the clear button's report alone.
    reported.clear();
    tap(full->searchField()->clearButton());
    EXPECT_EQ(search->peek(), "");
    EXPECT_EQ(reported, QStringList{""});

    // No search: the dropdown leads; a filter flag without a callback leaves only the gap.
    const QList<QVariant> rest = noButton->items();
    ASSERT_GE(rest.size(), 2);
    EXPECT_EQ(rest[0].value<QObject*>(), noButton->presetTooltipBox());
    EXPECT_EQ(rest[1].toInt(), 8);
    // The button is not made at all, as opposed to being hidden.
    EXPECT_EQ(noButton->webFilterButton(), nullptr);

    // A narrow window: the round icon forms.
    w.resize(420, 800);
    // The forms are checked after pending events have run, so that the row has taken in the new
    // width.
    settle();
    EXPECT_TRUE(full->filterButton()->isVisible());
    EXPECT_FALSE(full->webFilterButton()->isVisible());
    EXPECT_TRUE(full->presetDropdown()->isRoundForm());
    tap(full->filterButton());
    // The count goes on from 1, which shows that both button forms run the same callback.
    EXPECT_EQ(filterTaps, 2);
}

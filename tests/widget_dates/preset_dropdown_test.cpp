/*
 * Drives the date preset dropdown in its wide and round forms, and the calendar picker used for a
 * custom range. The dropdown's callbacks write to a string log, so the tests can compare the order
 * of events and not just their arrival. The tests go from the closed control and its marked row to
 * choosing and dismissing by mouse and keyboard, then to the round form with its clear badge and
 * menu key. The last one runs choosePresetOrRange, which reports a plain preset at once but opens
 * the picker for a custom range.
 */
#include "tests/widget_fields/fields_test_support.h"

#include "app/core/date_preset_helper.h"
#include "app/widget/date/date_range_picker.h"
#include "app/widget/date/web_preset_dropdown.h"
#include "platform/state/async.h"

#include <QAbstractButton>
#include <QCalendarWidget>
#include <QLabel>

using namespace fields_test;

namespace {

// The callbacks set by addDropdown hold a reference to this object, so it must still exist
// whenever the dropdown reports an event.
struct Events {
    QStringList log;
};

// Replaces all four callbacks in the given props, so a test sets only the label, dates and form
// here. A test that needs its own callback has to build the dropdown itself or call setProps
// later.
WebPresetDropdown* addDropdown(Page& p, Events& e, WebPresetDropdown::Props props = {})
{
    props.onPresetSelected = [&e](const QString& l) { e.log << QStringLiteral("selected:") + l; };
    props.onClear = [&e] { e.log << QStringLiteral("clear"); };
    props.onMenuOpened = [&e] { e.log << QStringLiteral("opened"); };
    props.onMenuClosed = [&e] { e.log << QStringLiteral("closed"); };
    return p.add(new WebPresetDropdown(std::move(props)));
}

// Finds a row by its exact text. Gives null when the menu is closed as well as when no row
// matches, so the menu has to be opened first.
WebMenuItem* row(WebPresetDropdown* d, const QString& label)
{
    if (!d->menu())
        return nullptr;
    for (WebMenuItem* r : d->menu()->rows()) {
        if (r->text() == label)
            return r;
    }
    return nullptr;
}

} // namespace

TEST_F(FieldsTest, PreviewSelectionAndTheMarkedRowFollowLabelAndDates)
{
    struct Case {
        const char* what;
        QString label;
        std::optional<QDate> start;
        std::optional<QDate> end;
        QString preview;
        bool selection;
        QString marked;
    };
    const QDate s(2024, 3, 5), e(2024, 3, 12);
    // A label decides the preview even when dates are given; without one, both dates are needed
    // and a single date counts as nothing. "All" is shown as text but is not a selection, so it
    // has no clear control. The Custom Range row is marked for an unlabelled range, but not when
    // "Custom Range" itself is the stored label.
    const std::vector<Case> cases{
        {"nothing", "", std::nullopt, std::nullopt, "Date", false, ""},
        {"a preset", "Last 7 Days", s, e, "Last 7 Days", true, "Last 7 Days"},
        {"a range without label", "", s, e, QString::fromUtf8("5 Mar 2024 \u2013 12 Mar 2024"), true, "Custom Range"},
        {"a stored custom range", "Custom Range", s, e, "Custom Range", true, ""},
        {"All", "All", std::nullopt, std::nullopt, "All", false, ""},
        {"one date only", "", s, std::nullopt, "Date", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Page& p = makePage(QSize(1280, 800));
        Events ev;
        WebPresetDropdown* d = addDropdown(p, ev, {.selectedPresetLabel = c.label, .startDate = c.start, .endDate = c.end});
        p.showActive();
        EXPECT_FALSE(d->isRoundForm());
        EXPECT_EQ(d->_previewText(), c.preview);
        EXPECT_EQ(d->_hasSelection(), c.selection);
        EXPECT_EQ(d->clearControl() != nullptr, c.selection) << "the clear control is there exactly with a selection";
        // The arrow and the clear control exclude each other: one of them is there in every case.
        EXPECT_EQ(d->trailingArrow() != nullptr, !c.selection);
        d->openMenu();
        QStringList marked;
        QStringList labels;
        for (WebMenuItem* r : d->menu()->rows()) {
            labels << r->text();
            if (r->isSelected())
                marked << r->text();
        }
        // The menu has to show the shared preset list in full and in the same order.
        EXPECT_EQ(labels, DatePresets::labels());
        // An empty mark must become an empty list, since a list holding one empty string would not
        // equal it. Comparing lists also catches a second marked row.
        EXPECT_EQ(marked, c.marked.isEmpty() ? QStringList{} : QStringList{c.marked});
        // Drops this round's page while ev still exists, before the next round makes a new one.
        page.reset();
    }
    EXPECT_EQ(WebPresetDropdown::_fmtDate(QDate(2024, 3, 5)), "5 Mar 2024");
}

TEST_F(FieldsTest, TheMenuReportsTheChosenLabelAfterClosingAndADismissalOnlyCloses)
{
    Page& p = makePage(QSize(1280, 800));
    Events ev;
    WebPresetDropdown* d = addDropdown(p, ev);
    p.showActive();
    EXPECT_EQ(d->toolTip(), "Date Filter (F2)");
    tap(d);
    ASSERT_TRUE(d->isMenuOpen());
    EXPECT_EQ(d->menu()->card()->findChild<QLabel*>("presetMenuHeading")->text(), "SELECT DATE RANGE");
    const QRect card = d->menu()->card()->geometry();
    // The offset is measured from the top edge of the control, mapped to the page, and not from
    // its bottom edge.
    EXPECT_EQ(card.top(), d->mapTo(&p, QPoint(0, 0)).y() + WebPresetDropdown::kMenuOffset);
    EXPECT_GE(card.width(), WebPresetDropdown::kMenuMinWidth);
    EXPECT_LE(card.width(), WebPresetDropdown::kMenuMaxWidth);
    tap(row(d, "Yesterday"));
    EXPECT_FALSE(d->isMenuOpen());
    // "closed" comes before "selected", so the handler of a choice runs after the menu has
    // reported its end.
    EXPECT_EQ(ev.log, (QStringList{"opened", "closed", "selected:Yesterday"}));

    ev.log.clear();
    tap(d);
    // The point is in the lower left corner of the page, outside the card, so the tap dismisses
    // the menu and no "selected" follows.
    tap(&p, QPoint(5, 790));
    EXPECT_FALSE(d->isMenuOpen());
    EXPECT_EQ(ev.log, (QStringList{"opened", "closed"}));

    // Keyboard: the arrows move through the rows, Enter chooses.
    ev.log.clear();
    d->setFocus();
    press(&p, Qt::Key_Return);
    ASSERT_TRUE(d->isMenuOpen());
    press(&p, Qt::Key_Down);
    press(&p, Qt::Key_Down);
    // Return has two roles: on the closed control it opened the menu, and here it takes the row
    // reached by the two Down presses.
    press(&p, Qt::Key_Return);
    EXPECT_EQ(ev.log, (QStringList{"opened", "closed", "selected:Last 7 Days"}));
    ev.log.clear();
    // There is no new setFocus here, so the control must still answer to keys after the menu has
    // closed on a choice.
    press(&p, Qt::Key_Space);
    press(&p, Qt::Key_Escape);
    EXPECT_EQ(ev.log, (QStringList{"opened", "closed"}));
}

TEST_F(FieldsTest, NarrowOrCompactShowsTheRoundButtonWithItsClearBadge)
{
    Page& p = makePage(QSize(390, 700));
    Events ev;
    // The 390 px page alone brings the round form; compact is not set.
    WebPresetDropdown* narrow = addDropdown(p, ev, {.selectedPresetLabel = "Today"});
    p.showActive();
    EXPECT_TRUE(narrow->isRoundForm());
    ASSERT_NE(narrow->clearControl(), nullptr);
    EXPECT_EQ(narrow->clearControl()->objectName(), "presetClearBadge");
    tap(narrow->clearControl());
    EXPECT_EQ(ev.log, (QStringList{"clear"}));
    EXPECT_FALSE(narrow->isMenuOpen()) << "the badge only clears";
    // The new props carry an empty label, so the selection ends and the badge goes with it.
    narrow->setProps({.selectedPresetLabel = "", .onPresetSelected = [](const QString&) {}});
    EXPECT_EQ(narrow->clearControl(), nullptr);
    page.reset();

    Page& wide = makePage(QSize(1280, 800));
    Events ev2;
    PresetMenuKey key;
    // Here the page is wide, and compact alone forces the round form.
    WebPresetDropdown* compact = addDropdown(wide, ev2, {.compact = true, .menuKey = &key});
    wide.showActive();
    EXPECT_TRUE(compact->isRoundForm());
    // The key leads to the dropdown it was passed to, so code that holds only the key can open and
    // close the menu. The toggles report the same events as taps.
    EXPECT_EQ(key.currentState(), compact);
    key.toggleMenu();
    EXPECT_TRUE(compact->isMenuOpen());
    key.toggleMenu();
    EXPECT_FALSE(compact->isMenuOpen());
    EXPECT_EQ(ev2.log, (QStringList{"opened", "closed"}));

    // The plain form: the same control without the desktop options.
    QStringList chosen;
    // PresetDropdown is derived from WebPresetDropdown, which is why row takes it too. It keeps
    // the wide form on this page.
    auto* plain = wide.add(new PresetDropdown({.selectedPresetLabel = "Today", .onPresetSelected = [&chosen](const QString& l) { chosen << l; }}));
    // This control was added after the page was shown, so its layout has to be settled before use.
    Page::settle();
    EXPECT_FALSE(plain->isRoundForm());
    EXPECT_EQ(plain->_previewText(), "Today");
    plain->openMenu();
    ASSERT_NE(row(plain, "Last Month"), nullptr);
    EXPECT_TRUE(row(plain, "Today")->isSelected());
    tap(row(plain, "Last Month"));
    EXPECT_EQ(chosen, QStringList{"Last Month"});
}

TEST_F(FieldsTest, TheRangePickerMarksTwoEndsAndReportsOnlyASavedRange)
{
    clock.clock.setNow(QDateTime(QDate(2024, 3, 5), QTime(9, 0)).toMSecsSinceEpoch());
    Page& p = makePage(QSize(1280, 800));
    auto* anchor = p.add(new QWidget);
    p.showActive();
    QStringList log;
    // Starts the request detached, because with a picker open it finishes only when the picker
    // closes, and the test must act in between. Returns the open picker, or null when the request
    // ended without one.
    auto run = [&](std::optional<QDate> start, std::optional<QDate> end, const QString& label) {
        bx::startDetached(choosePresetOrRange(anchor, label, start, end,
                                              [&log](const QString& l) { log << QStringLiteral("preset:") + l; },
                                              [&log](QDate s, QDate e) {
                                                  log << QStringLiteral("range:%1..%2").arg(s.toString(Qt::ISODate), e.toString(Qt::ISODate));
                                              }),
                          QStringLiteral("range"));
        Page::settle();
        return p.findChild<DateRangePicker*>();
    };

    EXPECT_EQ(run(std::nullopt, std::nullopt, "Today"), nullptr);
    EXPECT_EQ(log, (QStringList{"preset:Today"}));

    DateRangePicker* picker = run(QDate(2024, 3, 5), std::nullopt, "Custom Range");
    ASSERT_NE(picker, nullptr);
    EXPECT_FALSE(picker->start().isValid()) << "one end alone opens without a range";
    EXPECT_EQ(picker->calendar()->minimumDate(), QDate(2000, 1, 1));
    EXPECT_EQ(picker->calendar()->maximumDate(), QDate(2100, 1, 1));
    EXPECT_EQ(picker->calendar()->monthShown(), 3);
    // Day 10 becomes the start. Day 8 is earlier, so it replaces the start and leaves the end
    // empty, which makes Save do nothing. Day 14 then completes the range 8 to 14.
    picker->chooseDay(QDate(2024, 3, 10));
    picker->chooseDay(QDate(2024, 3, 8));
    EXPECT_EQ(picker->start(), QDate(2024, 3, 8)) << "a day before the start starts over";
    EXPECT_FALSE(picker->canSave());
    tap(picker->findChild<QAbstractButton*>("rangeSave"));
    EXPECT_NE(p.findChild<DateRangePicker*>(), nullptr) << "Save needs both ends";
    picker->chooseDay(QDate(2024, 3, 14));
    EXPECT_EQ(picker->selectionText(), QString::fromUtf8("8 Mar 2024 \u2013 14 Mar 2024"));
    tap(picker->findChild<QAbstractButton*>("rangeSave"));
    // Removes the closed picker now; otherwise the search in the next run could still find it.
    flushDeletes();
    EXPECT_EQ(log.last(), "range:2024-03-08..2024-03-14");

    picker = run(QDate(2024, 2, 1), QDate(2024, 2, 29), "Custom Range");
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->start(), QDate(2024, 2, 1));
    EXPECT_EQ(picker->end(), QDate(2024, 2, 29));
    // The log already holds entries from the earlier runs, so the cancel is checked by an
    // unchanged size.
    const int before = int(log.size());
    tap(picker->findChild<QAbstractButton*>("rangeCancel"));
    flushDeletes();
    EXPECT_EQ(int(log.size()), before) << "a cancel reports nothing";
    EXPECT_EQ(p.findChild<DateRangePicker*>(), nullptr);
}

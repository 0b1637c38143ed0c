/*
 * Checks the date presets, their lookup by label, and the formatting and parsing of dates. The
 * presets take today from a manual clock that has to be in place before they run, and they hand
 * start, end and label to a callback. The callbacks collect these in a Reported, whose counter
 * shows whether the callback ran once or not at all. Parsed dates are compared as milliseconds
 * since the epoch, so texts with a time zone can be checked against UTC values.
 */
#include "app/core/date_preset_helper.h"
#include "platform/state/manual_clock.h"

#include <gtest/gtest.h>
#include <ostream>
#include <vector>

// Makes a failed check print a date such as 2024-03-05 and not its raw bytes. It has to stay in
// the global namespace beside QDate, where googletest finds it by argument-dependent lookup.
inline void PrintTo(const QDate& d, std::ostream* os) { *os << d.toString(Qt::ISODate).toStdString(); }

namespace {

struct Reported {
    QDate start;
    QDate end;
    QString label;
    // The lambdas that assign the whole struct pass r.calls + 1, which is read before the
    // assignment, so the count is carried over.
    int calls = 0;
};

// The date and time are taken as local, so the clock shows the wanted calendar day in whatever
// time zone the test runs.
qint64 localMs(QDate date, QTime time = QTime(10, 30)) { return QDateTime(date, time).toMSecsSinceEpoch(); }

// Takes the preset as a plain function pointer, which a table row can hold. The preset has to call
// back before it returns, because the lambda refers to the local r.
Reported run(void (*op)(const PresetRangeCallback&))
{
    Reported r;
    op([&r](QDate s, QDate e, const QString& label) {
        r.start = s;
        r.end = e;
        r.label = label;
        ++r.calls;
    });
    return r;
}

} // namespace

TEST(DatePresetHelper, RangesFollowTheCalendarOfTheFixedClock)
{
    struct Case {
        QDate today;
        QTime time;
        void (*op)(const PresetRangeCallback&);
        QDate start;
        QDate end;
        const char* label;
    };
    // Both ends count. Seven days up to 5 March 2024 start six days back, on 28 February, since
    // that year has a 29th, and thirty days start on 5 February. Last month seen from 31 March has
    // to give the whole of February, which has no 31st, and seen from January it falls in December
    // of the year before.
    const std::vector<Case> cases{
        {{2024, 3, 5}, {10, 30}, &DatePresetHelper::setToday, {2024, 3, 5}, {2024, 3, 5}, "Today"},
        {{2024, 3, 1}, {0, 0}, &DatePresetHelper::setYesterday, {2024, 2, 29}, {2024, 2, 29}, "Yesterday"},
        {{2024, 3, 5}, {10, 30}, &DatePresetHelper::setLast7Days, {2024, 2, 28}, {2024, 3, 5}, "Last 7 Days"},
        {{2024, 3, 5}, {23, 59}, &DatePresetHelper::setLast30Days, {2024, 2, 5}, {2024, 3, 5}, "Last 30 Days"},
        {{2024, 2, 10}, {10, 30}, &DatePresetHelper::setThisMonth, {2024, 2, 1}, {2024, 2, 29}, "This Month"},
        {{2023, 2, 10}, {10, 30}, &DatePresetHelper::setThisMonth, {2023, 2, 1}, {2023, 2, 28}, "This Month"},
        {{2024, 12, 31}, {23, 0}, &DatePresetHelper::setThisMonth, {2024, 12, 1}, {2024, 12, 31}, "This Month"},
        {{2024, 1, 15}, {10, 30}, &DatePresetHelper::setLastMonth, {2023, 12, 1}, {2023, 12, 31}, "Last Month"},
        {{2024, 3, 31}, {10, 30}, &DatePresetHelper::setLastMonth, {2024, 2, 1}, {2024, 2, 29}, "Last Month"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        SCOPED_TRACE(c.today.toString(Qt::ISODate).toStdString());
        // A new clock for each row, gone at the end of the round, so the time of one row does not
        // reach the next.
        bx::ScopedManualClock clock(localMs(c.today, c.time));
        const Reported r = run(c.op);
        EXPECT_EQ(r.calls, 1);
        EXPECT_EQ(r.start, c.start);
        EXPECT_EQ(r.end, c.end);
        EXPECT_EQ(r.label, c.label);
    }
}

TEST(DatePresetHelper, CustomRangeKeepsTheOrderAndCutsTheTime)
{
    Reported r;
    // The start is later than the end on purpose: the two are passed on as given and not swapped,
    // and 18:00 and 9:00 fall away.
    DatePresetHelper::setCustomRange(QDateTime(QDate(2024, 3, 12), QTime(18, 0)), QDateTime(QDate(2024, 3, 5), QTime(9, 0)),
                                     [&r](QDate s, QDate e, const QString& label) {
                                         r = {s, e, label, r.calls + 1};
                                     });
    EXPECT_EQ(r.calls, 1);
    EXPECT_EQ(r.start, QDate(2024, 3, 12));
    EXPECT_EQ(r.end, QDate(2024, 3, 5));
    EXPECT_EQ(r.label, "Custom Range");
}

TEST(DatePresetHelper, ApplyPresetRunsTheOperationOfTheLabelOnly)
{
    bx::ScopedManualClock clock(localMs({2024, 3, 5}));
    for (const QString& label : DatePresets::labels()) {
        Reported r;
        const bool ran = DatePresetHelper::applyPreset(label, [&r](QDate s, QDate e, const QString& l) { r = {s, e, l, r.calls + 1}; });
        // A custom range has no dates that follow from today, so its label gives false and no
        // callback. Each other label has to run one operation that reports that same label.
        EXPECT_EQ(ran, label != DatePresets::customRange) << label.toStdString();
        EXPECT_EQ(r.calls, ran ? 1 : 0);
        if (ran) {
            EXPECT_EQ(r.label, label);
        }
    }
    // The label is matched with its case, so "today" is not "Today". FAIL() in the callback fails
    // the test if anything runs after all.
    EXPECT_FALSE(DatePresetHelper::applyPreset("today", [](QDate, QDate, const QString&) { FAIL(); }));
}

TEST(DatePresetHelper, FormatDateIsYearFirstWithTwoDigitMonthAndDay)
{
    EXPECT_EQ(DatePresetHelper::formatDate({2024, 3, 5}), "2024-03-05");
    EXPECT_EQ(DatePresetHelper::formatDate({2023, 12, 31}), "2023-12-31");
}

TEST(DatePresetHelper, ParseDateReadsDayFirstLenientlyElseIso)
{
    struct Case {
        std::optional<QString> text;
        std::optional<QDateTime> expected;
    };
    const QTime midnight(0, 0);
    // Day-first numbers out of range roll over: 32 January becomes 1 February, and month 13 of
    // 2024 becomes January 2025. A time behind a day-first date is dropped, while an ISO text
    // keeps it, so 10:30 at +05:30 is 05:00 UTC. Slashes, a missing first number, letters in place
    // of the month and the word "null" give no date.
    const std::vector<Case> cases{
        {QString("05-03-2024"), QDateTime({2024, 3, 5}, midnight)},
        {QString("2024-03-05"), QDateTime({2024, 3, 5}, midnight)},
        {QString("05-03-2024 10:30"), QDateTime({2024, 3, 5}, midnight)},
        {QString("32-01-2024"), QDateTime({2024, 2, 1}, midnight)},
        {QString("01-13-2024"), QDateTime({2025, 1, 1}, midnight)},
        {QString("5-3-2024"), QDateTime({2024, 3, 5}, midnight)},
        {QString("2024-03-05 10:30:00"), QDateTime({2024, 3, 5}, QTime(10, 30))},
        {QString("2024-03-05T10:30:00Z"), QDateTime({2024, 3, 5}, QTime(10, 30), Qt::UTC)},
        {QString("2024-03-05T10:30:00+05:30"), QDateTime({2024, 3, 5}, QTime(5, 0), Qt::UTC)},
        {QString("null"), std::nullopt},
        {QString(""), std::nullopt},
        {std::nullopt, std::nullopt},
        {QString("05/03/2024"), std::nullopt},
        {QString("-05-03"), std::nullopt},
        {QString("12-ab-2024"), std::nullopt},
        {QString("March 5"), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.value_or("<none>").toStdString());
        const std::optional<QDateTime> got = DatePresetHelper::parseDate(c.text);
        // Once both sides agree on whether there is a date, testing got alone is enough before
        // expected is read below.
        ASSERT_EQ(got.has_value(), c.expected.has_value());
        if (got) {
            EXPECT_EQ(got->toMSecsSinceEpoch(), c.expected->toMSecsSinceEpoch());
        }
    }
}

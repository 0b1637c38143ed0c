/*
 * Pins down the small helpers for title case, first-match search and spacer widgets. They are
 * plain functions that share no state, so the tests feed them values and compare the results, edge
 * cases such as empty input and negative sizes included.
 */
#include "app/widget/common/iterable_extension.h"
#include "app/widget/common/sized_box_num_utils.h"
#include "app/widget/common/string_title_case_extension.h"

#include <QList>
#include <QString>
#include <gtest/gtest.h>
#include <list>
#include <map>
#include <memory>
#include <vector>

TEST(StringTitleCase, KeepsSpacingAndCasesEachWord)
{
    // Only a space starts a new word: the letters after the tab and the line break stay lower
    // case. Repeated and outer spaces are kept as they are. The accented literals are split
    // because a hex escape in C++ runs on through following hex digits and would swallow the c.
    const std::pair<QString, QString> cases[] = {
        {"", ""},
        {"hELLO wORLD", "Hello World"},
        {"a  b", "A  B"},
        {"x", "X"},
        {" leading and trailing ", " Leading And Trailing "},
        {"tab\tsep line\nbreak", "Tab\tsep Line\nbreak"},
        {"MARUTI suzuki", "Maruti Suzuki"},
        {"2wheeler", "2wheeler"},
        {QString::fromUtf8("\xC3\xA9" "cole \xC3\x89" "T" "\xC3\x89"), QString::fromUtf8("\xC3\x89" "cole \xC3\x89" "t" "\xC3\xA9")},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(StringTitleCaseExtension::toTitleCase(in), out) << in.toStdString();
}

TEST(FirstWhereOrNull, FirstMatchInOrderOrNothing)
{
    const QList<int> empty;
    // The predicate accepts anything, so the empty list alone accounts for the missing result.
    EXPECT_FALSE(IterableExtension::firstWhereOrNull(empty, [](int) { return true; }));

    int calls = 0;
    const auto even = [&](int n) {
        ++calls;
        return n % 2 == 0;
    };
    const QList<int> numbers{1, 2, 3, 4};
    EXPECT_EQ(IterableExtension::firstWhereOrNull(numbers, even), 2);
    EXPECT_EQ(calls, 2) << "the walk stops at the first match";
    EXPECT_FALSE(IterableExtension::firstWhereOrNull(QList<int>{1, 3, 5}, even));

    // Any iterable, in its own iteration order.
    const std::map<int, QString> byId{{30, "c"}, {10, "a"}, {20, "b"}};
    // A std::map walks its keys in ascending order, 10, 20, 30, so the first key above 15 is 20,
    // although 30 was listed first.
    const auto found = firstWhereOrNullHelper(byId, [](const auto& entry) { return entry.first > 15; });
    ASSERT_TRUE(found);
    EXPECT_EQ(found->second, "b");
    const std::list<QString> names{"Asha", "Ravi", "Arjun"};
    EXPECT_EQ(firstWhereOrNullHelper(names, [](const QString& s) { return s.startsWith('R'); }), QString("Ravi"));

    struct Line {
        int id;
        QString name;
    };
    const std::vector<Line> lines{{1, "Oil"}, {2, "Filter"}};
    EXPECT_EQ(firstWhereOrNullHelper(lines, [](const Line& l) { return l.id == 2; })->name, "Filter");
}

TEST(SizedBoxNumUtils, SpacersFromAnyNumber)
{
    std::unique_ptr<QWidget> high(SizedBoxNumUtils::sbh(12));
    std::unique_ptr<QWidget> wide(SizedBoxNumUtils::sbw(8.0f));
    std::unique_ptr<QWidget> rounded(SizedBoxNumUtils::sbh(12.6));
    // A negative size is clamped to 0, while 12.6 above is rounded to 13.
    std::unique_ptr<QWidget> none(SizedBoxNumUtils::sbw(-3));
    EXPECT_EQ(high->height(), 12);
    EXPECT_EQ(high->maximumHeight(), 12);
    EXPECT_EQ(wide->maximumWidth(), 8);
    EXPECT_EQ(rounded->height(), 13);
    EXPECT_EQ(none->maximumWidth(), 0);
}

/*
 * Checks the text side of a date field: the mask that puts dashes between digits as they are
 * typed, and the rules that judge, parse and print the result. The mask tests hand it an old and a
 * new value, as a field does on an edit, and compare the text and the caret it gives back. The
 * rule tests run tables of strings through digitError, parseStrict and readTyped, then check the
 * printed forms. Only plain values are involved, so no widget or event loop is needed.
 */
#include "tests/widget_fields/fields_test_support.h" // readable QStrings in failure messages

#include "app/widget/date/date_mask_input_formatter.h"
#include "app/widget/date/date_text_rules.h"

#include <gtest/gtest.h>
#include <vector>


namespace {

// Types `keys` one by one at the caret, as a field passes each edit through the mask.
TextEditingValue typeInto(TextEditingValue value, const QString& keys)
{
    const DateMaskInputFormatter mask;
    for (QChar k : keys) {
        // A negative cursor stands for no caret and counts as the end of the text.
        const int at = value.cursor < 0 ? int(value.text.size()) : value.cursor;
        TextEditingValue next{value.text.left(at) + k + value.text.mid(at), at + 1};
        // The masked value, not the raw edit, is the start for the next key. After "12" the key 0
        // makes the raw text "120" with the caret at 3; the mask returns "12-0" with the caret at
        // 4, and the next digit goes in there.
        value = mask(value, next);
    }
    return value;
}

} // namespace

TEST(DateMaskInputFormatter, DigitsGetDashesAsTheyComeAndTheCaretStaysAtTheEnd)
{
    struct Case {
        const char* keys;
        const char* text;
        int cursor;
    };
    // A dash comes with the digit that follows it, so "12" stays bare until a third digit. Eight
    // digits are the limit and a ninth is dropped. Letters and separators typed by hand leave no
    // trace of their own.
    const std::vector<Case> cases{
        {"1", "1", 1},
        {"12", "12", 2},
        {"120", "12-0", 4},
        {"1205", "12-05", 5},
        {"12052", "12-05-2", 7},
        {"12052024", "12-05-2024", 10},
        {"120520249", "12-05-2024", 10},
        {"12-05/2024", "12-05-2024", 10},
        {"1a2", "12", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        const TextEditingValue v = typeInto({}, QString::fromLatin1(c.keys));
        EXPECT_EQ(v.text, c.text);
        EXPECT_EQ(v.cursor, c.cursor);
    }
}

TEST(DateMaskInputFormatter, DeletionsPassAndAPasteIsMasked)
{
    const DateMaskInputFormatter mask;
    // Deleting the dash of 12-05 leaves 1205 as it is; the next digit masks it again.
    const TextEditingValue deleted = mask({"12-05", 5}, {"1205", 2});
    EXPECT_EQ(deleted, (TextEditingValue{"1205", 2}));
    EXPECT_EQ(mask(deleted, {"12053", 5}).text, "12-05-3");
    // The mask groups digits by position, 2-2-4, and does not reorder a year-first date. Reporting
    // the odd month 24 is left to digitError, which has this very text in its table.
    EXPECT_EQ(mask({}, {"2024-03-05", 10}), (TextEditingValue{"20-24-0305", 10}));
    // A digit typed in the middle keeps the caret after it, past the dash that follows.
    EXPECT_EQ(mask({"1-05", 1}, {"12-05", 2}), (TextEditingValue{"12-05", 3}));
    // The raw caret 5 lies right behind the new digit; the dash at index 5 is stepped over, which
    // gives 6.
    EXPECT_EQ(mask({"12-5-2024", 4}, {"12-05-2024", 5}).cursor, 6);
}

TEST(DateTextRules, DigitRulesNameTheFirstMistake)
{
    struct Case {
        const char* text;
        const QString& error;
    };
    const QString none;
    // A part is judged once it has all its digits: "3" passes but "32" fails, and the year 202 is
    // not yet out of range. Parts are checked from the left, so 20-24-0305 reports the month
    // although its year is too early as well. Both ends of 1900 to 2100 are allowed. 29 February
    // fails in 1900, which divides by 100 but not by 400, and passes in 2000.
    const std::vector<Case> cases{
        {"3", none},
        {"32", DateTextRules::invalidDay},
        {"00", DateTextRules::invalidDay},
        {"12-13", DateTextRules::invalidMonth},
        {"12-00", DateTextRules::invalidMonth},
        {"31-04-2024", DateTextRules::invalidDayForMonth},
        {"30-02-2024", DateTextRules::invalidDayForMonth},
        {"29-02-2023", DateTextRules::invalidDayForMonth},
        {"29-02-1900", DateTextRules::invalidDayForMonth},
        {"29-02-2024", none},
        {"29-02-2000", none},
        {"12-05-1899", DateTextRules::invalidYear},
        {"12-05-2101", DateTextRules::invalidYear},
        {"01-01-1900", none},
        {"31-12-2100", none},
        {"20-24-0305", DateTextRules::invalidMonth},
        {"12-05-202", none},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(DateTextRules::digitError(QString::fromLatin1(c.text)), c.error);
    }
}

TEST(DateTextRules, StrictPatternsAndTheFourDigitYear)
{
    struct Case {
        const char* text;
        std::optional<QDateTime> strict;
        std::optional<QDateTime> typed;
        bool yearIncomplete;
    };
    const QTime midnight(0, 0);
    // The two readers differ only on short years: parseStrict takes 12-05-202 as the year 202,
    // while readTyped gives no date and sets yearIncomplete. The flag follows the form of the
    // text, not a successful parse, as 31-02-2 shows. Mixed separators, trailing text and hour 13
    // with PM are refused by both.
    const std::vector<Case> cases{
        {"12-05-2024", QDateTime({2024, 5, 12}, midnight), QDateTime({2024, 5, 12}, midnight), false},
        {"05/03/2024", QDateTime({2024, 3, 5}, midnight), QDateTime({2024, 3, 5}, midnight), false},
        {"05-03-2024, 02:30 PM", QDateTime({2024, 3, 5}, QTime(14, 30)), QDateTime({2024, 3, 5}, QTime(14, 30)), false},
        {"05/03/2024, 12:05 AM", QDateTime({2024, 3, 5}, QTime(0, 5)), QDateTime({2024, 3, 5}, QTime(0, 5)), false},
        {"12-05-202", QDateTime({202, 5, 12}, midnight), std::nullopt, true},
        {"12-05-2", QDateTime({2, 5, 12}, midnight), std::nullopt, true},
        {"31-02-2", std::nullopt, std::nullopt, true},
        {"12-05", std::nullopt, std::nullopt, false},
        {"12-05-2024, 13:00 PM", std::nullopt, std::nullopt, false},
        {"12-05/2024", std::nullopt, std::nullopt, false},
        {"12-05-2024 extra", std::nullopt, std::nullopt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const QString text = QString::fromLatin1(c.text);
        EXPECT_EQ(DateTextRules::parseStrict(text), c.strict);
        const DateTextRules::TypedDate typed = DateTextRules::readTyped(text);
        EXPECT_EQ(typed.date, c.typed);
        EXPECT_EQ(typed.yearIncomplete, c.yearIncomplete);
    }
}

TEST(DateTextRules, TextFormsOfAValue)
{
    // The second argument adds the time on a 12-hour clock, where hour 0 prints as 12 AM and hour
    // 12 as 12 PM.
    EXPECT_EQ(DateTextRules::format(QDateTime({2024, 3, 5}, QTime(14, 30)), false), "05-03-2024");
    EXPECT_EQ(DateTextRules::format(QDateTime({2024, 3, 5}, QTime(14, 30)), true), "05-03-2024, 02:30 PM");
    EXPECT_EQ(DateTextRules::format(QDateTime({2024, 3, 5}, QTime(0, 5)), true), "05-03-2024, 12:05 AM");
    EXPECT_EQ(DateTextRules::format(QDateTime({2024, 3, 5}, QTime(12, 0)), true), "05-03-2024, 12:00 PM");
}

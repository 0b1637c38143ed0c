// The body's amount text and the money fields' input rule.

#include "app/widget/controller/custom_list_controller.h"
#include "app/widget/fields/decimal_input_formatter.h"
#include "app/widget/screen/jobsheet/garage/generic/generic_jobsheet_form.h"

#include <gtest/gtest.h>

namespace {

TEST(AmountText, WholeAmountsHaveNoDecimalsOthersTwoWithOneTrailingZeroDropped)
{
    struct Case {
        double amount;
        const char* text;
    };
    const Case cases[] = {{1500.0, "1500"}, {12.50, "12.5"}, {0.10, "0.1"},  {12.05, "12.05"}, {0.0, "0"},      {-5.5, "-5.5"},
                          {1234.567, "1234.57"},
                          // Rounded to cents first: no "13.0" and no negative zero.
                          {12.996, "13"}, {-0.001, "0"}, {-0.0, "0"}, {1234567.0, "1234567"}};
    for (const Case& t : cases)
        EXPECT_EQ(GenericJobsheetForm::_formatCurrency(t.amount), QString::fromLatin1(t.text)) << t.amount;
}

TEST(MoneyInput, DigitsWithOnePointAndAtMostTwoDecimals)
{
    const DecimalInputFormatter money;
    struct Case {
        const char* text;
        bool accepted;
    };
    const Case cases[] = {{"", true},     {"5", true},     {"12.", true},  {"12.5", true}, {"0.05", true}, {".5", true},
                          {"12a", false}, {"1.234", false}, {"1.2.3", false}, {"-5", false}, {"1,000", false}, {"1e3", false}};
    for (const Case& t : cases)
        EXPECT_EQ(money.accepts(QString::fromLatin1(t.text)), t.accepted) << t.text;
    // A refused edit keeps the text as it was.
    const TextEditingValue before{QStringLiteral("12"), 2};
    EXPECT_EQ(money(before, {QStringLiteral("12a"), 3}), before);
    EXPECT_EQ(money(before, {QStringLiteral("12.5"), 4}).text, QStringLiteral("12.5"));
}

TEST(ReminderMatch, IdsThenNamesThenTheNumberInTheName)
{
    using Entry = RemindermonthListReminderMonth;
    const auto entry = [](std::optional<qint64> id, const char* name) {
        Entry e;
        e.id = id;
        e.name = QString::fromUtf8(name);
        return e;
    };
    const QList<Entry> days = CustomListController::staticReminderDaysList();
    // A stored month with the id 3 shows as the third day interval.
    auto shown = GenericJobsheetForm::_matchReminderEntry(days, entry(3, "3 Months"), true);
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->name, QStringLiteral("90 Days"));
    // Months: the name trimmed and lower-cased.
    const QList<Entry> months{entry(11, "1 Month"), entry(16, "6 Months")};
    shown = GenericJobsheetForm::_matchReminderEntry(months, entry(std::nullopt, " 6 months "), false);
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->id, 16);
    // Days compare names exactly, then by the number they carry.
    const QList<Entry> spelt{entry(40, "30 days (1 month)"), entry(41, "60 days")};
    shown = GenericJobsheetForm::_matchReminderEntry({entry(40, "30days"), entry(41, "60days")}, entry(std::nullopt, "30 Days"), true);
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->id, 40);
    // Nothing matches: the stored entry itself.
    shown = GenericJobsheetForm::_matchReminderEntry(spelt, entry(99, "Weekly"), true);
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->id, 99);
    EXPECT_FALSE(GenericJobsheetForm::_matchReminderEntry(spelt, std::nullopt, true));
}

} // namespace

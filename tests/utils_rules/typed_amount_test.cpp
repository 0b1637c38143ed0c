/*
 * Checks how typed text becomes an amount, which amounts may be sent, and how amounts are shown
 * with a currency symbol. The main table passes the symbol and the sign rule explicitly; the later
 * tests leave them out and so depend on the active currency, which CurrencyHelper changes from a
 * country. That state is why the tests run on StoreTest, which opens an empty store before each
 * test and resets the registry after it.
 */
#include "app/utils/money/typed_amount.h"

#include "app/core/country/currency_helper.h"
#include "tests/utils_rules/rules_test_support.h"

#include <gtest/gtest.h>

#include <cmath>

using bx::money::AmountRules;
using bx::money::readTypedAmount;

namespace {

class TypedAmountTest : public rules_test::StoreTest {};

const QString kNotAnAmount = QStringLiteral("Enter a valid amount");
const QString kNegative = QStringLiteral("Amount cannot be negative");
const QString kTooLarge = QStringLiteral("Amount is too large");

// Commas must form a whole grouping, Indian or Western: 1,00,000.50 and 100,000.50 both read as
// 100000.5, while 123,45,678 mixes the two and is refused. The sign may stand on either side of
// the symbol.
TEST_F(TypedAmountTest, AcceptedAndRefusedForms)
{
    const struct {
        const char* text;
        bool allowNegative;
        double value;
        QString error;
        // Tells empty input from a typed zero: both have value 0 and no error, but only text
        // without content sets this.
        bool blank = false;
    } cases[] = {
        {"1,000", false, 1000, {}},
        {"1,00,000.50", false, 100000.5, {}},
        {"100,000.50", false, 100000.5, {}},
        {"12,34,567.25", false, 1234567.25, {}},
        {" 12.5 ", false, 12.5, {}},
        {"₹250", false, 250, {}},
        {"₹ 250", false, 250, {}},
        {".5", false, 0.5, {}},
        {"7.", false, 7, {}},
        {"-5", true, -5, {}},
        {"₹-5", true, -5, {}},
        {"- ₹5", true, -5, {}},
        {"+0.40", true, 0.4, {}},
        {"-5", false, 0, kNegative},
        {"-0", false, 0, {}},
        {"12a", false, 0, kNotAnAmount},
        {"abc", false, 0, kNotAnAmount},
        {"1.2.3", false, 0, kNotAnAmount},
        {"1,0000", false, 0, kNotAnAmount},
        {"10,00", false, 0, kNotAnAmount},
        {",100", false, 0, kNotAnAmount},
        {"1,,000", false, 0, kNotAnAmount},
        {"123,45,678", false, 0, kNotAnAmount},
        {"1,000.5,0", false, 0, kNotAnAmount},
        {".", false, 0, kNotAnAmount},
        {"₹", false, 0, kNotAnAmount},
        {"--5", true, 0, kNotAnAmount},
        {"$5", false, 0, kNotAnAmount},
        {"1e3", false, 0, kNotAnAmount},
        {"1e308", false, 0, kNotAnAmount},
        {"inf", false, 0, kNotAnAmount},
        {"nan", false, 0, kNotAnAmount},
        {"١٢", false, 0, kNotAnAmount},
        {"9999999999999.99", false, 9999999999999.99, {}},
        {"10000000000000", false, 0, kTooLarge},
        {"-10000000000000", true, 0, kTooLarge},
        {"", false, 0, {}, true},
        {"   ", false, 0, {}, true},
    };
    for (const auto& c : cases) {
        // The symbol is given here so that the table holds whichever currency is active; "$5" is
        // refused because it isn't this symbol.
        const auto read = readTypedAmount(QString::fromUtf8(c.text), {.allowNegative = c.allowNegative, .symbol = QStringLiteral("₹")});
        EXPECT_EQ(read.error, c.error) << c.text;
        EXPECT_EQ(read.value, c.value) << c.text;
        EXPECT_EQ(read.blank, c.blank) << c.text;
        // number() is empty for refused and for blank text, so a caller using it can't mistake the
        // 0 in value for a typed amount. "-0" without negatives allowed does yield a number.
        EXPECT_EQ(read.number().has_value(), c.error.isEmpty() && !c.blank) << c.text;
    }
    // Three hundred digits overflow no double here: the amount is still too large.
    EXPECT_EQ(readTypedAmount(QString(300, QLatin1Char('9'))).error, kTooLarge);
}

// The rupee is active at first, then US and AE replace it in turn. After the switch to US the old
// symbol is refused like any other stray character.
TEST_F(TypedAmountTest, TheSymbolIsTheActiveCurrencys)
{
    EXPECT_EQ(readTypedAmount(QStringLiteral("₹1,200")).value, 1200);
    EXPECT_EQ(readTypedAmount(QStringLiteral("$1,200")).error, kNotAnAmount);
    CurrencyHelper::setCurrencyFromCountryObject(rules_test::country("US"));
    EXPECT_EQ(readTypedAmount(QStringLiteral("$1,200")).value, 1200);
    EXPECT_EQ(readTypedAmount(QStringLiteral("₹1,200")).error, kNotAnAmount);
    // This symbol contains a dot of its own, so it has to be taken off before the decimal point is
    // looked for: what remains is 15.25.
    CurrencyHelper::setCurrencyFromCountryObject(rules_test::country("AE"));
    EXPECT_EQ(readTypedAmount(QStringLiteral("د.إ 15.25")).value, 15.25);
}

TEST_F(TypedAmountTest, OnlyFiniteAmountsTheServerHoldsAreSendable)
{
    EXPECT_TRUE(bx::money::isSendableAmount(0));
    EXPECT_TRUE(bx::money::isSendableAmount(-9999999999999.99));
    // volatile keeps the compiler from working out the overflow itself. big + big is infinity at
    // run time, and infinity minus infinity is NaN, so the next lines cover both kinds of
    // non-finite value.
    volatile double big = 1e308;
    EXPECT_FALSE(bx::money::isSendableAmount(big + big));
    EXPECT_FALSE(bx::money::isSendableAmount((big + big) - (big + big)));
    EXPECT_FALSE(bx::money::isSendableAmount(big));
    // Finite but past the limit: the largest amount accepted above is 9999999999999.99, just under
    // 1e13.
    EXPECT_FALSE(bx::money::isSendableAmount(2e13));
}

TEST_F(TypedAmountTest, AnAmountThatNamesItsCurrencyKeepsItsSymbolWhenShown)
{
    // India's currency is active.
    EXPECT_EQ(CurrencyHelper::formatAmountWithCurrency(QStringLiteral("$12")), "$12");
    // The symbol stays, while the space and the grouping comma go: "£ 1,250.50" becomes
    // "£1250.50".
    EXPECT_EQ(CurrencyHelper::formatAmountWithCurrency(QStringLiteral("£ 1,250.50")), "£1250.50");
    EXPECT_EQ(CurrencyHelper::formatAmountWithCurrency(QStringLiteral("₹12")), "₹12");
    // "Rs" counts as the active rupee written in letters, so it is replaced by the symbol rather
    // than kept beside it.
    EXPECT_EQ(CurrencyHelper::formatAmountWithCurrency(QStringLiteral("Rs 99")), "₹99");
    EXPECT_EQ(CurrencyHelper::formatAmountWithCurrency(QStringLiteral("12")), "₹12");
}

} // namespace

// The voucher rules without a controller: two-decimal texts, the next number, the round-off
// and return-quantity checks, the setting, delete and export keys, a new party's phone.

#include "app/widget/screen/account/controllers/entry_rules.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using namespace entry_rules;

TEST(EntryRulesTest, TwoDecimalsRoundHalvesAwayFromZero)
{
    // The value decides, not its printed form. 0.125 is exact in binary, so it is a real tie and
    // goes to 0.13, and -0.125 to -0.13. 2.675 and 1.005 are stored slightly below what is
    // written, so they give 2.67 and 1.00. -0.001 rounds to zero and must lose its minus sign.
    const struct {
        double value;
        const char* text;
    } cases[] = {{100, "100.00"},  {9, "9.00"},     {-0.4, "-0.40"},   {0.125, "0.13"}, {-0.125, "-0.13"},
                 {2.675, "2.67"}, {1.005, "1.00"}, {-0.001, "0.00"}, {0, "0.00"},     {1234.5, "1234.50"}};
    for (const auto& c : cases)
        EXPECT_EQ(twoDecimals(c.value), QString::fromUtf8(c.text)) << c.value;
}

TEST(EntryRulesTest, NextNumberTakesTheRunBoundedByDashes)
{
    // The first run of digits with a dash or the end of the text on both sides is raised:
    // INV-042-24 becomes INV-043-24, and 12-2024 becomes 13-2024. Leading zeros keep the width
    // (009 to 010), and a run of nines may outgrow it (9 to 10). Digits that touch letters, as in
    // A12B, do not count.
    const struct {
        const char* last;
        std::optional<const char*> next;
    } cases[] = {{"SAL-009", "SAL-010"}, {"INV-042-24", "INV-043-24"}, {"099", "100"}, {"9", "10"},     {"A12B", std::nullopt},
                 {"INV-", std::nullopt}, {"12-2024", "13-2024"},        {"X-0-Y", "X-1-Y"}, {"", std::nullopt}};
    for (const auto& c : cases) {
        // An empty optional compares unequal to a string, so a missing number fails the check
        // below instead of being dereferenced.
        const auto next = nextVoucherNumber(QString::fromUtf8(c.last));
        if (c.next)
            EXPECT_EQ(next, QString::fromUtf8(*c.next)) << c.last;
        else
            EXPECT_EQ(next, std::nullopt) << c.last;
    }
}

TEST(EntryRulesTest, RoundOffAndReturnQuantities)
{
    // The fraction of the total decides the sign: 100.30 rounds down by -0.30, 100.70 up by +0.30.
    // The ±0.99 limit is reported ahead of the sign, so 1.20 gets the limit text for both totals.
    // A wrong sign blocks at 100.30 but merely warns at 100.70, while leaving the limit blocks in
    // both rows. Zero passes without a message.
    const struct {
        double total, roundOff;
        const char* error;
        const char* message;
        bool blocks;
    } roundOffs[] = {
        {100.30, 0.30, "Round off should be negative when decimal ≤ 0.50. Suggested: -0.30", "Round off should be negative. Suggested: -0.30", true},
        {100.70, -0.30, "Round off should be positive when decimal > 0.50. Suggested: +0.30", "Round off should be positive. Suggested: +0.30", false},
        {100.30, 1.20, "Round off must be within ±0.99. Suggested: -0.30", "Round off must be within ±0.99", true},
        {100.70, 1.20, "Round off must be within ±0.99. Suggested: +0.30", "Round off must be within ±0.99", true},
        {100.30, 0, "", "", false},
        {100.30, -0.30, "", "", false},
        {100.70, 0.30, "", "", false},
        {100.50, 0.50, "Round off should be negative when decimal ≤ 0.50. Suggested: +0.50", "Round off should be negative. Suggested: +0.50", true},
    };
    for (const auto& c : roundOffs) {
        // Transport and discount are zero here, so the fraction is that of the total itself.
        const RoundOffCheck check = roundOffCheckOf(c.total, 0, 0, c.roundOff);
        EXPECT_EQ(check.error, QString::fromUtf8(c.error)) << c.total << " " << c.roundOff;
        EXPECT_EQ(check.message, QString::fromUtf8(c.message)) << c.total << " " << c.roundOff;
        EXPECT_EQ(check.blocks, c.blocks) << c.total << " " << c.roundOff;
    }
    // Transport and discount move the total the rule looks at: 100 + 0.70 - 0.40.
    EXPECT_EQ(roundOffCheckOf(100, 0.70, 0.40, 0.30).message, QStringLiteral("Round off should be negative. Suggested: -0.30"));

    // The limit is inclusive: 3 of 3 passes, 4 of 3 does not. Zero and negative quantities share
    // one text, an empty name is replaced by "Item", and the limit is printed without needless
    // decimals (3, but 2.25).
    const struct {
        const char* name;
        double quantity, max;
        std::optional<const char*> message;
    } returns[] = {
        {"Oil Filter", 4, 3, "Return quantity for \"Oil Filter\" cannot exceed original quantity (3)"},
        {"Oil Filter", 2.5, 2.25, "Return quantity for \"Oil Filter\" cannot exceed original quantity (2.25)"},
        {"Oil Filter", 0, 3, "Return quantity for \"Oil Filter\" must be greater than 0"},
        {"", -1, 3, "Return quantity for \"Item\" must be greater than 0"},
        {"Oil Filter", 3, 3, std::nullopt},
        {"Brake Pad", 500, 999999, std::nullopt},
    };
    for (const auto& c : returns) {
        const auto problem = returnQuantityProblem(QString::fromUtf8(c.name), c.quantity, c.max);
        if (c.message)
            EXPECT_EQ(problem, QString::fromUtf8(*c.message)) << c.quantity;
        else
            EXPECT_EQ(problem, std::nullopt) << c.quantity;
    }
}

TEST(EntryRulesTest, KeysOfEachType)
{
    EXPECT_EQ(voucherSettingTypeOf(QStringLiteral("Credit Note"), true), QStringLiteral("credit_note_with_stock"));
    EXPECT_EQ(voucherSettingTypeOf(QStringLiteral("Credit Note"), false), QStringLiteral("credit_note_without_stock"));
    EXPECT_EQ(voucherSettingTypeOf(QStringLiteral("Debit Note"), false), QStringLiteral("debit_note_without_stock"));
    // The key is compared letter for letter, so its spelling has to stay as it is here.
    EXPECT_EQ(voucherSettingTypeOf(QStringLiteral("Estimate/Sales Order"), true), QStringLiteral("sales_order_performa_eastimate"));
    // A type without a setting gives an empty string, whereas a type without an export gives an
    // empty optional further down.
    EXPECT_EQ(voucherSettingTypeOf(QStringLiteral("CashBank"), true), QString());

    EXPECT_EQ(deleteTypeKeyOf(QStringLiteral("Expense")), QStringLiteral("expense"));
    EXPECT_EQ(deleteTypeKeyOf(QStringLiteral("Bank")), QStringLiteral("cash_bank"));
    EXPECT_EQ(deleteTypeKeyOf(QStringLiteral("Purchase Order")), QStringLiteral("estimate_purchase"));
    // A type with no key of its own falls back to its name in lower case with an underscore for
    // the space.
    EXPECT_EQ(deleteTypeKeyOf(QStringLiteral("Some Type")), QStringLiteral("some_type"));

    EXPECT_EQ(exportEndpointOf(QStringLiteral("GstExpense")), QStringLiteral("gst_expense_export"));
    EXPECT_EQ(exportEndpointOf(QStringLiteral("CashBank")), std::nullopt);
    using Params = QList<QPair<QString, QString>>;
    // Missing dates and an empty search leave no parameter behind. The list also fixes the order
    // of the pairs.
    EXPECT_EQ(exportParametersOf(QStringLiteral("Debit Note"), std::nullopt, std::nullopt, {}, true, QStringLiteral("excel")),
              (Params{{QStringLiteral("stock_status"), QStringLiteral("With Stock")}, {QStringLiteral("format"), QStringLiteral("excel")}}));
    // The stock flag is true here as well, yet Sales sends no stock_status, so the flag alone does
    // not add it.
    EXPECT_EQ(exportParametersOf(QStringLiteral("Sales"), QStringLiteral("2024-12-01"), QStringLiteral("2024-12-31"), QStringLiteral("ram"), true,
                                 QStringLiteral("pdf")),
              (Params{{QStringLiteral("start_date"), QStringLiteral("2024-12-01")},
                      {QStringLiteral("end_date"), QStringLiteral("2024-12-31")},
                      {QStringLiteral("search"), QStringLiteral("ram")},
                      {QStringLiteral("format"), QStringLiteral("pdf")}}));
}

TEST(EntryRulesTest, NewPartyPhoneAndNames)
{
    // The twelve digits 919876543210 lose their leading 91. Eleven digits with a leading zero stay
    // whole.
    EXPECT_EQ(partyPhoneDigits(QStringLiteral("+91 98765 43210")), QStringLiteral("9876543210"));
    EXPECT_EQ(partyPhoneDigits(QStringLiteral("09876543210")), QStringLiteral("09876543210"));
    EXPECT_EQ(partyPhoneDigits(QStringLiteral("9198765432")), QStringLiteral("9198765432")) << "ten digits keep their 91";

    // With the company name alone filled in, that name also serves as the party's name.
    const CustomerListData acme{.companyName = QStringLiteral("Acme")};
    const nlohmann::ordered_json body = partyCreationBodyOf(acme, QStringLiteral("Purchase"), QStringLiteral("+971"));
    EXPECT_EQ(body["type"], "vendor");
    EXPECT_EQ(body["name"], "Acme");
    EXPECT_EQ(body["company_name"], "Acme");
    EXPECT_EQ(body["country_code"], "+971");
    // An ordered_json keeps its keys in insertion order, so this checks their order too. Fields
    // the party left empty still have their keys.
    std::vector<std::string> keys;
    for (const auto& [key, value] : body.items())
        keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"type", "name", "company_name", "countryCode", "country_code", "business_countrycode", "mobile_number",
                                              "business_phoneno", "gst_number", "email", "address", "city", "state"}));
    // With neither name given, the body still needs one and takes "Party".
    EXPECT_EQ(partyCreationBodyOf(CustomerListData{}, QStringLiteral("Sales"), QStringLiteral("+91"))["name"], "Party");
    // Notes follow the side they correct: a credit note creates a customer, a debit note a vendor,
    // as a purchase does.
    EXPECT_EQ(partyCreationBodyOf(CustomerListData{}, QStringLiteral("Credit Note"), QStringLiteral("+91"))["type"], "customer");
    EXPECT_EQ(partyCreationBodyOf(CustomerListData{}, QStringLiteral("Debit Note"), QStringLiteral("+91"))["type"], "vendor");
}

} // namespace

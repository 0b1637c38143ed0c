// What the report screens show of the day-book, ledger, final-account and GST rows: voucher
// colours and badges, balance texts with their side, ledger titles, final-account amounts and
// GST invoice numbers, and the final-account report kinds.

#include "app/models/entity/account_ledger_report_entity.h"
#include "app/models/entity/day_book_entity.h"
#include "app/models/entity/final_account_report_entity.h"
#include "app/models/entity/gst_report_entity.h"
#include "app/core/country/currency_helper.h"
#include "app/widget/screen/account/report/report_common_widgets.h"
#include "platform/state/registry.h"
#include "tests/models/json_test_support.h"

#include <gtest/gtest.h>

namespace report_display_helpers_test {

using bx::test::decodeQuoted;
using Json = nlohmann::ordered_json;

// Every row is wrapped in a whole {'data':[...]} reply and decoded before its display method is
// called, so the tests see the field types the record really holds. Amounts and colours are also
// affected by how the value was read, not only by how it is formatted. The ledger tests that show
// money share one currency symbol, set anew by their fixture; the remaining tests need no shared
// state.
DayBookItem dayBookLine(std::string_view line)
{
    // value() throws if the reply had no data list. The line is returned by value because the
    // decoded entity is gone when this statement ends.
    return decodeQuoted<DayBookEntity>("{'data':[" + std::string(line) + "]}").data.value().at(0);
}

TEST(DayBookDisplay, VoucherColoursBadgesAndReceipts)
{
    // Colours are 0xAARRGGBB with full alpha. The rows show that case and a leading blank don't
    // matter, and that an unknown type and a missing one share the same grey.
    const struct {
        const char* line;
        QRgb color;
    } cases[] = {
        {"{'voucher_type':'Payment In'}", 0xFF0D9488},
        {"{'voucher_type':'Payment Out'}", 0xFFDC2626},
        {"{'voucher_type':'Receipt'}", 0xFF0D9488},
        {"{'voucher_type':'Credit Note'}", 0xFF0284C7},
        {"{'voucher_type':'Debit Note'}", 0xFFE11D48},
        {"{'voucher_type':' Journal'}", 0xFFD97706},
        {"{'voucher_type':'Sales Return'}", 0xFF16A34A},
        {"{'voucher_type':'Tax Invoice'}", 0xFF16A34A},
        {"{'voucher_type':'PURCHASE'}", 0xFF2563EB},
        {"{'voucher_type':'Contra'}", 0xFF7C3AED},
        {"{'voucher_type':'Expense'}", 0xFFDC2626},
        {"{'voucher_type':'Opening'}", 0xFF6B7280},
        {"{}", 0xFF6B7280},
    };
    for (const auto& c : cases)
        EXPECT_EQ(dayBookLine(c.line).voucherColor(), c.color) << c.line;

    // A badge keeps the red, green and blue of the voucher and lowers alpha to 0x1F: 0xFF16A34A
    // becomes 0x1F16A34A. The u suffix is needed because these literals would fit a signed int,
    // while QRgb is unsigned.
    EXPECT_EQ(dayBookLine("{'voucher_type':'Sales'}").badgeBgColor(), 0x1F16A34Au);
    EXPECT_EQ(dayBookLine("{}").badgeBgColor(), 0x1F6B7280u);
    // Further words after "receipt" are accepted. Payment In has the same colour as a receipt but
    // is not one, so the colour can't stand in for this test.
    EXPECT_TRUE(dayBookLine("{'voucher_type':' Receipt'}").isReceipt());
    EXPECT_TRUE(dayBookLine("{'voucher_type':'RECEIPT voucher'}").isReceipt());
    EXPECT_FALSE(dayBookLine("{'voucher_type':'Payment In'}").isReceipt());
    EXPECT_FALSE(dayBookLine("{}").isReceipt());
}

// formatCurrencyValue takes its symbol from the shared CurrencyHelper controller, so every test of
// this fixture starts with the rupee sign set.
class LedgerDisplay : public ::testing::Test {
protected:
    void SetUp() override { CurrencyHelper::controller()->activeSymbol.set(QStringLiteral("₹")); }
    // Runs after a failed test too, so what one test left in the registry doesn't reach the next.
    void TearDown() override { bx::Registry::instance().reset(); }

    static AccountLedgerData row(std::string_view json) { return decodeQuoted<AccountLedgerReportEntity>("{'data':[" + std::string(json) + "]}").data.value().at(0); }
};

TEST_F(LedgerDisplay, BalancesInTheBusinessCurrencyWithTheirSide)
{
    // opening chooses which of the two balances is shown. The side is trimmed, left out when
    // blank, and never shown without an amount: '1,250.00' with Cr gives an empty text. '1250.00'
    // is shown as 1250.0, so the second zero is already lost when the record is read.
    const struct {
        const char* row;
        bool opening;
        const char* expected;
    } cases[] = {
        {"{'closing':2500}", false, "₹2500"},
        {"{'closing':1500.5,'closing_type':' Dr '}", false, "₹1500.5 Dr"},
        {"{'closing':'1250.00','closing_type':'Cr'}", false, "₹1250.0 Cr"},
        {"{'closing':'1,250.00','closing_type':'Cr'}", false, ""},
        {"{'closing':1500.0,'closing_type':'  '}", false, "₹1500.0"},
        {"{'closing':0}", false, "₹0"},
        {"{'opening_type':'Dr'}", true, ""},
        {"{'opening':'','opening_type':'Dr'}", true, ""},
        {"{'opening':'-250','opening_type':'Cr'}", true, "₹-250 Cr"},
    };
    for (const auto& c : cases) {
        const AccountLedgerData r = row(c.row);
        // The expected texts hold the rupee sign as UTF-8 bytes and must be converted before
        // comparing.
        EXPECT_EQ(c.opening ? r.displayOpening(formatCurrencyValue) : r.displayClosing(formatCurrencyValue), QString::fromUtf8(c.expected)) << c.row;
    }
    // A formatter that gives "-" means no amount.
    const auto dash = [](const bx::json::AnyValue&) { return QStringLiteral("-"); };
    // The side Dr is dropped along with the amount, although the row has a closing of 5.
    EXPECT_EQ(row("{'closing':5,'closing_type':'Dr'}").displayClosing(dash), "");
    // A symbol of more than one character stands apart from the amount.
    CurrencyHelper::controller()->activeSymbol.set(QStringLiteral("Rs"));
    EXPECT_EQ(row("{'closing':2500,'closing_type':'Dr'}").displayClosing(formatCurrencyValue), "Rs 2500 Dr");
}

TEST_F(LedgerDisplay, FormatCurrencyValueKeepsTheDecimalsItCameWith)
{
    // Passes the value straight to the formatter without a record in between. A text thus arrives
    // as text: '1,234.50' loses its comma but keeps the final zero.
    const auto format = [](const char* json) {
        const bx::test::JsonDocument doc(bx::test::quoted(json));
        return formatCurrencyValue(bx::json::copyValue(doc.root()));
    };
    // An empty value, an empty text and blanks show nothing, whereas a real zero further down is
    // shown as an amount.
    EXPECT_EQ(formatCurrencyValue(bx::json::AnyValue()), "");
    EXPECT_EQ(format("''"), "");
    EXPECT_EQ(format("'   '"), "");
    EXPECT_EQ(format("0"), "₹0");
    EXPECT_EQ(format("'1,234.50'"), "₹1234.50");
    EXPECT_EQ(format("120.5"), "₹120.5");
}

TEST(LedgerDisplayName, FirstRealNameElseTheAccountNameElseNoName)
{
    const auto name = [](std::string_view json) {
        return decodeQuoted<AccountLedgerReportEntity>("{'data':[" + std::string(json) + "]}").data.value().at(0).displayAccountName();
    };
    // The placeholder company name is skipped, and the account name wins over the username in the
    // detail.
    EXPECT_EQ(name("{'company_name':'Unnamed Customer','cash_bank_account_detail':{'username':'ravi'},'account_name':'Cash'}"), "Cash");
    // The company name inside the detail comes before the account name, unlike the username there.
    EXPECT_EQ(name("{'company_name':' ','cash_bank_account_detail':{'company_name':' Apex Motors '},'account_name':'Cash'}"), "Apex Motors");
    EXPECT_EQ(name("{'company_name':' Shree Parts ','account_name':'Cash'}"), "Shree Parts");
    // The username gets its turn only after both other names turn out to be placeholders, which
    // are recognised in any case.
    EXPECT_EQ(name("{'company_name':'NO NAME','account_name':'unnamed customer','cash_bank_account_detail':{'username':' Ravi '}}"), "Ravi");
    EXPECT_EQ(name("{'account_name':'No Name'}"), "No Name");
    // With no real name left, the account name is shown after all, trimmed, even though it is a
    // placeholder.
    EXPECT_EQ(name("{'account_name':' Unnamed Customer '}"), "Unnamed Customer");
    // A list where the detail object is expected doesn't fail the reply; it counts as no detail.
    EXPECT_EQ(name("{'cash_bank_account_detail':[]}"), "No Name");
    EXPECT_EQ(name("{}"), "No Name");
}

TEST(FinalAccountDisplay, AmountsAndReportKinds)
{
    const auto amount = [](const char* json) {
        const bx::test::JsonDocument doc(bx::test::quoted(json));
        return FinalAccountGroup::parseAmountDouble(bx::json::copyValue(doc.root()));
    };
    // Commas and outer blanks are dropped before parsing, and exponents are understood, so '1e3'
    // gives 1000.
    EXPECT_DOUBLE_EQ(amount("'1,250.50'"), 1250.5);
    EXPECT_DOUBLE_EQ(amount("' -75.25 '"), -75.25);
    EXPECT_DOUBLE_EQ(amount("'1e3'"), 1000.0);
    EXPECT_DOUBLE_EQ(amount("7"), 7.0);
    EXPECT_DOUBLE_EQ(amount("-0.5"), -0.5);
    EXPECT_DOUBLE_EQ(amount("'abc'"), 0.0);
    // NaN would parse as a floating-point value, but the result has to stay finite and is
    // therefore 0, as for text that is no number.
    EXPECT_DOUBLE_EQ(amount("'NaN'"), 0.0);
    // A flag is not counted as 1.
    EXPECT_DOUBLE_EQ(amount("true"), 0.0);
    EXPECT_DOUBLE_EQ(amount("null"), 0.0);
    EXPECT_DOUBLE_EQ(amount("[1]"), 0.0);

    const FinalAccountReportEntity report = decodeQuoted<FinalAccountReportEntity>(
        "{'assets':[{'group_name':'Current Assets','accounts':[{'account_name':'Cash','amount':'12,000.75'},{'account_name':'Bank'}]}]}");
    // The reference points into report, which must stay alive while accounts is used; taken from a
    // temporary it would dangle.
    const QList<FinalAccountAccount>& accounts = report.assets.value().at(0).accounts.value();
    EXPECT_DOUBLE_EQ(accounts.at(0).doubleAmount(), 12000.75);
    // Bank has no amount key, which reads as 0 and not as an error.
    EXPECT_DOUBLE_EQ(accounts.at(1).doubleAmount(), 0.0);

    // Pins the numeric values, so reordering the enumerators fails here.
    EXPECT_EQ(int(FinalAccountReportType::balanceSheet), 0);
    EXPECT_EQ(int(FinalAccountReportType::trading), 1);
    EXPECT_EQ(int(FinalAccountReportType::profitLoss), 2);
    // The text form includes the type name, while the endpoint is a separate snake-case name:
    // trading gives FinalAccountReportType.trading here and trading_report below.
    EXPECT_EQ(finalAccountReportTypeText(FinalAccountReportType::trading), "FinalAccountReportType.trading");
    EXPECT_EQ(finalAccountReportTypeText(FinalAccountReportType::profitLoss), "FinalAccountReportType.profitLoss");
    EXPECT_EQ(finalAccountReportEndpoint(FinalAccountReportType::balanceSheet), "balance_sheet_report");
    EXPECT_EQ(finalAccountReportEndpoint(FinalAccountReportType::trading), "trading_report");
    EXPECT_EQ(finalAccountReportEndpoint(FinalAccountReportType::profitLoss), "profit_loss_report");
}

TEST(GstReportDisplay, InvoiceNumberOrDash)
{
    const auto shown = [](std::string_view row) {
        return decodeQuoted<GstReportEntity>("{'data':[" + std::string(row) + "]}").data.value().at(0).invoiceNumberDisplay();
    };
    // Blanks are ignored when looking for an empty number or the word null, but a real number is
    // returned untrimmed: '17 ' keeps its blank.
    EXPECT_EQ(shown("{'invoice_number':'   '}"), "-");
    EXPECT_EQ(shown("{'invoice_number':' null '}"), "-");
    EXPECT_EQ(shown("{'invoice_number':null}"), "-");
    EXPECT_EQ(shown("{}"), "-");
    EXPECT_EQ(shown("{'invoice_number':'17 '}"), "17 ");
    EXPECT_EQ(shown("{'invoice_number':17}"), "17");
    // Only the lower-case word counts as null, so this one is shown as an ordinary invoice number.
    EXPECT_EQ(shown("{'invoice_number':'NULL'}"), "NULL");
}

} // namespace report_display_helpers_test

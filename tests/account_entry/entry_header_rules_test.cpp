// The entry form's rules without a screen: the number and date labels, the names a party or
// account gets in each place, the suggestion filter, the amount texts and the single-entry
// export of each voucher type.

#include "app/widget/screen/account/entry_form/entry_form_rules.h"

#include <gtest/gtest.h>

namespace entry_header_rules_test {

using namespace entry_form;

TEST(EntryHeaderLabelsTest, DateAndNumberLabelsByTypeAndSetting)
{
    struct Case {
        const char* type;
        const char* date;
        const char* number;
    };
    for (const Case k : {Case{"Purchase Order", "Voucher Date", "Voucher Number"}, Case{"Purchase", "Purchase Date", "Purchase Number"},
                         Case{"Credit Note", "CN Date", "CN Number"}, Case{"Debit Note", "DN Date", "DN Number"},
                         Case{"Cash", "Voucher Date", "Voucher Number"}, Case{"Bank", "Voucher Date", "Voucher Number"},
                         Case{"Journal", "Voucher Date", "Voucher Number"}}) {
        const QString type = QString::fromUtf8(k.type);
        EXPECT_EQ(dateLabel(type), QString::fromUtf8(k.date)) << k.type;
        // The setting's default label and an empty one give the type's own.
        EXPECT_EQ(numberLabel(type, QStringLiteral("Voucher Number")), QString::fromUtf8(k.number)) << k.type;
        EXPECT_EQ(numberLabel(type, QString()), QString::fromUtf8(k.number)) << k.type;
        EXPECT_EQ(numberLabel(type, QStringLiteral("Bill No.")), QStringLiteral("Bill No.")) << k.type;
    }
}

CustomerListData account(const char* company, const char* user, const char* phone, const char* code = nullptr)
{
    CustomerListData p;
    if (company)
        p.companyName = QString::fromUtf8(company);
    if (user)
        p.username = QString::fromUtf8(user);
    if (phone)
        p.phoneno = QString::fromUtf8(phone);
    if (code)
        p.countryCode = QString::fromUtf8(code);
    return p;
}

TEST(EntryHeaderNamesTest, FiveNameRulesOfAPartyOrAccount)
{
    struct Case {
        CustomerListData p;
        const char* picked;
        const char* rePicked;
        const char* suggestion;
        const char* title;
        const char* phoneLine;
        const char* journal;
    };
    const Case cases[] = {
        {account(" Acme ", "Ravi", "98765", "91"), " Acme ", " Acme ", "Acme", "Acme", "+91 98765", " Acme "},
        {account("  ", " Ravi ", "98765", "+91"), " Ravi ", "  ", "Ravi", "Ravi +91 98765", "", " Ravi "},
        {account("", " Ravi ", "98765"), " Ravi ", "Ravi", "Ravi", "Ravi 98765", "", " Ravi "},
        {account(nullptr, "Ravi", ""), "Ravi", "Ravi", "Ravi", "Ravi", "", "Ravi"},
        {account(nullptr, nullptr, " 98765 "), "", "", "98765", " 98765", "", " 98765 "},
        {account("Acme", nullptr, ""), "Acme", "Acme", "Acme", "Acme", "", "Acme"},
    };
    for (const Case& k : cases) {
        const std::string who = k.p.companyName.value_or("-").toStdString() + "/" + k.p.username.value_or("-").toStdString();
        EXPECT_EQ(pickedName(k.p), QString::fromUtf8(k.picked)) << who;
        EXPECT_EQ(rePickedName(k.p), QString::fromUtf8(k.rePicked)) << who;
        EXPECT_EQ(suggestionText(k.p), QString::fromUtf8(k.suggestion)) << who;
        EXPECT_EQ(rowTitle(k.p), QString::fromUtf8(k.title)) << who;
        EXPECT_EQ(rowPhoneLine(k.p), QString::fromUtf8(k.phoneLine)) << who;
        EXPECT_EQ(journalPickedName(k.p), QString::fromUtf8(k.journal)) << who;
    }
    EXPECT_EQ(expenseShownName(account("", " Rent ", nullptr)), QStringLiteral("Rent"));
    EXPECT_EQ(expenseShownName(account("Shop Rent", " Rent ", nullptr)), QStringLiteral("Shop Rent"));
}

TEST(EntryHeaderNamesTest, TheFilterIgnoresCaseInNamesButNotInThePhone)
{
    const CustomerListData p = account("Ravi Traders", "Ravi Shinde", "98123 00057");
    for (const char* hit : {"", "ravi", "TRADERS", "shinde", "123 0"})
        EXPECT_TRUE(matchesAccountFilter(p, QString::fromUtf8(hit))) << hit;
    for (const char* miss : {"patil", " ravi", "x98123"})
        EXPECT_FALSE(matchesAccountFilter(p, QString::fromUtf8(miss))) << miss;
}

TEST(EntryHeaderAmountsTest, BillAndJournalAmountTexts)
{
    struct Case {
        double value;
        const char* bill;
    };
    for (const Case k : {Case{12, "12"}, Case{12.5, "12.5"}, Case{12.25, "12.25"}, Case{0.125, "0.13"}, Case{2.675, "2.67"}, Case{0, "0"},
                         Case{1500.1, "1500.1"}})
        EXPECT_EQ(amountText(k.value), QString::fromUtf8(k.bill)) << k.value;
    struct Saved {
        std::optional<double> value;
        const char* text;
    };
    for (const Saved k : {Saved{1500, "1500.0"}, Saved{0, ""}, Saved{std::nullopt, ""}, Saved{99.5, "99.5"}, Saved{0.1, "0.1"}, Saved{1234.56, "1234.56"}}) {
        const QString text = journalAmountText(k.value);
        EXPECT_EQ(text, QString::fromUtf8(k.text));
        if (k.value && *k.value != 0)
            EXPECT_EQ(text.toDouble(), *k.value) << "reads back";
    }
    const QString large = journalAmountText(1e21);
    EXPECT_EQ(large.toDouble(), 1e21) << large.toStdString();
}

TEST(EntryHeaderExportTest, EachTypesSingleExportAndItsParameter)
{
    struct Case {
        const char* type;
        const char* endpoint;
        const char* param;
    };
    for (const Case k : {Case{"Sales", "sale_single_export", "sale_id"}, Case{"Estimate/Sales Order", "estimate_sale_single_export", "sale_id"},
                         Case{"Purchase", "purchase_single_export", "purchase_id"},
                         Case{"Purchase Order", "estimate_purchase_single_export", "purchase_id"},
                         Case{"Credit Note", "credit_note_single_export", "credit_note_id"},
                         Case{"Debit Note", "debit_note_single_export", "debit_note_id"},
                         Case{"GstExpense", "gst_expense_single_export", "gst_expense_id"},
                         Case{"Cash", "cash_single_export", "cash_bank_voucher_id"}, Case{"Bank", "bank_single_export", "cash_bank_voucher_id"},
                         Case{"Journal", "journal_single_export", "journal_id"}, Case{"Expense", "", ""}}) {
        EXPECT_EQ(singleExportEndpoint(QString::fromUtf8(k.type)), QString::fromUtf8(k.endpoint)) << k.type;
        EXPECT_EQ(singleExportParamName(QString::fromUtf8(k.type)), QString::fromUtf8(k.param)) << k.type;
    }
}

} // namespace

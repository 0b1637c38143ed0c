// What lists and cards show of an accounting entry: the party name, also found in the party
// lists the customer controller has loaded, and the payment type.

#include "app/widget/controller/custom_list_controller.h"
#include "app/widget/screen/account/models/accounting_entry_entity.h"
#include "app/widget/screen/customer/controllers/generic_customer_controller.h"
#include "platform/state/registry.h"
#include "tests/models/json_test_support.h"
#include "tests/notifications/feature_test_support.h"
#include "tests/support/api_test_fixture.h"

#include <gtest/gtest.h>

namespace accounting_entry_display_test {

// Pins how an entry chooses the party name and the payment type it shows. Entries are built in
// code or decoded from short JSON, then asked for their text; names can also come from lists held
// by the registered customer controller, which the tests fill by hand. The order of checks
// matters, since the lists stay filled from one step to the next and the first steps need a
// registry without that controller. A null company or user name here leaves the field unset, while
// "" sets it to an empty text.
CustomerListData party(qint64 id, const char* company, const char* user = nullptr)
{
    CustomerListData p;
    p.id = id;
    if (company)
        p.companyName = QString::fromUtf8(company);
    if (user)
        p.username = QString::fromUtf8(user);
    return p;
}

// The entry carries an id and no name or detail, so a name it shows can only come from a loaded
// list.
AccountingEntryData withParty(qint64 id)
{
    AccountingEntryData e;
    e.partyUserId = id;
    return e;
}

class EntryDisplayTest : public bx::test::ApiTest {
protected:
    // The base fixture is set up first, then the registry and the stored list settings are
    // emptied, so no controller or setting of an earlier test can supply a name.
    void SetUp() override
    {
        ApiTest::SetUp();
        bx::Registry::instance().reset();
        CustomListController::settings().reset();
    }
    // The registry lets go of the controllers before pending deletes are flushed, and the base
    // fixture goes last because it was set up first.
    void TearDown() override
    {
        bx::Registry::instance().reset();
        feature_test::flushDeletes();
        CustomListController::settings().reset();
        ApiTest::TearDown();
    }
    // Created on first use and not in SetUp, since the test first has to see the lookup run with
    // no controller registered.
    GenericCustomerController* customers()
    {
        if (!m_customers)
            m_customers = GenericCustomerController::findOrCreate();
        return m_customers;
    }

private:
    // Not deleted by the fixture. It stays usable until TearDown resets the registry.
    GenericCustomerController* m_customers = nullptr;
};

TEST_F(EntryDisplayTest, PartyNameComesFromTheDetailsThenTheLoadedListsThenTheUserNames)
{
    // Nothing registered, nothing known.
    EXPECT_EQ(AccountingEntryData{}.displayPartyName(), QStringLiteral("No Name"));
    AccountingEntryData blank;
    blank.partyName = QString();
    // Each source is present but useless: a null party name, an empty company and a blank user
    // name. None of them may be shown in place of "No Name".
    blank.partyDetail = party(0, "", " ");
    EXPECT_EQ(blank.displayPartyName(), QStringLiteral("No Name"));
    EXPECT_EQ(withParty(5).displayPartyName(), QStringLiteral("No Name")) << "no controller: looked up without creating one";
    EXPECT_FALSE(bx::findOrNull<GenericCustomerController>());

    GenericCustomerController* c = customers();
    c->expenseAccounts.set({party(4, "Electricity"), party(5, "Rent A/c")});
    EXPECT_EQ(withParty(5).displayPartyName(), QStringLiteral("Rent A/c"));

    // The party list before the expense accounts, those before the cash and bank accounts,
    // and those before the lookup controller's customers.
    c->customListController->customerList.set({party(5, "Customer 5"), party(8, "Walk-in Ravi"), party(17, "Customer 17")});
    // Id 5 is now in four lists under four names, id 17 in two and id 8 in one. The expected names
    // follow from that: 5 gives the account customer, 17 the cash account, and 8 falls through to
    // the lookup controller.
    c->cashBankAccounts.set({party(17, "Cash in Hand"), party(5, "Bank 5")});
    c->accountCustomers.set({party(5, "Ravi Motors"), party(6, "UNNAMED CUSTOMER", " Meena ")});
    EXPECT_EQ(withParty(5).displayPartyName(), QStringLiteral("Ravi Motors"));
    EXPECT_EQ(withParty(17).displayPartyName(), QStringLiteral("Cash in Hand"));
    EXPECT_EQ(withParty(8).displayPartyName(), QStringLiteral("Walk-in Ravi"));
    EXPECT_EQ(withParty(6).displayPartyName(), QStringLiteral("Meena")) << "its user name when the company is the placeholder";
    EXPECT_EQ(withParty(99).displayPartyName(), QStringLiteral("No Name"));

    // A found party without a usable name passes on to the details' user names and party_name.
    c->accountCustomers.set({party(7, "unnamed customer", "")});
    AccountingEntryData unnamed = withParty(7);
    unnamed.partyName = QStringLiteral(" As sent ");
    // party_name comes back with its blanks, while the user name that overrides it two lines on is
    // trimmed.
    EXPECT_EQ(unnamed.displayPartyName(), QStringLiteral(" As sent "));
    unnamed.partyDetail = party(7, "", " Ravi ");
    EXPECT_EQ(unnamed.displayPartyName(), QStringLiteral("Ravi"));

    // Without party_user_id the id of a detail is looked up: the party's, else the cash or
    // bank account's, else the expense account's.
    AccountingEntryData byDetail;
    // Neither detail has a company name of its own, so only the ids can help. Id 17 is tried
    // before id 4, which would have given "Electricity".
    byDetail.cashBankAccountDetail = party(17, nullptr);
    byDetail.expenseAccountDetail = party(4, "");
    EXPECT_EQ(byDetail.displayPartyName(), QStringLiteral("Cash in Hand"));
    byDetail.partyDetail = party(8, "Unnamed Customer");
    EXPECT_EQ(byDetail.displayPartyName(), QStringLiteral("Walk-in Ravi"));

    // A detail's own company name comes first of all, in the order party, cash or bank, expense.
    AccountingEntryData named = withParty(5);
    // The details are added from the weakest to the strongest, so each assignment has to displace
    // the name shown before it. Id 5 is still found in the loaded lists, and none of those names
    // may win.
    named.expenseAccountDetail = party(4, "Electricity Board");
    EXPECT_EQ(named.displayPartyName(), QStringLiteral("Electricity Board"));
    named.cashBankAccountDetail = party(17, " HDFC Bank ");
    EXPECT_EQ(named.displayPartyName(), QStringLiteral("HDFC Bank"));
    named.partyDetail = party(5, "Ravi Motors Pvt");
    EXPECT_EQ(named.displayPartyName(), QStringLiteral("Ravi Motors Pvt"));
}

TEST(EntryDisplay, PaymentTypeNamesCashAndBankAccounts)
{
    struct Row {
        const char* what;
        const char* entry;
        const char* shown;
    };
    // A payment type made of digits is taken as an account id: the account's name is shown, but a
    // name that holds "cash", is itself a number or is missing gives "Cash". Without a payment
    // type the account's names come first, then the invoice type, the entry type and the receipt
    // kind. With nothing left a dash is shown.
    const Row rows[] = {
        {"a cash alias with blanks", "{'payment_type':' cash-in-hand '}", "Cash"},
        {"another cash alias", "{'payment_type':'CASH_ACCOUNT'}", "Cash"},
        {"a type, trimmed", "{'payment_type':'UPI '}", "UPI"},
        {"an account id of a bank", "{'payment_type':'17','cash_bank_account_detail':{'id':17,'name':'HDFC Bank'}}", "HDFC Bank"},
        {"an account id of a cash account", "{'payment_type':'17','cash_bank_account_detail':{'name':'Petty CASH'}}", "Cash"},
        {"an account id whose name is a number", "{'payment_type':'17','cash_bank_account_detail':{'name':'42'}}", "Cash"},
        {"an account id with no account", "{'payment_type':'17'}", "Cash"},
        {"nothing known", "{'payment_type':'','invoice_type':null}", "—"},
        {"no type, the account's user name", "{'cash_bank_account_detail':{'username':'Main Cash'}}", "Cash"},
        {"no type, the account's group", "{'cash_bank_account_detail':{'group_name':'Bank Accounts','company_name':'x'}}", "Bank Accounts"},
        {"the invoice type second", "{'invoice_type':'GST','entry_type':'Sales'}", "GST"},
        {"the entry type third", "{'entry_type':'Receipt','payment_receipt_type':'Payment'}", "Receipt"},
        {"the receipt kind last", "{'payment_receipt_type':'Payment'}", "Payment"},
        {"the cash-bank account's name as the entry type", "{'cash_bank_account_detail':{'name':'SBI Current'}}", "SBI Current"},
    };
    // These entries go through the decoder, which can fill fields from others, such as the entry
    // type from the account's name. The entries further down skip that step.
    for (const Row& row : rows)
        EXPECT_EQ(bx::test::decodeQuoted<AccountingEntryData>(row.entry).displayPaymentType(), QString::fromUtf8(row.shown)) << row.what;

    // Set in code: the account name kept apart from the detail.
    AccountingEntryData entry;
    entry.paymentType = QStringLiteral("17");
    entry.cashBankName = QStringLiteral("HDFC Bank");
    EXPECT_EQ(entry.displayPaymentType(), QStringLiteral("HDFC Bank"));
    // Changing only the account name turns the result from the bank's name to "Cash", so the word
    // is searched for inside the name without regard to case.
    entry.cashBankName = QStringLiteral("Petty CASH");
    EXPECT_EQ(entry.displayPaymentType(), QStringLiteral("Cash"));
    // A name that is set but empty passes on to the detail. Its company "Cash Co" would give
    // "Cash", so "Bank Accounts" proves that the group is asked first.
    entry.cashBankName = QString();
    entry.cashBankAccountDetail = party(17, "Cash Co", nullptr);
    entry.cashBankAccountDetail->groupName = QStringLiteral("Bank Accounts");
    EXPECT_EQ(entry.displayPaymentType(), QStringLiteral("Bank Accounts")) << "the group before the company";
    EXPECT_EQ(AccountingEntryData{}.displayPaymentType(), QStringLiteral("—"));
}

} // namespace accounting_entry_display_test

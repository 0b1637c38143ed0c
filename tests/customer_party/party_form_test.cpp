// The account master's party form: its reset for the entry that opened it, the fill from a
// party, the checks, the body, and the save that moves the primary bank mark afterwards.

#include "tests/customer_party/customer_party_test_support.h"

#include "app/models/json/decode_reply.h"

#include <QCoreApplication>

using namespace customer_party_test;
using feature_test::error;
using feature_test::success;

namespace {

CustomerListData recordOf(const ordered_json& json)
{
    // Goes through JSON text and the real decoder, so a test record meets the same conversions as
    // a server reply. That is what lets one case give the group id as text and the type id as a
    // number.
    return bx::json::decodeReply<CustomerListData>(json.dump());
}

std::vector<std::string> bodyKeys(const ordered_json& body)
{
    std::vector<std::string> keys;
    // ordered_json keeps its keys in the order they were added, so this returns the order in which
    // the body was built.
    for (auto it = body.begin(); it != body.end(); ++it)
        keys.push_back(it.key());
    return keys;
}

} // namespace

// Shared start for the form tests: a controller with its lists in place, a form known to pass the
// checks, and access to the bodies sent. A case can then change one thing and put the outcome down
// to that change.
class PartyFormTest : public CustomerPartyTest {
protected:
    GenericCustomerController* party(int isGst = 1)
    {
        auto* c = make(isGst);
        c->customListController->groupNameList.set(groups());
        c->registrationTypes.set(registrationTypes());
        return c;
    }
    // A party form that passes its checks: a person's name in a debtors' group, unregistered.
    static void fillValid(GenericCustomerController* c)
    {
        // The reset has to come first, since it would wipe what follows. Group 2 is tapped, not
        // set, so that id and name agree, and type 2 is unregistered, which spares the form a
        // company name and a GSTIN.
        c->resetAccountForm(false);
        c->onGroupNameSuggestionTap(group(2, "Sundry Debtors"));
        c->selectedRegistrationTypeId.set(2);
        c->ownerName()->setText(QStringLiteral("Ravi Patel"));
    }
    // The index counts the requests to this one endpoint from 0 in order of arrival; requests to
    // other endpoints do not shift it.
    ordered_json bodyAt(const char* endpoint, size_t index) const { return server.requestsTo(std::string("/api/") + endpoint).at(index).json(); }
};

TEST_F(PartyFormTest, ANewPartyTakesTheDefaultsOfTheEntryThatOpenedIt)
{
    struct Case {
        const char* name;
        std::optional<QString> entry;
        bool cashBank;
        bool expense;
        std::optional<qint64> group;
        bool groupError;
        std::optional<qint64> type;
        bool typeError;
        const char* mode;
    };
    // The flags outrank the entry's name: "Journal" with the expense flag gets group 4, and
    // "Payment" with the cash or bank flag gets 13. Both also take the unregistered type and
    // "Without". The other entries keep "With" and leave the type empty and marked, so the user
    // has to choose one.
    const std::vector<Case> cases{
        {"Sales", QStringLiteral("Sales"), false, false, 2, false, std::nullopt, true, "With"},
        {"Purchase", QStringLiteral("Purchase"), false, false, 3, false, std::nullopt, true, "With"},
        {"Account", QStringLiteral("Account"), false, false, std::nullopt, true, std::nullopt, true, "With"},
        {"an expense account", QStringLiteral("Journal"), false, true, 4, false, 2, false, "Without"},
        {"a cash or bank entry", QStringLiteral("Payment"), true, false, 13, false, 2, false, "Without"},
    };
    for (const Case& one : cases) {
        SCOPED_TRACE(one.name);
        bx::Registry::instance().reset();
        auto* c = party();
        c->resetAccountForm(false, one.entry, one.cashBank, one.expense);
        EXPECT_EQ(c->listType.peek(), QStringLiteral("account_customer"));
        EXPECT_EQ(c->selectedGroupId.peek(), one.group);
        EXPECT_EQ(c->groupError.peek(), one.groupError);
        // A missing group is both marked and not valid from the start. The two flags are checked
        // apart because the form holds them as separate values.
        EXPECT_EQ(c->groupValid.peek(), one.group.has_value());
        EXPECT_EQ(c->selectedRegistrationTypeId.peek(), one.type);
        EXPECT_EQ(c->registrationTypeError.peek(), one.typeError);
        EXPECT_EQ(c->gstMode.peek(), QString::fromUtf8(one.mode));
        // Even a new party has one bank form, which code reading the form at index 0 relies on.
        EXPECT_EQ(c->bankForms.peek().size(), 1);
    }
    // The group's field shows its name.
    auto* c = bx::find<GenericCustomerController>();
    EXPECT_EQ(c->groupNameController->text(), QStringLiteral("Bank Accounts"));
}

TEST_F(PartyFormTest, AFilledPartyReadsItsAmountsDatesTaxAndAccountNumberAsTheyAreMeant)
{
    struct Case {
        const char* name;
        ordered_json record;
        std::function<void(GenericCustomerController*)> check;
    };
    // Each record passes through the decoder and onCustomerSelected before its check runs. The
    // rows cover values the server may write in several ways, where a wrong reading would change
    // an amount, a date or an account number when the party is saved again.
    const std::vector<Case> cases{
        {"opening balance with a comma", {{"opening_balance", "1,250.50"}, {"credit_limit", "2,000.00"}, {"credit_days", "null"}},
         [](auto* c) {
             // The comma goes and so does the closing zero: "1,250.50" becomes "1250.5" and
             // "2,000.00" becomes "2000". The word "null" in credit_days counts as no value and
             // leaves the field empty.
             EXPECT_EQ(c->openingBalanceController->text(), "1250.5");
             EXPECT_EQ(c->creditLimitController->text(), "2000");
             EXPECT_EQ(c->creditDaysController->text(), "");
             EXPECT_TRUE(c->openingBalanceValid.peek());
         }},
        {"an 18-digit account number", {{"bank_account_number", "000123456789012345"}, {"bank_name", "SBI"}},
         [](auto* c) {
             const auto form = c->bankForms.peek().at(c->selectedBankFormIndex.peek());
             // The number has to stay text all the way. Read as a number it would lose its three
             // leading zeros and come back as 15 digits.
             EXPECT_EQ(form->accountNumberController->text(), "000123456789012345");
             EXPECT_EQ(form->bankNameController->text(), "SBI");
             // The form remembers the party it belongs to, taken from the id 7 added to each
             // record below. A later save or demotion needs it to address the right party.
             EXPECT_EQ(form->customerId, "7");
         }},
        {"birthday year first", {{"birthday_date", "1990-03-05"}}, [](auto* c) { EXPECT_EQ(c->customerSelectionController->birthDate.peek(), QDate(1990, 3, 5)); }},
        {"birthday day first", {{"birthday_date", "05-03-1990"}}, [](auto* c) { EXPECT_EQ(c->customerSelectionController->birthDate.peek(), QDate(1990, 3, 5)); }},
        {"birthday with slashes", {{"birthday_date", "05/03/1990"}}, [](auto* c) { EXPECT_EQ(c->customerSelectionController->birthDate.peek(), QDate(1990, 3, 5)); }},
        {"birthday in words", {{"birthday_date", "March 5"}},
         [](auto* c) {
             // A date that cannot be read leaves the field empty with neither mark, so opening an
             // old party does not greet the user with an error.
             EXPECT_FALSE(c->customerSelectionController->birthDate.peek().has_value());
             EXPECT_FALSE(c->customerSelectionController->birthDateError.peek());
             EXPECT_FALSE(c->customerSelectionController->birthDateSuccess.peek());
         }},
        {"tax type gst", {{"tax_type", "gst"}},
         [](auto* c) {
             // One word fills two values in different cases: taxType in capitals, tds in small
             // letters.
             EXPECT_EQ(c->taxType.peek(), "GST");
             EXPECT_EQ(c->tds.peek(), "gst");
         }},
        {"tds alone", {{"TDS", "No"}},
         [](auto* c) {
             // A TDS value on its own is put in small letters but does not become a tax type.
             EXPECT_EQ(c->taxType.peek(), "");
             EXPECT_EQ(c->tds.peek(), "no");
         }},
        {"group and type", {{"group_name_id", "2"}, {"registration_type_id", 3}, {"ac_entry_type", "Cr"}},
         [](auto* c) {
             EXPECT_EQ(c->selectedGroupId.peek(), 2);
             EXPECT_EQ(c->groupNameController->text(), "Sundry Debtors");
             EXPECT_EQ(c->selectedGroupName.peek(), "Sundry Debtors");
             EXPECT_EQ(c->selectedRegistrationTypeId.peek(), 3);
             EXPECT_TRUE(c->registrationTypeValid.peek());
             EXPECT_EQ(c->acEntryType.peek(), "Cr");
         }},
    };
    for (const Case& one : cases) {
        SCOPED_TRACE(one.name);
        bx::Registry::instance().reset();
        auto* c = party();
        c->resetAccountForm(true);
        ordered_json record = one.record;
        // Added to each record here so that the cases list just the fields they are about. The
        // copy is needed because the cases are const.
        record["id"] = 7;
        record["username"] = "Ravi Patel";
        c->onCustomerSelected(recordOf(record));
        one.check(c);
    }
}

TEST_F(PartyFormTest, TheChecksTellEachMissingOrWrongPart)
{
    struct Case {
        const char* name;
        std::function<void(GenericCustomerController*)> setUp;
        bool passes;
        // The complete list in order, so an extra toast fails a case as surely as a missing one.
        std::vector<feature_test::Toast> toasts;
    };
    // An empty mobile passes while nine digits do not: the number is optional, but once typed it
    // has to be complete. A name of two spaces counts as missing.
    const std::vector<Case> cases{
        {"a valid party", [](auto*) {}, true, {}},
        {"an empty mobile", [](auto* c) { c->mobile()->setText(QString()); }, true, {}},
        {"nine digits", [](auto* c) { c->mobile()->setText(QStringLiteral("987654321")); }, false, {error("Please fill all required fields")}},
        {"a blank name", [](auto* c) { c->ownerName()->setText(QStringLiteral("  ")); }, false, {error("Please fill all required fields")}},
        {"no group",
         [](auto* c) {
             // The id and the name are separate values, so both are emptied to stand for no group
             // at all.
             c->selectedGroupId.set(std::nullopt);
             c->selectedGroupName.set(QString());
         },
         false,
         {error("Please fill all required fields")}},
        {"Sundry Debtors for a cash or bank entry", [](auto* c) { c->isCashBankEntry.set(true); }, false,
         {error("Only Bank Accounts group is allowed for Bank"), error("Please fill all required fields")}},
        {"Bank Accounts elsewhere",
         [](auto* c) {
             // Set directly, because a tap would refuse the bank group and leave Sundry Debtors in
             // place. This reaches the check made at saving, which must catch such a group even if
             // it got past the tap. The specific message comes first, then the general one.
             c->selectedGroupId.set(13);
             c->selectedGroupName.set(QStringLiteral("Bank Accounts"));
             c->hideBankDetails.set(true);
         },
         false,
         {error("Bank group cannot be selected here"), error("Please fill all required fields")}},
        {"type 3 without a GSTIN though the address is complete",
         [](auto* c) {
             // With everything else filled in, the missing GSTIN alone fails the form. The toast
             // still names all six compulsory fields, and the general message does not follow it.
             CustomerSelectionController* s = c->customerSelectionController;
             c->selectedRegistrationTypeId.set(3);
             s->companyNameController->setText(QStringLiteral("Acme Traders"));
             s->cityController->setText(QStringLiteral("Pune"));
             s->stateController->setText(QStringLiteral("Maharashtra"));
             s->countryController->setText(QStringLiteral("India"));
             s->pincodeController->setText(QStringLiteral("411038"));
         },
         false,
         {error("Company/Party, City, State, Country, Pincode and GST are compulsory for REGISTERED-REGULAR")}},
        {"a tax type to choose", [](auto* c) { c->showTaxType.set(true); }, false, {error("Please fill all required fields")}},
        {"a tax type chosen",
         [](auto* c) {
             // Raised by hand, as a debtors' group does not show the tax type by itself. While it
             // shows, a choice is compulsory; once made, the form passes again.
             c->showTaxType.set(true);
             c->taxType.set(QStringLiteral("GST"));
         },
         true,
         {}},
    };
    for (const Case& one : cases) {
        SCOPED_TRACE(one.name);
        bx::Registry::instance().reset();
        auto* c = party();
        fillValid(c);
        // Cleared after the form is filled, so that just the toasts of setUp and of the check are
        // compared.
        toasts.toasts.clear();
        one.setUp(c);
        EXPECT_EQ(c->validateAccountForm(), one.passes);
        EXPECT_EQ(toasts.toasts, one.toasts);
    }
}

TEST_F(PartyFormTest, TheBodyKeepsItsOrderDropsBlanksAndSendsTypedTextUntrimmed)
{
    auto* c = party();
    fillValid(c);
    CustomerSelectionController* s = c->customerSelectionController;
    // Three spaces count as blank, so the name key is dropped, while the company name keeps its
    // outer spaces because it has other text.
    s->ownerName->setText(QStringLiteral("   "));
    s->companyNameController->setText(QStringLiteral(" Acme Traders "));
    s->mobile->setText(QStringLiteral("9876543210"));
    // With no country selected the number still goes out with +91, so a mobile number is not sent
    // without its code.
    s->selectedCountry.set(std::nullopt);
    // The word "null" in a text field is treated like an empty one, and opening_balance stays out
    // of the body.
    c->openingBalanceController->setText(QStringLiteral("null"));
    const ordered_json body = c->prepareAccountSubmitBody();
    // The ids travel as text, "2" and not 2. The comparison covers key order too, and a key with
    // no value would make it fail.
    EXPECT_EQ(body, (ordered_json{{"company_name", " Acme Traders "},
                                  {"country_code", "+91"},
                                  {"mobile_number", "9876543210"},
                                  {"group_name_id", "2"},
                                  {"ac_entry_type", "Dr"},
                                  {"registration_type_id", "2"}}));

    // A filled party: the keys in their order, the bank group's mark a number, the UPI ids JSON text.
    c->onGroupNameSuggestionTap(group(2, "Sundry Debtors"));
    // The bank group is written in capitals here to show that its recognition does not depend on
    // letter case. The id is then set directly, since a tap would be refused on this form.
    c->customListController->groupNameList.set({group(2, "Sundry Debtors"), group(13, "BANK ACCOUNTS")});
    c->selectedGroupId.set(13);
    s->ownerName->setText(QStringLiteral("Ravi"));
    s->mobilephone2->setText(QStringLiteral("501234567"));
    s->selectedCountry2.set(CountryList::byCode(QStringLiteral("AE")));
    s->customerGradeId.set(2);
    s->selectedTagIds.set({3, 5});
    // The empty name and the second "A" are there to be dropped: four names come out as "A,B". The
    // tag ids are joined in the same way into "3,5".
    s->selectedTagNames.set({QStringLiteral("A"), QString(), QStringLiteral("B"), QStringLiteral("A")});
    s->birthDate.set(QDate(1990, 3, 5));
    // This single value produces two keys in the body, TDS and tax_type.
    c->tds.set(QStringLiteral("gst"));
    const auto form = c->bankForms.peek().at(0);
    form->isPrimaryBank.set(true);
    // Bank fields are trimmed, unlike the company name above: " HDFC Bank " is sent without its
    // spaces, and so is the UPI id " a@ok ".
    form->bankNameController->setText(QStringLiteral(" HDFC Bank "));
    form->accountNumberController->setText(QStringLiteral("50100012345678"));
    form->upiDetails.set({std::make_shared<UpiDetailState>(true, QStringLiteral(" a@ok ")), std::make_shared<UpiDetailState>(false, QStringLiteral("b@ok"))});
    // The argument is the id of the party being changed and becomes the last key. The earlier call
    // without it made a body for a new party, with no customer_id.
    const ordered_json full = c->prepareAccountSubmitBody(QStringLiteral("41"));
    EXPECT_EQ(bodyKeys(full), (std::vector<std::string>{"name", "company_name", "country_code", "mobile_number", "birthday_date", "customer_grade_id",
                                                      "tag_id", "tags_name", "business_countrycode2", "business_phoneno2", "group_name_id",
                                                      "ac_entry_type", "TDS", "tax_type", "registration_type_id", "bank_name", "bank_account_number",
                                                      "upi_id", "use_for_bank", "customer_id"}));
    EXPECT_EQ(full["birthday_date"], "1990-03-05");
    EXPECT_EQ(full["tags_name"], "A,B");
    EXPECT_EQ(full["tag_id"], "3,5");
    EXPECT_EQ(full["business_countrycode2"], "+971");
    EXPECT_EQ(full["tax_type"], "gst");
    EXPECT_EQ(full["bank_name"], "HDFC Bank");
    EXPECT_EQ(full["upi_id"], R"([{"upi_id":"a@ok","is_primary":true},{"upi_id":"b@ok","is_primary":false}])");
    EXPECT_EQ(full["use_for_bank"], 1);
    EXPECT_EQ(full["customer_id"], "41");
}

namespace {

// The bank parties the server holds: 902 the primary one.
std::string serverBankList()
{
    // The two parties differ in how the server writes UPI ids: 902 holds JSON text, 903 a
    // bracketed form that is not JSON. Both have to be understood, because a save sends them back
    // as JSON. The account number of 903 also starts with zeros that must survive.
    return listReply(ordered_json::array({{{"id", 902},
                                           {"username", "Bank"},
                                           {"company_name", "Bank"},
                                           {"group_name_id", "13"},
                                           {"user_bank_detail",
                                            {{"bank_name", "HDFC Bank"},
                                             {"ifsc_code", "HDFC0001234"},
                                             {"bank_account_number", "50100012345678"},
                                             {"upi_id", R"([{"upi_id":"garage@hdfcbank","is_primary":true}])"},
                                             {"use_for_bank", 1}}}},
                                          {{"id", 903},
                                           {"username", "SBI Current A/c"},
                                           {"company_name", "SBI Current A/c"},
                                           {"group_name_id", "13"},
                                           {"user_bank_detail",
                                            {{"bank_name", "State Bank of India"},
                                             {"ifsc_code", "SBIN0005678"},
                                             {"bank_account_number", "000000123456789012"},
                                             {"upi_id", "[upi_id: garage@sbi, is_primary: false]"},
                                             {"use_for_bank", 0}}}}}));
}

} // namespace

// Adds a server that knows two bank accounts, so that the tests can follow the requests of a save:
// the party itself, then the demotion of the old primary, then the reloads of the lists.
class PartySaveTest : public PartyFormTest {
protected:
    void SetUp() override
    {
        PartyFormTest::SetUp();
        // A lasting reply, since the same list is asked for when a test loads the banks and again
        // by the reloads after a save.
        server.reply("POST", "/api/customer_list", FakeReply::json(serverBankList()));
    }
    // The server's bank accounts loaded, and the form editing 903, which is not the primary one.
    GenericCustomerController* editingSecondBank()
    {
        auto* c = party();
        // The order matters: the fetch creates the bank forms, and the party filled in further
        // down is taken from the second of them. Its raw data is read without a check, so the
        // fetch must have succeeded.
        bx::test::run(c->fetchGetBankDetails());
        c->resetAccountForm(true, QStringLiteral("Payment"), true);
        c->onCustomerSelected(*c->bankForms.peek().at(1)->customerRawData);
        // Forgets the requests made while preparing, so that paths() and the counts start with the
        // save under test.
        server.clearRequests();
        return c;
    }
    std::vector<std::string> paths() const
    {
        std::vector<std::string> out;
        // The two reloads share one path, so the type from the body is added to tell them apart,
        // as in "/api/customer_list:cash_bank".
        for (const auto& r : server.requests())
            out.push_back(r.path + (r.path == "/api/customer_list" ? ":" + r.json().value("type", std::string()) : std::string()));
        return out;
    }
};

TEST_F(PartySaveTest, ANewPrimaryBankAccountIsSavedFirstAndOnlyThenTheOldPrimaryLosesItsMark)
{
    server.reply("POST", "/api/account_party_add_update", FakeReply::json(R"({"status":1})"));
    auto* c = editingSecondBank();
    const ordered_json body = c->prepareAccountSubmitBody(QStringLiteral("903"));
    // 903 came from the server with 0, but its body carries 1. That change is what calls for a
    // demotion, so the test stops here if it is missing.
    ASSERT_EQ(body["use_for_bank"], 1);
    EXPECT_TRUE(bx::test::run(c->accountPartyAddUpdate(body)));
    // Saving comes before demoting, so a failure in between leaves two marked accounts and never
    // none. The lists are reloaded last, when the server has both changes.
    EXPECT_EQ(paths(), (std::vector<std::string>{"/api/account_party_add_update", "/api/account_party_add_update", "/api/customer_list:cash_bank",
                                                 "/api/customer_list:bank_list"}));
    EXPECT_EQ(bodyAt("account_party_add_update", 0)["customer_id"], "903");
    EXPECT_EQ(bodyAt("account_party_add_update", 0)["name"], "SBI Current A/c");
    // The old primary is sent as a party update of its own, with its group and UPI ids kept. The
    // mark drops to 0 and the is_primary inside the UPI text turns false with it.
    const ordered_json demoted = bodyAt("account_party_add_update", 1);
    EXPECT_EQ(demoted["customer_id"], "902");
    EXPECT_EQ(demoted["use_for_bank"], 0);
    EXPECT_EQ(demoted["group_name_id"], "13");
    EXPECT_EQ(demoted["upi_id"], R"([{"upi_id":"garage@hdfcbank","is_primary":false}])");
    // One toast for two updates: the demotion is part of the save and is not announced separately.
    EXPECT_EQ(toasts.toasts, std::vector{success("Account saved successfully")});
    EXPECT_FALSE(c->isLoading.peek());
}

TEST_F(PartySaveTest, ARefusedOrFailedSaveDemotesNobodyAndSaysSo)
{
    struct Case {
        const char* name;
        FakeReply reply;
        feature_test::Toast toast;
    };
    // A save counts as done only if the HTTP status and the body both say so: code 500 with status
    // 1 is still a failure. The server's message is shown when there is one, and an unreadable
    // reply gets a different text.
    const std::vector<Case> cases{
        {"status 0", FakeReply::json(R"({"status":0})"), error("Failed to save account")},
        {"status 0 with a message", FakeReply::json(R"({"status":0,"message":"Name already used"})"), error("Name already used")},
        {"HTTP 500 saying status 1", FakeReply::json(R"({"status":1})", 500), error("Failed to save account")},
        {"not JSON", FakeReply::text("<html>oops</html>", "text/html"), error("An error occurred")},
    };
    for (const Case& one : cases) {
        SCOPED_TRACE(one.name);
        bx::Registry::instance().reset();
        server.replyOnce("POST", "/api/account_party_add_update", one.reply);
        auto* c = editingSecondBank();
        toasts.toasts.clear();
        EXPECT_FALSE(bx::test::run(c->accountPartyAddUpdate(c->prepareAccountSubmitBody(QStringLiteral("903")))));
        // The refused save is the sole request: no demotion and no reload follow it.
        EXPECT_EQ(paths(), std::vector<std::string>{"/api/account_party_add_update"});
        EXPECT_EQ(toasts.toasts, std::vector{one.toast});
        EXPECT_TRUE(c->bankForms.peek().at(0)->isPrimaryBank.peek()) << "the old primary stays";
        // Lowered on the unreadable reply too, or the form would refuse any later save.
        EXPECT_FALSE(c->isLoading.peek());
    }
}

TEST_F(PartySaveTest, AFailedDemoteIsShownAndTheSaveStands)
{
    // The first reply answers the save and the second the demotion, so just the later step fails.
    server.replyOnce("POST", "/api/account_party_add_update", FakeReply::json(R"({"status":1,"message":"Party added"})"));
    server.replyOnce("POST", "/api/account_party_add_update", FakeReply::json(R"({"status":0})", 500));
    auto* c = editingSecondBank();
    // Still true, because the party itself was saved. Returning false would invite the user to
    // save it again.
    EXPECT_TRUE(bx::test::run(c->accountPartyAddUpdate(c->prepareAccountSubmitBody(QStringLiteral("903")))));
    EXPECT_EQ(sent("account_party_add_update"), 2u);
    // Stops the test before the two elements are read. The demotion's error comes first and the
    // save's own message after it, since success is announced once both steps are over.
    ASSERT_EQ(toasts.toasts.size(), 2u);
    EXPECT_EQ(toasts.toasts[0].kind, feature_test::Toast::Kind::Error);
    EXPECT_TRUE(toasts.toasts[0].text.contains(QStringLiteral("Bank"))) << toasts.toasts[0].text.toStdString();
    EXPECT_EQ(toasts.toasts[1], success("Party added"));
    EXPECT_FALSE(linesWith(QStringLiteral("Error resetting old primary bank: ")).isEmpty());
}

TEST_F(PartySaveTest, ASecondSaveWhileOneRunsSendsNothing)
{
    auto gate = std::make_shared<bx::test::ReplyGate>();
    server.replyOnce("POST", "/api/account_party_add_update", FakeReply::json(R"({"status":1})").heldBy(gate));
    // A plain answer stands ready for a second save, so an unwanted one would be served and
    // counted and could not hide as a missing reply.
    server.reply("POST", "/api/account_party_add_update", FakeReply::json(R"({"status":1})"));
    auto* c = party();
    fillValid(c);
    // Loads the bank forms so that index 1 exists when updateSelectedBankDetails is called later.
    // Otherwise that call could stop for lack of a form and prove nothing about the running save.
    bx::test::run(c->fetchGetBankDetails());
    server.clearRequests();
    auto first = std::make_shared<bool>(false);
    // The controller and the flag are parameters, not captures: the lambda object is gone once
    // this statement ends, while the coroutine is still suspended. Parameters are kept in the
    // coroutine's own frame.
    bx::startDetached([](GenericCustomerController* c, std::shared_ptr<bool> done) -> QCoro::Task<void> {
        *done = co_await c->accountPartyAddUpdate(c->prepareAccountSubmitBody());
    }(c, first), QStringLiteral("first save"));
    ASSERT_TRUE(server.waitForRequests(1));
    EXPECT_TRUE(c->isLoading.peek());
    // Returns false at once without waiting for the first save. Choosing another bank goes through
    // the same save and is held off as well.
    EXPECT_FALSE(bx::test::run(c->accountPartyAddUpdate(c->prepareAccountSubmitBody())));
    bx::test::run(c->updateSelectedBankDetails(1));
    EXPECT_EQ(sent("account_party_add_update"), 1u);
    gate->open();
    // The flag takes the result of the first save, so this also proves that the save succeeded in
    // spite of the two attempts made meanwhile.
    ASSERT_TRUE(bx::test::waitUntil([&] { return *first; }));
    // A debtor's save reloads the account customers only.
    EXPECT_EQ(lastBody("customer_list")["type"], "account_customer");
}

TEST_F(PartySaveTest, ChoosingAnotherPrimaryBankSavesItThenDemotesTheOldOneAndLogsNoSecret)
{
    server.reply("POST", "/api/account_party_add_update", FakeReply::json(R"({"status":1})"));
    auto* c = party();
    bx::test::run(c->fetchGetBankDetails());
    // The fetch selects the primary account, which comes first in the server's list. Choosing
    // index 1 is therefore a real change.
    ASSERT_EQ(c->selectedBankFormIndex.peek(), 0);
    server.clearRequests();

    bx::test::run(c->updateSelectedBankDetails(1, false));
    const auto saves = server.requestsTo("/api/account_party_add_update");
    ASSERT_EQ(saves.size(), 2u);
    EXPECT_EQ(saves[0].json()["customer_id"], "903");
    EXPECT_EQ(saves[0].json()["use_for_bank"], 1);
    // The bracketed text of 903 has been parsed and goes out as JSON, with is_primary turned true
    // because its account is now the primary one.
    EXPECT_EQ(saves[0].json()["upi_id"], R"([{"upi_id":"garage@sbi","is_primary":true}])");
    EXPECT_EQ(saves[1].json()["customer_id"], "902");
    EXPECT_EQ(saves[1].json()["use_for_bank"], 0);
    EXPECT_EQ(c->useForBank.peek(), 1);
    // The choice also fills the party form, so the form now shows the account that was saved.
    EXPECT_EQ(c->ownerName()->text(), "SBI Current A/c");
    EXPECT_EQ(toasts.toasts, std::vector{success("Account saved successfully")});

    const QStringList own = linesWith(QStringLiteral("[Bank")) + linesWith(QStringLiteral("[UPI]"));
    // Without any log lines the loop below would pass for nothing, so their presence is checked
    // first. Account numbers and UPI ids must not appear in them.
    ASSERT_FALSE(own.isEmpty());
    for (const char* secret : {"50100012345678", "000000123456789012", "garage@hdfcbank", "garage@sbi"})
        EXPECT_TRUE(own.filter(QString::fromUtf8(secret)).isEmpty()) << secret;

    // A form of no saved party cannot be chosen.
    c->bankForms.update([](auto& forms) { forms.append(std::make_shared<BankDetailFormState>()); });
    server.clearRequests();
    bx::test::run(c->updateSelectedBankDetails(int(c->bankForms.peek().size()) - 1));
    EXPECT_EQ(server.requests().size(), 0u);
    EXPECT_FALSE(linesWith(QStringLiteral("[BankSelect] Cannot toggle selection on unsaved bank account")).isEmpty());
}

// The business's bank account parties: the load into bank forms with one primary account and
// one primary UPI id, the shared load, the bank checks, the bank save body, the UPI rows and
// the bank-name suggestions.

#include "tests/customer_party/customer_party_test_support.h"

#include "app/models/json/decode_reply.h"

#include "app/models/json/any_value.h"

using namespace customer_party_test;

namespace {

// Feeds the controller canned server replies, or forms built by hand, and checks the bank forms,
// marks and request bodies that come out. The tests that need the network register their replies
// before the call that asks for them. A reply held by a gate keeps a request in flight until the
// gate opens, and the manual clock moves the typing wait forward. State is read with peek() from
// the controller that the fixture's make() returns. Its bankForms list is what the load fills, the
// checks mark and the save body is built from.
ordered_json bankParty(int id, const char* name, int useForBank, const char* upi, const char* group = "13")
{
    return {{"id", id},
            {"username", name},
            {"company_name", name},
            {"group_name_id", group},
            {"group_name", "Bank Accounts"},
            {"user_bank_detail",
             {{"bank_name", "HDFC Bank"},
              {"ifsc_code", "HDFC0001234"},
              {"bank_account_number", "50100012345678"},
              {"branch_name", "Kothrud"},
              {"upi_id", upi},
              {"use_for_bank", useForBank}}}};
}

std::vector<bool> upiPrimaries(const std::shared_ptr<BankDetailFormState>& form)
{
    // One flag per row in row order, so a single comparison checks both the number of rows and
    // which one is marked.
    std::vector<bool> out;
    for (const auto& row : form->upiDetails.peek())
        out.push_back(row->isPrimary.peek());
    return out;
}

} // namespace

TEST_F(CustomerPartyTest, TheBankLoadMakesTheLaterStoredPrimaryTheOnlyPrimaryAndOneUpiIdPrimaryOnIt)
{
    // Two parties claim use_for_bank 1 and the third has no user_bank_detail. The upi_id value is
    // JSON text inside a string, not a nested array, so the load has to parse it a second time.
    server.reply("POST", "/api/customer_list",
                 FakeReply::json(listReply(ordered_json::array(
                     {bankParty(902, "Bank", 1, R"([{"upi_id":"a@hdfc","is_primary":true},{"upi_id":"b@hdfc","is_primary":true}])"),
                      // Ids, none marked; a stored empty id gives no row.
                      bankParty(903, "SBI", 1, R"([{"upi_id":""},{"upi_id":"c@sbi"},{"upi_id":"d@sbi"}])"),
                      {{"id", 904}, {"username", "Petty Bank"}, {"ifsc_code", "SBIN0000001"}}}))));
    auto* c = make();
    bx::test::run(c->fetchGetBankDetails());
    EXPECT_EQ(lastBody("customer_list"), (ordered_json{{"page", 1}, {"type", "bank_list"}}));
    const auto forms = c->bankForms.peek();
    ASSERT_EQ(forms.size(), 3);
    // Parties 902 and 903 both carry use_for_bank 1. The later one wins, so the selected index is
    // 1 and form 0 loses its mark.
    EXPECT_EQ(c->selectedBankFormIndex.peek(), 1);
    EXPECT_FALSE(forms[0]->isPrimaryBank.peek());
    EXPECT_TRUE(forms[1]->isPrimaryBank.peek());
    EXPECT_FALSE(forms[2]->isPrimaryBank.peek());
    // Both ids of 902 were stored as primary. They are cleared because their form lost the primary
    // place, not because of their own data.
    EXPECT_EQ(upiPrimaries(forms[0]), (std::vector<bool>{false, false})) << "a form that is not primary has no primary UPI";
    // The three stored entries of 903 give two rows, since the empty id is dropped. None was
    // stored as primary, so the first remaining one, c@sbi, is marked.
    EXPECT_EQ(upiPrimaries(forms[1]), (std::vector<bool>{true, false}));
    EXPECT_EQ(forms[1]->upiDetails.peek()[0]->upiController->text(), "c@sbi");
    EXPECT_EQ(forms[1]->customerId, "903");
    EXPECT_EQ(forms[1]->accountNumberController->text(), "50100012345678");
    // A party without a bank detail: its own fields, one empty row not primary.
    EXPECT_EQ(forms[2]->bankNameController->text(), "Petty Bank");
    EXPECT_EQ(forms[2]->ifscController->text(), "SBIN0000001");
    ASSERT_EQ(forms[2]->upiDetails.peek().size(), 1);
    EXPECT_TRUE(forms[2]->upiDetails.peek()[0]->upiController->text().isEmpty());
    EXPECT_FALSE(forms[2]->upiDetails.peek()[0]->isPrimary.peek());
    // The auto-fill flag must be down once the load is over, whatever happened to it on the way.
    EXPECT_FALSE(c->customerSelectionController->isAutoFilling.peek());

    // The load's own lines show no whole account number or UPI id.
    const QStringList own = linesWith(QStringLiteral("[BankDetails]")) + linesWith(QStringLiteral("[UPI]"));
    // Without this guard an empty list of log lines would let the checks below pass without
    // proving anything.
    ASSERT_FALSE(own.isEmpty());
    for (const char* secret : {"50100012345678", "a@hdfc", "b@hdfc", "c@sbi", "d@sbi"})
        EXPECT_TRUE(own.filter(QString::fromUtf8(secret)).isEmpty()) << secret;
    // The masked form keeps the last four digits: 50100012345678 is logged as ****5678.
    EXPECT_FALSE(own.filter(QStringLiteral("****5678")).isEmpty());
}

TEST_F(CustomerPartyTest, UnforcedBankLoadsShareOneRequestAndOnlyARefreshAsksAgain)
{
    // The gate keeps the first request unanswered while the second caller arrives. The one-time
    // reply serves that request and the standing reply serves the later refresh.
    auto gate = std::make_shared<bx::test::ReplyGate>();
    server.replyOnce("POST", "/api/customer_list", FakeReply::json(listReply(ordered_json::array({bankParty(902, "Bank", 1, "")}))).heldBy(gate));
    server.reply("POST", "/api/customer_list", FakeReply::json(listReply(ordered_json::array({bankParty(902, "Bank", 1, "")}))));
    auto* c = make();
    auto done = std::make_shared<int>(0);
    for (int i = 0; i < 2; ++i) {
        // The controller and counter are passed as arguments, not captured. A coroutine copies its
        // parameters into its own frame, while captures would die with this temporary lambda as
        // soon as the statement ends.
        bx::startDetached([](GenericCustomerController* c, std::shared_ptr<int> done) -> QCoro::Task<void> {
            co_await c->fetchGetBankDetails();
            ++*done;
        }(c, done), QStringLiteral("bank load"));
    }
    ASSERT_TRUE(server.waitForRequests(1));
    // Gives a wrongly sent second request the chance to go out before the count is taken.
    QCoreApplication::processEvents();
    EXPECT_EQ(sent("customer_list"), 1u);
    EXPECT_EQ(*done, 0);
    gate->open();
    // One reply has to finish both waiting callers, so the counter goes from 0 to 2 on a single
    // request.
    ASSERT_TRUE(bx::test::waitUntil([&] { return *done == 2; }));
    EXPECT_TRUE(c->bankDetailsLoaded);

    // The list is already loaded, so this call finishes without a request and the count stays at
    // 1.
    bx::test::run(c->fetchGetBankDetails());
    EXPECT_EQ(sent("customer_list"), 1u);
    c->refreshData();
    ASSERT_TRUE(server.waitForRequests(2));
    ASSERT_TRUE(waitForReplies());
    EXPECT_EQ(sent("customer_list"), 2u);
}

TEST_F(CustomerPartyTest, ACashOrBankGroupMakesTheBankFieldsRequiredEvenWhenAllAreEmpty)
{
    auto* c = make();
    // A new controller holds one blank form. The shared pointer keeps it readable here even after
    // bankForms is replaced.
    const std::shared_ptr<BankDetailFormState> form = c->bankForms.peek().at(0);
    // Only the group's name text is set and no group id is picked, so the text alone must be
    // enough to make the fields required.
    c->groupNameController->setText(QStringLiteral("Savings (Cash/Bank)"));
    EXPECT_FALSE(c->validateBankFields());
    EXPECT_TRUE(form->bankNameError.peek());
    EXPECT_TRUE(form->ifscError.peek());
    EXPECT_TRUE(form->accountNumberError.peek());
    EXPECT_FALSE(form->branchNameError.peek()) << "the branch is optional";

    // Another group with nothing typed: no check, no marks.
    c->groupNameController->setText(QStringLiteral("Sundry Debtors"));
    // The pass also has to remove the marks of the failed check before it, when bankNameError was
    // true.
    EXPECT_TRUE(c->validateBankFields());
    EXPECT_FALSE(form->bankNameError.peek());
    // One bank field typed there makes the other two required.
    form->ifscController->setText(QStringLiteral("HDFC0001234"));
    // The typed IFSC is marked valid while the missing bank name still fails the check as a whole.
    EXPECT_FALSE(c->validateBankFields());
    EXPECT_TRUE(form->ifscValid.peek());
    EXPECT_TRUE(form->bankNameError.peek());

    // No form at all: nothing to check.
    c->bankForms.set({});
    // With no forms the index is -1 and the form is null, so callers must test for these before
    // using them.
    EXPECT_EQ(c->getBankFormIndexForCustomer(), -1);
    EXPECT_EQ(c->getBankFormForCustomer(), nullptr);
    EXPECT_TRUE(c->validateBankFields());
}

TEST_F(CustomerPartyTest, TheBankBodyNamesTheGroupItsPartyAndOnlyAPrimaryAccountsPrimaryUpi)
{
    auto* c = make();
    // The party goes through the same JSON decoder as a reply, so group_name_id may come as a
    // number or as text. Each case needs an id, because it is dereferenced here.
    const auto formOf = [c](ordered_json partyJson) {
        const CustomerListData party = bx::json::decodeReply<CustomerListData>(partyJson.dump());
        auto form = std::make_shared<BankDetailFormState>(QString::number(*party.id), party, QStringLiteral("1"));
        form->accountNameController->setText(QStringLiteral(" Main Account "));
        form->bankNameController->setText(QStringLiteral(" HDFC Bank "));
        // The spaces around the typed texts must be trimmed from the body, and the blank second
        // row must not appear in it.
        form->upiDetails.set({std::make_shared<UpiDetailState>(true, QStringLiteral(" a@ok ")), std::make_shared<UpiDetailState>(false, QString())});
        (void)c;
        return form;
    };
    struct Case {
        const char* name;
        ordered_json party;
        int useForBank;
        std::function<void(const ordered_json&)> check;
    };
    const std::vector<Case> cases{
        {"no group id", {{"id", 7}, {"company_name", "Acme"}, {"city", ""}}, 1,
         [](const ordered_json& b) {
             // Comparing the whole body also proves what is left out: the empty city, the blank
             // UPI row and the bank fields nobody filled. With no group given, 13 is sent, and
             // with no registration type, 2.
             EXPECT_EQ(b, (ordered_json{{"customer_id", "7"},
                                        {"company_name", "Acme"},
                                        {"name", "Acme"},
                                        {"group_name_id", "13"},
                                        {"registration_type_id", "2"},
                                        {"bank_name", "HDFC Bank"},
                                        {"use_for_bank", 1},
                                        {"upi_id", R"([{"upi_id":"a@ok","is_primary":true}])"}}));
         }},
        {"group 1", {{"id", 7}, {"company_name", "Acme"}, {"group_name_id", 1}, {"registration_type_id", "3"}, {"city", "Pune"}}, 1,
         [](const ordered_json& b) {
             // Group 1 is replaced by 13 just like a missing group, while the next case shows that
             // group 9 is kept.
             EXPECT_EQ(b["group_name_id"], "13");
             EXPECT_EQ(b["registration_type_id"], "3");
             EXPECT_EQ(b["city"], "Pune");
         }},
        {"another group", {{"id", 7}, {"company_name", "Acme"}, {"group_name_id", "9"}}, 1, [](const ordered_json& b) { EXPECT_EQ(b["group_name_id"], "9"); }},
        {"Unnamed Customer", {{"id", 7}, {"company_name", "Unnamed Customer"}}, 1,
         [](const ordered_json& b) {
             // The placeholder name is not sent. The trimmed account name becomes the name and the
             // trimmed bank name becomes the company.
             EXPECT_EQ(b["name"], "Main Account");
             EXPECT_EQ(b["company_name"], "HDFC Bank");
         }},
        {"use for bank 0", {{"id", 7}, {"company_name", "Acme"}}, 0,
         [](const ordered_json& b) {
             EXPECT_EQ(b["use_for_bank"], 0);
             // The row itself is marked primary, but an account sent with use_for_bank 0 must not
             // carry a primary UPI id.
             EXPECT_EQ(b["upi_id"], R"([{"upi_id":"a@ok","is_primary":false}])");
         }},
    };
    for (const Case& one : cases) {
        SCOPED_TRACE(one.name);
        one.check(c->buildBankUpdateBody(*formOf(one.party), one.useForBank));
    }
    // A form of no saved party has no body.
    EXPECT_TRUE(c->buildBankUpdateBody(BankDetailFormState(), 1).empty());
}

TEST_F(CustomerPartyTest, UpiRowsAreAddedRemovedAndOneIsPrimaryAcrossAllForms)
{
    auto* c = make();
    c->bankForms.set({std::make_shared<BankDetailFormState>(QStringLiteral("1")), std::make_shared<BankDetailFormState>(QStringLiteral("2"))});
    c->addUpiField(0);
    // There is no form 5, so this call must change nothing.
    c->addUpiField(5);
    ASSERT_EQ(c->bankForms.peek()[0]->upiDetails.peek().size(), 2);
    c->setPrimaryUpi(0, 1);
    EXPECT_EQ(upiPrimaries(c->bankForms.peek()[0]), (std::vector<bool>{false, true}));
    EXPECT_EQ(upiPrimaries(c->bankForms.peek()[1]), (std::vector<bool>{false}));
    // Marking a row in form 1 takes the mark from form 0, as the mark is shared by all forms and
    // not kept per form.
    c->setPrimaryUpi(1, 0);
    EXPECT_EQ(upiPrimaries(c->bankForms.peek()[0]), (std::vector<bool>{false, false}));
    EXPECT_EQ(upiPrimaries(c->bankForms.peek()[1]), (std::vector<bool>{true}));
    c->setPrimaryUpi(1, 9);
    EXPECT_EQ(upiPrimaries(c->bankForms.peek()[1]), (std::vector<bool>{false})) << "a row out of range clears every mark";
    // Row 3 does not exist and is ignored. Row 0 is then removed although it is the last one, so a
    // form can end up with no rows.
    c->removeUpiField(1, 3);
    c->removeUpiField(1, 0);
    EXPECT_TRUE(c->bankForms.peek()[1]->upiDetails.peek().isEmpty());
}

TEST_F(CustomerPartyTest, BankNamesAreAskedHalfASecondAfterTypingAndAStaleReplyIsDropped)
{
    auto* c = make();
    // Typed and cleared within the wait: nothing asked, nothing offered.
    c->bankNameSuggestions.set({FetchBranchNameBank{.name = QStringLiteral("old")}});
    c->onBankNameChanged(QStringLiteral("HD"));
    // 300 ms is short of the half second, so the wait for the first text is still running when the
    // blank text replaces it.
    clock.clock.advance(300);
    c->onBankNameChanged(QStringLiteral(" "));
    clock.clock.advance(1000);
    QCoreApplication::processEvents();
    EXPECT_EQ(sent("bank_suggestion"), 0u);
    EXPECT_TRUE(c->bankNameSuggestions.peek().isEmpty());

    // The first search is held back so that the second one can overtake it.
    auto gate = std::make_shared<bx::test::ReplyGate>();
    server.replyOnce("POST", "/api/bank_suggestion", FakeReply::json(R"({"status":1,"bank":[{"name":"Bank of Baroda"}]})").heldBy(gate));
    server.replyOnce("POST", "/api/bank_suggestion", FakeReply::json(R"({"status":0,"bank":[{"name":"HDFC Bank"}]})"));
    c->onBankNameChanged(QStringLiteral(" ba "));
    clock.clock.advance(500);
    ASSERT_TRUE(server.waitForRequests(1));
    // The typed " ba " is trimmed before it is sent.
    EXPECT_EQ(lastBody("bank_suggestion"), (ordered_json{{"search", "ba"}}));
    EXPECT_TRUE(c->isLoadingBankNames.peek());
    c->onBankNameChanged(QStringLiteral("hdfc"));
    clock.clock.advance(500);
    ASSERT_TRUE(bx::test::waitUntil([&] { return c->bankNameSuggestions.peek().size() == 1; }));
    EXPECT_EQ(c->bankNameSuggestions.peek()[0].name, QStringLiteral("HDFC Bank")) << "the status is not looked at";
    // Only now does the answer to "ba" arrive, after the one to "hdfc". Bank of Baroda must not
    // replace the newer suggestion.
    gate->open();
    ASSERT_TRUE(bx::test::waitUntil([&] { return !c->isLoadingBankNames.peek(); }));
    EXPECT_EQ(c->bankNameSuggestions.peek()[0].name, QStringLiteral("HDFC Bank")) << "the older reply landed later and was dropped";

    // A tap writes the name into the form at the given index and closes the list.
    c->onBankNameSuggestionTap(0, c->bankNameSuggestions.peek()[0]);
    EXPECT_EQ(c->bankForms.peek()[0]->bankNameController->text(), "HDFC Bank");
    EXPECT_TRUE(c->bankNameSuggestions.peek().isEmpty());
}

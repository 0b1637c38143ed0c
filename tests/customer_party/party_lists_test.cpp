// The accounting screens' party lists: loaded once and shared, searched after a pause, the
// cash and bank accounts told apart, and the caches the next unsearched request is served from.

#include "tests/customer_party/customer_party_test_support.h"

#include <algorithm>

using namespace customer_party_test;

namespace {

// The one name fills both username and company_name, so it does not matter to these tests which of
// the two a check reads. The entry type defaults to "Dr", which leaves group and name to decide
// between cash and bank.
ordered_json ledgerRow(int id, const char* name, const char* group, const char* entry = "Dr")
{
    return {{"id", id}, {"username", name}, {"company_name", name}, {"group_name", group}, {"ac_entry_type", entry}};
}

// Keeps the order of the rows, so a comparison also checks sorting. A row without an id becomes -1
// instead of being skipped, and therefore fails the comparison visibly.
QList<qint64> partyIds(const QList<CustomerListData>& rows)
{
    QList<qint64> ids;
    for (const CustomerListData& row : rows)
        ids.append(row.id.value_or(-1));
    return ids;
}

} // namespace

TEST(PartyKinds, CashAndBankAreToldApartByEntryTypeGroupAndName)
{
    // The two expectations are held apart because cash and bank are not opposites: one party may
    // count as both.
    struct Case {
        const char* name;
        CustomerListData party;
        bool cash;
        bool bank;
    };
    // A null argument leaves the field as the default constructor made it, which is how the cases
    // express a value the server did not give.
    const auto make = [](const char* entry, const char* group, const char* name) {
        CustomerListData p;
        if (entry)
            p.acEntryType = QString::fromUtf8(entry);
        if (group)
            p.groupName = QString::fromUtf8(group);
        if (name)
            p.username = QString::fromUtf8(name);
        return p;
    };
    // Group and name are matched whatever their case. With entry type "BANK" and the name "cash"
    // both answers are true, and a party with nothing filled in counts as bank, not as cash.
    const std::vector<Case> cases{
        {"Dr in bank accounts", make("Dr", "bank accounts", "Main A/c"), false, true},
        {"named cash in cash-in-hand", make("Dr", "CASH-IN-HAND", "cash"), true, false},
        {"named Cash, any case", make(nullptr, "Cash-in-Hand", "CASH"), true, false},
        {"entry type bank", make("BANK", nullptr, "cash"), true, true},
        {"group cash", make("Dr", "Cash", "Petty"), true, false},
        {"nothing known", make(nullptr, nullptr, nullptr), false, true},
    };
    for (const Case& one : cases) {
        SCOPED_TRACE(one.name);
        EXPECT_EQ(GenericCustomerController::isCashParty(one.party), one.cash);
        EXPECT_EQ(GenericCustomerController::isBankParty(one.party), one.bank);
    }
}

TEST_F(CustomerPartyTest, TwoUnsearchedCallsAtOnceShareOneRequestAndALaterOneIsServedFromTheCache)
{
    // The gate holds the reply back, so the second call is sure to start while the first is still
    // waiting for its answer.
    auto gate = std::make_shared<bx::test::ReplyGate>();
    server.replyOnce("POST", "/api/customer_list",
                     FakeReply::json(listReply(ordered_json::array({ledgerRow(31, "Shop Rent", "Expenses (Indirect)")}))).heldBy(gate));
    auto* c = make();
    // The flags are shared pointers because each detached coroutine keeps its own copy and may
    // still write to it after this scope.
    auto first = std::make_shared<bool>(false), second = std::make_shared<bool>(false);
    const auto ask = [](GenericCustomerController* controller, std::shared_ptr<bool> done) -> QCoro::Task<void> {
        co_await controller->fetchAccountPartyList(QStringLiteral("expenses_account"));
        *done = true;
    };
    bx::startDetached(ask(c, first), QStringLiteral("first"));
    bx::startDetached(ask(c, second), QStringLiteral("second"));
    // Waiting for the arrival comes first: the body can only be read once the server has the
    // request, and with the gate shut neither call may have finished by then.
    ASSERT_TRUE(server.waitForRequests(1));
    EXPECT_EQ(lastBody("customer_list"), (ordered_json{{"type", "expenses_account"}, {"page", 1}}));
    EXPECT_FALSE(*first || *second);
    gate->open();
    ASSERT_TRUE(bx::test::waitUntil([&] { return *first && *second; }));
    // Both calls have ended here, so a second request would already have been counted.
    EXPECT_EQ(sent("customer_list"), 1u);
    EXPECT_EQ(partyIds(c->expenseAccounts.peek()), (QList<qint64>{31}));
    EXPECT_TRUE(c->pendingPartyFetches.empty()) << "the fetch leaves its key when it ends";

    // Emptying the shown list makes the last check mean something: row 31 can now come back only
    // through the fetch, and the request count shows that the fetch did not ask the server.
    c->expenseAccounts.set({});
    bx::test::run(c->fetchAccountPartyList(QStringLiteral("expenses_account")));
    EXPECT_EQ(sent("customer_list"), 1u);
    EXPECT_EQ(partyIds(c->expenseAccounts.peek()), (QList<qint64>{31})) << "from the cache";
}

TEST_F(CustomerPartyTest, AfterTheCacheIsClearedTheAccountCustomersAreAskedForAgain)
{
    // A standing reply, not a single one, because the list is asked for twice: once at the start
    // and once after the cache is cleared.
    server.reply("POST", "/api/customer_list", FakeReply::json(listReply(ordered_json::array({ledgerRow(41, "Patil Traders", "Sundry Debtors")}))));
    auto* c = make();
    bx::test::run(c->fetchAccountPartyList(QStringLiteral("account_customer")));
    bx::test::run(c->fetchAccountPartyList(QStringLiteral("party")));
    EXPECT_EQ(sent("customer_list"), 1u) << "\"party\" shares the account customers' cache";
    c->clearAccountMasterCache();
    // Clearing drops what later fetches are served from, but not what the screen is showing, so a
    // list in view does not go blank.
    EXPECT_EQ(partyIds(c->accountCustomers.peek()), (QList<qint64>{41})) << "the shown list keeps its rows";
    bx::test::run(c->fetchAccountPartyList(QStringLiteral("account_customer")));
    EXPECT_EQ(sent("customer_list"), 2u);
    EXPECT_EQ(lastBody("customer_list")["type"], "account_customer");
}

TEST_F(CustomerPartyTest, APartySearchTypedQuicklySendsOneRequestAndASearchedListLeavesTheCache)
{
    // The single reply is used up by the unsearched fetch and gives 41 and 42. Later requests get
    // the standing reply with 42 alone, so the ids tell which answer a list came from.
    server.replyOnce("POST", "/api/customer_list", FakeReply::json(listReply(ordered_json::array({ledgerRow(41, "Patil Traders", "Sundry Debtors"),
                                                                                                   ledgerRow(42, "Kothari Motors", "Sundry Debtors")}))));
    server.reply("POST", "/api/customer_list", FakeReply::json(listReply(ordered_json::array({ledgerRow(42, "Kothari Motors", "Sundry Debtors")}))));
    auto* c = make();
    bx::test::run(c->fetchAccountPartyList(QStringLiteral("account_customer")));
    ASSERT_EQ(sent("customer_list"), 1u);

    // The calls fall at 0, 100 and 200 ms, and the loop leaves the clock at 300. Each call returns
    // without having sent anything, and each new one restarts the pause.
    for (const char* typed : {"k", "ko", "kot"}) {
        bx::test::run(c->fetchAccountPartyList(QStringLiteral("account_customer"), QString::fromUtf8(typed)));
        clock.clock.advance(100);
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(sent("customer_list"), 1u);
    // 300 + 399 = 699 ms, one short of the 500 ms that must pass after the last letter at 200.
    clock.clock.advance(399);
    QCoreApplication::processEvents();
    EXPECT_EQ(sent("customer_list"), 1u) << "not before 500 ms after the last letter";
    // Now at 700 ms the pause is over, and a single request goes out with the last text only; "k"
    // and "ko" are never sent.
    clock.clock.advance(1);
    ASSERT_TRUE(server.waitForRequests(2));
    EXPECT_EQ(lastBody("customer_list"), (ordered_json{{"type", "account_customer"}, {"search", "kot"}, {"page", 1}}));
    // The request having arrived does not mean its answer has been applied, so the test waits for
    // the one-row list before going on.
    ASSERT_TRUE(bx::test::waitUntil([&] { return c->accountCustomers.peek().size() == 1; }));

    // Cleared: the unsearched list at once, without a request.
    bx::test::run(c->fetchAccountPartyList(QStringLiteral("account_customer")));
    EXPECT_EQ(sent("customer_list"), 2u);
    // Both ids are back, which shows that the searched answer replaced the shown list but not the
    // cached one.
    EXPECT_EQ(partyIds(c->accountCustomers.peek()), (QList<qint64>{41, 42}));

    // skipDebounce: sent at once.
    bx::test::run(c->fetchAccountPartyList(QStringLiteral("account_customer"), QStringLiteral("ko"), true));
    // The clock has not moved since the call, so the third request cannot have come from a pause
    // running out.
    EXPECT_EQ(sent("customer_list"), 3u);
    EXPECT_EQ(lastBody("customer_list")["search"], "ko");
}

TEST_F(CustomerPartyTest, ACashAndBankReplySplitsItsAccountsAndFallsBackToTheWholeList)
{
    auto* c = make();
    server.replyOnce("POST", "/api/customer_list",
                     FakeReply::json(listReply(ordered_json::array({ledgerRow(901, "cash", "CASH-IN-HAND"), ledgerRow(902, "Main A/c", "bank accounts")}))));
    bx::test::run(c->fetchRequiredPartyLists({.cashBank = true}));
    EXPECT_EQ(lastBody("customer_list"), (ordered_json{{"type", "cash_bank"}, {"page", 1}}));
    // The full list keeps both rows, while 901 goes to cash by its name and group and 902 to bank
    // by its group.
    EXPECT_EQ(partyIds(c->cashBankAccounts.peek()), (QList<qint64>{901, 902}));
    EXPECT_EQ(partyIds(c->cashAccounts.peek()), (QList<qint64>{901}));
    EXPECT_EQ(partyIds(c->bankAccounts.peek()), (QList<qint64>{902}));
    EXPECT_EQ(c->accountById(902)->username, QStringLiteral("Main A/c"));

    // Bank accounts only: the cash list takes them all.
    c->clearAccountMasterCache();
    // Neither row is a cash account, so the split would leave the cash list empty; the whole reply
    // is used for it instead.
    server.replyOnce("POST", "/api/customer_list",
                     FakeReply::json(listReply(ordered_json::array({ledgerRow(902, "Main A/c", "Bank Accounts"), ledgerRow(903, "SBI", "Bank Accounts")}))));
    bx::test::run(c->fetchRequiredPartyLists({.fetchCash = true}));
    EXPECT_EQ(partyIds(c->cashAccounts.peek()), (QList<qint64>{902, 903}));
    EXPECT_EQ(partyIds(c->bankAccounts.peek()), (QList<qint64>{902, 903}));

    // Refused or failed: nothing changes.
    c->clearAccountMasterCache();
    // One reply refuses in its body with HTTP 200, the other has a usable body under HTTP 500. Row
    // 1 of the second would show up in the lists if the HTTP status were ignored.
    for (const FakeReply& refused : {FakeReply::json(R"({"status":0,"message":"No data","data":[]})"),
                                     FakeReply::json(listReply(ordered_json::array({ledgerRow(1, "x", "Bank")})), 500)}) {
        server.replyOnce("POST", "/api/customer_list", refused);
        bx::test::run(c->fetchRequiredPartyLists({.cashBank = true}));
        EXPECT_EQ(partyIds(c->cashBankAccounts.peek()), (QList<qint64>{902, 903}));
        EXPECT_EQ(partyIds(c->cashAccounts.peek()), (QList<qint64>{902, 903}));
    }
}

TEST_F(CustomerPartyTest, AllPartyListsGoOutTogetherAndTheCallEndsWhenEachHasAnswered)
{
    auto gate = std::make_shared<bx::test::ReplyGate>();
    // Each type gets its own id, 1 for cash_bank, 2 for expenses_account and 3 for the rest, so a
    // reply stored in the wrong list is noticed. The one gate holds all the answers.
    server.handle("POST", "/api/customer_list", [gate](const bx::test::ReceivedRequest& request) {
        const std::string type = request.json().value("type", "");
        const int id = type == "cash_bank" ? 1 : type == "expenses_account" ? 2 : 3;
        return FakeReply::json(listReply(ordered_json::array({ledgerRow(id, type.c_str(), "x")}))).heldBy(gate);
    });
    auto* c = make();
    auto done = std::make_shared<bool>(false);
    // The lambda takes its values as parameters, which are copied into the coroutine. Captures
    // would live in the temporary lambda and be gone once this statement ends.
    bx::startDetached([](GenericCustomerController* c, std::shared_ptr<bool> done) -> QCoro::Task<void> {
        co_await c->fetchAllPartyLists();
        *done = true;
    }(c, done), QStringLiteral("all lists"));
    // With the gate shut, requests sent one after another would stop at the first and never reach
    // three.
    ASSERT_TRUE(server.waitForRequests(3)) << "all three before any answer";
    std::vector<std::string> types;
    for (const auto& request : server.requestsTo("/api/customer_list"))
        types.push_back(request.json()["type"]);
    // The three may arrive in any order, so the types are sorted before they are compared.
    std::sort(types.begin(), types.end());
    EXPECT_EQ(types, (std::vector<std::string>{"account_customer", "cash_bank", "expenses_account"}));
    EXPECT_FALSE(*done);
    gate->open();
    ASSERT_TRUE(bx::test::waitUntil([&] { return *done; }));
    EXPECT_EQ(partyIds(c->cashBankAccounts.peek()), (QList<qint64>{1}));
    EXPECT_EQ(partyIds(c->expenseAccounts.peek()), (QList<qint64>{2}));
    EXPECT_EQ(partyIds(c->accountCustomers.peek()), (QList<qint64>{3}));
}

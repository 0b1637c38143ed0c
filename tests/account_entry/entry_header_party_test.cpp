// The entry form's party field: the three waits before a search reaches the server, what
// typing keeps and drops, the clear, a pick's vehicles, and the account form opened from the
// field for a new or an edited party.

#include "app/widget/fields/modern_suggestion_field.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/screen/account/controllers/purchase_entry_controller.h"
#include "app/widget/screen/account/ui/account_customer_form.h"
#include "platform/navigation/navigation.h"
#include "tests/account_entry/entry_form_screen_support.h"

#include <QLineEdit>
#include <QTest>
#include <QToolButton>

using namespace entry_form_test;
using bx::test::waitUntil;

namespace entry_header_party_test {

// A field's callback is called on a copy, as the field itself does: the call may rebuild the
// field's parameters, the callback among them.
template <class F, class... Args>
void call(F callback, Args&&... args)
{
    // The callback is a parameter of its own here, so it lives until this call returns, whatever
    // happens to the props it came from.
    callback(std::forward<Args>(args)...);
}

// The two records differ on purpose: 57 has a company name and a real state, 58 an empty company
// name and a state of one space.
const char* kTwoParties = R"({"status":1,"data":[
  {"id":57,"username":"Ravi Shinde","company_name":"Ravi Traders","phoneno":"9812300057","countryCode":"+91","group_name":"Sundry Debtors","state":"Maharashtra"},
  {"id":58,"username":"Patil","company_name":"","phoneno":"9822000058","group_name":"Sundry Creditors","state":" "}]})";

// Drives the party field both through its input and through its callbacks. Picks are made by
// calling onSelected with ravi(), which needs no open suggestion list.
class EntryPartyTest : public EntryFormScreenTest {
protected:
    void SetUp() override
    {
        EntryFormScreenTest::SetUp();
        server.reply("POST", "customer_list", FakeReply::json(kTwoParties));
        server.reply("POST", "garage_shop_vehicle_list", FakeReply::json(R"({"status":1,"vehicle":[],"total_page":1})"));
    }
    ModernSuggestionField<CustomerListData>* party() const
    {
        // Looked up at each call and nullptr when the form has no such field.
        return form->findChild<ModernSuggestionField<CustomerListData>*>(QStringLiteral("partyField"));
    }
    QLineEdit* partyInput() const { return qobject_cast<QLineEdit*>(party()->input()); }
    // The customer_list requests for the account customers with this search.
    std::vector<bx::test::ReceivedRequest> searches(const char* search) const
    {
        // Other requests go to the same address, so the body decides: both the type and the exact
        // search text must match. An empty search finds the loads of the whole list.
        std::vector<bx::test::ReceivedRequest> out;
        for (const auto& r : server.requestsTo("/api/customer_list")) {
            const ordered_json body = r.json();
            // value() returns the default for a missing key, so a body without these fields is
            // passed over. It returns a std::string, so text is compared here and not pointers.
            if (body.value("type", "") == "account_customer" && body.value("search", "") == search)
                out.push_back(r);
        }
        return out;
    }
    size_t vehicleLoads() const { return server.requestsTo("/api/garage_shop_vehicle_list").size() + server.requestsTo("/api/customer_list").size(); }
    static CustomerListData ravi()
    {
        // The state is left out, so a state shown after a pick must come from the server's record.
        CustomerListData p{.id = 57, .phoneno = QStringLiteral("9812300057"), .username = QStringLiteral("Ravi Shinde"),
                           .companyName = QStringLiteral("Ravi Traders"), .countryCode = QStringLiteral("+91")};
        p.groupName = QStringLiteral("Sundry Debtors");
        return p;
    }
};

// Uses the test clock instead of real time. The answer is looked for just before the 1.3 s are
// over, then just after, and once more later to catch a second send.
TEST_F(EntryPartyTest, ASearchReachesTheServerOnceAbout1300MsAfterTheLastLetter)
{
    auto* c = controllerOf<SalesEntryController>(QStringLiteral("Sales"));
    open({.controller = c});
    ASSERT_NE(party(), nullptr);
    EXPECT_EQ(party()->props().label, QStringLiteral("Company / Customer Name"));
    EXPECT_EQ(party()->props().hint, QStringLiteral("Search Company / Customer Name"));
    partyInput()->setFocus();
    settle();
    for (const QChar letter : QStringLiteral("ABC")) {
        QTest::keyClick(partyInput(), letter.toLatin1());
        // The letters are 100 ms apart, far less than the wait, so each one starts it again.
        clock.clock.advance(100);
    }
    // The last letter went 100 ms ago; 95 % of the 1.3 s is 1235 ms.
    for (int elapsed = 100; elapsed < 1235; elapsed += 50) {
        // Small steps with events in between let each wait start the next one on time. The 23
        // rounds add 1150 ms to the first 100, which puts the check at 1250 ms, still below 1300.
        clock.clock.advance(50);
        QCoreApplication::processEvents();
    }
    // Gives a request sent too early the time to be recorded, so that the empty result means
    // something.
    waitForReplies();
    EXPECT_TRUE(searches("ABC").empty()) << "too early";
    // Moves to 1450 ms after the last letter, past the whole wait.
    clock.clock.advance(200);
    ASSERT_TRUE(server.waitForRequests(1));
    waitForReplies();
    // Another two seconds would bring out a repeated search; the count below must still be 1.
    clock.clock.advance(2000);
    waitForReplies();
    const auto sent = searches("ABC");
    ASSERT_EQ(sent.size(), 1u);
    // The whole body is compared, so an extra field fails too. ordered_json keeps the order of
    // keys and compares it as well.
    EXPECT_EQ(sent.front().json(), ordered_json::parse(R"({"type":"account_customer","search":"ABC","page":1})"));
    EXPECT_TRUE(searches("A").empty() && searches("AB").empty()) << "only the last text is searched";
}

TEST_F(EntryPartyTest, ThePickedNameKeepsThePartyAnotherTextDropsItAndItsVehicleButNotTheColour)
{
    auto* c = controllerOf<SalesEntryController>(QStringLiteral("Sales"));
    open({.controller = c});
    call(party()->props().onSelected, ravi());
    settle();
    EXPECT_EQ(form->partySearchController->text(), QStringLiteral("Ravi Traders"));
    EXPECT_TRUE(c->partySuccess.peek());
    // Set directly, as the fixture's vehicle list is empty and offers nothing to pick.
    c->selectedVehicleId.set(9102);
    // The text equals the shown name, as when the field is only focused again, so both party and
    // vehicle stay.
    call(party()->props().onSearch, QStringLiteral("Ravi Traders"));
    EXPECT_EQ(c->selectedParty.peek()->id, std::optional<qint64>(57));
    EXPECT_EQ(c->selectedVehicleId.peek(), std::optional<qint64>(9102));
    // One letter fewer is already another text, and it takes the party and its vehicle away
    // together.
    call(party()->props().onSearch, QStringLiteral("Ravi Trader"));
    EXPECT_FALSE(c->selectedParty.peek().has_value());
    EXPECT_FALSE(c->selectedVehicleId.peek().has_value());
    EXPECT_TRUE(c->partySuccess.peek()) << "typing leaves the colour to the next validation";
    EXPECT_FALSE(c->partyError.peek());
    partyInput()->setFocus();
    settle();
    // The field itself still shows the valid colour after gaining focus, although no party is
    // selected any more.
    EXPECT_TRUE(party()->props().isValid);
}

TEST_F(EntryPartyTest, ClearingRestoresTheHeldListWithoutAServerSearch)
{
    auto* c = controllerOf<SalesEntryController>(QStringLiteral("Sales"));
    open({.controller = c});
    GenericCustomerController* customers = c->genericCustomerController;
    // Both parties must be loaded before the list is narrowed, or there would be no full list to
    // go back to.
    ASSERT_EQ(customers->accountCustomers.peek().size(), 2);
    call(party()->props().onSelected, ravi());
    settle();
    // A search narrowed the visible list.
    customers->accountCustomers.set({ravi()});
    // From here on, any customer_list request would mean that the clear asked the server.
    server.clearRequests();
    auto* clear = party()->findChild<QToolButton*>(QStringLiteral("partyClear"));
    ASSERT_NE(clear, nullptr);
    EXPECT_TRUE(clear->isVisibleTo(host.get()));
    QTest::mouseClick(clear, Qt::LeftButton);
    settle();
    EXPECT_TRUE(form->partySearchController->text().isEmpty());
    EXPECT_FALSE(c->selectedParty.peek().has_value());
    EXPECT_EQ(customers->accountCustomers.peek().size(), 2) << "the held list is back";
    EXPECT_TRUE(server.requestsTo("/api/customer_list").empty());
    // The same button is checked before and after: it shows while there is a text or party and
    // hides once both are gone.
    EXPECT_FALSE(clear->isVisibleTo(host.get()));
    // Deleting the text does the same.
    customers->accountCustomers.set({ravi()});
    // An empty text reported by the field takes the same path as the button, and again the list
    // grows from 1 to 2 without a request.
    call(party()->props().onSearch, QString());
    settle();
    EXPECT_EQ(customers->accountCustomers.peek().size(), 2);
    EXPECT_TRUE(server.requestsTo("/api/customer_list").empty());
}

TEST_F(EntryPartyTest, APickInASaleLoadsItsVehiclesInAPurchaseNone)
{
    for (const bool sale : {true, false}) {
        host.reset();
        bx::Registry::instance().reset();
        // The two controllers are different pointer types, so one branch is cast to the base to
        // give the conditional a common type.
        GenericEntryController* c = sale ? static_cast<GenericEntryController*>(controllerOf<SalesEntryController>(QStringLiteral("Sales")))
                                         : controllerOf<PurchaseEntryController>(QStringLiteral("Purchase"));
        open({.controller = c});
        // Opening the form may load lists as well; only the requests caused by the pick should
        // count.
        server.clearRequests();
        call(party()->props().onSelected, ravi());
        settle();
        // For a sale the list of requests must not be empty, for a purchase it must be. Comparing
        // with !sale covers both.
        EXPECT_EQ(server.requestsTo("/api/garage_shop_vehicle_list").empty(), !sale) << (sale ? "sale" : "purchase");
        // The group and state line of the chosen party.
        auto* group = form->findChild<QLabel*>(QStringLiteral("partyGroup"));
        ASSERT_NE(group, nullptr);
        // The group is already in ravi(), so it shows in both rounds without a refresh.
        EXPECT_EQ(group->text(), QStringLiteral("Group: Sundry Debtors"));
        // A sale refreshes the party from its record, which has a state.
        auto* state = form->findChild<QLabel*>(QStringLiteral("partyState"));
        // A purchase keeps the picked record, which has no state, so the label stays hidden.
        EXPECT_EQ(state->isVisibleTo(host.get()), sale);
        if (sale)
            EXPECT_EQ(state->text(), QStringLiteral("State: Maharashtra"));
    }
}

// Adds the replies that the account form needs, for the tests that open it from the party field.
class EntryPartyFormTest : public EntryPartyTest {
protected:
    void SetUp() override
    {
        EntryPartyTest::SetUp();
        server.reply("POST", "group_name_list", FakeReply::json(R"({"status":1,"data":[]})"));
        server.reply("POST", "registration_type_list", FakeReply::json(R"({"status":1,"data":[]})"));
        server.reply("POST", "customer_grade_list", FakeReply::json(R"({"status":1,"data":[]})"));
    }
    // The account form on top of `navigator`, once it is there.
    AccountCustomerForm* accountForm(bx::Navigator* navigator)
    {
        // The outcome of the wait is not used: after a timeout the cast below gives nullptr, and
        // the caller's ASSERT reports it.
        waitUntil([navigator] { return qobject_cast<AccountCustomerForm*>(navigator->currentPage()) != nullptr; }, 3000);
        return qobject_cast<AccountCustomerForm*>(navigator->currentPage());
    }
};

TEST_F(EntryPartyFormTest, OnAWideWindowTheFormOpensInsideTheContentAndAnAddedAccountIsNotPicked)
{
    auto* c = controllerOf<SalesEntryController>(QStringLiteral("Sales"));
    // The width decides where the account form opens: 1280 puts it in the nested navigator, while
    // 390 in the next test puts it over the whole window.
    open({.controller = c}, 1280);
    auto* nested = new bx::Navigator(bx::Navigation::NestedId, host.get());
    // Gives the nested navigator a first page, so that going back from the account form has
    // something to return to.
    bx::startDetached(nested->toPage([] { return new QWidget; }, QStringLiteral("/content")), QStringLiteral("content"));
    QCoreApplication::processEvents();
    QTest::mouseClick(party()->findChild<QToolButton*>(QStringLiteral("partyAdd")), Qt::LeftButton);
    AccountCustomerForm* page = accountForm(nested);
    ASSERT_NE(page, nullptr) << "the nested navigator has it";
    EXPECT_FALSE(page->isEditing());
    EXPECT_EQ(page->props().entryType, QStringLiteral("Sales"));
    EXPECT_FALSE(page->props().isExpenseAccount);
    server.clearRequests();
    // The form's own save leaves the lists to be asked afresh.
    c->genericCustomerController->clearAccountMasterCache();
    // The `true` tells the party field that an account was saved, which is what makes it load the
    // list again.
    bx::Navigation::back(true, bx::Navigation::NestedId);
    feature_test::flushDeletes();
    settle();
    ASSERT_EQ(qobject_cast<AccountCustomerForm*>(nested->currentPage()), nullptr) << "the account form closed";
    // An empty search stands for the full list, not for a search by name.
    EXPECT_TRUE(waitUntil([this] { return !searches("").empty(); })) << "the list is loaded again";
    waitForReplies();
    EXPECT_FALSE(c->selectedParty.peek().has_value()) << "nothing is picked";
    // Closed without saving: nothing is loaded.
    QTest::mouseClick(party()->findChild<QToolButton*>(QStringLiteral("partyAdd")), Qt::LeftButton);
    ASSERT_NE(accountForm(nested), nullptr);
    server.clearRequests();
    // An empty QVariant is the result of a form closed without saving.
    bx::Navigation::back(QVariant(), bx::Navigation::NestedId);
    feature_test::flushDeletes();
    settle();
    EXPECT_TRUE(server.requestsTo("/api/customer_list").empty());
    // The navigator is a child of the host; deleting it here takes it out of the host's children,
    // so it isn't deleted twice.
    delete nested;
}

TEST_F(EntryPartyFormTest, AfterAnEditTheRecordOfTheListIsPickedAndAGoneIdLeavesTheOldSelection)
{
    auto* c = controllerOf<SalesEntryController>(QStringLiteral("Sales"));
    open({.controller = c}, 390);
    // The edit button needs a chosen party, so one is picked first.
    call(party()->props().onSelected, ravi());
    settle();
    auto* edit = party()->findChild<QToolButton*>(QStringLiteral("partyEdit"));
    ASSERT_TRUE(edit && edit->isVisibleTo(host.get()));

    // The reload renames the party: its record replaces the old one.
    server.reply("POST", "customer_list", FakeReply::json(R"({"status":1,"data":[{"id":57,"username":"Ravi S","company_name":"Ravi Traders Pvt","phoneno":"9812300057"}]})"));
    QTest::mouseClick(edit, Qt::LeftButton);
    AccountCustomerForm* page = accountForm(host->navigator);
    ASSERT_NE(page, nullptr) << "a narrow window opens it over the window";
    EXPECT_TRUE(page->isEditing());
    c->genericCustomerController->clearAccountMasterCache();
    bx::Navigation::back(true);
    feature_test::flushDeletes();
    settle();
    ASSERT_EQ(qobject_cast<AccountCustomerForm*>(host->navigator->currentPage()), nullptr) << "the account form closed";
    // The reload runs on after the form has closed, so the new name is waited for. The first half
    // of the condition guards the access while no party is selected.
    EXPECT_TRUE(waitUntil([c] { return c->selectedParty.peek() && c->selectedParty.peek()->companyName == QStringLiteral("Ravi Traders Pvt"); }));
    EXPECT_EQ(c->selectedParty.peek()->companyName, QStringLiteral("Ravi Traders Pvt"));
    // The visible text must follow the new record. A text left at the old name would no longer
    // match the party and would drop it at the next report.
    EXPECT_EQ(form->partySearchController->text(), QStringLiteral("Ravi Traders Pvt"));

    // The next reload lacks it: the selection and text stay.
    server.reply("POST", "customer_list", FakeReply::json(R"({"status":1,"data":[{"id":58,"username":"Patil"}]})"));
    QTest::mouseClick(party()->findChild<QToolButton*>(QStringLiteral("partyEdit")), Qt::LeftButton);
    ASSERT_NE(accountForm(host->navigator), nullptr);
    c->genericCustomerController->clearAccountMasterCache();
    // Without this, the wait below would be met at once by the reload of the first edit.
    server.clearRequests();
    bx::Navigation::back(true);
    feature_test::flushDeletes();
    settle();
    EXPECT_TRUE(waitUntil([this] { return !searches("").empty(); }));
    // The old selection is there from the start, so it proves something only once the answer
    // without id 57 has arrived and been handled.
    waitForReplies();
    settle();
    ASSERT_TRUE(c->selectedParty.peek().has_value());
    EXPECT_EQ(c->selectedParty.peek()->id, std::optional<qint64>(57));
    EXPECT_EQ(form->partySearchController->text(), QStringLiteral("Ravi Traders Pvt"));
}

} // namespace

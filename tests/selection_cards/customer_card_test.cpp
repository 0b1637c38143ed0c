// The customer card of a shop job card: the quiet-time search over the picker, its rows, the
// add action, the pick, the summary and its buttons, and the clear.

#include "tests/selection_cards/selection_cards_test_support.h"

#include "app/widget/cards/customer/controller/customer_selection_controller.h"
#include "app/widget/fields/custom_search_field.h"
#include "app/widget/fields/field_icons.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/screen/jobsheet/cards/jobsheet_customer_selection_card.h"

#include <QLineEdit>
#include <QTest>

using namespace selection_cards_test;

namespace {

// Puts the customer card on a shop job card engine and follows a customer from typed search
// through pick and summary to the clear. The fixture's callbacks only record what the card
// reports, so tests read that beside the state the card writes to the engine and to its customer
// picker. Searches go to a fake server whose reply is scripted before typing, and a test has to
// let the quiet time pass before a request can be expected.
class CustomerCardTest : public SelectionCardTest {
protected:
    // Both values stay optional so that "no id" and "no query" can be told apart from empty text.
    struct Added {
        std::optional<QString> customerId;
        std::optional<QString> query;
    };

    // The callbacks write to the fixture's lists and do nothing else. The pick callback must hand
    // back a task, so it returns one that is already finished and the card's own pick can carry on
    // at once.
    JobsheetCustomerSelectionCard* card(GenericJobsheetController* c, bool editMode = false, bool readOnly = false)
    {
        return show<JobsheetCustomerSelectionCard>([=, this] {
            return new JobsheetCustomerSelectionCard({.controller = c,
                                                      .isEditMode = editMode,
                                                      .isReadOnly = readOnly,
                                                      .onAddOrEditCustomer = [this](std::optional<QString> id,
                                                                                    std::optional<QString> q) { added.push_back({id, q}); },
                                                      .onCustomerSelected = [this](CustomerListData customer) {
                                                          picked.push_back(customer);
                                                          return bx::finishedTask();
                                                      }});
        });
    }
    // Sends real key events to the focused input, one per character, so the card sees typing as a
    // user does it and not one change of the whole text.
    void type(JobsheetCustomerSelectionCard* card, const char* text)
    {
        card->searchField()->input()->setFocus();
        QTest::keyClicks(card->searchField()->input(), QString::fromUtf8(text));
    }

    // One entry per call, in call order, from both the add button and the edit button, so back()
    // is the latest click.
    std::vector<Added> added;
    std::vector<CustomerListData> picked;
};

std::string customers(ordered_json rows) { return ordered_json{{"status", 1}, {"data", rows}}.dump(); }

TEST_F(CustomerCardTest, TypingSearchesOnceAfterQuietTimeAndListsTheRows)
{
    // The first row has a phone but no country code and must show +91; the second has a code but
    // no phone and must show nothing, so a code never stands alone in a row.
    server.reply("POST", "customer_list",
                 FakeReply::json(customers({{{"id", 4}, {"username", ""}, {"phoneno", "9812345670"}, {"city", "Pune"}, {"area", "Baner"}},
                                            {{"id", 5}, {"username", "Ravi"}, {"phoneno", ""}, {"countryCode", "+44"}}})));
    auto* c = engine("shop");
    auto* w = card(c);
    type(w, "98");
    // The two waits bracket the limit: nothing has been sent at 490, and exactly one request at
    // 510. Two typed letters giving one request also shows that the second key restarts or
    // replaces the first one's search.
    pass(490);
    EXPECT_EQ(sent("customer_list"), 0u) << "the picker waits for quiet typing";
    pass(20);
    ASSERT_EQ(sent("customer_list"), 1u);
    const ordered_json body = lastBody("customer_list");
    // The picker asks with an empty customer_id, which the request helper leaves out as it
    // leaves out every empty parameter.
    EXPECT_EQ(body, ordered_json({{"search", "98"}, {"page", 1}, {"type", "customer"}})) << body.dump();

    ASSERT_TRUE(w->resultBox()->isVisible());
    const auto rows = w->resultBox()->rows<JobsheetResultRow>();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0]->title(), "Unknown");
    EXPECT_EQ(rows[0]->trailing(), "+91 9812345670");
    EXPECT_TRUE(rows[0]->subtitle().endsWith("Baner, Pune"));
    EXPECT_EQ(rows[1]->title(), "Ravi");
    EXPECT_EQ(rows[1]->trailing(), "") << "no phone, no phone text";
    EXPECT_TRUE(w->resultBox()->scrolls()) << "the customer list always scrolls";
    EXPECT_TRUE(w->addNewButton()->isVisible());
}

TEST_F(CustomerCardTest, NobodyFoundLeavesOnlyTheBoxAndAddNewWithTheTrimmedText)
{
    server.reply("POST", "customer_list", FakeReply::json(customers(ordered_json::array())));
    auto* c = engine("shop");
    auto* w = card(c);
    // The two trailing blanks must be gone from the query handed to the add callback, while the
    // missing id marks a new customer.
    type(w, "Zed  ");
    pass(600);
    EXPECT_FALSE(w->resultBox()->isVisible());
    ASSERT_TRUE(w->addNewButton()->isVisible());
    QTest::mouseClick(w->addNewButton(), Qt::LeftButton);
    ASSERT_EQ(added.size(), 1u);
    EXPECT_EQ(added[0].customerId, std::nullopt);
    EXPECT_EQ(added[0].query, QStringLiteral("Zed"));
}

TEST_F(CustomerCardTest, APickFillsThePickerAndShowsTheSummary)
{
    // The empty username is there to test each field's success mark by itself: the mobile gets
    // one, the owner name does not.
    server.reply("POST", "customer_list",
                 FakeReply::json(customers({{{"id", 7}, {"username", ""}, {"phoneno", "9812345670"}, {"email", "a@b.in"}, {"city", "Pune"},
                                             {"flat_house_number", "12"}}})));
    auto* c = engine("shop");
    auto* w = card(c);
    type(w, "9812");
    pass(600);
    const auto rows = w->resultBox()->rows<JobsheetResultRow>();
    ASSERT_EQ(rows.size(), 1);
    QTest::mouseClick(rows[0], Qt::LeftButton);
    // The pick runs as a task, so the picker fields and the summary are read only after events
    // have settled.
    settle();
    CustomerSelectionController* picker = c->customerSelectionController;
    EXPECT_EQ(picker->mobile->text(), "9812345670");
    EXPECT_EQ(picker->ownerName->text(), "");
    EXPECT_EQ(picker->email->text(), "a@b.in");
    EXPECT_EQ(picker->cityController->text(), "Pune");
    EXPECT_EQ(picker->flatHouseNumberController->text(), "12");
    EXPECT_TRUE(picker->mobileSuccess.peek());
    EXPECT_FALSE(picker->ownerNameSuccess.peek()) << "no name, no success mark";
    ASSERT_EQ(picked.size(), 1u);
    EXPECT_EQ(picked[0].id, 7);
    ASSERT_TRUE(c->selectedCustomer.peek());

    EXPECT_TRUE(w->summary()->isVisible());
    EXPECT_FALSE(w->searchField()->isVisible());
    // The summary has its own fallback; the same nameless customer is titled "Unknown" in the
    // result rows.
    EXPECT_EQ(w->findChild<QLabel*>("customerName")->text(), "Unknown Customer");
    EXPECT_EQ(w->findChild<QLabel*>("customerPhone")->text(), "+91 9812345670");
    EXPECT_TRUE(bx::test::saveScreenshot(host.get(), QStringLiteral("selection_cards/customer_summary")).size() > 0);
}

TEST_F(CustomerCardTest, TheSummaryButtonsFollowEditModeAndTheCustomerId)
{
    auto* c = engine("shop");
    // A customer with id 0 and neither name nor phone still counts as selected, so the summary is
    // shown, but 0 is not passed on as an id.
    c->selectedCustomer.set(person(0, std::nullopt, std::nullopt));
    auto* w = card(c);
    EXPECT_EQ(w->findChild<QLabel*>("customerPhone")->text(), "+91 ") << "code and blank even without a phone";
    ASSERT_NE(w->editButton(), nullptr);
    QTest::mouseClick(w->editButton(), Qt::LeftButton);
    ASSERT_EQ(added.size(), 1u);
    EXPECT_EQ(added[0].customerId, std::nullopt) << "id 0 passes no id";
    EXPECT_EQ(added[0].query, std::nullopt);

    // Changes the customer under the card that is already open, so the next click on edit must
    // report the current id, 8, and not what was there when the card was built.
    c->selectedCustomer.set(person(8, QStringLiteral("Asha"), QStringLiteral("9000000001")));
    settle();
    QTest::mouseClick(w->editButton(), Qt::LeftButton);
    EXPECT_EQ(added.back().customerId, QStringLiteral("8"));

    // The first card is taken down before the second is shown. In edit mode the buttons are not
    // created at all, so the accessors return null and not a hidden widget.
    host.reset();
    settle();
    auto* edited = card(c, /*editMode*/ true);
    EXPECT_TRUE(edited->summary()->isVisible());
    EXPECT_EQ(edited->editButton(), nullptr);
    EXPECT_EQ(edited->clearButton(), nullptr);
}

TEST_F(CustomerCardTest, ClearingEmptiesThePickerAndBothLists)
{
    auto* c = engine("shop");
    CustomerSelectionController* picker = c->customerSelectionController;
    c->selectedCustomer.set(person(8, QStringLiteral("Asha"), QStringLiteral("9000000001")));
    // Fills each place the clear has to reach. The engine and the picker keep separate result
    // lists and separate selections, so emptying one side only would leave old data in the other.
    picker->mobile->setText(QStringLiteral("9000000001"));
    picker->ownerName->setText(QStringLiteral("Asha"));
    picker->areaController->setText(QStringLiteral("Baner"));
    picker->mobileSuccess.set(true);
    picker->customerSearchResults.set({person(8, QStringLiteral("Asha"), QStringLiteral("9000000001"))});
    c->customerSearchResults.set({person(8, QStringLiteral("Asha"), QStringLiteral("9000000001"))});
    // Built after the customer is set, so the card opens on the summary, where its clear button
    // is.
    auto* w = card(c);
    QTest::mouseClick(w->clearButton(), Qt::LeftButton);
    settle();
    EXPECT_FALSE(c->selectedCustomer.peek());
    EXPECT_FALSE(picker->selectedCustomer.peek());
    EXPECT_TRUE(picker->customerSearchResults.peek().isEmpty());
    EXPECT_TRUE(c->customerSearchResults.peek().isEmpty());
    EXPECT_EQ(picker->mobile->text(), "");
    EXPECT_EQ(picker->ownerName->text(), "");
    EXPECT_EQ(picker->areaController->text(), "");
    EXPECT_FALSE(picker->mobileSuccess.peek());
    EXPECT_TRUE(w->searchField()->isVisible());
    EXPECT_FALSE(w->addNewButton()->isVisible());

    // The box's own clear button runs the same clear.
    type(w, "Ash");
    // The first clear left this field empty, so it needs new text for the second clear to have
    // something visible to remove.
    picker->mobile->setText(QStringLiteral("123"));
    ASSERT_TRUE(w->searchField()->clearButton()->isVisible());
    QTest::mouseClick(w->searchField()->clearButton(), Qt::LeftButton);
    settle();
    EXPECT_EQ(picker->mobile->text(), "");
    EXPECT_EQ(w->searchText.peek(), "");
}

TEST_F(CustomerCardTest, AReadOnlyCardWithoutCustomerShowsNothingAndAPickedOneHasNoButtons)
{
    auto* c = engine("shop");
    // Without a customer a read-only card hides itself entirely. The same widget has to appear
    // once a customer is set, with no edit button.
    auto* w = card(c, false, /*readOnly*/ true);
    EXPECT_FALSE(w->isVisible());
    c->selectedCustomer.set(person(8, QStringLiteral("Asha"), QStringLiteral("9000000001")));
    settle();
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->editButton(), nullptr);
}

TEST_F(CustomerCardTest, ASearchStartedBeforeThePickDoesNotChangeTheChosenCustomer)
{
    auto gate = std::make_shared<bx::test::ReplyGate>();
    // The reply is held, so the request is still under way when the customer is chosen and its
    // row, id 9, arrives only afterwards.
    server.reply("POST", "customer_list", FakeReply::json(customers({{{"id", 9}, {"username", "Late"}, {"phoneno", "9"}}})).heldBy(gate));
    auto* c = engine("shop");
    auto* w = card(c);
    type(w, "La");
    pass(600);
    ASSERT_EQ(sent("customer_list"), 1u);
    // Calls the pick directly because the held reply leaves no result row to click.
    bx::test::run(w->_selectCustomer(person(3, QStringLiteral("Chosen"), QStringLiteral("9000000003"))));
    // Asks for another search after the pick and waits out the quiet time, so a request that was
    // merely delayed would be counted too.
    w->_searchCustomer(QStringLiteral("Lat"));
    pass(600);
    EXPECT_EQ(sent("customer_list"), 1u) << "no search while a customer is chosen";
    gate->open();
    settle();
    // The late reply has now been delivered, and the chosen customer must still be id 3.
    EXPECT_EQ(c->selectedCustomer.peek()->id, 3);
}

} // namespace

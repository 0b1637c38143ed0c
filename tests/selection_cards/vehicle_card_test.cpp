// The vehicle search of a new job card on the job card page: what each length of text does,
// the rows and their cap, latest wins, "Add New Vehicle", the pick and the clear.

#include "tests/selection_cards/selection_cards_test_support.h"

#include "app/widget/fields/custom_search_field.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/screen/jobsheet/cards/vehicle_selection_card.h"

#include <QLineEdit>
#include <QTest>

using namespace selection_cards_test;

namespace {

// Tests the vehicle search from key press to rows: typed text becomes a request, the scripted
// reply fills the vehicle list, and the card shows it or offers the add button. Most tests open
// the whole job card page over a garage engine and compare the rows, the engine's list and the
// number of requests. Two build the card alone with their own reactive values and callbacks, which
// lets them record an offer or make a listing fail. A reply has to be scripted before the key
// press that asks for it.
std::string vehicleReply(ordered_json rows, int status = 1) { return ordered_json{{"status", status}, {"vehicle", rows}}.dump(); }

// Rows count from 1: rowsOf(2) gives MH12AB1 with id 1 and user 31, then MH12AB2 with id 2 and
// user 32. Only the first has a phone, which gives a subtitle with and one without, and an owner
// who can be searched by number. Another prefix shows which reply a row came from.
ordered_json rowsOf(int n, const char* prefix = "MH12AB")
{
    ordered_json rows = ordered_json::array();
    for (int i = 1; i <= n; ++i)
        rows.push_back({{"id", i}, {"vehicle_number", std::string(prefix) + std::to_string(i)}, {"company_brand", "Maruti"}, {"vehicle_name", "Swift"},
                        {"username", "Asha"}, {"phoneno", i == 1 ? "9876500001" : ""}, {"user_id", 30 + i}});
    return rows;
}

class VehicleCardTest : public SelectionCardTest {
protected:
    // Opens the full page, so a test can also read `page`. An ASSERT cannot be used in a function
    // that returns a value, so a missing card is reported here but still returned as null.
    VehicleSelectionCard* openCard(GenericJobsheetController* c, QSize size = {1280, 800})
    {
        open(c, {}, true, size);
        pass(20);
        auto* card = page->findChild<VehicleSelectionCard*>();
        EXPECT_NE(card, nullptr);
        return card;
    }
    // The keys reach the box one by one, so each is a text change of its own; settle() runs once,
    // after the last.
    void type(VehicleSelectionCard* card, const char* text)
    {
        QTest::keyClicks(card->searchField()->input(), QString::fromUtf8(text));
        settle();
    }
};

TEST_F(VehicleCardTest, ShortTextShowsNothingAndClosesAnOpenList)
{
    server.reply("POST", "garage_shop_vehicle_list", FakeReply::json(vehicleReply(rowsOf(2))));
    auto* c = engine("garage");
    auto* card = openCard(c);
    type(card, "mh1");
    ASSERT_TRUE(card->resultBox()->isVisible());
    EXPECT_EQ(card->searchField()->input()->text(), "MH1") << "the box writes capitals";
    EXPECT_EQ(c->vehicleNumberController->text(), "MH1");
    // Takes MH1 back to MH, below the three characters that searched.
    QTest::keyClick(card->searchField()->input(), Qt::Key_Backspace);
    settle();
    EXPECT_FALSE(card->resultBox()->isVisible());
    EXPECT_FALSE(card->addNewButton()->isVisible());
    // The single request is the one for MH1: neither M and MH on the way up nor MH on the way back
    // adds another.
    EXPECT_EQ(sent("garage_shop_vehicle_list"), 1u) << "two characters search nothing";
}

TEST_F(VehicleCardTest, FourRowsGrowTheBoxFiveScrollInsideTheCap)
{
    server.reply("POST", "garage_shop_vehicle_list", FakeReply::json(vehicleReply(rowsOf(4))));
    auto* c = engine("garage");
    auto* card = openCard(c);
    type(card, "MH12");
    ASSERT_TRUE(card->resultBox()->isVisible());
    EXPECT_EQ(card->resultBox()->rowCount(), 4);
    EXPECT_FALSE(card->resultBox()->scrolls());
    const auto rows = card->resultBox()->rows<JobsheetResultRow>();
    EXPECT_EQ(rows[0]->title(), "MH12AB1");
    EXPECT_EQ(rows[0]->trailing(), "Maruti Swift");
    // The scripted row has no country code, yet +91 stands before the phone.
    EXPECT_EQ(rows[0]->subtitle(), "Asha · +91 9876500001");
    EXPECT_EQ(rows[1]->subtitle(), "Asha") << "no phone: the name alone";

    // The new script must be in place before the key: A makes the text MH12A, and that search
    // brings six rows, more than the box grows for.
    server.reply("POST", "garage_shop_vehicle_list", FakeReply::json(vehicleReply(rowsOf(6))));
    type(card, "A");
    EXPECT_EQ(card->resultBox()->rowCount(), 6);
    EXPECT_TRUE(card->resultBox()->scrolls());
    EXPECT_LE(card->resultBox()->height(), VehicleSelectionCard::kListCap);
    EXPECT_TRUE(bx::test::saveScreenshot(host.get(), QStringLiteral("selection_cards/vehicle_matches_1280")).size() > 0);
    host.reset();
    settle();
    // The narrow layout is chosen when the page is built.
    auto* narrow = openCard(engine("garage"), {390, 844});
    // The six-row script is still in place, so the narrow page has to scroll as well.
    type(narrow, "MH12A");
    EXPECT_TRUE(narrow->resultBox()->scrolls());
    EXPECT_TRUE(bx::test::saveScreenshot(host.get(), QStringLiteral("selection_cards/vehicle_matches_390")).size() > 0);
}

TEST_F(VehicleCardTest, AnOlderReplyLandingLastNeitherReplacesTheMatchesNorHidesTheList)
{
    auto slow = std::make_shared<bx::test::ReplyGate>();
    // Only the answer to MH1 waits at the gate, which turns the order of arrival round. Three OLD
    // rows against two NEW ones tell by name and by count which reply was taken.
    server.handle("POST", "garage_shop_vehicle_list", [slow](const bx::test::ReceivedRequest& r) {
        const std::string search = r.json()["search"];
        if (search == "MH1")
            return FakeReply::json(vehicleReply(rowsOf(3, "OLD"))).heldBy(slow);
        return FakeReply::json(vehicleReply(rowsOf(2, "NEW")));
    });
    auto* c = engine("garage");
    auto* card = openCard(c);
    QTest::keyClicks(card->searchField()->input(), QStringLiteral("MH1"));
    // Gives the search for MH1 a turn before the 2 makes it MH12, so that two searches are under
    // way.
    QCoreApplication::processEvents();
    QTest::keyClicks(card->searchField()->input(), QStringLiteral("2"));
    // The older search is still held: wait for the newer reply alone.
    ASSERT_TRUE(bx::test::waitUntil([&] { return card->resultBox()->isVisible(); }, 3000));
    EXPECT_EQ(titles(card->resultBox()), QStringList({"NEW1", "NEW2"}));
    // Noted before the gate opens, so the late reply can be shown to leave the status alone as
    // well as the list.
    const qint64 status = c->vehicleSearchStatus().peek();
    // Now the older reply lands last. Had it been taken, the list would hold three rows.
    slow->open();
    settle();
    EXPECT_EQ(c->vehicleList.peek().size(), 2) << "the superseded reply is dropped";
    EXPECT_EQ(c->vehicleSearchStatus().peek(), status);
    EXPECT_TRUE(card->resultBox()->isVisible());
    EXPECT_EQ(titles(card->resultBox()), QStringList({"NEW1", "NEW2"}));
}

TEST_F(VehicleCardTest, AddNewVehicleNeedsAFinishedSuccessfulSearchWithoutMatch)
{
    auto gate = std::make_shared<bx::test::ReplyGate>();
    // Status 0 with no rows: an empty list alone is not enough to offer the button.
    server.reply("POST", "garage_shop_vehicle_list", FakeReply::json(vehicleReply(ordered_json::array(), 0)));
    auto* c = engine("garage");
    auto* card = openCard(c);
    type(card, "ZZZ9");
    EXPECT_FALSE(card->addNewButton()->isVisible()) << "status 0 never offers it";

    server.reply("POST", "garage_shop_vehicle_list", FakeReply::json(vehicleReply(ordered_json::array())).heldBy(gate));
    // type() would settle, but the check that follows needs the moment when the reply is still
    // held.
    QTest::keyClicks(card->searchField()->input(), QStringLiteral("8"));
    QCoreApplication::processEvents();
    EXPECT_FALSE(card->addNewButton()->isVisible()) << "not while the search runs";
    gate->open();
    settle();
    EXPECT_TRUE(card->addNewButton()->isVisible());
}

TEST_F(VehicleCardTest, TheAddedNumberIsOfferedOnlyWithALetterTrimmedInCapitals)
{
    struct Case {
        const char* typed;
        std::optional<QString> offered;
    };
    // Ten digits hold no letter, so the button still shows but hands over no number. The second
    // text has letters: it loses its trailing space, gains capitals and is offered as MH12AB.
    for (const Case& k : {Case{"9876543210", std::nullopt}, Case{"mh12ab ", QStringLiteral("MH12AB")}}) {
        std::vector<std::optional<QString>> offers;
        auto* state = new QObject;
        bx::Rx<std::optional<GarageVehicleListData>> chosen;
        bx::Rx<QList<GarageVehicleListData>> found;
        // Starts as a finished, successful search; with `found` empty, the button can show without
        // a server.
        bx::Rx<qint64> status{1};
        bx::Rx<bool> shown{false};
        TextEditingController number;
        auto* card = show<VehicleSelectionCard>([&] {
            return new VehicleSelectionCard({.vehicleNumberController = &number,
                                             .selectedVehicle = {state, chosen},
                                             .vehicles = {state, found},
                                             .searchStatus = {state, status},
                                             .vehicleListShown = {state, shown},
                                             .onSearchVehicleByNumber = [](QString) -> QCoro::Task<void> { co_return; },
                                             .onAddNewVehicle = [&](std::optional<QString> n) { offers.push_back(n); }});
        });
        // Calls the handler instead of pressing keys: the box writes capitals itself and would
        // hide whether the card does.
        card->onTyped(QString::fromUtf8(k.typed));
        settle();
        ASSERT_TRUE(card->addNewButton()->isVisible()) << k.typed;
        QTest::mouseClick(card->addNewButton(), Qt::LeftButton);
        ASSERT_EQ(offers.size(), 1u);
        EXPECT_EQ(offers[0], k.offered) << k.typed;
        EXPECT_TRUE(shown.peek());
        // The card was given the address of `number`, a callback that refers to `offers`, and
        // bindings on `state`. It has to go before `state` is deleted and the locals of this pass
        // end.
        host.reset();
        settle();
        delete state;
    }
}

TEST_F(VehicleCardTest, APickListsTheOwnersVehiclesOrKeepsTheChosenOne)
{
    auto* c = engine("garage");
    server.reply("POST", "garage_shop_vehicle_list", FakeReply::json(vehicleReply(rowsOf(2))));
    auto* card = openCard(c);
    type(card, "MH12");
    // From here the owner's phone brings three OWN rows and other texts still bring two, so a list
    // of three proves a second search by phone and not matches left over.
    server.handle("POST", "garage_shop_vehicle_list", [](const bx::test::ReceivedRequest& r) {
        const std::string search = r.json()["search"];
        return FakeReply::json(vehicleReply(search == "9876500001" ? rowsOf(3, "OWN") : rowsOf(2)));
    });
    auto rows = card->resultBox()->rows<JobsheetResultRow>();
    ASSERT_EQ(rows.size(), 2);
    // Row 0 is the one with a phone, 9876500001.
    QTest::mouseClick(rows[0], Qt::LeftButton);
    settle();
    EXPECT_EQ(lastBody("garage_shop_vehicle_list")["search"], "9876500001");
    EXPECT_EQ(c->vehicleList.peek().size(), 3) << "the owner's vehicles";
    EXPECT_TRUE(page->vehicleListShown.peek());
    EXPECT_FALSE(card->resultBox()->isVisible());
    // The box shows the picked number, although the list now holds OWN1 to OWN3.
    EXPECT_EQ(c->vehicleNumberController->text(), "MH12AB1");

    // Emptying the box removes the choice and the matches.
    card->searchField()->input()->selectAll();
    // With the whole text selected, one key empties the box in a single change, with no shorter
    // text in between.
    QTest::keyClick(card->searchField()->input(), Qt::Key_Backspace);
    settle();
    EXPECT_FALSE(page->chosenVehicle.peek());
    EXPECT_TRUE(c->vehicleList.peek().isEmpty());
    EXPECT_FALSE(page->vehicleListShown.peek());

    // An owner without a phone: the chosen vehicle alone.
    const size_t before = sent("garage_shop_vehicle_list");
    // The list is empty by now, so there is no row to click and the record is handed over
    // directly.
    bx::test::run(card->_selectVehicle(car(9, "KA01X1", 4, "Ravi")));
    settle();
    EXPECT_EQ(sent("garage_shop_vehicle_list"), before);
    ASSERT_EQ(c->vehicleList.peek().size(), 1);
    EXPECT_EQ(c->vehicleList.peek().first().id, 9);
}

TEST_F(VehicleCardTest, AFailedOwnerListingKeepsTheChosenVehicle)
{
    bx::Rx<std::optional<GarageVehicleListData>> chosen;
    bx::Rx<QList<GarageVehicleListData>> found;
    bx::Rx<bool> shown{false};
    QObject state;
    int selected = 0;
    auto* card = show<VehicleSelectionCard>([&] {
        return new VehicleSelectionCard({.selectedVehicle = {&state, chosen},
                                         .vehicles = {&state, found},
                                         .vehicleListShown = {&state, shown},
                                         .onSearchOwnerVehicles = [](QString) -> QCoro::Task<void> {
                                             // The co_return below is never reached, but it makes
                                             // the lambda a coroutine: the exception then travels
                                             // in the task and comes out when that is awaited.
                                             // Without it, the call itself would throw.
                                             throw std::runtime_error("offline");
                                             co_return;
                                         },
                                         .onVehicleSelected = [&](GarageVehicleListData) {
                                             // Counting shows that the failed listing neither
                                             // stopped the pick nor made it run twice.
                                             ++selected;
                                             return bx::finishedTask();
                                         }});
    });
    // This owner has a phone, so the listing is tried and fails; a record without one would not
    // get that far.
    bx::test::run(card->_selectVehicle(car(9, "KA01X1", 4, "Ravi", "9000000009")));
    ASSERT_EQ(found.peek().size(), 1);
    EXPECT_EQ(found.peek().first().id, 9);
    EXPECT_EQ(selected, 1) << "the pick goes on";
    EXPECT_TRUE(shown.peek());
}

TEST_F(VehicleCardTest, InEditModeTheCardShowsNothing)
{
    auto* c = engine("garage");
    // Set before the page is opened. The null search field at the end shows that the box was not
    // built at all, not merely hidden.
    c->isEditMode.set(true);
    c->selectedVehicle().set(car(5, "MH12AB5"));
    open(c);
    auto* card = page->findChild<VehicleSelectionCard*>();
    ASSERT_NE(card, nullptr);
    EXPECT_FALSE(card->isVisible());
    EXPECT_EQ(card->searchField(), nullptr);
}

} // namespace

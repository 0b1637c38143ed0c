// The appointment booking's garage picker (pages of five, the search, the empty state), the
// chosen garage's card and the draft picker.

#include "tests/selection_cards/selection_cards_test_support.h"

#include "app/widget/common/material_icons.h"
#include "app/widget/cards/sales/sales_garage_card.h"
#include "app/widget/common/scroll_to_load_spinner.h"
#include "app/widget/controller/user/generic_user_home_controller.h"
#include "app/widget/fields/custom_search_field.h"
#include "app/widget/screen/jobsheet/user/booking/garage_selection_widget.h"
#include "app/widget/screen/jobsheet/user/controllers/user_jobsheet_controller.h"

#include <QLineEdit>
#include <QTest>

using namespace selection_cards_test;

namespace {

// Drives the booking controller and its garage and draft pickers against a fake server, then
// checks the widgets' text, the controllers' state and the request bodies. The free functions turn
// small row lists or JSON literals into replies and decoded garages. The fixture owns both
// controllers, and the widgets under test read the booking one. A reply has to be scripted before
// the fetch or click that asks for it, and events have to settle before the widgets are read.
ordered_json garageRows(int count, int firstId = 1, const char* prefix = "Garage ")
{
    ordered_json out = ordered_json::array();
    for (int i = 0; i < count; ++i)
        out.push_back({{"id", firstId + i}, {"business_name", std::string(prefix) + std::to_string(firstId + i)}, {"business_city", "Pune"}});
    return out;
}

// The row count and the page total are independent, so a test can send five rows and still claim
// three pages, or send no rows while the total says there should be some.
std::string garagesReply(ordered_json rows, int totalPage) { return ordered_json{{"status", 1}, {"garage", rows}, {"total_page", totalPage}}.dump(); }

// Goes through the reply decoder instead of filling fields by hand, so missing keys and wrongly
// typed values, such as a rating of "x", reach the code under test the way a server would deliver
// them.
SalesGarageAddListGarage decodedGarage(const char* json) { return bx::json::decodeReply<SalesGarageAddListGarage>(QByteArray(json)); }

class BookingTest : public SelectionCardTest {
protected:
    // The base set-up runs first and the role is set before either controller exists, so both are
    // constructed for a customer. The booking controller is built on the home controller, which
    // fixes their order.
    void SetUp() override
    {
        SelectionCardTest::SetUp();
        setRole("customer");
        home = new GenericUserHomeController;
        booking = new UserJobSheetController(home);
    }
    // The order matters: the shown widgets hold a raw pointer to the booking controller, so the
    // host goes first and pending events run while both controllers still exist. Then booking is
    // deleted before home, which it was given at construction.
    void TearDown() override
    {
        host.reset();
        settle();
        delete booking;
        delete home;
        SelectionCardTest::TearDown();
    }
    GarageSelectionWidget* picker(QSize size = {1280, 900})
    {
        return show<GarageSelectionWidget>([this] { return new GarageSelectionWidget(booking); }, size);
    }
    // Asks isHidden rather than isVisible, so only cards that are themselves hidden are left out,
    // whatever the state of their parents. Names come back in findChildren order, and the tests
    // compare them as ordered lists.
    QStringList shownNames(GarageSelectionWidget* w) const
    {
        QStringList out;
        for (SalesGarageCard* card : w->findChildren<SalesGarageCard*>())
            if (!card->isHidden())
                out << card->nameText();
        return out;
    }
    // Garages are numbered from 1, so load(7, 1) gives "Garage 1" to "Garage 7" with nothing
    // further on the server. The fetch has run and events have settled before this returns.
    void load(int count, int totalPage)
    {
        server.reply("POST", "user_garage_list", FakeReply::json(garagesReply(garageRows(count), totalPage)));
        bx::test::run(booking->fetchGarages());
        settle();
    }

    GenericUserHomeController* home = nullptr;
    UserJobSheetController* booking = nullptr;
};

TEST_F(BookingTest, TwelveGaragesPageByFive)
{
    load(12, 1);
    // With the flag off the twelve rows are the whole list: five, five and two. Otherwise Next on
    // the third page could ask for a further page, and the checks on the last page would not hold.
    home->garageHasMore.set(false);
    auto* w = picker();
    EXPECT_EQ(shownNames(w), QStringList({"Garage 1", "Garage 2", "Garage 3", "Garage 4", "Garage 5"}));
    EXPECT_FALSE(w->previousButton()->isEnabled()) << "page 1";
    EXPECT_EQ(w->pageLabel()->text(), "Page 1");
    QTest::mouseClick(w->nextButton(), Qt::LeftButton);
    settle();
    EXPECT_EQ(shownNames(w), QStringList({"Garage 6", "Garage 7", "Garage 8", "Garage 9", "Garage 10"}));
    EXPECT_TRUE(w->previousButton()->isEnabled());
    QTest::mouseClick(w->nextButton(), Qt::LeftButton);
    settle();
    EXPECT_EQ(shownNames(w), QStringList({"Garage 11", "Garage 12"}));
    EXPECT_EQ(w->pageLabel()->text(), "Page 3");
    EXPECT_FALSE(w->nextLooksEnabled());
    // Counted just before the click, so the comparison below covers that click alone and not the
    // earlier load. How the button looks and what it does are checked separately.
    const size_t asked = sent("user_garage_list");
    QTest::mouseClick(w->nextButton(), Qt::LeftButton);
    settle();
    EXPECT_EQ(w->pageLabel()->text(), "Page 3") << "Next does nothing on the last page";
    EXPECT_EQ(sent("user_garage_list"), asked);
    QTest::mouseClick(w->previousButton(), Qt::LeftButton);
    settle();
    EXPECT_EQ(w->pageLabel()->text(), "Page 2");
    for (const int width : {1280, 390}) {
        host->window()->resize(width, 900);
        settle();
        EXPECT_TRUE(bx::test::saveScreenshot(host.get(), QStringLiteral("selection_cards/garage_picker_%1").arg(width)).size() > 0);
    }

    // Every load puts the pager back on page 1.
    bx::test::run(booking->fetchGarages());
    settle();
    // The index counts from 0 and the label from 1, so index 0 goes with "Page 1".
    EXPECT_EQ(booking->garagePageIndex.peek(), 0);
    EXPECT_EQ(w->pageLabel()->text(), "Page 1");
}

TEST_F(BookingTest, NextLoadsAFurtherPageWhenTheListEndsAndStaysWhenItBringsNothing)
{
    // Five rows fill exactly one pager page and the total says three, so nothing local is left for
    // Next and it has to fetch.
    server.reply("POST", "user_garage_list", FakeReply::json(garagesReply(garageRows(5), 3)));
    bx::test::run(booking->fetchGarages());
    settle();
    ASSERT_TRUE(home->garageHasMore.peek());
    auto* w = picker();
    EXPECT_TRUE(w->nextLooksEnabled());
    // These rows are numbered 6 to 10, so "Garage 6" as the first name proves that page 2 shows
    // the new rows and not the first five again. The reply must be in place before the click that
    // starts the fetch.
    server.reply("POST", "user_garage_list", FakeReply::json(garagesReply(garageRows(5, 6), 3)));
    QTest::mouseClick(w->nextButton(), Qt::LeftButton);
    settle();
    EXPECT_EQ(lastBody("user_garage_list")["page"], 2);
    EXPECT_EQ(w->pageLabel()->text(), "Page 2");
    EXPECT_EQ(shownNames(w).first(), "Garage 6");

    // The total still promises a third page but its rows are empty. The request for page 3 does go
    // out, yet the pager may only move once there is something to show.
    server.reply("POST", "user_garage_list", FakeReply::json(garagesReply(ordered_json::array(), 3)));
    QTest::mouseClick(w->nextButton(), Qt::LeftButton);
    settle();
    EXPECT_EQ(lastBody("user_garage_list")["page"], 3);
    EXPECT_EQ(w->pageLabel()->text(), "Page 2") << "an empty page leaves the pager where it was";
}

TEST_F(BookingTest, AFurtherPageOfASearchCarriesTheSearchText)
{
    server.reply("POST", "user_garage_list", FakeReply::json(garagesReply(garageRows(5, 1, "Auto "), 2)));
    // A different text in the home controller's search shows which one the request uses: it must
    // be the "Auto" typed into the picker's box.
    home->garageSearch.set(QStringLiteral("Near me text"));
    auto* w = picker();
    QTest::keyClicks(w->searchField()->input(), QStringLiteral("Auto"));
    // The wait outlasts the quiet time after the last key, so the search has been sent before its
    // body is read.
    pass(600);
    EXPECT_EQ(lastBody("user_garage_list")["search"], "Auto");
    server.reply("POST", "user_garage_list", FakeReply::json(garagesReply(garageRows(5, 6, "Auto "), 2)));
    QTest::mouseClick(w->nextButton(), Qt::LeftButton);
    settle();
    EXPECT_EQ(lastBody("user_garage_list")["page"], 2);
    EXPECT_EQ(lastBody("user_garage_list")["search"], "Auto");
}

TEST_F(BookingTest, TheFirstLoadShowsOnlyTheHeaderSpinnerAndAnEmptySearchOffersTryAgain)
{
    // The gate holds the reply back, which keeps the first load in progress long enough to look at
    // the widgets.
    auto gate = std::make_shared<bx::test::ReplyGate>();
    server.reply("POST", "user_garage_list", FakeReply::json(garagesReply(ordered_json::array(), 1)).heldBy(gate));
    auto* w = picker();
    // Started detached because the reply stays held until the gate opens further down; waiting for
    // the fetch to finish here would never end.
    bx::startDetached(booking->fetchGarages(), QStringLiteral("first load"));
    QCoreApplication::processEvents();
    ASSERT_TRUE(booking->isGaragesLoading.peek());
    EXPECT_TRUE(w->headerSpinner()->isVisible());
    EXPECT_FALSE(w->pager()->isVisible());
    EXPECT_FALSE(w->emptyState()->isVisible());
    EXPECT_TRUE(shownNames(w).isEmpty());
    gate->open();
    settle();
    EXPECT_FALSE(w->headerSpinner()->isVisible());
    ASSERT_TRUE(w->emptyState()->isVisible());
    EXPECT_NE(w->emptyState()->findChild<QLabel*>(), nullptr);

    // Gives Try Again a search text to ignore. The key must be missing from the request
    // altogether, while the text itself survives the reload.
    booking->garageSearchText.set(QStringLiteral("Nowhere"));
    server.reply("POST", "user_garage_list", FakeReply::json(garagesReply(garageRows(2), 1)));
    QTest::mouseClick(w->findChild<QPushButton*>("garageTryAgain"), Qt::LeftButton);
    settle();
    EXPECT_FALSE(lastBody("user_garage_list").contains("search")) << "Try Again reloads without the search text";
    EXPECT_EQ(shownNames(w).size(), 2);
    EXPECT_EQ(booking->garageSearchText.peek(), "Nowhere") << "the box keeps its text";
}

TEST_F(BookingTest, TheChosenGarageCardShowsItsImagesRatingAndServices)
{
    const auto seven = decodedGarage(R"({"id":3,"business_name":"Auto Care","business_location":"FC Road","distance_km":"2.4",
        "category_name":"Car Service","sub_category_name":"Detailing",
        "business_image":[{"image_url":"http://127.0.0.1:1/a.png"},{"image_url":"b"},{"image_url":"c"},{"image_url":"d"},{"image_url":"e"},{"image_url":"f"},{"image_url":"g"}],
        "business_service":[{"service_name":"Oil Change"},{"service_name":"Full Body Wash"},{"service_name":"Standard Check"},{}],
        "garage_reviews":[{"rating":4},{"rating":"x"},{"comment":"ok"}]})");
    // Only the 4 is a usable rating among the three reviews, so the average is 4 / 1 = 4.0 and not
    // 4 / 3, while the count still includes all three.
    const SelectedGarageCard::Rating r = SelectedGarageCard::rating(seven);
    EXPECT_DOUBLE_EQ(r.average, 4.0);
    EXPECT_EQ(r.count, 3);
    // With no usable rating the average is 0.0, not the result of dividing by zero.
    EXPECT_DOUBLE_EQ(SelectedGarageCard::rating(decodedGarage(R"({"garage_reviews":[{"rating":"x"},{}]})")).average, 0.0);
    EXPECT_EQ(SelectedGarageCard::serviceIcon("Oil Change"), "oil_barrel");
    EXPECT_EQ(SelectedGarageCard::serviceIcon("Full Body Wash"), "local_car_wash");
    EXPECT_EQ(SelectedGarageCard::serviceIcon("Standard Check"), "wb_sunny_outlined");
    EXPECT_EQ(SelectedGarageCard::serviceIcon("Alignment"), "miscellaneous_services");

    load(7, 1);
    auto* w = picker();
    // Seven garages make two pages. Moving to page 2 before the pick is what gives the later check
    // on Change its meaning, since a pager reset to page 1 would otherwise go unnoticed.
    QTest::mouseClick(w->nextButton(), Qt::LeftButton);
    settle();
    booking->selectGarage(seven);
    settle();
    auto* card = w->selectedCard();
    ASSERT_NE(card, nullptr);
    // Seven images give five dots, so the dots are capped; the single image further down gives
    // none.
    EXPECT_EQ(card->dotCount(), 5);
    EXPECT_EQ(card->findChild<QLabel*>("selectedGarageRating")->text(), "4.0");
    EXPECT_EQ(card->findChild<QLabel*>("selectedGarageReviews")->text(), "(3 reviews)");
    QStringList icons;
    // The fourth service is an empty object and still gets an item, with the same fallback icon as
    // a name that matches nothing.
    for (QWidget* item : card->findChildren<QWidget*>("garageServiceItem"))
        icons << item->property("iconName").toString();
    EXPECT_EQ(icons, QStringList({"oil_barrel", "local_car_wash", "wb_sunny_outlined", "miscellaneous_services"}));
    EXPECT_EQ(booking->garageNameController->text(), "Auto Care");
    EXPECT_TRUE(booking->isGarageSelected.peek());
    for (const int width : {1280, 390}) {
        host->window()->resize(width, 900);
        settle();
        EXPECT_TRUE(bx::test::saveScreenshot(host.get(), QStringLiteral("selection_cards/selected_garage_%1").arg(width)).size() > 0);
    }

    QTest::mouseClick(card->changeButton(), Qt::LeftButton);
    settle();
    EXPECT_FALSE(booking->selectedGarage.peek());
    EXPECT_FALSE(booking->isGarageSelected.peek());
    EXPECT_EQ(booking->garageNameController->text(), "");
    EXPECT_EQ(w->pageLabel()->text(), "Page 2") << "Change brings the picker back on the same page";

    // The card is fetched again because the selection was cleared in between. This garage has
    // neither name nor location, so both labels must show their fallback text.
    booking->selectGarage(decodedGarage(R"({"id":4,"business_image":[{"image_url":"only"}]})"));
    settle();
    card = w->selectedCard();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->dotCount(), 0);
    EXPECT_EQ(card->findChild<QLabel*>("selectedGarageName")->text(), "Garage/Shop Name");
    EXPECT_EQ(card->findChild<QLabel*>("selectedGarageLocation")->text(), "Location details not available");
}

TEST_F(BookingTest, DraftsReadTheirTitleAndPickLocally)
{
    // Draft 41 has a number of one space and an empty name: blank counts as missing, so its title
    // falls back to the id. Its subtitle counts the complaints, since it names no service.
    const auto drafts = bx::json::decodeReply<CustomerDraftJobCardListEntity>(QByteArray(R"({"jobsheet_list":[
        {"id":41,"vehicle_number":" ","vehicle_name":"","complaints":[{"id":1},{"id":2}]},
        {"id":42,"vehicle_number":"MH12AB1","vehicle_name":"Swift","service_name":"Oil Change"},
        {"id":43}]})"));
    const auto list = *drafts.jobsheetList;
    EXPECT_EQ(DraftJobsheetSelectionWidget::draftTitle(list[0]), "Draft #41");
    EXPECT_EQ(DraftJobsheetSelectionWidget::draftSubtitle(list[0]), "2 Complaints");
    EXPECT_EQ(DraftJobsheetSelectionWidget::draftTitle(list[1]), "MH12AB1 • Swift");
    EXPECT_EQ(DraftJobsheetSelectionWidget::draftSubtitle(list[1]), "Oil Change");
    EXPECT_EQ(DraftJobsheetSelectionWidget::draftSubtitle(list[2]), "No service specified");

    server.reply("POST", "customer_job_draft_list", FakeReply::json(R"({"status":1,"jobsheet_list":[{"id":41},{"id":42}]})"));
    bx::test::run(booking->fetchDraftJobList());
    ASSERT_EQ(booking->draftJobList.peek().size(), 2);
    int created = 0;
    auto* w = show<DraftJobsheetSelectionWidget>([&] { return new DraftJobsheetSelectionWidget(booking, [&] { ++created; }); });
    // Taken after the list was fetched and the widget built, so only requests caused by the clicks
    // would raise it.
    const size_t requests = server.requestCount();
    // The same row pointers are read after both picks, so a pick has to re-mark the existing rows
    // and not rebuild them.
    auto rows = w->findChildren<DraftJobsheetRow*>();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_FALSE(rows[0]->isSelected());
    EXPECT_FALSE(rows[1]->isSelected());
    QTest::mouseClick(rows[0], Qt::LeftButton);
    settle();
    EXPECT_EQ(booking->selectedDraftId.peek(), "41");
    EXPECT_TRUE(rows[0]->isSelected());
    QTest::mouseClick(rows[1], Qt::LeftButton);
    pass(250);
    EXPECT_FALSE(rows[0]->isSelected()) << "the previous one is unmarked";
    EXPECT_TRUE(rows[1]->isSelected());
    EXPECT_EQ(server.requestCount(), requests) << "a pick sends nothing";
    QTest::mouseClick(w->findChild<QPushButton*>("newDraft"), Qt::LeftButton);
    EXPECT_EQ(created, 1);

    // An empty list brings up a separate create button. It runs the same callback as the one above
    // the rows, hence the count going from 1 to 2.
    booking->draftJobList.set({});
    settle();
    auto* create = w->findChild<QPushButton*>("createDraftJobCard");
    ASSERT_NE(create, nullptr);
    EXPECT_EQ(create->text(), "Create Draft Job Card");
    QTest::mouseClick(create, Qt::LeftButton);
    EXPECT_EQ(created, 2);
}

} // namespace

// The catalogue screen: its start in both configurations, the owner switch, the tabs, the
// cards' actions, the product and service searches, the employee's rights, the narrow and
// desktop flows of tap, add and edit, the cart and the order.

#include "tests/catalogue/catalogue_screen_support.h"

#include "app/pages/app_pages.h"
#include "app/widget/common/responsive_helper.h"
#include "app/widget/common/custom_segmented_tab_bar.h"
#include "app/widget/fields/custom_search_field.h"
#include "app/widget/scroll/scroll_controller.h"
#include "platform/navigation/navigation.h"

#include <QLineEdit>
#include <QScrollBar>

using namespace catalogue_screen_test;

namespace {

// Takes the first visible line edit under the row. A null row gives null, so the result of shown()
// can be passed straight in and the caller's assert reports either failure.
QLineEdit* searchInput(QWidget* row)
{
    if (!row)
        return nullptr;
    for (QLineEdit* edit : row->findChildren<QLineEdit*>())
        if (edit->isVisible())
            return edit;
    return nullptr;
}

// The object check comes first because lastBody() gives a null value when nothing was sent.
bool hasKey(const ordered_json& body, const char* key) { return body.is_object() && body.contains(key); }

class CatalogueStartTest : public CatalogueScreenTest {};

// Opens the manage page above another page, checks the header, the switch and the one request
// sent, then leaves through the header's back action.
TEST_F(CatalogueStartTest, TheManagePageStartsOnOwnItemsAndAsksForTheTagAlone)
{
    // The business's core services exist, and still the first page asks for the tag alone.
    bx::find<ProfileDetailController>()->selectedServiceIds.set({3, 4});
    // The window is made here so that a page lies under the screen and the back action has
    // somewhere to return to; open() then pushes onto this same window.
    host = std::make_unique<ScreenHost>(QSize(1280, 800));
    host->push([] { return new QWidget; }, QStringLiteral("/opener"));
    ShopProductServiceListState* s = open(kManage);
    ASSERT_NE(s, nullptr);
    auto* label = shown<QLabel>("ownerToggleLabel");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), "Own Items");
    EXPECT_TRUE(shown<CustomSwitch>("ownerToggleSwitch")->value());
    ASSERT_EQ(sent("product_list"), 1u) << bodies("product_list");
    const ordered_json first = sentTo("product_list").front().json();
    EXPECT_EQ(first.value("owner_tag", std::string()), "Own");
    // These keys must be absent altogether; an empty value would fail as well.
    for (const char* key : {"search", "start_date", "end_date", "core_service_id"})
        EXPECT_FALSE(hasKey(first, key)) << key;
    EXPECT_EQ(s->listController->ownerTag.peek(), "Own");
    EXPECT_EQ(sent("garage_customer_shop_product_list"), 0u);
    EXPECT_TRUE(saveScreenshot(host.get(), "catalogue/manage_products_1280").size() > 0);

    auto* header = shown<WebPageHeader>("catalogueHeader");
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->props().breadcrumbs, QStringList{"Product Manage"});
    // The action is checked before it is called, as the test could not go on with an empty one.
    ASSERT_TRUE(bool(header->backAction()));
    header->backAction()();
    settle();
    EXPECT_EQ(host->navigator->currentRoute(), QStringLiteral("/opener")) << "the back action closes the page";
}

// Covers both orders of events: the shell is switched to tab 1 after the screen is open, or is
// there before it opens. Either way exactly one first-page request must result.
TEST_F(CatalogueStartTest, TheMarketplaceLoadsWhenTheFirstScreenShowsItsTab)
{
    for (const bool alreadyThere : {false, true}) {
        SCOPED_TRACE(alreadyThere ? "tab 1 already" : "tab 1 later");
        host.reset();
        feature_test::flushDeletes();
        // The last screen's next page lands before the list is emptied.
        settleReplies();
        // Forgets the requests of the previous pass, so the counts of 0 and 1 below hold for this
        // pass alone.
        server.clearRequests();
        auto* shell = FirstScreenShopController::findOrCreate();
        // Set before open(), since the second pass is about a screen that finds its tab already
        // chosen when it starts.
        shell->currentIndex.set(alreadyThere ? 1 : 0);
        // findOrCreate() may return the controller used by the previous pass with its rows still
        // in it; emptied, both passes start alike.
        CustomListController::findOrCreate()->productServiceList.set({});
        ShopProductServiceListState* s = open(kMarketplace);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(shown<QLabel>("ownerToggleLabel")->text(), "All Items");
        if (!alreadyThere) {
            EXPECT_EQ(sent("garage_customer_shop_product_list"), 0u) << "not before its tab is shown";
            shell->currentIndex.set(1);
            settleReplies();
        }
        ASSERT_EQ(sent("garage_customer_shop_product_list"), 1u);
        EXPECT_EQ(lastBody("garage_customer_shop_product_list").value("page", 0), 1);
        EXPECT_EQ(sent("product_list"), 0u);
        auto* header = shown<WebPageHeader>("catalogueHeader");
        ASSERT_NE(header, nullptr);
        EXPECT_EQ(header->props().breadcrumbs, (QStringList{"Marketplace", "Marketplace"}));
        EXPECT_FALSE(bool(header->props().onBack)) << "no back action of its own";
        // Unregistered so that the next findOrCreate() does not return the shell controller of
        // this pass.
        bx::remove<FirstScreenShopController>({}, true);
    }
}

// Runs in the desktop and the narrow layout, with a new window for each, since open() would keep
// the width of an existing one.
TEST_F(CatalogueStartTest, OneTabHasNoTabBarAndBuildsOnlyTheProductsList)
{
    for (const int width : {1280, 390}) {
        SCOPED_TRACE(width);
        host.reset();
        feature_test::flushDeletes();
        ShopProductServiceListState* s = open(kMarketplace, width);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(shown("catalogueTabs"), nullptr);
        EXPECT_NE(s->productList(), nullptr);
        EXPECT_EQ(s->serviceList(), nullptr);
        // findChildren() counts hidden widgets too, so this rules out a services list that was
        // built and merely hidden.
        EXPECT_EQ(host->findChildren<GenericProductServiceList*>().size(), 1);
    }
}

// The services are fetched when their tab is first selected. After that the filled list is shown
// again as it is, and going back to Products sends nothing either.
TEST_F(CatalogueStartTest, AServicesTabAlreadyFilledIsShownWithoutARequest)
{
    ShopProductServiceListState* s = open(kManage);
    ASSERT_EQ(sent("service_list"), 0u);
    s->selectTab(1);
    settleReplies();
    ASSERT_EQ(sent("service_list"), 1u) << "its first page, once";
    ASSERT_FALSE(s->serviceProductServiceController->productServiceList().peek().isEmpty());
    s->selectTab(0);
    settleReplies();
    s->selectTab(1);
    settleReplies();
    EXPECT_EQ(sent("service_list"), 1u);
    // Still the one request from the start: returning to Products did not load it again.
    EXPECT_EQ(sent("product_list"), 1u);
}

class CatalogueOwnerTest : public CatalogueScreenTest {};

// Follows the owner tag through three changes. The same value again sends nothing; a new value on
// Products refetches products; a new value on Services refetches services and empties the
// products, which are then fetched when their tab is next selected. The product count therefore
// goes 1, 1, 2, 2, 3.
TEST_F(CatalogueOwnerTest, TheSwitchRefetchesTheShownTabAndEmptiesTheOther)
{
    ShopProductServiceListState* s = open(kManage);
    ASSERT_EQ(sent("product_list"), 1u);
    // Called directly because a click on the switch would change the value, and this step needs
    // the value to stay "Own".
    s->_onOwnerTagSelected(QStringLiteral("Own"));
    settleReplies();
    EXPECT_EQ(sent("product_list"), 1u) << "the state it has: nothing sent";

    // Off on Products: all items.
    auto* toggle = shown<CustomSwitch>("ownerToggleSwitch");
    ASSERT_NE(toggle, nullptr);
    QTest::mouseClick(toggle, Qt::LeftButton);
    settleReplies();
    ASSERT_EQ(sent("product_list"), 2u);
    EXPECT_EQ(lastBody("product_list").value("owner_tag", std::string()), "All");
    EXPECT_EQ(s->listController->ownerTag.peek(), "All");
    EXPECT_EQ(shown<QLabel>("ownerToggleLabel")->text(), "All Items");

    // On again on Services: services with "Own", the products emptied until Products shows.
    s->selectTab(1);
    settleReplies();
    // Selecting the tab has already sent a request of its own, so the switch is measured from this
    // count.
    const size_t services = sent("service_list");
    s->_onOwnerTagSelected(QStringLiteral("Own"));
    settleReplies();
    ASSERT_EQ(sent("service_list"), services + 1);
    EXPECT_EQ(lastBody("service_list").value("owner_tag", std::string()), "Own");
    EXPECT_TRUE(s->productServiceController->productServiceList().peek().isEmpty());
    EXPECT_EQ(s->listController->ownerTag.peek(), "Own");
    // The products have been emptied but not yet asked for; the third request comes when the tab
    // is selected below.
    EXPECT_EQ(sent("product_list"), 2u);
    s->selectTab(0);
    settleReplies();
    ASSERT_EQ(sent("product_list"), 3u);
    EXPECT_EQ(lastBody("product_list").value("owner_tag", std::string()), "Own");
}

class CatalogueCardsTest : public CatalogueScreenTest {};

// Opens a new screen for each pair of configuration and owner tag and reads the actions of its
// first card. In the marketplace, edit and delete appear with "Own" alone, while the manage page
// offers them with either tag and has no cart or order button.
TEST_F(CatalogueCardsTest, EachModeAndOwnerTagOffersItsActions)
{
    struct Case {
        const char* what;
        ShopProductServiceListArgs args;
        const char* ownerTag;
        QStringList actions;
    };
    const std::vector<Case> cases{
        {"marketplace, all items", kMarketplace, "All", {"cartButton", "orderButton"}},
        {"marketplace, own items", kMarketplace, "Own", {"editButton", "deleteButton", "cartButton", "orderButton"}},
        {"manage, own items", kManage, "Own", {"editButton", "deleteButton"}},
        {"manage, all items", kManage, "All", {"editButton", "deleteButton"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        host.reset();
        feature_test::flushDeletes();
        ShopProductServiceListState* s = open(k.args);
        // The marketplace does not load until the first screen shows its tab, which does not
        // happen here, so page one is fetched by hand.
        if (k.args.title == QLatin1String("Marketplace"))
            bx::startDetached(s->listController->fetchProductServiceList(1, true), QStringLiteral("market"));
        settleReplies();
        s->_onOwnerTagSelected(QString::fromLatin1(k.ownerTag));
        settleReplies();
        GenericProductServiceList* list = s->productList();
        ASSERT_NE(list, nullptr);
        // Checked first, because the card of item 0 exists only if there is an item to show.
        ASSERT_FALSE(list->visibleItems().isEmpty());
        ProductServiceListCard* card = list->cardForItem(0);
        ASSERT_NE(card, nullptr);
        // The lists are compared with their order, so buttons in another sequence would fail too.
        EXPECT_EQ(card->shownActions(), k.actions);
    }
}

// First asks the visibility rule directly, then checks that the list follows it. An item is hidden
// when its tag is "All" and it is marked "No"; with the tag "Own", or with no mark at all, it is
// shown.
TEST_F(CatalogueCardsTest, AnotherShopsItemNotForSaleIsHiddenAndOneImageOfTwoCounts)
{
    DashboardShopProductListItems notForSale;
    notForSale.ownerTag = QStringLiteral("All");
    notForSale.isSellProduct = QStringLiteral("No");
    EXPECT_FALSE(GenericProductServiceList::isVisibleItem(notForSale));
    notForSale.ownerTag = QStringLiteral("Own");
    EXPECT_TRUE(GenericProductServiceList::isVisibleItem(notForSale));
    DashboardShopProductListItems unmarked;
    unmarked.ownerTag = QStringLiteral("All");
    EXPECT_TRUE(GenericProductServiceList::isVisibleItem(unmarked)) << "no is_sell_product: shown";

    // Replaces the default marketplace reply before the screen opens. Item 11 has two images, the
    // second with a blank URL; item 13 is not for sale.
    server.reply("POST", "garage_customer_shop_product_list",
                 FakeReply::json(market(ordered_json::array(
                     {itemRow(11, "All", "Yes",
                              {{"product_image", ordered_json::array({{{"id", 1}, {"image_url", "https://cdn.example/a.jpg"}}, {{"id", 2}, {"image_url", " "}}})}}),
                      itemRow(13, "All", "No")}))));
    ShopProductServiceListState* s = open(kMarketplace);
    bx::startDetached(s->listController->fetchProductServiceList(1, true), QStringLiteral("market"));
    settleReplies();
    GenericProductServiceList* list = s->productList();
    ASSERT_FALSE(list->visibleItems().isEmpty());
    // Checks each item instead of the number of items: a short list can ask for a further page,
    // and the fake gives the same rows again.
    for (const CatalogueItem& item : list->visibleItems())
        EXPECT_EQ(item->id, std::optional<qint64>(11)) << "the other shop's item not for sale is not shown";
    // The URL made of a single space is dropped, which leaves one image of the two, and the card's
    // own count below must agree.
    EXPECT_EQ(ProductServiceListCard::imagesOf(*list->visibleItems().first()), QStringList{"https://cdn.example/a.jpg"});
    EXPECT_EQ(list->cardForItem(0)->findChild<QLabel*>(QStringLiteral("cardImage"))->property("imageCount").toInt(), 1);
}

class CatalogueSearchTest : public CatalogueScreenTest {};

// The wait starts over with each keystroke. "ab" is typed at 0 ms and "c" at 100 ms; nothing may
// go out by 499 ms, and one request follows at 500 ms. A wait counted from the first key would
// have ended at 400 ms and failed the check.
TEST_F(CatalogueSearchTest, TheProductSearchWaitsForTheLastKeystrokeAndSendsItTrimmed)
{
    ShopProductServiceListState* s = open(kManage);
    QLineEdit* input = searchInput(shown("catalogueSearchRow"));
    ASSERT_NE(input, nullptr);
    const size_t before = sent("product_list");
    QTest::keyClicks(input, QStringLiteral("ab"));
    later(100);
    QTest::keyClicks(input, QStringLiteral("c"));
    later(399);
    EXPECT_EQ(sent("product_list"), before) << "none before 400 ms from the last keystroke";
    later(1);
    settleReplies();
    ASSERT_EQ(sent("product_list"), before + 1) << "one search";
    // The box writes a first capital.
    EXPECT_EQ(QString::fromStdString(lastBody("product_list").value("search", std::string())).toLower(), "abc");

    // Handed to the handler directly, so that the spaces reach it without the search box altering
    // the text. The request must carry "abc".
    s->_onProductServiceSearchChanged(QStringLiteral(" abc "));
    later(400);
    settleReplies();
    ASSERT_EQ(sent("product_list"), before + 2);
    EXPECT_EQ(lastBody("product_list").value("search", std::string()), "abc");
}

// Compares two kinds of search. Emptying the marketplace box still waits 400 ms and then asks for
// page one with no search at all, while each change to the services search is sent without a wait.
TEST_F(CatalogueSearchTest, TheMarketplaceEmptiedSendsPageOneAndServicesSendAtOnce)
{
    ShopProductServiceListState* s = open(kMarketplace);
    QLineEdit* box = searchInput(shown("catalogueSearchRow"));
    ASSERT_NE(box, nullptr);
    QTest::keyClicks(box, QStringLiteral("pad"));
    later(400);
    settleReplies();
    ASSERT_GE(sent("garage_customer_shop_product_list"), 1u);
    EXPECT_EQ(QString::fromStdString(lastBody("garage_customer_shop_product_list").value("search", std::string())).toLower(), "pad");
    // Counted after the search for "pad", so the one request expected next is the one that
    // emptying the box causes.
    const size_t searched = sent("garage_customer_shop_product_list");
    // Selecting all and deleting empties the box in a single edit. Deleting letter by letter would
    // pass through "pa" and "p" first.
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Backspace);
    later(400);
    settleReplies();
    ASSERT_EQ(sent("garage_customer_shop_product_list"), searched + 1) << bodies("garage_customer_shop_product_list");
    const ordered_json emptied = lastBody("garage_customer_shop_product_list");
    EXPECT_EQ(emptied.value("page", 0), 1);
    // An emptied search leaves the key out of the body; it is not sent as an empty string.
    EXPECT_FALSE(hasKey(emptied, "search"));
    (void)s;

    // The second half needs the manage configuration, because the marketplace one has no services
    // tab.
    host.reset();
    feature_test::flushDeletes();
    s = open(kManage);
    s->selectTab(1);
    settleReplies();
    QLineEdit* input = searchInput(shown("catalogueSearchRow"));
    ASSERT_NE(input, nullptr);
    const size_t before = sent("service_list");
    QTest::keyClicks(input, QStringLiteral("wh"));
    // This runs without moving the clock, so a search that waited for a delay would not have been
    // sent by the count below.
    settleReplies();
    const auto requests = sentTo("service_list");
    ASSERT_EQ(requests.size(), before + 2) << "each keystroke at once";
    // Both go out at once; they may arrive in either order.
    QStringList searches;
    // Starts at the old count to skip the request the tab itself sent. Sorting the texts
    // afterwards makes the check independent of the order of arrival.
    for (std::size_t i = before; i < requests.size(); ++i) {
        searches << QString::fromStdString(requests[i].json().value("search", std::string())).toLower();
        EXPECT_FALSE(hasKey(requests[i].json(), "owner_tag"));
    }
    searches.sort();
    EXPECT_EQ(searches, (QStringList{"w", "wh"}));
    // Whichever request arrives last, the controller must keep the text typed last.
    EXPECT_EQ(s->serviceProductServiceController->productServices.searchText.peek().toLower(), "wh") << "the last text is the list's";
}

class CatalogueRightsTest : public CatalogueScreenTest {};

// Runs once with the rights loaded and once with the reply held back. Both must behave alike:
// there is no add button on Products, and on Services there is a button that answers with a
// refusal and opens no form. Rights not yet known thus count as not granted.
TEST_F(CatalogueRightsTest, AnEmployeeWithoutTheAddRightHasNoProductAddAndIsDeniedOnServices)
{
    for (const bool loading : {false, true}) {
        SCOPED_TRACE(loading ? "while the rights load" : "rights loaded");
        host.reset();
        feature_test::flushDeletes();
        // Clears the registered controllers, so that this pass makes a permission controller of
        // its own and does not find the rights of the last one.
        bx::Registry::instance().reset();
        clearToasts();
        // Made in both passes because gate->open() runs in both, but handed to the reply in the
        // loading pass alone.
        auto gate = std::make_shared<bx::test::ReplyGate>();
        signInEmployee({QStringLiteral("VIEW PRODUCT")}, loading ? gate : nullptr);
        // While the gate is closed, open() must not wait for replies, hence !loading.
        ShopProductServiceListState* s = open(kManage, 1280, !loading);
        settle();
        ASSERT_NE(s, nullptr);
        ASSERT_NE(s->_permissionController, nullptr) << "made when none was registered";
        EXPECT_EQ(shown("catalogueAddButton"), nullptr) << "no Add Product on the desktop card";

        narrowTo(390);
        // The state is looked up again after the layout change, so the steps below work on the
        // screen now on top.
        s = state();
        EXPECT_EQ(shown<QPushButton>("catalogueAddButton"), nullptr) << "no floating add on Products";
        s->selectTab(1);
        settle();
        settle();
        auto* add = shown<QPushButton>("catalogueAddButton");
        ASSERT_NE(add, nullptr) << "the Services tab's button shows";
        EXPECT_EQ(add->toolTip(), "Add Service");
        QTest::mouseClick(add, Qt::LeftButton);
        settle();
        EXPECT_TRUE(toasted(QStringLiteral("You do not have permission to add items. Please contact your administrator.")))
            << toastTexts().join(QStringLiteral(" | ")).toStdString();
        // The refusal must come instead of the form, not along with it.
        EXPECT_EQ(host->findChild<ProductServiceForm*>(), nullptr);
        // Lets the held reply through and waits for it, so that no request is left open when the
        // next pass takes down the window.
        gate->open();
        settleReplies();
    }
}

// The login stored here replaces the "shop" of SetUp() and must be in place before the screen
// opens. Both layouts are tried because each has an add control of its own.
TEST_F(CatalogueRightsTest, ACustomerHasNoAddControlOnTheMarketplace)
{
    storeLoginType("customer");
    for (const int width : {1280, 390}) {
        SCOPED_TRACE(width);
        host.reset();
        feature_test::flushDeletes();
        open(kMarketplace, width);
        settle();
        EXPECT_EQ(shown("catalogueAddButton"), nullptr);
    }
}

// The employee may add and edit but not delete. The refusal must be shown and no request may leave
// for the server.
TEST_F(CatalogueRightsTest, AnEmployeeWithoutTheDeleteRightIsDeniedAndNothingIsSent)
{
    signInEmployee({QStringLiteral("ADD PRODUCT"), QStringLiteral("EDIT PRODUCT")});
    // Answers any confirmation with yes, so the delete request cannot be absent just because a
    // question was left open. TearDown() takes the hook out again.
    GenericProductServiceController::setConfirm([](QString, QString) { return bx::finishedTask(true); });
    ShopProductServiceListState* s = open(kManage);
    settleReplies();
    GenericProductServiceList* list = s->productList();
    ASSERT_NE(list, nullptr);
    clickOnItem(list, 0, "deleteButton");
    settleReplies();
    EXPECT_TRUE(toasted(QStringLiteral("You do not have permission to delete product. Please contact your administrator.")))
        << toastTexts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(sent("product_delete"), 0u);
}

class CatalogueNarrowTest : public CatalogueScreenTest {};

// Leaves the add form once without and once with a saved result. Without one the tab, and with it
// the list, stays as it was; with one the screen selects Products, sends one refresh and scrolls
// to the top.
TEST_F(CatalogueNarrowTest, ASavedAddSelectsProductsRefreshesAndScrollsUpAnUnsavedOneChangesNothing)
{
    ordered_json rows = ordered_json::array();
    // Thirty rows make the list taller than the 800 pixel window, so there is something to scroll
    // back from.
    for (int i = 1; i <= 30; ++i)
        rows.push_back(itemRow(i));
    server.reply("POST", "product_list", FakeReply::json(goods(rows)));
    for (const bool saved : {false, true}) {
        SCOPED_TRACE(saved ? "saved" : "left unsaved");
        host.reset();
        feature_test::flushDeletes();
        ShopProductServiceListState* s = open(kManage, 390);
        s->selectTab(1);
        settleReplies();
        s->selectTab(0);
        settle();
        GenericProductServiceList* list = s->productList();
        ASSERT_NE(list, nullptr);
        // Moves the list off the top, as the check for position 0 at the end would otherwise pass
        // without any scrolling.
        list->cardList()->verticalScrollBar()->setValue(600);
        settle();
        const size_t before = sent("product_list");
        ASSERT_NE(shown<QPushButton>("catalogueAddButton"), nullptr);
        // From the Services tab, so that the tab the new product selects shows.
        s->selectTab(1);
        settle();
        // The Products list's own add, as its button runs it.
        bx::startDetached(s->_openAddProductService(), QStringLiteral("add"));
        settleReplies();
        auto* form = host->findChild<ProductServiceForm*>();
        ASSERT_NE(form, nullptr);
        // Closing the page with `saved` as its result is how the pushed form reports to the
        // screen; no field has to be filled in.
        host->navigator->back(saved);
        settleReplies();
        settle();
        if (!saved) {
            EXPECT_EQ(s->_selectedTabIndex.peek(), 1) << "nothing changes";
            EXPECT_EQ(sent("product_list"), before);
            continue;
        }
        EXPECT_EQ(s->_selectedTabIndex.peek(), 0);
        EXPECT_EQ(sent("product_list"), before + 1) << "the refresh";
        // The way back to the top takes time on the fake clock, so 600 ms are let pass before the
        // position is read.
        later(600);
        EXPECT_EQ(s->productList()->cardList()->verticalScrollBar()->value(), 0);
    }
}

// Opens the edit form from the card's button and leaves it without and with a saved result; the
// list may be asked for again in the second case alone.
TEST_F(CatalogueNarrowTest, AnEditSavedRefreshesTheListOneLeftUnsavedSendsNothing)
{
    server.reply("POST", "product_detail", FakeReply::json(R"({"status":1,"data":{"id":1,"name":"Item 1","selling_price":"450"}})"));
    // The list's own requests, not the edit's load of the one item.
    const auto listRequests = [this] {
        size_t n = 0;
        // A body with "product_id" asks for one item and adds 0. Of three requests, one of them
        // with that key, two are counted.
        for (const auto& r : sentTo("product_list"))
            n += r.json().contains("product_id") ? 0 : 1;
        return n;
    };
    for (const bool saved : {false, true}) {
        SCOPED_TRACE(saved ? "saved" : "left unsaved");
        host.reset();
        feature_test::flushDeletes();
        ShopProductServiceListState* s = open(kManage, 390);
        ASSERT_FALSE(s->productList()->visibleItems().isEmpty());
        const size_t before = listRequests();
        clickOnItem(s->productList(), 0, "editButton");
        settleReplies();
        auto* form = host->findChild<ProductServiceForm*>();
        ASSERT_NE(form, nullptr);
        EXPECT_TRUE(form->args().isEdit);
        // The numeric id 1 of the row reaches the form as the text "1".
        EXPECT_EQ(form->args().productServiceId, std::optional<QString>(QStringLiteral("1")));
        host->navigator->back(saved);
        settleReplies();
        settle();
        // The expected number is the old count itself when nothing was saved and one more after a
        // save.
        EXPECT_EQ(listRequests(), before + (saved ? 1 : 0)) << bodies("product_list");
    }
}

// In the narrow layout the detail is a page of its own on the navigator. Coming back must show the
// list intact, with the search emptied and no new request.
TEST_F(CatalogueNarrowTest, ATapPushesTheDetailPageAndComingBackEmptiesTheSearch)
{
    ShopProductServiceListState* s = open(kManage, 390);
    // Set on the state directly and counted after settling, so the request count covers just the
    // tap and the way back.
    s->_productSearchQuery.set(QStringLiteral("ab"));
    settle();
    const size_t before = sent("product_list");
    clickOnItem(s->productList(), 0, "tile");
    settle();
    auto* detail = host->findChild<ShopDetailPage*>();
    ASSERT_NE(detail, nullptr);
    // Being found in the window is not enough: the detail must be the navigator's current page.
    EXPECT_TRUE(host->navigator->isCurrent(detail));
    EXPECT_EQ(detail->item().id, std::optional<qint64>(1));
    EXPECT_TRUE(saveScreenshot(host.get(), "catalogue/narrow_detail").size() > 0);
    host->navigator->back();
    settle();
    settle();
    // The list paints every card in sight again.
    GenericProductServiceList* list = s->productList();
    // Repaints at once, so that the positions below are read from a list that has been drawn
    // again.
    list->cardList()->viewport()->repaint();
    ASSERT_GE(list->visibleItems().size(), 2);
    EXPECT_FALSE(list->itemRect(1).isEmpty());
    // The second card must begin below the end of the first, which fails if the items come back
    // piled on each other.
    EXPECT_GT(list->itemRect(1).top(), list->itemRect(0).bottom());
    EXPECT_TRUE(saveScreenshot(host.get(), "catalogue/narrow_back_from_detail").size() > 0);
    EXPECT_EQ(s->_productSearchQuery.peek(), QString());
    EXPECT_EQ(sent("product_list"), before) << "no request";
}

class CatalogueDesktopTest : public CatalogueScreenTest {};

// On the desktop the detail replaces the header and the list within the screen. Going back through
// the detail's own goBack() must bring back the same tab, owner tag and search, unlike the narrow
// flow, which empties the search.
TEST_F(CatalogueDesktopTest, ADetailPageTakesTheScreenAndItsBackKeepsTabOwnerAndSearch)
{
    ShopProductServiceListState* s = open(kManage);
    s->_onOwnerTagSelected(QStringLiteral("All"));
    s->_productSearchQuery.set(QStringLiteral("Item"));
    settleReplies();
    clickOnItem(s->productList(), 1, "tile");
    settle();
    auto* detail = shown<ShopDetailPage>("shopDetailPage");
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(shown("catalogueHeader"), nullptr) << "the page alone, header included";
    EXPECT_TRUE(saveScreenshot(host.get(), "catalogue/desktop_detail").size() > 0);
    detail->goBack();
    settle();
    EXPECT_NE(shown("catalogueCard"), nullptr);
    EXPECT_EQ(s->_selectedTabIndex.peek(), 0);
    // The state holds "All" as an empty tag, although the list controller and the requests spell
    // it out.
    EXPECT_EQ(s->_ownerTag.peek(), QString());
    // The search is read from the box itself, to show that the kept query is also put back on
    // screen.
    EXPECT_EQ(searchInput(shown("catalogueSearchRow"))->text(), "Item");
}

// The add form is embedded below the header, so the owner switch stays in view. Narrowing the
// window shows the list in its place, widening it shows the form again, and the header's back
// action closes the form for good.
TEST_F(CatalogueDesktopTest, AnAddFormSitsUnderTheHeaderItsBackKeepsTheListAndItFollowsTheWidth)
{
    ShopProductServiceListState* s = open(kManage);
    const size_t before = sent("product_list");
    auto* add = shown<NormalButton>("catalogueAddButton");
    ASSERT_NE(add, nullptr);
    EXPECT_EQ(add->text(), "Add Product");
    QTest::mouseClick(add, Qt::LeftButton);
    settleReplies();
    auto* form = shown<ProductServiceForm>("productServiceForm");
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->args().isEmbedded);
    EXPECT_NE(shown("catalogueHeader"), nullptr);
    EXPECT_NE(shown("ownerToggleSwitch"), nullptr);
    EXPECT_TRUE(saveScreenshot(host.get(), "catalogue/desktop_add_form_1280").size() > 0);

    narrowTo(390);
    EXPECT_EQ(shown<ProductServiceForm>("productServiceForm"), nullptr);
    EXPECT_NE(state()->productList(), nullptr);
    EXPECT_TRUE(saveScreenshot(host.get(), "catalogue/narrowed_with_form_390").size() > 0);
    // A plain resize is enough here, since the least width that narrowTo() has to get past matters
    // when shrinking.
    host->resize(1280, 800);
    settle();
    settle();
    ASSERT_NE(shown<ProductServiceForm>("productServiceForm"), nullptr) << "shown again until it is closed";

    // With a form open the header's back action closes the form and leaves the page where it is;
    // with none open it closes the page.
    shown<WebPageHeader>("catalogueHeader")->backAction()();
    settle();
    settle();
    EXPECT_EQ(shown<ProductServiceForm>("productServiceForm"), nullptr);
    EXPECT_NE(shown("catalogueCard"), nullptr);
    EXPECT_EQ(sent("product_list"), before) << "back without a refresh";
    // The state must let go of the form as well, or a later change of width could bring it up
    // again.
    EXPECT_EQ(s->embeddedPage(), nullptr);
}

// An embedded form reports a save through its onSaved callback, where the pushed one uses the
// page's result. The outcome is the same: Products selected and one refresh; here the form is also
// cleared.
TEST_F(CatalogueDesktopTest, TheEmbeddedFormsSaveSelectsTheTabRefreshesAndClears)
{
    ShopProductServiceListState* s = open(kManage);
    // Starts from Services, so that the change to tab 0 after the save can be seen.
    s->selectTab(1);
    settleReplies();
    bx::startDetached(s->_openAddProductService(), QStringLiteral("add"));
    settleReplies();
    auto* form = shown<ProductServiceForm>("productServiceForm");
    ASSERT_NE(form, nullptr);
    // Counted with the form already open, so any request made while opening it is not taken for
    // the refresh.
    const size_t before = sent("product_list");
    ASSERT_TRUE(bool(form->args().onSaved));
    form->args().onSaved();
    settleReplies();
    settle();
    EXPECT_EQ(s->_selectedTabIndex.peek(), 0);
    EXPECT_EQ(s->embeddedPage(), nullptr);
    EXPECT_EQ(sent("product_list"), before + 1) << bodies("product_list");
}

class CataloguePurchaseTest : public CatalogueScreenTest {};

// Adds an item to the cart, tries one that is out of stock, and then orders two of the first.
TEST_F(CataloguePurchaseTest, TheCartTellsItsNewStateAndAnOrderPostsItsLine)
{
    // Item 11 costs 250 and keeps the default stock of 5; item 12 has a stock of 0.
    server.reply("POST", "garage_customer_shop_product_list",
                 FakeReply::json(market(ordered_json::array({itemRow(11, "All", "Yes", {{"selling_price", "250"}}),
                                                             itemRow(12, "All", "Yes", {{"stock_quantity", "0"}})}))));
    server.reply("POST", "cart_add_remove", FakeReply::json(R"({"status":1,"message":"Added to cart"})"));
    server.reply("POST", "order_create", FakeReply::json(R"({"status":1,"message":"Order placed successfully"})"));
    server.reply("POST", "cart_product_list", FakeReply::json(R"({"status":1,"items":[]})"));
    ShopProductServiceListState* s = open(kMarketplace);
    bx::startDetached(s->listController->fetchProductServiceList(1, true), QStringLiteral("market"));
    settleReplies();
    GenericProductServiceList* list = s->productList();
    // The fake answers every page alike: the short list has asked for its next page too.
    ASSERT_GE(list->visibleItems().size(), 2);
    clickOnItem(list, 0, "cartButton");
    settleReplies();
    ASSERT_EQ(sent("cart_add_remove"), 1u);
    EXPECT_TRUE(toasted(QStringLiteral("Added to Cart")));

    // The first "Added to Cart" must be gone before the next click, as the check that it is not
    // said again would find the old one.
    clearToasts();
    clickOnItem(list, 1, "cartButton");
    settleReplies();
    // Still the one request from before: the item without stock is refused before anything is
    // sent.
    EXPECT_EQ(sent("cart_add_remove"), 1u);
    EXPECT_TRUE(toasted(QStringLiteral("Product is out of stock")));
    EXPECT_FALSE(toasted(QStringLiteral("Added to Cart")));

    // The quantity starts at 1, so one press makes it 2 and the total 2 x 250 = 500.00.
    clickOnItem(list, 0, "qtyPlus");
    settle();
    clickOnItem(list, 0, "orderButton");
    settleReplies();
    ASSERT_EQ(sent("order_create"), 1u);
    const ordered_json order = lastBody("order_create");
    // The shop is the row's profile_id, sent as text, as is the total with its two decimals.
    // Quantity and product id must be numbers, since value() with a number as default throws on
    // text.
    EXPECT_EQ(order.value("shop_id", std::string()), "950");
    EXPECT_EQ(order.value("total_amount", std::string()), "500.00");
    ASSERT_TRUE(order["order_items"].is_array());
    EXPECT_EQ(order["order_items"][0].value("quantity", 0), 2);
    EXPECT_EQ(order["order_items"][0].value("product_id", 0), 11);
    EXPECT_TRUE(toasted(QStringLiteral("Order placed successfully")));
}

// The static functions act on the screen shown last, so two screens are kept alive on one window
// to see which one they reach.
TEST_F(CataloguePurchaseTest, TheStaticsReachTheLastShownScreenAndDoNothingWithoutAList)
{
    // No screen has been opened yet, and this call then throws instead of passing silently.
    EXPECT_THROW(ShopProductServiceList::scrollToTop(), std::logic_error);
    ShopProductServiceListState* first = open(kManage);
    host->push([] { return new ShopProductServiceList(kManage); }, QStringLiteral("/productManage/again"));
    settleReplies();
    ShopProductServiceListState* second = state();
    ASSERT_NE(first, second);
    EXPECT_EQ(ShopProductServiceList::registeredState(), second) << "the one shown last";
    // The current tab's list not built, the list not attached: nothing happens.
    *second->_productRefreshKey = nullptr;
    const size_t before = sent("product_list");
    bx::startDetached(second->refresh(), QStringLiteral("refresh"));
    settle();
    EXPECT_EQ(sent("product_list"), before);
    ScrollController* scroll = second->_productScrollController;
    second->productList()->hide();
    // With the list detached, the controller has nothing to scroll, so scrollToTop() must start no
    // animation and must not throw.
    scroll->detach(second->productList()->cardList());
    ShopProductServiceList::scrollToTop();
    EXPECT_FALSE(scroll->isAnimating());
    // Closes the second screen while the first lives on beneath it. The first must then be the
    // registered one again.
    host->navigator->back();
    settle();
    EXPECT_EQ(ShopProductServiceList::registeredState(), first) << "closing one removes only its own entry";
}

// Opens the screen by its path through the application's own route table, so the arguments come
// from the route and not from the test. They must match those of kManage.
TEST_F(CataloguePurchaseTest, TheRouteBuildsTheManagePage)
{
    bx::Navigation::setRoutes(AppPages::routes());
    host = std::make_unique<ScreenHost>(QSize(1280, 800));
    QWidget* page = host->open(QStringLiteral("/productManage"));
    settleReplies();
    // The page must be the screen itself: the cast gives null for a wrapper around it, which
    // state() would accept.
    auto* screen = qobject_cast<ShopProductServiceList*>(page);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->state()->args().title, "Product Manage");
    EXPECT_TRUE(screen->state()->args().isManageOpenFlow);
    EXPECT_TRUE(screen->state()->args().showServicesTab);
}

} // namespace

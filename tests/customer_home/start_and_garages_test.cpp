// The customer home's start and its Near Me list: the location it asks the garages with, the
// login type's switch-customer rule, the garage request key that keeps repeats off the
// network, the debounced search and the has-more rule.

#include "tests/customer_home/customer_home_test_support.h"

#include "app/core/constants.h"

#include <gtest/gtest.h>

using namespace customer_home_test;

namespace {

// Unlike the plain fixture, start() registers the controller, which sets off its start: location
// first, then the garages, with the login type asked for too.
class StartTest : public CustomerHomeTest {
protected:
    void SetUp() override
    {
        CustomerHomeTest::SetUp();
        signIn(QStringLiteral("tok-1"));
        server.reply("POST", "user_login_type", FakeReply::json(R"({"status":1,"login_type":"customer"})"));
        server.reply("POST", kGarages, FakeReply::json(garagesReply(2)));
    }
    // Registers a fresh controller and lets its start run to the end on the test clock.
    GenericUserHomeController* start()
    {
        // The base fixture's unregistered controller goes first, so one controller exists when the
        // start runs.
        home.reset();
        auto* c = bx::put(new GenericUserHomeController);
        clock.clock.advance(0); // the first frame
        return c;
    }
    // The start is over: garages listed and the login type's answer handled.
    static bool started(GenericUserHomeController* c) { return c->isInitialized && c->loginType.peek().has_value() && !c->isLoading.peek(); }
};

TEST_F(StartTest, WithoutAStoredLocationOrAPositionTheGaragesAreAskedOnceWithOnlyThePage)
{
    struct Case {
        const char* name;
        FakePositionSource::Mode mode;
        qint64 wait; // what the test clock must run before the position is given up
    };
    for (const Case& c : {Case{"refused", FakePositionSource::Mode::Refuses, 0}, Case{"never answered", FakePositionSource::Mode::Silent, 10'000}}) {
        // Requests and the position count start from zero in each pass, so "once" holds for each
        // case by itself.
        server.clearRequests();
        position.mode = c.mode;
        position.asked = 0;
        // Hides the fixture's member, which start() has just emptied.
        auto* home = start();
        if (c.wait > 0) {
            // The limit can run only once the position has been asked for, so the clock must not
            // move before that.
            ASSERT_TRUE(waitUntil([&] { return position.asked == 1; })) << c.name;
            // Stops at 9,999 ms, where no garage request may have gone out; the last millisecond
            // completes the 10 seconds.
            clock.clock.advance(c.wait - 1);
            settle();
            EXPECT_EQ(sentTo(kGarages), 0u) << c.name << ": not before the 10-second limit";
            clock.clock.advance(1);
        }
        ASSERT_TRUE(waitUntil([&] { return started(home); })) << c.name;
        drain();
        settle();
        ASSERT_EQ(sentTo(kGarages), 1u) << c.name;
        // The coordinates are left out altogether rather than sent empty.
        EXPECT_EQ(keysOf(bodyTo(kGarages)), std::vector<std::string>{"page"}) << c.name;
        EXPECT_EQ(bodyTo(kGarages)["page"], 1) << c.name;
        EXPECT_EQ(position.asked, 1) << c.name;
        EXPECT_FALSE(linesWith(QStringLiteral("getCurrentLocation: No location available, fetching garages without coordinates")).isEmpty());
        EXPECT_EQ(home->garageList.peek().size(), 2);
        EXPECT_TRUE(home->loadedTabs.peek().contains(0));
        EXPECT_FALSE(home->isFirstLoad.peek());
        EXPECT_FALSE(home->isLocationLoading.peek());
        EXPECT_EQ(sentTo("user_login_type"), 1u) << c.name;
        // Takes the controller out of the registry, so the next pass registers and starts a new
        // one.
        bx::remove<GenericUserHomeController>({}, true);
        flushDeletes();
    }
}

TEST_F(StartTest, AStoredLocationIsUsedAtOnceWithoutAskingThePosition)
{
    // All three values are stored, since a restore needs the place name as well as both
    // coordinates.
    run(store().setString(StoreKeys::kUserLatitude, QStringLiteral("18.52")));
    run(store().setString(StoreKeys::kUserLongitude, QStringLiteral("73.85")));
    run(store().setString(StoreKeys::kUserLocation, QStringLiteral("Shivajinagar, Pune")));
    auto* c = start();
    ASSERT_TRUE(waitUntil([&] { return started(c); }));
    drain();
    ASSERT_EQ(sentTo(kGarages), 1u);
    const ordered_json body = bodyTo(kGarages);
    EXPECT_EQ(body["latitude"], "18.52");
    EXPECT_EQ(body["longitude"], "73.85");
    EXPECT_EQ(position.asked, 0);
    EXPECT_EQ(c->placeName.peek(), QStringLiteral("Shivajinagar, Pune"));
    EXPECT_EQ(c->locationController.text(), QStringLiteral("Shivajinagar, Pune"));
}

TEST_F(StartTest, AFoundPositionAsksTheGaragesThereAndIsStored)
{
    // The fake source answers with its default position, 18.5308 and 73.8475, which the request
    // carries as strings.
    position.mode = FakePositionSource::Mode::Answers;
    auto* c = start();
    ASSERT_TRUE(waitUntil([&] { return started(c); }));
    drain();
    ASSERT_EQ(sentTo(kGarages), 1u);
    EXPECT_EQ(bodyTo(kGarages)["latitude"], "18.5308");
    EXPECT_EQ(bodyTo(kGarages)["longitude"], "73.8475");
    // Stored, so a later start can read it back.
    EXPECT_EQ(store().getString(QString::fromLatin1(StoreKeys::kUserLatitude)), QStringLiteral("18.5308"));
}

TEST_F(StartTest, ABusinessLoginTypeStoresTheSwitchFlagFalseAndACustomerOneReloadsIt)
{
    // Stored as true first, so the false read below must come from the login type's answer. These
    // calls use the unregistered controller directly, without a start.
    run(store().setBool(StoreKeys::kIsSwitchCustomer, true));
    server.reply("POST", "user_login_type", FakeReply::json(R"({"status":1,"login_type":"Garage"})"));
    run(home->fetchLoginType());
    EXPECT_EQ(store().getBool(QString::fromLatin1(StoreKeys::kIsSwitchCustomer)), false);
    EXPECT_FALSE(Constants::isSwitchCustomer);

    // The first half left both the stored flag and the constant false. Only the store is set back
    // here, so a true constant at the end shows that the customer answer read it from there.
    run(store().setBool(StoreKeys::kIsSwitchCustomer, true));
    server.reply("POST", "user_login_type", FakeReply::json(R"({"status":1,"login_type":"customer"})"));
    run(home->fetchLoginType());
    EXPECT_TRUE(Constants::isSwitchCustomer);
    ASSERT_TRUE(home->loginType.peek());
    EXPECT_EQ(home->loginType.peek()->loginType, QStringLiteral("customer"));
}

using GarageTest = CustomerHomeTest;

TEST_F(GarageTest, AnIdenticalRequestWhileOneRunsIsDroppedAndANonResetRepeatAfterRowsSendsNothing)
{
    // The held reply keeps the first request running while the same one is made again.
    auto gate = std::make_shared<ReplyGate>();
    server.reply("POST", kGarages, FakeReply::json(garagesReply(3)).heldBy(gate));
    const UserGarageListArgs args{.latitude = QStringLiteral("18.5"), .longitude = QStringLiteral("73.8"), .page = 1, .query = QStringLiteral("car"),
                                  .categoryId = 1, .serviceIds = {5, 6}};
    bx::startDetached(home->fetchUserGarageList(args), QStringLiteral("first"));
    ASSERT_TRUE(waitUntil([&] { return sentTo(kGarages) == 1; }));
    // Returns although the gate is still shut, because the repeat is dropped instead of waiting
    // for the first.
    run(home->fetchUserGarageList(args));
    // The key joins latitude, longitude, page, query, category, sub-category and services with
    // bars. The sub-category is not set, which leaves the empty place between "1" and "5,6".
    const QString key = QStringLiteral("18.5|73.8|1|car|1||5,6");
    EXPECT_FALSE(linesWith(QStringLiteral("Skipping duplicate fetchUserGarageList for key: ") + key).isEmpty());
    gate->open();
    ASSERT_TRUE(waitUntil([&] { return !home->isFetchingGarages; }));
    drain();
    EXPECT_EQ(sentTo(kGarages), 1u);
    const ordered_json body = bodyTo(kGarages);
    EXPECT_EQ(body["service_id"], "5,6");
    EXPECT_EQ(body["category_id"], 1);
    EXPECT_EQ(body["search"], "car");
    // An unset filter is left out of the body, though it keeps its place in the key.
    EXPECT_FALSE(body.contains("sub_category_id"));
    EXPECT_EQ(home->lastGarageRequestKey, key);

    run(home->fetchUserGarageList(args)); // rows are listed, no reset
    settle();
    EXPECT_EQ(sentTo(kGarages), 1u);
    // The same values with `reset` go out again, even though the key matches and rows are listed.
    UserGarageListArgs reset = args;
    reset.reset = true;
    run(home->fetchUserGarageList(reset));
    EXPECT_EQ(sentTo(kGarages), 2u);
}

TEST_F(GarageTest, HasMoreFollowsThePageCountOrAFullPageWithoutOne)
{
    // `more` is the expected has-more value for a reply to `page`.
    struct Case {
        const char* name;
        int page;
        std::string reply;
        bool more;
    };
    // Without a count, ten rows are a full page and mean more, while nine do not. With a count,
    // the page asked for is compared with it: 1 < 3 gives more, 3 < 3 does not. Both spellings of
    // the count key are read.
    const std::vector<Case> cases = {
        {"10 without a count", 1, garagesReply(10), true},
        {"9 without a count", 1, garagesReply(9), false},
        {"page 1 of 3", 1, garagesReply(4, {{"total_pages", 3}}), true},
        {"page 3 of 3", 3, garagesReply(4, {{"total_pages", 3}}), false},
        {"page 2 of totalPages 2", 2, garagesReply(4, {{"totalPages", 2}}), false},
    };
    for (const Case& c : cases) {
        server.replyOnce("POST", kGarages, FakeReply::json(c.reply));
        // The reset keeps rows left by the previous case from suppressing this request.
        run(home->fetchUserGarageList({.page = c.page, .reset = true}));
        EXPECT_EQ(home->garageHasMore.peek(), c.more) << c.name;
        EXPECT_EQ(home->garagePage.peek(), c.page) << c.name;
    }
}

TEST_F(GarageTest, TypingSendsOneSearch350MsAfterTheLastKeyAndClosingDropsAPendingOne)
{
    server.reply("POST", kGarages, FakeReply::json(garagesReply(1)));
    // With coordinates known, the search can send them along with the text.
    home->latitude.set(QStringLiteral("18.5"));
    home->longitude.set(QStringLiteral("73.8"));
    // Typing has to take the page back from 3 to 1, even before anything is sent.
    home->garagePage.set(3);
    // The keys come 100 ms apart, less than the 350 ms wait, so each one starts it anew. The
    // blanks around the last text are trimmed.
    for (const char* text : {"a", "ab", " abc "}) {
        home->updateSearchGarages(QString::fromLatin1(text));
        clock.clock.advance(100);
    }
    EXPECT_EQ(home->garageSearch.peek(), QStringLiteral("abc"));
    EXPECT_EQ(home->garagePage.peek(), 1);
    // The loop already ran 100 ms after the last key, so this makes 332 ms, and the 18 ms below
    // complete the 350.
    clock.clock.advance(232); // 332 ms after the last key: 95 % of the wait
    settle();
    EXPECT_EQ(sentTo(kGarages), 0u);
    clock.clock.advance(18);
    ASSERT_TRUE(waitUntil([&] { return sentTo(kGarages) == 1; }));
    drain();
    const ordered_json body = bodyTo(kGarages);
    EXPECT_EQ(body["search"], "abc");
    EXPECT_EQ(body["page"], 1);
    EXPECT_EQ(body["latitude"], "18.5");

    home->updateSearchGarages(QStringLiteral("tyre"));
    // Closing cancels the wait for "tyre". The second that follows is well past 350 ms, so the
    // count would show a search that was still sent.
    home->onClose();
    clock.clock.advance(1000);
    settle();
    EXPECT_EQ(sentTo(kGarages), 1u);
}

TEST_F(GarageTest, TheNextPageCarriesTheFiltersAndAppends)
{
    // Ten rows without a count are a full page, which is what lets the next page be asked for.
    server.replyOnce("POST", kGarages, FakeReply::json(garagesReply(10)));
    run(home->fetchUserGarageList({.reset = true}));
    // Setting the filters directly sends nothing by itself; the next-page request picks them up.
    home->garageSearch.set(QStringLiteral("wash"));
    home->selectedSubCategoryId.set(2);
    server.replyOnce("POST", kGarages, FakeReply::json(garagesReply(3)));
    run(home->loadMoreUserGarages());
    ASSERT_EQ(sentTo(kGarages), 2u);
    const ordered_json body = bodyTo(kGarages, 1);
    EXPECT_EQ(body["page"], 2);
    EXPECT_EQ(body["search"], "wash");
    EXPECT_EQ(body["sub_category_id"], 2);
    // The second reply repeats ids 1 to 3, yet its rows are appended all the same: 10 + 3 = 13.
    // Three rows are less than a full page, so the list ends.
    EXPECT_EQ(home->garageList.peek().size(), 13);
    EXPECT_FALSE(home->garageHasMore.peek());
    // With no more pages, this call leaves the count at 2.
    run(home->loadMoreUserGarages());
    EXPECT_EQ(sentTo(kGarages), 2u);
}

} // namespace

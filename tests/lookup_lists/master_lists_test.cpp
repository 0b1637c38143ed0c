// The master and lookup lists: the four fetch kinds, what a reply does to a list, the units,
// the reminder gate, the filter services, the business settings and the HSN write-back.

#include "tests/lookup_lists/lookup_test_support.h"

#include "app/utils/helper/session_cleanup.h"

using namespace bx::test;
using namespace lookup_test;
using namespace feature_test;

namespace {

// A row without a name shows up as "-", so it still counts in a comparison instead of vanishing.
QStringList names(const QList<FuelTypeFuelType>& rows)
{
    QStringList out;
    for (const auto& r : rows)
        out << r.name.value_or(QStringLiteral("-"));
    return out;
}

} // namespace

// The closed gate holds the first reply back, which keeps the first fetch suspended with its flag
// up while the second call is made. Without the gate the first fetch could end early and the
// second would rightly send its own request.
TEST_F(LookupListsTest, AGuardedFetchCalledTwiceSendsOneRequestAndKeepsItsFlagUpUntilItEnds)
{
    auto gate = std::make_shared<ReplyGate>();
    server.reply("POST", "fuel_typelist", FakeReply::json(listReply("fuel_type", idNames({{1, "Petrol"}, {2, "Diesel"}}))).heldBy(gate));
    QCoro::Task<void> first = c.fetchFuelTypes();
    // Waiting for the server to record the request proves that the first fetch has really started
    // before its flag is read.
    ASSERT_TRUE(arrived("fuel_typelist", 1));
    EXPECT_TRUE(c.isFuelTypeLoading.peek());
    // The gate is still closed here, so this run can end only because the second call does not
    // wait for the first one.
    run(c.fetchFuelTypes()); // returns at once
    EXPECT_TRUE(c.isFuelTypeLoading.peek()) << "the refused call leaves the flag alone";
    gate->open();
    // The first task is run to its end before the list is read, since its rows land only when the
    // held reply arrives.
    run(std::move(first));
    EXPECT_EQ(sent("fuel_typelist"), 1u);
    EXPECT_FALSE(c.isFuelTypeLoading.peek());
    EXPECT_EQ(names(c.fuelTypeList.peek()), (QStringList{"Petrol", "Diesel"}));
}

// One controller goes through all the replies in turn, so each case starts from the rows the case
// before it left. The single Petrol row loaded first is the starting point.
TEST_F(LookupListsTest, AReplyDecidesTheListOnlyOnHttp200AndAMissingListEmptiesIt)
{
    server.reply("POST", "fuel_typelist", FakeReply::json(listReply("fuel_type", idNames({{1, "Petrol"}}))));
    run(c.fetchFuelTypes());
    ASSERT_EQ(c.fuelTypeList.peek().size(), 1);
    // The order of the cases matters. The count starts at 1 and the HTTP 500 leaves it there, the
    // status 0 reply replaces the list with its 2 rows, the two unreadable replies keep those 2,
    // and the reply without the list key brings it to 0. Moving a case means working out rowsAfter
    // again.
    const struct {
        const char* what;
        FakeReply reply;
        int rowsAfter;
        bool logged;
    } cases[] = {
        {"HTTP 500 keeps the rows", FakeReply::json(listReply("fuel_type", idNames({{9, "X"}, {8, "Y"}})), 500), 1, false},
        {"status 0 is not consulted", FakeReply::json(listReply("fuel_type", idNames({{9, "X"}, {8, "Y"}}), 0)), 2, false},
        {"not JSON keeps the rows", FakeReply::text("<html>oops</html>"), 2, true},
        {"a list of the wrong shape keeps the rows", FakeReply::json(R"({"status":1,"fuel_type":{"id":1}})"), 2, true},
        {"no list key empties it", FakeReply::json(R"({"status":1,"message":"none"})"), 0, false},
    };
    for (const auto& t : cases) {
        SCOPED_TRACE(t.what);
        // The log is cleared for each case, so the line count below belongs to that case alone.
        log.clear();
        server.reply("POST", "fuel_typelist", t.reply);
        run(c.fetchFuelTypes());
        EXPECT_EQ(c.fuelTypeList.peek().size(), t.rowsAfter);
        // Only replies that cannot be decoded leave an error line. An HTTP 500 and a missing key
        // pass without one.
        EXPECT_EQ(linesWith(QStringLiteral("Error fetching fuel types: ")).size(), t.logged ? 1 : 0);
        EXPECT_FALSE(c.isFuelTypeLoading.peek());
    }
    // With no connection the fetch fails before any reply can matter, and the error text names the
    // missing connection.
    connectivity.setKinds({bx::ConnectionKind::None});
    run(c.fetchFuelTypes());
    EXPECT_EQ(linesWith(QStringLiteral("Error fetching fuel types: Exception: No Internet Connection")).size(), 1);
    EXPECT_TRUE(toasts.toasts.empty()) << "list failures show nothing";
}

// The second reply carries an empty list under status 0. A fetch that ignored the status, as the
// fuel types do, would end with 0 rows, so the row that stays shows that this one reads it.
TEST_F(LookupListsTest, AStatusOneListKeepsItsRowsOnAnotherStatusWithoutALogLine)
{
    server.reply("POST", "gst_tax_list", FakeReply::json(listReply("data", ordered_json::array({{{"id", 1}, {"gst_percentage", "18"}}}))));
    run(c.fetchGstTaxList());
    ASSERT_EQ(c.gstTaxList.peek().size(), 1);
    server.reply("POST", "gst_tax_list", FakeReply::json(listReply("data", ordered_json::array(), 0)));
    log.clear();
    run(c.fetchGstTaxList());
    EXPECT_EQ(c.gstTaxList.peek().size(), 1);
    // The search is for the bare text GST, so a log line in any wording that names it would fail
    // the test.
    EXPECT_TRUE(linesWith(QStringLiteral("GST")).isEmpty());
}

// Goes through a good reply, another status, an HTTP 500 and a dropped connection. The one group
// loaded at the start must survive all three that follow.
TEST_F(LookupListsTest, AccountGroupsTakeAStatusOneReplyWithTheSearchSent)
{
    const auto groups = ordered_json::array({{{"id", 7}, {"name", "Sundry Debtors"}, {"under_group_id", 2}}});
    server.reply("POST", "group_name_list", FakeReply::json(listReply("data", groups)));
    run(c.fetchGroupNameList(QStringLiteral("sun")));
    // The whole body is compared, so an extra key would fail as well as a wrong search text.
    EXPECT_EQ(lastBody("group_name_list"), (ordered_json{{"search", "sun"}}));
    ASSERT_EQ(c.groupNameList.peek().size(), 1);
    EXPECT_EQ(c.groupNameList.peek()[0].name, QStringLiteral("Sundry Debtors"));
    EXPECT_FALSE(c.isGroupNameLoading.peek());

    server.reply("POST", "group_name_list", FakeReply::json(listReply("data", ordered_json::array(), 0)));
    run(c.fetchGroupNameList());
    EXPECT_EQ(lastBody("group_name_list"), ordered_json::object()) << "an empty search is not sent";
    EXPECT_EQ(c.groupNameList.peek().size(), 1) << "another status keeps the groups";

    server.reply("POST", "group_name_list", FakeReply::json("{}", 500));
    // Clearing here, before the HTTP 500 call, makes the count at the end span both failing calls.
    log.clear();
    run(c.fetchGroupNameList());
    EXPECT_EQ(c.groupNameList.peek().size(), 1);
    server.reply("POST", "group_name_list", FakeReply::dropped());
    run(c.fetchGroupNameList({}, true));
    // Two failures but one line: of the HTTP 500 and the dropped connection, exactly one is logged
    // under this text.
    EXPECT_EQ(linesWith(QStringLiteral("Error fetching group name list: ")).size(), 1);
}

// Compares two kinds of fetch. The category fetch refuses a silent call while a shown one is
// running but lets silent calls overlap, and the work type fetch sends every overlapping call made
// here.
TEST_F(LookupListsTest, SilentFetchesNeitherRaiseNorLowerTheFlagButAreRefusedWhileAShownOneRuns)
{
    auto gate = std::make_shared<ReplyGate>();
    server.reply("POST", "categorylist", FakeReply::json(listReply("data", idNames({{1, "Garage"}}))).heldBy(gate));
    QCoro::Task<void> shown = c.fetchFilterCategories();
    ASSERT_TRUE(arrived("categorylist", 1));
    // The shown fetch is still held at the gate, so this silent call must return without sending,
    // and the count stays at 1.
    run(c.fetchFilterCategories(true));
    EXPECT_EQ(sent("categorylist"), 1u);
    gate->open();
    run(std::move(shown));
    EXPECT_FALSE(c.isFilterCategoryLoading.peek());

    // Two silent calls overlap, the flag never rises.
    auto gate2 = std::make_shared<ReplyGate>();
    server.reply("POST", "categorylist", FakeReply::json(listReply("data", idNames({{1, "Garage"}, {2, "Shop"}}))).heldBy(gate2));
    QCoro::Task<void> a = c.fetchFilterCategories(true);
    QCoro::Task<void> b = c.fetchFilterCategories(true);
    // One request came from the shown fetch and two from the silent pair, which makes 3. Both
    // silent calls must have been sent, because neither raises the flag that would refuse the
    // other.
    ASSERT_TRUE(arrived("categorylist", 3));
    EXPECT_FALSE(c.isFilterCategoryLoading.peek());
    gate2->open();
    run(std::move(a));
    run(std::move(b));
    EXPECT_EQ(c.filterCategoryList.peek().size(), 2);

    // A flagged fetch: overlapping calls each send; the flag is up while either runs.
    auto gate3 = std::make_shared<ReplyGate>();
    server.reply("POST", "work_type_list", FakeReply::json(listReply("data", idNames({{1, "Mechanical"}}))).heldBy(gate3));
    QCoro::Task<void> w1 = c.fetchWorkTypes();
    QCoro::Task<void> w2 = c.fetchWorkTypes();
    // Both calls reach the server although the flag is already up after the first, so this flag
    // reports loading and does not guard against a second call.
    ASSERT_TRUE(arrived("work_type_list", 2));
    EXPECT_TRUE(c.isWorkTypeLoading.peek());
    gate3->open();
    run(std::move(w1));
    run(std::move(w2));
    // Read only after both tasks have ended, since the flag stays up while either of them runs.
    EXPECT_FALSE(c.isWorkTypeLoading.peek());
    EXPECT_EQ(c.workTypeList.peek().size(), 1);
}

// Covers which units are kept, how they are ordered and when the list counts as loaded. Only a
// successful load sets the loaded flag, and that flag is what stops later requests.
TEST_F(LookupListsTest, UnitsLoadOncePerInstanceFilteredAndInSequenceOrder)
{
    // The status is passed as JSON so that the same rows can be sent with a number or with a text
    // status.
    const auto units = [](ordered_json status) {
        return listReply("measurement_units",
                         ordered_json::array({{{"id", 1}, {"name", "Set"}, {"sequence", 3}, {"status", "Active "}},
                                              {{"id", 2}, {"name", "Hour"}, {"status", ""}},
                                              {{"id", 3}, {"name", "Kilogram"}, {"short_name", "kg"}, {"sequence", 1}, {"status", "active"}},
                                              {{"id", 4}, {"name", "Old"}, {"sequence", 0}, {"status", "inactive"}},
                                              {{"id", 5}, {"name", "   "}, {"sequence", 2}}}),
                         std::move(status));
    };
    // Status 0 leaves the list empty and the loaded flag down, although the rows themselves are
    // usable.
    server.reply("POST", "measurement_unit_list", FakeReply::json(units(0)));
    run(c.fetchMeasurementUnitList());
    EXPECT_TRUE(c.measurementUnitList.peek().isEmpty());
    EXPECT_FALSE(c.isMeasurementUnitLoaded.peek());

    // Here the status is the text "1", and the load must accept it just like the number.
    server.reply("POST", "measurement_unit_list", FakeReply::json(units("1")));
    run(c.fetchMeasurementUnitList());
    EXPECT_EQ(sent("measurement_unit_list"), 2u) << "a failed load leaves the next call free";
    EXPECT_TRUE(c.isMeasurementUnitLoaded.peek());
    EXPECT_FALSE(c.isMeasurementUnitLoading.peek());
    // Traced from the five rows: Old drops out as inactive and the blank name drops out too.
    // "Active " passes despite its capital and trailing space, and Hour passes with an empty
    // status. Kilogram has sequence 1 and Set has 3, while Hour has none and goes last. A short
    // name is added in brackets.
    EXPECT_EQ(c.measurementUnitNames(), (QStringList{"Kilogram (kg)", "Set", "Hour"}));

    run(c.fetchMeasurementUnitList());
    EXPECT_EQ(sent("measurement_unit_list"), 2u) << "loaded once per instance";
    c.clearAllLists();
    run(c.fetchMeasurementUnitList());
    EXPECT_EQ(sent("measurement_unit_list"), 2u) << "the reset keeps the units";

    // A later failure keeps loaded units; a fresh instance asks again.
    CustomListController fresh;
    // The HTTP 500 carries a good body with status 1, so it is the HTTP code alone that keeps the
    // new instance from counting as loaded.
    server.reply("POST", "measurement_unit_list", FakeReply::json(units(1), 500));
    run(fresh.fetchMeasurementUnitList());
    // The first instance already holds its units, yet this one sends a request, so the loaded
    // state is kept per controller.
    EXPECT_EQ(sent("measurement_unit_list"), 3u);
    EXPECT_FALSE(fresh.isMeasurementUnitLoaded.peek());
}

TEST_F(LookupListsTest, RemindersVehicleTypesAndTheFixedDayOptions)
{
    server.reply("POST", "reminder_month_list", FakeReply::json(listReply("reminder_month", idNames({{1, "3 Months"}}))));
    // The role is stored before the fetch because the fetch decides by the stored role whether to
    // send at all.
    setRole("shop");
    run(c.fetchReminderMonths());
    EXPECT_EQ(sent("reminder_month_list"), 0u) << "only the garage roles load months";
    EXPECT_FALSE(c.isReminderMonthLoading.peek());
    setRole("garage_employee");
    run(c.fetchReminderMonths());
    EXPECT_EQ(sent("reminder_month_list"), 1u);
    EXPECT_EQ(c.reminderMonthList.peek().size(), 1);

    server.reply("POST", "vehicle_typelist", FakeReply::json(listReply("vehicle_type", idNames({{1, "SUV"}}))));
    run(c.fetchVehicleTypes());
    EXPECT_EQ(lastBody("vehicle_typelist"), ordered_json::object());
    // The number 4 goes out as the text "4". Without an id the key is left out altogether, as the
    // empty body above shows.
    run(c.fetchVehicleTypes(4));
    EXPECT_EQ(lastBody("vehicle_typelist"), (ordered_json{{"vehicle_categorie_id", "4"}}));

    const auto days = CustomListController::staticReminderDaysList();
    const auto again = CustomListController::staticReminderDaysList();
    ASSERT_EQ(days.size(), 12);
    EXPECT_EQ(days, again);
    // Copies of one QList share their data, so two equal lists could still point at the same first
    // element. Both are const here, so first() does not detach them, and different addresses prove
    // that two lists were built.
    EXPECT_NE(&days.first(), &again.first()) << "a new list on every read";
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(days[i].id, i + 1);
    EXPECT_EQ(days.first().name, QStringLiteral("30 Days"));
    // The names go up in steps of 30 days as far as the eleventh, 11 x 30 = 330. The twelfth
    // breaks the step and is 365 instead of 360.
    EXPECT_EQ(days[10].name, QStringLiteral("330 Days"));
    EXPECT_EQ(days.last().name, QStringLiteral("365 Days"));
}

// The list remembers which sub-category it was loaded for. A repeat of that id is answered from
// the list, while another id, a reset or an empty list leads to a new request.
TEST_F(LookupListsTest, FilterServicesLoadOncePerSubCategoryUntilTheCacheIsReset)
{
    const auto services = listReply("data", ordered_json::array({{{"id", 11}, {"name", "Oil change"}}}));
    server.reply("POST", "register_servicelist", FakeReply::json(services));
    run(c.fetchFilterServices(7));
    // The same id with rows already held, so nothing is sent and the count stays at 1.
    run(c.fetchFilterServices(7));
    EXPECT_EQ(sent("register_servicelist"), 1u);
    EXPECT_EQ(lastBody("register_servicelist"), (ordered_json{{"sub_category_id", 7}}));
    run(c.fetchFilterServices(8));
    EXPECT_EQ(sent("register_servicelist"), 2u) << "another sub-category loads";
    // The reset empties the rows as well as the remembered id, so asking for 8 again brings the
    // count from 2 to 3.
    c.resetServiceListCache();
    EXPECT_TRUE(c.filterServiceList.peek().isEmpty());
    run(c.fetchFilterServices(8));
    EXPECT_EQ(sent("register_servicelist"), 3u);

    // An empty list counts as not loaded; a failure forgets the key.
    server.reply("POST", "register_servicelist", FakeReply::json(listReply("data", ordered_json::array())));
    run(c.fetchFilterServices(9));
    // Nothing was loaded for 9, so the repeat is sent too: 3 + 2 = 5 requests.
    run(c.fetchFilterServices(9));
    EXPECT_EQ(sent("register_servicelist"), 5u);
    EXPECT_FALSE(c.isFilterServiceLoading.peek());

    // A default-built category still makes the optional hold a value, so the reset has something
    // to clear.
    c.selectedFilterCategory.set(CategoryData{});
    c.selectedFilterServices.set({SubCategoryServiceListData{}});
    c.resetFilterSelections();
    EXPECT_FALSE(c.selectedFilterCategory.peek().has_value());
    EXPECT_TRUE(c.selectedFilterServices.peek().isEmpty());
}

// The settings belong to the class and not to one controller. The request count runs through the
// whole test: 1 for the reply without settings, 2 for the first good one, 3 and 4 for the forced
// calls, and 5 after the sign-out.
TEST_F(LookupListsTest, ProfileSettingsAreAskedOnceUntilTheSignOutResetsThem)
{
    // The flags arrive as a number, a text and a boolean on purpose, and each must be read
    // correctly. The complaint and service flags are absent and must read as false, as the log
    // line below shows.
    const ordered_json setting{{"id", 3}, {"is_customer_import", 1}, {"is_vehicle_import", "0"}, {"is_product_import", true}};
    const auto settingsReply = reply({{"status", 1}, {"data", {{"profile_setting", setting}}}});
    // A reply without settings leaves nothing held, so the next call has to ask again without
    // being forced.
    server.reply("POST", "profile_setting_list", FakeReply::json(R"({"status":1,"message":"none"})"));
    run(c.fetchProfileSettings());
    EXPECT_EQ(linesWith(QStringLiteral("Profile setting object is null in the response")).size(), 1);
    EXPECT_FALSE(CustomListController::settings().profileSetting.peek().has_value());

    server.reply("POST", "profile_setting_list", FakeReply::json(settingsReply));
    run(c.fetchProfileSettings());
    run(c.fetchProfileSettings());
    EXPECT_EQ(sent("profile_setting_list"), 2u) << "held settings answer the second call";
    // The reference stays in use after the controllers are gone, because the settings are shared
    // by all instances and are emptied in place.
    LookupProfileSettings& s = CustomListController::settings();
    EXPECT_TRUE(s.isCustomerImport.peek());
    EXPECT_FALSE(s.isVehicleImport.peek());
    EXPECT_TRUE(s.isProductImport.peek());
    EXPECT_EQ(linesWith(QStringLiteral("Updated Import Visibility: Customer=true, Vehicle=false, Complaint=false, Service=false, Product=true")).size(),
              1);
    run(c.fetchProfileSettings(true));
    EXPECT_EQ(sent("profile_setting_list"), 3u) << "force asks again";

    server.reply("POST", "profile_setting_list", FakeReply::json(settingsReply, 503));
    // The forced call does reach the server, but the 503 must leave the held settings as they were
    // although its body is complete.
    run(c.fetchProfileSettings(true));
    EXPECT_EQ(linesWith(QStringLiteral("Failed to fetch profile settings: 503")).size(), 1);
    EXPECT_TRUE(s.isCustomerImport.peek());

    // The settings outlive the instance, but not the session: the next user's first call asks.
    auto* registered = CustomListController::findOrCreate(true);
    // The sign-out must remove the registered controller and also empty the shared settings.
    // Otherwise the next user would start with the import flags of the last one.
    SessionCleanup::clearControllers(SessionCleanup::Reason::SignOut);
    EXPECT_FALSE(bx::isRegistered<CustomListController>());
    feature_test::flushDeletes();
    EXPECT_FALSE(s.profileSetting.peek().has_value());
    EXPECT_FALSE(s.isCustomerImport.peek());
    (void)registered;
    server.reply("POST", "profile_setting_list", FakeReply::json(settingsReply));
    // A newly created controller asks again because the shared settings are empty, not because it
    // is new.
    run(CustomListController::findOrCreate()->fetchProfileSettings());
    EXPECT_EQ(sent("profile_setting_list"), 5u);

    // Also with no lists instance registered at sign-out.
    bx::Registry::instance().reset();
    feature_test::flushDeletes();
    // Dropping the registry entry alone must not empty the settings. This check makes sure that
    // the cleanup below is what empties them.
    ASSERT_TRUE(s.profileSetting.peek().has_value());
    SessionCleanup::clearControllers(SessionCleanup::Reason::SessionExpiry);
    EXPECT_FALSE(s.profileSetting.peek().has_value());
}

// The sync compares the new rate and code with the ones held before, and sends only when one
// differs and both the code and its id are present. The direct update returns true only for HTTP
// 200 with the number 1 as status.
TEST_F(LookupListsTest, HsnSyncWritesBackOnlyAChangedCodeOrRate)
{
    server.reply("POST", "hsn_code_add_update", FakeReply::json(R"({"status":1,"message":"Updated"})"));
    // Rate 18 and code 8708 equal the earlier values, so there is nothing to write back.
    run(c.handleHsnGstSync(QStringLiteral("Parts"), "18", "8708", "5", QStringLiteral("18"), QStringLiteral("8708"), "Goods"));
    // An empty code stops the sync, and in the next call an empty id does the same, even though no
    // earlier values are given to compare with.
    run(c.handleHsnGstSync(QStringLiteral("Parts"), "18", "", "5", std::nullopt, std::nullopt, "Goods"));
    run(c.handleHsnGstSync(QStringLiteral("Parts"), "18", "8708", "", std::nullopt, std::nullopt, "Goods"));
    EXPECT_EQ(sent("hsn_code_add_update"), 0u);
    // Only the rate changed, from 18 to 28, and that is enough to send. The missing description is
    // left out of the body.
    run(c.handleHsnGstSync(std::nullopt, "28", "8708", "5", QStringLiteral("18"), QStringLiteral("8708"), "Goods"));
    ASSERT_EQ(sent("hsn_code_add_update"), 1u);
    EXPECT_EQ(lastBody("hsn_code_add_update"), (ordered_json{{"hsn_code_id", "5"}, {"hsn_code", "8708"}, {"type", "Goods"}, {"gst", "28"}}));

    // An empty rate is left out of the body in the same way, while the given description is sent.
    EXPECT_TRUE(run(c.updateHsnCode(QStringLiteral("Parts"), "", "8708", "5", "Goods")));
    EXPECT_EQ(lastBody("hsn_code_add_update"), (ordered_json{{"hsn_code_id", "5"}, {"hsn_code", "8708"}, {"type", "Goods"}, {"description", "Parts"}}));
    // The text "1" does not count as success here, unlike in the unit list, which accepts it.
    server.reply("POST", "hsn_code_add_update", FakeReply::json(R"({"status":"1"})"));
    EXPECT_FALSE(run(c.updateHsnCode(std::nullopt, "18", "8708", "5", "Goods")));
    // Status 1 in the body does not help when the HTTP code is 500.
    server.reply("POST", "hsn_code_add_update", FakeReply::json(R"({"status":1})", 500));
    EXPECT_FALSE(run(c.updateHsnCode(std::nullopt, "18", "8708", "5", "Goods")));
    connectivity.setKinds({bx::ConnectionKind::None});
    EXPECT_FALSE(run(c.updateHsnCode(std::nullopt, "18", "8708", "5", "Goods")));
    // The log is not cleared in this test, so the count covers all its calls: of the three failed
    // updates just one leaves this line.
    EXPECT_EQ(linesWith(QStringLiteral("Error updating HSN code: ")).size(), 1);
}

// First checks that clearing a new controller leaves its starting values alone, which means the
// clear and the constructor must agree on every value read here. Then it fills some lists and
// checks which of them survive.
TEST_F(LookupListsTest, ClearAllListsOnAFreshInstanceChangesNothingAndKeepsCartAndWishList)
{
    // Flattens pages, flags, the vehicle status, the search texts and the owner tag into one list
    // of strings, so a single comparison covers them all and a mismatch prints both sides.
    const auto state = [this] {
        QStringList s;
        for (const bx::Rx<int>* page : {&c.customerPage, &c.vehiclePage, &c.employeePage, &c.duePaymentPage, &c.productServicePage,
                                        &c.dashboardProductPage, &c.similarProductPage, &c.shopUnderProductPage, &c.selectedTableRowIndex})
            s << QString::number(page->peek());
        for (const bx::Rx<bool>* flag :
             {&c.customerHasMore, &c.employeeHasMore, &c.vehicleHasMore, &c.productServiceHasMore, &c.dashboardProductHasMore,
              &c.similarProductHasMore, &c.shopUnderProductHasMore, &c.duePaymentHasMore, &c.isCustomerLoading, &c.isCustomerLoadingMore,
              &c.isCustomerLoaded, &c.isVehicleLoaded, &c.isEmployeeLoading, &c.isDuePaymentLoading, &c.isEmployeeLoaded})
            s << (flag->peek() ? "1" : "0");
        s << QString::number(c.vehicleListStatus.peek()) << c.customerSearch.peek() << c.employeeSearch.peek() << c.ownerTag.peek();
        return s;
    };
    const QStringList fresh = state();
    // The nine numbers fill positions 0 to 8, so positions 9 and 10 are the first two flags,
    // customerHasMore and employeeHasMore. A page added to the first group moves these positions.
    EXPECT_EQ(fresh.mid(9, 2), (QStringList{"1", "0"})) << "customers have more, employees not";
    c.clearAllLists();
    EXPECT_EQ(state(), fresh);

    // One shared item goes into three lists, so the clear must empty the dashboard list without
    // touching the cart or the wish list.
    auto item = std::make_shared<DashboardShopProductListItems>();
    item->id = 4;
    c.cartProductList.set({item});
    c.wishlistProductList.set({item});
    c.dashboardProductList.set({item});
    c.customerList.set({CustomerListData{}});
    c.employeePage.set(3);
    c.employeeHasMore.set(true);
    c.gstTaxList.set({GstTaxData{}});
    c.selectedTableRowIndex.set(2);
    c.clearAllLists();
    EXPECT_EQ(c.cartProductList.peek().size(), 1);
    EXPECT_EQ(c.wishlistProductList.peek().size(), 1);
    EXPECT_EQ(c.gstTaxList.peek().size(), 1);
    // The selected row is part of the compared state but is not reset by the clear, so the 2 set
    // above stays.
    EXPECT_EQ(c.selectedTableRowIndex.peek(), 2);
    EXPECT_TRUE(c.dashboardProductList.peek().isEmpty());
    EXPECT_TRUE(c.customerList.peek().isEmpty());
    // The employee page goes from 3 back to 1 and its further-page flag from true back to false,
    // the values of a new controller.
    EXPECT_EQ(c.employeePage.peek(), 1);
    EXPECT_FALSE(c.employeeHasMore.peek());
}

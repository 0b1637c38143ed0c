// The three catalogue lists: search, paging, picked items across reloads, the display order
// and the employees a load is made for.

#include "tests/item_picker/item_picker_test_support.h"

using namespace item_picker_test;

namespace {

ordered_json row(qint64 id, const char* name, ordered_json extra = ordered_json::object())
{
    ordered_json r{{"id", id}, {"name", name}};
    for (auto& [k, v] : extra.items())
        r[k] = v;
    return r;
}

QList<qint64> idsOf(const QList<GenericServiceSelectionController::ServiceRow>& rows)
{
    QList<qint64> ids;
    for (const auto& r : rows)
        ids << r->id.value_or(-1);
    return ids;
}

} // namespace

TEST_F(PickerTest, SearchWaitsForThePauseAndNeedsTwoCharacters)
{
    server.reply("POST", "/api/service_list", listReply("services", ordered_json::array({row(1, "Oil Change"), row(2, "Car Wash")})));
    auto* c = picker();

    c->onServiceSearchChanged("a");
    clock.clock.advance(200);
    c->onServiceSearchChanged("");
    clock.clock.advance(349);
    EXPECT_EQ(sent("service_list"), 0u) << "not before the pause";
    clock.clock.advance(1);
    ASSERT_TRUE(server.waitForRequests(1));
    EXPECT_EQ(lastBody("service_list"), (ordered_json{{"page", 1}, {"status", "all"}}));
    ASSERT_TRUE(bx::test::waitUntil([&] { return c->serviceList.peek().size() == 2; }));

    c->onServiceSearchChanged(" wash ");
    clock.clock.advance(350);
    ASSERT_TRUE(server.waitForRequests(2));
    EXPECT_EQ(lastBody("service_list"), (ordered_json{{"search", "wash"}, {"page", 1}, {"status", "all"}}));
    ASSERT_TRUE(bx::test::waitUntil([&] { return !c->servicesLoading.peek() && c->lastServiceSearch == QStringLiteral("wash"); }));
    EXPECT_EQ(idsOf(c->sortedServiceList()), (QList<qint64>{2, 1})) << "the match of the search first";

    c->onServiceSearchChanged("o");
    clock.clock.advance(1000);
    QCoreApplication::processEvents();
    EXPECT_EQ(sent("service_list"), 2u) << "one character sends nothing";
    EXPECT_EQ(c->lastServiceSearch, QStringLiteral("wash"));
    EXPECT_EQ(idsOf(c->sortedServiceList()), (QList<qint64>{2, 1})) << "the order of the previous search stays";
}

TEST_F(PickerTest, AnOlderSearchAnsweringLastDoesNotReplaceTheNewerList)
{
    auto oilGate = std::make_shared<bx::test::ReplyGate>();
    auto filterGate = std::make_shared<bx::test::ReplyGate>();
    server.replyOnce("POST", "/api/service_list", listReply("services", ordered_json::array({row(1, "Oil Change")})).heldBy(oilGate));
    server.replyOnce("POST", "/api/service_list", listReply("services", ordered_json::array({row(5, "Oil Filter")})).heldBy(filterGate));
    auto* c = picker();

    auto oil = c->fetchServiceList({.reset = true, .search = QStringLiteral("oil")});
    ASSERT_TRUE(server.waitForRequests(1));
    auto filter = c->fetchServiceList({.reset = true, .search = QStringLiteral("filter")});
    ASSERT_TRUE(server.waitForRequests(2));
    filterGate->open();
    bx::test::run(std::move(filter));
    oilGate->open();
    bx::test::run(std::move(oil));
    EXPECT_EQ(idsOf(c->serviceList.peek()), (QList<qint64>{5}));
    EXPECT_EQ(c->lastServiceSearch, QStringLiteral("filter"));
}

TEST_F(PickerTest, AnExpenseEntryAsksForExpenseServicesOnly)
{
    server.reply("POST", "/api/service_list", listReply("services", ordered_json::array()));
    server.reply("POST", "/api/product_list", listReply("vehicle_parts", ordered_json::array()));
    auto* c = picker();
    c->entryType.set(QStringLiteral("GstExpense"));
    bx::test::run(c->fetchServiceList({.reset = true}));
    bx::test::run(c->fetchSpareproductList({.reset = true}));
    EXPECT_EQ(lastBody("service_list").value("service_type", ""), "expense");
    EXPECT_FALSE(lastBody("product_list").contains("service_type"));
}

TEST_F(PickerTest, PagesCountBeforeKnownIdsAreDroppedAndRepeatTheRememberedRequest)
{
    server.replyOnce("POST", "/api/service_list", listReply("services", ordered_json::array({row(1, "Oil Change"), row(2, "Oil Filter")})));
    server.replyOnce("POST", "/api/service_list", listReply("services", ordered_json::array({row(2, "Oil Filter")})));
    server.replyOnce("POST", "/api/service_list", listReply("services", ordered_json::array()));
    auto* c = picker();
    c->selectedEmployeeIds.set({4, 9});

    bx::test::run(c->fetchServiceList({.reset = true, .search = QStringLiteral("oil")}));
    bx::test::run(c->loadMoreServices());
    EXPECT_EQ(lastBody("service_list"), (ordered_json{{"search", "oil"}, {"page", 2}, {"status", "all"}, {"employee_id", "4,9"}}));
    EXPECT_TRUE(c->hasMoreServices.peek()) << "a page of known ids is not empty";
    EXPECT_EQ(c->servicePage.peek(), 2);
    EXPECT_EQ(idsOf(c->serviceList.peek()), (QList<qint64>{1, 2}));

    bx::test::run(c->loadMoreServices());
    EXPECT_FALSE(c->hasMoreServices.peek());
    EXPECT_EQ(c->servicePage.peek(), 3);
    bx::test::run(c->loadMoreServices());
    EXPECT_EQ(sent("service_list"), 3u) << "nothing after an empty page";

    server.reply("POST", "/api/service_list", FakeReply::json(R"({"message":"down"})", 500));
    bx::test::run(c->fetchServiceList({.reset = true}));
    EXPECT_EQ(idsOf(c->serviceList.peek()), (QList<qint64>{1, 2})) << "a failed load keeps the list";
    EXPECT_FALSE(c->hasMoreServices.peek());
    EXPECT_FALSE(c->servicesLoading.peek());
    EXPECT_FALSE(c->isLoadingMoreServices.peek());
}

TEST_F(PickerTest, AFurtherPageOfAReplacedFirstPageIsDropped)
{
    auto gate = std::make_shared<bx::test::ReplyGate>();
    server.replyOnce("POST", "/api/service_list", listReply("services", ordered_json::array({row(1, "A1"), row(2, "A2")})));
    server.replyOnce("POST", "/api/service_list", listReply("services", ordered_json::array({row(3, "A3")})).heldBy(gate));
    server.replyOnce("POST", "/api/service_list", listReply("services", ordered_json::array({row(7, "Brake")})));
    auto* c = picker();
    bx::test::run(c->fetchServiceList({.reset = true}));
    auto more = c->loadMoreServices();
    ASSERT_TRUE(server.waitForRequests(2));
    bx::test::run(c->fetchServiceList({.reset = true, .search = QStringLiteral("brake")}));
    gate->open();
    bx::test::run(std::move(more));
    EXPECT_EQ(idsOf(c->serviceList.peek()), (QList<qint64>{7}));
    EXPECT_EQ(c->servicePage.peek(), 1);
}

TEST_F(PickerTest, PickedItemsStayAndAreMergedWithTheCatalogue)
{
    server.reply("POST", "/api/service_list",
                 listReply("services", ordered_json::array({row(1, "Oil Change", {{"price", 450}, {"is_gst", 0}, {"is_favourite", "1"}}),
                                                            row(2, "AC Service", {{"price", 1500}, {"is_gst", 0}}),
                                                            row(3, "Car Wash", {{"price", 300}})})));
    server.reply("POST", "/api/product_list", listReply("vehicle_parts", ordered_json::array({row(8, "Air Filter", {{"price", 380}})})));
    auto* c = picker();
    auto unpriced = pickerService(1, 0);
    auto amc = pickerService(2, 0);
    amc.isAmcService = QStringLiteral("1");
    c->selectedServices.set({unpriced, amc, pickerService(9, 200, "Gone Service")});
    c->serviceIsGstOn.insert(1, true);
    c->selectedVehicleProducts.set({pickerPart(8, 0)});

    bx::test::run(c->fetchServiceList({.reset = true}));
    EXPECT_EQ(idsOf(c->serviceList.peek()), (QList<qint64>{1, 2, 3, 9})) << "a picked service the page lacks stays at the end";
    const auto& picked = c->selectedServices.peek();
    ASSERT_EQ(picked.size(), 3);
    EXPECT_EQ(picked[0].price, 450.0) << "a picked price of 0 takes the catalogue's";
    EXPECT_EQ(picked[1].price, 0.0) << "an AMC line keeps its own price";
    EXPECT_EQ(picked[2].id, 9) << "and stays picked";
    EXPECT_FALSE(c->getServiceIsGstOn(1)) << "the catalogue's switch comes back on the picked line";
    EXPECT_EQ(picked[0].isGst, 0);
    EXPECT_EQ(picked[0].isFavourite, QStringLiteral("1"));

    bx::test::run(c->fetchSpareproductList({.reset = true}));
    EXPECT_EQ(c->selectedVehicleProducts.peek()[0].price, 380.0);
    ASSERT_TRUE(c->vehicleProductQuantityControllers.contains(8)) << "a picked part keeps a quantity";
    EXPECT_EQ(c->vehicleProductQuantityTextControllers.value(8)->text(), QStringLiteral("1"));
}

TEST_F(PickerTest, TheDisplayOrderPutsMatchesThenPickedThenFavourites)
{
    auto* c = picker();
    auto make = [](qint64 id, const char* name, const char* hsn, const char* favourite) {
        auto s = std::make_shared<ServiceListVehicleService>(pickerService(id, 100, name));
        s->hsnCode = QString::fromLatin1(hsn);
        s->isFavourite = QString::fromLatin1(favourite);
        return s;
    };
    c->serviceList.set({make(1, "Wash", "9987", "0"), make(2, "Polish", "9987", "1"), make(3, "Oil", "2710", "0"),
                        make(4, "Tyre", "4011", "0"), make(5, "Brake", "8708", "1")});
    c->selectedServices.set({pickerService(4, 100, "Tyre")});
    EXPECT_EQ(idsOf(c->sortedServiceList()), (QList<qint64>{4, 2, 5, 1, 3})) << "without a search: picked, favourites, list order";
    c->lastServiceSearch = QStringLiteral(" 27 ");
    EXPECT_EQ(idsOf(c->sortedServiceList()), (QList<qint64>{3, 4, 2, 5, 1})) << "an HSN code match first";
    c->lastServiceSearch = QStringLiteral("O");
    EXPECT_EQ(idsOf(c->sortedServiceList()), (QList<qint64>{2, 3, 4, 5, 1})) << "name matches first, then picked, then favourites";
}

TEST_F(PickerTest, TheSignedInEmployeeOrTheChosenEmployeesReachTheLists)
{
    server.reply("POST", "/api/service_list", listReply("services", ordered_json::array()));
    server.reply("POST", "/api/product_list", listReply("vehicle_parts", ordered_json::array()));
    server.reply("POST", "/api/complaint_list", listReply("complaints", ordered_json::array()));
    bx::test::run(store().setString(StoreKeys::kSelectedLoginType, QStringLiteral("Garage_Employee")));
    auto* c = picker();

    struct Case {
        const char* what;
        std::function<void()> storeId;
        QList<qint64> chosen;
        const char* expected; // nullptr: no employee_id
    } cases[] = {
        {"a stored number", [&] { bx::test::run(store().setInt(StoreKeys::kUserId, 15)); }, {}, "15"},
        {"stored digit text", [&] { bx::test::run(store().setString(StoreKeys::kUserId, QStringLiteral("15"))); }, {}, "15"},
        {"chosen employees win", [&] { bx::test::run(store().setInt(StoreKeys::kUserId, 15)); }, {4, 9}, "4,9"},
    };
    for (const Case& k : cases) {
        k.storeId();
        c->selectedEmployeeIds.set(k.chosen);
        c->resetSearchState();
        bx::test::run(c->refreshAllData());
        EXPECT_EQ(lastBody("service_list").value("employee_id", ""), k.expected) << k.what;
        EXPECT_EQ(lastBody("product_list").value("employee_id", ""), k.expected) << k.what;
        EXPECT_FALSE(lastBody("complaint_list").contains("employee_id")) << k.what;
    }

    bx::test::run(store().setString(StoreKeys::kSelectedLoginType, QStringLiteral("garage")));
    c->resetSearchState();
    c->selectedEmployeeIds.set({0, -2});
    c->selectedEmployeeId.set(7);
    bx::test::run(c->fetchServiceList({.reset = true}));
    EXPECT_FALSE(lastBody("service_list").contains("employee_id")) << "ids below 1 send no employee at all";
}

TEST_F(PickerTest, PickedComplaintsAreOnlyAppendedAndMatchOnTheirName)
{
    server.reply("POST", "/api/complaint_list",
                 listReply("complaints", ordered_json::array({row(1, "Engine noise"), row(2, "Brake squeal", {{"is_favourite", "1"}})})));
    auto* c = picker();
    ComplainListComplaints renamed;
    renamed.id = 1;
    renamed.name = QStringLiteral("Old name");
    ComplainListComplaints gone;
    gone.id = 8;
    gone.name = QStringLiteral("Oil leak");
    c->selectedComplaints.set({renamed, gone});
    bx::test::run(c->complaintServiceList({.reset = true}));
    const auto& list = c->complainServiceList.peek();
    ASSERT_EQ(list.size(), 3);
    EXPECT_EQ(list[0].name, QStringLiteral("Engine noise"));
    EXPECT_EQ(list[2].id, 8);
    EXPECT_EQ(c->selectedComplaints.peek()[0].name, QStringLiteral("Old name")) << "a picked complaint is never merged";

    c->lastComplaintSearch = QStringLiteral("OIL");
    QList<qint64> order;
    for (const auto& complaint : c->sortedComplaintList())
        order << *complaint.id;
    EXPECT_EQ(order, (QList<qint64>{8, 1, 2})) << "the match, then picked, then the favourite";
}

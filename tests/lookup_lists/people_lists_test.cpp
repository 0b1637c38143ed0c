// The customer, vehicle, employee and due-payment lists: repeat suppression on the injectable
// clock, the newest first page winning, the silent search, the vehicle endpoint by role, the
// shared first employee page and the due-payment vehicle normalisation.

#include "tests/lookup_lists/lookup_test_support.h"

using namespace bx::test;
using namespace lookup_test;
using namespace feature_test;

namespace {

// Customers, vehicles and employees are all fed from these rows. The tests compare ids only, so
// the same shape serves each of them.
ordered_json people(std::initializer_list<int> idList)
{
    ordered_json rows = ordered_json::array();
    for (int id : idList)
        rows.push_back({{"id", id}, {"username", "Person " + std::to_string(id)}});
    return rows;
}

// A row without an id becomes -1, so it still shows up in the comparison.
template <class Row>
QList<qint64> ids(const QList<Row>& rows)
{
    QList<qint64> out;
    for (const auto& r : rows)
        out << r.id.value_or(-1);
    return out;
}

} // namespace

// A first page equal to the last one sent is skipped while less than 2 seconds have passed. The
// test moves an injected clock instead of sleeping, so the gaps are exact.
TEST_F(LookupListsTest, AnEqualFirstCustomerPageWithinTwoWholeSecondsIsNotSentAgain)
{
    server.reply("POST", "customer_list", FakeReply::json(reply({{"status", 1}, {"data", people({1, 2})}, {"total_page", 3}})));
    const CustomListController::CustomerQuery query{.groupName = QStringLiteral("VIP"), .query = QStringLiteral("ra"), .reset = true};
    run(c.fetchCustomers(1, QStringLiteral("customer"), query));
    // The body holds only the filters that were set. The dates and the fuel type are left out and
    // not sent empty.
    EXPECT_EQ(lastBody("customer_list"), (ordered_json{{"search", "ra"}, {"page", 1}, {"type", "customer"}, {"group_name", "VIP"}}));
    EXPECT_TRUE(c.customerHasMore.peek());
    EXPECT_TRUE(c.isCustomerLoaded.peek());

    // 1.5 s after the first request lies inside the window, so the call is skipped and leaves a
    // log line.
    clock.clock.advance(1500);
    run(c.fetchCustomers(1, QStringLiteral("customer"), query));
    EXPECT_EQ(sent("customer_list"), 1u);
    EXPECT_EQ(linesWith(QStringLiteral("fetchCustomers: duplicate sequential fetch requested within 2s, skipping.")).size(), 1);

    // Another date range or vehicle filter is another request, even within 2 seconds.
    auto dated = query;
    dated.startDate = QStringLiteral("2024-05-01");
    dated.endDate = QStringLiteral("2024-05-31");
    // No time passes before this call, so the date range alone makes it a different request.
    run(c.fetchCustomers(1, QStringLiteral("customer"), dated));
    EXPECT_EQ(sent("customer_list"), 2u);
    EXPECT_EQ(lastBody("customer_list")["start_date"], "2024-05-01");
    auto fuel = dated;
    fuel.fuelType = QStringLiteral("Diesel");
    // Half a second is well inside the window too, so it is the added fuel type that lets this one
    // through.
    clock.clock.advance(500);
    run(c.fetchCustomers(1, QStringLiteral("customer"), fuel));
    EXPECT_EQ(sent("customer_list"), 3u);

    // The query is unchanged now, and 2.5 s is past the window, so the same page goes out as the
    // fourth request.
    clock.clock.advance(2500);
    run(c.fetchCustomers(1, QStringLiteral("customer"), fuel));
    EXPECT_EQ(sent("customer_list"), 4u) << "2.5 s after, the same page is sent";

    server.reply("POST", "customer_list", FakeReply::json(reply({{"status", 1}, {"data", people({3})}, {"total_page", 3}})));
    auto further = fuel;
    // The query asks for a reset up to here. It must be switched off for a further page, which is
    // to be added to the rows already held.
    further.reset = false;
    run(c.fetchCustomers(2, QStringLiteral("customer"), further));
    // Page 1 left 1 and 2 and page 2 adds 3 behind them, so the older rows stay in front.
    EXPECT_EQ(ids(c.customerList.peek()), (QList<qint64>{1, 2, 3}));
    EXPECT_EQ(c.customerPage.peek(), 2);
    server.reply("POST", "customer_list", FakeReply::json(reply({{"status", 1}, {"data", people({4})}})));
    run(c.fetchCustomers(3, QStringLiteral("customer"), further));
    // The page asked for is 3, which is not below a total of 1, so the list ends there.
    EXPECT_FALSE(c.customerHasMore.peek()) << "no total_page counts as 1";
}

// Search b is sent first and search a second, so a is the newest. Whichever reply comes first, the
// list must end with a's single row and the loading flag must follow a.
TEST_F(LookupListsTest, TheNewestFirstCustomerPageFillsTheListWhicheverReplyComesLast)
{
    for (bool newerAnswersFirst : {false, true}) {
        SCOPED_TRACE(newerAnswersFirst ? "the newer reply first" : "the older reply first");
        // The second round counts its requests from zero again, so both rounds can expect exactly
        // 2.
        server.clearRequests();
        auto gateB = std::make_shared<ReplyGate>();
        auto gateA = std::make_shared<ReplyGate>();
        // The gate is chosen by the search text, which lets the test release the two replies in
        // either order.
        server.handle("POST", "customer_list", [gateA, gateB](const ReceivedRequest& request) {
            const bool isA = request.json().value("search", "") == "a";
            return FakeReply::json(reply({{"status", 1}, {"data", isA ? people({1}) : people({2, 3})}})).heldBy(isA ? gateA : gateB);
        });
        QCoro::Task<void> b = c.fetchCustomers(1, QStringLiteral("customer"), {.query = QStringLiteral("b")});
        ASSERT_TRUE(arrived("customer_list", 1));
        // Returns while b's reply is still held, so an equal call neither waits nor sends.
        run(c.fetchCustomers(1, QStringLiteral("customer"), {.query = QStringLiteral("b")})); // the same one: refused
        QCoro::Task<void> a = c.fetchCustomers(1, QStringLiteral("customer"), {.query = QStringLiteral("a")});
        ASSERT_TRUE(arrived("customer_list", 2));
        if (newerAnswersFirst) {
            gateA->open();
            run(std::move(a));
            // The flag is already down although b is still on its way, because loading is tied to
            // the newest request only.
            EXPECT_TRUE(c.isCustomerLoading.peek() == false);
            gateB->open();
            run(std::move(b));
        } else {
            gateB->open();
            run(std::move(b));
            // The end of the older request must not lower the flag of the newer one.
            EXPECT_TRUE(c.isCustomerLoading.peek()) << "a still loads";
            gateA->open();
            run(std::move(a));
        }
        EXPECT_EQ(sent("customer_list"), 2u);
        EXPECT_EQ(ids(c.customerList.peek()), (QList<qint64>{1}));
        EXPECT_FALSE(c.isCustomerLoading.peek());
        // Both rounds expect the same row, so the list is emptied in between. Otherwise the second
        // round could pass on the rows of the first.
        c.clearAllLists();
    }
}

// This search hands its rows to the caller instead of filling the shared list. A repeat during a
// running search gets an empty result at once, so an empty result does not prove that nobody
// matches.
TEST_F(LookupListsTest, TheSilentCustomerSearchReturnsRowsAndRefusesARepeatWhileItRuns)
{
    auto gate = std::make_shared<ReplyGate>();
    // The rows come under customer_list here, a key the search has to accept for its result to be
    // filled.
    server.reply("POST", "customer_list", FakeReply::json(reply({{"status", 1}, {"customer_list", people({7, 8})}})).heldBy(gate));
    QCoro::Task<QList<CustomerListData>> first = c.fetchCustomersList(QStringLiteral("sam"), 1, QStringLiteral("account_customer"));
    ASSERT_TRUE(arrived("customer_list", 1));
    // The first search is still held, so this call comes back empty without waiting for the rows
    // of the running one.
    EXPECT_TRUE(run(c.fetchCustomersList(QStringLiteral("sam"))).isEmpty());
    EXPECT_EQ(sent("customer_list"), 1u);
    EXPECT_EQ(linesWith(QStringLiteral("fetchCustomersList: skipping duplicate call for query=sam")).size(), 1);
    gate->open();
    EXPECT_EQ(ids(run(std::move(first))), (QList<qint64>{7, 8}));
    EXPECT_EQ(lastBody("customer_list"), (ordered_json{{"search", "sam"}, {"page", 1}, {"type", "account_customer"}}));
    EXPECT_TRUE(c.customerList.peek().isEmpty()) << "the shared list is not touched";
    server.reply("POST", "customer_list", FakeReply::json(reply({{"status", 1}, {"data", people({7})}}), 500));
    // The same text may be sent again once the first search has ended, as the count of 2 shows.
    // The HTTP 500 gives an empty result although its body holds a row.
    EXPECT_TRUE(run(c.fetchCustomersList(QStringLiteral("sam"))).isEmpty());
    EXPECT_EQ(sent("customer_list"), 2u);
}

// First checks which endpoint each role leads to, then how a vehicle reply is read, and last that
// a reset beats a first page that is still loading.
TEST_F(LookupListsTest, VehiclesComeFromTheEndpointOfTheStoredRole)
{
    server.reply("POST", "garage_shop_vehicle_list", FakeReply::json(reply({{"status", 1}, {"data", people({1})}})));
    server.reply("POST", "customer_vehicle_list", FakeReply::json(reply({{"status", 1}, {"data", people({2})}})));
    // The case without a role must stay first, because setRole stores a value that nothing in the
    // loop takes away again. "Garage" with a capital letter checks that case does not matter.
    const struct {
        const char* role;
        const char* endpoint;
    } cases[] = {{nullptr, "garage_shop_vehicle_list"}, {"Garage", "garage_shop_vehicle_list"}, {"used_vehicle_dealer", "garage_shop_vehicle_list"},
                 {"customer", "customer_vehicle_list"},   {"salesman", "customer_vehicle_list"}};
    for (const auto& t : cases) {
        SCOPED_TRACE(t.role ? t.role : "no role");
        if (t.role)
            setRole(t.role);
        server.clearRequests();
        run(c.fetchVehicleList({.reset = true}));
        EXPECT_EQ(sent(t.endpoint), 1u);
        // Exactly one request in total means that the other vehicle endpoint was not asked as
        // well.
        EXPECT_EQ(server.requests().size(), 1u);
    }

    // A reply that lists vehicles under `vehicle` and `data` shows the `vehicle` ones.
    setRole("garage");
    server.reply("POST", "garage_shop_vehicle_list",
                 FakeReply::json(reply({{"status", 2}, {"vehicle", people({5, 6})}, {"data", people({9})}})));
    run(c.fetchVehicleList({.customerId = QStringLiteral("4"), .query = QStringLiteral("KA")}));
    EXPECT_EQ(lastBody("garage_shop_vehicle_list"), (ordered_json{{"search", "KA"}, {"customer_id", "4"}, {"page", 1}}));
    EXPECT_EQ(ids(c.vehicleList.peek()), (QList<qint64>{5, 6}));
    // The status in the reply is kept as it came. Here it is 2, and the rows are still taken.
    EXPECT_EQ(c.vehicleListStatus.peek(), 2);
    // No page count is sent, so a page with rows in it is taken to mean that more may follow.
    EXPECT_TRUE(c.vehicleHasMore.peek());
    server.reply("POST", "garage_shop_vehicle_list", FakeReply::json(reply({{"status", 1}, {"data", ordered_json::array()}})));
    run(c.fetchVehicleList({.page = 2}));
    EXPECT_FALSE(c.vehicleHasMore.peek()) << "an empty page ends the list";
    // The empty second page ends the list but leaves the two rows of the first page in place.
    EXPECT_EQ(c.vehicleList.peek().size(), 2);

    // A reset while a first page loads: the older reply never lands. The held reply goes to
    // whichever request the server reads first, so the newer one is sent only once the older
    // one has taken it.
    auto gate = std::make_shared<ReplyGate>();
    server.replyOnce("POST", "garage_shop_vehicle_list", FakeReply::json(reply({{"status", 1}, {"data", people({9})}})).heldBy(gate));
    // Earlier requests went to the same endpoint, so the wait below counts from this number and
    // not from zero.
    const size_t before = sent("garage_shop_vehicle_list");
    QCoro::Task<void> older = c.fetchVehicleList({.query = QStringLiteral("old")});
    ASSERT_TRUE(arrived("garage_shop_vehicle_list", before + 1));
    // Makes sure that the older fetch is loading and the list is empty, so the rows checked at the
    // end must come from a reply released after this point.
    ASSERT_TRUE(waitUntil([&] { return c.isVehicleLoading.peek() && c.vehicleList.peek().isEmpty(); }));
    // Comes back while the older reply is still held, so a call with the same search does not wait
    // for it.
    run(c.fetchVehicleList({.query = QStringLiteral("old")}));
    server.reply("POST", "garage_shop_vehicle_list", FakeReply::json(reply({{"status", 1}, {"data", people({3})}})));
    // The reset with a new search is sent although a first page is still loading, and it finishes
    // before that page does.
    run(c.fetchVehicleList({.query = QStringLiteral("new"), .reset = true}));
    gate->open();
    run(std::move(older));
    // The older reply carries the row 9. Only the 3 of the newer search may remain, although the
    // older reply came last.
    EXPECT_EQ(ids(c.vehicleList.peek()), (QList<qint64>{3}));
    EXPECT_FALSE(c.isVehicleLoading.peek());
    EXPECT_TRUE(c.isVehicleLoaded.peek());
}

// The request count runs through the whole test. Two callers share request 1, a cached call adds
// none, the empty date is 2 and the forced call 3, the search is 4, and its two further pages are
// 5 and 6.
TEST_F(LookupListsTest, EmployeesAreCachedAndOneFirstPageServesEveryoneWaiting)
{
    auto gate = std::make_shared<ReplyGate>();
    server.reply("POST", "garage_shop_employee_list", FakeReply::json(reply({{"status", 1}, {"data", people({1, 2})}})).heldBy(gate));
    QCoro::Task<void> first = c.fetchemployee({.listType = QStringLiteral("jobcard_list"), .reset = true});
    // Goes in through the other method, yet it must join the fetch already running instead of
    // sending its own.
    QCoro::Task<void> second = c.fetchEmployeeList({.listType = QStringLiteral("jobcard_list"), .reset = true});
    ASSERT_TRUE(arrived("garage_shop_employee_list", 1));
    EXPECT_FALSE(second.isReady()) << "the second waits for the running fetch";
    gate->open();
    // The waiting call is run to its end first. Its return must mean that the rows are there, even
    // though the other call made the request.
    run(std::move(second));
    EXPECT_EQ(ids(c.employeeList.peek()), (QList<qint64>{1, 2})) << "both return after the one request";
    run(std::move(first));
    EXPECT_EQ(sent("garage_shop_employee_list"), 1u);
    EXPECT_EQ(lastBody("garage_shop_employee_list"), (ordered_json{{"page", 1}, {"list_type", "jobcard_list"}}));
    EXPECT_TRUE(c.employeeHasMore.peek());

    // The same list type without a reset, so the rows already held answer it.
    run(c.fetchemployee({.listType = QStringLiteral("jobcard_list")}));
    EXPECT_EQ(sent("garage_shop_employee_list"), 1u);
    EXPECT_EQ(linesWith(QStringLiteral("fetchemployee: returning cached employeeList (count: 2)")).size(), 1);
    run(c.fetchemployee({.startDate = QString()}));
    EXPECT_EQ(sent("garage_shop_employee_list"), 2u) << "an empty date still counts as a date";
    run(c.fetchemployee({.force = true}));
    EXPECT_EQ(sent("garage_shop_employee_list"), 3u);

    // A new search, then the next page of that search.
    server.reply("POST", "garage_shop_employee_list", FakeReply::json(reply({{"status", 1}, {"data", people({4})}})));
    // This call gives back nothing to wait on, so the test has to poll for both the request and
    // the end of the loading before it reads the result.
    c.updateSearchEmployee(QStringLiteral("ram"));
    EXPECT_EQ(c.employeeSearch.peek(), QStringLiteral("ram"));
    ASSERT_TRUE(waitUntil([&] { return sent("garage_shop_employee_list") == 4 && !c.isEmployeeLoading.peek(); }));
    EXPECT_EQ(lastBody("garage_shop_employee_list"), (ordered_json{{"search", "ram"}, {"page", 1}}));
    // Loading more takes over the search text and asks for the page after the current one, so the
    // caller passes neither.
    run(c.loadMoreEmployees());
    EXPECT_EQ(lastBody("garage_shop_employee_list"), (ordered_json{{"search", "ram"}, {"page", 2}}));
    // The server answers both pages with the same row, and it appears twice: further pages are
    // appended without removing equal ids.
    EXPECT_EQ(ids(c.employeeList.peek()), (QList<qint64>{4, 4}));
    EXPECT_EQ(c.employeePage.peek(), 2);
    server.reply("POST", "garage_shop_employee_list", FakeReply::json(reply({{"status", 1}, {"data", ordered_json::array()}})));
    run(c.loadMoreEmployees());
    EXPECT_FALSE(c.employeeHasMore.peek());
    // The empty page before this turned the further-page flag off, so this call sends nothing and
    // the count stays at 6.
    run(c.loadMoreEmployees());
    EXPECT_EQ(sent("garage_shop_employee_list"), 6u);
}

// The rows held are tied to the list type they were loaded for. Without that, the full employee
// list would show just the two people of the job card list.
TEST_F(LookupListsTest, AnEmployeeListLoadedForOneListTypeNeverAnswersAnother)
{
    server.handle("POST", "garage_shop_employee_list", [](const ReceivedRequest& request) {
        const bool jobCard = request.json().value("list_type", "") == "jobcard_list";
        return FakeReply::json(reply({{"status", 1}, {"data", jobCard ? people({1, 2}) : people({1, 2, 3, 4})}}));
    });
    run(c.fetchemployee({.listType = QStringLiteral("jobcard_list")}));
    EXPECT_EQ(ids(c.employeeList.peek()), (QList<qint64>{1, 2}));

    // The employee list screen passes no list type: it gets its own list.
    run(c.fetchemployee());
    EXPECT_EQ(sent("garage_shop_employee_list"), 2u);
    // Without a list type the key is left out of the body, which makes this a different request
    // from the job card one.
    EXPECT_EQ(lastBody("garage_shop_employee_list"), (ordered_json{{"page", 1}}));
    EXPECT_EQ(ids(c.employeeList.peek()), (QList<qint64>{1, 2, 3, 4}));
    run(c.fetchemployee());
    EXPECT_EQ(sent("garage_shop_employee_list"), 2u) << "the same list type is answered from the list";

    run(c.fetchemployee({.listType = QStringLiteral("jobcard_list")}));
    // Only one list is held at a time. Loading the full list replaced the job card rows, so going
    // back to them takes a third request.
    EXPECT_EQ(sent("garage_shop_employee_list"), 3u);
    EXPECT_EQ(ids(c.employeeList.peek()), (QList<qint64>{1, 2}));
}

// A search differs from the first page already loading, so it must not join that fetch the way an
// equal call does. It is sent on its own, and its rows must outlast the older reply.
TEST_F(LookupListsTest, ASearchStartedWhileTheFirstEmployeePageLoadsIsSentAndWins)
{
    auto gate = std::make_shared<ReplyGate>();
    server.handle("POST", "garage_shop_employee_list", [gate](const ReceivedRequest& request) {
        const bool ram = request.json().value("search", "") == "ram";
        FakeReply answer = FakeReply::json(reply({{"status", 1}, {"data", ram ? people({7}) : people({1, 2, 3})}}));
        // Only the unfiltered page is held, so the search can finish while the older request is
        // still waiting.
        return ram ? answer : answer.heldBy(gate);
    });
    QCoro::Task<void> all = c.fetchemployee({.reset = true});
    ASSERT_TRUE(arrived("garage_shop_employee_list", 1));
    c.updateSearchEmployee(QStringLiteral("ram"));
    // Waits for one row as well as for the second request, because the request reaches the server
    // before its rows are in the list. The unfiltered page has three rows and could not satisfy
    // this.
    ASSERT_TRUE(waitUntil([&] { return sent("garage_shop_employee_list") == 2 && c.employeeList.peek().size() == 1; }));
    gate->open();
    run(std::move(all));
    // The held page brings 1, 2 and 3 after the search has finished, and they must be dropped.
    EXPECT_EQ(ids(c.employeeList.peek()), (QList<qint64>{7})) << "the older page does not overwrite the search";
    EXPECT_FALSE(c.isEmployeeLoading.peek());
    EXPECT_TRUE(c.isEmployeeLoaded.peek());
}

// The server may send the vehicle as an object, as a list or as an empty form of either. The
// record must end up with one vehicle or with none, so code that reads it needs to handle only
// those two outcomes.
TEST_F(LookupListsTest, DuePaymentVehicleInfoReachesTheRecordInOneShape)
{
    const ordered_json vehicle{{"id", 9}, {"vehicle_number", "KA01"}};
    // A list counts only if it holds an object, which is then taken out of it. A list of texts has
    // no fields to read and gives no vehicle, just like the two empty forms.
    const struct {
        const char* what;
        ordered_json info;
        bool hasVehicle;
    } cases[] = {
        {"an empty list", ordered_json::array(), false},
        {"an empty object", ordered_json::object(), false},
        {"a list of texts", ordered_json::array({"KA01"}), false},
        {"a list holding an object", ordered_json::array({vehicle}), true},
        {"an object", vehicle, true},
    };
    for (const auto& t : cases) {
        SCOPED_TRACE(t.what);
        server.reply("POST", "garage_shop_jobcard_due_payment_list",
                     FakeReply::json(reply({{"status", 1}, {"data", {{{"id", 1}, {"vehicle_info", t.info}}, {{"id", 2}}}}})));
        run(c.fetchDuePaymentList(std::nullopt, 1, QStringLiteral("KA"), true, QStringLiteral("2024-01-01")));
        // Both rows must survive in every case, so an odd vehicle value may not cost its own row
        // or the one after it.
        ASSERT_EQ(c.duePaymentList.peek().size(), 2);
        const auto& info = c.duePaymentList.peek()[0].vehicleInfo;
        EXPECT_EQ(info.has_value(), t.hasVehicle);
        if (t.hasVehicle)
            EXPECT_EQ(info->vehicleNumber, QStringLiteral("KA01"));
        EXPECT_FALSE(c.duePaymentHasMore.peek()) << "no total_page: one page";
    }
    // Read after the loop, so it shows the last of the five equal requests.
    EXPECT_EQ(lastBody("garage_shop_jobcard_due_payment_list"), (ordered_json{{"search", "KA"}, {"start_date", "2024-01-01"}, {"page", 1}}));

    server.reply("POST", "garage_shop_jobcard_due_payment_list",
                 FakeReply::json(reply({{"status", 1}, {"data", {{{"id", 3}}}}, {"total_page", "3"}})));
    run(c.fetchDuePaymentList(std::nullopt, 1, std::nullopt, false, std::nullopt));
    // The page count arrives here as the text "3" and is read as a number: page 1 of 3 leaves more
    // to load.
    EXPECT_TRUE(c.duePaymentHasMore.peek());
    run(c.loadMoreDuePaymentList());
    EXPECT_EQ(lastBody("garage_shop_jobcard_due_payment_list")["page"], 2);
    // The same reply serves page 2, so the row appears twice, once for each page.
    EXPECT_EQ(ids(c.duePaymentList.peek()), (QList<qint64>{3, 3}));

    // A reset while the first page loads: the older reply is dropped.
    auto gate = std::make_shared<ReplyGate>();
    server.replyOnce("POST", "garage_shop_jobcard_due_payment_list", FakeReply::json(reply({{"status", 1}, {"data", {{{"id", 8}}}}})).heldBy(gate));
    QCoro::Task<void> older = c.fetchDuePaymentList(std::nullopt, 1, std::nullopt, false, std::nullopt);
    // Five requests came from the loop, one from the first page after it and one from loading
    // more. The held one is therefore the eighth.
    ASSERT_TRUE(arrived("garage_shop_jobcard_due_payment_list", 8));
    server.reply("POST", "garage_shop_jobcard_due_payment_list", FakeReply::json(reply({{"status", 1}, {"data", {{{"id", 4}}}}})));
    // The reset does not wait for the first page still loading. Its own row 4 fills the list
    // before the held row 8 is let through.
    run(c.fetchDuePaymentList(std::nullopt, 1, std::nullopt, true, std::nullopt));
    gate->open();
    run(std::move(older));
    EXPECT_EQ(ids(c.duePaymentList.peek()), (QList<qint64>{4}));
    EXPECT_FALSE(c.isDuePaymentLoading.peek());

    server.reply("POST", "garage_shop_jobcard_due_payment_list", FakeReply::text("<html>busy</html>"));
    run(c.fetchDuePaymentList(std::nullopt, 1, std::nullopt, true, std::nullopt));
    // This call asked for a reset too, yet the rows are still there after the failure, so a reset
    // alone does not cost the user the old list.
    EXPECT_EQ(ids(c.duePaymentList.peek()), (QList<qint64>{4})) << "an undecodable reply keeps the rows";
    EXPECT_EQ(linesWith(QStringLiteral("Error fetching Due Payment List: ")).size(), 1);
}

// Two calls are under way when the controller leaves the registry, one waiting for the server and
// one waiting for the first. Both must still end, and neither may write rows into the controller
// they started on.
TEST_F(LookupListsTest, AFetchRunningWhenItsControllerIsRemovedNeverTouchesIt)
{
    auto* registered = CustomListController::findOrCreate(true);
    // A QPointer turns null when its object is destroyed, so it can be tested later, whereas the
    // plain pointer must not be followed once the controller may be gone.
    QPointer<CustomListController> watch(registered);
    auto gate = std::make_shared<ReplyGate>();
    server.reply("POST", "garage_shop_employee_list", FakeReply::json(reply({{"status", 1}, {"data", people({1})}})).heldBy(gate));
    QCoro::Task<void> running = registered->fetchemployee({.reset = true});
    QCoro::Task<void> waiting = registered->fetchemployee({.reset = true});
    ASSERT_TRUE(arrived("garage_shop_employee_list", 1));
    // Clearing comes before the removal, so rows found in the old controller later could only come
    // from the late reply.
    registered->clearAllLists();
    registered->removeFromRegistry();
    EXPECT_FALSE(bx::isRegistered<CustomListController>());
    gate->open();
    // Waits for both tasks, because a call that was left waiting for good would be as wrong as one
    // that writes too late.
    ASSERT_TRUE(waitUntil([&] { return running.isReady() && waiting.isReady(); }));
    // The old controller may or may not still exist at this point. If it does, its list must have
    // stayed empty.
    if (watch)
        EXPECT_TRUE(watch->employeeList.peek().isEmpty());
    auto* next = CustomListController::findOrCreate();
    EXPECT_NE(next, registered);
    // The next controller starts with no rows and its flag down, so nothing of the abandoned fetch
    // carries over to it.
    EXPECT_TRUE(next->employeeList.peek().isEmpty());
    EXPECT_FALSE(next->isEmployeeLoading.peek());
}

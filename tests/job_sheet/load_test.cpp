// Loading a saved card: one request per burst, the busy flag, what each reply leaves, the
// newest load winning, and what the card's totals, dates, readings, vehicle, employees and
// payments become.

#include "tests/job_sheet/load_test_support.h"

#include "platform/state/worker.h"

using namespace job_sheet_test;
using bx::test::FakeReply;
using bx::test::ReplyGate;

namespace {

// A load nobody waits for; `done` is raised when it ends.
void startLoad(GenericJobsheetController* c, const char* id, bool& done)
{
    // The lambda captures nothing on purpose: coroutine parameters are copied into the coroutine's
    // frame, while captures would stay in this temporary closure, which is gone at the end of the
    // statement. The flag behind `done` must outlive the load, so each test waits for it before
    // returning.
    bx::startDetached([](GenericJobsheetController* c, QString id, bool* done) -> QCoro::Task<void> {
        // The flag is raised only when the load returns normally; an exception would skip it, and
        // the waiting test would fail.
        co_await c->fetchJobListDetail(id);
        *done = true;
    }(c, QString::fromLatin1(id), &done),
                      QStringLiteral("load"));
}

// The gate keeps the first reply back, so the second call finds the first still under way. The
// pause counts from the end of that load on the test clock, which moves only when the test
// advances it.
TEST_F(LoadTest, OneRequestPerBurstAndAgainOnlyAfterThePause)
{
    auto* c = engine();
    auto gate = std::make_shared<ReplyGate>();
    server.replyOnce("POST", "garage_shop_jobcard_list", FakeReply::json(listReply(savedCard())).heldBy(gate));
    // The gated reply is used up by the first request; this one answers the load after the pause.
    replyCard(savedCard());
    bx::startDetached(c->fetchJobListDetail(QStringLiteral("12")), QStringLiteral("first"));
    bx::startDetached(c->fetchJobListDetail(QStringLiteral("12")), QStringLiteral("second"));
    ASSERT_TRUE(server.waitForRequests(1));
    gate->open();
    ASSERT_TRUE(bx::test::waitUntil([&] { return c->selectedJobsheetId().peek() == QStringLiteral("12"); }));
    // With nothing left in flight, a late second request can no longer slip past the count below.
    ASSERT_TRUE(bx::test::waitUntil([&] { return ApiHelper::requestsInFlight() == 0; }));
    EXPECT_EQ(sent("garage_shop_jobcard_list"), 1u);

    clock.clock.advance(1400);
    load(c);
    EXPECT_EQ(sent("garage_shop_jobcard_list"), 1u) << "1.4 s after the release";
    // 1400 + 100 = 1500 ms after the release. The load refused at 1400 ms must not have restarted
    // the pause, or this one would come only 100 ms into a new one and be refused too.
    clock.clock.advance(100);
    load(c);
    EXPECT_EQ(sent("garage_shop_jobcard_list"), 2u) << "1.5 s after the release";
    // The whole body is compared, so the id has to go out as a string and an extra field would
    // fail the test.
    EXPECT_EQ(lastBody("garage_shop_jobcard_list"), (ordered_json{{"jobsheet_id", "12"}}));
}

TEST_F(LoadTest, OnlyANormalLoadShowsTheBusyFlagAndItComesDownOnEveryPath)
{
    auto* c = engine();
    std::vector<bool> seen;
    // The watcher reports changes, not the value at registration, so an untouched flag leaves the
    // list empty.
    bx::ever(c->isLoading, [&seen](bool on) { seen.push_back(on); }, c);

    replyCard(savedCard());
    load(c, "12", true);
    EXPECT_TRUE(seen.empty()) << "a silent load never touches it";

    // The silent load started the repeat pause as well; without this step the next load would be
    // refused and the flag would never move.
    pastRepeatPause();
    load(c);
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));

    seen.clear();
    pastRepeatPause();
    // This takes the place of the good reply set above, so the request now ends with no HTTP
    // answer at all.
    server.reply("POST", "garage_shop_jobcard_list", FakeReply::dropped());
    load(c);
    EXPECT_EQ(seen, (std::vector<bool>{true, false})) << "also when the request fails";
    EXPECT_FALSE(c->isLoading.peek());
}

// The load runs detached because the engine has to be closed between the request and its reply,
// which a load that is waited for would not allow.
TEST_F(LoadTest, AnEngineClosedDuringTheWaitAppliesNothing)
{
    auto* c = engine();
    auto gate = std::make_shared<ReplyGate>();
    server.reply("POST", "garage_shop_jobcard_list", FakeReply::json(listReply(savedCard())).heldBy(gate));
    bool done = false;
    startLoad(c, "12", done);
    // The request must have reached the server before the close; otherwise the test would not
    // cover the wait for the reply.
    ASSERT_TRUE(server.waitForRequests(1));
    c->onClose();
    gate->open();
    // A closed engine changes no state that could be watched for, so the end of the load itself is
    // the signal. It also shows that the load finishes instead of hanging after the close.
    ASSERT_TRUE(bx::test::waitUntil([&] { return done; }));
    EXPECT_FALSE(c->selectedJobsheetId().peek().has_value());
    EXPECT_TRUE(c->jobStatus.peek().isEmpty());
    EXPECT_FALSE(c->isLoading.peek());
}

// Tells two failures apart by the time stamp of the totals: HTTP 500 leaves the stamp of the
// reset, while an HTTP 200 reply with status 0 still leads to a recalculation.
TEST_F(LoadTest, AFailedReplyLeavesTheResetFormAndARejectedOneRecalculates)
{
    auto* c = engine();
    // These three values differ from what the reset leaves (empty, 0.0 and GST), so the checks
    // below prove that it ran.
    c->transportationAmountController.set(QStringLiteral("40"));
    c->totalAmountWithTax().set(500.0);
    c->calculatedInvoiceType().set(QStringLiteral("IGST"));

    auto gate = std::make_shared<ReplyGate>();
    server.replyOnce("POST", "garage_shop_jobcard_list", FakeReply::json(R"({"status":0})", 500).heldBy(gate));
    bool done = false;
    startLoad(c, "12", done);
    ASSERT_TRUE(server.waitForRequests(1));
    // The request is already out and its reply is held, so this is the stamp of the reset, which
    // comes before the request. The 50 ms added next would give a later recalculation a different
    // stamp.
    const qint64 resetAt = c->totalsUpdatedAt.peek();
    clock.clock.advance(50);
    gate->open();
    ASSERT_TRUE(bx::test::waitUntil([&] { return done; }));
    // Recalculation is put off to the event loop, so it gets a turn here; without it the unchanged
    // stamp would prove nothing.
    turnEventLoop();
    EXPECT_EQ(c->totalAmountWithTax().peek(), 0.0);
    EXPECT_EQ(c->calculatedInvoiceType().peek(), QStringLiteral("GST"));
    EXPECT_TRUE(c->transportationAmountController.peek().isEmpty());
    EXPECT_EQ(c->totalsUpdatedAt.peek(), resetAt) << "no recalculation after HTTP 500";

    pastRepeatPause();
    server.reply("POST", "garage_shop_jobcard_list", FakeReply::json(R"({"status":0,"message":"No job card"})"));
    load(c);
    // The load has returned but its recalculation is still queued, so this reads the reset's
    // stamp. The clock moves 50 ms before the queue runs, hence the expected `secondReset + 50`.
    const qint64 secondReset = c->totalsUpdatedAt.peek();
    clock.clock.advance(50);
    turnEventLoop();
    EXPECT_EQ(c->totalsUpdatedAt.peek(), secondReset + 50) << "status 0 recalculates over the empty form";
}

// Card 1 is asked for first and answered last. Its reply must not touch what card 2 has already
// put in the form.
TEST_F(LoadTest, TheNewestLoadWinsAndTheOlderReplyIsDropped)
{
    auto* c = engine();
    c->isEditMode.set(true);
    auto gate = std::make_shared<ReplyGate>();
    ordered_json a = savedCard(1);
    a["status"] = "Pending";
    // Card 2 has no services, so a line in the picker at the end could only have come from card 1.
    a["jobsheet_service"] = ordered_json::array({{{"service_id", 5}, {"service_name", "Oil"}, {"price", 700}}});
    ordered_json b = savedCard(2);
    b["status"] = "In Process";
    // The reply depends on the id in the request, not on arrival order: card 1 waits at the gate,
    // and any other id is answered at once.
    server.handle("POST", "garage_shop_jobcard_list", [gate, a, b](const bx::test::ReceivedRequest& r) {
        return r.json().value("jobsheet_id", std::string()) == "1" ? FakeReply::json(listReply(a)).heldBy(gate) : FakeReply::json(listReply(b));
    });
    bool aDone = false;
    startLoad(c, "1", aDone);
    ASSERT_TRUE(server.waitForRequests(1));
    // The clock has not moved and card 1 is still loading, so this also shows that the guard
    // against repeats does not hold back a different card.
    load(c, "2");
    gate->open();
    ASSERT_TRUE(bx::test::waitUntil([&] { return aDone; }));
    EXPECT_EQ(c->selectedJobsheetId().peek(), QStringLiteral("2"));
    EXPECT_EQ(c->jobStatus.peek(), QStringLiteral("In Process"));
    EXPECT_TRUE(c->serviceSelectionController->selectedServices.peek().isEmpty()) << "nothing of card 1";
}

// After a failed load the form holds reset values under the id of a real card, and saving them
// would wipe that card's data. Saving is therefore refused until a load completes.
TEST_F(LoadTest, AFailedLoadKeepsTheHalfFilledFormFromOverwritingTheCard)
{
    // The update would succeed if it were sent, so a count of zero comes from the controller's
    // refusal and not from a failing server.
    server.reply("POST", "garage_shop_jobcard_update", FakeReply::json(R"({"status":1,"message":"Updated"})"));
    server.reply("POST", "garage_shop_dashboard_overview", FakeReply::json(R"({"status":1})"));
    auto* c = engine();
    c->isEditMode.set(true);
    c->selectedJobsheetId().set(QStringLiteral("12"));
    server.reply("POST", "garage_shop_jobcard_list", FakeReply::json("{}", 500));
    load(c);
    // The same vehicle is chosen again after the good load further down, so the outcome of the
    // load is what separates the refused draft save from the accepted one.
    c->selectedVehicle().set(vehicle(5, {vehicleCustomer(3, "Asha")}));

    // Both ways of saving are tried, the direct edit and the draft, since each must respect the
    // refusal.
    EXPECT_FALSE(bx::test::run(c->editJobSheet({}, QString(), QStringLiteral("12"), QStringLiteral("5"), {}, {.draftTag = QStringLiteral("draft")})));
    bx::test::run(c->saveAsDraft(true, {.askConfirmation = false}));
    EXPECT_EQ(sent("garage_shop_jobcard_update"), 0u);

    pastRepeatPause();
    replyCard(savedCard());
    load(c);
    c->selectedVehicle().set(vehicle(5, {vehicleCustomer(3, "Asha")}));
    bx::test::run(c->saveAsDraft(true, {.askConfirmation = false}));
    EXPECT_EQ(sent("garage_shop_jobcard_update"), 1u) << "a completed load lifts the refusal";
}

// The totals stored on the card are shown first and later overwritten by a recalculation, so the
// test looks at the values that passed through rather than only at the last one.
TEST_F(LoadTest, StoredTotalsStandUntilTheRecalculation)
{
    struct Case {
        const char* name;
        ordered_json fields;
        // 0.0 means that the amount is not checked for this case.
        double amountWithTax;
        bool roundOff;
        const char* transport;
        const char* invoiceType;
    };
    // In the second case a round-off amount of 0.4 turns the option on although
    // `is_check_round_off` is 0, and `total_amount` gives the 10.0 because there is no final
    // total. Zero amounts count as absent: no round-off, an empty transport field, and GST instead
    // of IGST.
    const Case cases[] = {
        {"final total only", {{"final_total_amount", 1180.0}}, 1180.0, false, "", "GST"},
        {"round-off amount", {{"is_check_round_off", 0}, {"round_off_amount", 0.4}, {"total_amount", 10.0}}, 10.0, true, "", "GST"},
        {"zero round-off", {{"is_check_round_off", 0}, {"round_off_amount", 0.0}}, 0.0, false, "", "GST"},
        {"transport", {{"transportation_amount", 50.0}}, 0.0, false, "50.0", "GST"},
        {"no transport", {{"transportation_amount", 0.0}}, 0.0, false, "", "GST"},
        {"IGST", {{"total_igst_amount", 12.5}}, 0.0, false, "", "IGST"},
        {"zero IGST", {{"total_igst_amount", 0}}, 0.0, false, "", "GST"},
    };
    // Outside the loop: each engine's watchers outlive its round.
    std::vector<double> amounts;
    std::vector<QString> types;
    for (const Case& t : cases) {
        SCOPED_TRACE(t.name);
        // A new engine has no repeat pause running, so the same card id loads in each round
        // without moving the clock.
        auto* c = engine();
        amounts.clear();
        types.clear();
        bx::ever(c->totalAmountWithTax(), [&amounts](double v) { amounts.push_back(v); }, c);
        bx::ever(c->calculatedInvoiceType(), [&types](const QString& v) { types.push_back(v); }, c);
        // Without its customer: the customer's own GST rule does not run over the stored type.
        ordered_json card = savedCard();
        card.erase("shopcustomer");
        // Adds the case's fields to the card, replacing those with the same key.
        card.update(t.fields);
        replyCard(card);
        load(c);
        if (t.amountWithTax != 0.0)
            EXPECT_NE(std::find(amounts.begin(), amounts.end(), t.amountWithTax), amounts.end());
        EXPECT_EQ(c->isCheckRoundOff.peek(), t.roundOff);
        EXPECT_EQ(c->transportationAmountController.peek(), QString::fromLatin1(t.transport));
        // IGST may already have been replaced by the time the load returns, so the whole history
        // is searched.
        const bool sawIgst = std::find(types.begin(), types.end(), QStringLiteral("IGST")) != types.end();
        EXPECT_EQ(sawIgst, std::string(t.invoiceType) == "IGST");
    }
}

TEST_F(LoadTest, TheCardDateAndTheReadings)
{
    auto* c = engine();
    // A date that no case produces, so an unchanged date cannot be confused with a loaded one.
    const QDateTime before(QDate(2020, 1, 1), QTime(9, 0));
    struct Case {
        const char* name;
        ordered_json fields;
        std::optional<QDate> date; // none: unchanged
    };
    // A filled `jobcard_date` decides alone: "soon" cannot be parsed, yet the valid `created_at`
    // is not used and the date stays. Only when all three fields are empty does the card get the
    // current day of the test clock.
    const Case cases[] = {
        {"ISO date", {{"jobcard_date", "2024-03-05"}}, QDate(2024, 3, 5)},
        {"day first", {{"jobcard_date", "05-03-2024"}}, QDate(2024, 3, 5)},
        {"unparsable, valid created_at", {{"jobcard_date", "soon"}, {"created_at", "2023-01-02T10:00:00"}}, std::nullopt},
        {"all empty", {{"jobcard_date", ""}, {"created_date", ""}, {"created_at", ""}},
         QDateTime::fromMSecsSinceEpoch(clock.clock.nowMs()).date()},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.name);
        // Sets the known date again, or the date loaded in the round before would be taken for the
        // unchanged one.
        c->setJobCardDate(before);
        ordered_json card = savedCard();
        card.erase("jobcard_date");
        card.update(t.fields);
        replyCard(card);
        load(c);
        ASSERT_TRUE(c->jobCardDate.peek().has_value());
        EXPECT_EQ(c->jobCardDate.peek()->date(), t.date.value_or(before.date()));
        pastRepeatPause();
    }

    c->setJobCardDate(before);
    c->city().set(QStringLiteral("Surat"));
    // The card still carries its `jobcard_date` of 2024-03-05, so it is the absent customer that
    // keeps the old date.
    ordered_json noCustomer = savedCard();
    noCustomer.erase("shopcustomer");
    noCustomer["fuel_level"] = 0;
    // The check is read apart from the level: upper-case "TRUE" ticks it even though the level is
    // 0.
    noCustomer["fuel_level_check"] = "TRUE";
    replyCard(noCustomer);
    load(c);
    EXPECT_EQ(c->jobCardDate.peek(), before) << "a card without its customer keeps the date";
    EXPECT_TRUE(c->ownerName().text().isEmpty());
    EXPECT_TRUE(c->city().peek().isEmpty()) << "as the reset left it";
    EXPECT_FALSE(c->selectedCustomer.peek().has_value());
    EXPECT_TRUE(c->isFuelLevelChecked.peek());
    EXPECT_TRUE(c->fuelKmController->text().isEmpty());
    EXPECT_FALSE(c->isFuelKmChecked.peek());

    pastRepeatPause();
    replyCard(savedCard());
    load(c);
    // The card holds " Asha " with blanks around it, which the load trims.
    EXPECT_EQ(c->ownerName().text(), QStringLiteral("Asha"));
    ASSERT_TRUE(c->selectedCustomer.peek().has_value());
    // `shopcustomer` has no id of its own; the 3 comes from the card's `customer_id`.
    EXPECT_EQ(c->selectedCustomer.peek()->id, 3);
    EXPECT_EQ(c->state().peek(), QStringLiteral("Gujarat"));
}

TEST_F(LoadTest, TheVehicleIsRestoredOnlyInEditModeAndFoundByItsNumber)
{
    auto* c = engine();
    // 42 and vehicle 70 are markers that a load outside edit mode must leave alone.
    c->serviceSelectionController->customerId = 42;
    c->vehicleList.set({vehicle(70)});
    // Without its customer, so only the vehicle step could change the picker's customer.
    ordered_json card = savedCard();
    card.erase("shopcustomer");
    // The card says vehicle 8, but the search below returns id 9 with the same number, so the
    // match has to be made by number and not by id.
    card["vehicle_id"] = 8;
    card["vehicle_info"] = {{"vehicle_number", "GJ01AB0008"}, {"vehicle_name", "Swift"}};
    replyCard(card);
    load(c);
    EXPECT_FALSE(c->selectedVehicle().peek().has_value());
    ASSERT_EQ(c->vehicleList.peek().size(), 1);
    EXPECT_EQ(c->vehicleList.peek().first().id, 70);
    EXPECT_EQ(c->serviceSelectionController->customerId, 42);
    EXPECT_EQ(sent("garage_shop_vehicle_list"), 0u);

    pastRepeatPause();
    c->isEditMode.set(true);
    server.reply("POST", "garage_shop_vehicle_list",
                 FakeReply::json(R"({"status":1,"data":[{"id":9,"vehicle_number":"gj01ab0008","customer_info":[]}],"total_page":1})"));
    load(c);
    EXPECT_EQ(sent("garage_shop_vehicle_list"), 1u);
    EXPECT_EQ(lastBody("garage_shop_vehicle_list").value("search", std::string()), "GJ01AB0008");
    // The vehicle search can finish after the load has returned, so its result is waited for.
    ASSERT_TRUE(bx::test::waitUntil([&] { return c->selectedVehicle().peek().has_value(); }));
    EXPECT_EQ(c->selectedVehicle().peek()->id, 9) << "the same number in other letter case";
    // The found vehicle lists no customers and the card has no `shopcustomer`, so the 3 is the
    // card's `customer_id`.
    EXPECT_EQ(c->serviceSelectionController->customerId, 3);
}

TEST_F(LoadTest, AssignedEmployeesAndPaymentIds)
{
    QList<EmployeeListData> business{{.id = 7, .username = QStringLiteral("Ravi")}, {.id = 9, .username = QStringLiteral("Meena")}};
    auto* c = engine("garage", {.getEmployeeList = [business] { return business; }});

    ordered_json card = savedCard();
    // An entry with id 0 is dropped, but the list still counts as filled, so `garage_employee_id`
    // 7 does not bring in Ravi.
    card["assigneemployee"] = ordered_json::array({{{"employee_id", 0}, {"employee_name", "Nobody"}}});
    card["garage_employee_id"] = 7;
    // The last entry decides: its id 0 leaves the field empty instead of falling back to 12.
    // Without that entry, the second load gives 12.
    card["jobsheet_discount_payments"] = ordered_json::array({{{"id", 11}}, {{"id", 12}}, {{"id", 0}}});
    replyCard(card);
    load(c);
    EXPECT_TRUE(c->selectedEmployees.peek().isEmpty()) << "the fallback is for an absent or empty list only";
    EXPECT_TRUE(c->discountPaymentId.peek().isEmpty());

    pastRepeatPause();
    // The blank name is filled from the business list, where id 9 is Meena.
    card["assigneemployee"] = ordered_json::array({{{"employee_id", 9}, {"employee_name", ""}}});
    card["jobsheet_discount_payments"] = ordered_json::array({{{"id", 11}}, {{"id", 12}}});
    replyCard(card);
    load(c);
    ASSERT_EQ(c->selectedEmployees.peek().size(), 1);
    EXPECT_EQ(c->selectedEmployees.peek().first().username, QStringLiteral("Meena"));
    EXPECT_EQ(c->serviceSelectionController->selectedEmployeeIds.peek(), (QList<qint64>{9}));
    EXPECT_EQ(c->discountPaymentId.peek(), QStringLiteral("12"));
}

TEST_F(LoadTest, TheBillCardLoadsByNameWithTheSameArgumentChecks)
{
    auto* c = engine();
    replyCard(savedCard());
    JobsheetBillAccess& bill = *c;
    // The number 12 is refused rather than turned into a string, and below 1 is refused for the
    // boolean `silent`. Both throw before a request is sent.
    EXPECT_THROW(bx::test::run(bill.invokeByName(QStringLiteral("fetchJobListDetail"), {12}, {})), std::invalid_argument);
    EXPECT_THROW(bx::test::run(bill.invokeByName(QStringLiteral("fetchJobListDetail"), {QStringLiteral("12")}, {{QStringLiteral("silent"), 1}})),
                 std::invalid_argument);
    EXPECT_EQ(sent("garage_shop_jobcard_list"), 0u);
    bx::test::run(bill.invokeByName(QStringLiteral("fetchJobListDetail"), {QStringLiteral("12")}, {{QStringLiteral("silent"), true}}));
    EXPECT_EQ(sent("garage_shop_jobcard_list"), 1u);
    EXPECT_EQ(c->selectedJobsheetId().peek(), QStringLiteral("12"));
}

TEST_F(LoadTest, AChangeOfALinesEmployeesReloadsTheCardSilently)
{
    auto* c = engine();
    server.reply("POST", "garage_shop_jobsheet_service_part_assign_employee_change", FakeReply::json(R"({"status":1,"message":"ok"})"));
    ordered_json card = savedCard();
    card["assigneemployee"] = ordered_json::array({{{"employee_id", 9}, {"employee_name", "Meena"}}});
    replyCard(card);
    std::vector<bool> seen;
    bx::ever(c->isLoading, [&seen](bool on) { seen.push_back(on); }, c);
    // The reload is part of the awaited call, so the employees can be checked as soon as it
    // returns.
    EXPECT_TRUE(bx::test::run(c->changeJobsheetEmployees(QStringLiteral("9"), QStringLiteral("12"), {.serviceId = QStringLiteral("5")})));
    EXPECT_EQ(sent("garage_shop_jobcard_list"), 1u);
    ASSERT_EQ(c->selectedEmployees.peek().size(), 1);
    EXPECT_EQ(c->selectedEmployees.peek().first().id, 9);
    EXPECT_TRUE(seen.empty());
}

} // namespace

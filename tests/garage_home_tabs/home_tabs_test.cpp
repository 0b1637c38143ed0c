// The six tabs of the garage owner's and employee's homes on the window: their rows, the job
// card opened for editing, the rights of the employee, the filter reset, the inquiry form in
// the slot, and screenshots of each tab at 1280 and 390 px.

#include "tests/first_screens/first_screens_test_support.h"

#include "app/controllers/employee_permission_controller.h"
#include "app/screens/garage/garage_home/garage_job_rows.h"
#include "app/widget/common/line_clamp_label.h"
#include "app/widget/cards/jobsheet/all_custom_card.h"
#include "app/widget/chips/employee_assign_chip.h"
#include "app/widget/chips/status_drop_down_chip.h"
#include "app/widget/fields/border_text_field.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/list/card_list_view.h"
#include "app/widget/screen/account/widgets/generic_action_menu.h"
#include "app/widget/screen/jobsheet/garage/ui/job_sheet_form.h"
#include "app/widget/screen/customer/controllers/generic_customer_controller.h"
#include "app/widget/screen/customer/ui/customer_form.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QScrollBar>
#include <QMenu>
#include <QTest>

#include <nlohmann/json.hpp>

#include <algorithm>

using namespace first_screens_test;
using nlohmann::ordered_json;

namespace {

// This bare endpoint name is what `reply` takes. `sentTo` and `lastBodyTo` put "/api/" in front of
// it to find the recorded requests, so the constant must not carry that prefix itself.
constexpr const char* kJobs = "garage_shop_jobcard_list";

// Tests address these rows both by position and by id: row 0 is id 41 and row 1 is id 42. The
// first names the same employee twice; the second has no status, amount or assignee, so sparse
// records go through the same code. Tests that keep this reply wait for exactly two rows, so
// adding a third here makes their `rowsShown(0, 2)` fail.
const char* kJobRows = R"({"status":1,"total_page":1,"data":[
  {"id":41,"job_card_number":"JC-41","estimate_number":"EST-41","status":"Pending","bill_amount":1499.75,"time_ago":"2 hours ago",
   "vehicle_id":3,"vehicle_info":{"vehicle_number":"MH12AB1234","vehicle_name":"Swift","company_brand":"Maruti"},
   "shopcustomer":{"username":"Anil Sharma","countryCode":"+91","phoneno":"9812345670"},
   "assigneemployee":[{"employee_id":5,"employee_name":"Meena"},{"employee_id":5,"employee_name":"Meena"}]},
  {"id":42,"job_card_number":"JC-42","time_ago":"1 day ago","vehicle_info":{"vehicle_number":"MH14CD5678","vehicle_name":"Nexon"},
   "shopcustomer":{"username":"Priya Nair","phoneno":"9823456781"}}]})";

} // namespace

// Every tab gets its canned reply in `SetUp`, so a test can open a home and wait with `rowsShown`
// before touching a row. Checks on traffic follow one order: let the running requests end, clear
// the server's record, act, then count with `sentTo` or read `lastBodyTo`. Skipping the first two
// steps would mix the home's own loads into the count.
class HomeTabsTest : public FirstScreensTest {
protected:
    // The replies are registered before any test calls `open`, because the home asks for its lists
    // as soon as it is shown. A test that needs other rows registers its own reply for the same
    // endpoint, also before opening.
    void SetUp() override
    {
        FirstScreensTest::SetUp();
        server.reply("POST", kJobs, FakeReply::json(kJobRows));
        // Two counts here are read back later: "Pending":3 becomes the " (3)" beside the job
        // status filter, and the appointments' "All":10 differs on purpose from 2 + 3 + 1 = 6,
        // which shows which of the two figures the filter displays.
        server.reply("POST", "garage_shop_dashboard_overview",
                     FakeReply::json(R"({"status":1,"total_jobsheet":12,"total_customer":4,"total_vehicle":5,"total_due":12500.75,
                        "total_due_payment_jobsheet_count":5,"jobsheet_status_counts":{"Pending":3},
                        "book_appointment_counts":{"Pending":2,"Accept":3,"Reject":1,"All":10}})"));
        server.reply("POST", "garage_shop_jobcard_reminder_list",
                     FakeReply::json(R"({"status":1,"data":[{"id":90,"job_card_number":"JC-0901","reminder_status":"Not Connected",
                        "days_reminder":"3","shopcustomer":{"username":"Anil Sharma","phoneno":"9812345670"},
                        "vehicle_info":{"vehicle_number":"MH12AB1234","vehicle_name":"Swift"}}]})"));
        // The two statuses are edge cases for the chip: the first is blank and the second is
        // "Rejected", while the overview counts the same kind of request under "Reject".
        server.reply("POST", "garage_shop_book_appointment_list",
                     FakeReply::json(R"({"status":1,"appointment_lists":[{"id":12,"status":"","time_ago":"today",
                        "customer_info":{"username":"Priya Nair","phone":"9823456781"},
                        "draft_Job_Sheet":{"id":77,"vehicle_number":"MH14CD5678","vehicle_name":"Nexon"}},
                        {"id":13,"status":"Rejected","customer_info":{"username":"Anil Sharma"}}]})"));
        // One lead gives the inquiry tab its single row, which `rowsShown(3, 1)` relies on. The
        // list replies do not share one shape: rows arrive under "data", "appointment_lists",
        // "leads", "salesmen" or "orders", depending on the endpoint.
        server.reply("POST", "lead_list",
                     FakeReply::json(R"({"status":1,"leads":[{"id":7,"name":"Suresh Iyer","status":"New Lead","inquiry":"Full service",
                        "time_ago":"today","vehicle_list":[{"vehicle_number":"MH12"},{"vehicle_number":"MH13"},{"vehicle_number":"MH14"}]}]})"));
        server.reply("POST", "salesmen_access_list",
                     FakeReply::json(R"({"status":1,"salesmen":[{"id":8,"salesman_id":31,"status":"Pending","time_ago":"today",
                        "salesmen_detail":{"employee_name":"Rahul Deshmukh","employee_phone":"9856789014"},
                        "business_detail":{"business_name":"Deshmukh Auto Parts","category_name":"Automobile","sub_category_name":"Spare Parts"}}]})"));
        server.reply("POST", "order_list",
                     FakeReply::json(R"({"status":1,"total_pages":1,"orders":[{"id":3,"status":"Delivered","name":"Brake Pad Set",
                        "selling_price":"1800","time_ago":"today","profile":{"business_name":"Kumar Auto"}}]})"));
    }

    // The controller is looked up on each call and not kept in the fixture, so a test that opens a
    // second home does not go on using a pointer taken for the first.
    GarageEmpHomeController* controller() const { return GarageEmpHomeController::findOrCreate(); }
    // Needs an opened home, since `genericHome()` is dereferenced without a check. The index
    // follows the order of the tabs on screen: 0 job cards, 1 reminders, 2 appointments, 3
    // inquiries, 4 salesmen access, 5 orders.
    const HomeTabPtr& tab(int i) const { return genericHome()->props().tabs.at(i); }
    // The shown part of row `row`'s painted card with that name.
    template <class T>
    T* shownPart(int tabIndex, int row, const char* name) const
    {
        // A missing or different kind of view turns into a null card, then an empty list, and ends
        // as `nullptr`, so callers assert on the result. Rows are painted from a shared card: a
        // returned part shows this row only until `cardFor` is asked for another one, so check it
        // before fetching the next.
        auto* view = qobject_cast<CardListView*>(genericHome()->state()->rowView(tabIndex));
        QWidget* card = view ? view->cardDelegate()->cardFor(view->model()->index(row, 0)) : nullptr;
        // Several parts of a card can carry the same object name, so the name alone is not enough;
        // the first one not hidden within the card is taken. Hiddenness is judged relative to the
        // card and not by `isVisible`, as the card is used for painting and need not be on screen
        // itself.
        for (T* part : card ? card->findChildren<T*>(QString::fromLatin1(name)) : QList<T*>())
            if (!generic_home_detail::isPartHidden(part, card))
                return part;
        return nullptr;
    }
    // Waits for exactly `count` rows, so an empty list still loading does not pass. It returns
    // false when the wait runs out, which is why callers wrap it in `ASSERT_TRUE` before they
    // index any row.
    bool rowsShown(int tabIndex, int count)
    {
        return waitUntil([&] {
            settle(1);
            // The view is fetched again on every poll, because neither it nor its model has to
            // exist when the wait starts.
            QAbstractItemView* view = genericHome()->state()->rowView(tabIndex);
            return view && view->model() && view->model()->rowCount() == count;
        });
    }
    // Switches through the home's state and not through a click on the tab. It does not wait for
    // the tab's rows, so callers that read them follow it with `rowsShown`.
    void showTab(int i)
    {
        genericHome()->state()->changeTab(i, false);
        settle();
    }
    size_t sentTo(const char* endpoint) const { return server.requestsTo(std::string("/api/") + endpoint).size(); }
    // With nothing sent this is a null json: `contains` is false on it, but `value` throws, so
    // check `sentTo` first when the request itself is in doubt.
    ordered_json lastBodyTo(const char* endpoint) const
    {
        const auto sent = server.requestsTo(std::string("/api/") + endpoint);
        return sent.empty() ? ordered_json() : sent.back().json();
    }
    // The action's wording comes from the same `deniedMessage` the app uses, so the tests pin the
    // prefix and the action named, not the whole sentence.
    static QString denial(const char* action)
    {
        return QStringLiteral("Permission Denied: ") + EmployeePermissionController::deniedMessage(QString::fromLatin1(action));
    }
};

TEST_F(HomeTabsTest, TheOwnersRowsOpenForEditingInTheSlotAndClosingEmptiesItWithoutAReload)
{
    GarageFirstScreen* s = open("/garage", 1280);
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(rowsShown(0, 2));
    GarageHomeState* home = garageHome();
    ASSERT_NE(home, nullptr);
    EXPECT_FALSE(tab(0)->showMobileFab);
    EXPECT_EQ(tab(0)->addButtonLabel, std::optional<QString>(QStringLiteral("New Job Card")));

    // `tapRow` goes through the tab's own row handler, so this covers the decision to open the
    // card and not the mouse handling of the list.
    ASSERT_TRUE(tab(0)->tapRow(0));
    settle();
    // The cast checks two things at once: an empty slot and a slot holding some other form both
    // give null.
    auto* form = qobject_cast<JobSheetForm*>(home->jobsheetSlot()->peek().data());
    ASSERT_NE(form, nullptr) << "the card opens in the tab area";
    EXPECT_EQ(form->objectName(), "homeEditJobSheetForm");
    EXPECT_TRUE(home->jobsheetController()->isEditMode.peek());
    EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("garage_home_tabs/owner_edit_1280")).isEmpty());
    // The opened form may still be loading. Its requests have to end before the record is cleared,
    // or a late one could be counted against closing the form.
    waitUntil([] { return ApiHelper::requestsInFlight() == 0; });

    server.clearRequests();
    // Closing empties the slot without reloading the job cards.
    home->closeActiveCustomWebForm();
    settle();
    EXPECT_FALSE(home->isWebFormOpen());
    EXPECT_EQ(sentTo(kJobs), 0u);
}

TEST_F(HomeTabsTest, TheEmployeeNeedsTheEditRightToOpenACardAndTheStatusRightForTheChips)
{
    // The rights are set before the home opens, so its tabs are built for this employee. The list
    // holds the add right alone, so both the card and the status chip have to be refused.
    employeeWith({"ADD JOB CARD"});
    GarageFirstScreen* s = open("/employee", 1280);
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(rowsShown(0, 2));
    EmployeeHomeState* home = employeeHome();
    ASSERT_NE(home, nullptr);
    // An empty handler is how a tab says that it offers no add action; the owner's inquiry tab, by
    // contrast, has one that can be called.
    EXPECT_FALSE(tab(0)->onAdd) << "the employee adds no job card on this tab";

    ASSERT_TRUE(tab(0)->tapRow(0));
    settle();
    EXPECT_FALSE(home->isWebFormOpen()) << "the add right alone opens no stored card";
    ASSERT_TRUE(host->toast());
    EXPECT_EQ(host->toast()->text, denial("edit job cards"));
    // The refusal of the chip further down is also read from `host->toast()`. Left open, this
    // message could be taken for that one.
    closeToasts();

    // The appointment chip is drawn locked and says why when tapped.
    showTab(2);
    ASSERT_TRUE(rowsShown(2, 2));
    auto* view = qobject_cast<CardListView*>(genericHome()->state()->rowView(2));
    ASSERT_NE(view, nullptr);
    auto* chip = shownPart<StatusDropDownChip>(2, 0, "rowStatusChip");
    ASSERT_NE(chip, nullptr);
    EXPECT_TRUE(chip->isLocked());
    server.clearRequests();
    // The tap reports true even on a locked chip, because it did reach the chip. The refusal shows
    // only in the message and in the absence of a status request.
    EXPECT_TRUE(generic_home_detail::tapCardChild(view, 0, QStringLiteral("rowStatusChip")));
    settle();
    ASSERT_TRUE(host->toast());
    EXPECT_EQ(host->toast()->text, denial("change status"));
    EXPECT_EQ(sentTo("garage_shop_book_appointment_status_update"), 0u);
}

TEST_F(HomeTabsTest, WithTheEditRightTheEmployeesCardOpensAndItsChipsAreLive)
{
    employeeWith({"EDIT JOB CARD", "CHANGE STATUS"});
    open("/employee", 1280);
    ASSERT_TRUE(rowsShown(0, 2));
    EmployeeHomeState* home = employeeHome();
    // Row 1 is the sparse record, id 42, so this also shows that a card without a status or a
    // vehicle id opens.
    ASSERT_TRUE(tab(0)->tapRow(1));
    settle();
    EXPECT_TRUE(home->isWebFormOpen());
    waitUntil([] { return ApiHelper::requestsInFlight() == 0; });
    home->closeActiveCustomWebForm();
    settle();

    showTab(2);
    ASSERT_TRUE(rowsShown(2, 2));
    auto* chip = shownPart<StatusDropDownChip>(2, 0, "rowStatusChip");
    ASSERT_NE(chip, nullptr);
    EXPECT_FALSE(chip->isLocked());
    EXPECT_EQ(chip->props().status, "Pending") << "a blank status reads Pending";
    // The request table's first row is "Created": "Pending" matches no row and takes the
    // fallback amber.
    EXPECT_EQ(chip->statusColor(), QColor(0xF5, 0x9E, 0x0B));
    // Neither this text nor "Pending" has a row in the table, yet one comes out red and the other
    // amber, so the fallback colour depends on the status text. The amber chip was checked before
    // this call because fetching row 1 refills the shared card.
    auto* rejected = shownPart<StatusDropDownChip>(2, 1, "rowStatusChip");
    ASSERT_NE(rejected, nullptr);
    EXPECT_EQ(rejected->statusColor(), QColor(0xEF, 0x44, 0x44)) << "\"Rejected\" matches no row";
}

TEST_F(HomeTabsTest, ResetEmptiesTheStatusesAndDraftTagAndReloadsPageOneWithTheStoredSearch)
{
    open("/garage", 1280);
    ASSERT_TRUE(rowsShown(0, 2));
    // The first load must be over before the filters are set, or its request could be counted as
    // the reload that the reset asks for.
    waitUntil([] { return ApiHelper::requestsInFlight() == 0; });
    // Both kinds of filter are filled together with a search and a date range, so the reset has
    // something to empty and something it must leave alone.
    controller()->jobs.statuses.set({QStringLiteral("Pending"), QStringLiteral("Ready")});
    controller()->jobs.filter(QStringLiteral("draft_tag")).set({QStringLiteral("Draft")});
    controller()->jobs.searchText.set(QStringLiteral("anil"));
    controller()->jobs.startDate.set(QDate(2026, 12, 1));
    controller()->jobs.endDate.set(QDate(2026, 12, 7));
    ASSERT_TRUE(tab(0)->hasFilters());
    const auto filters = tab(0)->effectiveFilterTabs();
    ASSERT_EQ(filters.size(), 2u);
    EXPECT_EQ(filters[0].label, "Status Type");
    EXPECT_EQ(filters[0].currentOptions().size(), 9) << "All and the garage table of 8";
    // The text carries its own leading space and brackets, ready to be put straight after the
    // option's label.
    EXPECT_EQ(filters[0].countText(QStringLiteral("Pending")), " (3)");
    EXPECT_EQ(filters[1].currentOptions(), QStringList{"Draft"});

    server.clearRequests();
    tab(0)->onFilterReset();
    // The reload need not be sent by the time `onFilterReset` returns. Waiting only for nothing in
    // flight could succeed before it has even started, so the first request is awaited and then
    // its end.
    ASSERT_TRUE(server.waitForRequests(1));
    waitUntil([] { return ApiHelper::requestsInFlight() == 0; });
    EXPECT_TRUE(controller()->jobs.statuses.peek().isEmpty());
    EXPECT_TRUE(controller()->jobs.filter(QStringLiteral("draft_tag")).peek().isEmpty());
    // Two filters are emptied but one reload goes out: clearing them must not trigger a request
    // for each.
    EXPECT_EQ(sentTo(kJobs), 1u);
    const ordered_json body = lastBodyTo(kJobs);
    // The default of 0 makes a missing page fail the check. The page also has to be a JSON number
    // here, since `value` throws when the stored type cannot be converted.
    EXPECT_EQ(body.value("page", 0), 1);
    EXPECT_EQ(body.value("search", ""), "anil");
    EXPECT_EQ(body.value("start_date", ""), "2026-12-01");
    EXPECT_EQ(body.value("end_date", ""), "2026-12-07");
    // An empty filter is left out of the body altogether and not sent as a blank value.
    EXPECT_FALSE(body.contains("status"));
    EXPECT_FALSE(body.contains("draft_tag"));

    // The appointment counts: "All" is the sum of the three, not the reply's own.
    const auto appointmentFilters = tab(2)->effectiveFilterTabs();
    ASSERT_EQ(appointmentFilters.size(), 1u);
    EXPECT_EQ(appointmentFilters[0].countText(QStringLiteral("All")), " (6)");
}

TEST_F(HomeTabsTest, TheOwnersLocalAssignmentEmptiesTheRowAtOnce)
{
    open("/garage", 1280);
    ASSERT_TRUE(rowsShown(0, 2));
    // Row 41 starts with Meena listed twice. After the call its list is still present but empty,
    // while the single employee id is unset; the two fields express "nobody" in different ways.
    EXPECT_TRUE(GarageJobRows::applyLocalAssignment(QStringLiteral("41"), {}, false));
    const auto& row = controller()->jobs.rows.peek().at(0);
    EXPECT_TRUE(row.assigneemployee && row.assigneemployee->isEmpty());
    EXPECT_FALSE(row.garageEmployeeId.has_value());
    EXPECT_FALSE(GarageJobRows::applyLocalAssignment(QStringLiteral("999"), {}, false)) << "a row no longer listed changes nothing";
}

TEST_F(HomeTabsTest, TheEmployeeChosenInTheSheetIsReportedBackToTheCard)
{
    open("/garage", 1280);
    ASSERT_TRUE(rowsShown(0, 2));
    // The ids are kept as optionals so that a call reporting no employee would still add an entry.
    // The size of this list therefore counts every call, not only those that name someone.
    std::vector<std::optional<qint64>> reported;
    const auto onSelected = [&reported](const std::optional<EmployeeListData>& e) { reported.push_back(e ? e->id : std::nullopt); };
    const auto person = [](qint64 id, const char* name) {
        EmployeeListData e;
        e.id = id;
        e.username = QString::fromLatin1(name);
        return e;
    };

    // The owner: the first chosen employee with an id above 0, each once.
    GarageJobRows::localChange(QStringLiteral("41"), {person(0, "No Id"), person(7, "Ravi"), person(7, "Ravi"), person(9, "Kiran")}, {}, onSelected);
    // Of the four people given, the one with id 0 drops out and the second Ravi is a repeat, which
    // leaves 7 and 9. The card hears of 7 once, and the row stores both, hence the size of 2
    // below.
    EXPECT_EQ(reported, (std::vector<std::optional<qint64>>{7}));
    const auto& row = controller()->jobs.rows.peek().at(0);
    EXPECT_EQ(row.garageEmployeeId, std::optional<qint64>(7));
    ASSERT_TRUE(row.assigneemployee.has_value());
    EXPECT_EQ(row.assigneemployee->size(), 2);

    // No one left: the row empties and the card is told nothing.
    GarageJobRows::localChange(QStringLiteral("41"), {person(0, "No Id")}, {}, onSelected);
    // The size stays at 1 from the first change, so the callback was not run, not even with an
    // empty employee. The row is read again through the controller and not through `row`, which
    // was bound before this change.
    EXPECT_EQ(reported.size(), 1u);
    EXPECT_FALSE(controller()->jobs.rows.peek().at(0).garageEmployeeId.has_value());

    // An employee without the right changes nothing and reports nothing.
    GarageJobRows::localChange(QStringLiteral("41"), {person(9, "Kiran")}, {.employee = true}, onSelected);
    EXPECT_EQ(reported.size(), 1u);
    EXPECT_FALSE(controller()->jobs.rows.peek().at(0).garageEmployeeId.has_value());
}

TEST_F(HomeTabsTest, TheDesktopInquiryFormLeavesOnlyAfterASavedCustomer)
{
    open("/garage", 1280);
    GarageHomeState* home = garageHome();
    showTab(3);
    ASSERT_TRUE(rowsShown(3, 1));
    ASSERT_TRUE(tab(3)->onAdd);
    EXPECT_EQ(tab(3)->addButtonLabel, std::optional<QString>(QStringLiteral("Add Customer")));
    EXPECT_TRUE(tab(3)->showMobileFab);
    tab(3)->onAdd();
    settle();
    auto* form = qobject_cast<CustomerForm*>(home->customerSlot()->peek().data());
    ASSERT_NE(form, nullptr);
    form->controller()->mobile()->setText(QStringLiteral("9834567892"));
    form->controller()->ownerName()->setText(QStringLiteral("Suresh Iyer"));
    // Opening the form can start loads of its own. They end here so that the count of lead
    // requests after the refused save concerns the save alone.
    waitUntil([] { return ApiHelper::requestsInFlight() == 0; });

    // Refused: the form stays with what was typed.
    server.replyOnce("POST", "customer_add_update", FakeReply::json(R"({"status":0,"message":"Mobile number already used"})"));
    server.clearRequests();
    EXPECT_FALSE(run(form->save(std::nullopt)));
    settle();
    // Refused by the server, not by the checks: the customer controller's body went out.
    const auto refused = server.requestsTo("/api/customer_add_update");
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_EQ(refused[0].json()["mobile_number"], "9834567892");
    EXPECT_EQ(refused[0].json()["name"], "Suresh Iyer");
    EXPECT_EQ(home->customerSlot()->peek(), form);
    EXPECT_EQ(form->controller()->ownerName()->text(), "Suresh Iyer");
    // A refused save must not reload the inquiries; the reload belongs to the successful path
    // only.
    EXPECT_EQ(sentTo("lead_list"), 0u);

    server.replyOnce("POST", "customer_add_update", FakeReply::json(R"({"status":1,"message":"Customer Added"})"));
    server.clearRequests();
    QPointer<CustomerForm> guard(form);
    EXPECT_TRUE(run(form->save(std::nullopt)));
    // The slot is polled because the form may be taken out of it only after the save has already
    // returned.
    ASSERT_TRUE(waitUntil([&] {
        settle(1);
        return home->customerSlot()->peek() == nullptr;
    }));
    // The save first, then (after the customer controller's own list refresh) the leads again.
    const auto sent = server.requests();
    // At least two requests must be there before `begin() + 1` is used below; the search starts
    // after the save itself.
    ASSERT_GE(sent.size(), 2u);
    EXPECT_EQ(sent[0].path, "/api/customer_add_update");
    const auto leads = std::find_if(sent.begin() + 1, sent.end(), [](const auto& r) { return r.path == "/api/lead_list"; });
    ASSERT_NE(leads, sent.end());
    const auto page = leads->json()["page"];
    // The page may be written as a number or as a string, and both are accepted as page one.
    EXPECT_TRUE(page == 1 || page == "1") << page.dump();
}

TEST_F(HomeTabsTest, EachTabAtBothWidths)
{
    for (const int width : {1280, 390}) {
        SCOPED_TRACE(width);
        open("/garage", width);
        ASSERT_NE(genericHome(), nullptr);
        // The names must stay in tab order, because the index picks the tab and the name only
        // labels its picture.
        const QStringList names{"job_card", "reminder", "appointment", "inquiry", "salesmen_access", "order"};
        for (int i = 0; i < names.size(); ++i) {
            showTab(i);
            // The result of this wait is not asserted: the test checks that a picture is saved for
            // each tab, and the other tests check the rows.
            waitUntil([&] {
                settle(1);
                QAbstractItemView* view = genericHome()->state()->rowView(i);
                return view && view->model() && view->model()->rowCount() > 0;
            });
            settle();
            EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("garage_home_tabs/%1_%2").arg(names[i]).arg(width)).isEmpty());
        }
        // Order matters when moving to the next width: replies still on their way end while the
        // home exists, then the host goes, then its deferred deletions run, so the second home
        // starts without widgets of the first.
        waitUntil([] { return ApiHelper::requestsInFlight() == 0; });
        host.reset();
        feature_test::flushDeletes();
        settle();
    }
}

// A full job card list at 1280 px scrolls, and its rows stay table rows under the six column
// headers: each column holds its part of the record, the created date in the last.
TEST_F(HomeTabsTest, TheFullDesktopJobCardListIsATableOfSixFilledColumns)
{
    ordered_json rows = ordered_json::array();
    // Model row r holds i = r + 1. Row 0 is thus JC-1001, Pending, 1850.0, phone 9812345611 and
    // day 2026-12-11, while row 1 is JC-1002, In Process, 1506.8. The expectations below are
    // computed from the same offsets, so change both together.
    for (int i = 1; i <= 12; ++i)
        rows.push_back({{"id", 100 + i},
                        {"job_card_number", "JC-" + std::to_string(1000 + i)},
                        {"status", i % 2 ? "Pending" : "In Process"},
                        {"bill_amount", i == 1 ? 1850.0 : 1506.8},
                        {"time_ago", "2026-12-" + std::to_string(10 + i) + " 09:30:00"},
                        {"vehicle_info", {{"vehicle_number", "MH12AB" + std::to_string(1200 + i)}, {"vehicle_name", "Swift"}}},
                        {"shopcustomer", {{"username", "Customer " + std::to_string(i)}, {"phoneno", "98123456" + std::to_string(10 + i)}}},
                        {"assigneemployee", {{{"employee_id", 5}, {"employee_name", "Meena"}}}}});
    // This takes the place of the two-row reply from `SetUp`, and it has to come before `open`
    // because the first load already uses it.
    server.reply("POST", kJobs, FakeReply::json(ordered_json{{"status", 1}, {"total_page", 1}, {"data", rows}}.dump()));
    open("/garage", 1280);
    ASSERT_TRUE(rowsShown(0, 12));
    settle();
    auto* view = qobject_cast<CardListView*>(genericHome()->state()->rowView(0));
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->verticalScrollBar()->isVisible()) << "twelve rows scroll at 800 px high";

    QStringList headers;
    for (QLabel* h : genericHome()->findChildren<QLabel*>(QStringLiteral("homeColumnHeader")))
        if (h->isVisible())
            headers << h->text();
    EXPECT_EQ(headers, (QStringList{"Customer", "Vehicle", "Amount", "Employee", "Status", "Created On"}));

    // Gathers all text shown in one column of a card, so a check does not depend on which widget
    // draws it. A column that is missing or hidden gives an empty string, which fails a `contains`
    // check but would satisfy a negated one.
    const auto columnText = [](QWidget* card, const char* column) {
        QStringList texts;
        QWidget* holder = nullptr;
        for (QWidget* w : card->findChildren<QWidget*>(QString::fromLatin1(column)))
            if (!generic_home_detail::isPartHidden(w, card))
                holder = w;
        for (QWidget* part : holder ? holder->findChildren<QWidget*>() : QList<QWidget*>()) {
            if (generic_home_detail::isPartHidden(part, card))
                continue;
            // Plain labels, clamped labels and the employee chip each expose their text
            // differently, so each needs its own cast; other widgets are passed over.
            if (auto* l = qobject_cast<QLabel*>(part))
                texts << l->text();
            else if (auto* clamped = qobject_cast<LineClampLabel*>(part))
                texts << clamped->text();
            else if (auto* chip = qobject_cast<EmployeeAssignChipState*>(part))
                texts << chip->label();
        }
        texts.removeAll(QString());
        // Buttons are collected in a second pass, after the blanks are removed, so their texts
        // come last whatever their place on screen.
        for (QAbstractButton* b : holder ? holder->findChildren<QAbstractButton*>() : QList<QAbstractButton*>())
            if (!generic_home_detail::isPartHidden(b, card) && !b->text().trimmed().isEmpty())
                texts << b->text().trimmed();
        // The separator keeps the texts of neighbouring parts from running together into a match
        // that no single part contains.
        return texts.join(QLatin1Char('|'));
    };
    // Two rows cover both variants of the data: a whole and a fractional amount, and the two
    // statuses.
    for (const int row : {0, 1}) {
        SCOPED_TRACE(row);
        QWidget* painted = view->cardDelegate()->cardFor(view->model()->index(row, 0));
        AllCustomCardState* card = qobject_cast<AllCustomCardState*>(painted);
        // The delegate may hand out the card itself or a widget that contains it. When the cast
        // above has already succeeded, the loop runs over an empty list; otherwise the card that
        // is not hidden is taken.
        for (AllCustomCardState* inner : card ? QList<AllCustomCardState*>() : painted->findChildren<AllCustomCardState*>())
            if (!generic_home_detail::isPartHidden(inner, painted))
                card = inner;
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->layout(), AllCustomCardState::Layout::TableRow) << "a compact card under table headers";
        const QString n = QString::number(row + 1);
        EXPECT_TRUE(columnText(card, "nameColumn").contains(QStringLiteral("Customer ") + n)) << columnText(card, "nameColumn").toStdString();
        EXPECT_TRUE(columnText(card, "nameColumn").contains(QStringLiteral("98123456%1").arg(11 + row))) << columnText(card, "nameColumn").toStdString();
        EXPECT_TRUE(columnText(card, "titleColumn").contains(QStringLiteral("MH12AB%1").arg(1201 + row))) << columnText(card, "titleColumn").toStdString();
        EXPECT_TRUE(columnText(card, "columnE").contains(row == 0 ? QStringLiteral("₹1850") : QStringLiteral("₹1506.8")))
            << columnText(card, "columnE").toStdString();
        // The amount was sent as 1850.0, and the row must show it without the trailing zero. The
        // check above has already proved that this column is not empty.
        EXPECT_FALSE(columnText(card, "columnE").contains(QStringLiteral("1850.0")));
        EXPECT_TRUE(columnText(card, "columnC").contains(QStringLiteral("Meena"))) << columnText(card, "columnC").toStdString();
        EXPECT_TRUE(columnText(card, "statusColumn").contains(row == 0 ? QStringLiteral("Pending") : QStringLiteral("In Process")))
            << columnText(card, "statusColumn").toStdString();
        EXPECT_TRUE(columnText(card, "timeColumn").contains(QStringLiteral("2026-12-%1").arg(11 + row))) << columnText(card, "timeColumn").toStdString();
    }
    EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("garage_home_tabs/job_card_table_1280")).isEmpty());
}

// The "⋮" of a home job card (the compact card of a list 760 to 879 px wide) opens its menu,
// and a choice runs for the row pressed, though the one painted card has shown another row since.
TEST_F(HomeTabsTest, TheCardsMoreMenuOpensAndRunsForTheRowPressed)
{
    // At 1200 px the window leaves the list narrow enough for compact cards, which carry the menu
    // this test needs; the tests at 1280 px get table rows instead.
    open("/garage", 1200);
    ASSERT_TRUE(rowsShown(0, 2));
    auto* view = qobject_cast<CardListView*>(genericHome()->state()->rowView(0));
    ASSERT_NE(view, nullptr);
    // Laid out as drawn.
    EXPECT_FALSE(saveScreenshot(host.get(), QStringLiteral("garage_home_tabs/card_more_1200")).isEmpty());
    // The press goes where the button was drawn: the row is drawn as it is filled now, once
    // what the home loads has come and its parts have settled.
    ASSERT_TRUE(waitForReplies());
    settle();
    view->viewport()->repaint();
    auto* more = shownPart<GenericActionMenu>(0, 0, "genericActionMenu");
    ASSERT_NE(more, nullptr) << "the first card has its more menu";
    QWidget* card = view->cardDelegate()->cardFor(view->model()->index(0, 0));
    // The card is only painted into the list, so the click goes to the viewport. The button's
    // centre is first mapped into the card and then shifted by where row 0's card lies in the
    // viewport.
    const QPoint inView = view->cardRect(0).topLeft() + more->mapTo(card, more->rect().center());
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, inView);
    settle();

    // A menu is a window of its own, so it is looked for among the top-level widgets by object
    // name. The guarded pointer turns null if the menu is deleted after a choice, which the last
    // lines of the test depend on.
    QPointer<QMenu> popup;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("genericActionMenuPopup") && w->isVisible())
            popup = qobject_cast<QMenu*>(w);
    ASSERT_NE(popup, nullptr) << "the menu opens";
    QStringList texts;
    QAction* activity = nullptr;
    for (QAction* a : popup->actions()) {
        texts << a->text();
        if (a->text() == QLatin1String("Activity"))
            activity = a;
    }
    EXPECT_TRUE(texts.contains(QStringLiteral("View PDF"))) << texts.join(", ").toStdString();
    ASSERT_NE(activity, nullptr) << texts.join(", ").toStdString();

    server.clearRequests();
    view->cardDelegate()->cardFor(view->model()->index(1, 0)); // a repaint draws the other row
    activity->trigger();
    ASSERT_TRUE(waitUntil([&] {
        // The activity request is recognised by the "jobsheet_id" in its body, so the test does
        // not depend on the endpoint's name.
        for (const auto& r : server.requests())
            if (r.body.find("jobsheet_id") != std::string::npos)
                return true;
        return false;
    })) << "the activity of a card is asked for";
    bool forRow = false;
    for (const auto& r : server.requests())
        if (r.body.find("jobsheet_id") != std::string::npos)
            forRow = r.json()["jobsheet_id"] == "41" || r.json()["jobsheet_id"] == 41;
    EXPECT_TRUE(forRow) << "for the row pressed (id 41)";
    if (popup)
        popup->close();
}

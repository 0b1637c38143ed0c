// The employee master list: its first load, the search check, the empty states, the rights of
// an employee, and the forms shown in place of the list on a wide window.

#include "tests/employee_master/employee_screens_support.h"

#include "app/controllers/employee_permission_controller.h"
#include "app/widget/common/empty_state_widget.h"
#include "app/widget/common/normal_button.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/bottomsheets/services/generic/controllers/generic_service_selection_controller.h"
#include "app/widget/screen/employee/controllers/employee_list_controller.h"
#include "app/widget/screen/manage_commission/ui/manage_commission_form.h"
#include "platform/state/async.h"

#include <QCoroTask>
#include <QLabel>

using namespace employee_master;

namespace {

// Works the list screen through its own handlers and checks the requests that follow, the rows,
// and the form that takes the list's place. A typed search waits for kSearchDelayMs and then loads
// page one, and the rows in listController()->employees decide which state the list shows. later()
// lets that delay pass, waitForReplies() lets the server answer, and settle() lets the widgets
// catch up, in that order. The list and a single employee's edit load share one endpoint, so tests
// note the number of requests before an action and compare afterwards.
class EmployeeListTest : public EmployeeScreensTest {};

} // namespace

TEST_F(EmployeeListTest, TheFirstAppearanceAsksOnceAndTheSearchWaitsForItsText)
{
    EmployeeList* s = openList(1280);
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(firstPages(), 1u) << "the two empty searches of the first appearance make one load";
    // Without a search text the key is left out of the body altogether; it is not sent as an empty
    // string.
    EXPECT_FALSE(lastFirstPage().contains("search"));
    EXPECT_GE(s->listController()->employees.rows.peek().size(), 3);
    EXPECT_EQ(s->list()->shownState(), QStringLiteral("rows"));
    auto* title = s->findChild<QLabel*>(QStringLiteral("listTitle"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), QStringLiteral("All Employee List"));

    // "a", then "ab" within 500 ms: one load, with "ab".
    s->_onSearchChanged(QStringLiteral("a"));
    // On the time line, "a" comes at 0 ms and "ab" at 200. The check for "a" runs at 500, finds
    // "ab" and gives up; the check for "ab" runs at 700 and loads.
    later(200);
    s->_onSearchChanged(QStringLiteral("ab"));
    later(300);
    EXPECT_EQ(firstPages(), 1u) << "the first check found another text";
    later(200);
    ASSERT_TRUE(waitForReplies());
    ASSERT_EQ(firstPages(), 2u);
    EXPECT_EQ(lastFirstPage().value("search", ""), "ab");

    s->_onSearchChanged(QString());
    // Emptying the field goes through the same delay as typing, so the reload does not come at
    // once.
    later(EmployeeList::kSearchDelayMs);
    ASSERT_TRUE(waitForReplies());
    ASSERT_EQ(firstPages(), 3u);
    EXPECT_FALSE(lastFirstPage().contains("search")) << "an emptied search sends none";
    EXPECT_TRUE(bx::test::saveScreenshot(host.get(), QStringLiteral("employee_master/list_1280")).size() > 0);
}

TEST_F(EmployeeListTest, ASearchTypedWhilePageOneLoadsShowsOnlyItsRowsAndPagesOnUntilAPageComesEmpty)
{
    EmployeeList* s = openList(1280);
    ASSERT_NE(s, nullptr);
    EmployeeListController* c = s->listController();
    auto held = std::make_shared<bx::test::ReplyGate>();
    // Answers according to the request, which a fixed reply cannot do. For "ram", page 1 has ids
    // 50 and 51, page 2 has 52 and later pages are empty. Other requests get five rows that stay
    // held, which makes the older load finish last.
    server.handle("POST", "garage_shop_employee_list", [=](const bx::test::ReceivedRequest& request) {
        const ordered_json sentBody = request.json();
        const int page = sentBody.value("page", 0);
        if (sentBody.value("search", "") == "ram")
            return FakeReply::json(employeeRows(page == 1 ? 2 : page == 2 ? 1 : 0, page == 1 ? 50 : 52));
        return FakeReply::json(employeeRows(5)).heldBy(held);
    });
    // Opening the screen has already used this endpoint, so later requests are counted from here:
    // index `before` is the held reload and before + 1 the search.
    const size_t before = sent("garage_shop_employee_list");
    bx::startDetached(s->refresh(), QStringLiteral("held reload"));
    // The reload must have reached the server before the search is typed, or it would not be the
    // older of the two.
    ASSERT_TRUE(bx::test::waitUntil([&] { return sent("garage_shop_employee_list") == before + 1; }));
    s->_onSearchChanged(QStringLiteral("ram"));
    later(EmployeeList::kSearchDelayMs);
    // The search's rows have to appear while the reload is still waiting, so a slow earlier
    // request does not hold up a newer one.
    ASSERT_TRUE(bx::test::waitUntil([&] { return !c->employees.rows.peek().isEmpty() && c->employees.rows.peek().first().id == 50; }));
    // dump() keeps the order of the keys, so this compares the exact text of the body and not just
    // its values.
    EXPECT_EQ(body("garage_shop_employee_list", before + 1).dump(), R"({"search":"ram","page":1})") << "the body as it always was";
    // The outdated reply arrives after the rows of the search are in place, which is the moment
    // when it could overwrite them.
    held->open();
    ASSERT_TRUE(waitForReplies());
    settle();
    QList<qint64> shown;
    for (const EmployeeListData& e : c->employees.rows.peek())
        shown << e.id.value_or(-1);
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_EQ(shown.first(), 50) << "the older, empty search's page was dropped";

    // The next pages are added at the end, with the search; a page without rows ends the paging.
    for (int asked = 0; asked < 10 && c->employees.hasMore.peek(); ++asked) {
        // The loop stops after ten rounds, so paging that does not end fails the check below
        // instead of hanging the test.
        bx::test::run(s->loadMore());
        ASSERT_TRUE(waitForReplies());
        settle();
    }
    EXPECT_FALSE(c->employees.hasMore.peek());
    shown.clear();
    for (const EmployeeListData& e : c->employees.rows.peek())
        shown << e.id.value_or(-1);
    // The exact list also shows that no row was added twice and that nothing from the dropped
    // reply slipped in between the pages.
    EXPECT_EQ(shown, (QList<qint64>{50, 51, 52}));
    // Seen once on a loaded machine: a first page without the search after it. Name them all.
    std::string asked;
    for (const auto& r : server.requestsTo("/api/garage_shop_employee_list"))
        asked += r.json().dump() + " ";
    EXPECT_EQ(lastFirstPage().value("search", ""), "ram") << asked;
    // Starts after the held reload, which had no search. Later pages must repeat the text, or rows
    // of the full list would be appended to the search result.
    for (size_t i = before + 1; i < sent("garage_shop_employee_list"); ++i)
        if (body("garage_shop_employee_list", i).value("page", 0) > 1)
            EXPECT_EQ(body("garage_shop_employee_list", i).value("search", ""), "ram");
    EXPECT_EQ(s->list()->shownState(), QStringLiteral("rows"));
    // Both flags must be down even though one reply was thrown away, since a flag left up would
    // show a load that has already ended.
    EXPECT_FALSE(c->employees.isLoading.peek());
    EXPECT_FALSE(c->employees.isLoadingMore.peek());
}

TEST_F(EmployeeListTest, TheEmptyStateSaysWhetherFiltersAreOn)
{
    // Scripted before the screen opens, because opening it starts the first load.
    server.reply("POST", "garage_shop_employee_list", FakeReply::json(employeeRows(0)));
    EmployeeList* s = openList(390);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->list()->shownState(), QStringLiteral("empty"));
    auto* empty = s->list()->emptyState();
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->message(), QStringLiteral("No Employees Found"));
    s->_onSearchChanged(QStringLiteral("zz"));
    later(EmployeeList::kSearchDelayMs);
    ASSERT_TRUE(waitForReplies());
    settle();
    // Typing a search counts as a filter, so the same empty result now gets the other text.
    EXPECT_EQ(s->list()->emptyState()->message(), QStringLiteral("No Employees are currently available"));
    EXPECT_TRUE(bx::test::saveScreenshot(host.get(), QStringLiteral("employee_master/list_empty_390")).size() > 0);
}

TEST_F(EmployeeListTest, AnEmployeeWithoutTheEditRightIsStoppedAndNothingIsSent)
{
    // The login type is stored before the screen opens. It is what brings in the rights check,
    // which an owner does not go through.
    storeLoginType("garage_employee");
    // The reply grants viewing but says nothing of editing, and a right that is not listed counts
    // as refused.
    server.reply("POST", "check_permission",
                 FakeReply::json(R"({"status":1,"permission":[{"id":1,"name":"Employee","permission_type":[{"name":"VIEW EMPLOYEE","check_sub_permission":true}]}]})"));
    EmployeeList* s = openList(1280);
    ASSERT_NE(s, nullptr);
    // value(0) gives a default employee when the list is empty, where operator[] would be out of
    // range.
    const EmployeeListData first = s->listController()->employees.rows.peek().value(0);
    bx::test::run(s->onItemTap(first));
    settle();
    ASSERT_TRUE(toast().has_value());
    EXPECT_EQ(toast()->text, QStringLiteral("Permission Denied: You do not have permission to edit employee. Please contact your administrator."));
    EXPECT_EQ(s->activeWebForm(), nullptr);
    // The second refusal has the same text as the first, so a toast left standing would make the
    // next check pass without a new one.
    bx::OverlayTracker::instance().closeAll(bx::OverlayKind::Toast);
    settle();
    const size_t lists = sent("garage_shop_employee_list");
    bx::test::run(s->onStatusChanged(QStringLiteral("1"), QStringLiteral("Inactive")));
    settle();
    ASSERT_TRUE(toast().has_value());
    EXPECT_EQ(toast()->text, QStringLiteral("Permission Denied: You do not have permission to edit employee. Please contact your administrator."));
    EXPECT_EQ(sent("employee_status_update"), 0u);
    // A refused status change must not reload the list either, since nothing was changed.
    EXPECT_EQ(sent("garage_shop_employee_list"), lists);
    EXPECT_EQ(sent("garage_shop_employee_commission_list"), 0u);
}

TEST_F(EmployeeListTest, AnOwnerEditsInPlaceAndASaveReloadsWithTheFilters)
{
    server.reply("POST", "employee_add_update", FakeReply::json(R"({"status":1})"));
    EmployeeList* s = openList(1280);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(sent("check_permission"), 0u) << "an owner is not checked";
    // The filters are set on the list's state, and the reload after the save has to pick them up
    // from there.
    s->listController()->employees.searchText.set(QStringLiteral("Emp"));
    s->listController()->employees.startDate.set(QDate(2026, 12, 1));
    s->listController()->employees.endDate.set(QDate(2026, 12, 19));
    // Replaced after the rows are in, because the form's edit load asks the same endpoint and
    // needs the full record of one employee.
    server.reply("POST", "garage_shop_employee_list", FakeReply::json(employeeReply()));
    bx::test::run(s->onItemTap(s->listController()->employees.rows.peek().value(0)));
    settle();
    ASSERT_NE(s->activeWebForm(), nullptr) << "the form shows in place of the list";
    EmployeeForm* f = form();
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(waitForReplies());
    settle();
    EXPECT_TRUE(bx::test::waitUntil([&] { return f->controller() && f->controller()->employeeData.peek().has_value(); }));
    settle();
    EXPECT_EQ(f->form()->saveButton()->props().text, QStringLiteral("Update Employee"));
    EXPECT_TRUE(bx::test::saveScreenshot(host.get(), QStringLiteral("employee_master/edit_1280")).size() > 0);

    GenericEmployeeController* c = f->controller();
    // A save needs a photo and a permission choice. Without them the click below would stop at
    // validation and send nothing.
    c->profileImageUrl.set(QStringLiteral("https://cdn.example/p.jpg"));
    c->selectNonePermissions();
    // Counted after the edit load, which used the same endpoint, so that a rise can only come from
    // the reload.
    const size_t before = sent("garage_shop_employee_list");
    f->form()->saveButton()->click();
    ASSERT_TRUE(bx::test::waitUntil([&] { return sent("employee_add_update") == 1; }));
    ASSERT_TRUE(waitForReplies());
    settle();
    ASSERT_TRUE(bx::test::waitUntil([&] { return sent("garage_shop_employee_list") > before; }));
    ASSERT_TRUE(waitForReplies());
    const ordered_json reload = lastFirstPage();
    EXPECT_EQ(reload.value("search", ""), "Emp");
    // The dates travel as year, month and day, whatever form the screen shows them in.
    EXPECT_EQ(reload.value("start_date", ""), "2026-12-01");
    EXPECT_EQ(reload.value("end_date", ""), "2026-12-19");
    settle();
    EXPECT_EQ(s->activeWebForm(), nullptr) << "the saved form goes";
}

TEST_F(EmployeeListTest, NarrowingClosesAnOpenFormAfterTheFrame)
{
    EmployeeList* s = openList(1280);
    ASSERT_NE(s, nullptr);
    bx::test::run(s->onAdd());
    settle();
    ASSERT_NE(s->activeWebForm(), nullptr);
    EXPECT_EQ(form()->form()->saveButton()->props().text, QStringLiteral("Add Employee"));
    EXPECT_FALSE(form()->form()->detailCards()->isVisibleTo(form())) << "unverified: the verification card alone";
    EXPECT_TRUE(bx::test::saveScreenshot(host.get(), QStringLiteral("employee_master/add_unverified_1280")).size() > 0);
    // Crosses from the wide layout, where the form replaces the list, to the narrow one. settle()
    // has to follow, because the form is closed after the frame and not during the resize.
    host->resize(700, 800);
    settle();
    EXPECT_EQ(s->activeWebForm(), nullptr);
    EXPECT_EQ(s->list()->isDesktopLayout(), false);
}

TEST_F(EmployeeListTest, AddCommissionLoadsTheEmployeesCommissionAndOpensTheFormInPlace)
{
    // The reply holds a commission for this employee, which is what makes the form open in edit
    // mode. The service and product lists are answered empty, so their requests do not go without
    // a reply.
    server.reply("POST", "garage_shop_employee_commission_list",
                 FakeReply::json(R"({"status":1,"data":[{"id":1,"username":"Employee 1","service_commission":[{"service_id":2,"service_name":"Wash","commission":"50"}]}]})"));
    server.reply("POST", "service_list", FakeReply::json(R"({"status":1,"services":[],"total_page":1})"));
    server.reply("POST", "vehicle_product_list", FakeReply::json(R"({"status":1,"vehicle_products":[],"total_page":1})"));
    EmployeeList* s = openList(1280);
    ASSERT_NE(s, nullptr);
    bx::test::run(s->_openAddCommission(s->listController()->employees.rows.peek().value(0)));
    settle();
    // The commission controller's own first list page goes beside the one lookup by employee.
    size_t lookups = 0;
    std::string asked;
    for (size_t i = 0; i < sent("garage_shop_employee_commission_list"); ++i) {
        const auto sentBody = body("garage_shop_employee_commission_list", i);
        // The lookup is recognised by its employee_id, which the controller's own list page does
        // not send. Counting the requests without this check would mix the two.
        if (sentBody.contains("employee_id")) {
            ++lookups;
            asked = sentBody.value("employee_id", "");
        }
    }
    ASSERT_EQ(lookups, 1u);
    EXPECT_EQ(asked, "1");
    ASSERT_NE(s->activeWebForm(), nullptr);
    auto* commission = qobject_cast<ManageCommissionForm*>(s->activeWebForm());
    // qobject_cast gives null for a form of another type, so this also proves which form was
    // opened.
    ASSERT_NE(commission, nullptr);
    EXPECT_TRUE(commission->args().isEditMode);
    EXPECT_EQ(commission->args().commissionId, QStringLiteral("1"));
    // The form's service picker must be in the registry while the form is open.
    auto* picker = bx::findOrNull<ServiceSelectionControllerInterface>();
    ASSERT_NE(picker, nullptr);
}

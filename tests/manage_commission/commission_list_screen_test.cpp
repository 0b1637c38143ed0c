// The Manage Commission list on screen: its header and table at 1280 px, the rows' fallbacks
// and badges, the commission details, the empty states of both widths, the search, the dates,
// the row tap and "Add Commission".

#include "tests/manage_commission/commission_screens_support.h"

#include "app/widget/common/action_icon_button.h"
#include "app/widget/common/empty_state_widget.h"
#include "app/widget/date/date_range_picker.h"
#include "app/widget/date/web_preset_dropdown.h"
#include "app/widget/fields/custom_search_field.h"
#include "app/widget/filter/generic_search_filter_row.h"
#include "app/web/widgets/web_page_header.h"
#include "platform/state/async.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>

using namespace commission_screens;

namespace {

// The tests script the server's replies first, then open the list and read its parts by object
// name. The reply has to be in place before the page is pushed, because the first page is
// requested on opening.
class CommissionListScreenTest : public CommissionScreensTest {};

// Builds one service entry of a row. A null argument leaves its key out altogether, so a test can
// check the fallback for a missing field: service(13, nullptr, nullptr, "12.5") has only
// service_id and commission.
ordered_json service(qint64 id, ordered_json name, ordered_json price, ordered_json amount)
{
    ordered_json s{{"service_id", id}};
    if (!name.is_null())
        s["service_name"] = name;
    if (!price.is_null())
        s["service_price"] = price;
    if (!amount.is_null())
        s["commission"] = amount;
    return s;
}

} // namespace

// Each row stands for one kind of data: complete, without a name, role or country code, with an
// empty status and no number, and with the helper's defaults.
TEST_F(CommissionListScreenTest, TheWideListShowsItsHeaderTableAndEachRowsFallbacks)
{
    ordered_json rows = ordered_json::array();
    rows.push_back(row(1, "Ravi Kumar", "ACTIVE", "Mechanic", "9876500011", "+971"));
    rows.push_back(row(2, nullptr, "Inactive", nullptr, "9876500012", nullptr));
    rows.push_back(row(3, "Meena", "", "Washer", nullptr, nullptr));
    rows.push_back(row(4, "Arun", "Pending"));
    scriptRows(rows);
    ManageCommisionList* s = openList(1280);
    ASSERT_NE(s, nullptr);
    GenericManageCommissionList* v = view();
    ASSERT_TRUE(v->isDesktopLayout());
    ASSERT_EQ(v->shownState(), QStringLiteral("rows"));
    ASSERT_EQ(v->model()->rowCount(), 4);

    auto* header = part<WebPageHeader>(s, QStringLiteral("commissionListHeader"));
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->props().title, QStringLiteral("Manage Commission"));
    EXPECT_EQ(header->props().breadcrumbs, (QStringList{"Home", "Employee", "Manage Commission"}));
    ASSERT_NE(v->searchRow(), nullptr);
    EXPECT_EQ(v->searchRow()->searchField()->input()->placeholderText(), QStringLiteral("Search commissions..."));
    EXPECT_EQ(v->searchRow()->width(), 440);
    auto* add = part<NormalButton>(s, QStringLiteral("addCommissionButton"));
    ASSERT_NE(add, nullptr);
    EXPECT_EQ(add->props().text, QStringLiteral("Add Commission"));
    QStringList heads;
    // Collects the titles from the drawn header widget, so the texts and their order are checked
    // together.
    for (auto* l : part<QWidget>(s, QStringLiteral("commissionTableHeader"))->findChildren<QLabel*>(QStringLiteral("columnTitle")))
        heads << l->text();
    EXPECT_EQ(heads, (QStringList{"Employee", "Role", "Status"}));

    struct Case {
        int index;
        const char* name;
        const char* role;
        const char* status;
        QRgb colour;
        const char* phone; // "<none>" without a mobile number
        bool actions;
    };
    // A missing name, role or status gets a placeholder, and a missing country code becomes +91.
    // The badge keeps the status as sent, so "ACTIVE" stays in capitals. Without a number the
    // phone line is absent and both buttons refuse taps.
    const Case cases[] = {
        {0, "Ravi Kumar", "Mechanic", "ACTIVE", 0xFF4CAF50, "+971 9876500011", true},
        {1, "Unknown Employee", "—", "Inactive", 0xFF3E3C98, "+91 9876500012", true},
        {2, "Meena", "Washer", "Select Status", 0xFF757575, "<none>", false},
        {3, "Arun", "Mechanic", "Pending", 0xFFFF9800, "+91 9876500011", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        QWidget* w = card(c.index);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(textOf(w, QStringLiteral("primaryText")), QString::fromUtf8(c.name));
        EXPECT_EQ(textOf(w, QStringLiteral("mainText")), QString::fromUtf8(c.role));
        auto* badge = part<QLabel>(w, QStringLiteral("commissionStatusBadge"));
        ASSERT_NE(badge, nullptr);
        EXPECT_EQ(badge->text(), QString::fromUtf8(c.status));
        // The colour is worked out from the text the badge shows, so the placeholder "Select
        // Status" is covered too. It is not read from painted pixels.
        EXPECT_EQ(ManageCommisionList::_getStatusColor(badge->text()).rgba(), c.colour);
        EXPECT_EQ(textOf(w, QStringLiteral("phoneLine")), QString::fromUtf8(c.phone));
        for (const char* name : {"callButton", "whatsAppButton"}) {
            auto* button = part<ActionIconButton>(w, QString::fromLatin1(name));
            ASSERT_NE(button, nullptr) << name;
            // The buttons exist in every row; without a number they are only switched off.
            EXPECT_EQ(button->takesTaps(), c.actions) << name;
        }
    }
    // The search box takes the focus on the wide list.
    EXPECT_TRUE(bx::test::waitUntil([&] { return QApplication::focusWidget() == v->searchRow()->searchField()->input(); }));
    // Keeps a picture for the eye; the check asks only for a result that is not empty and compares
    // nothing in it.
    EXPECT_TRUE(bx::test::saveScreenshot(host.get(), QStringLiteral("manage_commission/list_1280")).size() > 0);
}

// Opens the details of the first row and then runs the same check after opening, after another
// page and after a change of layout.
TEST_F(CommissionListScreenTest, CommissionDetailsFormatTheAmountsAndStayOpenAcrossRebuildsAndPages)
{
    ordered_json services = ordered_json::array();
    // The three entries cover a price with a comma, a missing name and price, and a price that is
    // no number with a missing amount.
    services.push_back(service(12, "Oil Change", "1,250.50", "200.00"));
    services.push_back(service(13, nullptr, nullptr, "12.5"));
    services.push_back(service(14, "Car Wash", "abc", nullptr));
    ordered_json rows = ordered_json::array();
    rows.push_back(row(1, "Ravi Kumar", "Active", "Mechanic", "9876500011", "+91", services));
    rows.push_back(row(2, "Meena", "Active", "Mechanic", "9876500012", "+91", ordered_json::array(),
                       ordered_json::array({{{"product_id", 31}, {"name", "Brake Pad Set"}, {"commission", "20"}}})));
    const char* endpoint = "garage_shop_employee_commission_list";
    server.replyOnce("POST", endpoint, commission_test::listReply(rows, 2));
    // Two rows rest near the list's end: page 2 is asked at once, and held here.
    ordered_json next = ordered_json::array();
    next.push_back(row(3, "Arun", "Active"));
    auto nextPage = std::make_shared<bx::test::ReplyGate>();
    // One-time replies are used up in order: the first answers page 1, and this one waits for page
    // 2.
    server.replyOnce("POST", endpoint, commission_test::listReply(next, 2).heldBy(nextPage));
    openList(1280);
    GenericManageCommissionList* v = view();
    // Still two rows, because the reply for page 2 is held.
    ASSERT_EQ(v->model()->rowCount(), 2);
    EXPECT_NE(part<QAbstractButton>(card(0), QStringLiteral("commissionDetailsToggle")), nullptr);
    EXPECT_EQ(part<QAbstractButton>(card(1), QStringLiteral("commissionDetailsToggle")), nullptr) << "part entries alone show no details";
    EXPECT_TRUE(parts(card(0), QStringLiteral("serviceCommissionEntry")).isEmpty()) << "closed at first";

    // A click on the drawn header opens the row.
    const QRect at = v->rows()->cardRect(0);
    QWidget* first = card(0);
    QWidget* toggle = part<QAbstractButton>(first, QStringLiteral("commissionDetailsToggle"));
    ASSERT_NE(toggle, nullptr);
    // The click goes to the list's viewport, so the toggle's centre is first taken relative to the
    // card and then moved by the card's corner. A card at (0, 100) with the centre at (300, 20) is
    // clicked at (300, 120).
    const QPoint inCard = toggle->mapTo(first, toggle->rect().center());
    v->rows()->viewport()->update();
    settle();
    QTest::mouseClick(v->rows()->viewport(), Qt::LeftButton, {}, at.topLeft() + inCard);
    settle();
    // The open state is asked for by the row's id "1", not by its position 0, so it does not
    // depend on where the row stands.
    EXPECT_TRUE(v->isExpanded(QStringLiteral("1")));
    EXPECT_TRUE(detailBodies().empty()) << "opening the details is no row tap";
    // Fetches the card anew on each call, because a rebuild may have replaced its widgets. A
    // failed ASSERT in here leaves only the lambda; the test itself goes on.
    const auto check = [&] {
        QWidget* w = card(0);
        const auto entries = parts(w, QStringLiteral("serviceCommissionEntry"));
        ASSERT_EQ(entries.size(), 3);
        struct Line {
            const char* name;
            const char* price;
            const char* amount;
        };
        // Whole amounts lose their decimals and others get two: "200.00" becomes ₹200 and "12.5"
        // becomes ₹12.50. The comma in "1,250.50" is dropped, and missing or unreadable values
        // show ₹0.
        const Line lines[] = {{"Oil Change", "Price: ₹1250.50", "Commission: ₹200"},
                              {"Unknown Service", "Price: ₹0", "Commission: ₹12.50"},
                              {"Car Wash", "Price: ₹0", "Commission: ₹0"}};
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(textOf(entries[i], QStringLiteral("serviceName")), QString::fromUtf8(lines[i].name));
            EXPECT_EQ(textOf(entries[i], QStringLiteral("servicePrice")), QString::fromUtf8(lines[i].price));
            EXPECT_EQ(textOf(entries[i], QStringLiteral("serviceCommission")), QString::fromUtf8(lines[i].amount));
        }
    };
    check();
    EXPECT_TRUE(bx::test::saveScreenshot(host.get(), QStringLiteral("manage_commission/list_details_1280")).size() > 0);

    // The next page and a resize across the breakpoint keep it open.
    ASSERT_TRUE(bx::test::waitUntil([&] { return server.requestsTo(std::string("/api/") + endpoint).size() == 2; }));
    // Released only after the request for page 2 has arrived, so the new row comes in while the
    // details are open.
    nextPage->open();
    idle();
    ASSERT_EQ(v->model()->rowCount(), 3);
    check();
    // At this width the list leaves its desktop layout, yet the same entries and texts must be
    // found.
    host->resize(390, 800);
    idle();
    EXPECT_FALSE(v->isDesktopLayout());
    check();
    host->resize(1280, 800);
    idle();
}

// Only the wide list with just a preset keeps "No commissions found" after filtering. A search
// changes the text at both widths, and on the narrow list a preset does so too.
TEST_F(CommissionListScreenTest, TheEmptyStateTextsFollowTheWidthAndTheFilters)
{
    struct Case {
        int width;
        bool search;
        const char* text;
    };
    const Case cases[] = {{1280, false, "No commissions found"}, {390, false, "No Data found"}, {1280, true, "No Data found"}, {390, true, "No Data found"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + (c.search ? " search" : " preset"));
        scriptRows(ordered_json::array());
        openList(c.width);
        GenericManageCommissionList* v = view();
        ASSERT_EQ(v->shownState(), QStringLiteral("empty"));
        // Checked before the filter is applied, so the text seen afterwards is known to come from
        // the filter.
        EXPECT_EQ(v->emptyState()->message(), QStringLiteral("No commissions found")) << "nothing filtered yet";
        // Calls the view's handlers directly, since the message is under test here and not the
        // search box or the preset menu.
        if (c.search)
            v->_onSearchChanged(QStringLiteral("zz"));
        else
            bx::startDetached(v->applyPreset(QStringLiteral("Today")), QStringLiteral("preset"));
        idle();
        EXPECT_EQ(v->shownState(), QStringLiteral("empty"));
        EXPECT_EQ(v->emptyState()->message(), QString::fromUtf8(c.text));
        // The screen goes before the registry is reset, so no view outlives the controller it
        // reads. The next round then starts with a fresh controller.
        host.reset();
        settle();
        bx::Registry::instance().reset();
        settle();
    }
}

// While the first page is under way the list must not claim to be empty, although it has no rows
// yet.
TEST_F(CommissionListScreenTest, AnEmptyListShowsOnlyTheSpinnerUntilItsFirstPageEnds)
{
    auto gate = std::make_shared<bx::test::ReplyGate>();
    // The reply is held, so the loading state lasts until the gate opens.
    server.reply("POST", "garage_shop_employee_commission_list", commission_test::listReply(ordered_json::array()).heldBy(gate));
    host = std::make_unique<ScreenHost>(QSize(390, 800));
    host->push([] { return new ManageCommisionList; }, QStringLiteral("/manageCommissionList"));
    settle();
    // The request has to be at the server first; before that the state seen might not be the one
    // of a running load.
    ASSERT_TRUE(server.waitForRequests(1));
    settle();
    EXPECT_EQ(view()->shownState(), QStringLiteral("spinner"));
    EXPECT_FALSE(controller()->hasLoaded.peek());
    gate->open();
    idle();
    EXPECT_EQ(view()->shownState(), QStringLiteral("empty"));
}

// Covers two situations: typing while a page is loading, where the keystrokes are merged, and
// typing while nothing runs, where each one sends its own request.
TEST_F(CommissionListScreenTest, SearchRunsPerKeystrokeAndTheLatestTextWins)
{
    // The first page is held while "ravi" is typed.
    auto gate = std::make_shared<bx::test::ReplyGate>();
    // Answers by content: "ravi" gives Ravi Kumar and all else gives Meena, so the row on screen
    // tells which search was answered last. The gate is captured by value and lives as long as the
    // handler.
    server.handle("POST", "garage_shop_employee_commission_list", [gate](const bx::test::ReceivedRequest& r) {
        const auto body = r.json();
        ordered_json rows = ordered_json::array();
        if (QString::fromStdString(body.value("search", "")).toLower() == QStringLiteral("ravi"))
            rows.push_back(row(5, "Ravi Kumar"));
        else
            rows.push_back(row(6, "Meena"));
        FakeReply reply = commission_test::listReply(rows);
        // Only the first load has no search key, so it alone is held.
        return body.contains("search") ? reply : reply.heldBy(gate);
    });
    host = std::make_unique<ScreenHost>(QSize(1280, 800));
    host->push([] { return new ManageCommisionList; }, QStringLiteral("/manageCommissionList"));
    settle();
    ASSERT_TRUE(server.waitForRequests(1));
    GenericManageCommissionList* v = view();
    QLineEdit* box = v->searchRow()->searchField()->input();
    box->setFocus();
    // Four keystrokes arrive while the first page is still held.
    QTest::keyClicks(box, QStringLiteral("ravi"));
    settle();
    // The box starts its text with a capital.
    EXPECT_EQ(v->searchText().peek().toLower(), QStringLiteral("ravi"));
    EXPECT_EQ(controller()->commissions.searchText.peek().toLower(), QStringLiteral("ravi"));
    EXPECT_EQ(listBodies().size(), 1u) << "typed while the first page loads: joined, not sent";
    gate->open();
    idle();
    const auto bodies = listBodies();
    // One request for the first page and one for the final text. Had every keystroke been queued,
    // there would be five.
    ASSERT_EQ(bodies.size(), 2u) << "the latest text runs once after the first page";
    EXPECT_EQ(QString::fromStdString(bodies.back().value("search", "")).toLower(), QStringLiteral("ravi"));
    ASSERT_EQ(v->model()->rowCount(), 1);
    EXPECT_EQ(textOf(card(0), QStringLiteral("primaryText")), QStringLiteral("Ravi Kumar"));

    // With nothing running each keystroke asks at once: the manual clock never moves here, so
    // no delay could pass.
    box->selectAll();
    // The whole text is selected, so this key replaces "ravi" and does not add to it.
    QTest::keyClick(box, Qt::Key_R);
    ASSERT_TRUE(bx::test::waitUntil([&] { return listBodies().size() == 3; })) << "no debounce";
    EXPECT_EQ(QString::fromStdString(listBodies().back().value("search", "")).toLower(), QStringLiteral("r"));
    // The load must end before the next key; a key typed during a load would be merged and not
    // sent at once.
    idle();
    QTest::keyClick(box, Qt::Key_A);
    ASSERT_TRUE(bx::test::waitUntil([&] { return listBodies().size() == 4; }));
    EXPECT_EQ(QString::fromStdString(listBodies().back().value("search", "")).toLower(), QStringLiteral("ra"));
    idle();
}

// Goes to the form and back twice, first with rows in the list and then without, because the
// return reloads only in the second case.
TEST_F(CommissionListScreenTest, ComingBackFromTheFormReloadsOnlyAnEmptyList)
{
    ordered_json rows = ordered_json::array();
    rows.push_back(row(1, "Ravi Kumar"));
    scriptRows(rows);
    openList(1280);
    GenericManageCommissionList* v = view();
    // The scripted reply ignores the search, so the list keeps its row while both the view and the
    // controller hold a search text.
    v->_onSearchChanged(QStringLiteral("ra"));
    idle();
    const size_t before = listBodies().size();
    // Started without waiting, so that the test can look at the open form and then close it
    // itself.
    bx::startDetached(v->addCommission(), QStringLiteral("add"));
    idle();
    ASSERT_NE(form(), nullptr);
    EXPECT_FALSE(form()->args().isEditMode);
    popPage();
    // The box and the controller have separate texts: coming back empties the first and leaves the
    // second, as the check on the controller below shows.
    EXPECT_EQ(v->searchText().peek(), QString()) << "the box starts empty again";
    EXPECT_EQ(listBodies().size(), before) << "a list with rows is not reloaded";
    EXPECT_EQ(controller()->commissions.searchText.peek(), QStringLiteral("ra")) << "the controller keeps its search";

    // With an empty list one silent load without search runs.
    scriptRows(ordered_json::array());
    v->_onSearchChanged(QStringLiteral("zz"));
    idle();
    ASSERT_TRUE(controller()->commissions.rows.peek().isEmpty());
    // Taken after the search for "zz" has finished, so the one extra request is the reload.
    const size_t emptied = listBodies().size();
    bx::startDetached(v->addCommission(), QStringLiteral("add"));
    idle();
    popPage();
    ASSERT_EQ(listBodies().size(), emptied + 1);
    // The key must be missing altogether, although "zz" was searched just before.
    EXPECT_FALSE(listBodies().back().contains("search"));
}

// Sets half a range, opens the picker through the preset menu's callback, and chooses a full range
// in its place.
TEST_F(CommissionListScreenTest, ACustomRangeWithOnlyAStartPreselectsNothingAndAPickedRangeSendsBothDates)
{
    scriptRows(ordered_json::array({row(1, "Ravi Kumar")}));
    openList(1280);
    GenericManageCommissionController* c = controller();
    c->commissions.startDate.set(QDate(2026, 12, 1));
    settle();
    // Counted after the start date was set and things have settled, so only the saved range adds
    // to it.
    const size_t before = listBodies().size();
    auto* dropdown = view()->searchRow()->presetDropdown();
    ASSERT_NE(dropdown, nullptr);
    dropdown->props().onPresetSelected(QStringLiteral("Custom Range"));
    settle();
    DateRangePicker* picker = nullptr;
    // The picker may open as a window of its own or inside the host, so both places are searched.
    // Hidden pickers are skipped, since they are not the one just opened.
    ASSERT_TRUE(bx::test::waitUntil([&] {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* p = top->findChild<DateRangePicker*>(); p && p->isVisible())
                picker = p;
        if (auto* p = host->findChild<DateRangePicker*>(); p && p->isVisible())
            picker = p;
        return picker != nullptr;
    }));
    EXPECT_FALSE(picker->start().isValid()) << "only a start: nothing preselected";
    picker->chooseDay(QDate(2026, 12, 3));
    // The second day chosen closes the range; nothing is to be requested until the save.
    picker->chooseDay(QDate(2026, 12, 9));
    auto* save = part<QAbstractButton>(picker, QStringLiteral("rangeSave"));
    ASSERT_NE(save, nullptr);
    save->click();
    idle();
    // Both dates must go in a single request; setting them one after the other with a load each
    // would give two.
    ASSERT_EQ(listBodies().size(), before + 1) << "one request for the range";
    // The chosen start replaces the 1 December set earlier, and dates are sent as year, month and
    // day.
    EXPECT_EQ(listBodies().back().value("start_date", ""), "2026-12-03");
    EXPECT_EQ(listBodies().back().value("end_date", ""), "2026-12-09");
}

// The row stands for an employee, so its id 5 is used both to ask for the rule set and as the
// form's commission id.
TEST_F(CommissionListScreenTest, ARowTapAsksForItsRuleSetThenOpensTheFormForEditing)
{
    ordered_json services = ordered_json::array({service(12, "Oil Change", "350", "50")});
    scriptRows(ordered_json::array({row(5, "Ravi Kumar", "Active", "Mechanic", "9876500005", "+91", services)}));
    openList(1280);
    GenericManageCommissionList* v = view();
    // The row is opened by keyboard: Down moves to the first row and Return opens it.
    v->rows()->setFocus();
    QTest::keyClick(v->rows(), Qt::Key_Down);
    QTest::keyClick(v->rows(), Qt::Key_Return);
    idle();
    // Exactly one request for the details, with the id sent as a string.
    ASSERT_EQ(detailBodies().size(), 1u);
    EXPECT_EQ(detailBodies()[0], (ordered_json{{"employee_id", "5"}}));
    ManageCommissionForm* f = form();
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->args().isEditMode);
    EXPECT_EQ(f->args().commissionId, std::optional<QString>(QStringLiteral("5")));
    // Waited for, because the title may change only after the form has been shown.
    EXPECT_TRUE(bx::test::waitUntil([&] { return f->form()->title() == QStringLiteral("Update Commission"); }));
    idle();
    EXPECT_TRUE(bx::test::saveScreenshot(host.get(), QStringLiteral("manage_commission/form_update_1280")).size() > 0);
    popPage();

    // "Add Commission" clears the shared controller and opens an add form.
    auto* add = list()->findChild<NormalButton*>(QStringLiteral("addCommissionButton"));
    // The controller has just served an edit, and the add form uses the same one. Employee and
    // edit mode must therefore be cleared, or the new form would start with the previous employee.
    QTest::mouseClick(add, Qt::LeftButton);
    idle();
    ASSERT_NE(form(), nullptr);
    EXPECT_FALSE(form()->args().isEditMode);
    EXPECT_FALSE(form()->args().commissionId.has_value());
    EXPECT_FALSE(controller()->selectedEmployee.peek().has_value());
    EXPECT_FALSE(controller()->isEditMode.peek());
    EXPECT_EQ(form()->form()->title(), QStringLiteral("Add Commission"));
}

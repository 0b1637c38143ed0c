// The role menus as built, and the filter that hides rows for the branch, the GST setting and
// the signed-in employee's rights.

#include "tests/web_shell/web_shell_support.h"

#include "app/web/web_menu_data.h"
#include "app/widget/controller/garageshopcontroller/garage_emp_home_controller.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace web_shell;
using permissions_test::FakeBranchHolder;
using permissions_test::FakeProfileHolder;

namespace {

class MenuDataTest : public ShellTest {};

// Sets only the label and the route. Without a route the filter has just the label to find a right
// by, which the tests below rely on.
WebNavItem row(const char* label, std::optional<QString> route = std::nullopt)
{
    WebNavItem item;
    item.label = QString::fromUtf8(label);
    item.route = std::move(route);
    return item;
}

WebNavItem groupOf(const char* label, QList<WebNavItem> children)
{
    WebNavItem item = row(label);
    item.children = std::move(children);
    return item;
}

// The order counts, since the lists are compared as a whole. "---" is how a divider shows up among
// the labels, and it is one of the eighteen entries.
const QStringList kGarageTop{"Home",         "Marketplace",  "My Cart",          "My Wishlist", "App Share", "Download App",
                             "Dashboard",    "---",          "WhatsApp Integration", "WhatsApp Connect", "WhatsApp Chats",
                             "Transaction",  "Report",       "Employee",         "Account Master", "Integration", "Settings", "Others"};

} // namespace

TEST_F(MenuDataTest, TheGarageOwnerMenuHasItsEighteenRowsAndRegistersTheBusinessHome)
{
    // Building the menu is what registers the controller: it must be absent before the call and
    // present after it. The first check keeps a registration left from elsewhere from making the
    // second one pass.
    EXPECT_FALSE(bx::isRegistered<GarageEmpHomeController>());
    const QList<WebNavItem> menu = WebMenuData::getGarageNavItems();
    EXPECT_TRUE(bx::isRegistered<GarageEmpHomeController>());
    EXPECT_EQ(labels(menu), kGarageTop);

    const WebNavItem* home = findRow(menu, "Home");
    // The pointer leads into the menu list, so the list has to stay alive and unchanged while it
    // is used. The assertion stops the test before a null pointer is read.
    ASSERT_TRUE(home);
    EXPECT_TRUE(home->initiallyExpanded);
    EXPECT_EQ(labels(home->children), (QStringList{"Job Card", "Reminder", "Appointment", "Inquiry", "Salesmen Access", "Order"}));
    // The Home rows take their tab numbers from their position, starting at 100: "Job Card" is 100
    // and "Order", the sixth, is 105. Inserting a row moves the numbers after it.
    for (int i = 0; i < home->children.size(); ++i)
        EXPECT_EQ(home->children[i].tabIndex, 100 + i);
    EXPECT_EQ(findRow(menu, "Marketplace")->tabIndex, 1);
    EXPECT_EQ(findRow(menu, "Dashboard")->tabIndex, 4);
    EXPECT_EQ(findRow(menu, "WhatsApp Integration")->assetIcon, QStringLiteral(":/assets/images/whatsapp.png"));
    // A route is compared as plain text and need not look like a path; this one is written like a
    // constructor call and must match letter for letter.
    EXPECT_EQ(findRow(menu, "Group Manage")->route, QStringLiteral("const AccountGroupListScreen()"));
    EXPECT_EQ(childLabels(menu, "Settings"), (QStringList{"Profile", "Business Profile", "Branch List", "Account Setting", "Invoice Setting",
                                                           "Voucher Number Setting"}));
    // The Integration rows carry no action.
    EXPECT_FALSE(findRow(menu, "SMS Integration")->onTap);
    EXPECT_FALSE(findRow(menu, "Email Integration")->onTap);
    // The label occurs twice in this menu, so a label alone does not identify a row.
    EXPECT_EQ(countRows(menu, "Employee Report"), 2);
    EXPECT_EQ(findRow(menu, "Employee Manage")->route, QStringLiteral("/employeelist"));
}

TEST_F(MenuDataTest, GstOffTakesBothGstExpenseRowsAlsoBeforeTheSettingsArrive)
{
    // No accounting settings registered: GST counts as on.
    QList<WebNavItem> menu = WebMenuData::filterNavItemsForEmployee(WebMenuData::getGarageNavItems());
    // The counts include the GST rows. With GST off each of the two groups is one shorter, 9 to 8
    // and 14 to 13.
    EXPECT_EQ(childLabels(menu, "Transaction").size(), 9);
    EXPECT_EQ(childLabels(menu, "Report").size(), 14);

    // Registered, not loaded yet: is_gst starts at 0.
    bx::put(new AccountSettingController);
    // The menu is built and filtered again after each change, because a filtered list is a plain
    // value and does not follow the setting later on.
    menu = WebMenuData::filterNavItemsForEmployee(WebMenuData::getGarageNavItems());
    // "Expenses Entry" stays although "Expenses" goes: the rows are matched by their whole label,
    // not by how it begins.
    EXPECT_EQ(childLabels(menu, "Transaction"),
              (QStringList{"Quick Entry", "Cash Entry", "Bank Entry", "Expenses Entry", "Sales Invoice", "Purchase Entry",
                           "Credit Note & Debit Note Entry", "Journal Entry"}));
    EXPECT_EQ(childLabels(menu, "Report").size(), 13);
    EXPECT_FALSE(findRow(menu, "Expenses"));
    EXPECT_FALSE(findRow(menu, "GST Expenses"));

    bx::find<AccountSettingController>()->isGst.set(1);
    menu = WebMenuData::filterNavItemsForEmployee(WebMenuData::getGarageNavItems());
    EXPECT_TRUE(findRow(menu, "Expenses"));
    EXPECT_TRUE(findRow(menu, "GST Expenses"));
    // Only 1 has switched GST on here. 0 and 2 both hide the rows, so the setting must not be
    // treated as a plain yes or no where every nonzero value means on.
    bx::find<AccountSettingController>()->isGst.set(2);
    EXPECT_FALSE(findRow(WebMenuData::filterNavItemsForEmployee(WebMenuData::getGarageNavItems()), "GST Expenses"));
}

TEST_F(MenuDataTest, OffTheMainBranchNoMenuOffersTheBranchList)
{
    FakeBranchHolder branches;
    branches.active.set(subBranch());
    // The three builders are static functions of the same type, so one loop can call each and put
    // its menu through the same filter.
    for (const auto& build : {&WebMenuData::getGarageNavItems, &WebMenuData::getShopNavItems, &WebMenuData::getUsedVehicleDealerNavItems}) {
        const QList<WebNavItem> menu = WebMenuData::filterNavItemsForEmployee(build());
        EXPECT_FALSE(findRow(menu, "Branch List"));
    }
    // The garage owner's six Settings rows become five, so nothing but the branch list was taken.
    EXPECT_EQ(childLabels(WebMenuData::filterNavItemsForEmployee(WebMenuData::getGarageNavItems()), "Settings").size(), 5);

    // A business that is itself a branch, on its main branch.
    branches.active.set(permissions_test::branch(1, "main"));
    // With the main branch active and no business profile yet, the row is back. This has to be
    // checked before the profile is filled in below.
    EXPECT_TRUE(findRow(WebMenuData::filterNavItemsForEmployee(WebMenuData::getGarageNavItems()), "Branch List"));
    FakeProfileHolder profile;
    GetAllProfileProfileBussinessProfileData business;
    // A main branch id in the business profile marks the business as a branch of another one. That
    // hides the row by itself, even though the active branch is still the main one.
    business.mainBranchId = bx::json::AnyValue(nlohmann::ordered_json(3));
    profile.data = {business};
    EXPECT_FALSE(findRow(WebMenuData::filterNavItemsForEmployee(WebMenuData::getGarageNavItems()), "Branch List"));
}

TEST_F(MenuDataTest, AnEmployeeSeesOnlyTheRowsOfRightsGranted)
{
    // Each right taken away removes one row: "ADD TO CART" hides "My Cart", and "CONTACT US" hides
    // a row inside "Others". The group itself stays, because four of its rows are left.
    employeeWith(without(allMenuRights(), {"VIEW MARKETPLACE", "ADD TO CART", "ADD TO WISHLIST", "VIEW DASHBOARD", "CONTACT US"}));
    const QList<WebNavItem> menu = WebMenuData::filterNavItemsForEmployee(WebMenuData::getEmployeeNavItems());
    EXPECT_EQ(labels(menu), (QStringList{"Home", "App Share", "Download App", "---", "Settings", "Others"}));
    EXPECT_EQ(childLabels(menu, "Others"), (QStringList{"Bank Details", "Privacy & Security", "Terms & Conditions", "Refer & Earn Rewards"}));
    EXPECT_EQ(childLabels(menu, "Settings"), (QStringList{"Profile", "Notification Setting"}));
}

TEST_F(MenuDataTest, AnEmployeeWithoutJobCardAndOrderKeepsTheOtherHomeRows)
{
    // Only the two rows tied to these rights go. The other Home rows ask for no right, so they
    // remain whatever the employee has been granted.
    employeeWith(without(allMenuRights(), {"ADD JOB CARD", "VIEW ORDER"}));
    const QList<WebNavItem> menu = WebMenuData::filterNavItemsForEmployee(WebMenuData::getEmployeeNavItems());
    EXPECT_EQ(childLabels(menu, "Home"), (QStringList{"Reminder", "Appointment", "Inquiry", "Salesmen Access"}));
    // The shop employee's Home group has no Appointment and no Salesmen Access.
    EXPECT_EQ(childLabels(WebMenuData::filterNavItemsForEmployee(WebMenuData::getShopEmployeeNavItems()), "Home"),
              (QStringList{"Reminder", "Inquiry"}));
}

TEST_F(MenuDataTest, RightsFailClosedWhileLoadingAndBeforeThePermissionControllerExists)
{
    // What is left when no right is known: rows that need none, and groups that still hold such a
    // row. "Settings" survives through "Notification Setting", while "Others" loses its last row
    // and goes with it.
    const QStringList unnamedOnly{"Home", "App Share", "Download App", "---", "Settings"};
    storeLoginType("garage_employee");
    // No permission controller registered yet: the stored login type already says employee.
    QList<WebNavItem> menu = WebMenuData::filterNavItemsForEmployee(WebMenuData::getEmployeeNavItems());
    EXPECT_EQ(labels(menu), unnamedOnly);
    EXPECT_EQ(childLabels(menu, "Home"), (QStringList{"Reminder", "Appointment", "Inquiry", "Salesmen Access"}));
    EXPECT_EQ(childLabels(menu, "Settings"), QStringList{"Notification Setting"});

    // Registered, rights still on their way.
    auto gate = std::make_shared<ReplyGate>();
    // The reply has to be set up before the controller is created, since creating it sends the
    // request. The gate holds the answer back, which keeps the controller in its loading state for
    // as long as the test needs.
    server.reply("POST", "check_permission", FakeReply::json(R"({"status":1,"permission":[]})").heldBy(gate));
    auto* rights = bx::put(new EmployeePermissionController);
    // Waiting for the request makes sure that the next check really runs while the rights are on
    // their way.
    ASSERT_TRUE(server.waitForRequests(1));
    EXPECT_EQ(labels(WebMenuData::filterNavItemsForEmployee(WebMenuData::getEmployeeNavItems())), unnamedOnly);
    gate->open();
    // Opening the gate does not mean the answer has been handled yet, so the test waits for the
    // loading flag to drop. The granted list is empty, and the menu must then look the same as
    // during loading.
    ASSERT_TRUE(waitUntil([&] { return !rights->isLoadingPermissions.peek(); }));
    EXPECT_EQ(labels(WebMenuData::filterNavItemsForEmployee(WebMenuData::getEmployeeNavItems())), unnamedOnly);
}

TEST_F(MenuDataTest, OwnersKeepEveryRowWhateverThePermissionControllerSays)
{
    storeLoginType("garage");
    auto gate = std::make_shared<ReplyGate>();
    // Both the held reply and its empty list would hide rows from an employee. With the owner's
    // login type neither may have an effect, so the full eighteen rows are expected.
    server.reply("POST", "check_permission", FakeReply::json(R"({"status":1,"permission":[]})").heldBy(gate));
    bx::put(new EmployeePermissionController);
    const QList<WebNavItem> menu = WebMenuData::filterNavItemsForEmployee(WebMenuData::getGarageNavItems());
    EXPECT_EQ(labels(menu), kGarageTop);
    EXPECT_EQ(childLabels(menu, "Home").size(), 6);
    gate->open();
    EXPECT_TRUE(WebMenuData::filterNavItemsForEmployee({}).isEmpty());
}

TEST_F(MenuDataTest, ARouteRightBeatsTheLabelsAndEmptyGroupsGo)
{
    // With this single right the groups are emptied from the inside out: "Inner" loses "Dashboard"
    // and goes, which leaves "Home" without rows after "Order" has gone too, so "Home" also
    // disappears. "Report" loses its only row because "CASH REPORT" is not granted.
    employeeWith({"ADD JOB CARD"});
    const QList<WebNavItem> items{row("Job Card", QStringLiteral("/cashReport")), row(" job card "),
                                  groupOf("Report", {row("Cash Report", QStringLiteral("/cashReport"))}),
                                  groupOf("Home", {row("Order"), groupOf("Inner", {row("Dashboard")})})};
    // The route's "CASH REPORT" decides the first row; the second finds "ADD JOB CARD" by its trimmed upper-case label.
    EXPECT_EQ(labels(WebMenuData::filterNavItemsForEmployee(items)), QStringList{" job card "});
}

TEST_F(MenuDataTest, DividersAtTheStartTwiceOrAtTheEndAreDropped)
{
    const WebNavItem d = WebNavItem::divider();
    struct Case {
        QList<WebNavItem> in;
        QStringList out;
    };
    // An employee login without a permission controller hides "Dashboard", which needs a right,
    // and keeps "A" and "B", which need none. This lets the cases remove a row next to a divider.
    storeLoginType("shop_employee");
    // Dividers are judged by the rows that remain, not by the list as given. In the first case the
    // leading one goes, the two in the middle become one and the last one is dropped, which leaves
    // A, ---, B.
    const QList<Case> cases{
        {{d, row("A"), d, d, row("B"), d}, {"A", "---", "B"}},
        {{row("A"), d, row("Dashboard")}, {"A"}},                    // the divider ended up last
        {{row("A"), d, row("Dashboard"), row("B")}, {"A", "---", "B"}}, // only a dropped row between: the divider stays
        {{d}, {}},
        {{}, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(labels(WebMenuData::filterNavItemsForEmployee(c.in)), c.out);
}

TEST_F(MenuDataTest, LabelsMapToRightsTrimmedInAnyCase)
{
    // The rights cannot be worked out from the labels: "Day Book Report" needs "DAY BOOK", whereas
    // "Payable" needs "PAYABLE REPORT". An empty entry means that the row needs no right and is
    // shown to every employee.
    const QList<std::pair<const char*, std::optional<const char*>>> table{
        {"Dashboard", "VIEW DASHBOARD"},   {" marketplace ", "VIEW MARKETPLACE"}, {"My Cart", "ADD TO CART"},
        {"my wishlist", "ADD TO WISHLIST"}, {"Buy/Sell", "BUY VEHICLE"},         {"Job Card", "ADD JOB CARD"},
        {"Order", "VIEW ORDER"},           {"Employee Manage", "VIEW EMPLOYEE"},  {"Day Book Report", "DAY BOOK"},
        {"Payable", "PAYABLE REPORT"},     {"Receivable", "RECEIVABLE REPORT"},   {"Customer", "VIEW CUSTOMER"},
        {"Vehicle", "VIEW VEHICLE"},       {"Group Manage", "GROUP MANAGE"},      {"account setting", "ACCOUNT SETTING"},
        {"Refer & Earn Rewards", "REFER & EARN REWARDS"}, {"Reminder", std::nullopt}, {"Notification Setting", std::nullopt},
        {"SMS Setting", std::nullopt},     {"", std::nullopt},
    };
    for (const auto& [label, name] : table) {
        // The name is turned into a QString before the comparison, so the texts are compared and
        // an empty entry stays different from an empty name.
        const std::optional<QString> expected = name ? std::optional<QString>(QString::fromLatin1(*name)) : std::nullopt;
        EXPECT_EQ(WebMenuData::_mapLabelToPermission(QString::fromLatin1(label)), expected) << label;
    }
}

TEST_F(MenuDataTest, TheShopMenusDifferWhereTheyShould)
{
    const QList<WebNavItem> shop = WebMenuData::getShopNavItems();
    EXPECT_EQ(labels(shop).size(), 18);
    EXPECT_EQ(childLabels(shop, "Home"), (QStringList{"Job Card", "Reminder", "Inquiry", "Salesmen Access", "Order"}));
    EXPECT_EQ(childLabels(shop, "Report").size(), 17);
    EXPECT_EQ(childLabels(shop, "Settings").size(), 11);
    EXPECT_EQ(childLabels(WebMenuData::getShopEmployeeNavItems(), "Home"), (QStringList{"Job Card", "Reminder", "Inquiry", "Order"}));
    // The tab number follows the position here as well: "Order" is the fourth row of this shorter
    // Home group and gets 103, where the garage owner's menu gives it 105. The temporary menu
    // lives until the end of the statement, so reading through the pointer is fine here, but the
    // pointer must not be kept.
    EXPECT_EQ(findRow(WebMenuData::getShopEmployeeNavItems(), "Order")->tabIndex, 103);
    // Rows that open a page without naming it are never shown active.
    for (const char* label : {"Partner", "Notification Setting", "GST Expenses", "Expenses Entry"})
        EXPECT_FALSE(findRow(shop, label)->route) << label;
    // The search starts from the children of "Report", so a row called "Register" elsewhere in the
    // menu would not be picked up.
    const WebNavItem* registers = findRow(findRow(shop, "Report")->children, "Register");
    ASSERT_TRUE(registers);
    // The first two rows are skipped; the check is for those from the third on.
    for (const WebNavItem& note : registers->children.mid(2))
        EXPECT_FALSE(note.route) << note.label->toStdString();

    // The menu was built before GST is switched off, and the rows still go. The setting is
    // therefore read while filtering, not while building.
    gst(0);
    const QList<WebNavItem> filtered = WebMenuData::filterNavItemsForEmployee(shop);
    EXPECT_FALSE(findRow(filtered, "GST Expenses"));
    EXPECT_FALSE(findRow(filtered, "Expenses"));
    EXPECT_TRUE(findRow(filtered, "Expenses Entry"));
}

TEST_F(MenuDataTest, TheDealerMenuHasAPlainHomeAndNoCart)
{
    const QList<WebNavItem> dealer = WebMenuData::getUsedVehicleDealerNavItems();
    EXPECT_EQ(labels(dealer), (QStringList{"Home", "Marketplace", "Buy/Sell", "App Share", "Download App", "Dashboard", "---",
                                           "WhatsApp Integration", "WhatsApp Connect", "WhatsApp Chats", "Transaction", "Report", "Employee",
                                           "Account Master", "Integration", "Settings", "Others"}));
    // Home has no children in this menu, so it carries its own tab number and action, where the
    // garage and shop menus have a group.
    const WebNavItem* home = findRow(dealer, "Home");
    EXPECT_FALSE(home->isGroup());
    EXPECT_EQ(home->tabIndex, 0);
    EXPECT_EQ(findRow(dealer, "Buy/Sell")->tabIndex, 2);
    // A route is set first so that the reset can be seen: tapping Home must clear it, or the
    // nested page would still count as the active one.
    WebMenuData::activeNestedRoute.set(QStringLiteral("/cashReport"));
    home->onTap();
    EXPECT_EQ(WebMenuData::activeNestedRoute.peek(), QString());

    gst(0);
    const QList<WebNavItem> filtered = WebMenuData::filterNavItemsForEmployee(dealer);
    // The same counts as in the garage menu with GST off: 8 and 13.
    EXPECT_EQ(childLabels(filtered, "Transaction").size(), 8);
    EXPECT_EQ(childLabels(filtered, "Report").size(), 13);
    EXPECT_EQ(childLabels(filtered, "Settings").size(), 6);
}

/*
 * Builds the desktop menus as trees of WebNavItem and prunes them for the current user. Small
 * builders pair a label and icon with a tap closure, group functions assemble the rows, and a Menu
 * value picks the garage or shop variant. The public getters make sure the home controller is
 * registered and then return a new list. filterNavItemsForEmployee gathers the login type, rights,
 * branch and GST state and filters such a list recursively. titleOfRoute reads the same menus as a
 * table from route to label, so changing a label here can also change a page title.
 */
#include "app/web/web_menu_data.h"

#include "app/controllers/employee_permission_controller.h"
#include "app/web/route_screens.h"
#include "app/core/constants.h"
#include "app/utils/helper/app_download_links.h"
#include "app/utils/helper/app_share_helper.h"
#include "app/utils/helper/branch_change_helper.h"
#include "app/utils/helper/employee_helper.h"
#include "app/utils/helper/report_force_refresh_helper.h"
#include "app/utils/navigation/app_navigation.h"
#include "app/utils/navigation/navigation_helper.h"
#include "app/widget/common/screen_glyphs.h"
#include "app/widget/app_colors.h"
#include "app/widget/controller/garageshopcontroller/garage_emp_home_controller.h"
#include "app/widget/dialog/app_dialog_helper.h"
#include "app/widget/dialog/custom_logout_dialog.h"
#include "app/widget/screen/account/controllers/account_setting_controller.h"
#include "platform/navigation/navigation.h"
#include "platform/navigation/navigator.h"
#include "platform/store/key_value_store.h"
#include "platform/state/async.h"
#include "platform/state/registry.h"

#include <QCoroTask>
#include <QHash>
#include <QPointer>

#include <exception>

// An alias, not a copy: setting it through either class changes the one value both of them show.
bx::Rx<QString>& WebMenuData::activeNestedRoute = NavigationHelper::activeNestedRoute;

namespace {

using Action = std::function<void()>;

// The ":/" prefix makes this a Qt resource path, read from the resources built into the program
// and not from disk.
const QString kWhatsAppImage = QStringLiteral(":/assets/images/whatsapp.png");

// For rows that open no route of their own: the owner and dealer menus reset the active route on
// such a tap, while the employee menus leave it as it was.
void clearActive() { WebMenuData::activeNestedRoute.set(QString()); }

// Starts the navigation without waiting for it to finish, so a caller that goes on to refresh does
// so independently of the page's opening. Without an id no particular navigator is asked for.
void openRoute(const QString& route, std::optional<int> id = std::nullopt, const QVariant& arguments = {})
{
    bx::startDetached(AppNavigation::toNamed(route, arguments, id), QStringLiteral("open ") + route);
}

void refresh(const QString& route)
{
    bx::startDetached(ReportForceRefreshHelper::refreshByRoute(route), QStringLiteral("refresh ") + route);
}

// The closure holds its own copy of the route, since it runs long after the builder that made the
// row has returned.
Action open(const QString& route)
{
    return [route] { openRoute(route); };
}

Action openIn1(const QString& route)
{
    return [route] { openRoute(route, bx::Navigation::NestedId); };
}

// The page is asked for first and the refresh is started right after; neither waits for the other.
// The navigator id is worked out at the tap from the captured flag.
Action openAndRefresh(const QString& route, bool inNavigator1 = false)
{
    return [route, inNavigator1] {
        openRoute(route, inNavigator1 ? std::optional<int>(bx::Navigation::NestedId) : std::nullopt);
        refresh(route);
    };
}

// Refreshes two routes in one tap: first the entry page, then the register. For the garage's
// "Credit Note With Stock" register these are "/creditNoteWithStock" and
// "/creditNoteWithStockRegisterReport".
Action openRegisterAndRefresh(const QString& route, const QString& entryRoute)
{
    return [route, entryRoute] {
        openRoute(route);
        refresh(entryRoute);
        refresh(route);
    };
}

// Pages that have no route of their own open under their page name.
Action openPage(const QString& pageName)
{
    // The name is copied into the tap closure and again into the page factory, because the
    // detached navigation may call the factory later. placeholderPage looks among the registered
    // screens first, so a feature that registers under this same name replaces the pending page.
    return [pageName] {
        bx::startDetached(AppNavigation::to([pageName] { return AppPages::placeholderPage(pageName); }, pageName),
                          QStringLiteral("open ") + pageName);
    };
}

// The business home holds no login type yet, so the pages get their defaults.
Action attendance()
{
    return [] { openRoute(QStringLiteral("/attendance"), bx::Navigation::NestedId, QVariantMap{{QStringLiteral("userType"), QStringLiteral("employee")}}); };
}

// The isEmployee argument is what sets this apart from the owners' Profile row, which opens the
// same route without arguments.
Action employeeProfile()
{
    return [] { openRoute(QStringLiteral("/profile"), bx::Navigation::NestedId, QVariantMap{{QStringLiteral("isEmployee"), true}}); };
}

// Straight into navigator 1: the page has no right of its own to check.
Action notificationSettings()
{
    return [] {
        bx::startDetached(bx::Navigation::toNamed(QStringLiteral("/notificationSetting"),
                                                         QVariantMap{{QStringLiteral("loginType"), QString()}}, bx::Navigation::NestedId),
                          QStringLiteral("open /notificationSetting"));
    };
}

// The name is captured as an optional, so "no name" reaches the share helper as such. The dealer
// menu is the one that passes a name.
Action share(std::optional<QString> businessName, bool clearing)
{
    return [businessName, clearing] {
        if (clearing)
            clearActive();
        bx::startDetached(AppShareHelper::shareApp(businessName), QStringLiteral("share app"));
    };
}

Action download(bool clearing)
{
    return [clearing] {
        if (clearing)
            clearActive();
        // The root is asked for at the tap, not when the menu is built, so the dialog gets the
        // root of that moment.
        bx::startDetached(AppDownloadHelper::showDownloadDialog(bx::Navigation::root()), QStringLiteral("download dialog"));
    };
}

// Row builders.

WebNavItem tab(const QString& label, const QString& icon, int tabIndex, Action onTap = {})
{
    // A tab row carries an index and sets no route, so the employee filter can judge it by its
    // label alone.
    WebNavItem item;
    item.label = label;
    item.icon = icon;
    item.tabIndex = tabIndex;
    item.onTap = std::move(onTap);
    return item;
}

// The route stored on the row is what the filter and the title table read; the tap uses whatever
// onTap captured. The two are separate, so a caller that changes one must change the other.
WebNavItem routed(const QString& label, const QString& icon, const QString& route, Action onTap)
{
    WebNavItem item;
    item.label = label;
    item.icon = icon;
    item.route = route;
    item.onTap = std::move(onTap);
    return item;
}

// A row that opens a page it does not name, or runs an action (none: a row without action).
// The shop's Email and SMS settings are not configurable here yet: the row says so.
Action settingInfo(const QString& title, const QString& message)
{
    return [title, message] { WebMenuData::showSettingInfo(title, message); };
}

// Sets no route, so the row adds no title and the filter goes by its label. onTap may be empty,
// and calling an empty std::function throws, so test it before running it.
WebNavItem action(const QString& label, const QString& icon, Action onTap = {})
{
    WebNavItem item;
    item.label = label;
    item.icon = icon;
    item.onTap = std::move(onTap);
    return item;
}

// Takes the children by value and moves them in. Groups start closed unless told otherwise; the
// Home group is the one that asks to start open.
WebNavItem group(const QString& label, const QString& icon, QList<WebNavItem> children, bool initiallyExpanded = false)
{
    WebNavItem item;
    item.label = label;
    item.icon = icon;
    item.children = std::move(children);
    item.initiallyExpanded = initiallyExpanded;
    return item;
}

// The usual business row: one string serves as the row's route, the page to open and the key to
// refresh, so the three cannot drift apart.
WebNavItem report(const QString& label, const QString& icon, const QString& route)
{
    return routed(label, icon, route, openAndRefresh(route));
}

// The menus, by group.

enum class Menu { Garage, Shop };

WebNavItem homeGroup(const QList<std::pair<QString, QString>>& rows)
{
    QList<WebNavItem> children;
    // The index is 100 plus the row's position, which keeps these tabs apart from the low numbers
    // of the main tabs. It names a place in this menu and not a page, so inserting or moving a row
    // renumbers those after it.
    for (int i = 0; i < rows.size(); ++i)
        children.append(tab(rows[i].first, rows[i].second, 100 + i));
    return group(QStringLiteral("Home"), QStringLiteral("home_outlined"), children, true);
}

// Job Card gets 100, Reminder 101, Appointment 102, Inquiry 103, Salesmen Access 104 and Order
// 105.
WebNavItem garageHome()
{
    return homeGroup({{QStringLiteral("Job Card"), QStringLiteral("assignment")},
                      {QStringLiteral("Reminder"), QStringLiteral("notifications_outlined")},
                      {QStringLiteral("Appointment"), QStringLiteral("calendar_month_outlined")},
                      {QStringLiteral("Inquiry"), QStringLiteral("person_add_outlined")},
                      {QStringLiteral("Salesmen Access"), QStringLiteral("key_outlined")},
                      {QStringLiteral("Order"), QStringLiteral("receipt_long_outlined")}});
}

WebNavItem shopHome(bool employee)
{
    QList<std::pair<QString, QString>> rows{{QStringLiteral("Job Card"), QStringLiteral("assignment")},
                                            {QStringLiteral("Reminder"), QStringLiteral("notifications_outlined")},
                                            {QStringLiteral("Inquiry"), QStringLiteral("person_add_outlined")}};
    // Leaving this row out moves the next one up: Order is 104 for the shop owner and 103 for the
    // shop's employee, so a reader of the index must know which menu is in use.
    if (!employee)
        rows.append({QStringLiteral("Salesmen Access"), QStringLiteral("key_outlined")});
    rows.append({QStringLiteral("Order"), QStringLiteral("receipt_long_outlined")});
    return homeGroup(rows);
}

// Without clearing the row gets an empty Action and relies on its tab index alone.
WebNavItem marketplace(bool clearing)
{
    return tab(QStringLiteral("Marketplace"), QStringLiteral("storefront_outlined"), 1, clearing ? Action(clearActive) : Action());
}

WebNavItem myCart()
{
    return routed(QStringLiteral("My Cart"), QStringLiteral("shopping_cart_outlined"), QStringLiteral("/cart"), open(QStringLiteral("/cart")));
}

WebNavItem myWishlist()
{
    return routed(QStringLiteral("My Wishlist"), QStringLiteral("favorite_border"), QStringLiteral("/wishlist"),
                  open(QStringLiteral("/wishlist")));
}

WebNavItem appShare(std::optional<QString> businessName, bool clearing)
{
    return action(QStringLiteral("App Share"), QStringLiteral("share_outlined"), share(std::move(businessName), clearing));
}

WebNavItem downloadApp(bool clearing)
{
    return action(QStringLiteral("Download App"), QStringLiteral("laptop_chromebook_rounded"), download(clearing));
}

WebNavItem dashboard(bool clearing)
{
    // Index 4 is fixed and does not depend on the row's place in the menu; the owner, employee and
    // dealer menus share it.
    return tab(QStringLiteral("Dashboard"), QStringLiteral("dashboard_outlined"), 4, clearing ? Action(clearActive) : Action());
}

QList<WebNavItem> whatsAppRows()
{
    WebNavItem integration = routed(QStringLiteral("WhatsApp Integration"), QString(), QStringLiteral("/whatsappIntegration"),
                                    open(QStringLiteral("/whatsappIntegration")));
    // routed stored an empty icon name. Resetting it leaves the row with no named icon at all, so
    // the asset image is its one picture.
    integration.icon.reset();
    integration.assetIcon = kWhatsAppImage;
    return {integration,
            routed(QStringLiteral("WhatsApp Connect"), QStringLiteral("qr_code_scanner"), QStringLiteral("/whatsappWebConnect"),
                   open(QStringLiteral("/whatsappWebConnect"))),
            routed(QStringLiteral("WhatsApp Chats"), QStringLiteral("chat_outlined"), QStringLiteral("/whatsappChats"),
                   open(QStringLiteral("/whatsappChats")))};
}

WebNavItem transactionGroup(Menu menu)
{
    const bool shop = menu == Menu::Shop;
    // The shop names no route on four rows and opens them in navigator 1.
    const auto entry = [shop](const QString& label, const QString& icon, const QString& route) {
        if (!shop)
            return report(label, icon, route);
        // As the row has no route, the filter has to recognise the shop's "GST Expenses" by its
        // label, and the row gives titleOfRoute nothing.
        return action(label, icon, openAndRefresh(route, true));
    };
    // Rows made with report are the same in both menus, while those made with entry differ. Sales
    // and purchase entries sit one level deeper, in groups whose label may equal that of a row
    // inside, as "Sales Invoice" does.
    return group(
        QStringLiteral("Transaction"), shop ? QStringLiteral("receipt_long_rounded") : QStringLiteral("receipt_long"),
        {report(QStringLiteral("Quick Entry"), QStringLiteral("flash_on_rounded"), QStringLiteral("/quickEntry")),
         report(QStringLiteral("Cash Entry"), QStringLiteral("account_balance_wallet_rounded"), QStringLiteral("/cashEntry")),
         report(QStringLiteral("Bank Entry"), QStringLiteral("account_balance_wallet_rounded"), QStringLiteral("/bankEntry")),
         entry(QStringLiteral("GST Expenses"), QStringLiteral("receipt_rounded"), QStringLiteral("/gstExpenseEntry")),
         entry(QStringLiteral("Expenses Entry"), QStringLiteral("receipt_rounded"), QStringLiteral("/expenseEntry")),
         group(QStringLiteral("Sales Invoice"), QStringLiteral("point_of_sale_rounded"),
               {report(QStringLiteral("Sales Invoice"), QStringLiteral("receipt_rounded"), QStringLiteral("/salesEntry")),
                entry(QStringLiteral("Estimate/Sales Order"), QStringLiteral("assignment"), QStringLiteral("/estimateSaleEntry"))}),
         group(QStringLiteral("Purchase Entry"), QStringLiteral("shopping_cart_rounded"),
               {report(QStringLiteral("Purchase Invoice"), QStringLiteral("receipt_rounded"), QStringLiteral("/purchaseEntry")),
                entry(QStringLiteral("Purchase Order"), QStringLiteral("assignment"), QStringLiteral("/estimatePurchaseEntry"))}),
         group(QStringLiteral("Credit Note & Debit Note Entry"), QStringLiteral("receipt_rounded"),
               {report(QStringLiteral("Credit Note With Stock"), QStringLiteral("receipt_rounded"), QStringLiteral("/creditNoteWithStock")),
                report(QStringLiteral("Credit Note Without Stock"), QStringLiteral("receipt_rounded"),
                       QStringLiteral("/creditNoteWithoutStock")),
                report(QStringLiteral("Debit Note With Stock"), QStringLiteral("note_rounded"), QStringLiteral("/debitNoteWithStock")),
                report(QStringLiteral("Debit Note Without Stock"), QStringLiteral("note_rounded"), QStringLiteral("/debitNoteWithoutStock"))}),
         report(QStringLiteral("Journal Entry"), QStringLiteral("book_rounded"), QStringLiteral("/journalEntry"))});
}

WebNavItem paymentGroup()
{
    return group(QStringLiteral("Payment"), QStringLiteral("payment_rounded"),
                 {report(QStringLiteral("Receivable"), QStringLiteral("call_received_rounded"), QStringLiteral("/receivableReport")),
                  report(QStringLiteral("Payable"), QStringLiteral("call_made_rounded"), QStringLiteral("/payableReport"))});
}

WebNavItem cashAndBankGroup()
{
    return group(QStringLiteral("Cash & Bank"), QStringLiteral("account_balance_wallet_rounded"),
                 {report(QStringLiteral("Cash Report"), QStringLiteral("account_balance_wallet_rounded"), QStringLiteral("/cashReport")),
                  report(QStringLiteral("Bank Report"), QStringLiteral("account_balance_rounded"), QStringLiteral("/bankReport"))});
}

WebNavItem registerGroup(Menu menu)
{
    QList<WebNavItem> rows{report(QStringLiteral("Sales Register"), QStringLiteral("point_of_sale_rounded"), QStringLiteral("/salesRegisterReport")),
                           report(QStringLiteral("Purchase Register"), QStringLiteral("shopping_cart_rounded"),
                                  QStringLiteral("/purchaseRegisterReport"))};
    // One note register: route is the register page itself, and entry is the second route the
    // garage row refreshes. The shop rows do not use entry.
    struct Note {
        const char* label;
        const char* icon;
        const char* route;
        const char* entry;
    };
    static constexpr Note kNotes[] = {
        {"Credit Note With Stock", "note_add_rounded", "/creditNoteWithStockRegisterReport", "/creditNoteWithStock"},
        {"Credit Note Without Stock", "note_rounded", "/creditNoteWithoutStockRegisterReport", "/creditNoteWithoutStock"},
        {"Debit Note With Stock", "note_add_outlined", "/debitNoteWithStockRegisterReport", "/debitNoteWithStock"},
        {"Debit Note Without Stock", "note_outlined", "/debitNoteWithoutStockRegisterReport", "/debitNoteWithoutStock"},
    };
    // The table holds plain Latin-1 literals, so the strings are made here, on each build of the
    // menu. The rows keep the table's order after the two registers above.
    for (const Note& note : kNotes) {
        const QString label = QString::fromLatin1(note.label);
        const QString icon = QString::fromLatin1(note.icon);
        const QString route = QString::fromLatin1(note.route);
        // The shop's note registers name no route and ask no refresh; all four go through the
        // route right check of navigator 1.
        if (menu == Menu::Shop)
            rows.append(action(label, icon, openIn1(route)));
        else
            rows.append(routed(label, icon, route, openRegisterAndRefresh(route, QString::fromLatin1(note.entry))));
    }
    return group(QStringLiteral("Register"), QStringLiteral("app_registration_rounded"), rows);
}

WebNavItem balanceSheetGroup()
{
    return group(QStringLiteral("Balance Sheet"), QStringLiteral("account_balance_rounded"),
                 {report(QStringLiteral("Balance Sheet"), QStringLiteral("account_balance_rounded"), QStringLiteral("/balanceSheetReport")),
                  report(QStringLiteral("Trading"), QStringLiteral("trending_up_rounded"), QStringLiteral("/tradingReport")),
                  report(QStringLiteral("Profit & Loss"), QStringLiteral("pie_chart_rounded"), QStringLiteral("/profitLossReport"))});
}

// Shared by the report and employee groups, so the row has the same label, icon and route wherever
// it appears.
WebNavItem employeeReportRow() { return report(QStringLiteral("Employee Report"), QStringLiteral("assignment"), QStringLiteral("/employeeReport")); }

// Used by the employee group and by the shop's report group; the garage's report group leaves it
// out.
WebNavItem commissionReportRow()
{
    return report(QStringLiteral("Commission Report"), QStringLiteral("assessment_rounded"), QStringLiteral("/commissionReport"));
}

WebNavItem reportGroup(Menu menu)
{
    // These eight rows are common to both menus; they are built once here because the two menus
    // place them in different orders.
    const WebNavItem duePayment = report(QStringLiteral("Due Payment"), QStringLiteral("payment_rounded"), QStringLiteral("/duepaymentlist"));
    const WebNavItem workReport = report(QStringLiteral("Work Report"), QStringLiteral("receipt_long"), QStringLiteral("/workReport"));
    const WebNavItem ledger = report(QStringLiteral("Ledger"), QStringLiteral("account_balance_wallet_rounded"), QStringLiteral("/accountLedger"));
    const WebNavItem dayBook = report(QStringLiteral("Day Book"), QStringLiteral("menu_book_rounded"), QStringLiteral("/dayBookReport"));
    const WebNavItem stock = report(QStringLiteral("Stock Report"), QStringLiteral("inventory_2_rounded"), QStringLiteral("/stockReport"));
    const WebNavItem gst = report(QStringLiteral("GST Report"), QStringLiteral("receipt_rounded"), QStringLiteral("/gstReport"));
    const WebNavItem journal = report(QStringLiteral("Journal Report"), QStringLiteral("account_tree_rounded"), QStringLiteral("/journalReport"));
    const WebNavItem amc = report(QStringLiteral("AMC Reports"), QStringLiteral("trending_up_rounded"), QStringLiteral("/amcRevenueReport"));
    if (menu == Menu::Garage) {
        // The Expenses row opens the same route as "GST Expenses" among the transactions, so the
        // filter drops both when GST is off, whatever their labels.
        return group(QStringLiteral("Report"), QStringLiteral("assignment"),
                     {employeeReportRow(), duePayment, workReport, ledger, dayBook, paymentGroup(), stock, gst,
                      report(QStringLiteral("Expenses"), QStringLiteral("receipt_rounded"), QStringLiteral("/gstExpenseEntry")),
                      cashAndBankGroup(), journal, registerGroup(menu), balanceSheetGroup(), amc});
    }
    // The shop shows Cash and Bank directly and again inside "Cash & Bank", with the same routes
    // under other labels. titleOfRoute is not affected, since it has met the garage's labels for
    // them first.
    return group(QStringLiteral("Report"), QStringLiteral("assignment"),
                 {employeeReportRow(), duePayment, workReport, ledger, dayBook,
                  report(QStringLiteral("Cash"), QStringLiteral("account_balance_wallet_outlined"), QStringLiteral("/cashReport")),
                  report(QStringLiteral("Bank"), QStringLiteral("account_balance_wallet_outlined"), QStringLiteral("/bankReport")), journal,
                  paymentGroup(), stock, gst,
                  report(QStringLiteral("Expenses"), QStringLiteral("money_off_rounded"), QStringLiteral("/gstExpenseEntry")),
                  cashAndBankGroup(), registerGroup(menu), balanceSheetGroup(), commissionReportRow(), amc});
}

WebNavItem employeeGroup()
{
    // The attendance row has its own action because its page needs a userType argument and opens
    // in navigator 1; Employee Manage opens by route alone.
    return group(QStringLiteral("Employee"), QStringLiteral("person_rounded"),
                 {routed(QStringLiteral("Attendance"), QStringLiteral("calendar_today_rounded"), QStringLiteral("/attendance"), attendance()),
                  routed(QStringLiteral("Employee Manage"), QStringLiteral("person_rounded"), QStringLiteral("/employeelist"),
                         open(QStringLiteral("/employeelist"))),
                  employeeReportRow(), commissionReportRow()});
}

WebNavItem accountMasterGroup(Menu menu)
{
    // This text is a lookup key and not code. The row's route and the name given to openPage must
    // be the same string, and a screen registered for the page must use it letter for letter.
    const QString groupList = QStringLiteral("const AccountGroupListScreen()");
    return group(QStringLiteral("Account Master"),
                 menu == Menu::Shop ? QStringLiteral("account_balance_rounded") : QStringLiteral("account_balance_wallet_rounded"),
                 {routed(QStringLiteral("Account"), QStringLiteral("account_box_rounded"), QStringLiteral("/accountOption"),
                         open(QStringLiteral("/accountOption"))),
                  routed(QStringLiteral("Customer"), QStringLiteral("people_outline"), QStringLiteral("/customerlist"),
                         open(QStringLiteral("/customerlist"))),
                  routed(QStringLiteral("Vehicle"), QStringLiteral("directions_car_rounded"), QStringLiteral("/vehiclelist"),
                         open(QStringLiteral("/vehiclelist"))),
                  routed(QStringLiteral("Group Manage"), QStringLiteral("group_rounded"), groupList, openPage(groupList)),
                  routed(QStringLiteral("Product Manage"), QStringLiteral("shopping_bag_rounded"), QStringLiteral("/productManage"),
                         open(QStringLiteral("/productManage")))});
}

WebNavItem integrationGroup()
{
    return group(QStringLiteral("Integration"), QStringLiteral("cable_rounded"),
                 {action(QStringLiteral("SMS Integration"), QStringLiteral("sms_rounded")),
                  action(QStringLiteral("Email Integration"), QStringLiteral("email_rounded"))});
}

WebNavItem settingsGroup(Menu menu)
{
    const QString accountSetting = QStringLiteral("const AccountSettingPage()");
    const QString reminderForm = QStringLiteral("const NextServiceReminderForm()");
    // Uses one route both to name the row and to open it, without asking for a refresh, unlike the
    // report rows.
    const auto opened = [](const QString& label, const QString& icon, const QString& route) { return routed(label, icon, route, open(route)); };
    QList<WebNavItem> rows{opened(QStringLiteral("Profile"), QStringLiteral("person_rounded"), QStringLiteral("/profile")),
                           opened(QStringLiteral("Business Profile"), QStringLiteral("storefront_rounded"), QStringLiteral("/businessprofile"))};
    // The shop's extra rows are slotted in between the common ones, so the order of these appends
    // is the order on screen. The garage ends up with 6 rows and the shop with 11.
    if (menu == Menu::Shop)
        rows.append(action(QStringLiteral("Partner"), QStringLiteral("handshake_rounded"), open(QStringLiteral("/partnerlist"))));
    rows.append(opened(QStringLiteral("Branch List"), QStringLiteral("business_rounded"), QStringLiteral("/branchlist")));
    if (menu == Menu::Shop)
        rows.append(routed(QStringLiteral("Job Card Setting"), QStringLiteral("build_rounded"), reminderForm, openPage(reminderForm)));
    // Opened by page name and not through the route table; the row still stores that name as its
    // route, so the title table can find "Account Setting" for it.
    rows.append(routed(QStringLiteral("Account Setting"), QStringLiteral("account_circle_rounded"), accountSetting, openPage(accountSetting)));
    rows.append(opened(QStringLiteral("Invoice Setting"), QStringLiteral("receipt_long_rounded"), QStringLiteral("/invoiceSetting")));
    rows.append(opened(QStringLiteral("Voucher Number Setting"), QStringLiteral("list_alt_rounded"), QStringLiteral("/voucherNumberSetting")));
    if (menu == Menu::Shop) {
        rows.append(action(QStringLiteral("Notification Setting"), QStringLiteral("notifications_active_rounded"), notificationSettings()));
        rows.append(action(QStringLiteral("Email Setting"), QStringLiteral("email_rounded"),
                           settingInfo(QStringLiteral("Email Setting"), QStringLiteral("Configure email templates and sending options."))));
        rows.append(action(QStringLiteral("SMS Setting"), QStringLiteral("sms_rounded"),
                           settingInfo(QStringLiteral("SMS Setting"), QStringLiteral("Configure SMS templates and gateway options."))));
    }
    return group(QStringLiteral("Settings"), QStringLiteral("settings_rounded"), rows);
}

// Neither row stores a route, so the filter goes by label: "Profile" maps to the PROFILE right,
// while "Notification Setting" is in no table and stays visible to an employee.
WebNavItem employeeSettingsGroup()
{
    return group(QStringLiteral("Settings"), QStringLiteral("settings_rounded"),
                 {action(QStringLiteral("Profile"), QStringLiteral("person_rounded"), employeeProfile()),
                  action(QStringLiteral("Notification Setting"), QStringLiteral("notifications_active_rounded"), notificationSettings())});
}

WebNavItem othersGroup()
{
    // Differs from the plain open used for settings in that these pages go to navigator 1. The
    // group is shared by the owner, employee and dealer menus.
    const auto other = [](const QString& label, const QString& icon, const QString& route) { return routed(label, icon, route, openIn1(route)); };
    return group(QStringLiteral("Others"), QStringLiteral("keyboard_control_rounded"),
                 {other(QStringLiteral("Bank Details"), QStringLiteral("account_balance"), QStringLiteral("/storebankdetails")),
                  other(QStringLiteral("Privacy & Security"), QStringLiteral("security_rounded"), QStringLiteral("/privacy")),
                  other(QStringLiteral("Terms & Conditions"), QStringLiteral("article_rounded"), QStringLiteral("/terms")),
                  other(QStringLiteral("Contact Us"), QStringLiteral("contact_support_rounded"), QStringLiteral("/contactus")),
                  other(QStringLiteral("Refer & Earn Rewards"), QStringLiteral("person_add_rounded"), QStringLiteral("/referEarn"))});
}

// The owners' business part, from the WhatsApp rows on.
QList<WebNavItem> businessPart(Menu menu)
{
    // The three WhatsApp rows stand at the top level, followed by the seven groups. The dealer
    // menu reuses this part with the garage variant.
    QList<WebNavItem> rows = whatsAppRows();
    rows << transactionGroup(menu) << reportGroup(menu)
         << employeeGroup() << accountMasterGroup(menu)
         << integrationGroup() << settingsGroup(menu) << othersGroup();
    return rows;
}

QList<WebNavItem> ownerMenu(Menu menu)
{
    // The owner's rows pass true for clearing, so a tap on a tab, share or download row also
    // resets the active route. The divider parts these general rows from the business ones.
    QList<WebNavItem> rows{menu == Menu::Shop ? shopHome(false) : garageHome(),
                           marketplace(true),
                           myCart(),
                           myWishlist(),
                           appShare(std::nullopt, true),
                           downloadApp(true),
                           dashboard(true),
                           WebNavItem::divider()};
    rows << businessPart(menu);
    return rows;
}

QList<WebNavItem> employeeMenu(WebNavItem home)
{
    // The same general rows as the owner's, but without clearing, and with just the Settings and
    // Others groups after the divider instead of the whole business part.
    return {home,
            marketplace(false),
            myCart(),
            myWishlist(),
            appShare(std::nullopt, false),
            downloadApp(false),
            dashboard(false),
            WebNavItem::divider(),
            employeeSettingsGroup(),
            othersGroup()};
}

void ensureHomeController()
{
    // Tested first so that building a menu again keeps the controller already registered, together
    // with its state, instead of putting a new one in its place.
    if (!bx::isRegistered<GarageEmpHomeController>())
        bx::put(new GarageEmpHomeController, {}, true);
}

// The filter.

struct Conditions {
    // The defaults hide nothing: not an employee, on the main branch, GST on. A condition that
    // cannot be looked up therefore leaves its rows in place.
    bool employee = false;
    const EmployeePermissionController* rights = nullptr;
    bool mainBranch = true;
    bool gstOn = true;

    // Without a rights controller the answer is no, so an employee whose rights are not registered
    // yet loses the rows that need one and keeps those that need none.
    bool allows(const QString& permission) const { return rights && rights->hasPermissionName(permission); }
};

// A missing label becomes an empty key, which equals none of the names compared below.
QString keyOf(const std::optional<QString>& label) { return label.value_or(QString()).trimmed().toUpper(); }

QList<WebNavItem> filterWith(const QList<WebNavItem>& items, const Conditions& c)
{
    QList<WebNavItem> kept;
    for (const WebNavItem& item : items) {
        // Dividers are kept for now: whether one is still wanted depends on which of its
        // neighbours survive, and that is known after this pass.
        if (item.isDivider) {
            kept.append(item);
            continue;
        }
        const QString key = keyOf(item.label);
        // Matches by route or by label, so a row that names no route is caught too. An unset route
        // compares unequal to the text. This test stands before the group test, so it applies to
        // owners and employees alike.
        if (!c.mainBranch && (item.route == QStringLiteral("/branchlist") || key == QLatin1String("BRANCH LIST")))
            continue;
        if (!c.gstOn && (item.route == QStringLiteral("/gstExpenseEntry") || key == QLatin1String("GST EXPENSES")))
            continue;
        if (item.isGroup()) {
            // A group is judged by its children and not by its own label: it goes when nothing
            // inside is left, and with one row left it stays. An employee with none of the rights
            // for "Others" does not see that heading.
            const QList<WebNavItem> children = filterWith(item.children, c);
            if (children.isEmpty())
                continue;
            // The input is const and may be used again, so the shorter list of children goes into
            // a copy of the group.
            WebNavItem copy = item;
            copy.children = children;
            kept.append(copy);
            continue;
        }
        if (c.employee) {
            // The route's right is asked for first; the label is tried when the row has no route
            // or the route names no right. A row for which neither gives a right stays visible.
            std::optional<QString> permission = item.route ? AppNavigation::getPermissionNameForRoute(*item.route) : std::nullopt;
            if (!permission && item.label)
                permission = WebMenuData::_mapLabelToPermission(*item.label);
            if (permission && !c.allows(*permission))
                continue;
        }
        kept.append(item);
    }

    // The second pass tidies the dividers. With rows A and B and dividers shown as a dash, A - - B
    // - becomes A - B: the second dash follows another one, and the last has nothing after it.
    QList<WebNavItem> tidy;
    for (qsizetype i = 0; i < kept.size(); ++i) {
        const WebNavItem& item = kept[i];
        // Checked against tidy and not kept, so that a divider already dropped does not count as a
        // neighbour. A divider at the start goes because tidy is still empty.
        if (item.isDivider && (tidy.isEmpty() || tidy.last().isDivider || i == kept.size() - 1))
            continue;
        tidy.append(item);
    }
    return tidy;
}

} // namespace

bool WebMenuData::isEmployeeMode()
{
    const auto& store = Constants::prefs;
    if (!store)
        return false;
    // Reading the store may throw, and the menu must still be built, so a failed read answers
    // false. This affects the rows shown; RoutePermission reads the login type itself when a route
    // is opened.
    try {
        return EmployeeHelper::isEmployeeType(store->getString(QString::fromLatin1(StoreKeys::kSelectedLoginType)).value_or(QString()));
    } catch (const std::exception&) {
        return false;
    }
}

QList<WebNavItem> WebMenuData::filterNavItemsForEmployee(const QList<WebNavItem>& items)
{
    // The conditions are gathered once and then passed down the recursion, so the whole tree is
    // judged by the same state.
    Conditions c;
    c.employee = isEmployeeMode();
    // Rights are looked up just for employees, since nothing else in the filter reads them. The
    // pointer is borrowed for this call.
    if (c.employee)
        c.rights = bx::findOrNull<EmployeePermissionController>();
    c.mainBranch = BranchChangeHelper::isMainBranchActive();
    // With no settings controller registered GST counts as on. With one, the value 1 means on and
    // any other value hides the GST expense rows.
    if (const AccountSettingController* settings = bx::findOrNull<AccountSettingController>())
        c.gstOn = settings->isGst.value() == 1;
    return filterWith(items, c);
}

std::optional<QString> WebMenuData::_mapLabelToPermission(const QString& label)
{
    // Built by the lambda on the first call and kept, so later calls cost one hash lookup.
    static const QHash<QString, QString> table = [] {
        // Labels whose right has the same name, listed once and inserted as both key and value.
        const char* const same[] = {
            "EMPLOYEE REPORT", "DUE PAYMENT", "WORK REPORT", "LEDGER", "DAY BOOK", "STOCK REPORT", "GST REPORT", "CASH REPORT",
            "BANK REPORT", "JOURNAL REPORT", "SALES REGISTER", "PURCHASE REGISTER", "BALANCE SHEET", "TRADING", "PROFIT & LOSS",
            "AMC REPORTS", "ATTENDANCE", "COMMISSION REPORT", "ACCOUNT", "GROUP MANAGE", "PRODUCT MANAGE", "WHATSAPP INTEGRATION",
            "WHATSAPP CONNECT", "WHATSAPP CHATS", "PROFILE", "BUSINESS PROFILE", "BRANCH LIST", "ACCOUNT SETTING", "INVOICE SETTING",
            "VOUCHER NUMBER SETTING", "BANK DETAILS", "PRIVACY & SECURITY", "TERMS & CONDITIONS", "CONTACT US", "REFER & EARN REWARDS",
        };
        // Labels whose right has another name. "My Cart" becomes "MY CART", which gives "ADD TO
        // CART", and "Order" gives "VIEW ORDER".
        const std::pair<const char*, const char*> remapped[] = {
            {"DASHBOARD", "VIEW DASHBOARD"},  {"MARKETPLACE", "VIEW MARKETPLACE"}, {"MY CART", "ADD TO CART"},
            {"MY WISHLIST", "ADD TO WISHLIST"}, {"BUY/SELL", "BUY VEHICLE"},        {"JOB CARD", "ADD JOB CARD"},
            {"ORDER", "VIEW ORDER"},          {"EMPLOYEE MANAGE", "VIEW EMPLOYEE"}, {"DAY BOOK REPORT", "DAY BOOK"},
            {"PAYABLE", "PAYABLE REPORT"},    {"RECEIVABLE", "RECEIVABLE REPORT"},  {"CUSTOMER", "VIEW CUSTOMER"},
            {"VEHICLE", "VIEW VEHICLE"},
        };
        QHash<QString, QString> out;
        for (const char* key : same)
            out.insert(QString::fromLatin1(key), QString::fromLatin1(key));
        for (const auto& [key, name] : remapped)
            out.insert(QString::fromLatin1(key), QString::fromLatin1(name));
        return out;
    }();
    // Keys are stored in upper case, so the label is trimmed and raised before the lookup. A label
    // that is not found gives no value, which the filter takes as needing no right; a new row that
    // needs one must be added here or have a route that names it.
    const auto it = table.constFind(label.trimmed().toUpper());
    if (it == table.constEnd())
        return std::nullopt;
    return *it;
}

QList<WebNavItem> WebMenuData::getGarageNavItems()
{
    ensureHomeController();
    return ownerMenu(Menu::Garage);
}

void WebMenuData::showSettingInfo(const QString& title, const QString& message)
{
    // The confirm action needs the dialog, but is made before the dialog exists. Both share this
    // holder, which is filled in after construction. Being a QPointer, it turns null when the
    // dialog is destroyed, and a late confirm then does nothing.
    auto ref = std::make_shared<QPointer<QWidget>>();
    auto* dialog = new CustomLogoutDialog({.title = title,
                                           .message = message,
                                           .icon = screenGlyphIcon(ScreenGlyph::Info, AppColors::color(AppColors::white)),
                                           .accentColor = AppColors::color(AppColors::primaryColor),
                                           .onConfirm =
                                               [ref] {
                                                   if (*ref)
                                                       AppDialogHelper::close(*ref);
                                               },
                                           .confirmText = QStringLiteral("Close"),
                                           .showCancel = false});
    dialog->setObjectName(QStringLiteral("settingInfoDialog"));
    *ref = dialog;
    // Shows the dialog without waiting for it, so the tap that asked for it returns.
    bx::startDetached(AppDialogHelper::getDialog(dialog), QStringLiteral("setting dialog"));
}

QList<WebNavItem> WebMenuData::getShopNavItems()
{
    ensureHomeController();
    return ownerMenu(Menu::Shop);
}

QList<WebNavItem> WebMenuData::getEmployeeNavItems()
{
    ensureHomeController();
    return employeeMenu(garageHome());
}

QList<WebNavItem> WebMenuData::getShopEmployeeNavItems()
{
    ensureHomeController();
    // Passing true leaves out "Salesmen Access", so this Home group has four rows, numbered 100 to
    // 103.
    return employeeMenu(shopHome(true));
}

QList<WebNavItem> WebMenuData::getUsedVehicleDealerNavItems()
{
    ensureHomeController();
    // The dealer's Home is a plain tab with index 0 and not a group, and Buy/Sell takes index 2.
    // With Marketplace at 1 and Dashboard at 4, these tabs use the low numbers and nothing from
    // 100 up.
    QList<WebNavItem> rows{tab(QStringLiteral("Home"), QStringLiteral("home_outlined"), 0, clearActive),
                           marketplace(true),
                           tab(QStringLiteral("Buy/Sell"), QStringLiteral("swap_horiz_outlined"), 2, clearActive),
                           appShare(QStringLiteral("Used Vehicle Dealer"), true),
                           downloadApp(true),
                           dashboard(true),
                           WebNavItem::divider()};
    rows << businessPart(Menu::Garage);
    return rows;
}

namespace {

void collectTitles(const QList<WebNavItem>& rows, QHash<QString, QString>& out)
{
    for (const WebNavItem& row : rows) {
        // The first label met for a route wins, so the order of the menus and rows matters:
        // "/gstExpenseEntry" is "GST Expenses" from the garage's transactions, and the later
        // "Expenses" rows are ignored.
        if (row.route && row.label && !row.route->isEmpty() && !out.contains(*row.route))
            out.insert(*row.route, *row.label);
        // Goes into the children after the row itself, to any depth; a row without children ends
        // the recursion.
        collectTitles(row.children, out);
    }
}

} // namespace

QString WebMenuData::titleOfRoute(const QString& route)
{
    // The rows never change, so the table is read once.
    static const QHash<QString, QString> titles = [] {
        // Calls the menu builders and not the public getters, so asking for a title does not
        // register the home controller. The dealer menu is left out because its routes all come
        // from parts the garage menu already has.
        QHash<QString, QString> out;
        for (const QList<WebNavItem>& menu :
             {ownerMenu(Menu::Garage), ownerMenu(Menu::Shop), employeeMenu(garageHome()), employeeMenu(shopHome(true))})
            collectTitles(menu, out);
        return out;
    }();
    // An unknown route gives an empty string, which placeholderTitle takes as the sign to try its
    // next source.
    return titles.value(route);
}

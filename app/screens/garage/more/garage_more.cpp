/*
 * Turns the controllers' current values into a menu and hands it to the shared More screen. The
 * constructor sets up the state that props() reads and mounts the screen last; props() then
 * assembles the rows, the header builder and the mode switch card from scratch on each call. The
 * groups' open or closed flags live in m_expanded, so they outlast a rebuild. The static functions
 * work through one shared hooks object, with which a tab registers its refresh key while it
 * exists. Callbacks that use the tab run later, so they check a QPointer first.
 */
#include "app/screens/garage/more/garage_more.h"

#include "app/controllers/referral_controller.h"
#include "app/screens/garage/first_screen_garage/controller/first_screen_garage_controller.h"
#include "app/screens/register/logout/logout_controller.h"
#include "app/core/constants.h"
#include "app/utils/helper/app_share_helper.h"
#include "app/utils/helper/branch_change_helper.h"
#include "app/utils/helper/report_force_refresh_helper.h"
#include "app/utils/ids/roles.h"
#include "app/core/logger_helper.h"
#include "app/utils/navigation/app_navigation.h"
#include "app/web/web_menu_data.h"
#include "app/widget/app_colors.h"
#include "app/widget/common/refresh_indicator.h"
#include "app/widget/controller/garageshopcontroller/garage_emp_home_controller.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/dialog/app_dialog_helper.h"
#include "app/widget/dialog/custom_logout_dialog.h"
#include "app/widget/scroll/scroll_controller.h"
#include "app/widget/screen/account/controllers/account_setting_controller.h"
#include "app/widget/screen/more/mode_switch_action.h"
#include "app/widget/screen/more/more_avatar.h"
#include "app/widget/screen/more/more_tab_hooks.h"
#include "app/widget/screen/profile/controllers/delete_controller.h"
#include "app/widget/screen/profile/controllers/profile_detail_controller.h"
#include "app/widget/toast/modern_toast.h"
#include "app/widget/common/screen_glyphs.h"
#include "app/web/route_screens.h"
#include "platform/state/async.h"
#include "platform/state/registry.h"
#include "platform/state/bound.h"

#include <QCoroTask>
#include <QVBoxLayout>

#include <exception>

namespace {

// Lower-case values, matched exactly: customerModeToggle() lowers the recorded previous type
// before it looks here. A value that is not listed counts as no previous role, and the card then
// offers customer mode instead of a way back.
const QStringList kPreviousRoles{QStringLiteral("salesman"),      QStringLiteral("salesmen"), QStringLiteral("garage_employee"),
                                 QStringLiteral("shop_employee"), QStringLiteral("shop"),     QStringLiteral("used_vehicle_dealer")};

// Titles of the menu's groups, nested ones such as "Payment" included. Each must equal the title
// given to group() in _buildMenuItems(), because the title is the key to the group's flag: a group
// missing here would get a null isExpanded pointer. Two groups with the same title would open and
// close together.
const QStringList kGroups{QStringLiteral("Employee"), QStringLiteral("Integration"), QStringLiteral("Transaction"), QStringLiteral("Sales Invoice"),
                          QStringLiteral("Purchase Entry"), QStringLiteral("Credit Note & Debit Note Entry"), QStringLiteral("Account Master"),
                          QStringLiteral("Report"), QStringLiteral("Payment"), QStringLiteral("Register"), QStringLiteral("Balance Sheet"),
                          QStringLiteral("AMC"), QStringLiteral("Commission"), QStringLiteral("Settings")};

// Routes that reload their report controller after they open.
const QStringList kForceRefreshRoutes{QStringLiteral("/gstReport"), QStringLiteral("/dayBookReport"), QStringLiteral("/cashReport"),
                                      QStringLiteral("/bankReport"), QStringLiteral("/journalReport")};

// A dashboard route; the reports reload a registered controller after they open.
std::function<void()> to(const QString& route, QVariantMap arguments = {})
{
    // The opener is built once, here, and the arguments are moved into it; the returned function
    // can then be called for any number of taps.
    std::function<void()> open = more_menu::toRoute(route, std::move(arguments));
    // "/stockReport", for example, is not in the list and gets the plain opener, while
    // "/gstReport" goes on to the wrapped one below.
    if (!kForceRefreshRoutes.contains(route))
        return open;
    // Both values are captured by copy because the function outlives this call. The route is
    // opened before the reload is started, and the reload runs detached, so the tap handler does
    // not wait for it.
    return [open, route] {
        open();
        bx::startDetached(ReportForceRefreshHelper::refreshByRoute(route), QStringLiteral("refresh ") + route);
    };
}

using more_menu::entry;


} // namespace

// ---- statics ----

MoreTabHooks& GarageMore::hooks()
{
    // Created on the first call and kept until the program ends, so the static functions can be
    // called before a tab exists and after one is destroyed.
    static MoreTabHooks tab;
    return tab;
}

// These three only forward to the shared hooks and need no GarageMore object, which lets the shell
// call them without holding a pointer to the tab.
ScrollController* GarageMore::scrollController() { return hooks().scrollController(); }
QCoro::Task<void> GarageMore::refresh() { return hooks().refresh(); }
void GarageMore::scrollToTop() { hooks().scrollToTop(); }

// Expects a role already in lower case, as customerModeToggle() passes it, since the comparisons
// are exact. An empty role must be handled by the caller: here it would fall through to the last
// line and leave a gap in the sentence.
QString GarageMore::getSwitchBackDescription(const QString& previousRole)
{
    // Two spellings of the role are accepted and share one text.
    if (previousRole == Role::kSalesman || previousRole == Role::kSalesmen)
        return QStringLiteral("Switch back to salesmen mode");
    if (previousRole == Role::kGarageEmployee)
        return QStringLiteral("Switch back to garage employee mode");
    if (previousRole == Role::kShopEmployee)
        return QStringLiteral("Switch back to shop employee mode");
    if (previousRole == Role::kUsedVehicleDealer)
        return QStringLiteral("Switch back to used vehicle dealer mode");
    // A role without a branch above is put into the sentence as it stands, so any underscores in
    // it would show.
    return QStringLiteral("Switch back to ") + previousRole + QStringLiteral(" mode");
}

// ---- the tab ----

GarageMore::GarageMore(Flavour flavour, QWidget* parent)
    : QWidget(parent),
      _profileController(bx::screenController<ProfileDetailController>()),
      _logoutController(bx::screenController<LogoutController>()),
      _homeController(bx::screenController<GarageEmpHomeController>()),
      _referralController(bx::screenController<ReferralController>()),
      _accountSettingController(bx::screenController<AccountSettingController>()),
      _refreshIndicatorKey(std::make_shared<QPointer<RefreshIndicator>>())
{
    // Must be set before the screen is mounted, because _buildMenuItems() reads it to choose
    // between the garage and the shop menu.
    m_flavour = flavour;
    setObjectName(flavour == Flavour::Shop ? QStringLiteral("shopMore") : QStringLiteral("garageMore"));
    bx::screenController<DeleteController>();
    // Groups start closed. Each flag is held by a shared pointer, so the menu items of successive
    // rebuilds refer to the same flag and a group the user opened stays open when the menu
    // changes.
    for (const QString& group : kGroups)
        m_expanded.insert(group, std::make_shared<bx::Rx<bool>>(false));

    // Registers this tab's indicator key with the shared hooks; the destructor releases the same
    // key, so the two calls must stay paired.
    hooks().hold(_refreshIndicatorKey);
    // A constructor cannot await, so this load and the profile fetch below are started detached
    // and the tab is set up without waiting for them.
    bx::startDetached(Constants::loadSwitchCustomer(), QStringLiteral("load switch flag"));
    // The controller is passed as a parameter, not captured: a coroutine's parameters are copied
    // into its frame, whereas captures live in the temporary lambda object, which is gone once
    // this statement ends. The QPointer also turns the fetch into a no-op if the controller has
    // been deleted by the time the body runs.
    bx::startDetached([](QPointer<ProfileDetailController> c) -> QCoro::Task<> {
        if (c)
            co_await c->fetchUserProfile(false, true);
    }(_profileController), QStringLiteral("fetch profile"));

    // Kept last because props() needs the flavour, the group flags and the refresh key set above.
    // The lambda captures the bare this pointer, which is sound only because the destructor
    // disposes the reaction.
    m_reaction = more_menu::mountScreen(this, &m_screen, [this] { return props(); });
}

GarageMore::~GarageMore()
{
    // Stops the reaction before the members are destroyed; otherwise a late change of an
    // observable could call props() on a half-destroyed tab.
    m_reaction.dispose();
    hooks().release(_refreshIndicatorKey);
}

QString GarageMore::loginTypeLower() const
{
    // Without a record, or with a record that has no login type, the result is an empty string,
    // and callers have to allow for that. "Garage" comes back as "garage".
    const std::optional<LoginTypeEntity> record = _homeController->loginType();
    return record && record->loginType ? record->loginType->toLower() : QString();
}

GenericMoreScreen::Props GarageMore::props()
{
    // The header builder below is stored in the props and called later, so it holds a QPointer and
    // yields no widget once the tab is gone.
    const QPointer<GarageMore> self(this);
    // The shared dashboard props come first, and the three assignments below then set this tab's
    // own header, rows and card on top of them. The scroll controller is the one shared by the
    // owner tabs, not one per tab.
    GenericMoreScreen::Props p = more_menu::dashboardProps(_profileController, _logoutController, _refreshIndicatorKey, scrollController());
    p.profileHeaderBuilder = [self] { return self ? self->_buildProfileHeader() : nullptr; };
    p.menuItems = _buildMenuItems();
    p.customerModeToggle = customerModeToggle();
    return p;
}

std::optional<CustomerModeToggle> GarageMore::customerModeToggle()
{
    const std::optional<LoginTypeEntity> record = _homeController->loginType();
    // A missing record and a missing login type are treated like a login other than garage: no
    // card is shown.
    if (!record || record->loginType.value_or(QString()).toLower() != Role::kGarage)
        return std::nullopt;
    // The previous type decides the direction of the switch. "Shop" is lowered to "shop", is found
    // in the list and becomes the role, so the card reads as a way back and its value is true.
    // "customer" is not in the list, so the role stays empty, the card offers customer mode and
    // its value is false.
    const QString previous = record->previousType.value_or(QString()).toLower();
    const QString role = kPreviousRoles.contains(previous) ? previous : QString();
    const QPointer<GarageMore> self(this);
    // The toggle's new bool is ignored. The role worked out above is captured by copy, so a tap
    // acts on the direction the card displayed when it was built, even if the record has changed
    // since.
    return CustomerModeToggle{
        .description = role.isEmpty() ? QStringLiteral("Switch to customer mode") : getSwitchBackDescription(role),
        .onToggle = [self, role](bool) {
            // The card may outlive the tab; without it there is no widget to run the switch from,
            // so the tap does nothing.
            if (!self)
                return;
            // An empty role is passed on as it is and stands for the switch to customer mode,
            // matching the description chosen above.
            bx::startDetached(more_menu::runModeSwitch(self, role, &more_menu::reloadLoginType), QStringLiteral("switch mode"));
        },
        .showToggle = true,
        .value = !role.isEmpty()};
}

QWidget* GarageMore::_buildProfileHeader()
{
    const std::optional<GetAllProfileProfile> profile = _profileController->profile();
    std::optional<QString> name;
    // The first name that is not empty wins: business name, then username, then the text held in
    // the controller's username field. With a business name of "" and a username of "abc" the
    // header gets "abc"; if the three are empty or missing, it gets no name.
    if (profile && profile->bussinessProfileData && profile->bussinessProfileData->businessName
        && !profile->bussinessProfileData->businessName->isEmpty())
        name = profile->bussinessProfileData->businessName;
    else if (profile && profile->username && !profile->username->isEmpty())
        name = profile->username;
    else if (const QString held = _profileController->username->text(); !held.isEmpty())
        name = held;
    const std::optional<LoginTypeEntity> record = _homeController->loginType();
    const QPointer<GarageMore> self(this);
    // Created without a parent, so whoever calls the builder has to place the widget in the tree.
    // Each call makes a new header from the values current at that moment.
    return new ProfileHeaderWidget({.name = name,
                                    .roleLabel = getLoginTypeDisplayName(record ? record->loginType : std::nullopt),
                                    .avatar = moreAvatarBuilder(_profileController),
                                    .onEdit = [self] {
                                        // Checked before the call because _openBusinessProfile()
                                        // reads a member of the tab when it starts.
                                        if (self)
                                            bx::startDetached(self->_openBusinessProfile(), QStringLiteral("business profile"));
                                    }});
}

QCoro::Task<void> GarageMore::_openBusinessProfile()
{
    // Copied into a local before the first co_await, since the tab itself may be destroyed while
    // the coroutine is suspended. Nothing after the await may touch a member.
    const QPointer<ProfileDetailController> profile(_profileController);
    co_await AppNavigation::toNamedFromDashboard(QStringLiteral("/businessprofile"));
    // The profile is fetched again after the navigation, so that edits to the business details can
    // reach the header and the category-dependent rows.
    if (profile)
        co_await profile->fetchUserProfile(true);
}

void GarageMore::_showSettingDialog(const QString& title, const QString& message)
{
    WebMenuData::showSettingInfo(title, message);
}

QCoro::Task<void> GarageMore::_handleAppShare()
{
    // This runs from a tap and not while props() is being built, so the values are read with
    // peek() instead of the observable's call operator. There is no co_await in this function: it
    // is an ordinary function that reads everything at once and returns the task made by
    // shareApp().
    const std::optional<GetAllProfileProfile> profile = _profileController->profile.peek();
    std::optional<QString> businessName;
    if (profile && profile->bussinessProfileData)
        businessName = profile->bussinessProfileData->businessName;
    // A missing referral controller and an empty code end the same way: the code is passed on as
    // nullopt, never as an empty string.
    const QString code = _referralController ? _referralController->referralCode.peek() : QString();
    return more_menu::shareApp(this, businessName, code.isEmpty() ? std::nullopt : std::optional<QString>(code));
}

QList<MoreMenuItem> GarageMore::_buildMenuItems()
{
    const QPointer<GarageMore> self(this);
    const QString loginType = loginTypeLower();
    const std::optional<GetAllProfileProfile> profile = _profileController->profile();
    // Only the value 1 counts as GST being on; it adds the "GST Expenses" row to the Transaction
    // group.
    const bool gst = _accountSettingController->isGst() == 1;
    // Decides whether "Branch List" is added at the end of the settings.
    const bool branchList = BranchChangeHelper::isMainBranchActive();
    const QString category = profile && profile->bussinessProfileData ? profile->bussinessProfileData->categoryName.value_or(QString()) : QString();
    // A substring test that ignores case: "Used Car Dealer" becomes "USED CAR DEALER" and matches.
    // A match makes the Account Master group show "Used Vehicles", which opens the vehicle list
    // with a vehicle_mode argument, in place of the plain "Vehicle" row. Without a profile or
    // category the text is empty and the plain row is used.
    const bool usedVehicles = category.toUpper().contains(QStringLiteral("USED"));
    // Looks up the flag by title and shares it with the item. Capturing this is fine here because
    // the lambda is used only while the menu is being built and is not stored in an item.
    const auto group = [this](const QString& title, const QString& icon, QList<MoreMenuItem> subItems) {
        return MoreMenuItem{.icon = icon, .title = title, .subItems = std::move(subItems), .isExpanded = m_expanded.value(title)};
    };
    // For rows whose page is made by AppPages::placeholderPage() instead of being opened through
    // to(). The route is copied into both inner lambdas because they run after this function has
    // returned.
    const auto builder = [](const QString& route) {
        return [route] {
            bx::startDetached(AppNavigation::toFromDashboard([route] { return AppPages::placeholderPage(route); }, route),
                              QStringLiteral("open ") + route);
        };
    };

    // The list is put together in steps because row order is append order: the GST row has to land
    // between "Bank Entry" and "Expenses Entry".
    QList<MoreMenuItem> transaction{entry("Quick Entry", "flash_on_rounded", to("/quickEntry")),
                                    entry("Cash Entry", "account_balance_wallet_rounded", to("/cashEntry")),
                                    entry("Bank Entry", "account_balance_wallet_rounded", to("/bankEntry"))};
    if (gst)
        transaction << entry("GST Expenses", "receipt_rounded", to("/gstExpenseEntry"));
    // The nested groups take their flags from the same map as the outer ones, so "Sales Invoice"
    // can be open or closed independently of "Transaction".
    transaction << entry("Expenses Entry", "receipt_rounded", to("/expenseEntry"))
                << group("Sales Invoice", "point_of_sale_rounded",
                         {entry("Sales Invoice", "receipt_rounded", to("/salesEntry")),
                          entry("Estimate/Sales Order", "assignment", to("/estimateSaleEntry"))})
                << group("Purchase Entry", "shopping_cart_rounded",
                         {entry("Purchase Invoice", "receipt_rounded", to("/purchaseEntry")),
                          entry("Purchase Order", "assignment", to("/estimatePurchaseEntry"))})
                << group("Credit Note & Debit Note Entry", "receipt_rounded",
                         {entry("Credit Note With Stock", "receipt_rounded", to("/creditNoteWithStock")),
                          entry("Credit Note Without Stock", "receipt_rounded", to("/creditNoteWithoutStock")),
                          entry("Debit Note With Stock", "note_rounded", to("/debitNoteWithStock")),
                          entry("Debit Note Without Stock", "note_rounded", to("/debitNoteWithoutStock"))})
                << entry("Journal Entry", "book_rounded", to("/journalEntry"));

    // The notification row passes the login type as it is, so it may be an empty string; the
    // Attendance row further down replaces an empty one with "employee".
    QList<MoreMenuItem> settings{
        entry("Job Card Setting", "build_rounded", builder(QStringLiteral("/jobCardSetting"))),
        entry("Account Setting", "account_circle_rounded", builder(QStringLiteral("/accountSetting"))),
        entry("Invoice Setting", "receipt_long_rounded", to("/invoiceSetting")),
        entry("Voucher Number Setting", "list_alt_rounded", to("/voucherNumberSetting")),
        entry("Notification Setting", "notifications_outlined", to("/notificationSetting", {{QStringLiteral("loginType"), loginType}})),
        entry("Email Setting", "email_rounded",
              [self] {
                  if (self)
                      self->_showSettingDialog(QStringLiteral("Email Setting"), QStringLiteral("Configure email templates and sending options."));
              }),
        entry("SMS Setting", "sms_rounded",
              [self] {
                  if (self)
                      self->_showSettingDialog(QStringLiteral("SMS Setting"), QStringLiteral("Configure SMS templates and gateway options."));
              }),
        entry("Profile", "person_rounded", to("/profile")),
        entry("Business Profile", "storefront_rounded",
              [self] {
                  if (self)
                      bx::startDetached(self->_openBusinessProfile(), QStringLiteral("business profile"));
              }),
        entry("Partner", "handshake_rounded",
              [] { bx::startDetached(AppNavigation::toNamed(QStringLiteral("/partnerlist")), QStringLiteral("open /partnerlist")); })};
    // Appended after the fixed rows, so it is last in the group, below "Partner".
    if (branchList)
        settings << entry("Branch List", "business_rounded", to("/branchlist"));

    // Rows in the garage owner's order, which is also the pool the shop menu is picked from. A row
    // added here reaches the shop menu only if its title is added to shopOrder too.
    QList<MoreMenuItem> rows{
        entry("Marketplace", "storefront_outlined",
              [] {
                  // Switches the shell to its tab at index 1 instead of opening a route. Without a
                  // registered shell controller the tap does nothing. The number depends on the
                  // shell's tab order and has to follow it.
                  if (auto* shell = bx::findOrNull<FirstScreenGarageController>())
                      shell->changeIndex(1);
              }),
        entry("My Cart", "shopping_cart_outlined", to("/cart")),
        entry("My Wishlist", "favorite_border", to("/wishlist")),
        group("Employee", "person_rounded",
              {entry("Attendance", "calendar_today_rounded",
                     to("/attendance", {{QStringLiteral("userType"), loginType.isEmpty() ? QStringLiteral("employee") : loginType}})),
               entry("Employee Manage", "person_rounded", to("/employeelist")),
               entry("Employee Report", "assignment", to("/employeeReport")),
               entry("Commission Report", "assessment_rounded", to("/commissionReport"))}),
        entry("Review & Rating", "star", to("/garagereviews")),
        group("Integration", "cable_rounded",
              {MoreMenuItem{.imageAsset = QStringLiteral(":/assets/images/whatsapp.png"), .title = QStringLiteral("WhatsApp Integration"),
                            .onTap = to("/whatsappIntegration")},
               entry("WhatsApp Connect", "qr_code_scanner", to("/whatsappWebConnect")),
               entry("WhatsApp Chats", "chat_outlined", to("/whatsappChats")),
               entry("SMS Integration", "sms_rounded", {}),
               entry("Email Integration", "email_rounded", {})}),
        group("Transaction", "receipt_long_rounded", transaction),
        group("Account Master", "account_balance_wallet_rounded",
              {entry("Account", "account_box_rounded", to("/accountOption")),
               entry("Customer", "people_outline", to("/customerlist")),
               usedVehicles ? entry("Used Vehicles", "directions_car_rounded",
                                    to("/vehiclelist", {{QStringLiteral("vehicle_mode"), QStringLiteral("used_vehicle_dealer")}}))
                            : entry("Vehicle", "directions_car_rounded", to("/vehiclelist")),
               entry("Group Manage", "group_rounded", builder(QStringLiteral("/accountGroupList"))),
               entry("Product Manage", "shopping_bag_rounded", to("/productManage"))}),
        group("Report", "assignment",
              {entry("Employee Report", "assignment", to("/employeeReport")),
               entry("Due Payment", "payment_rounded", to("/duepaymentlist")),
               entry("GST Report", "receipt_rounded", to("/gstReport")),
               entry("Work Report", "receipt_long_rounded", to("/workReport")),
               entry("Ledger", "account_balance_wallet_rounded", to("/accountLedger")),
               entry("Day Book", "book_rounded", to("/dayBookReport")),
               entry("Cash", "account_balance_wallet_outlined", to("/cashReport")),
               entry("Bank", "account_balance_wallet_outlined", to("/bankReport")),
               entry("Journal", "account_tree_rounded", to("/journalReport")),
               group("Payment", "payment_rounded",
                     {entry("Receivable", "call_received_rounded", to("/receivableReport")),
                      entry("Payable", "call_made_rounded", to("/payableReport"))}),
               entry("Stock Report", "inventory_2_rounded", to("/stockReport")),
               entry("Expenses", "money_off_rounded", to("/gstExpenseEntry")),
               group("Register", "app_registration_rounded",
                     {entry("Sales Register", "point_of_sale_rounded", to("/salesRegisterReport")),
                      entry("Purchase Register", "shopping_cart_rounded", to("/purchaseRegisterReport")),
                      entry("Credit Note With Stock", "note_add", to("/creditNoteWithStockRegisterReport")),
                      entry("Credit Note Without Stock", "note_rounded", to("/creditNoteWithoutStockRegisterReport")),
                      entry("Debit Note With Stock", "note_add", to("/debitNoteWithStockRegisterReport")),
                      entry("Debit Note Without Stock", "note_rounded", to("/debitNoteWithoutStockRegisterReport"))}),
               group("Balance Sheet", "account_balance",
                     {entry("Balance Sheet", "account_balance", to("/balanceSheetReport")),
                      entry("Trading", "trending_up_rounded", to("/tradingReport")),
                      entry("Profit & Loss", "pie_chart_rounded", to("/profitLossReport"))}),
               entry("AMC Reports", "trending_up_rounded", to("/amcRevenueReport"))}),
        group("AMC", "calendar_month_outlined",
              {entry("AMC Plans", "description", to("/amcPlanList")), entry("AMC Reports", "trending_up_rounded", to("/amcRevenueReport"))}),
        group("Commission", "payments",
              {entry("Manage Commission", "add", to("/manageCommissionList")),
               entry("General Commission", "account_balance_wallet_rounded", to("/generalCommissionList")),
               entry("Commission Report", "assessment_rounded", to("/commissionReport"))}),
        entry("Notifications", "notifications_outlined", to("/notification")),
        group("Settings", "settings_rounded", settings),
        entry("Bank Details", "account_balance", to("/storebankdetails")),
        entry("Privacy & Security", "shield", to("/privacy")),
        entry("Terms & Conditions", "article_rounded", to("/terms")),
        entry("Contact Us", "contact_support_rounded", to("/contactus")),
        entry("App Share", "share_outlined",
              [self] {
                  if (self)
                      bx::startDetached(self->_handleAppShare(), QStringLiteral("app share"));
              }),
        entry("Refer & Earn Rewards", "person_add_rounded", to("/referEarn")),
    };
    // The garage flavour uses the rows exactly in the order declared above.
    if (m_flavour == Flavour::Garage)
        return rows;
    // Titles serve as keys and must equal those in rows to the letter. A title that matches
    // nothing is skipped without a message, so renaming a row above without renaming it here
    // removes it from the shop menu. "Marketplace" is the one row left out.
    static const QStringList shopOrder{QStringLiteral("Employee"),       QStringLiteral("Review & Rating"),   QStringLiteral("Integration"),
                                       QStringLiteral("My Cart"),        QStringLiteral("My Wishlist"),       QStringLiteral("Transaction"),
                                       QStringLiteral("Report"),         QStringLiteral("Account Master"),    QStringLiteral("AMC"),
                                       QStringLiteral("Commission"),     QStringLiteral("Notifications"),     QStringLiteral("Settings"),
                                       QStringLiteral("Bank Details"),   QStringLiteral("Privacy & Security"), QStringLiteral("Terms & Conditions"),
                                       QStringLiteral("Contact Us"),     QStringLiteral("App Share"),         QStringLiteral("Refer & Earn Rewards")};
    QList<MoreMenuItem> shop;
    // The outer loop runs over the wanted order, so the result follows shopOrder: "Employee" is
    // the fourth row above but comes first here. Only top-level titles are compared; sub-items
    // travel with their group.
    for (const QString& title : shopOrder) {
        for (const MoreMenuItem& row : rows) {
            if (row.title == title) {
                // The copied item still points to the same flag in m_expanded, so a group keeps
                // its open state in the shop menu as well.
                shop << row;
                // Takes the first row with that title, so a wanted title adds one row at most.
                break;
            }
        }
    }
    return shop;
}

WebSettingsOrGarageMore::WebSettingsOrGarageMore(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("webSettingsOrGarageMore"));
    auto* layout = new QVBoxLayout(this);
    // Without this the layout's default margins would leave a border around the tab.
    layout->setContentsMargins(0, 0, 0, 0);
    // The constructor without a flavour is used, so this wrapper shows the garage menu. The tab is
    // a child of the wrapper and is deleted with it, which also releases its refresh key.
    layout->addWidget(new GarageMore(this));
}

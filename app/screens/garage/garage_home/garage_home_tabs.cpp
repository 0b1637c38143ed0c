/*
 * Builds the six tab records of the garage home from one GarageEmpHomeController. build()
 * describes five tabs as a ListTab and lets listTab() bind each to its list query, while the Order
 * tab is wired by hand because its search text lives in the job card query. For each row a props
 * function supplies value accessors, button actions and a status chip; for an employee the actions
 * and the chip pass through rights checks first. Filter tabs and their counts are worked out when
 * asked for, from the controller's dashboard overview and login type. The controller must exist
 * before build() runs, and the tab callbacks hold it through a QPointer, so they do nothing once
 * it is gone.
 */
#include "app/screens/garage/garage_home/garage_home_tabs.h"

#include "app/widget/app_colors.h"
#include "app/widget/app_text_style.h"
#include "app/widget/controller/garageshopcontroller/garage_emp_home_controller.h"
#include "app/widget/screen/generic_home/generic_home_texts.h"
#include "app/controllers/employee_permission_controller.h"
#include "app/models/json/number_text.h"
#include "app/screens/home/inquiry_cards_tab.h"
#include "app/screens/home/job_card_cards_tab.h"
#include "app/utils/helper/core_business_flow_helper.h"
#include "app/core/country/currency_helper.h"
#include "app/core/round2.h"
#include "app/utils/navigation/app_navigation.h"
#include "app/web/widgets/web_stat_card.h"
#include "app/widget/cards/home_records/home_record_cards.h"
#include "app/widget/cards/home_records/order_type_tabs_widget.h"
#include "app/widget/cards/home_records/stat_cards_row_widget.h"
#include "app/widget/chips/status_dropdown_helper.h"
#include "app/widget/common/responsive_helper.h"
#include "app/widget/list/card_list_view.h"
#include "app/widget/list/list_query_binding.h"
#include "app/widget/screen/generic_home/generic_home.h"
#include "app/widget/screen/profile/controllers/profile_detail_controller.h"
#include "platform/state/async.h"
#include "platform/state/bound.h"
#include "platform/state/worker.h"

#include <QHBoxLayout>

#include <cmath>
#include <QVBoxLayout>

namespace {

using Job = GarageShopCustomerEmployeeReminderJobCardListData;

using Home = QPointer<GarageEmpHomeController>;

} // namespace

namespace {

using C = GarageEmpHomeController;
using Rights = EmployeePermissionController;

// Widens the typed counts to the QVariant map the filter chips take. An absent map gives an empty
// result; the copy value_or returns stays alive until the loop ends.
QMap<QString, QVariant> countsOf(const std::optional<StatusCountMap>& map)
{
    QMap<QString, QVariant> out;
    for (const auto& [key, count] : map.value_or(StatusCountMap()))
        out.insert(key, count);
    return out;
}

// Keeps "no counts known" apart from "known but empty": an absent map stays absent instead of
// going through countsOf, which would turn it into an empty map.
std::optional<QMap<QString, QVariant>> optionalCounts(const std::optional<StatusCountMap>& map)
{
    return map ? std::optional(countsOf(map)) : std::nullopt;
}

// The options of a status filter: the "all" entry first, then the table's statuses in table order.
// A table of three rows gives four options.
QStringList allAnd(const StatusTable& table)
{
    QStringList options{FilterSelection::all};
    for (const StatusRow& row : table)
        options << StatusListHelper::valueOf(row);
    return options;
}

// Folds two missing cases into one: no login type record yet, and a record without a login type
// text, both give nullopt.
std::optional<QString> loginTypeOf(const C* c)
{
    const auto& type = c->loginType.peek();
    return type ? type->loginType : std::nullopt;
}

// Reads one count map of the dashboard overview, chosen by member pointer so that each tab's
// filter can name its own. An overview not loaded yet and a field the overview lacks both come
// back as nullopt, which then passes unchanged through optionalCounts.
template <class Counts>
std::optional<Counts> overviewPart(const C* c, std::optional<Counts> GarageShopDashBoardOverViewEntity::*part)
{
    const auto& overview = c->dashboardOverview.peek();
    return overview ? (*overview).*part : std::nullopt;
}

// The status filter shared by the six tabs. `selected` is a binding to the query's own statuses
// rather than a copy, so what the sheet picks is what the next reload filters by; `counts` may be
// absent.
GenericFilterTab statusTab(QStringList options, bx::BoundField<QStringList> selected, std::optional<QMap<QString, QVariant>> counts)
{
    return {.label = FilterSelection::statusTypeLabel, .options = std::move(options), .selectedOptions = std::move(selected),
            .selectionType = FilterSelectionType::chip, .optionCounts = std::move(counts)};
}

// ---- the job card tiles ----

QString overviewCount(std::optional<qint64> GarageShopDashBoardOverViewEntity::*field)
{
    // Called from the tiles' value builders, so the overview is read when a tile asks for its text
    // and not when the tile is made. A missing overview or field reads as 0.
    const auto& overview = bx::screenController<GarageEmpHomeController>()->dashboardOverview.value();
    return QString::number(overview ? ((*overview).*field).value_or(0) : 0);
}

}  // namespace

namespace GarageHomeTabs {

// The text of the Due Payment tile: the number of job cards with money due, then the amount. With
// 3 cards and 1250.0 due the narrow text is "3 - 1250", with 1250.5 it is "3 - 1250.50"; the wide
// text passes the same amount through the currency formatter. Missing values count as 0, giving "0
// - 0" on the narrow tile.
QString dueTileText(const std::optional<GarageShopDashBoardOverViewEntity>& overview, bool wide)
{
    const qint64 count = overview ? overview->totalDuePaymentJobsheetCount.value_or(0) : 0;
    const double due = overview ? overview->totalDue.value_or(0) : 0;
    // The due amount is money: a whole amount reads without decimals, any other is never cut.
    const double rounded = bx::round2(due);
    // The cast picks the integer overload of QString::number. The overload for doubles keeps six
    // significant digits by default, so 1234567 would read as 1.23457e+06.
    const QString plain = rounded == std::floor(rounded) ? QString::number(qint64(rounded)) : QString::number(rounded, 'f', 2);
    const QString amount = wide ? CurrencyHelper::formatAmountWithCurrency(plain) : plain;
    return QString::number(count) + QStringLiteral(" - ") + amount;
}

// Decides by the login type first and falls back to the business category only when that does not
// match. Both comparisons ignore case and outer spaces, so " Used_Car_Dealer " matches. Only the
// first business of the profile counts; a second one with a dealer category changes nothing.
bool isUsedVehicleDealer()
{
    static const QStringList dealerLogins{QStringLiteral("used_vehicle_dealer"), QStringLiteral("used_car_dealer")};
    static const QStringList dealerCategories{QStringLiteral("USED VEHICLE DEALERS"), QStringLiteral("USED CAR DEALERS")};
    const auto& type = bx::screenController<GarageEmpHomeController>()->loginType.value();
    if (type && type->loginType && dealerLogins.contains(type->loginType->trimmed().toLower()))
        return true;
    // The profile controller may not be registered, so it is looked up without being required.
    // Without it the list is empty and the answer is false.
    auto* profile = bx::findOrNull<ProfileDetailController>();
    const QList<GetAllProfileProfileBussinessProfileData> businesses = profile ? profile->businessProfiles.value() : QList<GetAllProfileProfileBussinessProfileData>();
    return !businesses.isEmpty() && dealerCategories.contains(businesses.first().categoryName.value_or(QString()).trimmed().toUpper());
}

} // namespace GarageHomeTabs

namespace {

// Tiles open their page only once the registration is past step 3; a step not loaded yet
// counts as done.
std::function<void()> tileTap(QPointer<QWidget> context, std::function<void()> open)
{
    // The controller and its registration step are read at the tap, not when the tile is built, so
    // a registration finished in the meantime opens the page at once.
    return [context, open] {
        auto* c = bx::screenController<GarageEmpHomeController>();
        // Step 3 itself still brings up the dialog; step 4 is the first that opens the page.
        if (c->registrationStep.value_or(4) <= 3) {
            // The callback may outlive the tile it was made for. The dialog needs a living widget,
            // so a tap whose context is gone ends here without one.
            if (context)
                c->showCustomDialog(context);
            return;
        }
        open();
    };
}

void openRoute(const QString& route, QVariantMap arguments = {})
{
    // Tile taps are plain callbacks that cannot await, so the navigation runs detached under a
    // label that names the route.
    bx::startDetached(AppNavigation::toNamedFromDashboard(route, arguments), QStringLiteral("open ") + route);
}

// The four statistic tiles over the job cards: one row of desktop tiles shown on the overview
// (or while the home state is out of reach), two rows of narrow tiles on narrow windows.
class JobCardTiles final : public QWidget {
public:
    // Builds both rows of tiles once and afterwards only switches their visibility. `home` is a
    // function and not a pointer because the tabbed home is made from the tabs and does not exist
    // yet while this runs.
    JobCardTiles(bool employee, std::function<GenericHome*()> home, std::function<void()> openWorkReport) : m_home(std::move(home))
    {
        setObjectName(QStringLiteral("jobCardTiles"));
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(0, 6, 0, 4);
        column->setSpacing(8);
        const QPointer<QWidget> self(this);
        // Each tap handler is made once and shared by the wide and the narrow tile, so both go
        // through the same registration check. The employee's narrow vehicle tile replaces its own
        // further down.
        const auto due = tileTap(self, [] { openRoute(QStringLiteral("/duepaymentlist")); });
        const auto jobs = tileTap(self, openWorkReport);
        const auto customers = tileTap(self, [] { openRoute(QStringLiteral("/customerlist")); });
        const auto vehicles = tileTap(self, [] { openRoute(QStringLiteral("/vehiclelist")); });
        using O = GarageShopDashBoardOverViewEntity;
        m_wide = new WebStatCardsRow(
            {.cards = {{.label = QStringLiteral("Due Payment"),
                        .valueBuilder = [] { return GarageHomeTabs::dueTileText(bx::screenController<GarageEmpHomeController>()->dashboardOverview.value(), true); },
                        .icon = IconGlyph::BarChartOutlined, .color = AppColors::color(AppColors::statRed), .onTap = due},
                       {.label = QStringLiteral("Job Card"), .valueBuilder = [] { return overviewCount(&O::totalJobsheet); },
                        .icon = IconGlyph::DocumentOutline, .color = AppColors::color(AppColors::statIndigo), .onTap = jobs},
                       {.label = QStringLiteral("Customer"), .valueBuilder = [] { return overviewCount(&O::totalCustomer); },
                        .icon = IconGlyph::Group, .color = AppColors::color(AppColors::statGreen), .onTap = customers},
                       {.label = employee ? QStringLiteral("Vehicles") : QStringLiteral("Vehicle"),
                        .valueBuilder = [] { return overviewCount(&O::totalVehicle); },
                        .icon = IconGlyph::CarOutlined, .color = AppColors::color(AppColors::statOrange), .onTap = vehicles}}},
            this);
        m_wide->setObjectName(QStringLiteral("jobCardWideTiles"));
        column->addWidget(m_wide);
        m_narrow = new QWidget(this);
        m_narrow->setObjectName(QStringLiteral("jobCardNarrowTiles"));
        auto* rows = new QVBoxLayout(m_narrow);
        rows->setContentsMargins(0, 0, 0, 0);
        rows->setSpacing(8);
        rows->addWidget(new StatCardsRowWidget(
            {.cards = {{.title = QStringLiteral("Due Payment"),
                        .value = [] { return GarageHomeTabs::dueTileText(bx::screenController<GarageEmpHomeController>()->dashboardOverview.value(), false); },
                        .onTap = due, .color = AppColors::color(AppColors::statRed)},
                       {.title = QStringLiteral("Job Card"), .value = [] { return overviewCount(&O::totalJobsheet); }, .onTap = jobs, .fill = true}}},
            m_narrow));
        // The employee of a used-vehicle dealer opens the dealer's vehicles from the narrow tile.
        StatCard narrowVehicles{.title = QStringLiteral("Vehicle"), .value = [] { return overviewCount(&O::totalVehicle); }, .onTap = vehicles,
                                .color = AppColors::color(AppColors::statOrange), .fill = true};
        // The title and the dealer test are evaluated when shown and when tapped, because the
        // login type and the profile can arrive after the tiles are built. The route gets the
        // vehicle_mode argument only for a dealer; otherwise the arguments stay empty.
        if (employee) {
            narrowVehicles.titleOf = [] { return GarageHomeTabs::isUsedVehicleDealer() ? QStringLiteral("Used Vehicle") : QStringLiteral("Vehicle"); };
            narrowVehicles.onTap = tileTap(self, [] {
                const bool dealer = GarageHomeTabs::isUsedVehicleDealer();
                openRoute(QStringLiteral("/vehiclelist"),
                          dealer ? QVariantMap{{QStringLiteral("vehicle_mode"), QStringLiteral("used_vehicle_dealer")}} : QVariantMap());
            });
        }
        rows->addWidget(new StatCardsRowWidget(
            {.cards = {{.title = QStringLiteral("Customer"), .value = [] { return overviewCount(&O::totalCustomer); }, .onTap = customers,
                        .color = AppColors::color(AppColors::statGreen)},
                       std::move(narrowVehicles)}},
            m_narrow));
        column->addWidget(m_narrow);
        // Comes last because place() uses both m_wide and m_narrow. A home that is not there yet
        // is retried in showEvent.
        follow();
    }

protected:
    // The window's width class can change with a resize, and that is no observed value, so the
    // choice between the rows is made again here.
    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        place();
    }
    void showEvent(QShowEvent* event) override
    {
        QWidget::showEvent(event);
        // The tiles are built before their home: once it is there its overview flag is followed.
        if (!m_followsHome)
            follow();
    }

private:
    // Picks the row to show. A wide window on the overview shows the wide row, a wide window on
    // the list page shows neither, and a narrow window shows the narrow rows whatever the overview
    // flag says.
    void place()
    {
        const bool wide = ResponsiveHelper::isWebDesktop(this);
        GenericHome* home = m_home ? m_home() : nullptr;
        // The wide row belongs to the overview, not to the list page.
        const bool overview = !home || !home->state() || home->state()->isWebOverviewTracked();
        m_wide->setVisible(wide && overview);
        m_narrow->setVisible(!wide);
    }

    // Starts watching what place() reads. The first call, from the constructor, usually finds no
    // home and so cannot reach the overview flag; a later call from showEvent starts over with the
    // home in reach.
    void follow()
    {
        GenericHome* home = m_home ? m_home() : nullptr;
        m_followsHome = home && home->state();
        // The former watcher goes before the new one is made, so that a change does not run
        // place() twice.
        m_follow.dispose();
        m_follow = bx::obx(this, [this] { place(); });
    }

    std::function<GenericHome*()> m_home;
    bx::Worker m_follow;
    // Stays false until follow() has found a home with a state; while it is false, each show event
    // tries again.
    bool m_followsHome = false;
    WebStatCardsRow* m_wide = nullptr;
    QWidget* m_narrow = nullptr;
};

// ---- record rows ----

template <class Row>
using Act = std::function<QCoro::Task<>(const Row&)>;

// A task that ends at once, for the plain lambdas below that must return a task even when there is
// nothing to do.
QCoro::Task<> none() { co_return; }

// Puts a rights check in front of a card action. The owner's action is returned unwrapped; the
// employee's checks at each tap, so a right that changes while the card is on screen counts from
// the next tap.
template <class Row>
Act<Row> guarded(Act<Row> act, const GarageJobRows::Context& context, bool (Rights::*check)(QWidget*) const)
{
    if (!context.employee)
        return act;
    // This lambda hands on a task and is deliberately no coroutine itself. As a coroutine it would
    // read its captures through the closure after a suspension, when the card may already have
    // replaced or destroyed that closure.
    return [act, context, check](const Row& row) -> QCoro::Task<> {
        if (!GarageJobRows::allowed(context, check))
            return none();
        return act(row);
    };
}

// A picked status goes to the controller, which writes the row once the server took it.
template <class R>
QCoro::Task<> pickStatus(GarageJobRows::Context context, QCoro::Task<R> (C::*change)(QString, QString), QString id, QString status)
{
    // The right is checked before anything is sent, so a refused pick never reaches the
    // controller. The parameters are taken by value because a coroutine keeps its own copies
    // across the await, while references could dangle.
    if (!GarageJobRows::allowed(context, &Rights::checkChangeStatusPermission))
        co_return;
    co_await (bx::screenController<GarageEmpHomeController>()->*change)(std::move(id), std::move(status));
}

// Unlike the check made on a pick, this one only answers how the chip should look. The owner may
// always change the status; an employee whose rights are not there is treated as not allowed, so
// the chip starts locked.
bool canChangeStatus(const GarageJobRows::Context& context)
{
    return !context.employee || (context.rights && context.rights->hasPermissionName(QStringLiteral("CHANGE STATUS")));
}

// The chip as the builder made it, locked (with its denial) when the employee may not change
// the status.
QWidget* chipFor(StatusDropDownChip* chip, const GarageJobRows::Context& context)
{
    // Takes over `chip` and returns the widget to use, which may be another one: callers must not
    // touch the chip they passed in afterwards.
    StatusDropDownChip* shown = chip;
    if (!canChangeStatus(context)) {
        // The lock is set in a copy of the props and a second chip is built from them, after which
        // the first is deleted. It can be deleted directly because it was only just built and is
        // not on screen yet.
        StatusDropDownChip::Props locked = chip->props();
        locked.isDisabled = true;
        shown = new StatusDropDownChip(std::move(locked));
        shown->setProperty(generic_home_detail::kLockedChipMessage, EmployeePermissionController::deniedMessage(QStringLiteral("change status")));
        delete chip;
    }
    // Set after the choice above, so the name and the tap property land on whichever chip is
    // returned, locked or not.
    shown->setObjectName(QStringLiteral("rowStatusChip"));
    shown->setProperty(kCardChildTapProperty, true);
    return shown;
}

// An absent id stays absent instead of becoming "0", so callers can choose their own fallback.
std::optional<QString> idText(std::optional<qint64> id) { return id ? std::optional(QString::number(*id)) : std::nullopt; }
// Wraps a card action for use from a button; `what` is a plain Latin-1 label naming the action.
QCoro::Task<> fromButton(QCoro::Task<> action, const char* what) { return CardActionHelper::runFromButton(std::move(action), QString::fromLatin1(what)); }

// Makes a card builder out of one props function. Cards are created before their row is known,
// from a default row with index 0, and receive the real row through setProps when filled. The
// props function must therefore cope with a row in which every optional part is absent.
template <class Card, class Row>
HomeCardBuilder<Row> rowCards(std::function<typename Card::Props(const Row&, int)> props)
{
    // The static_cast holds because the fill function is meant for widgets made by the card
    // function beside it, both using the same Card type. Each holds its own copy of `props`.
    return {.card = [props] { return new Card(props(Row{}, 0)); },
            .fill = [props](QWidget* card, int index, const Row& row, bool) { static_cast<Card*>(card)->setProps(props(row, index)); }};
}

// Reminders.
RemindersCard::Props reminderProps(const ReminderRow& row, int index, const GarageJobRows::Context& context)
{
    using R = ReminderRow;
    // Accessors take the row as their argument instead of capturing the one passed in, and the row
    // itself travels in `item`. The context is captured by value, since the callbacks live on in
    // the card after this function returns.
    RemindersCard::Props p;
    p.item = row;
    // The card wants a plain text here, so a row without an id gives an empty string rather than
    // no value.
    p.getId = [](const R& r) { return idText(r.id).value_or(QString()); };
    p.getStatus = [](const R& r) { return HomeRecordValues::reminderStatus(r); };
    // Customer and vehicle are optional parts of the row. Each accessor tests its part first, so a
    // reminder without a customer or a vehicle shows gaps instead of dereferencing nothing.
    p.getOwnerName = [](const R& r) { return r.shopcustomer ? r.shopcustomer->username : std::nullopt; };
    p.getOwnerMobileNumber = [](const R& r) { return r.shopcustomer ? r.shopcustomer->phoneno : std::nullopt; };
    p.getCountryCode = [](const R& r) { return r.shopcustomer ? r.shopcustomer->countryCode : std::nullopt; };
    p.getJobCardNumber = GarageJobRows::shownJobNumber;
    p.getBillAmount = [](const R& r) { return std::optional(GarageJobRows::billAmountText(r)); };
    p.getTimeAgo = [](const R& r) { return r.timeAgo; };
    p.getMeterReading = [](const R& r) { return r.meterReading; };
    p.getVehicleNumber = [](const R& r) { return r.vehicleInfo ? r.vehicleInfo->vehicleNumber : std::nullopt; };
    p.getVehicleName = [](const R& r) { return r.vehicleInfo ? r.vehicleInfo->vehicleName : std::nullopt; };
    p.getVehicleVariant = [](const R& r) { return r.vehicleInfo ? r.vehicleInfo->vehicleVariant : std::nullopt; };
    p.getCompanyBrand = [](const R& r) { return r.vehicleInfo ? r.vehicleInfo->companyBrand : std::nullopt; };
    p.getDaysUntilReminder = [](const R& r) { return r.daysReminder; };
    // An absent reading is reported as a present 0, unlike the meter reading above, which stays
    // absent.
    p.getNextReminderKm = [](const R& r) { return std::optional<qint64>(r.nextReminderKm.value_or(0)); };
    // Only the owner's cards get this accessor; on an employee's card it stays unset.
    if (!context.employee)
        p.getUpcomingExpiryStatus = [](const R& r) -> std::optional<QList<UpcomingExpiryEntry>> {
            // No expiry data gives nullopt while an empty list stays an empty list, so the two
            // cases remain distinguishable for the card.
            if (!r.upcomingExpiryStatus)
                return std::nullopt;
            QList<UpcomingExpiryEntry> out;
            for (const auto& e : *r.upcomingExpiryStatus)
                out.append(UpcomingExpiryEntry(e));
            return out;
        };
    // Kept as captureless lambdas so the call and the WhatsApp action share them by copy without
    // holding on to the row.
    const auto phone = [](const R& r) { return r.shopcustomer ? r.shopcustomer->phoneno : std::nullopt; };
    const auto country = [](const R& r) { return r.shopcustomer ? r.shopcustomer->countryCode : std::nullopt; };
    p.onCall = guarded<R>([phone](const R& r) { return fromButton(CardActionHelper::handleCall<R>(r, phone), "call"); }, context,
                          &Rights::checkCallToCustomerPermission);
    // The right is checked first, then the number: an employee without the right is turned away
    // even for a customer without a phone number. With the right, a row with no number ends
    // quietly and no message is prepared.
    p.onWhatsApp = guarded<R>(
        [phone, country](const R& r) -> QCoro::Task<> {
            if (phone(r).value_or(QString()).isEmpty())
                return none();
            return fromButton(CardActionHelper::handleWhatsApp<R>(
                                  r, country, [](const R& x) { return idText(x.id); }, phone, QStringLiteral("vehicle_service_reminder")),
                              "WhatsApp");
        },
        context, &Rights::checkWhatsAppToCustomerPermission);
    p.onPdfView = guarded<R>([](const R& r) { return fromButton(CardActionHelper::handlePdfView(JobCardCardsTab::pdfRecordOf(r), false), "PDF view"); },
                             context, &Rights::checkPdfViewPermission);
    // The history belongs to the vehicle when the row has one and to the customer otherwise. A row
    // with vehicleId 12 and customerId 7 opens the history of vehicle 12; without the vehicle it
    // opens that of customer 7.
    p.onHistory = guarded<R>(
        [](const R& r) -> QCoro::Task<> {
            const auto title = [](const R& x) { return HomeRecordValues::reminderHistoryTitle(x); };
            if (r.vehicleId)
                return CardActionHelper::handleHistory<R>(nullptr, r, [](const R& x) { return idText(x.vehicleId); }, title);
            return CardActionHelper::handleHistoryForCustomer<R>(
                nullptr, r, [](const R& x) { return x.customerId ? idText(x.customerId) : idText(x.id); }, title);
        },
        context, &Rights::checkViewHistoryPermission);
    // The activity is looked up by the row's own id; the vehicle number goes along as a separate
    // accessor and may be absent.
    p.onActivity = guarded<R>(
        [](const R& r) {
            return CardActionHelper::handleActivity<R>(
                QStringLiteral("reminder_job_sheet"), nullptr, r, [](const R& x) { return x.vehicleInfo ? x.vehicleInfo->vehicleNumber : std::nullopt; },
                {.getJobsheetId = [](const R& x) { return idText(x.id); }}, QStringLiteral("No data available for activity"));
        },
        context, &Rights::checkActivityPermission);
    // Runs when the card builds its chip, so the controller's login type is read then. The
    // employee gets the fixed reminder list, the owner the list for the login type. The Reminder
    // tab's filter makes the same choice, and the two must stay alike for the chip and the filter
    // to offer the same statuses.
    p.buildStatusDropdown = [context](const QString& status, const QString& id) {
        auto* c = bx::screenController<GarageEmpHomeController>();
        const StatusTable table = context.employee ? StatusListHelper::getReminderStatusList()
                                                   : StatusListHelper::getReminderStatusListForLoginType(loginTypeOf(c));
        // The first callback is left empty on purpose: the pick is handled by the second, which
        // returns a task and goes through pickStatus. chipFor then has the last word on whether
        // the chip is usable.
        return chipFor(StatusDropdownHelper::buildGenericStatusDropdown(
                           status, id, [](const QString&) {},
                           [context](QString itemId, QString picked) { return pickStatus(context, &C::statusUpdateReminder, std::move(itemId), std::move(picked)); },
                           table),
                       context);
    };
    p.options.index = index;
    // Each card gets a flag object of its own, so changing it on one card does not touch the
    // others.
    p.options.hideMeterInfo = std::make_shared<bx::Rx<bool>>(false);
    return p;
}

// An appointment takes its vehicle from the attached draft job sheet and its person from
// customerInfo. Either part can be missing, and the values read from it are then absent.
AppointmentCard::Props appointmentProps(const AppointmentRow& row, int index, const GarageJobRows::Context& context)
{
    using R = AppointmentRow;
    AppointmentCard::Props p;
    p.item = row;
    p.getId = [](const R& r) { return idText(r.id).value_or(QString()); };
    p.getVehicleNumber = [](const R& r) { return r.draftJobSheet ? r.draftJobSheet->vehicleNumber : std::nullopt; };
    p.getVehicleName = [](const R& r) { return r.draftJobSheet ? r.draftJobSheet->vehicleName : std::nullopt; };
    p.getVehicleVariant = [](const R& r) { return r.draftJobSheet ? r.draftJobSheet->vehicleVariant : std::nullopt; };
    p.getCompanyBrand = [](const R& r) { return r.draftJobSheet ? r.draftJobSheet->companyBrand : std::nullopt; };
    p.getStatus = [](const R& r) { return HomeRecordValues::pendingWhenBlank(r.status); };
    p.getOwnerName = [](const R& r) { return r.customerInfo ? r.customerInfo->username : std::nullopt; };
    p.getOwnerMobileNumber = [](const R& r) { return r.customerInfo ? r.customerInfo->phone : std::nullopt; };
    p.getCountryCode = [](const R&) { return std::optional(QString()); };
    p.getTimeAgo = [](const R& r) { return r.timeAgo; };
    const auto phone = [](const R& r) { return r.customerInfo ? r.customerInfo->phone : std::nullopt; };
    p.onCall = guarded<R>([phone](const R& r) { return fromButton(CardActionHelper::handleCall<R>(r, phone), "call"); }, context,
                          &Rights::checkCallToCustomerPermission);
    p.onWhatsApp = guarded<R>(
        [phone](const R& r) -> QCoro::Task<> {
            if (phone(r).value_or(QString()).isEmpty())
                return none();
            return fromButton(CardActionHelper::handleWhatsApp<R>(
                                  r, [](const R&) { return std::optional(QString()); }, [](const R& x) { return idText(x.id); }, phone,
                                  QStringLiteral("inquiry")),
                              "WhatsApp");
        },
        context, &Rights::checkWhatsAppToCustomerPermission);
    p.onActivity = guarded<R>(
        [](const R& r) {
            // The activity shown is that of the draft job sheet, so the draft's id is passed and
            // not the appointment's. An appointment without a draft passes no id.
            return CardActionHelper::handleActivity<R>(
                QStringLiteral("job_sheet"), nullptr, r,
                [](const R& x) {
                    // The title always has a value: the draft's vehicle number when both exist,
                    // the word "Appointment" otherwise.
                    return std::optional(x.draftJobSheet && x.draftJobSheet->vehicleNumber ? *x.draftJobSheet->vehicleNumber : QStringLiteral("Appointment"));
                },
                {.getJobsheetId = [](const R& x) { return x.draftJobSheet ? idText(x.draftJobSheet->id) : std::nullopt; }},
                QStringLiteral("No data available for activity"));
        },
        context, &Rights::checkActivityPermission);
    p.buildStatusDropdown = [context](const QString& status, const QString& id) {
        // This builder takes the id before the status, the reverse of the reminder one. Both are
        // QStrings, so swapping them would still compile.
        return chipFor(StatusDropdownHelper::buildAppointmentStatusDropdown(
                           id, status, [](const QString&) {},
                           [context](QString itemId, QString picked) { return pickStatus(context, &C::updateAppointmentStatus, std::move(itemId), std::move(picked)); }),
                       context);
    };
    p.options.index = index;
    p.options.isAppointmentRow = true;
    p.options.hideMeterInfo = std::make_shared<bx::Rx<bool>>(true);
    return p;
}

// Salesmen requests reuse the card's vehicle accessors for other content: the number carries the
// request's title, and name, variant and brand carry the business name, category and sub-category.
SalesmenCard::Props salesmenProps(const SalesmenRow& row, int index, const GarageJobRows::Context& context)
{
    using R = SalesmenRow;
    SalesmenCard::Props p;
    p.item = row;
    p.getId = [](const R& r) { return idText(r.id).value_or(QString()); };
    p.getVehicleNumber = [](const R& r) { return std::optional(HomeRecordValues::salesmenTitle(r)); };
    p.getVehicleName = [](const R& r) { return r.businessDetail ? r.businessDetail->businessName : std::nullopt; };
    p.getVehicleVariant = [](const R& r) { return r.businessDetail ? r.businessDetail->categoryName : std::nullopt; };
    p.getCompanyBrand = [](const R& r) { return r.businessDetail ? r.businessDetail->subCategoryName : std::nullopt; };
    p.getStatus = [](const R& r) { return HomeRecordValues::pendingWhenBlank(r.status); };
    // Falls back to the creation time when the row has no relative time; when both are missing the
    // value is absent.
    p.getTimeAgo = [](const R& r) { return r.timeAgo ? r.timeAgo : r.createdAt; };
    p.getCountryCode = HomeRecordValues::salesmenCountryCode;
    p.getOwnerMobileNumber = HomeRecordValues::salesmenPhone;
    p.onCall = guarded<R>([](const R& r) { return fromButton(CardActionHelper::handleCall<R>(r, HomeRecordValues::salesmenPhone), "call"); }, context,
                          &Rights::checkCallToCustomerPermission);
    p.onWhatsApp = guarded<R>(
        [](const R& r) {
            return fromButton(CardActionHelper::handleWhatsApp<R>(
                                  r, [](const R& x) { return x.userDetail ? x.userDetail->countryCode : std::nullopt; },
                                  [](const R& x) { return idText(x.id); }, [](const R& x) { return x.userDetail ? x.userDetail->phoneno : std::nullopt; },
                                  QStringLiteral("inquiry")),
                              "WhatsApp");
        },
        context, &Rights::checkWhatsAppToCustomerPermission);
    p.onActivity = guarded<R>(
        [](const R& r) {
            // This lookup goes by activity id, where reminders and appointments pass a job sheet
            // id; the other id fields stay unset.
            return CardActionHelper::handleActivity<R>(
                QStringLiteral("salesmen_access"), nullptr, r,
                [](const R& x) {
                    return std::optional(x.businessDetail && x.businessDetail->businessName ? *x.businessDetail->businessName : QStringLiteral("Business"));
                },
                {.getActivityId = [](const R& x) { return idText(x.id); }}, QStringLiteral("No data available for activity"));
        },
        context, &Rights::checkActivityPermission);
    p.buildStatusDropdown = [context](const QString& status, const QString& id) {
        // Here the id comes last, after both callbacks, unlike in the other dropdown builders that
        // take it next to the status.
        return chipFor(StatusDropdownHelper::buildSalesmenStatusDropdown(
                           status, [](const QString&) {},
                           [context](QString itemId, QString picked) { return pickStatus(context, &C::updateSalesmenAccessStatus, std::move(itemId), std::move(picked)); },
                           id),
                       context);
    };
    p.options.index = index;
    p.options.isSalesmanRow = true;
    p.options.hideMeterInfo = std::make_shared<bx::Rx<bool>>(true);
    // The owner sees the sub-category alone under the title.
    p.options.hideVehicleInfo = std::make_shared<bx::Rx<bool>>(!context.employee);
    return p;
}

// Orders fill the card's vehicle accessors with the order's name, its item code and the product's
// brand. Several accessors return a present but empty text where the row has none, so the card
// receives a value rather than nullopt.
OrderCard::Props orderProps(const OrderRow& row, int index, const GarageJobRows::Context& context)
{
    using R = OrderRow;
    OrderCard::Props p;
    p.item = row;
    p.getId = [](const R& r) { return idText(r.id).value_or(QString()); };
    p.getVehicleNumber = [](const R& r) { return std::optional(HomeRecordValues::orderName(r)); };
    p.getVehicleName = [](const R& r) { return std::optional(r.skuItemCodeBarcode.value_or(QString())); };
    p.getVehicleVariant = [](const R& r) {
        // The product sits two optional levels deep; both are tested before the brand is read.
        return std::optional(r.uproduct && r.uproduct->product ? r.uproduct->product->brandManufacturer.value_or(QString()) : QString());
    };
    // Only an absent status becomes "Pending"; a status that is present is passed on as it is.
    p.getStatus = [](const R& r) { return r.status.value_or(QStringLiteral("Pending")); };
    p.getOwnerName = [](const R& r) { return std::optional(r.profile ? r.profile->businessName.value_or(QString()) : QString()); };
    p.getOwnerImage = [](const R&) { return std::optional(QString()); };
    p.getTimeAgo = [](const R& r) { return r.timeAgo; };
    p.getBillAmount = [](const R& r) { return std::optional(HomeRecordValues::orderAmount(r)); };
    // The profile's phone field is turned into text first, and an empty text becomes nullopt, so
    // the call and WhatsApp helpers get either a number or no value.
    const auto phone = [](const R& r) -> std::optional<QString> {
        const QString text = r.profile ? r.profile->businessPhoneno.text() : QString();
        return text.isEmpty() ? std::nullopt : std::optional(text);
    };
    p.onCall = guarded<R>([phone](const R& r) { return fromButton(CardActionHelper::handleCall<R>(r, phone), "call"); }, context,
                          &Rights::checkCallToCustomerPermission);
    p.onWhatsApp = guarded<R>(
        [phone](const R& r) {
            return fromButton(CardActionHelper::handleWhatsApp<R>(
                                  r, [](const R& x) { return x.profile ? x.profile->businessCountrycode : std::nullopt; },
                                  [](const R& x) { return idText(x.id); }, phone, QStringLiteral("inquiry")),
                              "WhatsApp");
        },
        context, &Rights::checkWhatsAppToCustomerPermission);
    p.onActivity = guarded<R>(
        [](const R& r) {
            return CardActionHelper::handleActivity<R>(
                QStringLiteral("order"), nullptr, r, [](const R& x) { return std::optional(HomeRecordValues::orderName(x)); },
                {.getOrderId = [](const R& x) { return idText(x.id); }}, QStringLiteral("No data available for activity"));
        },
        context, &Rights::checkActivityPermission);
    p.buildStatusDropdown = [context](const QString& status, const QString& id) {
        // The order type is read when the chip is built. Chips built under "my_order" are made
        // with the flag set and those of any other type without it, which matters because both
        // kinds appear in the same tab.
        const bool mine = bx::screenController<GarageEmpHomeController>()->orderType.peek() == QLatin1String("my_order");
        return chipFor(StatusDropdownHelper::buildOrderStatusDropdown(
                           status, [](const QString&) {},
                           [context](QString itemId, QString picked) { return pickStatus(context, &C::changeOrderStatus, std::move(itemId), std::move(picked)); },
                           id, mine),
                       context);
    };
    p.options.index = index;
    p.options.isOrderRow = true;
    p.options.hideMeterInfo = std::make_shared<bx::Rx<bool>>(true);
    return p;
}

// What one list tab shows besides its query's state.
template <class Row>
struct ListTab {
    int index = 0; // of the tab, and of its scroll controller
    QString title;
    // A pointer to the member and not to a query object: the callbacks reach the query through the
    // controller, which they can test for being alive first.
    ListQuery<Row> C::*query = nullptr;
    QString emptyMessage;
    QString searchEmptyMessage;
    QString icon;
    HomeCardBuilder<Row> cards;
    HomeSkeleton skeleton{};
    // Left empty by the tabs that have no desktop form.
    HomeFormSlot form{};
    // Called whenever the filters are wanted, with the living controller, so options and counts
    // follow the current login type and overview.
    std::function<std::vector<GenericFilterTab>(C*)> filters;
    // What the filter sheet's reset clears before the reload; none: the statuses.
    std::function<QCoro::Task<void>(ListQuery<Row>&)> reset{};
    // Without an action the tab gets no add button, and the label and `fab` below are ignored.
    std::function<void()> onAdd{};
    QString addLabel{};
    bool fab = true;
};

// Turns a ListTab into the tab record and connects it to its query. `spec` is taken by value
// because its builders and callbacks are moved out along the way; read a field before the line
// that moves it. `c` must not be null, since its fields are bound right away.
template <class Row>
GarageHomeTabConfig<Row> listTab(C* c, const GarageHomeTabInputs& in, ListTab<Row> spec)
{
    GarageHomeTabConfig<Row> tab{.title = spec.title,
                                 .isLoading = {c, c->isLoading},
                                 .emptyMessage = spec.emptyMessage,
                                 .searchEmptyMessage = spec.searchEmptyMessage,
                                 .cardBuilder = std::move(spec.cards),
                                 .scrollController = in.scrollControllers[std::size_t(spec.index)],
                                 .skeletonLoader = spec.skeleton,
                                 .isFirstLoad = {c, c->isFirstLoad},
                                 .icon = spec.icon};
    // Assigned only when the tab has a slot, so the others keep the record's default.
    if (spec.form)
        tab.customWebForm = spec.form;
    // Rows, search and paging are not set by hand here as they are for the Order tab; they are
    // left to this binding, which works for any row type.
    bindListQuery(tab, c, c->*spec.query);
    // The callbacks below are stored in the tab and may run after the controller is gone. The
    // QPointer then reads null and each of them ends without doing anything.
    const Home home(c);
    const auto member = spec.query;
    tab.getFilterTabs = [home, filters = std::move(spec.filters)] { return home ? filters(home.data()) : std::vector<GenericFilterTab>(); };
    tab.onFilterApply = [home, member] {
        // The sheet has already written its picks through the bound selections, so applying them
        // needs no arguments, only a reload.
        if (home)
            bx::startDetached((home.data()->*member).reload(), QStringLiteral("list filter"));
    };
    tab.onFilterReset = [home, member, reset = std::move(spec.reset)] {
        if (!home)
            return;
        ListQuery<Row>& q = home.data()->*member;
        // A tab's own reset replaces the default altogether, so it has to clear the statuses
        // itself and return the task that reloads the list.
        bx::startDetached(reset ? reset(q) : q.setStatus({}), QStringLiteral("list filter reset"));
    };
    if (spec.onAdd) {
        tab.onAdd = std::move(spec.onAdd);
        tab.addButtonLabel = spec.addLabel;
        tab.showMobileFab = spec.fab;
    }
    return tab;
}

} // namespace

namespace GarageHomeTabs {

// The job card statuses to offer. Only an employee gets a special list, and laundry is tested
// before shop: an employee whose business is a laundry and whose login type is a shop gets the
// laundry list. The owner gets the general list whatever the business.
QStringList jobStatusOptions(bool employee, const std::optional<QString>& coreBusiness, const std::optional<QString>& loginType)
{
    if (employee && CoreBusinessFlowHelper::isLaundryFlow(coreBusiness))
        return allAnd(StatusListHelper::getLaundryJobCardStatusList());
    if (employee && StatusListHelper::isShopLoginType(loginType))
        return allAnd(StatusListHelper::getShopJobCardStatusList());
    return allAnd(StatusListHelper::getJobCardStatusList());
}

// Reads the scroll controllers by tab index, so the caller must supply them in the order Job Card,
// Reminder, Appointment, Inquiry, Salesmen Access, Order. The inputs are copied into the callbacks
// and need not outlive the call.
QList<HomeTabPtr> build(const GarageHomeTabInputs& in)
{
    auto* c = bx::screenController<GarageEmpHomeController>();
    const Home home(c);
    const GarageJobRows::Context rows = in.jobRows;
    const bool employee = rows.employee;
    const auto core = in.coreBusiness;
    // Appointment, Salesmen Access and Order share these options, and their counts go through the
    // same mapping.
    const QStringList requestStatuses{FilterSelection::all, QStringLiteral("Pending"), QStringLiteral("Accept"), QStringLiteral("Reject")};

    // Job Card, Reminder, Appointment, Inquiry and Salesmen Access: one list query each.
    auto jobs = listTab<Job>(c, in, {
        .index = 0, .title = QStringLiteral("Job Card"), .query = &C::jobs,
        .emptyMessage = QStringLiteral("No Job Cards Found"), .searchEmptyMessage = QStringLiteral("No Job Cards are currently available"),
        .icon = QStringLiteral("assignment"), .cards = GarageJobRows::cardBuilder(rows), .form = in.jobsheetForm,
        .filters = [employee, core](C* h) {
            // Login type and core business are looked up on each call. One laundry test feeds the
            // counts, and jobStatusOptions repeats it for the options, so that the counts belong
            // to the statuses on offer; change both together.
            const auto loginType = loginTypeOf(h);
            const bool laundry = employee && CoreBusinessFlowHelper::isLaundryFlow(core ? core() : std::nullopt);
            const auto counts = StatusListHelper::mapJobStatusCounts(overviewPart(h, &GarageShopDashBoardOverViewEntity::jobsheetStatusCounts), loginType,
                                                                     {.isLaundryFlow = laundry});
            std::vector<GenericFilterTab> tabs;
            tabs.push_back(statusTab(jobStatusOptions(employee, core ? core() : std::nullopt, loginType), {h, h->jobs.statuses}, optionalCounts(counts)));
            // Draft is a named filter of its own beside the statuses, so it can be combined with
            // them. It is also why this tab needs its own reset.
            tabs.push_back({.label = QStringLiteral("Draft Tag"), .options = {QStringLiteral("Draft")},
                            .selectedOptions = {h, h->jobs.filter(QStringLiteral("draft_tag"))}});
            return tabs;
        },
        .reset = [](ListQuery<Job>& q) {
            // The tag must be emptied before setStatus, whose reload would otherwise still filter
            // by it. Clearing the statuses alone leaves named filters in place.
            q.filter(QStringLiteral("draft_tag")).set({});
            return q.setStatus({});
        },
        .onAdd = employee ? std::function<void()>() : in.onNewJobCard, .addLabel = QStringLiteral("New Job Card"), .fab = false});
    jobs.headerWidgets = {new JobCardTiles(employee, in.home, in.openWorkReport)};
    // Without an edit action the rows keep the record's default tap behaviour.
    if (rows.openForEdit)
        jobs.onRowTap = rows.openForEdit;

    // Lists the same row type as Job Card but from the reminders query, with its own statuses and
    // named filters. New Job Card is offered here to owner and employee alike, whereas the Job
    // Card tab leaves it out for the employee.
    auto reminders = listTab<Job>(c, in, {
        .index = 1, .title = QStringLiteral("Reminder"), .query = &C::reminders,
        .emptyMessage = QStringLiteral("No Reminders Found"), .searchEmptyMessage = QStringLiteral("No Reminders are currently available"),
        .icon = QStringLiteral("schedule"), .cards = rowCards<RemindersCard, Job>([rows](const Job& r, int i) { return reminderProps(r, i, rows); }),
        .form = in.jobsheetForm,
        .filters = [employee](C* h) {
            const auto loginType = loginTypeOf(h);
            // Must match the table chosen in reminderProps, or a card could show a status the
            // filter does not offer.
            const StatusTable table = employee ? StatusListHelper::getReminderStatusList() : StatusListHelper::getReminderStatusListForLoginType(loginType);
            const auto counts = StatusListHelper::mapReminderStatusCounts(
                overviewPart(h, &GarageShopDashBoardOverViewEntity::remainingJobsheetStatusCounts), loginType);
            std::vector<GenericFilterTab> tabs;
            tabs.push_back({.label = QStringLiteral("Pre/Post"), .options = {QStringLiteral("Pre"), QStringLiteral("Post")},
                            .selectedOptions = {h, h->reminders.filter(QStringLiteral("reminder_pre_post"))}});
            // The employee's sheet has two sections, Pre/Post and the statuses; the owner's has
            // this one between them.
            if (!employee)
                tabs.push_back({.label = QStringLiteral("Reminder Type"),
                                .options = {QStringLiteral("Service"), QStringLiteral("Insurance"), QStringLiteral("PUC")},
                                .selectedOptions = {h, h->reminders.filter(QStringLiteral("service_name"))},
                                .selectionType = FilterSelectionType::checkbox});
            tabs.push_back(statusTab(allAnd(table), {h, h->reminders.statuses}, optionalCounts(counts)));
            return tabs;
        },
        // The owner's reset clears everything the tab filters by, search and range too.
        .reset = employee ? std::function<QCoro::Task<void>(ListQuery<Job>&)>() : [](ListQuery<Job>& q) { return q.resetFilters(); },
        .onAdd = in.onNewJobCard, .addLabel = QStringLiteral("New Job Card"), .fab = false});

    // Has neither a form slot nor an add action: appointments are only listed and answered here.
    auto appointments = listTab<AppointmentRow>(c, in, {
        .index = 2, .title = QStringLiteral("Appointment"), .query = &C::appointments,
        .emptyMessage = QStringLiteral("No Appointments Found"), .searchEmptyMessage = QStringLiteral("No Appointments are currently available"),
        .icon = QStringLiteral("calendar_month"),
        .cards = rowCards<AppointmentCard, AppointmentRow>([rows](const AppointmentRow& r, int i) { return appointmentProps(r, i, rows); }),
        .skeleton = {.showHeader = true, .cardCount = 2},
        .filters = [requestStatuses](C* h) {
            // The salesmen mapping is used for appointments too, as both offer Pending, Accept and
            // Reject.
            const auto counts = StatusListHelper::mapSalesmenStatusCounts(overviewPart(h, &GarageShopDashBoardOverViewEntity::bookAppointmentCounts));
            return std::vector<GenericFilterTab>{statusTab(requestStatuses, {h, h->appointments.statuses}, optionalCounts(counts))};
        }});

    auto leads = listTab<LeadListLeads>(c, in, {
        .index = 3, .title = QStringLiteral("Inquiry"), .query = &C::leads,
        .emptyMessage = QStringLiteral("No Inquiries Found"), .searchEmptyMessage = QStringLiteral("No Inquiries are currently available"),
        .icon = QStringLiteral("person_add"),
        .cards = rowCards<InquiryCards::LeadCard, LeadListLeads>([rows](const LeadListLeads& r, int i) {
            // Stays empty for the owner, which tells propsFor that there is nothing to check. For
            // an employee each check goes through the same `allowed` test as the other cards'
            // buttons.
            InquiryCards::RightCheck right;
            if (rows.employee)
                right = [rows](InquiryCards::Right check) { return GarageJobRows::allowed(rows, check); };
            return InquiryCards::propsFor(r, i, right);
        }),
        .form = in.customerForm,
        .filters = [](C* h) {
            // The login type picks both the status table and the mapping of the counts, so it is
            // read once and used for both.
            const auto loginType = loginTypeOf(h);
            const auto counts = StatusListHelper::mapLeadStatusCounts(overviewPart(h, &GarageShopDashBoardOverViewEntity::leadStatusCounts), loginType);
            return std::vector<GenericFilterTab>{
                statusTab(allAnd(StatusDropdownHelper::leadTableFor(loginType)), {h, h->leads.statuses}, optionalCounts(counts))};
        },
        .onAdd = in.onAddInquiry, .addLabel = QStringLiteral("Add Customer"), .fab = true});

    // Like Appointment, this tab only lists requests and lets their status be changed, so it sets
    // no form and no add action.
    auto salesmen = listTab<SalesmenRow>(c, in, {
        .index = 4, .title = QStringLiteral("Salesmen Access"), .query = &C::salesmen,
        .emptyMessage = QStringLiteral("No Salesmen Access Requests Found"),
        .searchEmptyMessage = QStringLiteral("No Salesmen Access Requests are currently available"),
        .icon = QStringLiteral("vpn_key"),
        .cards = rowCards<SalesmenCard, SalesmenRow>([rows](const SalesmenRow& r, int i) { return salesmenProps(r, i, rows); }),
        .filters = [requestStatuses](C* h) {
            const auto counts = StatusListHelper::mapSalesmenStatusCounts(overviewPart(h, &GarageShopDashBoardOverViewEntity::salesmanAccessCounts));
            return std::vector<GenericFilterTab>{statusTab(requestStatuses, {h, h->salesmen.statuses}, optionalCounts(counts))};
        }});

    // ---- Order ----
    GarageHomeTabConfig<OrderRow> orders{
        .title = QStringLiteral("Order"),
        // The controller's one stored search text for orders is the job cards' (its order fetch
        // falls back to it).
        .searchQuery = {c, c->jobs.searchText},
        .items = {c, c->orders.rows},
        .isLoading = {c, c->isLoading},
        .isLoadingMore = {c, c->orders.isLoadingMore},
        .emptyMessage = QStringLiteral("No Orders Found"),
        .searchEmptyMessage = QStringLiteral("No Orders are currently available"),
        .cardBuilder = rowCards<OrderCard, OrderRow>([rows](const OrderRow& r, int i) { return orderProps(r, i, rows); }),
        .scrollController = in.scrollControllers[5],
        .isFirstLoad = {c, c->isFirstLoad},
        .showDatePicker = false,
        .icon = QStringLiteral("receipt_long"),
    };
    // The text is stored in the job card query first, because the order fetch reads it from there;
    // reloading before that would search for the previous text. Only the orders are reloaded here.
    orders.onSearchChanged = [home](const QString& q) {
        if (!home)
            return;
        home->jobs.searchText.set(q);
        bx::startDetached(home->orders.reloadSilently(), QStringLiteral("order search"));
    };
    orders.onLoadMore = [home] {
        if (home)
            bx::startDetached(home->orders.loadMore(), QStringLiteral("more orders"));
    };
    // The callback leaves its argument unused: the widget is bound to the controller's orderType,
    // and what remains to be done is to reload the orders.
    orders.headerWidgets = {new OrderTypeTabsWidget({.orderType = {c, c->orderType}, .onChanged = [home](const QString&) {
                                                         if (home)
                                                             bx::startDetached(home->orders.reload(), QStringLiteral("order type"));
                                                     }})};
    // Written out by hand since orders do not go through listTab, but with the same rule: no
    // controller, no filters.
    orders.getFilterTabs = [home, requestStatuses] {
        if (!home)
            return std::vector<GenericFilterTab>();
        C* h = home.data();
        const auto counts = StatusListHelper::mapSalesmenStatusCounts(overviewPart(h, &GarageShopDashBoardOverViewEntity::orderCounts));
        return std::vector<GenericFilterTab>{statusTab(requestStatuses, {h, h->orders.statuses}, optionalCounts(counts))};
    };
    orders.onFilterApply = [home] {
        if (home)
            bx::startDetached(home->orders.reload(), QStringLiteral("order filter"));
    };
    // Clears the statuses only; the chosen order type and the search text stay as they are.
    orders.onFilterReset = [home] {
        if (!home)
            return;
        bx::startDetached(home->orders.setStatus({}), QStringLiteral("order filter reset"));
    };

    // The position in this list is the tab's index and has to agree with the `index` given to
    // listTab: Salesmen Access has index 4 and stands fifth. Moving an entry without its index
    // would give the tab another tab's scroll controller.
    return {homeTab(std::move(jobs)),     homeTab(std::move(reminders)), homeTab(std::move(appointments)),
            homeTab(std::move(leads)),    homeTab(std::move(salesmen)),  homeTab(std::move(orders))};
}

} // namespace GarageHomeTabs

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
#include "app/utils/helper/currency_helper.h"
#include "app/utils/round2.h"
#include "app/utils/navigation/app_navigation.h"
#include "app/web/widgets/web_stat_card.h"
#include "app/widget/cards/home_records/home_record_cards.h"
#include "app/widget/cards/home_records/order_type_tabs_widget.h"
#include "app/widget/cards/home_records/stat_cards_row_widget.h"
#include "app/widget/chips/status_dropdown_helper.h"
#include "app/widget/common/responsive_helper.h"
#include "app/widget/list/card_list_view.h"
#include "app/widget/screen/generic_home/generic_home.h"
#include "app/widget/screen/profile/controllers/profile_detail_controller.h"
#include "platform/state/async.h"
#include "platform/state/worker.h"

#include <QHBoxLayout>

#include <cmath>
#include <QVBoxLayout>

namespace {

using Job = GarageShopCustomerEmployeeReminderJobCardListData;

using Home = QPointer<GarageEmpHomeController>;

// A date range of one list, through the controller's own steps.
template <class T>
void dateRange(GarageHomeTabConfig<T>& tab, Home home, QCoro::Task<void> (GarageEmpHomeController::*preset)(QString),
               void (GarageEmpHomeController::*setRange)(QDate, QDate), QCoro::Task<void> (GarageEmpHomeController::*apply)(),
               QCoro::Task<void> (GarageEmpHomeController::*clear)())
{
    tab.onPresetSelected = [home, preset](QString label) -> QCoro::Task<void> { return home ? (home.data()->*preset)(std::move(label)) : bx::finishedTask(); };
    tab.onCustomRangeSelected = [home, setRange, apply](QDate a, QDate b) -> QCoro::Task<void> {
        if (!home)
            return bx::finishedTask();
        (home.data()->*setRange)(a, b);
        return (home.data()->*apply)();
    };
    tab.onClearDateFilter = [home, clear]() -> QCoro::Task<void> { return home ? (home.data()->*clear)() : bx::finishedTask(); };
}

template <class T>
void search(GarageHomeTabConfig<T>& tab, Home home, void (GarageEmpHomeController::*update)(const QString&))
{
    tab.onSearchChanged = [home, update](const QString& q) {
        if (home)
            (home.data()->*update)(q);
    };
}

template <class T>
void more(GarageHomeTabConfig<T>& tab, Home home, QCoro::Task<void> (GarageEmpHomeController::*load)(), const char* what)
{
    tab.onLoadMore = [home, load, what] {
        if (home)
            bx::startDetached((home.data()->*load)(), QString::fromLatin1(what));
    };
}

} // namespace

namespace {

using C = GarageEmpHomeController;
using Rights = EmployeePermissionController;

QMap<QString, QVariant> countsOf(const std::optional<StatusCountMap>& map)
{
    QMap<QString, QVariant> out;
    for (const auto& [key, count] : map.value_or(StatusCountMap()))
        out.insert(key, count);
    return out;
}

std::optional<QMap<QString, QVariant>> optionalCounts(const std::optional<StatusCountMap>& map)
{
    return map ? std::optional(countsOf(map)) : std::nullopt;
}

QStringList allAnd(const StatusTable& table)
{
    QStringList options{FilterSelection::all};
    for (const StatusRow& row : table)
        options << StatusListHelper::valueOf(row);
    return options;
}

std::optional<QString> loginTypeOf(const C* c)
{
    const auto& type = c->loginType.peek();
    return type ? type->loginType : std::nullopt;
}

template <class Counts>
std::optional<Counts> overviewPart(const C* c, std::optional<Counts> GarageShopDashBoardOverViewEntity::*part)
{
    const auto& overview = c->dashboardOverview.peek();
    return overview ? (*overview).*part : std::nullopt;
}

GenericFilterTab statusTab(QStringList options, bx::BoundField<QStringList> selected, std::optional<QMap<QString, QVariant>> counts)
{
    return {.label = FilterSelection::statusTypeLabel, .options = std::move(options), .selectedOptions = std::move(selected),
            .selectionType = FilterSelectionType::chip, .optionCounts = std::move(counts)};
}

// The stored search, statuses and range of one list, as Apply and Reset send them.
HomeListArgs stored(const bx::Rx<QString>& search, const bx::Rx<std::optional<QDate>>& start, const bx::Rx<std::optional<QDate>>& end)
{
    return {.search = home_detail::nonEmpty(search.peek()), .startDate = home_detail::dateText(start.peek()), .endDate = home_detail::dateText(end.peek())};
}

// ---- the job card tiles ----

QString overviewCount(std::optional<qint64> GarageShopDashBoardOverViewEntity::*field)
{
    const auto& overview = GarageEmpHomeController::findOrCreate()->dashboardOverview.value();
    return QString::number(overview ? ((*overview).*field).value_or(0) : 0);
}

}  // namespace

namespace GarageHomeTabs {

QString dueTileText(const std::optional<GarageShopDashBoardOverViewEntity>& overview, bool wide)
{
    const qint64 count = overview ? overview->totalDuePaymentJobsheetCount.value_or(0) : 0;
    const double due = overview ? overview->totalDue.value_or(0) : 0;
    // The due amount is money: a whole amount reads without decimals, any other is never cut.
    const double rounded = bx::round2(due);
    const QString plain = rounded == std::floor(rounded) ? QString::number(qint64(rounded)) : QString::number(rounded, 'f', 2);
    const QString amount = wide ? CurrencyHelper::formatAmountWithCurrency(plain) : plain;
    return QString::number(count) + QStringLiteral(" - ") + amount;
}

bool isUsedVehicleDealer()
{
    static const QStringList dealerLogins{QStringLiteral("used_vehicle_dealer"), QStringLiteral("used_car_dealer")};
    static const QStringList dealerCategories{QStringLiteral("USED VEHICLE DEALERS"), QStringLiteral("USED CAR DEALERS")};
    const auto& type = GarageEmpHomeController::findOrCreate()->loginType.value();
    if (type && type->loginType && dealerLogins.contains(type->loginType->trimmed().toLower()))
        return true;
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
    return [context, open] {
        auto* c = GarageEmpHomeController::findOrCreate();
        if (c->registrationStep.value_or(4) <= 3) {
            if (context)
                c->showCustomDialog(context);
            return;
        }
        open();
    };
}

void openRoute(const QString& route, QVariantMap arguments = {})
{
    bx::startDetached(AppNavigation::toNamedFromDashboard(route, arguments), QStringLiteral("open ") + route);
}

// The four statistic tiles over the job cards: one row of desktop tiles shown on the overview
// (or while the home state is out of reach), two rows of narrow tiles on narrow windows.
class JobCardTiles final : public QWidget {
public:
    JobCardTiles(bool employee, std::function<GenericHome*()> home, std::function<void()> openWorkReport) : m_home(std::move(home))
    {
        setObjectName(QStringLiteral("jobCardTiles"));
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(0, 6, 0, 4);
        column->setSpacing(8);
        const QPointer<QWidget> self(this);
        const auto due = tileTap(self, [] { openRoute(QStringLiteral("/duepaymentlist")); });
        const auto jobs = tileTap(self, openWorkReport);
        const auto customers = tileTap(self, [] { openRoute(QStringLiteral("/customerlist")); });
        const auto vehicles = tileTap(self, [] { openRoute(QStringLiteral("/vehiclelist")); });
        using O = GarageShopDashBoardOverViewEntity;
        m_wide = new WebStatCardsRow(
            {.cards = {{.label = QStringLiteral("Due Payment"),
                        .valueBuilder = [] { return GarageHomeTabs::dueTileText(GarageEmpHomeController::findOrCreate()->dashboardOverview.value(), true); },
                        .icon = IconGlyph::BarChartOutlined, .color = AppColors::color(AppColors::statRed), .onTap = due},
                       {.label = QStringLiteral("Job Card"), .valueBuilder = [] { return overviewCount(&O::totalJobsheet); },
                        .icon = IconGlyph::DocumentOutline, .color = AppColors::color(AppColors::statIndigo), .onTap = jobs},
                       {.label = QStringLiteral("Customer"), .valueBuilder = [] { return overviewCount(&O::totalCustomer); },
                        .icon = IconGlyph::Group, .color = AppColors::color(AppColors::statGreen), .onTap = customers},
                       {.label = employee ? QStringLiteral("Vehicles") : QStringLiteral("Vehicle"),
                        .valueBuilder = [] { return overviewCount(&O::totalVehicle); },
                        .color = AppColors::color(AppColors::statOrange), .onTap = vehicles}}},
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
                        .value = [] { return GarageHomeTabs::dueTileText(GarageEmpHomeController::findOrCreate()->dashboardOverview.value(), false); },
                        .onTap = due, .color = AppColors::color(AppColors::statRed)},
                       {.title = QStringLiteral("Job Card"), .value = [] { return overviewCount(&O::totalJobsheet); }, .onTap = jobs, .fill = true}}},
            m_narrow));
        // The employee of a used-vehicle dealer opens the dealer's vehicles from the narrow tile.
        StatCard narrowVehicles{.title = QStringLiteral("Vehicle"), .value = [] { return overviewCount(&O::totalVehicle); }, .onTap = vehicles,
                                .color = AppColors::color(AppColors::statOrange), .fill = true};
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
        follow();
    }

protected:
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
    void place()
    {
        const bool wide = ResponsiveHelper::isWebDesktop(this);
        GenericHome* home = m_home ? m_home() : nullptr;
        // The wide row belongs to the overview, not to the list page.
        const bool overview = !home || !home->state() || home->state()->isWebOverviewTracked();
        m_wide->setVisible(wide && overview);
        m_narrow->setVisible(!wide);
    }

    void follow()
    {
        GenericHome* home = m_home ? m_home() : nullptr;
        m_followsHome = home && home->state();
        m_follow.dispose();
        m_follow = bx::obx(this, [this] { place(); });
    }

    std::function<GenericHome*()> m_home;
    bx::Worker m_follow;
    bool m_followsHome = false;
    WebStatCardsRow* m_wide = nullptr;
    QWidget* m_narrow = nullptr;
};

// ---- record rows ----

template <class Row>
using Act = std::function<QCoro::Task<>(const Row&)>;

QCoro::Task<> none() { co_return; }

template <class Row>
Act<Row> guarded(Act<Row> act, const GarageJobRows::Context& context, bool (Rights::*check)(QWidget*) const)
{
    if (!context.employee)
        return act;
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
    if (!GarageJobRows::allowed(context, &Rights::checkChangeStatusPermission))
        co_return;
    co_await (GarageEmpHomeController::findOrCreate()->*change)(std::move(id), std::move(status));
}

bool canChangeStatus(const GarageJobRows::Context& context)
{
    return !context.employee || (context.rights && context.rights->hasPermissionName(QStringLiteral("CHANGE STATUS")));
}

// The chip as the builder made it, locked (with its denial) when the employee may not change
// the status.
QWidget* chipFor(StatusDropDownChip* chip, const GarageJobRows::Context& context)
{
    StatusDropDownChip* shown = chip;
    if (!canChangeStatus(context)) {
        StatusDropDownChip::Props locked = chip->props();
        locked.isDisabled = true;
        shown = new StatusDropDownChip(std::move(locked));
        shown->setProperty(generic_home_detail::kLockedChipMessage, EmployeePermissionController::deniedMessage(QStringLiteral("change status")));
        delete chip;
    }
    shown->setObjectName(QStringLiteral("rowStatusChip"));
    shown->setProperty(kCardChildTapProperty, true);
    return shown;
}

std::optional<QString> idText(std::optional<qint64> id) { return id ? std::optional(QString::number(*id)) : std::nullopt; }
QCoro::Task<> fromButton(QCoro::Task<> action, const char* what) { return CardActionHelper::runFromButton(std::move(action), QString::fromLatin1(what)); }

template <class Card, class Row>
HomeCardBuilder<Row> rowCards(std::function<typename Card::Props(const Row&, int)> props)
{
    return {.card = [props] { return new Card(props(Row{}, 0)); },
            .fill = [props](QWidget* card, int index, const Row& row, bool) { static_cast<Card*>(card)->setProps(props(row, index)); }};
}

// Reminders.
RemindersCard::Props reminderProps(const ReminderRow& row, int index, const GarageJobRows::Context& context)
{
    using R = ReminderRow;
    RemindersCard::Props p;
    p.item = row;
    p.getId = [](const R& r) { return idText(r.id).value_or(QString()); };
    p.getStatus = [](const R& r) { return HomeRecordValues::reminderStatus(r); };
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
    p.getNextReminderKm = [](const R& r) { return std::optional<qint64>(r.nextReminderKm.value_or(0)); };
    if (!context.employee)
        p.getUpcomingExpiryStatus = [](const R& r) -> std::optional<QList<UpcomingExpiryEntry>> {
            if (!r.upcomingExpiryStatus)
                return std::nullopt;
            QList<UpcomingExpiryEntry> out;
            for (const auto& e : *r.upcomingExpiryStatus)
                out.append(UpcomingExpiryEntry(e));
            return out;
        };
    const auto phone = [](const R& r) { return r.shopcustomer ? r.shopcustomer->phoneno : std::nullopt; };
    const auto country = [](const R& r) { return r.shopcustomer ? r.shopcustomer->countryCode : std::nullopt; };
    p.onCall = guarded<R>([phone](const R& r) { return fromButton(CardActionHelper::handleCall<R>(r, phone), "call"); }, context,
                          &Rights::checkCallToCustomerPermission);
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
    p.onHistory = guarded<R>(
        [](const R& r) -> QCoro::Task<> {
            const auto title = [](const R& x) { return HomeRecordValues::reminderHistoryTitle(x); };
            if (r.vehicleId)
                return CardActionHelper::handleHistory<R>(nullptr, r, [](const R& x) { return idText(x.vehicleId); }, title);
            return CardActionHelper::handleHistoryForCustomer<R>(
                nullptr, r, [](const R& x) { return x.customerId ? idText(x.customerId) : idText(x.id); }, title);
        },
        context, &Rights::checkViewHistoryPermission);
    p.onActivity = guarded<R>(
        [](const R& r) {
            return CardActionHelper::handleActivity<R>(
                QStringLiteral("reminder_job_sheet"), nullptr, r, [](const R& x) { return x.vehicleInfo ? x.vehicleInfo->vehicleNumber : std::nullopt; },
                {.getJobsheetId = [](const R& x) { return idText(x.id); }}, QStringLiteral("No data available for activity"));
        },
        context, &Rights::checkActivityPermission);
    p.buildStatusDropdown = [context](const QString& status, const QString& id) {
        auto* c = GarageEmpHomeController::findOrCreate();
        const StatusTable table = context.employee ? StatusListHelper::getReminderStatusList()
                                                   : StatusListHelper::getReminderStatusListForLoginType(loginTypeOf(c));
        return chipFor(StatusDropdownHelper::buildGenericStatusDropdown(
                           status, id, [](const QString&) {},
                           [context](QString itemId, QString picked) { return pickStatus(context, &C::statusUpdateReminder, std::move(itemId), std::move(picked)); },
                           table),
                       context);
    };
    p.options.index = index;
    p.options.hideMeterInfo = std::make_shared<bx::Rx<bool>>(false);
    return p;
}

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
            return CardActionHelper::handleActivity<R>(
                QStringLiteral("job_sheet"), nullptr, r,
                [](const R& x) {
                    return std::optional(x.draftJobSheet && x.draftJobSheet->vehicleNumber ? *x.draftJobSheet->vehicleNumber : QStringLiteral("Appointment"));
                },
                {.getJobsheetId = [](const R& x) { return x.draftJobSheet ? idText(x.draftJobSheet->id) : std::nullopt; }},
                QStringLiteral("No data available for activity"));
        },
        context, &Rights::checkActivityPermission);
    p.buildStatusDropdown = [context](const QString& status, const QString& id) {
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
            return CardActionHelper::handleActivity<R>(
                QStringLiteral("salesmen_access"), nullptr, r,
                [](const R& x) {
                    return std::optional(x.businessDetail && x.businessDetail->businessName ? *x.businessDetail->businessName : QStringLiteral("Business"));
                },
                {.getActivityId = [](const R& x) { return idText(x.id); }}, QStringLiteral("No data available for activity"));
        },
        context, &Rights::checkActivityPermission);
    p.buildStatusDropdown = [context](const QString& status, const QString& id) {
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

OrderCard::Props orderProps(const OrderRow& row, int index, const GarageJobRows::Context& context)
{
    using R = OrderRow;
    OrderCard::Props p;
    p.item = row;
    p.getId = [](const R& r) { return idText(r.id).value_or(QString()); };
    p.getVehicleNumber = [](const R& r) { return std::optional(HomeRecordValues::orderName(r)); };
    p.getVehicleName = [](const R& r) { return std::optional(r.skuItemCodeBarcode.value_or(QString())); };
    p.getVehicleVariant = [](const R& r) {
        return std::optional(r.uproduct && r.uproduct->product ? r.uproduct->product->brandManufacturer.value_or(QString()) : QString());
    };
    p.getStatus = [](const R& r) { return r.status.value_or(QStringLiteral("Pending")); };
    p.getOwnerName = [](const R& r) { return std::optional(r.profile ? r.profile->businessName.value_or(QString()) : QString()); };
    p.getOwnerImage = [](const R&) { return std::optional(QString()); };
    p.getTimeAgo = [](const R& r) { return r.timeAgo; };
    p.getBillAmount = [](const R& r) { return std::optional(HomeRecordValues::orderAmount(r)); };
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
        const bool mine = GarageEmpHomeController::findOrCreate()->orderType.peek() == QLatin1String("my_order");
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

} // namespace

namespace GarageHomeTabs {

QStringList jobStatusOptions(bool employee, const std::optional<QString>& coreBusiness, const std::optional<QString>& loginType)
{
    if (employee && CoreBusinessFlowHelper::isLaundryFlow(coreBusiness))
        return allAnd(StatusListHelper::getLaundryJobCardStatusList());
    if (employee && StatusListHelper::isShopLoginType(loginType))
        return allAnd(StatusListHelper::getShopJobCardStatusList());
    return allAnd(StatusListHelper::getJobCardStatusList());
}

QList<HomeTabPtr> build(const GarageHomeTabInputs& in)
{
    auto* c = GarageEmpHomeController::findOrCreate();
    const Home home(c);
    const GarageJobRows::Context rows = in.jobRows;
    const bool employee = rows.employee;

    // ---- Job Card ----
    GarageHomeTabConfig<Job> jobs{.title = QStringLiteral("Job Card"),
                                  .searchQuery = {c, c->jobSearch},
                                  .selectedPresetLabel = {c, c->jobDatePreset},
                                  .filterStartDate = {c, c->jobStartDate},
                                  .filterEndDate = {c, c->jobEndDate},
                                  .items = {c, c->jobList},
                                  .isLoading = {c, c->isLoading},
                                  .isLoadingMore = {c, c->isLoadingMoreJobs},
                                  .emptyMessage = QStringLiteral("No Job Cards Found"),
                                  .searchEmptyMessage = QStringLiteral("No Job Cards are currently available"),
                                  .cardBuilder = GarageJobRows::cardBuilder(rows),
                                  .scrollController = in.scrollControllers[0],
                                  .isFirstLoad = {c, c->isFirstLoad},
                                  .icon = QStringLiteral("assignment"),
                                  .customWebForm = in.jobsheetForm};
    search(jobs, home, &C::updateSearch);
    dateRange(jobs, home, &C::handleJobPresetSelection, &C::setJobCustomRange, &C::applyDashboardDateFilter, &C::clearDashboardDateFilter);
    more(jobs, home, &C::loadMoreJobs, "more job cards");
    jobs.headerWidgets = {new JobCardTiles(employee, in.home, in.openWorkReport)};
    const auto core = in.coreBusiness;
    jobs.getFilterTabs = [home, employee, core] {
        if (!home)
            return std::vector<GenericFilterTab>();
        C* h = home.data();
        const auto loginType = loginTypeOf(h);
        const bool laundry = employee && CoreBusinessFlowHelper::isLaundryFlow(core ? core() : std::nullopt);
        const auto counts = StatusListHelper::mapJobStatusCounts(overviewPart(h, &GarageShopDashBoardOverViewEntity::jobsheetStatusCounts), loginType,
                                                                 {.isLaundryFlow = laundry});
        std::vector<GenericFilterTab> tabs;
        tabs.push_back(statusTab(jobStatusOptions(employee, core ? core() : std::nullopt, loginType), {h, h->selectedJobStatuses}, optionalCounts(counts)));
        tabs.push_back({.label = QStringLiteral("Draft Tag"), .options = {QStringLiteral("Draft")}, .selectedOptions = {h, h->selectedDraftTags}});
        return tabs;
    };
    jobs.onFilterApply = [home] {
        if (home)
            bx::startDetached(home->fetchJobList(true, stored(home->jobSearch, home->jobStartDate, home->jobEndDate)), QStringLiteral("job card filter"));
    };
    jobs.onFilterReset = [home] {
        if (!home)
            return;
        home->selectedJobStatuses.set({});
        home->selectedDraftTags.set({});
        bx::startDetached(home->fetchJobList(true, stored(home->jobSearch, home->jobStartDate, home->jobEndDate)), QStringLiteral("job card filter reset"));
    };
    if (rows.openForEdit)
        jobs.onRowTap = rows.openForEdit;
    if (in.onNewJobCard && !employee) {
        jobs.onAdd = in.onNewJobCard;
        jobs.addButtonLabel = QStringLiteral("New Job Card");
        jobs.showMobileFab = false;
    }

    // ---- Reminder ----
    GarageHomeTabConfig<Job> reminders{.title = QStringLiteral("Reminder"),
                                       .searchQuery = {c, c->reminderSearch},
                                       .selectedPresetLabel = {c, c->reminderDatePreset},
                                       .filterStartDate = {c, c->reminderStartDate},
                                       .filterEndDate = {c, c->reminderEndDate},
                                       .items = {c, c->reminderList},
                                       .isLoading = {c, c->isLoading},
                                       .isLoadingMore = {c, c->isLoadingMoreReminders},
                                       .emptyMessage = QStringLiteral("No Reminders Found"),
                                       .searchEmptyMessage = QStringLiteral("No Reminders are currently available"),
                                       .cardBuilder = rowCards<RemindersCard, Job>(
                                           [rows](const Job& r, int i) { return reminderProps(r, i, rows); }),
                                       .scrollController = in.scrollControllers[1],
                                       .isFirstLoad = {c, c->isFirstLoad},
                                       .icon = QStringLiteral("schedule"),
                                       .customWebForm = in.jobsheetForm};
    search(reminders, home, &C::updateSearchReminder);
    dateRange(reminders, home, &C::handleReminderPresetSelection, &C::setReminderCustomRange, &C::applyReminderDateFilter,
              &C::clearReminderDateFilter);
    more(reminders, home, &C::loadMoreReminders, "more reminders");
    reminders.getFilterTabs = [home, employee] {
        if (!home)
            return std::vector<GenericFilterTab>();
        C* h = home.data();
        const auto loginType = loginTypeOf(h);
        const StatusTable table = employee ? StatusListHelper::getReminderStatusList() : StatusListHelper::getReminderStatusListForLoginType(loginType);
        const auto counts = StatusListHelper::mapReminderStatusCounts(
            overviewPart(h, &GarageShopDashBoardOverViewEntity::remainingJobsheetStatusCounts), loginType);
        std::vector<GenericFilterTab> tabs;
        tabs.push_back({.label = QStringLiteral("Pre/Post"), .options = {QStringLiteral("Pre"), QStringLiteral("Post")},
                        .selectedOptions = {h, h->selectedReminderPrePost}});
        if (!employee)
            tabs.push_back({.label = QStringLiteral("Reminder Type"),
                            .options = {QStringLiteral("Service"), QStringLiteral("Insurance"), QStringLiteral("PUC")},
                            .selectedOptions = {h, h->selectedReminderTypes},
                            .selectionType = FilterSelectionType::checkbox});
        tabs.push_back(statusTab(allAnd(table), {h, h->selectedReminderStatuses}, optionalCounts(counts)));
        return tabs;
    };
    reminders.onFilterApply = [home] {
        if (home)
            bx::startDetached(home->fetchReminderList(true, stored(home->reminderSearch, home->reminderStartDate, home->reminderEndDate)),
                              QStringLiteral("reminder filter"));
    };
    reminders.onFilterReset = [home, employee] {
        if (!home)
            return;
        if (!employee) {
            // The owner's reset clears everything the tab filters by, search and range too.
            bx::startDetached(home->resetReminderFilters(), QStringLiteral("reminder filter reset"));
            return;
        }
        home->selectedReminderStatuses.set({});
        bx::startDetached(home->fetchReminderList(true, stored(home->reminderSearch, home->reminderStartDate, home->reminderEndDate)),
                          QStringLiteral("reminder filter reset"));
    };
    if (in.onNewJobCard) {
        reminders.onAdd = in.onNewJobCard;
        reminders.addButtonLabel = QStringLiteral("New Job Card");
        reminders.showMobileFab = false;
    }

    // ---- Appointment ----
    GarageHomeTabConfig<AppointmentRow> appointments{
        .title = QStringLiteral("Appointment"),
        .searchQuery = {c, c->appointmentSearch},
        .selectedPresetLabel = {c, c->appointmentDatePreset},
        .filterStartDate = {c, c->appointmentStartDate},
        .filterEndDate = {c, c->appointmentEndDate},
        .items = {c, c->appointmentList},
        .isLoading = {c, c->isLoading},
        .isLoadingMore = {c, c->isLoadingMoreAppointments},
        .emptyMessage = QStringLiteral("No Appointments Found"),
        .searchEmptyMessage = QStringLiteral("No Appointments are currently available"),
        .cardBuilder = rowCards<AppointmentCard, AppointmentRow>([rows](const AppointmentRow& r, int i) { return appointmentProps(r, i, rows); }),
        .scrollController = in.scrollControllers[2],
        .skeletonLoader = {.showHeader = true, .cardCount = 2},
        .isFirstLoad = {c, c->isFirstLoad},
        .icon = QStringLiteral("calendar_month"),
    };
    search(appointments, home, &C::updateSearchAppointment);
    dateRange(appointments, home, &C::handleAppointmentPresetSelection, &C::setAppointmentCustomRange, &C::applyAppointmentDateFilter,
              &C::clearAppointmentDateFilter);
    more(appointments, home, &C::loadMoreAppointments, "more appointments");
    const QStringList requestStatuses{FilterSelection::all, QStringLiteral("Pending"), QStringLiteral("Accept"), QStringLiteral("Reject")};
    appointments.getFilterTabs = [home, requestStatuses] {
        if (!home)
            return std::vector<GenericFilterTab>();
        C* h = home.data();
        const auto counts = StatusListHelper::mapSalesmenStatusCounts(overviewPart(h, &GarageShopDashBoardOverViewEntity::bookAppointmentCounts));
        return std::vector<GenericFilterTab>{statusTab(requestStatuses, {h, h->selectedAppointmentStatuses}, optionalCounts(counts))};
    };
    appointments.onFilterApply = [home] {
        if (home)
            bx::startDetached(home->fetchAppointmentList(stored(home->appointmentSearch, home->appointmentStartDate, home->appointmentEndDate), true),
                              QStringLiteral("appointment filter"));
    };
    appointments.onFilterReset = [home] {
        if (!home)
            return;
        home->selectedAppointmentStatuses.set({});
        bx::startDetached(home->fetchAppointmentList(stored(home->appointmentSearch, home->appointmentStartDate, home->appointmentEndDate), true),
                          QStringLiteral("appointment filter reset"));
    };

    // ---- Inquiry ----
    GarageHomeTabConfig<LeadListLeads> leads{
        .title = QStringLiteral("Inquiry"),
        .searchQuery = {c, c->leadSearch},
        .selectedPresetLabel = {c, c->leadDatePreset},
        .filterStartDate = {c, c->leadStartDate},
        .filterEndDate = {c, c->leadEndDate},
        .items = {c, c->leadList},
        .isLoading = {c, c->isLoading},
        .isLoadingMore = {c, c->isLoadingMoreLeads},
        .emptyMessage = QStringLiteral("No Inquiries Found"),
        .searchEmptyMessage = QStringLiteral("No Inquiries are currently available"),
        .cardBuilder = rowCards<InquiryCards::LeadCard, LeadListLeads>([rows](const LeadListLeads& r, int i) {
            InquiryCards::RightCheck right;
            if (rows.employee)
                right = [rows](InquiryCards::Right check) { return GarageJobRows::allowed(rows, check); };
            return InquiryCards::propsFor(r, i, right);
        }),
        .scrollController = in.scrollControllers[3],
        .isFirstLoad = {c, c->isFirstLoad},
        .icon = QStringLiteral("person_add"),
        .customWebForm = in.customerForm,
    };
    search(leads, home, &C::updateSearchLead);
    dateRange(leads, home, &C::handleLeadPresetSelection, &C::setLeadCustomRange, &C::applyLeadDateFilter, &C::clearLeadDateFilter);
    more(leads, home, &C::loadMoreLeads, "more inquiries");
    leads.getFilterTabs = [home] {
        if (!home)
            return std::vector<GenericFilterTab>();
        C* h = home.data();
        const auto loginType = loginTypeOf(h);
        const auto counts = StatusListHelper::mapLeadStatusCounts(overviewPart(h, &GarageShopDashBoardOverViewEntity::leadStatusCounts), loginType);
        return std::vector<GenericFilterTab>{
            statusTab(allAnd(StatusDropdownHelper::leadTableFor(loginType)), {h, h->selectedLeadStatuses}, optionalCounts(counts))};
    };
    leads.onFilterApply = [home] {
        if (home)
            bx::startDetached(home->fetchLeadList(true, stored(home->leadSearch, home->leadStartDate, home->leadEndDate)), QStringLiteral("inquiry filter"));
    };
    leads.onFilterReset = [home] {
        if (!home)
            return;
        home->selectedLeadStatuses.set({});
        bx::startDetached(home->fetchLeadList(true, stored(home->leadSearch, home->leadStartDate, home->leadEndDate)), QStringLiteral("inquiry filter reset"));
    };
    if (in.onAddInquiry) {
        leads.onAdd = in.onAddInquiry;
        leads.addButtonLabel = QStringLiteral("Add Customer");
        leads.showMobileFab = true;
    }

    // ---- Salesmen Access ----
    GarageHomeTabConfig<SalesmenRow> salesmen{
        .title = QStringLiteral("Salesmen Access"),
        .searchQuery = {c, c->salesmenSearch},
        .selectedPresetLabel = {c, c->salesmenDatePreset},
        .filterStartDate = {c, c->salesmenStartDate},
        .filterEndDate = {c, c->salesmenEndDate},
        .items = {c, c->salesmenList},
        .isLoading = {c, c->isLoading},
        .isLoadingMore = {c, c->isLoadingMoreSalesmen},
        .emptyMessage = QStringLiteral("No Salesmen Access Requests Found"),
        .searchEmptyMessage = QStringLiteral("No Salesmen Access Requests are currently available"),
        .cardBuilder = rowCards<SalesmenCard, SalesmenRow>([rows](const SalesmenRow& r, int i) { return salesmenProps(r, i, rows); }),
        .scrollController = in.scrollControllers[4],
        .isFirstLoad = {c, c->isFirstLoad},
        .icon = QStringLiteral("vpn_key"),
    };
    search(salesmen, home, &C::updateSearchSalesmen);
    dateRange(salesmen, home, &C::handleSalesmenPresetSelection, &C::setSalesmenCustomRange, &C::applySalesmenDateFilter,
              &C::clearSalesmenDateFilter);
    more(salesmen, home, &C::loadMoreSalesmen, "more salesmen");
    salesmen.getFilterTabs = [home, requestStatuses] {
        if (!home)
            return std::vector<GenericFilterTab>();
        C* h = home.data();
        const auto counts = StatusListHelper::mapSalesmenStatusCounts(overviewPart(h, &GarageShopDashBoardOverViewEntity::salesmanAccessCounts));
        return std::vector<GenericFilterTab>{statusTab(requestStatuses, {h, h->selectedSalesmenStatuses}, optionalCounts(counts))};
    };
    salesmen.onFilterApply = [home] {
        if (home)
            bx::startDetached(home->fetchSalesmenList(true, stored(home->salesmenSearch, home->salesmenStartDate, home->salesmenEndDate)),
                              QStringLiteral("salesmen filter"));
    };
    salesmen.onFilterReset = [home] {
        if (!home)
            return;
        home->selectedSalesmenStatuses.set({});
        bx::startDetached(home->fetchSalesmenList(true, stored(home->salesmenSearch, home->salesmenStartDate, home->salesmenEndDate)),
                          QStringLiteral("salesmen filter reset"));
    };

    // ---- Order ----
    GarageHomeTabConfig<OrderRow> orders{
        .title = QStringLiteral("Order"),
        // The controller's one stored search text for orders is the job cards' (its order fetch
        // falls back to it).
        .searchQuery = {c, c->jobSearch},
        .items = {c, c->orderList},
        .isLoading = {c, c->isLoading},
        .isLoadingMore = {c, c->isLoadingMoreOrders},
        .emptyMessage = QStringLiteral("No Orders Found"),
        .searchEmptyMessage = QStringLiteral("No Orders are currently available"),
        .cardBuilder = rowCards<OrderCard, OrderRow>([rows](const OrderRow& r, int i) { return orderProps(r, i, rows); }),
        .scrollController = in.scrollControllers[5],
        .isFirstLoad = {c, c->isFirstLoad},
        .showDatePicker = false,
        .icon = QStringLiteral("receipt_long"),
    };
    orders.onSearchChanged = [home](const QString& q) {
        if (!home)
            return;
        home->jobSearch.set(q);
        bx::startDetached(home->fetchOrderList({.search = home_detail::nonEmpty(q), .silent = true}), QStringLiteral("order search"));
    };
    more(orders, home, &C::loadMoreOrders, "more orders");
    orders.headerWidgets = {new OrderTypeTabsWidget({.orderType = {c, c->orderType}, .onChanged = [home](const QString&) {
                                                         if (home)
                                                             bx::startDetached(home->fetchOrderList({.reset = true}), QStringLiteral("order type"));
                                                     }})};
    orders.getFilterTabs = [home, requestStatuses] {
        if (!home)
            return std::vector<GenericFilterTab>();
        C* h = home.data();
        const auto counts = StatusListHelper::mapSalesmenStatusCounts(overviewPart(h, &GarageShopDashBoardOverViewEntity::orderCounts));
        return std::vector<GenericFilterTab>{statusTab(requestStatuses, {h, h->selectedOrderStatuses}, optionalCounts(counts))};
    };
    orders.onFilterApply = [home] {
        if (home)
            bx::startDetached(home->fetchOrderList({.reset = true}), QStringLiteral("order filter"));
    };
    orders.onFilterReset = [home] {
        if (!home)
            return;
        home->selectedOrderStatuses.set({});
        bx::startDetached(home->fetchOrderList({.reset = true}), QStringLiteral("order filter reset"));
    };

    return {homeTab(std::move(jobs)),     homeTab(std::move(reminders)), homeTab(std::move(appointments)),
            homeTab(std::move(leads)),    homeTab(std::move(salesmen)),  homeTab(std::move(orders))};
}

} // namespace GarageHomeTabs

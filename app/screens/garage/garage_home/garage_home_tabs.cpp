#include "app/screens/garage/garage_home/garage_home_tabs.h"

#include "app/widget/app_colors.h"
#include "app/widget/app_text_style.h"
#include "app/widget/controller/garageshopcontroller/garage_emp_home_controller.h"
#include "app/widget/screen/generic_home/generic_home_texts.h"
#include "platform/state/async.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace {

using Job = GarageShopCustomerEmployeeReminderJobCardListData;

QString text(const std::optional<QString>& v) { return v.value_or(QString()); }
QCoro::Task<void> done() { co_return; }

// One row: the cells under the list's column headers; on a narrow list the first cell and
// the status over a line of the others.
class PlainRowCard final : public QWidget {
public:
    static constexpr int kNarrowBelow = 560;

    PlainRowCard(QList<int> weights, int statusCell) : m_statusCell(statusCell)
    {
        setObjectName(QStringLiteral("plainHomeRow"));
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(12, 12, 12, 12);
        column->setSpacing(4);
        auto* row = new QHBoxLayout;
        row->setSpacing(8);
        for (int i = 0; i < weights.size(); ++i) {
            auto* cell = new QLabel(this);
            cell->setObjectName(QStringLiteral("plainHomeCell"));
            (i == 0 ? textStyleW600(AppColors::color(AppColors::webTitleText), 14) : textStyleW400(QColor(0x4B, 0x55, 0x63), 13)).applyTo(cell);
            m_cells.append(cell);
            row->addWidget(cell, weights.at(i));
        }
        column->addLayout(row);
        m_second = new QLabel(this);
        m_second->setObjectName(QStringLiteral("plainHomeSecondLine"));
        textStyleW400(QColor(0x6B, 0x72, 0x80), 12).applyTo(m_second);
        column->addWidget(m_second);
        applyWidth();
    }
    void setCells(const QStringList& texts, bool focused)
    {
        m_texts = texts;
        m_focused = focused;
        applyWidth();
    }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int w) const override { return w < kNarrowBelow ? 64 : 48; }
    QSize sizeHint() const override { return {600, heightForWidth(width())}; }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        applyWidth();
    }
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(m_focused ? AppColors::color(AppColors::primaryColor) : QColor(0xE5, 0xE7, 0xEB), 1));
        p.setBrush(Qt::white);
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
    }

private:
    void applyWidth()
    {
        const bool narrow = width() > 0 && width() < kNarrowBelow;
        QStringList others;
        for (int i = 0; i < m_cells.size(); ++i) {
            const QString cell = i < m_texts.size() ? m_texts.at(i) : QString();
            const bool onFirstLine = !narrow || i == 0 || i == m_statusCell;
            m_cells[i]->setVisible(onFirstLine);
            m_cells[i]->setText(onFirstLine ? cell : QString());
            if (!onFirstLine && !cell.isEmpty())
                others << cell;
        }
        m_cells[m_statusCell]->setAlignment(narrow ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter);
        m_second->setVisible(narrow);
        m_second->setText(others.join(QStringLiteral("  ·  ")));
        if (layout()) {
            layout()->invalidate();
            layout()->activate();
        }
    }

    QList<QLabel*> m_cells;
    QLabel* m_second = nullptr;
    QStringList m_texts;
    int m_statusCell;
    bool m_focused = false;
};

QList<int> weightsFor(const QString& title)
{
    QList<int> weights;
    for (const HomeColumn& c : homeColumnHeaders(title, QString()))
        weights << c.weight;
    return weights;
}

// The plain row of a tab: the cells in the order of its column headers.
template <class T>
HomeCardBuilder<T> plainRows(const QString& title, int statusCell, std::function<QStringList(const T&)> cells)
{
    return {.card = [title, statusCell] { return new PlainRowCard(weightsFor(title), statusCell); },
            .fill = [cells](QWidget* card, int, const T& row, bool focused) { static_cast<PlainRowCard*>(card)->setCells(cells(row), focused); }};
}

QString customerOf(const Job& r) { return r.shopcustomer ? text(r.shopcustomer->username) : QString(); }
QString vehicleOf(const Job& r)
{
    if (!r.vehicleInfo)
        return {};
    const QString number = text(r.vehicleInfo->vehicleNumber);
    const QString name = text(r.vehicleInfo->vehicleName);
    return name.isEmpty() ? number : number + QStringLiteral(" · ") + name;
}

using Home = QPointer<GarageEmpHomeController>;

// A date range of one list, through the controller's own steps.
template <class T>
void dateRange(GarageHomeTabConfig<T>& tab, Home home, QCoro::Task<void> (GarageEmpHomeController::*preset)(QString),
               void (GarageEmpHomeController::*setRange)(QDate, QDate), QCoro::Task<void> (GarageEmpHomeController::*apply)(),
               QCoro::Task<void> (GarageEmpHomeController::*clear)())
{
    tab.onPresetSelected = [home, preset](QString label) -> QCoro::Task<void> { return home ? (home.data()->*preset)(std::move(label)) : done(); };
    tab.onCustomRangeSelected = [home, setRange, apply](QDate a, QDate b) -> QCoro::Task<void> {
        if (!home)
            return done();
        (home.data()->*setRange)(a, b);
        return (home.data()->*apply)();
    };
    tab.onClearDateFilter = [home, clear]() -> QCoro::Task<void> { return home ? (home.data()->*clear)() : done(); };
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

namespace GarageHomeTabs {

QList<HomeTabPtr> build(const GarageHomeTabInputs& in)
{
    auto* c = GarageEmpHomeController::findOrCreate();
    const Home home(c);
    using C = GarageEmpHomeController;

    GarageHomeTabConfig<Job> jobs{.title = QStringLiteral("Job Card"),
                                  .searchQuery = {c, c->jobSearch},
                                  .selectedPresetLabel = {c, c->jobDatePreset},
                                  .filterStartDate = {c, c->jobStartDate},
                                  .filterEndDate = {c, c->jobEndDate},
                                  .items = {c, c->jobList},
                                  .isLoading = {c, c->isLoading},
                                  .isLoadingMore = {c, c->isLoadingMoreJobs},
                                  .emptyMessage = QStringLiteral("No Job Cards Found"),
                                  .searchEmptyMessage = QStringLiteral("No matching items found"),
                                  .cardBuilder = plainRows<Job>(QStringLiteral("Job Card"), 4,
                                                                [](const Job& r) {
                                                                    const QString employee = r.assigneemployee && !r.assigneemployee->isEmpty()
                                                                                                 ? text(r.assigneemployee->first().employeeName)
                                                                                                 : QString();
                                                                    return QStringList{customerOf(r), vehicleOf(r),
                                                                                       r.totalAmount ? QString::number(*r.totalAmount, 'f', 2) : QString(),
                                                                                       employee, text(r.status), text(r.jobcardDate)};
                                                                }),
                                  .scrollController = in.scrollControllers[0],
                                  .isFirstLoad = {c, c->isFirstLoad},
                                  .icon = QStringLiteral("description"),
                                  .customWebForm = in.jobsheetForm};
    search(jobs, home, &C::updateSearch);
    dateRange(jobs, home, &C::handleJobPresetSelection, &C::setJobCustomRange, &C::applyDashboardDateFilter, &C::clearDashboardDateFilter);
    more(jobs, home, &C::loadMoreJobs, "more job cards");
    if (in.onNewJobCard) {
        jobs.onAdd = in.onNewJobCard;
        jobs.addButtonLabel = QStringLiteral("New Job Card");
    }

    GarageHomeTabConfig<Job> reminders{.title = QStringLiteral("Reminder"),
                                       .searchQuery = {c, c->reminderSearch},
                                       .selectedPresetLabel = {c, c->reminderDatePreset},
                                       .filterStartDate = {c, c->reminderStartDate},
                                       .filterEndDate = {c, c->reminderEndDate},
                                       .items = {c, c->reminderList},
                                       .isLoading = {c, c->isLoading},
                                       .isLoadingMore = {c, c->isLoadingMoreReminders},
                                       .emptyMessage = QStringLiteral("No Reminders Found"),
                                       .searchEmptyMessage = QStringLiteral("No matching items found"),
                                       .cardBuilder = plainRows<Job>(QStringLiteral("Reminder"), 3,
                                                                     [](const Job& r) {
                                                                         return QStringList{customerOf(r), vehicleOf(r), text(r.daysReminder),
                                                                                            text(r.reminderStatus), text(r.jobcardDate)};
                                                                     }),
                                       .scrollController = in.scrollControllers[1],
                                       .isFirstLoad = {c, c->isFirstLoad},
                                       .icon = QStringLiteral("event"),
                                       .customWebForm = in.jobsheetForm};
    search(reminders, home, &C::updateSearchReminder);
    dateRange(reminders, home, &C::handleReminderPresetSelection, &C::setReminderCustomRange, &C::applyReminderDateFilter,
              &C::clearReminderDateFilter);
    more(reminders, home, &C::loadMoreReminders, "more reminders");

    using Appointment = BookAppointmentListAppointmentLists;
    GarageHomeTabConfig<Appointment> appointments{
        .title = QStringLiteral("Appointment"),
        .searchQuery = {c, c->appointmentSearch},
        .selectedPresetLabel = {c, c->appointmentDatePreset},
        .filterStartDate = {c, c->appointmentStartDate},
        .filterEndDate = {c, c->appointmentEndDate},
        .items = {c, c->appointmentList},
        .isLoading = {c, c->isLoading},
        .isLoadingMore = {c, c->isLoadingMoreAppointments},
        .emptyMessage = QStringLiteral("No Appointments Found"),
        .searchEmptyMessage = QStringLiteral("No matching items found"),
        .cardBuilder = plainRows<Appointment>(QStringLiteral("Appointment"), 2,
                                              [](const Appointment& r) {
                                                  return QStringList{r.customerInfo ? text(r.customerInfo->username) : QString(), QString(),
                                                                     text(r.status), QString()};
                                              }),
        .scrollController = in.scrollControllers[2],
        .isFirstLoad = {c, c->isFirstLoad},
        .icon = QStringLiteral("calendar_month"),
    };
    search(appointments, home, &C::updateSearchAppointment);
    dateRange(appointments, home, &C::handleAppointmentPresetSelection, &C::setAppointmentCustomRange, &C::applyAppointmentDateFilter,
              &C::clearAppointmentDateFilter);
    more(appointments, home, &C::loadMoreAppointments, "more appointments");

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
        .searchEmptyMessage = QStringLiteral("No matching items found"),
        .cardBuilder = plainRows<LeadListLeads>(QStringLiteral("Inquiry"), 3,
                                                [](const LeadListLeads& r) {
                                                    return QStringList{text(r.name), text(r.companyName), QString(), text(r.status), QString()};
                                                }),
        .scrollController = in.scrollControllers[3],
        .isFirstLoad = {c, c->isFirstLoad},
        .icon = QStringLiteral("person_add"),
        .customWebForm = in.customerForm,
    };
    search(leads, home, &C::updateSearchLead);
    dateRange(leads, home, &C::handleLeadPresetSelection, &C::setLeadCustomRange, &C::applyLeadDateFilter, &C::clearLeadDateFilter);
    more(leads, home, &C::loadMoreLeads, "more inquiries");

    using Salesman = SalesmenAccsessListSalesmen;
    GarageHomeTabConfig<Salesman> salesmen{
        .title = QStringLiteral("Salesmen Access"),
        .searchQuery = {c, c->salesmenSearch},
        .selectedPresetLabel = {c, c->salesmenDatePreset},
        .filterStartDate = {c, c->salesmenStartDate},
        .filterEndDate = {c, c->salesmenEndDate},
        .items = {c, c->salesmenList},
        .isLoading = {c, c->isLoading},
        .isLoadingMore = {c, c->isLoadingMoreSalesmen},
        .emptyMessage = QStringLiteral("No Salesmen Access Requests Found"),
        .searchEmptyMessage = QStringLiteral("No matching items found"),
        .cardBuilder = plainRows<Salesman>(QStringLiteral("Salesmen Access"), 2,
                                           [](const Salesman& r) { return QStringList{text(r.username), text(r.phoneno), text(r.status), QString()}; }),
        .scrollController = in.scrollControllers[4],
        .isFirstLoad = {c, c->isFirstLoad},
        .icon = QStringLiteral("key"),
    };
    search(salesmen, home, &C::updateSearchSalesmen);
    dateRange(salesmen, home, &C::handleSalesmenPresetSelection, &C::setSalesmenCustomRange, &C::applySalesmenDateFilter,
              &C::clearSalesmenDateFilter);
    more(salesmen, home, &C::loadMoreSalesmen, "more salesmen");

    using Order = OrderAcceptRejectListOrders;
    GarageHomeTabConfig<Order> orders{
        .title = QStringLiteral("Order"),
        .items = {c, c->orderList},
        .isLoading = {c, c->isLoading},
        .isLoadingMore = {c, c->isLoadingMoreOrders},
        .emptyMessage = QStringLiteral("No Orders Found"),
        .searchEmptyMessage = QStringLiteral("No matching items found"),
        .cardBuilder = plainRows<Order>(QStringLiteral("Order"), 3,
                                        [](const Order& r) { return QStringList{text(r.username), QString(), QString(), text(r.status), QString()}; }),
        .scrollController = in.scrollControllers[5],
        .isFirstLoad = {c, c->isFirstLoad},
        .showDatePicker = false,
        .icon = QStringLiteral("receipt_long"),
    };
    more(orders, home, &C::loadMoreOrders, "more orders");

    return {homeTab(std::move(jobs)),     homeTab(std::move(reminders)), homeTab(std::move(appointments)),
            homeTab(std::move(leads)),    homeTab(std::move(salesmen)),  homeTab(std::move(orders))};
}

} // namespace GarageHomeTabs

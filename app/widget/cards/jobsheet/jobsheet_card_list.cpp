/*
 * Shows the home controller's job rows as a scrolling column of job cards and opens the history
 * and activity panels for them. A change of the rows runs sync, which matches rows to existing
 * cards by id, gives reused cards fresh props from propsFor, builds the new ones and drops the
 * rest. The card actions set up in propsFor lead to openHistory and openActivity, which both go
 * through openPanel, or to updateStatus, which hands the new status to the controller.
 */
#include "app/widget/cards/jobsheet/jobsheet_card_list.h"

#include "app/widget/common/responsive_helper.h"
#include "app/widget/controller/garageshopcontroller/garage_emp_home_controller.h"
#include "app/widget/dialog/app_dialog_helper.h"
#include "app/widget/screen/activity/activity_widget.h"
#include "app/widget/screen/history/generic_history_widget.h"
#include "platform/state/async.h"
#include "platform/state/bound.h"
#include "platform/state/worker.h"

#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

using Job = GarageShopCustomerEmployeeReminderJobCardListData;

// The key of m_cards as well as the card's own id. A job without an id gives an empty text.
QString idOf(const Job& j) { return j.id ? QString::number(*j.id) : QString(); }

QCoro::Task<> openPanel(QWidget* context, std::function<QWidget*(bool desktop, std::function<void()> close)> build)
{
    // Decided once, at opening: a later change of window size does not turn a dialog into a sheet.
    const bool desktop = ResponsiveHelper::isWebDesktop(context);
    // The panel closes through its own handle.
    auto shared = std::make_shared<QPointer<QWidget>>();
    // The close function must exist before the panel, because build receives it. Both therefore
    // share a holder that is filled once build has returned; until then, and after the panel is
    // destroyed, closing does nothing.
    auto closeShared = [shared] {
        if (*shared)
            AppDialogHelper::close(*shared);
    };
    if (desktop) {
        co_await AppDialogHelper::showDialog(
            [build, closeShared, shared] {
                QWidget* panel = build(true, closeShared);
                *shared = panel;
                return panel;
            },
            context);
    } else {
        co_await AppDialogHelper::showModalBottomSheet(
            [build, closeShared, shared] {
                QWidget* panel = build(false, closeShared);
                *shared = panel;
                return panel;
            },
            context, {.backgroundColor = QColor(Qt::transparent), .isScrollControlled = true, .topCornerRadius = 16});
    }
}

// Looks the controller up when called and holds neither list nor card. Without a controller the
// task ends with nothing done.
QCoro::Task<> updateStatus(QString id, QString status)
{
    if (auto* home = bx::findOrNull<GarageEmpHomeController>())
        co_await home->statusUpdateJobsheet(id, status);
}

} // namespace

// An empty id means that there is none. The vehicle wins when both are given; with vehicleId ""
// and customerId "42" the history of customer 42 opens.
QCoro::Task<> JobsheetCardList::openHistory(QWidget* context, QString vehicleId, QString customerId, QString subtitle)
{
    const QString shown = subtitle.isEmpty() ? QStringLiteral("History") : subtitle;
    co_await openPanel(context, [vehicleId, customerId, shown](bool desktop, std::function<void()> close) -> QWidget* {
        // A job card without a vehicle shows its customer's history.
        if (!vehicleId.isEmpty())
            return new HistoryWidget(vehicleId, shown, std::move(close), desktop);
        return new CustomerHistoryWidget(customerId, shown, std::move(close), desktop);
    });
}

QCoro::Task<> JobsheetCardList::openActivity(QWidget* context, ActivityParams params, QString subtitle)
{
    const QString shown = subtitle.isEmpty() ? QStringLiteral("Activity") : subtitle;
    // Captured by value, so the builder does not depend on the caller's strings when it runs.
    co_await openPanel(context, [params, shown](bool desktop, std::function<void()> close) -> QWidget* {
        return new ActivityWidget({.subtitle = shown, .onClose = std::move(close), .params = params}, desktop);
    });
}

JobsheetCardList::JobsheetCardList(QWidget* parent) : JobsheetCardList(Options{}, parent) {}

JobsheetCardList::JobsheetCardList(Options options, QWidget* parent) : QWidget(parent), m_options(std::move(options))
{
    setObjectName(QStringLiteral("jobsheetCardList"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("jobsheetCardScroll"));
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    auto* content = new QWidget(m_scroll);
    content->setObjectName(QStringLiteral("jobsheetCardColumn"));
    m_column = new QVBoxLayout(content);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(12);
    // The stretch stays last because sync inserts cards from position 0 upwards; it takes up the
    // spare height, so a few cards sit at the top.
    m_column->addStretch(1);
    m_scroll->setWidget(content);
    outer->addWidget(m_scroll);

    auto* home = bx::screenController<GarageEmpHomeController>();
    QPointer<GarageEmpHomeController> guard(home);
    // The result of rows() is dropped on purpose: the call ties this block to the rows, while sync
    // itself only peeks at them. It comes last because sync needs the column.
    bx::obx(this, [this, guard] {
        if (guard)
            guard->jobs.rows();
        sync();
    });
}

// Null when no card has this id. The list owns the card and may delete it after the next sync, so
// callers should not keep the pointer.
HomeJobsheetCard* JobsheetCardList::cardFor(const QString& id) const { return m_cards.value(id, nullptr); }

// The getters capture nothing and read from the job handed to them, so they stay right when a card
// is reused for another job. A job without vehicle or customer gives no value rather than an empty
// text.
HomeJobsheetCard::Props JobsheetCardList::baseProps(const Job& job)
{
    HomeJobsheetCard::Props p;
    p.item = job;
    p.getId = [](const Job& j) { return idOf(j); };
    p.getStatus = [](const Job& j) { return j.status; };
    p.getTimeAgo = [](const Job& j) { return j.timeAgo; };
    p.getVehicleNumber = [](const Job& j) { return j.vehicleInfo ? j.vehicleInfo->vehicleNumber : std::nullopt; };
    p.getVehicleName = [](const Job& j) { return j.vehicleInfo ? j.vehicleInfo->vehicleName : std::nullopt; };
    p.getOwnerName = [](const Job& j) { return j.shopcustomer ? j.shopcustomer->username : std::nullopt; };
    p.getCountryCode = [](const Job& j) { return j.shopcustomer ? j.shopcustomer->countryCode : std::nullopt; };
    p.getOwnerMobileNumber = [](const Job& j) { return j.shopcustomer ? j.shopcustomer->phoneno : std::nullopt; };
    p.getJobCardNumber = [](const Job& j) { return j.jobCardNumber; };
    p.getBillAmount = [](const Job& j) -> std::optional<QString> {
        // Two decimals without grouping, so 1500 becomes "1500.00"; a missing amount stays missing
        // instead of showing as zero.
        return j.totalAmount ? std::optional<QString>(QString::number(*j.totalAmount, 'f', 2)) : std::nullopt;
    };
    return p;
}

HomeJobsheetCard::Props JobsheetCardList::propsFor(const Job& job) const
{
    // A custom propsFor replaces everything below, including the history, activity and status
    // actions.
    if (m_options.propsFor)
        return m_options.propsFor(job);
    HomeJobsheetCard::Props p = baseProps(job);
    p.getVehicleVariant = [](const Job& j) { return j.vehicleInfo ? j.vehicleInfo->vehicleVariant : std::nullopt; };
    p.getCompanyBrand = [](const Job& j) { return j.vehicleInfo ? j.vehicleInfo->companyBrand : std::nullopt; };
    p.buildStatusDropdown = m_options.buildStatusDropdown;
    p.buildEmployeeDropdown = m_options.buildEmployeeDropdown;
    p.statusLists = m_options.statusLists;
    QPointer<const JobsheetCardList> self(this);
    // Not a coroutine itself: it makes its strings from the job and passes them on by value, so
    // the reference is not needed once it returns.
    p.onHistory = [self](const Job& j) -> QCoro::Task<> {
        if (!self)
            return JobsheetCardBase::nothing();
        // The const_cast is needed because propsFor is const and its weak pointer is too, while
        // the panel wants a plain widget. Missing ids become empty texts, which openHistory takes
        // as none.
        return JobsheetCardList::openHistory(const_cast<JobsheetCardList*>(self.data()), j.vehicleId ? QString::number(*j.vehicleId) : QString(),
                           j.customerId ? QString::number(*j.customerId) : QString(),
                           j.vehicleInfo ? j.vehicleInfo->vehicleNumber.value_or(QString()) : QString());
    };
    p.onActivity = [self](const Job& j) -> QCoro::Task<> {
        if (!self)
            return JobsheetCardBase::nothing();
        return JobsheetCardList::openActivity(const_cast<JobsheetCardList*>(self.data()), {.actionModal = QStringLiteral("job_sheet"), .jobsheetId = idOf(j)},
                            j.jobCardNumber.value_or(QString()));
    };
    p.onStatusUpdate = [](QString id, QString status) { return updateStatus(std::move(id), std::move(status)); };
    return p;
}

// With cards 1, 2, 3 and rows 3, 1, 4, cards 3 and 1 are taken out of m_cards and placed at 0 and
// 1, and a new card 4 goes to 2. Card 2 is left over in m_cards and is removed. Without a
// controller the rows count as empty and the column is cleared.
void JobsheetCardList::sync()
{
    auto* home = bx::findOrNull<GarageEmpHomeController>();
    const QList<Job> jobs = home ? home->jobs.rows.peek() : QList<Job>();
    QMap<QString, HomeJobsheetCard*> kept;
    int position = 0;
    for (const Job& job : jobs) {
        const QString id = idOf(job);
        HomeJobsheetCard* card = m_cards.take(id);
        if (card)
            card->setProps(propsFor(job));
        else
            card = new HomeJobsheetCard(propsFor(job), m_column->parentWidget());
        // Inserting a card that is already in the column moves it, so reused cards follow the
        // order of the rows and keep their widgets.
        m_column->insertWidget(position++, card);
        kept.insert(id, card);
    }
    for (HomeJobsheetCard* gone : std::as_const(m_cards)) {
        m_column->removeWidget(gone);
        // Removing from the layout does not hide a widget, and deleteLater waits for the event
        // loop, so it is hidden at once. The delay matters because the reload may have been
        // started by this card's own delete.
        gone->hide();
        gone->deleteLater();
    }
    m_cards = std::move(kept);
}

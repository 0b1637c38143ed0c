#include "app/screens/home/job_card_tab.h"

#include "app/api/server_call.h"
#include "app/models/entity/garage_shop_customer_employee_reminder_job_card_list_entity.h"
#include "app/utils/logger_helper.h"
#include "app/widget/common/custom_app_bar.h"
#include "app/widget/common/responsive_helper.h"
#include "app/widget/screen/jobsheet/garage/controllers/generic_jobsheet_controller.h"
#include "app/widget/screen/jobsheet/garage/ui/job_sheet_form.h"
#include "app/widget/screen/jobsheet/cards/jobsheet_card_row.h"
#include "app/widget/screen/vehicle/controllers/generic_vehicle_controller.h"
#include "app/widget/toast/modern_toast.h"
#include "platform/navigation/navigation.h"
#include "platform/state/async.h"
#include "platform/state/registry.h"

#include <QCoro/QCoroTask>
#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

namespace job_card_tab {
namespace {

QCoro::Task<void> nothingToFetch() { co_return; }

// The tab: the new-card form, the demo action and, on a wide window, the edit panel.
class JobCardTab : public QWidget {
public:
    JobCardTab(RoleShell role, QWidget* parent) : JobCardTab(role, ownerVehicle(role), parent) {}
    JobCardTab(RoleShell role, std::optional<QString> vehicleId, QWidget* parent) : QWidget(parent), m_role(role)
    {
        setObjectName(QStringLiteral("tab:") + kTitle);
        m_engine = bx::findOrPut<GenericJobsheetController>([] { return new GenericJobsheetController; }, {}, true);
        m_vehicles = bx::findOrPut<GenericVehicleController>([] { return new GenericVehicleController; });
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(0);
        auto* main = new QWidget(this);
        auto* column = new QVBoxLayout(main);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        auto* demo = new JobsheetCardRow(QStringLiteral("Open demo job card"), JobsheetCardRow::Kind::Action,
                                         [this] { bx::startDetached(openDemo(), QStringLiteral("open demo job card")); }, main);
        demo->setObjectName(QStringLiteral("openDemoJobCard"));
        auto* demoRow = new QHBoxLayout;
        demoRow->setContentsMargins(16, 8, 16, 0);
        demoRow->addWidget(demo);
        demoRow->addStretch(1);
        column->addLayout(demoRow);
        const bool garage = role == RoleShell::Garage || role == RoleShell::GarageEmployee;
        m_form = new JobSheetForm(m_engine, CountryInitializer(), garage, m_vehicles, {.vehicleId = vehicleId, .isNestedInTabBar = true}, main);
        column->addWidget(m_form, 1);
        row->addWidget(main, 3);
        m_panel = new QWidget(this);
        m_panel->setObjectName(QStringLiteral("jobCardSidePanel"));
        m_panelLayout = new QVBoxLayout(m_panel);
        m_panelLayout->setContentsMargins(0, 0, 0, 0);
        m_panel->hide();
        row->addWidget(m_panel, 2);
    }

    JobSheetForm* form() const { return m_form; }

    // The garage owner's form starts on the engine's selected vehicle (none: an empty id).
    static std::optional<QString> ownerVehicle(RoleShell role)
    {
        if (role != RoleShell::Garage)
            return std::nullopt;
        auto* engine = bx::findOrPut<GenericJobsheetController>([] { return new GenericJobsheetController; }, {}, true);
        const auto& v = engine->selectedVehicle().peek();
        return v && v->id ? QString::number(*v->id) : QString();
    }

private:
    QCoro::Task<void> openDemo()
    {
        const QPointer<JobCardTab> self(this);
        const auto reply = co_await serverCall<GarageShopCustomerEmployeeReminderJobCardListEntity>(
            this, {.endpoint = QStringLiteral("garage_shop_jobcard_list"), .body = {{"page", "1"}}});
        const QList<GarageShopCustomerEmployeeReminderJobCardListData> cards = reply.ok() ? reply->data.value_or(QList<GarageShopCustomerEmployeeReminderJobCardListData>())
                                                                                         : QList<GarageShopCustomerEmployeeReminderJobCardListData>();
        if (!self)
            co_return;
        if (cards.isEmpty() || !cards.first().id) {
            ModernToast::showError(QStringLiteral("No job card to open"), this);
            co_return;
        }
        const QString id = QString::number(*cards.first().id);
        // As the home lists open a card: the engine reset, then edit mode.
        m_engine->resetForm();
        m_engine->isEditMode.set(true);
        const QPointer<GenericJobsheetController> engine = m_engine;
        auto fetch = [engine](QString jobId) { return engine ? engine->fetchJobListDetail(std::move(jobId)) : nothingToFetch(); };
        const bool garage = m_role == RoleShell::Garage || m_role == RoleShell::GarageEmployee;
        if (ResponsiveHelper::isWebDesktop(this)) {
            if (m_edit)
                m_edit->deleteLater();
            m_edit = new JobSheetForm(m_engine, CountryInitializer(), garage, m_vehicles,
                                      {.jobSheetId = id,
                                       .onSubmit = [self](QWidget*, bool result) {
                                           if (self && result)
                                               self->closePanel();
                                       },
                                       .onCancel = [self] {
                                           if (self)
                                               self->closePanel();
                                       },
                                       .onFetchJobSheetDetail = fetch,
                                       .hideScaffold = true},
                                      m_panel);
            m_edit->setObjectName(QStringLiteral("demoJobSheetForm"));
            m_panelLayout->addWidget(m_edit);
            m_panel->show();
            co_return;
        }
        const QPointer<GenericVehicleController> vehicles = m_vehicles;
        co_await bx::Navigation::toPage([engine, vehicles, garage, id, fetch]() -> QWidget* {
            auto* page = new JobSheetForm(engine, CountryInitializer(), garage, vehicles, {.jobSheetId = id, .onFetchJobSheetDetail = fetch});
            page->setObjectName(QStringLiteral("demoJobSheetForm"));
            return page;
        }, QStringLiteral("/jobSheetForm"));
    }

    void closePanel()
    {
        if (m_edit)
            m_edit->deleteLater();
        m_edit = nullptr;
        m_panel->hide();
        m_engine->resetForm();
    }

    RoleShell m_role;
    QPointer<GenericJobsheetController> m_engine;
    QPointer<GenericVehicleController> m_vehicles;
    JobSheetForm* m_form = nullptr;
    QPointer<JobSheetForm> m_edit;
    QWidget* m_panel = nullptr;
    QVBoxLayout* m_panelLayout = nullptr;
};

} // namespace

QWidget* makeShellTab(RoleShell role, std::optional<QString> vehicleId, JobSheetForm** form, QWidget* parent)
{
    auto* tab = new JobCardTab(role, std::move(vehicleId), parent);
    if (form)
        *form = tab->form();
    return tab;
}

QWidget* makeTab(const QString& title, RoleShell role, QWidget* parent)
{
    if (title != kTitle)
        return nullptr;
    switch (role) {
    case RoleShell::Garage:
    case RoleShell::GarageEmployee:
    case RoleShell::Shop:
    case RoleShell::ShopEmployee:
        return new JobCardTab(role, parent);
    default:
        return nullptr;
    }
}

} // namespace job_card_tab

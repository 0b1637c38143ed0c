/*
 * Wraps the job sheet form in a plain widget that fills a tab, connecting it to the shared
 * jobsheet and vehicle controllers. Two factories lead to it: makeTab lets the role decide the
 * starting vehicle, while makeShellTab takes the vehicle from its caller and hands back the inner
 * form.
 */
#include "app/screens/home/job_card_tab.h"

#include "app/widget/screen/jobsheet/garage/controllers/generic_jobsheet_controller.h"
#include "app/widget/screen/jobsheet/garage/ui/job_sheet_form.h"
#include "app/widget/screen/vehicle/controllers/generic_vehicle_controller.h"
#include "platform/state/registry.h"
#include "platform/state/bound.h"

#include <QVBoxLayout>

namespace job_card_tab {
namespace {

// The tab: the new-card form over the session's engine. Saved cards open from the home lists.
class JobCardTab : public QWidget {
public:
    JobCardTab(RoleShell role, QWidget* parent) : JobCardTab(role, ownerVehicle(role), parent) {}
    JobCardTab(RoleShell role, std::optional<QString> vehicleId, QWidget* parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("tab:") + kTitle);
        auto* engine = bx::screenController<GenericJobsheetController>();
        auto* vehicles = bx::screenController<GenericVehicleController>();
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        // Both garage roles get the garage form; the shop roles reach this point with false.
        const bool garage = role == RoleShell::Garage || role == RoleShell::GarageEmployee;
        m_form = new JobSheetForm(engine, CountryInitializer(), garage, vehicles, {.vehicleId = vehicleId, .isNestedInTabBar = true}, this);
        column->addWidget(m_form, 1);
    }

    JobSheetForm* form() const { return m_form; }

    // The garage owner's form starts on the engine's selected vehicle (none: an empty id).
    static std::optional<QString> ownerVehicle(RoleShell role)
    {
        // No value and an empty text differ here: other roles pass no vehicle at all, while a
        // garage owner without a selected vehicle passes an empty id. A selected vehicle with id
        // 12 gives "12".
        if (role != RoleShell::Garage)
            return std::nullopt;
        auto* engine = bx::screenController<GenericJobsheetController>();
        const auto& v = engine->selectedVehicle().peek();
        return v && v->id ? QString::number(*v->id) : QString();
    }

private:
    JobSheetForm* m_form = nullptr;
};

} // namespace

QWidget* makeShellTab(RoleShell role, std::optional<QString> vehicleId, JobSheetForm** form, QWidget* parent)
{
    auto* tab = new JobCardTab(role, std::move(vehicleId), parent);
    // The form stays a child of the tab, so the pointer handed out is good only while the tab
    // lives.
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
    // Roles outside the four business ones get nullptr, which lets the caller try another builder
    // for the same title.
    default:
        return nullptr;
    }
}

} // namespace job_card_tab

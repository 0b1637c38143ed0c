#include "app/widget/screen/report/ui/garage_employee_report.h"

#include "app/widget/screen/report/controllers/generic_report_controller.h"
#include "platform/state/registry.h"
#include "platform/state/bound.h"

#include <QPointer>

namespace {
QPointer<GarageEmployeeReport>& shown()
{
    static QPointer<GarageEmployeeReport> page;
    return page;
}
} // namespace

GarageEmployeeReport::GarageEmployeeReport(bool routeForm, int reportKind, QWidget* parent)
    : PendingScreen(QStringLiteral("garageEmployeeReport"), reportKind == 2 ? QStringLiteral("Payment Report") : QStringLiteral("Work Report"), parent),
      m_kind(reportKind)
{
    Q_UNUSED(routeForm);
    bx::screenController<GarageShopEmployeeReportController>();
    shown() = this;
}

GarageEmployeeReport::~GarageEmployeeReport()
{
    if (shown() == this)
        shown() = nullptr;
}

GarageEmployeeReport* GarageEmployeeReport::current()
{
    GarageEmployeeReport* page = shown().data();
    return page && page->isVisible() ? page : nullptr;
}

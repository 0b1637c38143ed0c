// The top of the garage and shop job card body: the customer section, the vehicle and product
// block, the active AMC subscriptions and the services card.
#include "app/widget/screen/jobsheet/garage/generic/generic_jobsheet_form.h"

#include "app/widget/bottomsheets/services/generic/controllers/generic_service_selection_controller.h"
#include "app/widget/form/form_ui_helper.h"
#include "app/widget/screen/jobsheet/garage/controllers/generic_jobsheet_controller.h"
#include "app/widget/screen/jobsheet/garage/generic/generic_jobsheet_form_support.h"
#include "app/widget/screen/jobsheet/garage/ui/job_sheet_form_parts.h"

#include <QVBoxLayout>

using namespace jobsheet_body;

namespace {

// A view the caller handed over, kept while the block it belongs to is built again.
void place(QVBoxLayout* column, QWidget* view)
{
    if (!view)
        return;
    column->addWidget(view);
    view->show();
}

// Takes the handed-over views out of a column that is about to go, so they survive it.
void release(const QList<QWidget*>& views, QWidget* keeper)
{
    for (QWidget* v : views) {
        if (v) {
            v->hide();
            v->setParent(keeper);
        }
    }
}

} // namespace

QWidget* GenericJobsheetForm::_buildCustomerSection()
{
    if (!m_args.customerSelectionView)
        return nullptr;
    QWidget* view = m_args.customerSelectionView;
    view->setParent(this);
    view->hide();
    const QPointer<GenericJobsheetController> c = m_c;
    auto* box = new ShapeBox(
        [c] {
            // Garage cards, and shops of a vehicle kind, take the customer from the vehicle.
            const bool none = isGarageLogin(c) || (isShopLogin(c) && isVehicleKindBusiness(c));
            return none ? QStringLiteral("none") : QStringLiteral("customer");
        },
        [this, view]() -> QWidget* {
            release({view}, this);
            if (!m_c || isGarageLogin(m_c) || (isShopLogin(m_c) && isVehicleKindBusiness(m_c)))
                return nullptr;
            auto* column = new QWidget;
            auto* layout = new QVBoxLayout(column);
            layout->setContentsMargins(0, 0, 0, 0);
            place(layout, view);
            return column;
        });
    box->setObjectName(QStringLiteral("customerSection"));
    return box;
}

QWidget* GenericJobsheetForm::_buildVehicleAndProductBlock()
{
    if (!m_args.vehicleSelectionView)
        return nullptr;
    const QList<QWidget*> views{m_args.leadingView, m_args.productServiceCard, m_args.vehicleSelectionView, m_args.vehicleListView};
    for (QWidget* v : views) {
        if (v) {
            v->setParent(this);
            v->hide();
        }
    }
    const QPointer<GenericJobsheetController> c = m_c;
    const bool showVehicleSection = m_args.showVehicleSection;
    const bool bothVehicleViews = m_args.vehicleSelectionView && m_args.vehicleListView;
    // 1: the vehicle steps; 2: the product card alone; 0: nothing. The list shows outside edit
    // mode with vehicles to list.
    auto step = [c, showVehicleSection] {
        const bool garage = isGarageLogin(c);
        const bool shop = isShopLogin(c);
        const bool vehicleKind = shop && isVehicleKindBusiness(c);
        if (showVehicleSection || garage || vehicleKind)
            return 1;
        return shop ? 2 : 0;
    };
    auto* box = new ShapeBox(
        [c, step, bothVehicleViews] {
            if (!c)
                return QString();
            const bool list = bothVehicleViews && !c->isEditMode() && !c->vehicleList().isEmpty();
            return QStringLiteral("%1/%2").arg(step()).arg(list ? 1 : 0);
        },
        [this, views, step, bothVehicleViews]() -> QWidget* {
            // The views stay with the form between builds.
            release(views, this);
            if (!m_c)
                return nullptr;
            auto* column = new QWidget;
            column->setObjectName(QStringLiteral("vehicleAndProductBlock"));
            auto* layout = new QVBoxLayout(column);
            layout->setContentsMargins(0, 0, 0, 0);
            layout->setSpacing(0);
            const int which = step();
            if (which == 1) {
                if (m_args.leadingView) {
                    place(layout, m_args.leadingView);
                    layout->addSpacing(4);
                }
                place(layout, m_args.productServiceCard);
                place(layout, m_args.vehicleSelectionView);
                if (bothVehicleViews && !m_c->isEditMode.peek() && !m_c->vehicleList.peek().isEmpty()) {
                    auto* gap = new QWidget(column);
                    gap->setObjectName(QStringLiteral("vehicleListGap"));
                    gap->setFixedHeight(4);
                    layout->addWidget(gap);
                    place(layout, m_args.vehicleListView);
                }
            } else if (which == 2 && m_args.productServiceCard) {
                place(layout, m_args.productServiceCard);
            }
            if (layout->isEmpty()) {
                delete column;
                return nullptr;
            }
            return column;
        });
    box->setObjectName(QStringLiteral("vehicleAndProduct"));
    return box;
}

QWidget* GenericJobsheetForm::_buildAmcSubscriptions()
{
    const QPointer<GenericServiceSelectionController> picker = m_c->serviceSelectionController;
    auto* box = new ShapeBox(
        [picker] {
            QStringList ids;
            if (picker) {
                for (const VehicleAmcSubscription& s : picker->availableAmcSubscriptions())
                    ids << QString::number(s.id.value_or(0));
            }
            return ids.join(QLatin1Char(','));
        },
        [picker]() -> QWidget* {
            if (!picker || picker->availableAmcSubscriptions.peek().isEmpty())
                return nullptr;
            auto* column = new QWidget;
            auto* layout = new QVBoxLayout(column);
            layout->setContentsMargins(0, 0, 0, 0);
            layout->setSpacing(8);
            layout->addWidget(FormUIHelper::buildRedesignSectionHeader(QStringLiteral("Active AMC subscriptions")));
            for (const VehicleAmcSubscription& s : picker->availableAmcSubscriptions.peek())
                layout->addWidget(jobsheet_parts::makeAmcSubscriptionCard(s, picker, column));
            return column;
        });
    box->setObjectName(QStringLiteral("amcSubscriptions"));
    return box;
}

QWidget* GenericJobsheetForm::_buildServicesSection()
{
    if (m_args.hideServicesAndBill)
        return nullptr;
    const QPointer<GenericJobsheetController> c = m_c;
    const bool complaintsOnly = m_args.complaintsOnly;
    const bool viewOnly = m_args.servicesViewOnly;
    auto* box = new ShapeBox([c] { return c && c->shouldDisableFields().value() ? QStringLiteral("locked") : QStringLiteral("open"); },
                             [this, complaintsOnly, viewOnly]() -> QWidget* {
                                 if (!m_c)
                                     return nullptr;
                                 return jobsheet_parts::makeServicesSection(
                                     m_c, nullptr, {.complaintsOnly = complaintsOnly, .readOnly = m_c->shouldDisableFields().peek(), .viewOnly = viewOnly});
                             });
    box->setObjectName(QStringLiteral("servicesCard"));
    return box;
}

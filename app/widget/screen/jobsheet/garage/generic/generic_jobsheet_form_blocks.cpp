// The top of the garage and shop job card body: the customer section, the vehicle and product
// block, the active AMC subscriptions and the services card.
#include "app/widget/screen/jobsheet/garage/generic/generic_jobsheet_form.h"

#include "app/widget/bottomsheets/services/generic/controllers/generic_service_selection_controller.h"
#include "app/widget/form/form_ui_helper.h"
#include "app/widget/screen/jobsheet/garage/controllers/generic_jobsheet_controller.h"
#include "app/widget/screen/jobsheet/garage/generic/generic_jobsheet_form_support.h"
#include "app/widget/screen/jobsheet/garage/ui/job_sheet_form_parts.h"

#include <QEvent>
#include <QLabel>
#include <QVBoxLayout>

using namespace jobsheet_body;

namespace {

// The items card names its add button on one line, wider than a phone window leaves the card:
// in this block the button's text wraps, so the card never widens the page. The card builds
// its body anew on every change; a layout request of the block follows each build.
class WrapAddButtonText : public QObject {
public:
    using QObject::QObject;

    // Wraps the button text below `block`; true when one was changed.
    static bool wrap(QWidget* block)
    {
        bool changed = false;
        for (QLabel* text : block->findChildren<QLabel*>(QStringLiteral("addItemsLabel"))) {
            if (!text->wordWrap()) {
                text->setWordWrap(true);
                text->setAlignment(Qt::AlignCenter);
                changed = true;
            }
        }
        return changed;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::LayoutRequest)
            wrap(static_cast<QWidget*>(watched));
        return false;
    }
};

// A box around a view the caller handed over: the block shows or hides the box and leaves the
// view's own visibility, which its reactive wrapper keeps, alone.
QWidget* holder(QWidget* view, QWidget* parent, const char* name, int gapAfter = 0)
{
    auto* box = new QWidget(parent);
    box->setObjectName(QString::fromLatin1(name));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    if (view)
        column->addWidget(view);
    if (gapAfter > 0)
        column->addSpacing(gapAfter);
    return box;
}

// Shows `block` while one of its boxes shows; before it has a parent it is only hidden.
void showWhenAny(QWidget* block, bool any)
{
    if (!any)
        block->hide();
    else if (block->parentWidget())
        block->show();
}

} // namespace

QWidget* GenericJobsheetForm::_buildCustomerSection()
{
    if (!m_args.customerSelectionView)
        return nullptr;
    auto* section = holder(m_args.customerSelectionView, nullptr, "customerSection");
    const QPointer<GenericJobsheetController> c = m_c;
    bx::obx(section, [section, c] {
        // Garage cards, and shops of a vehicle kind, take the customer from the vehicle.
        const bool none = !c || isGarageLogin(c) || (isShopLogin(c) && isVehicleKindBusiness(c));
        showWhenAny(section, !none);
    });
    return section;
}

QWidget* GenericJobsheetForm::_buildVehicleAndProductBlock()
{
    if (!m_args.vehicleSelectionView)
        return nullptr;
    auto* block = new QWidget;
    block->setObjectName(QStringLiteral("vehicleAndProductBlock"));
    auto* column = new QVBoxLayout(block);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    QWidget* leading = m_args.leadingView ? holder(m_args.leadingView, block, "leadingBox", 4) : nullptr;
    QWidget* product = m_args.productServiceCard ? holder(m_args.productServiceCard, block, "productBox") : nullptr;
    QWidget* vehicle = holder(m_args.vehicleSelectionView, block, "vehicleBox");
    QWidget* gap = nullptr;
    QWidget* list = nullptr;
    if (m_args.vehicleListView) {
        gap = holder(nullptr, block, "vehicleListGap");
        gap->setFixedHeight(4);
        list = holder(m_args.vehicleListView, block, "vehicleListBox");
    }
    for (QWidget* w : {leading, product, vehicle, gap, list}) {
        if (w)
            column->addWidget(w);
    }
    const QPointer<GenericJobsheetController> c = m_c;
    const bool showVehicleSection = m_args.showVehicleSection;
    bx::obx(block, [=] {
        if (!c)
            return;
        const bool garage = isGarageLogin(c);
        const bool shop = isShopLogin(c);
        // The vehicle steps, else a shop's product card alone, else nothing.
        const bool vehicleSteps = showVehicleSection || garage || (shop && isVehicleKindBusiness(c));
        const bool productAlone = !vehicleSteps && shop && product;
        // An edited card shows its vehicle and owner in the list (the search card shows
        // nothing then); only the gap is for new cards.
        const bool gapped = vehicleSteps && list && !c->isEditMode() && !c->vehicleList().isEmpty();
        if (leading)
            leading->setVisible(vehicleSteps);
        if (product)
            product->setVisible(vehicleSteps || productAlone);
        vehicle->setVisible(vehicleSteps);
        if (gap) {
            gap->setVisible(gapped);
            list->setVisible(vehicleSteps);
        }
        showWhenAny(block, vehicleSteps || productAlone);
    });
    return block;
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
                                 QWidget* section = jobsheet_parts::makeServicesSection(
                                     m_c, nullptr, {.complaintsOnly = complaintsOnly, .readOnly = m_c->shouldDisableFields().peek(), .viewOnly = viewOnly});
                                 WrapAddButtonText::wrap(section);
                                 return section;
                             });
    box->setObjectName(QStringLiteral("servicesCard"));
    box->installEventFilter(new WrapAddButtonText(box));
    return box;
}

/*
 * Hands the job card forms ready-made parts over the engine: each card or sheet is given the
 * engine or one of its sub-controllers to work on, and results come back through that same engine.
 * followBodySize stands apart from it: it hangs an event filter on the scrolled frame, which
 * raises or lowers the frame's minimum height as the body's wish changes, so the scroll area must
 * already hold its content when it is called.
 */
#include "app/widget/screen/jobsheet/garage/ui/job_sheet_form_parts.h"

#include "app/widget/app_colors.h"
#include "app/widget/app_text_style.h"
#include "app/widget/bottomsheets/services/generic/controllers/generic_service_selection_controller.h"
#include "app/widget/bottomsheets/services/generic/show_service_bottom_sheet.h"
#include "app/widget/bottomsheets/services/generic/widgets/amc_subscription_card.h"
#include "app/widget/cards/customer/controller/customer_selection_controller.h"
#include "app/widget/cards/customer/customer_selection_card.h"
#include "app/widget/cards/payment/bill_amount_card.h"
#include "app/widget/controller/custom_list_controller.h"
#include "app/widget/fields/border_text_field.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/form/form_ui_helper.h"
#include "app/widget/screen/jobsheet/garage/controllers/generic_jobsheet_controller.h"
#include "platform/state/async.h"
#include "platform/state/worker.h"

#include <QCoro/QCoroTask>
#include <QEvent>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace jobsheet_parts {

QWidget* makeBillSummary(GenericJobsheetController* engine, QWidget* parent)
{
    auto* card = new BillAmountCard({.controller = BillAmountOwner(engine)}, parent);
    card->setObjectName(QStringLiteral("billSummary"));
    return card;
}

QWidget* makeAmcSubscriptionCard(const VehicleAmcSubscription& subscription, GenericServiceSelectionController* picker, QWidget* parent)
{
    return new AmcSubscriptionCard(subscription, picker, parent);
}

void openItemPicker(GenericJobsheetController* engine, QWidget* parent)
{
    if (engine)
        showServiceBottomSheet(parent, engine->serviceSelectionController, true, true, true);
}

QWidget* makeCustomerFields(GenericJobsheetController* engine, QWidget* parent)
{
    auto* card = new CustomerSelectionCard({.controller = engine->customerSelectionController}, parent);
    card->setObjectName(QStringLiteral("customerFields"));
    return card;
}

namespace {

// The body's frame in the scroll area lays out no child of its own: the scroll area sizes it
// by its minimum, read once, and learns of no later change of the body. The frame is kept as
// high as the body wants to be at its width, and asked again whenever the body changes.
class FollowBodySize : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // A LayoutRequest says that the body's own wish may have changed, a Resize only that the
        // width did; fit() treats the two differently.
        if (event->type() == QEvent::LayoutRequest || event->type() == QEvent::Resize)
            fit(static_cast<QWidget*>(watched), event->type() == QEvent::LayoutRequest);
        // False lets the frame handle the event as well.
        return false;
    }

private:
    static void fit(QWidget* frame, bool changed)
    {
        const QList<QWidget*> children = frame->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        if (children.isEmpty())
            return;
        QWidget* body = children.first();
        // Before its first layout the body has no width, so the frame's width stands in for the
        // height calculation.
        const int width = body->width() > 0 ? body->width() : frame->width();
        const int wanted = body->hasHeightForWidth() ? body->heightForWidth(width) : body->sizeHint().height();
        // The body's top offset counts too: a body at y 12 that wants 400 needs a frame of 412.
        const int height = std::max(0, body->y()) + wanted;
        // Writing only a height that differs ends the cycle of resize and refit. After a
        // LayoutRequest an equal height still goes on to updateGeometry, since the wanted width
        // may have changed.
        if (height != frame->minimumHeight())
            frame->setMinimumHeight(height);
        else if (!changed)
            return;
        frame->updateGeometry();
    }
};

} // namespace

void followBodySize(QWidget* form)
{
    auto* scroll = form ? form->findChild<QScrollArea*>(QStringLiteral("jobCardScroll")) : nullptr;
    // The filter is a child of the frame and dies with it. A second call on the same form would
    // install a second filter.
    if (QWidget* content = scroll ? scroll->widget() : nullptr)
        content->installEventFilter(new FollowBodySize(content));
}

void collapseShopCustomerSections(GenericJobsheetController* engine)
{
    if (!engine)
        return;
    engine->customerSelectionController->isIdentityExpanded.set(false);
    engine->customerSelectionController->isGradeDatesTagsExpanded.set(false);
}

QCoro::Task<void> searchCustomerByPhone(GenericJobsheetController* engine, QString text)
{
    // The engine may be destroyed while the search runs; the result is then dropped.
    const QPointer<GenericJobsheetController> c(engine);
    if (!c)
        co_return;
    const QList<CustomerListData> found = co_await c->customListController->fetchCustomersList(text, 1, QStringLiteral("customer"));
    if (c)
        c->customerSearchResults.set(found);
}

} // namespace jobsheet_parts

/*
 * Shows the page on which an AMC plan is named, priced and created. The inputs and their check
 * flags live in the AmcController, so the page mirrors them and hands the press of the button on
 * to createPackage. pushAmcForm opens the page and passes back the value it was closed with, which
 * is true after a creation. The controller belongs to the caller and is held through QPointer, as
 * it may be gone before the page.
 */
#include "app/widget/screen/amc/ui/amc_form.h"

#include "app/widget/bottomsheets/services/generic/controllers/picker_form_pages.h"
#include "app/widget/common/custom_app_bar.h"
#include "app/widget/common/normal_button.h"
#include "app/widget/fields/border_text_field.h"
#include "app/widget/screen/amc/controllers/amc_controller.h"
#include "platform/navigation/navigation.h"
#include "platform/navigation/navigator.h"
#include "platform/state/async.h"
#include "platform/state/worker.h"

#include <QCoro/QCoroTask>
#include <QVBoxLayout>

namespace {

// Its own navigator pops it (a plain back would only close the success toast).
void closeWithTrue(QWidget* page)
{
    // Nothing is popped unless this page is the navigator's current one, so a page opened over it
    // meanwhile is not closed by mistake.
    if (bx::Navigator* navigator = bx::Navigator::of(page); navigator && navigator->isCurrent(page))
        navigator->back(true);
}

} // namespace

AmcForm::AmcForm(AmcController* controller, QWidget* parent) : QWidget(parent), m_controller(controller)
{
    setObjectName(QStringLiteral("amcForm"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(customAppBar(this, QStringLiteral("Add AMC Plan"), {.forceShowOnWeb = true}));

    auto* body = new QWidget(this);
    auto* fields = new QVBoxLayout(body);
    fields->setContentsMargins(20, 16, 20, 16);
    fields->setSpacing(14);
    auto* name = new BorderTextField({.controller = controller->planNameController, .label = QStringLiteral("Plan Name"), .hint = QStringLiteral("Enter plan name")}, body);
    name->setObjectName(QStringLiteral("planNameField"));
    auto* price = new BorderTextField({.controller = controller->priceController, .label = QStringLiteral("Price"), .hint = QStringLiteral("Enter price")}, body);
    price->setObjectName(QStringLiteral("priceField"));
    // The callbacks below may run after the controller is destroyed; through this pointer they
    // then do nothing.
    const QPointer<AmcController> c(controller);
    // Carries the check flags into the field's props, so what validateAllFields sets shows in the
    // field without _submit having to pass it on.
    bx::obx(name, [name, c] {
        if (c)
            name->updateProps([&](BorderTextField::Props& p) {
                p.isError = c->planNameError();
                p.isValid = c->planNameValid();
            });
    });
    bx::obx(price, [price, c] {
        if (c)
            price->updateProps([&](BorderTextField::Props& p) {
                p.isError = c->priceError();
                p.isValid = c->priceValid();
            });
    });
    fields->addWidget(name);
    fields->addWidget(price);
    fields->addStretch(1);
    layout->addWidget(body, 1);

    m_save = new NormalButton({.onPressed = [this] { _submit(); }, .text = QStringLiteral("Create Plan"), .isLoading = {controller, controller->isSubmitting}}, this);
    m_save->setObjectName(QStringLiteral("saveButton"));
    layout->addWidget(m_save);
    name->setFocus();
}

void AmcForm::_submit()
{
    if (!m_controller)
        return;
    // The lambda captures nothing and takes both pointers as parameters: parameters are copied
    // into the coroutine's frame, while captures would die with the lambda when _submit returns.
    auto run = [](QPointer<AmcForm> form, QPointer<AmcController> c) -> QCoro::Task<void> {
        const bool created = co_await c->createPackage();
        // The user may have left the page during the request. The plan is then created all the
        // same and there is just no page to close.
        if (created && form)
            closeWithTrue(form.data());
    };
    bx::startDetached(run(QPointer(this), m_controller), QStringLiteral("AMC plan create"));
}

QCoro::Task<QVariant> pushAmcForm(AmcController* controller)
{
    const QPointer<AmcController> held(controller);
    // The builder has to return some page, so if the controller is gone by the time it runs, an
    // empty widget takes the form's place.
    co_return co_await bx::Navigation::toPage([held]() -> QWidget* { return held ? new AmcForm(held.data()) : new QWidget; },
                                              QStringLiteral("/amcForm"));
}

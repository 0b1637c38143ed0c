#include "app/widget/screen/productservice/ui/product_service_form.h"

#include "app/widget/common/custom_app_bar.h"
#include "app/widget/common/normal_button.h"
#include "app/widget/common/responsive_helper.h"
#include "app/widget/fields/border_text_field.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/screen/productservice/controllers/generic_product_service_controller.h"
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
    if (bx::Navigator* navigator = bx::Navigator::of(page); navigator && navigator->isCurrent(page))
        navigator->back(true);
}

} // namespace

ProductServiceForm::ProductServiceForm(GenericProductServiceController* controller, ProductServiceFormArgs args, QWidget* parent)
    : QWidget(parent), m_controller(controller), m_args(std::move(args))
{
    setObjectName(QStringLiteral("productServiceForm"));
    const bool service = m_args.isService;
    const QString title = (m_args.isEdit ? QStringLiteral("Edit ") : QStringLiteral("Add ")) + (service ? QStringLiteral("Service") : QStringLiteral("Part"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(customAppBar(this, title, {.forceShowOnWeb = true}));

    auto* body = new QWidget(this);
    auto* fields = new QVBoxLayout(body);
    fields->setContentsMargins(20, 16, 20, 16);
    fields->setSpacing(14);
    const auto add = [&](TextEditingController* text, const QString& label, const QString& hint, const char* name) {
        auto* field = new BorderTextField({.controller = text, .label = label, .hint = hint}, body);
        field->setObjectName(QString::fromLatin1(name));
        fields->addWidget(field);
        return field;
    };
    BorderTextField* name = add(controller->nameController, service ? QStringLiteral("Service Name") : QStringLiteral("Part Name"),
                                QStringLiteral("Enter name"), "nameField");
    bx::obx(name, [name, c = QPointer(controller)] {
        if (c)
            name->updateProps([&](BorderTextField::Props& p) { p.isValid = c->isNameValid(); });
    });
    add(controller->sellingPriceController, QStringLiteral("Selling Price"), QStringLiteral("Enter selling price"), "sellingPriceField");
    add(controller->hsnCodeController, QStringLiteral("HSN/SAC Code"), QStringLiteral("Enter HSN/SAC code"), "hsnCodeField");
    add(controller->gstTaxController, QStringLiteral("GST Rate (%)"), QStringLiteral("Enter GST rate"), "gstTaxField");
    fields->addStretch(1);
    layout->addWidget(body, 1);

    m_save = new NormalButton({.onPressed = [this] { _save(); },
                               .text = m_args.isEdit ? QStringLiteral("Update") : QStringLiteral("Submit"),
                               .isLoading = {controller, controller->isLoading()}},
                              this);
    m_save->setObjectName(QStringLiteral("saveButton"));
    layout->addWidget(m_save);
    setTabOrder(name, m_save);
    name->setFocus();

    if (m_args.isEdit && m_args.onFetchProductServiceDetail && m_args.productServiceId)
        bx::startDetached(m_args.onFetchProductServiceDetail(*m_args.productServiceId), QStringLiteral("catalogue item detail"));
    else if (!m_args.isEdit && controller->onLoadCoreBusiness)
        bx::startDetached(controller->onLoadCoreBusiness(*controller), QStringLiteral("catalogue core business"));
}

void ProductServiceForm::_save()
{
    if (!m_controller || m_saving)
        return;
    m_saving = true;
    const QPointer<ProductServiceForm> self(this);
    auto run = [](QPointer<ProductServiceForm> form, QPointer<GenericProductServiceController> c, bool edit) -> QCoro::Task<void> {
        const bool saved = edit ? co_await c->productServiceUpdate(form.data()) : co_await c->productServiceRegistration(form.data());
        if (!form)
            co_return;
        form->m_saving = false;
        if (saved && !ResponsiveHelper::isWebDesktop(form))
            closeWithTrue(form.data());
    };
    bx::startDetached(run(self, m_controller, m_args.isEdit), QStringLiteral("catalogue item save"));
}

QCoro::Task<QVariant> pushProductServiceForm(GenericProductServiceController* controller, ProductServiceFormArgs args)
{
    const QPointer<GenericProductServiceController> held(controller);
    co_return co_await bx::Navigation::toPage(
        [held, args]() -> QWidget* { return held ? new ProductServiceForm(held.data(), args) : new QWidget; },
        args.isService ? QStringLiteral("/productServiceForm/service") : QStringLiteral("/productServiceForm/product"));
}

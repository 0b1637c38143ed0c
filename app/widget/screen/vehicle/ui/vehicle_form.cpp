#include "app/widget/screen/vehicle/ui/vehicle_form.h"

#include "app/widget/common/custom_app_bar.h"
#include "app/widget/common/normal_button.h"
#include "app/widget/fields/border_text_field.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/screen/vehicle/controllers/generic_vehicle_controller.h"
#include "app/widget/form/form_page_close.h"
#include "platform/state/async.h"
#include "platform/state/worker.h"

#include <QCoro/QCoroTask>
#include <QVBoxLayout>

VehicleForm::VehicleForm(GenericVehicleController* controller, CountryInitializer countryInitializer, bool showOwner, VehicleFormArgs args, QWidget* parent)
    : QWidget(parent), m_c(controller), m_country(std::move(countryInitializer)), m_args(std::move(args))
{
    setObjectName(QStringLiteral("vehicleForm"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(customAppBar(this, m_args.vehicleId.isEmpty() ? QStringLiteral("Add Vehicle") : QStringLiteral("Edit Vehicle"),
                                   {.forceShowOnWeb = true, .onBackPressed = [this] {
                                        if (m_onCancel)
                                            m_onCancel();
                                    }}));
    if (!m_c)
        return;
    m_c->vehicleNumberController->setText(m_args.preFilledVehicleNumber.value_or(QString()));
    m_c->ownerPhoneController->setText(m_args.preFilledCustomerPhone.value_or(QString()));
    m_c->ownerNameController->setText(m_args.preFilledCustomerName.value_or(QString()));
    m_c->ownerEmailController->setText(m_args.preFilledCustomerEmail.value_or(QString()));
    m_c->ownerCountryCode.set(m_args.preFilledCountryCode.value_or(QString()));

    auto* body = new QWidget(this);
    auto* fields = new QVBoxLayout(body);
    fields->setContentsMargins(20, 16, 20, 16);
    fields->setSpacing(14);
    auto* number = new BorderTextField({.controller = m_c->vehicleNumberController, .label = QStringLiteral("Vehicle Number"),
                                        .hint = QStringLiteral("Enter vehicle number")}, body);
    number->setObjectName(QStringLiteral("vehicleNumberField"));
    const QPointer<GenericVehicleController> c = m_c;
    bx::obx(number, [number, c] {
        if (c)
            number->updateProps([&](BorderTextField::Props& p) { p.isError = c->vehicleNumberError(); });
    });
    fields->addWidget(number);
    if (showOwner) {
        auto* code = new BorderTextField({.label = QStringLiteral("Country Code"), .hint = QStringLiteral("+91"), .readOnly = true}, body);
        code->setObjectName(QStringLiteral("ownerCountryCodeField"));
        code->controller()->setText(m_c->ownerCountryCode.peek());
        auto* phone = new BorderTextField({.controller = m_c->ownerPhoneController, .label = QStringLiteral("Owner Mobile"),
                                           .hint = QStringLiteral("Enter mobile number"), .keyboardType = TextInputType::Phone}, body);
        phone->setObjectName(QStringLiteral("ownerPhoneField"));
        auto* name = new BorderTextField({.controller = m_c->ownerNameController, .label = QStringLiteral("Owner Name"),
                                          .hint = QStringLiteral("Enter owner name")}, body);
        name->setObjectName(QStringLiteral("ownerNameField"));
        auto* email = new BorderTextField({.controller = m_c->ownerEmailController, .label = QStringLiteral("Owner Email"),
                                           .hint = QStringLiteral("Enter e-mail"), .keyboardType = TextInputType::Email}, body);
        email->setObjectName(QStringLiteral("ownerEmailField"));
        for (QWidget* w : {static_cast<QWidget*>(code), static_cast<QWidget*>(phone), static_cast<QWidget*>(name), static_cast<QWidget*>(email)})
            fields->addWidget(w);
    }
    fields->addStretch(1);
    layout->addWidget(body, 1);
    m_save = new NormalButton({.onPressed = [this] { bx::startDetached(submit(), QStringLiteral("vehicle save")); },
                               .text = QStringLiteral("Save Vehicle"),
                               .isLoading = {m_c.data(), m_c->isSubmitting}},
                              this);
    m_save->setObjectName(QStringLiteral("saveVehicle"));
    layout->addWidget(m_save);
    number->setFocus();
}

QCoro::Task<void> VehicleForm::submit()
{
    if (!m_onSubmit)
        co_return;
    const QPointer<VehicleForm> self(this);
    const bool saved = co_await m_onSubmit(m_args.vehicleId.isEmpty() ? std::nullopt : std::optional<QString>(m_args.vehicleId), std::nullopt);
    if (saved && self)
        closeFormPage(self.data(), true);
}

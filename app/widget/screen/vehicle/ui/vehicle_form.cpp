#include "app/widget/screen/vehicle/ui/vehicle_form.h"

#include "app/utils/helper/country_code_helper.h"
#include "app/widget/cards/customer/controller/customer_selection_controller.h"
#include "app/widget/common/custom_app_bar.h"
#include "app/widget/common/normal_button.h"
#include "app/widget/fields/border_text_field.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/screen/vehicle/controllers/generic_vehicle_controller.h"
#include "app/widget/form/form_page_close.h"
#include "app/widget/validation/form_validation_ux.h"
#include "app/widget/validation/shake_widget.h"
#include "platform/state/async.h"
#include "platform/state/worker.h"

#include <QCoro/QCoroTask>
#include <QVBoxLayout>

VehicleForm::VehicleForm(GenericVehicleController* controller, CountryInitializer countryInitializer, bool showOwner, VehicleFormArgs args, QWidget* parent)
    : QWidget(parent), m_c(controller), m_country(std::move(countryInitializer)), m_args(std::move(args)), m_showOwner(showOwner)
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
    m_c->mobile()->setText(m_args.preFilledCustomerPhone.value_or(QString()));
    m_c->ownerName()->setText(m_args.preFilledCustomerName.value_or(QString()));
    m_c->email()->setText(m_args.preFilledCustomerEmail.value_or(QString()));
    if (const QString code = m_args.preFilledCountryCode.value_or(QString()).trimmed(); !code.isEmpty())
        m_c->selectedCountry().set(CountryCodeHelper::getCountryFromCode(code));

    auto* body = new QWidget(this);
    auto* fields = new QVBoxLayout(body);
    fields->setContentsMargins(20, 16, 20, 16);
    fields->setSpacing(14);
    const QPointer<GenericVehicleController> c = m_c;
    // A field that shows its controller flag as its error look; an edit clears the flag.
    // The flag is the controller's or its owner form's, which lives as long as the controller.
    const auto errorLook = [c](BorderTextField* field, bx::Rx<bool>& mark) {
        bx::Rx<bool>* flag = &mark;
        bx::obx(field, [field, c, flag] {
            if (c)
                field->updateProps([&](BorderTextField::Props& p) { p.isError = (*flag)(); });
        });
        field->updateProps([&](BorderTextField::Props& p) {
            p.onChanged = [c, flag](const QString&) {
                if (c)
                    flag->set(false);
            };
        });
    };
    QWidget* firstField = nullptr;
    if (showOwner) {
        if (!m_c->selectedCountry().peek())
            m_c->selectedCountry().set(CountryCodeHelper::getCountryFromCode(QStringLiteral("+91")));
        const std::optional<Country> ownerCountry = m_c->selectedCountry().peek();
        auto* code = new BorderTextField({.label = QStringLiteral("Country Code"), .hint = QStringLiteral("+91"), .readOnly = true}, body);
        code->setObjectName(QStringLiteral("ownerCountryCodeField"));
        code->controller()->setText(ownerCountry ? ownerCountry->callingCode : QString());
        auto* phone = new BorderTextField({.controller = m_c->mobile(), .label = QStringLiteral("Owner Mobile"),
                                           .hint = QStringLiteral("Enter mobile number"), .keyboardType = TextInputType::Phone}, body);
        phone->setObjectName(QStringLiteral("ownerPhoneField"));
        errorLook(phone, m_c->customerSelectionController->mobileError);
        auto* name = new BorderTextField({.controller = m_c->ownerName(), .label = QStringLiteral("Owner Name"),
                                          .hint = QStringLiteral("Enter owner name")}, body);
        name->setObjectName(QStringLiteral("ownerNameField"));
        errorLook(name, m_c->customerSelectionController->ownerNameError);
        auto* email = new BorderTextField({.controller = m_c->email(), .label = QStringLiteral("Owner Email"),
                                           .hint = QStringLiteral("Enter e-mail"), .keyboardType = TextInputType::Email}, body);
        email->setObjectName(QStringLiteral("ownerEmailField"));
        errorLook(email, m_c->customerSelectionController->emailError);
        for (QWidget* w : {static_cast<QWidget*>(code), static_cast<QWidget*>(phone), static_cast<QWidget*>(name), static_cast<QWidget*>(email)})
            fields->addWidget(w);
    }
    auto* number = new BorderTextField({.controller = m_c->vehicleNumberController, .label = QStringLiteral("Vehicle Number"),
                                        .hint = QStringLiteral("Enter Vehicle Number")}, body);
    number->setObjectName(QStringLiteral("vehicleNumberField"));
    errorLook(number, m_c->vehicleNumberError);
    fields->addWidget(number);
    auto* vehicleName = new BorderTextField({.controller = m_c->vehicleNameController, .label = QStringLiteral("Vehicle Name"),
                                             .hint = QStringLiteral("Search Vehicle Name")}, body);
    vehicleName->setObjectName(QStringLiteral("vehicleNameField"));
    errorLook(vehicleName, m_c->vehicleNameError);
    fields->addWidget(vehicleName);
    firstField = showOwner && m_args.preFilledCustomerPhone.value_or(QString()).isEmpty() ? body->findChild<QWidget*>(QStringLiteral("ownerPhoneField"))
                 : m_args.preFilledVehicleNumber.value_or(QString()).isEmpty()             ? static_cast<QWidget*>(number)
                                                                                           : static_cast<QWidget*>(vehicleName);
    fields->addStretch(1);
    layout->addWidget(body, 1);
    m_save = new NormalButton({.onPressed = [this] { bx::startDetached(submit(), QStringLiteral("vehicle save")); },
                               .text = QStringLiteral("Save Vehicle"),
                               .isLoading = {m_c.data(), m_c->isLoading}},
                              this);
    m_save->setObjectName(QStringLiteral("saveVehicle"));
    m_shake = new ShakeWidget(m_save, this);
    layout->addWidget(m_shake);
    firstField->setFocus();
}

QCoro::Task<void> VehicleForm::submit()
{
    if (!m_onSubmit || !m_c)
        co_return;
    const QPointer<VehicleForm> self(this);
    const QPointer<GenericVehicleController> c = m_c;
    const bool requireOwner = m_showOwner;
    // Marks, shake and the first error in view; what the save checks again it tells by a toast.
    if (!co_await FormValidationUX::runValidation(this, m_shake, [c, requireOwner, self] { return c && c->validateFields(requireOwner, self.data()); }))
        co_return;
    if (!self)
        co_return;
    const bool saved = co_await m_onSubmit(m_args.vehicleId.isEmpty() ? std::nullopt : std::optional<QString>(m_args.vehicleId), std::nullopt);
    if (saved && self)
        closeFormPage(self.data(), true);
}

#include "app/widget/screen/vehicle/controllers/generic_vehicle_controller.h"

#include "app/api/http_reason.h"
#include "app/api/server_call.h"
#include "app/models/entity/status_update_entity.h"
#include "app/utils/helper/country_code_helper.h"
#include "app/utils/helper/mobile_validator.h"
#include "app/utils/logger_helper.h"
#include "app/widget/controller/garageshopcontroller/garage_emp_home_controller.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/toast/modern_toast.h"
#include "platform/state/async.h"
#include "platform/state/registry.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QRegularExpression>
#include <QWidget>

GenericVehicleController::GenericVehicleController(QObject* parent)
    : QObject(parent),
      vehicleNumberController(new TextEditingController(this)),
      vehicleNameController(new TextEditingController(this)),
      ownerPhoneController(new TextEditingController(this)),
      ownerNameController(new TextEditingController(this)),
      ownerEmailController(new TextEditingController(this))
{
}

void GenericVehicleController::resetForm()
{
    for (TextEditingController* field : {vehicleNumberController, vehicleNameController, ownerPhoneController, ownerNameController, ownerEmailController})
        field->clear();
    ownerCountryCode.set(QString());
    isEdit.set(false);
    for (bx::Rx<bool>* flag : {&vehicleNumberError, &vehicleNameError, &mobileError, &ownerNameError, &emailError})
        flag->set(false);
}

std::optional<Country> GenericVehicleController::ownerCountry() const
{
    const QString code = ownerCountryCode.peek().trimmed();
    if (!code.isEmpty())
        if (auto country = CountryCodeHelper::getCountryFromCode(code))
            return country;
    return CountryCodeHelper::getCountryFromCode(QStringLiteral("+91"));
}

bool GenericVehicleController::validateFields(bool requireCustomer, QWidget* context)
{
    const auto fail = [context](const QString& message) {
        ModernToast::showError(message, context);
        return false;
    };
    const QString mobile = ownerPhoneController->text().trimmed();
    const QString name = ownerNameController->text().trimmed();
    if (!mobile.isEmpty() || !name.isEmpty() || requireCustomer) {
        const bool mobileOk = MobileValidator::validateMobile(mobile, ownerCountry()).isValid;
        mobileError.set(!mobileOk);
        if (!mobileOk)
            return fail(QStringLiteral("Please enter a valid mobile number (at least 10 digits)"));
        const bool nameOk = name.size() >= 3;
        ownerNameError.set(!nameOk);
        if (!nameOk)
            return fail(QStringLiteral("Please enter owner name (at least 3 characters)"));
    }
    const bool numberOk = vehicleNumberController->text().trimmed().size() >= 3;
    vehicleNumberError.set(!numberOk);
    if (!numberOk)
        return fail(QStringLiteral("Please enter a valid Vehicle Number"));
    const bool vehicleNameOk = !vehicleNameController->text().trimmed().isEmpty();
    vehicleNameError.set(!vehicleNameOk);
    if (!vehicleNameOk)
        return fail(QStringLiteral("Please enter Vehicle Name"));
    if (const QString mail = ownerEmailController->text().trimmed(); !mail.isEmpty()) {
        static const QRegularExpression pattern(QStringLiteral("^[a-zA-Z0-9._%+-]+@[a-zA-Z0-9.-]+\\.[a-zA-Z]{2,}$"));
        const bool mailOk = pattern.match(mail).hasMatch();
        emailError.set(!mailOk);
        if (!mailOk)
            return fail(QStringLiteral("Please enter a valid email address"));
    } else {
        emailError.set(false);
    }
    return true;
}

nlohmann::ordered_json GenericVehicleController::saveBody(const QString& vehicleId, const QString& customerId) const
{
    const std::optional<Country> country = ownerCountry();
    const std::string code = country ? country->callingCode.toStdString() : std::string();
    const auto text = [](const TextEditingController* field) { return field->text().toStdString(); };
    const auto trimmed = [](const TextEditingController* field) { return field->text().trimmed().toStdString(); };
    // Only the model before the first "-" is the vehicle's name.
    const QString name = vehicleNameController->text();
    const QString countryName = country && !country->name.trimmed().isEmpty() ? country->name.trimmed() : QStringLiteral("India");
    return nlohmann::ordered_json{{"vehicle_id", vehicleId.toStdString()},
                                  {"customer_id", customerId.toStdString()},
                                  {"countryCode", code},
                                  {"mobile_number", text(ownerPhoneController)},
                                  {"business_countrycode", code},
                                  {"business_phoneno", trimmed(ownerPhoneController)},
                                  {"business_countrycode2", code},
                                  {"business_countrycode3", code},
                                  {"name", text(ownerNameController)},
                                  {"email", text(ownerEmailController)},
                                  {"vehicle_number", text(vehicleNumberController)},
                                  {"vehicle_name", name.section(QLatin1Char('-'), 0, 0).trimmed().toStdString()},
                                  {"country", countryName.toStdString()}};
}

QCoro::Task<bool> GenericVehicleController::vehicleRegistration(QString customerId, QString vehicleId, QWidget* context)
{
    co_return co_await _save(false, std::move(vehicleId), std::move(customerId), context);
}

QCoro::Task<bool> GenericVehicleController::editVehicleRegistration(QString vehicleId, QString customerId, QWidget* context)
{
    co_return co_await _save(true, std::move(vehicleId), std::move(customerId), context);
}

QCoro::Task<bool> GenericVehicleController::_save(bool update, QString vehicleId, QString customerId, QWidget* context)
{
    vehicleNumberController->setText(vehicleNumberController->text().trimmed().toUpper());
    if (!validateFields(false, context))
        co_return false;
    auto press = m_saving.tryStart();
    if (!press)
        co_return false;
    const QPointer<QWidget> at(context);
    const auto reply = co_await serverCall<StatusUpdateEntity>(
        this, {.endpoint = update ? QStringLiteral("vehicle_reg_update") : QStringLiteral("vehicle_registration"),
               .body = saveBody(vehicleId, customerId)});
    const QString failed = update ? QStringLiteral("Vehicle Registered Updated failed") : QStringLiteral("Vehicle Registered failed");
    if (reply.threw()) {
        AppLogger::e(QStringLiteral("Error: ") + reply.errorText());
        ModernToast::showError(QStringLiteral("An error occurred: ") + reply.errorText(), at.data());
        co_return false;
    }
    if (reply.isHttpError()) {
        ModernToast::showError(failed + QStringLiteral(": ") + httpReasonPhrase(reply.statusCode()), at.data());
        co_return false;
    }
    const QString message = reply->message.value_or(QString()).trimmed();
    if (!reply.ok()) {
        ModernToast::showError(message.isEmpty() ? failed : message, at.data());
        co_return false;
    }
    ModernToast::showSuccess(!message.isEmpty() ? message : update ? QStringLiteral("Vehicle Registered Updated") : QStringLiteral("Vehicle Registered"),
                             at.data());
    m_lastSavedNumber = vehicleNumberController->text().trimmed();
    resetForm();
    // The home's vehicle count follows; the form does not wait for it.
    if (auto* home = bx::findOrNull<GarageEmpHomeController>())
        bx::startDetached(home->refreshVehicleData(), QStringLiteral("Error refreshing vehicle data in home"));
    co_return true;
}

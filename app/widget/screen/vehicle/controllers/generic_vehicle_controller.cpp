#include "app/widget/screen/vehicle/controllers/generic_vehicle_controller.h"

#include "app/api/server_call.h"
#include "app/models/entity/status_update_entity.h"
#include "app/utils/logger_helper.h"
#include "app/widget/controller/garageshopcontroller/garage_emp_home_controller.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/toast/modern_toast.h"
#include "platform/state/async.h"
#include "platform/state/registry.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

GenericVehicleController::GenericVehicleController(QObject* parent)
    : QObject(parent),
      vehicleNumberController(new TextEditingController(this)),
      ownerPhoneController(new TextEditingController(this)),
      ownerNameController(new TextEditingController(this)),
      ownerEmailController(new TextEditingController(this))
{
}

void GenericVehicleController::resetForm()
{
    for (TextEditingController* field : {vehicleNumberController, ownerPhoneController, ownerNameController, ownerEmailController})
        field->clear();
    ownerCountryCode.set(QString());
    isEdit.set(false);
    vehicleNumberError.set(false);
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
    const QString number = vehicleNumberController->text().trimmed().toUpper();
    vehicleNumberError.set(number.isEmpty());
    if (number.isEmpty())
        co_return false;
    auto press = m_saving.tryStart();
    if (!press)
        co_return false;
    const QPointer<QWidget> at(context);
    nlohmann::ordered_json body{{"vehicle_number", number.toStdString()}};
    if (!customerId.isEmpty())
        body["customer_id"] = customerId.toStdString();
    if (update && !vehicleId.isEmpty())
        body["vehicle_id"] = vehicleId.toStdString();
    const auto reply = co_await serverCall<StatusUpdateEntity>(
        this, {.endpoint = update ? QStringLiteral("vehicle_reg_update") : QStringLiteral("vehicle_registration"), .body = body});
    const QString message = reply.hasRecord() ? reply->message.value_or(QString()).trimmed() : QString();
    if (reply.ok()) {
        ModernToast::showSuccess(!message.isEmpty() && !update ? message : update ? QStringLiteral("Vehicle Registered Updated") : QStringLiteral("Vehicle Registered"),
                                 at.data());
        // The home's vehicle count follows the register.
        if (auto* home = bx::findOrNull<GarageEmpHomeController>())
            bx::startDetached(home->refreshVehicleData(), QStringLiteral("refreshing vehicle data in home"));
        co_return true;
    }
    if (reply.threw())
        AppLogger::e(QStringLiteral("Error registering vehicle: ") + reply.errorText());
    ModernToast::showError(!message.isEmpty() ? message : QStringLiteral("Vehicle Registered failed"), at.data());
    co_return false;
}

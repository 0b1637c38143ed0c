#pragma once
// The vehicle add and edit form's state: the vehicle number and name, the owner's phone, name,
// e-mail and calling code with their error marks, the checks before a save and the two saves,
// which send the owner with the vehicle.

#include "app/utils/helper/country_list.h"
#include "platform/state/async.h"
#include "platform/state/rx.h"
#include "platform/state/registry.h"

#include <QCoro/QCoroFwd>
#include <QObject>

#include <nlohmann/json_fwd.hpp>
#include <optional>

class TextEditingController;
class QWidget;

class GenericVehicleController : public QObject {
    Q_OBJECT
public:
    static constexpr bool kSessionScoped = true;
    static constexpr int kSessionEndStep = 110;
    // A tagged one (the home's form) goes with the other session controllers.
    void onSessionEnd(bx::SessionEndReason) { bx::remove<GenericVehicleController>({}, true); }

    explicit GenericVehicleController(QObject* parent = nullptr);

    TextEditingController* const vehicleNumberController;
    TextEditingController* const vehicleNameController;
    TextEditingController* const ownerPhoneController;
    TextEditingController* const ownerNameController;
    TextEditingController* const ownerEmailController;
    // A calling code ("+91", "91") or a two-letter country code; India when empty.
    bx::Rx<QString> ownerCountryCode;
    bx::Rx<bool> isEdit{false};
    bx::Rx<bool> isSubmitting{false};
    bx::Rx<bool> vehicleNumberError{false};
    bx::Rx<bool> vehicleNameError{false};
    bx::Rx<bool> mobileError{false};
    bx::Rx<bool> ownerNameError{false};
    bx::Rx<bool> emailError{false};

    void resetForm();
    // The owner's country: the one of `ownerCountryCode`, else India.
    std::optional<Country> ownerCountry() const;
    // The checks before a save, in order, stopping at the first that fails, whose message goes
    // to an error toast on `context`. The owner's mobile and name are checked when any owner
    // field or `requireCustomer` asks for an owner.
    bool validateFields(bool requireCustomer = false, QWidget* context = nullptr);
    // The request body of a save; the request helper drops its empty values.
    nlohmann::ordered_json saveBody(const QString& vehicleId, const QString& customerId) const;
    // True when the server registered the vehicle; the messages are shown on `context`.
    QCoro::Task<bool> vehicleRegistration(QString customerId, QString vehicleId, QWidget* context = nullptr);
    QCoro::Task<bool> editVehicleRegistration(QString vehicleId, QString customerId, QWidget* context = nullptr);
    // The number of the vehicle the last successful save sent (the form is reset after it).
    const QString& lastSavedVehicleNumber() const { return m_lastSavedNumber; }

private:
    QCoro::Task<bool> _save(bool update, QString vehicleId, QString customerId, QWidget* context);
    bx::BusyFlag m_saving{&isSubmitting};
    QString m_lastSavedNumber;
};

#pragma once
// The vehicle add and edit form's state: the vehicle number and the owner's phone, name,
// e-mail and calling code, and the two saves.

#include "platform/state/async.h"
#include "platform/state/rx.h"

#include <QCoro/QCoroFwd>
#include <QObject>

class TextEditingController;
class QWidget;

class GenericVehicleController : public QObject {
    Q_OBJECT
public:
    static constexpr bool kSessionScoped = true;

    explicit GenericVehicleController(QObject* parent = nullptr);

    TextEditingController* const vehicleNumberController;
    TextEditingController* const ownerPhoneController;
    TextEditingController* const ownerNameController;
    TextEditingController* const ownerEmailController;
    bx::Rx<QString> ownerCountryCode;
    bx::Rx<bool> isEdit{false};
    bx::Rx<bool> isSubmitting{false};
    bx::Rx<bool> vehicleNumberError{false};

    void resetForm();
    // True when the server registered the vehicle; the messages are shown on `context`.
    QCoro::Task<bool> vehicleRegistration(QString customerId, QString vehicleId, QWidget* context = nullptr);
    QCoro::Task<bool> editVehicleRegistration(QString vehicleId, QString customerId, QWidget* context = nullptr);

private:
    QCoro::Task<bool> _save(bool update, QString vehicleId, QString customerId, QWidget* context);
    bx::BusyFlag m_saving{&isSubmitting};
};

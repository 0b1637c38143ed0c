#pragma once
// The body of the vehicle add and edit page: the owner section and the owner's vehicles it is
// given, the vehicle details card, "Identity & Documents", the reminder card (not for a dealer),
// the used-car block and one submit button (the bottom bar on a narrow window, the last item of
// the form on a desktop one). Values and marks are the vehicle controller's and its lookup
// controller's; each edit goes out through a callback of the screen.
//
//   auto* body = new GenericVehicleForm({.controller = c, .title = "Add Vehicle", .onSubmit = save, ...});

#include "app/models/entity/master_list_entities.h"
#include "app/models/entity/vehicle_master_entity.h"
#include "app/widget/validation/shake_widget.h"

#include <QCoro/QCoroFwd>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class GenericVehicleController;
class NormalButton;
class QVBoxLayout;
class QHBoxLayout;

class GenericVehicleForm : public QWidget {
    Q_OBJECT
public:
    using IdReader = std::function<std::optional<QString>()>;
    using TextChanged = std::function<void(const QString&)>;
    struct Props {
        GenericVehicleController* controller = nullptr;
        QString title{};
        // Read at the press: the vehicle being edited and the owner's customer id.
        IdReader vehicleId{};
        IdReader ownerCustomerId{};
        QWidget* ownerSection = nullptr;     // taken
        QWidget* ownerVehicleList = nullptr; // taken
        TextChanged onVehicleNumberChanged{}, onChassisNoChanged{}, onEngineNoChanged{}, onPolicyNoChanged{};
        std::function<void(const VehicleCategoryVehicleCategory&)> onCategorySelected{};
        std::function<void(const VehicleTypeVehicleType&)> onVehicleTypeSelected{};
        std::function<void(const FuelTypeFuelType&)> onFuelTypeSelected{};
        std::function<void(const GearTypeGearType&)> onGearTypeSelected{};
        std::function<void(const VehicleColorVehicleColor&)> onVehicleColorSelected{};
        std::function<void(const NumberPlateColorListNumberPlateColor&)> onNumberPlateColorSelected{};
        std::function<void(const RemindermonthListReminderMonth&)> onReminderMonthSelected{};
        std::function<void(const ReminderKmListReminderKm&)> onReminderKmSelected{};
        std::function<bool()> isActionDenied{};
        std::function<void()> onActionDenied{};
        std::function<bool()> validate{};
        std::function<QCoro::Task<void>(std::optional<QString>, std::optional<QString>)> onSubmit{};
        // Absent: the page goes back with no result.
        std::function<void()> onCancel{};
    };
    static constexpr int kMaxWidth = 850;

    explicit GenericVehicleForm(Props props, QWidget* parent = nullptr);
    ~GenericVehicleForm() override;

    // "90 Days" reads "3 Months": a name holding "Days" or "day" becomes its digits / 30 months,
    // halves away from zero; a name without digits, without a day word or of 0 months stays.
    static QString reminderMonthLabel(const QString& name);
    // Every word's first letter in capitals; "N/A" without a name.
    static QString optionLabel(const std::optional<QString>& name);

    NormalButton* submitButton() const { return m_button; }
    ShakeKey shakeKey() const { return m_shake; }
    // The press of the submit button (the denial, else the validation, then the save).
    QCoro::Task<void> press();
    void close();
    bool buttonInForm() const;

private:
    void placeButton();
    QWidget* buildSpecification();
    QWidget* buildIdentity();
    QWidget* buildReminders();

    Props m_props;
    QPointer<GenericVehicleController> m_c;
    NormalButton* m_button = nullptr;
    QPointer<ShakeWidget> m_shake;
    QVBoxLayout* m_formColumn = nullptr;
    QWidget* m_bottomBar = nullptr;
    QVBoxLayout* m_bottomColumn = nullptr;
    bool m_buttonInForm = false;
};

#pragma once
// The vehicle add and edit page: with the owner section, the owner's phone, name and e-mail,
// then the vehicle number and name. A press checks the fields (an owner is required when the
// owner section shows) and then runs the caller's save; a successful save closes it with true.

#include "app/utils/helper/country_code_helper.h"

#include <QCoro/QCoroFwd>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class GenericVehicleController;
class NormalButton;
class ShakeWidget;

struct VehicleFormArgs {
    QString vehicleId{};
    bool isUsedCarMode = false;
    std::optional<QString> preFilledVehicleNumber{};
    std::optional<QString> preFilledCustomerPhone{};
    std::optional<QString> preFilledCustomerName{};
    std::optional<QString> preFilledCustomerEmail{};
    std::optional<QString> preFilledCountryCode{};
};

class VehicleForm : public QWidget {
    Q_OBJECT
public:
    // (vehicle id, customer id) -> whether the vehicle was saved.
    using SubmitAction = std::function<QCoro::Task<bool>(std::optional<QString>, std::optional<QString>)>;

    VehicleForm(GenericVehicleController* controller, CountryInitializer countryInitializer, bool showOwner, VehicleFormArgs args = {},
                QWidget* parent = nullptr);

    void setOnCancel(std::function<void()> onCancel) { m_onCancel = std::move(onCancel); }
    void setOnSubmit(SubmitAction onSubmit) { m_onSubmit = std::move(onSubmit); }
    const VehicleFormArgs& args() const { return m_args; }
    NormalButton* saveButton() const { return m_save; }
    QCoro::Task<void> submit();

private:
    QPointer<GenericVehicleController> m_c;
    CountryInitializer m_country;
    VehicleFormArgs m_args;
    std::function<void()> m_onCancel;
    SubmitAction m_onSubmit;
    bool m_showOwner = false;
    NormalButton* m_save = nullptr;
    QPointer<ShakeWidget> m_shake;
};

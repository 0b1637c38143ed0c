#pragma once
// The vehicle add and edit page for every caller: it prepares the shared vehicle controller
// when it opens (masters, the record when editing, reminder defaults, the prefilled owner and
// number, the owner's country, a first validation pass), shows the owner section with its
// group and registration type, the owner's other vehicles and the form body, checks an
// employee's add or edit right at the press, and saves. A save the server accepted closes the
// page with true.
//
//   auto* form = new VehicleForm(c, country, true, {.vehicleId = QString(), .onSubmit = save});

#include "app/models/entity/customer_list_entity.h"
#include "app/core/country/country_code_helper.h"
#include "platform/state/async.h"
#include "platform/state/rx.h"

#include <QCoro/QCoroFwd>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class CustomerRights;
class GenericVehicleController;
class GenericVehicleForm;
class NormalButton;
class QVBoxLayout;
struct AccountMasterData;

struct VehicleFormArgs {
    // (vehicle id, owner customer id) -> whether the server took the vehicle.
    using SubmitAction = std::function<QCoro::Task<bool>(std::optional<QString>, std::optional<QString>)>;

    // An empty text adds; absent adds after resetting the form itself.
    std::optional<QString> vehicleId{};
    std::optional<CustomerListData> initialCustomer{};
    // Forces the used-car mode when given.
    std::optional<bool> isUsedCarMode{};
    std::optional<QString> preFilledVehicleNumber{};
    std::optional<QString> preFilledCustomerPhone{};
    std::optional<QString> preFilledCustomerName{};
    std::optional<QString> preFilledCustomerEmail{};
    std::optional<QString> preFilledCountryCode{};
    std::function<QCoro::Task<void>(QString)> onFetchVehicleDetail{};
    // Absent: the page goes back with no result.
    std::function<void()> onCancel{};
    // Absent: the controller's own save for the mode.
    SubmitAction onSubmit{};
};

class VehicleForm : public QWidget {
    Q_OBJECT
public:
    using SubmitAction = VehicleFormArgs::SubmitAction;

    VehicleForm(GenericVehicleController* controller, CountryInitializer countryInitializer, bool showOwnerSection, VehicleFormArgs args = {},
                QWidget* parent = nullptr);
    ~VehicleForm() override;

    // The owner known by record (preselected, found by the prefilled mobile, or set by an opener).
    bx::Rx<std::optional<CustomerListData>> selectedOwner;
    // The vehicle being edited; the owner's list sets it.
    bx::Rx<std::optional<QString>> currentVehicleId;

    const VehicleFormArgs& args() const { return m_args; }
    GenericVehicleController* controller() const { return m_c; }
    GenericVehicleForm* body() const;
    NormalButton* saveButton() const;
    QString title() const;
    // The load step has run its prefill steps.
    bool isPrepared() const { return m_prepared; }
    bool isEmployee() const;

    // ---- rights and saving ----
    bool isActionDenied() const;
    void onActionDenied();
    bool validate();
    QCoro::Task<bool> defaultSave(std::optional<QString> vehicleId, std::optional<QString> customerId);
    QCoro::Task<void> submit();
    // The body's save: the opener's action, else the default one; a saved form closes its page.
    QCoro::Task<void> saveAndClose(std::optional<QString> vehicleId, std::optional<QString> customerId);

    // ---- the field handlers of this page ----
    void onVehicleNumberChanged(const QString& text);
    void onChassisNoChanged(const QString& text);
    void onEngineNoChanged(const QString& text);
    void onPolicyNoChanged(const QString& text);
    // The owner section's vehicle-list callback.
    QCoro::Task<void> onFetchVehicleList(QString text);
    // Whether the owner's vehicle list shows.
    bool showsOwnerVehicles() const;

    // ---- the opening steps ----
    QCoro::Task<void> _load();
    void _resetFormOnInit();
    void _handlePreSelectedCustomer();
    void _handlePreFilledCustomerDetails();
    QCoro::Task<void> _searchAndFetchCustomerVehicles(QString mobile);
    void _handlePreFilledVehicleNumber();

private:
    void rebuild();
    QWidget* _buildCustomerSelectionWidget();
    QWidget* _buildGroupNameField();
    QWidget* _buildRegistrationTypeField();
    QWidget* _buildVehicleListWidget();
    void dropErrorDisplay();
    QCoro::Task<void> _setCountryFromCode(QString code);

    QPointer<GenericVehicleController> m_c;
    CountryInitializer m_country;
    bool m_showOwnerSection = false;
    VehicleFormArgs m_args;
    CustomerRights* m_rights = nullptr;
    QVBoxLayout* m_root = nullptr;
    QPointer<GenericVehicleForm> m_body;
    bool m_countryInitScheduled = false;
    bool m_prepared = false;
    bool m_rebuildQueued = false;
    bool m_ownerCardBuilt = false;
};

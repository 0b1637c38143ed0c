#pragma once
// The vehicle register of "/vehiclelist": sets up the vehicle controller, checks an employee's
// rights before each action (fail closed, after the rights arrive), turns the list's events
// into calls on the controller's vehicle query, and opens the vehicle form in place of the list
// on a desktop-wide window or as a page on a narrow one. A dealer's register is titled "Used
// Vehicles". The rows, search, presets, paging and shortcuts are GenericVehicleList's.

#include "app/models/entity/garage_vehicle_list_entity.h"
#include "app/core/country/country_code_helper.h"
#include "platform/state/rx.h"

#include <QCoro/QCoroFwd>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>

class CustomerRights;
class GenericVehicleController;
class GenericVehicleList;
class ImportExportController;
class QStackedLayout;
class ScrollController;
class VehicleForm;

class VehicleList : public QWidget {
    Q_OBJECT
public:
    static constexpr int kImportReloadDelayMs = 500;

    explicit VehicleList(QWidget* parent = nullptr);
    ~VehicleList() override;

    GenericVehicleController* vehicleController() const { return m_vehicles; }
    CustomerRights* rights() const { return m_rights; }
    GenericVehicleList* list() const { return m_list; }
    // The desktop's form shown in place of the list; none while the list shows.
    VehicleForm* inlineForm() const;
    bool isDealer() const;

    // ---- the list's events ----
    void _onSearchChanged(const QString& text);
    QCoro::Task<void> _handleVehicleTap(GarageVehicleListData vehicle);
    QCoro::Task<void> _handleAddVehicle();
    QCoro::Task<void> handleDelete(GarageVehicleListData vehicle);
    QCoro::Task<void> handleCall(GarageVehicleListData vehicle);
    QCoro::Task<void> handleWhatsApp(GarageVehicleListData vehicle);
    QCoro::Task<void> refresh();
    QCoro::Task<void> onPresetSelected(QString label);
    void onBuySell();
    void onImport();
    void onExport(const QString& choice);
    void _handleBackPressed();
    // The reminder types a row offers, in order: (title, type).
    static QList<std::pair<QString, QString>> reminderChoices(const GarageVehicleListData& vehicle);
    static std::pair<QString, QString> exportRequest(const QString& choice);

private:
    void rebuild();
    void windowWidthChanged();
    void openInlineForm(std::optional<QString> vehicleId);
    void dropInlineForm();
    QCoro::Task<void> fetchDetailInto(QPointer<VehicleForm> form, QString id);
    QCoro::Task<bool> submitFromForm(std::optional<QString> vehicleId, std::optional<QString> customerId);
    // The inline form's save: the list closes the form after a save, so the form is told "not saved".
    QCoro::Task<bool> submitInlineForm(std::optional<QString> vehicleId, std::optional<QString> customerId);
    QCoro::Task<void> openPageForm(std::optional<QString> vehicleId);

    GenericVehicleController* m_vehicles;
    CustomerRights* m_rights;
    ScrollController* m_scroll;
    CountryInitializer m_country;
    std::shared_ptr<bx::Rx<bool>> m_fetched = std::make_shared<bx::Rx<bool>>(false);
    QStackedLayout* m_stack = nullptr;
    GenericVehicleList* m_list = nullptr;
    QPointer<QWidget> m_inlineForm;
    QPointer<QWidget> m_embeddedBuySell;
    bool m_lastIsDesktop = false;
    // Shared with a running delete, which may end as the screen goes.
    std::shared_ptr<bool> m_deleting = std::make_shared<bool>(false);
};

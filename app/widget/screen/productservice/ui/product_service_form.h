#pragma once
// The page through which a catalogue item, a part or a service, is added or edited. Its opener
// (the catalogue, the item picker, the stock report) makes and prepares the controller and
// keeps it; the page binds the kind and the edit flag into it, checks a business employee's
// rights (closed until they are known), loads the accounting settings and the master lists,
// starts the opener's edit load, keeps the core business current while adding, and shows
// GenericProductServiceForm with its own handlers. Saving is the controller's: after a save a
// narrow page closes with true, a desktop one stays (or the opener's `onSaved` runs).

#include "app/models/entity/master_list_entities.h"
#include "app/models/entity/vehicle_master_entity.h"
#include "app/utils/helper/core_business_refresh_helper.h"
#include "app/widget/bottomsheets/services/generic/controllers/picker_form_pages.h"
#include "platform/state/rx.h"

#include <QCoro/QCoroFwd>
#include <QPointer>
#include <QWidget>

#include <memory>

class EmployeePermissionController;
class GenericProductServiceController;
class GenericProductServiceForm;
class NormalButton;
struct ProductImageSectionKey;

class ProductServiceForm : public QWidget, public CoreBusinessRefreshMixin {
    Q_OBJECT
public:
    ProductServiceForm(GenericProductServiceController* controller, ProductServiceFormArgs args, QWidget* parent = nullptr);
    ~ProductServiceForm() override;

    GenericProductServiceForm* form() const { return m_form; }
    NormalButton* saveButton() const;
    const ProductServiceFormArgs& args() const { return m_args; }
    // The page title by the controller's edit flag and the kind.
    QString title() const;

    bool isEmployee() const { return m_isEmployee.peek(); }
    EmployeePermissionController* permissionController() const;
    // The login type has been read (and, for an employee, the rights have arrived).
    bool areRightsKnown() const;

    // ---- the handlers the form calls ----
    bool shouldShowVehicleFields() const;
    void onGstTaxSelected(std::optional<GstTaxData> slab);
    void onReverseChargeChanged(const QString& text);
    void onPurchasePriceChanged(const QString& text);
    void onSellingPriceChanged(const QString& text);
    void onMrpChanged(const QString& text);
    void onUnitSelected(const QString& name);
    void onSerialNoChanged(const QString& text);
    void onOpeningAmountChanged(const QString& text);
    void onProductCategoryChanged(const QString& name);
    void onVehicleCategorySelected(std::optional<VehicleCategoryVehicleCategory> category);
    void onVehicleTypeSelected(std::optional<VehicleTypeVehicleType> type);
    void onFuelTypeSelected(std::optional<FuelTypeFuelType> fuel);
    void onGearTypeSelected(std::optional<GearTypeGearType> gear);
    bool isActionBlocked() const;
    void onBlockedAction();
    void onSave();
    // The GST switch changes a business-wide setting: owners, and employees holding "ACCOUNT SETTING".
    bool canChangeGst() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QCoro::Task<void> _initializePermissions();
    QCoro::Task<void> _afterFirstFrame();
    void didChangeDependencies();
    QCoro::Task<void> _refreshCoreBusiness();
    void _watchNavigation();
    QString _deniedAction() const;

    QPointer<GenericProductServiceController> m_controller;
    ProductServiceFormArgs m_args;
    std::shared_ptr<ProductImageSectionKey> m_imageSectionKey;
    GenericProductServiceForm* m_form = nullptr;
    bx::Rx<bool> m_isEmployee{false};
    bx::Rx<bool> m_loginTypeKnown{false};
    bx::Rx<bool> m_rightsLoaded{false};
    QPointer<EmployeePermissionController> m_permissionController;
    // A press made before the login type was read runs once it is.
    bool m_pressWaiting = false;
    bool m_watching = false;
};

#pragma once
// The add and edit form of one catalogue item, a part or a service. It keeps no item data: it
// shows the values of the catalogue controller it is given (its inputs, choices, flags, rows
// and images) and the shared lookup lists, calls the controller's own operations for typing,
// picking and rows, and the screen's handlers for everything the screen decides. It owns the
// GST on/off action of the page (a business-wide accounting setting) and the save button.
//
//   auto* form = new GenericProductServiceForm({.title = "Add Product", .controller = c,
//                                               .imageSectionKey = key, .handlers = handlers}, this);
//
// Every section is built once and follows its observables; closed sections stay built, so
// that a failed save can open the one holding the first error.

#include "app/models/entity/master_list_entities.h"
#include "app/models/entity/vehicle_master_entity.h"
#include "platform/state/rx.h"

#include <QCoro/QCoroFwd>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class AccountSettingController;
class BorderTextField;
class CustomListController;
class GenericBusinessImageSection;
class GenericProductServiceController;
class NormalButton;
class QVBoxLayout;
class ShakeWidget;
class TextEditingController;
struct BusinessImage;
struct ProductServiceImage;

// The image section of the page, held by the screen so that its pictures outlive a rebuild.
struct ProductImageSectionKey {
    QPointer<GenericBusinessImageSection> section;
};

class GenericProductServiceForm : public QWidget {
    Q_OBJECT
public:
    // What the screen decides; the controller's own operations are called on the controller.
    struct Handlers {
        std::function<bool()> shouldShowVehicleFields{};
        std::function<void(std::optional<GstTaxData>)> onGstTaxSelected{};
        std::function<void(const QString&)> onReverseChargeChanged{};
        std::function<void(const QString&)> onPurchasePriceChanged{};
        std::function<void(const QString&)> onSellingPriceChanged{};
        std::function<void(const QString&)> onMrpChanged{};
        std::function<void(const QString&)> onUnitSelected{};
        std::function<void(const QString&)> onSerialNoChanged{};
        std::function<void(const QString&)> onOpeningAmountChanged{};
        std::function<void(const QString&)> onProductCategoryChanged{};
        std::function<void(std::optional<VehicleCategoryVehicleCategory>)> onVehicleCategorySelected{};
        std::function<void(std::optional<VehicleTypeVehicleType>)> onVehicleTypeSelected{};
        std::function<void(std::optional<FuelTypeFuelType>)> onFuelTypeSelected{};
        std::function<void(std::optional<GearTypeGearType>)> onGearTypeSelected{};
        std::function<bool()> isActionBlocked{};
        std::function<void()> onBlockedAction{};
        std::function<void()> onSave{};
        // Whether the signed-in user may change the business-wide GST setting; always when absent.
        std::function<bool()> canChangeGst{};
    };

    struct Props {
        QString title{};
        bool isEdit = false;
        bool isService = false;
        bool isEmbedded = false;
        // The values shown and the operations called (not owned).
        GenericProductServiceController* controller = nullptr;
        std::shared_ptr<ProductImageSectionKey> imageSectionKey{};
        // The measurement-unit names known when the screen was built; used while the lookup
        // controller has none.
        QStringList unitOptions{};
        Handlers handlers{};
        // The header's close control; without one the page goes back with false.
        std::function<void()> onClose{};
    };

    static constexpr int kMaxWidth = 850;
    static constexpr int kNameMaxLength = 50;

    explicit GenericProductServiceForm(Props props, QWidget* parent = nullptr);
    ~GenericProductServiceForm() override;

    // The open flags of the collapsible sections; all closed at start.
    bx::Rx<bool> isSkuOpen{false}, isStockOpen{false}, isMarketplaceOpen{false}, isDetailsOpen{false}, isDescriptionOpen{false},
        isImageOpen{false};

    const Props& props() const { return m_props; }
    NormalButton* saveButton() const { return m_save; }
    // The scrolling body the validation covers.
    QWidget* formBody() const { return m_body; }
    // The button's press, as a click runs it.
    QCoro::Task<void> pressSave();

    // ---- rules the sections draw by ----
    // The breadcrumb of the wide header for a page title.
    static QStringList breadcrumbsFor(const QString& title);
    // The unit chips: the lookup's names (else the given ones), the current unit first when missing.
    static QStringList unitChips(const QStringList& lookupNames, const QStringList& handedIn, const QString& current);
    // "Loading units...", "Select Unit of Measurement" or "No unit found".
    static QString unitHint(bool fetching, bool hasOptions);
    // The stepper: the text plus `step` (1 or -1) as a decimal that always shows a fraction;
    // none when a step down would go below 0 (nothing changes then).
    static std::optional<QString> steppedQuantity(const QString& text, int step);
    // The condition shown for a stored one: equal, else the first containing or contained
    // (ignoring case), else the stored text; none when empty.
    static std::optional<QString> shownItemCondition(const QString& stored);
    static const QStringList& itemConditions();
    // The label of an image in the section: the last part of its address, else "Other Business".
    static QString imageLabel(const std::optional<QString>& imageUrl);
    static BusinessImage toSectionImage(const ProductServiceImage& image);
    static ProductServiceImage fromSectionImage(const BusinessImage& image);
    // The HSN row's text: the code, then " [" type "]" when a type is set.
    static QString hsnText(const std::optional<QString>& code, const std::optional<QString>& type);
    // The warranty picker's first value: the text as a whole number, else 12.
    static int warrantyStart(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // Frame and shared pieces.
    QWidget* _buildFrame();
    QWidget* _buildGstAction(const char* objectName);
    QWidget* _buildUnifiedButton();
    QWidget* _buildScrollingBody();
    void _buildAddFlowChildren(QVBoxLayout* column);
    void _buildEditFlowChildren(QVBoxLayout* column);
    void _buildSections(QVBoxLayout* column);
    void _syncGstWithSettings();
    QCoro::Task<void> _toggleGst(bool on);
    QWidget* _section(const QString& title, bx::Rx<bool>& open, const QList<QWidget*>& children, const char* objectName);
    QWidget* _header(const QString& title, const char* objectName);

    // Name, SKU, pricing and GST.
    QWidget* _buildNameBlock();
    QWidget* _buildSkuBlock();
    QWidget* _buildPricingCard();
    QWidget* _buildUnitField();
    QWidget* _buildReverseCharge();
    QWidget* _buildGstBlock();
    QWidget* _buildRowFields(bx::Rx<QList<TextEditingController*>>& rows, const QString& label, const QString& hint, bool skuFormatter,
                             std::function<void(int)> remove, const char* objectPrefix);

    // Stock, marketplace and details.
    QWidget* _buildStockSection();
    QWidget* _buildSerialInputs();
    QWidget* _buildMarketplaceSection();
    QWidget* _buildDetailsSection();
    QWidget* _buildQtyStepperSuffix(TextEditingController* field, std::function<void(const QString&)> onChanged, const char* objectPrefix);
    // A quantity field with its minus and plus: "<prefix>Field", "<prefix>Minus", "<prefix>Plus".
    struct StepperField {
        TextEditingController* input = nullptr;
        QString label;
        QString hint;
        std::function<void(const QString&)> onChanged;
        const char* objectPrefix = "";
        bx::Rx<bool> GenericProductServiceController::*error = nullptr;
        bx::Rx<bool> GenericProductServiceController::*valid = nullptr;
    };
    BorderTextField* _buildStepperField(StepperField field);
    void _afterMarketplaceChoice();

    // Vehicle, description and images.
    QWidget* _buildVehicleBlock();
    QWidget* _buildDescriptionSection();
    QWidget* _buildSpecificationRows();
    QWidget* _buildImageSection();
    void _onImagesChanged();

    // A field's flags as drawn: both off while an item is being loaded.
    bool shown(const bx::Rx<bool>& flag) const;
    bool _escapeCloses(QObject* watched);
    // Back out of the page: the host's close when given, else the page goes back with false.
    void _close();

    Props m_props;
    QPointer<GenericProductServiceController> m_c;
    QPointer<CustomListController> m_lists;
    QPointer<AccountSettingController> _accountSettingController;
    QWidget* m_body = nullptr;
    ShakeWidget* m_shakeKey = nullptr;
    NormalButton* m_save = nullptr;
    bool m_gstUpdating = false;
    bool m_pressing = false;
    bool m_focusedOnce = false;
};

#pragma once
// The model behind the add and edit form of one catalogue item, a part or a service: the
// inputs the item picker prepares and reads (name, HSN code, GST rate, selling price, the
// business's core business), loading an item for editing and saving it.

#include "app/models/entity/master_list_entities.h"
#include "platform/state/rx.h"

#include <QCoro/QCoroFwd>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

class QWidget;
class TextEditingController;

class GenericProductServiceController : public QObject {
    Q_OBJECT
public:
    // Fills the core-business inputs; the form runs it before it loads an item.
    using CoreBusinessLoader = std::function<QCoro::Task<void>(GenericProductServiceController&)>;

    explicit GenericProductServiceController(CoreBusinessLoader onLoadCoreBusiness = {}, QObject* parent = nullptr);
    ~GenericProductServiceController() override;

    const CoreBusinessLoader onLoadCoreBusiness;

    bx::Rx<bool> isService{false};
    bx::Rx<bool> isEdit{false};
    TextEditingController* const nameController;
    TextEditingController* const hsnCodeController;
    TextEditingController* const gstTaxController;
    TextEditingController* const sellingPriceController;
    TextEditingController* const coreBusinessController;
    bx::Rx<bool> isNameValid{false};
    // The HSN code was taken from a suggestion or from the loaded item.
    bx::Rx<bool> isHsnCodeSelected{false};
    bx::Rx<bool> isGstTaxValid{false};
    bx::Rx<std::optional<GstTaxData>> selectedGstTax;
    bx::Rx<QString> coreBusiness;
    bx::Rx<std::optional<qint64>> coreBusinessId;
    bx::Rx<bool> isLoading{false};
    // The id of the item being edited.
    std::optional<qint64> editId;

    // Clears what the user typed; the kind and the edit flag stay for the caller to set.
    void resetForm();
    // The accounting settings and the GST slabs the form offers.
    QCoro::Task<void> ensureMasterDataLoaded();
    // Loads the item with that id into the form.
    QCoro::Task<void> fetchShopListDetail(QString id);
    // Chooses the slab of that percentage and counts the GST input as valid.
    void setGstTaxByPercentage(const QString& percentage);

    // Create and update; true once the server took the item (success toast shown).
    QCoro::Task<bool> productServiceRegistration(QWidget* context);
    QCoro::Task<bool> productServiceUpdate(QWidget* context);

private:
    QCoro::Task<bool> _save(bool create);
};

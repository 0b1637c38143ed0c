#pragma once
// The state of the garment form page: name, price, quantity, the service type, fabric type and
// colour choices, and the photo. The garment selection sheet makes one when a garment of the
// catalogue is edited; registering it loads the lookup lists the page offers.

#include "app/models/entity/master_list_entities.h"
#include "platform/state/async.h"
#include "platform/state/rx.h"

#include <QCoro/QCoroFwd>
#include <QObject>
#include <QString>

#include <optional>

class CustomListController;
class TextEditingController;

class GarmentFormController : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 kSaveLimitMs = 30'000;

    explicit GarmentFormController(QObject* parent = nullptr);

    CustomListController* customListController = nullptr;
    TextEditingController* nameController = nullptr;
    TextEditingController* priceController = nullptr;
    TextEditingController* quantityController = nullptr;
    bx::Rx<std::optional<CommonDropdownEntity>> selectedServiceType;
    bx::Rx<std::optional<CommonDropdownEntity>> selectedFabricType;
    bx::Rx<std::optional<ColorListEntity>> selectedColor;
    // A local file path.
    bx::Rx<std::optional<QString>> pickedImage;
    bx::Rx<QString> imageUrl;
    bx::Rx<bool> isSaving{false};
    bx::Rx<bool> isEditMode{false};
    bx::Rx<std::optional<GarmentListEntity>> editingGarment;

    void onInit();
    void populateFormForEdit(const GarmentListEntity& garment);

    // Multipart "garment_create" (or "garment_update" in edit mode) of the form's values and
    // the picked picture. True when the server saved it; a blank name, an edited garment
    // without an id and a second press while a save runs send nothing and give false.
    QCoro::Task<bool> saveGarment();

    // After a save: reloads the open job card of the registered engine, without its loading state.
    static void reloadOpenJobCard();

private:
    void _loadRequiredLists();

    bx::BusyFlag m_saving{&isSaving};
};

#include "app/widget/screen/garment/controllers/garment_form_controller.h"

#include "app/widget/controller/custom_list_controller.h"
#include "app/widget/fields/text_editing_controller.h"
#include "platform/state/async.h"

#include <QCoro/QCoroTask>

GarmentFormController::GarmentFormController(QObject* parent)
    : QObject(parent),
      customListController(CustomListController::findOrCreate()),
      nameController(new TextEditingController(this)),
      priceController(new TextEditingController(this)),
      quantityController(new TextEditingController(this))
{
}

void GarmentFormController::onInit() { _loadRequiredLists(); }

void GarmentFormController::_loadRequiredLists()
{
    CustomListController* lists = customListController;
    if (!lists)
        return;
    if (lists->serviceTypeList.peek().isEmpty())
        bx::startDetached(lists->fetchServiceTypes(), QStringLiteral("service types"));
    if (lists->fabricTypeList.peek().isEmpty())
        bx::startDetached(lists->fetchFabricTypes(), QStringLiteral("fabric types"));
    if (lists->colorList.peek().isEmpty())
        bx::startDetached(lists->fetchColors(), QStringLiteral("colours"));
}

void GarmentFormController::populateFormForEdit(const GarmentListEntity& garment)
{
    isEditMode.set(true);
    editingGarment.set(garment);
    nameController->setText(garment.name.value_or(QString()));
    priceController->setText(garment.price.value_or(QString()));
    quantityController->setText(garment.quantity.value_or(QString()));
    imageUrl.set(garment.imageUrl.value_or(QString()));
    pickedImage.set(std::nullopt);
}

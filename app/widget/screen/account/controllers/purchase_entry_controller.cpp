#include "app/widget/screen/account/controllers/purchase_entry_controller.h"

PurchaseEntryController::PurchaseEntryController(QString type, QObject* parent) : GenericEntryController(std::move(type), parent) {}

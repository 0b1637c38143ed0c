#include "app/widget/screen/account/controllers/estimate_purchase_entry_controller.h"

EstimatePurchaseEntryController::EstimatePurchaseEntryController(QString type, QObject* parent) : GenericEntryController(std::move(type), parent) {}

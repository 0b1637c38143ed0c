#include "app/widget/screen/account/controllers/estimate_sale_entry_controller.h"

EstimateSaleEntryController::EstimateSaleEntryController(QString type, QObject* parent) : GenericEntryController(std::move(type), parent) {}

#include "app/widget/screen/account/controllers/sales_entry_controller.h"

SalesEntryController::SalesEntryController(QString type, QObject* parent) : GenericEntryController(std::move(type), parent) {}

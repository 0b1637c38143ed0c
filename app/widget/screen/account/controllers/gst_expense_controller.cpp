#include "app/widget/screen/account/controllers/gst_expense_controller.h"

GstExpenseController::GstExpenseController(QString type, QObject* parent) : GenericEntryController(std::move(type), parent) {}

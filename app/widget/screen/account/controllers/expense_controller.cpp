#include "app/widget/screen/account/controllers/expense_controller.h"

ExpenseController::ExpenseController(QString type, QObject* parent) : GenericEntryController(std::move(type), parent) {}

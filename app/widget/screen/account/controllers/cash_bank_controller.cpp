#include "app/widget/screen/account/controllers/cash_bank_controller.h"

CashBankController::CashBankController(QString type, QObject* parent) : GenericEntryController(std::move(type), parent) {}

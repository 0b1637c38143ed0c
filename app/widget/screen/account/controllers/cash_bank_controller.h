#pragma once
// Cash and bank vouchers; the type ("Cash" or "Bank") picks the book.

#include "app/widget/screen/account/controllers/generic_entry_controller.h"

class CashBankController : public GenericEntryController {
    Q_OBJECT
public:
    explicit CashBankController(QString type, QObject* parent = nullptr);
};

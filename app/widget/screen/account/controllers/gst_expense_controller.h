#pragma once
// Expenses with a GST bill.

#include "app/widget/screen/account/controllers/generic_entry_controller.h"

class GstExpenseController : public GenericEntryController {
    Q_OBJECT
public:
    explicit GstExpenseController(QString type, QObject* parent = nullptr);
};

#pragma once
// Plain expenses.

#include "app/widget/screen/account/controllers/generic_entry_controller.h"

class ExpenseController : public GenericEntryController {
    Q_OBJECT
public:
    explicit ExpenseController(QString type, QObject* parent = nullptr);
};

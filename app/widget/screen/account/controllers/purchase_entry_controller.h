#pragma once
// Purchase entries.

#include "app/widget/screen/account/controllers/generic_entry_controller.h"

class PurchaseEntryController : public GenericEntryController {
    Q_OBJECT
public:
    explicit PurchaseEntryController(QString type, QObject* parent = nullptr);
};

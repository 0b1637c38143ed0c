#pragma once
// Purchase orders.

#include "app/widget/screen/account/controllers/generic_entry_controller.h"

class EstimatePurchaseEntryController : public GenericEntryController {
    Q_OBJECT
public:
    explicit EstimatePurchaseEntryController(QString type, QObject* parent = nullptr);
};

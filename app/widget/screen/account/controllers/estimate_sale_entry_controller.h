#pragma once
// Estimates and sales orders.

#include "app/widget/screen/account/controllers/generic_entry_controller.h"

class EstimateSaleEntryController : public GenericEntryController {
    Q_OBJECT
public:
    explicit EstimateSaleEntryController(QString type, QObject* parent = nullptr);
};

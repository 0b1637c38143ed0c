#pragma once
// Sales invoices.

#include "app/widget/screen/account/controllers/generic_entry_controller.h"

class SalesEntryController : public GenericEntryController {
    Q_OBJECT
public:
    explicit SalesEntryController(QString type, QObject* parent = nullptr);
};

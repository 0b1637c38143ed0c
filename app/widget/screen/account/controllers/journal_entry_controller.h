#pragma once
// Journal vouchers.

#include "app/widget/screen/account/controllers/generic_entry_controller.h"

class JournalEntryController : public GenericEntryController {
    Q_OBJECT
public:
    explicit JournalEntryController(QString type, QObject* parent = nullptr);
};

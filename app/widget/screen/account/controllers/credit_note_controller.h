#pragma once
// Credit notes, with or without stock.

#include "app/widget/screen/account/controllers/generic_entry_controller.h"

class CreditNoteController : public GenericEntryController {
    Q_OBJECT
public:
    explicit CreditNoteController(QString type, QObject* parent = nullptr);
};

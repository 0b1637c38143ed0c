#pragma once
// Debit notes, with or without stock.

#include "app/widget/screen/account/controllers/generic_entry_controller.h"

class DebitNoteController : public GenericEntryController {
    Q_OBJECT
public:
    explicit DebitNoteController(QString type, QObject* parent = nullptr);
};

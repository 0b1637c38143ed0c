/*
 * Narrows the shared note controller to credit notes: one list endpoint serves both kinds of
 * stock.
 */
#pragma once
// Credit notes, with or without stock.

#include "app/widget/screen/account/controllers/note_entry_controller.h"

class CreditNoteController : public NoteEntryController {
    Q_OBJECT
public:
    explicit CreditNoteController(QString type, QObject* parent = nullptr);

    QString listUrl() const override { return QStringLiteral("credit_note_list"); }
};

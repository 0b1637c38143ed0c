/*
 * Narrows the shared note controller to debit notes: one list endpoint serves both kinds of stock.
 */
#pragma once
// Debit notes, with or without stock.

#include "app/widget/screen/account/controllers/note_entry_controller.h"

class DebitNoteController : public NoteEntryController {
    Q_OBJECT
public:
    explicit DebitNoteController(QString type, QObject* parent = nullptr);

    QString listUrl() const override { return QStringLiteral("debit_note_list"); }
};

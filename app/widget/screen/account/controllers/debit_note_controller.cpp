#include "app/widget/screen/account/controllers/debit_note_controller.h"

DebitNoteController::DebitNoteController(QString type, QObject* parent) : GenericEntryController(std::move(type), parent) {}

#include "app/widget/screen/account/controllers/credit_note_controller.h"

CreditNoteController::CreditNoteController(QString type, QObject* parent) : GenericEntryController(std::move(type), parent) {}

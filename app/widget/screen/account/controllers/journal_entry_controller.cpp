#include "app/widget/screen/account/controllers/journal_entry_controller.h"

JournalEntryController::JournalEntryController(QString type, QObject* parent) : GenericEntryController(std::move(type), parent) {}

#include "app/widget/screen/account/controllers/journal_entry_controller.h"

#include "app/utils/helper/report_force_refresh_helper.h"

JournalEntryController::JournalEntryController(QString type, QObject* parent) : GenericEntryController(std::move(type), parent) {}

// A later visit to its page reloads a registered instance.
namespace {
const bool kJournalEntryControllerRefreshRoutes = ReportForceRefreshHelper::registerRoute<JournalEntryController>(QStringLiteral("/journalEntry"));
}

/*
 * Fixes the shared note controller to its debit side and registers the two debit note pages for
 * reloading.
 */
#include "app/widget/screen/account/controllers/debit_note_controller.h"

#include "app/utils/helper/report_force_refresh_helper.h"

// The credit note controller passes true here; the two constructors differ in nothing else.
DebitNoteController::DebitNoteController(QString type, QObject* parent) : NoteEntryController(std::move(type), false, parent) {}

// A later visit to its page reloads a registered instance.
namespace {
const bool kDebitNoteControllerRefreshRoutes = ReportForceRefreshHelper::registerRoute<DebitNoteController>(QStringLiteral("/debitNoteWithStock"), QStringLiteral("debit_with_stock"))
    && ReportForceRefreshHelper::registerRoute<DebitNoteController>(QStringLiteral("/debitNoteWithoutStock"), QStringLiteral("debit_without_stock"), true);
}

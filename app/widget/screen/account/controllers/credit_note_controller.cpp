/*
 * Fixes the shared note controller to its credit side and registers the two credit note pages for
 * reloading.
 */
#include "app/widget/screen/account/controllers/credit_note_controller.h"

#include "app/utils/helper/report_force_refresh_helper.h"

// The debit note controller passes false here; the two constructors differ in nothing else.
CreditNoteController::CreditNoteController(QString type, QObject* parent) : NoteEntryController(std::move(type), true, parent) {}

// A later visit to its page reloads a registered instance.
namespace {
const bool kCreditNoteControllerRefreshRoutes = ReportForceRefreshHelper::registerRoute<CreditNoteController>(QStringLiteral("/creditNoteWithStock"), QStringLiteral("credit_with_stock"))
    && ReportForceRefreshHelper::registerRoute<CreditNoteController>(QStringLiteral("/creditNoteWithoutStock"), QStringLiteral("credit_without_stock"), true);
}

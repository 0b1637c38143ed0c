/*
 * Runs an import from file picker to filled form as a chain of coroutines. pickAndParsePdf()
 * picks, reads and parses the file, then either opens an empty form for a scanned bill or hands
 * the record to _showReviewSheet(), whose answer leads to a filled form, an empty one or nothing.
 * Both form paths end in openForm(), which chooses between an inline panel and a page. The page
 * and the purchase controller can be destroyed during any wait, so they are held as QPointers and
 * tested again after the waits, before use.
 */
#include "app/widget/screen/account/purchase_pdf_import/purchase_pdf_import_controller.h"

#include "app/core/logger_helper.h"
#include "app/widget/common/responsive_helper.h"
#include "app/widget/dialog/app_dialog_helper.h"
#include "app/widget/images/file_pick_helper.h"
#include "app/widget/screen/account/controllers/purchase_entry_controller.h"
#include "app/widget/screen/account/entry_form/generic_entry_form_screen.h"
#include "app/widget/screen/account/purchase_pdf_import/purchase_pdf_parser_service.h"
#include "app/widget/screen/account/purchase_pdf_import/purchase_pdf_review_sheet.h"
#include "app/widget/toast/modern_toast.h"
#include "platform/pdf/pdf_text_reader.h"

#include <QCoroTask>
#include <QFile>
#include <QFileInfo>
#include <QWidget>

#include <exception>
#include <memory>

namespace {

// A view that still exists but is hidden counts as gone, so no message appears over a page the
// user has left.
bool isShown(const QPointer<QWidget>& view) { return view && view->isVisible(); }

// The picked file's bytes; none when it is missing, unreadable, empty or above the reader's
// limit (checked before anything is read).
std::optional<QByteArray> bytesOf(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists() || !info.isFile() || info.size() <= 0 || info.size() > bx::PdfTextReader::kMaxBytes)
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // One byte more than the limit is asked for, so a file that grew after the size check shows up
    // as too large instead of being cut off silently.
    QByteArray bytes = file.read(bx::PdfTextReader::kMaxBytes + 1);
    if (bytes.isEmpty() || bytes.size() > bx::PdfTextReader::kMaxBytes)
        return std::nullopt;
    return bytes;
}

} // namespace

PurchasePdfImportController::PurchasePdfImportController(QObject* parent) : QObject(parent) {}

// The parameters are taken by value because the coroutine outlives the caller's statement;
// references could dangle after the first co_await.
QCoro::Task<void> PurchasePdfImportController::pickAndParsePdf(QPointer<QWidget> context, ShowForm onShowForm,
                                                               QPointer<PurchaseEntryController> purchaseController)
{
    // Held until this coroutine ends, so a second press while the file picker is open is refused
    // too. isParsing is still false at that stage and could not stop it.
    const auto running = m_importing.tryStart();
    if (!running || isParsing.peek())
        co_return;
    try {
        const std::optional<QString> path = co_await bx::ownedBy(this, FilePickHelper::pick(context.data(), PickKind::Pdf));
        // Closing the picker without a choice ends the import with no message.
        if (!path || path->isEmpty())
            co_return;
        const std::optional<QByteArray> bytes = bytesOf(*path);
        if (!bytes) {
            if (isShown(context))
                ModernToast::showError(kUnreadableFile, context.data());
            co_return;
        }
        PurchasePdfExtractedEntity record;
        {
            // The inner block ends the busy state as soon as the parse returns or throws, so the
            // buttons stop spinning before a message or the sheet appears.
            const auto parsing = m_parsing.tryStart();
            record = co_await bx::ownedBy(this, PurchasePdfParserService::parsePdfBytes(*bytes));
        }
        // The list was closed meanwhile: nothing more shows.
        if (!isShown(context) || !purchaseController)
            co_return;
        if (record.isScannedPdf) {
            ModernToast::showError(kScannedFile, context.data());
            _promptManualEntry(context.data(), purchaseController.data(), onShowForm);
            co_return;
        }
        // Started on its own and not awaited: the sheet stays open until the user answers, and
        // waiting here would hold m_importing and refuse other imports for that long.
        bx::startDetached(_showReviewSheet(context, std::move(record), std::move(onShowForm), purchaseController),
                          QStringLiteral("purchase bill review"));
    } catch (const std::exception& e) {
        AppLogger::d(QStringLiteral("Error in pickAndParsePdf: ") + QString::fromUtf8(e.what()));
        if (isShown(context))
            ModernToast::showError(kParseFailed, context.data());
    }
}

QCoro::Task<void> PurchasePdfImportController::_showReviewSheet(QPointer<QWidget> context, PurchasePdfExtractedEntity record, ShowForm onShowForm,
                                                                QPointer<PurchaseEntryController> purchaseController)
{
    if (!context)
        co_return;
    const QVariant choice = co_await AppDialogHelper::showDialog(
        [record]() -> QWidget* {
            // The callbacks need the sheet, but they are built before it exists. They share this
            // holder, which is filled right after construction and becomes null if the sheet is
            // destroyed.
            auto sheet = std::make_shared<QPointer<QWidget>>();
            auto* built = new PurchasePdfReviewSheet({.record = record,
                                                      .onApply = [sheet] { AppDialogHelper::close(sheet->data(), kApplyChoice); },
                                                      .onManualEntry = [sheet] { AppDialogHelper::close(sheet->data(), kManualChoice); }});
            *sheet = built;
            return built;
        },
        context.data(), true);
    // The user may take any length of time over the sheet, so the page and the purchase controller
    // are tested again before the form is touched.
    if (!context || !purchaseController)
        co_return;
    // Each button closes the sheet with its own text as the result. A sheet dismissed in another
    // way yields neither text, so no branch runs and the purchase controller stays as it was.
    if (choice.toString() == kApplyChoice)
        _applyDataAndOpenForm(context.data(), record, onShowForm, purchaseController.data());
    else if (choice.toString() == kManualChoice)
        _promptManualEntry(context.data(), purchaseController.data(), onShowForm);
}

void PurchasePdfImportController::_applyDataAndOpenForm(QWidget* context, const PurchasePdfExtractedEntity& record, const ShowForm& onShowForm,
                                                        PurchaseEntryController* purchaseController)
{
    // The reset has to come before the import flag and the record's values, so that it cannot undo
    // them. The form is opened last, on a controller that is already filled.
    purchaseController->isEditMode.set(false);
    purchaseController->resetForm(true);
    purchaseController->isFromPdfImport.set(true);
    purchaseController->applyPdfExtractedPurchaseData(record);
    ModernToast::showSuccess(kAutoFilled, context);
    openForm(context, purchaseController, onShowForm, kImportTitle);
}

void PurchasePdfImportController::_promptManualEntry(QWidget* context, PurchaseEntryController* purchaseController, const ShowForm& onShowForm)
{
    // Serves both a scanned bill and the sheet's manual choice. The preparation is that of the
    // filled path, without the import flag and the record.
    purchaseController->isEditMode.set(false);
    purchaseController->resetForm(true);
    openForm(context, purchaseController, onShowForm, kManualTitle);
}

void PurchasePdfImportController::openForm(QWidget* context, PurchaseEntryController* purchaseController, const ShowForm& onShowForm, const QString& title)
{
    // The inline panel needs both a callback and a desktop-wide window; a list that passed a
    // callback still gets the page when its window is narrow.
    if (onShowForm && context && ResponsiveHelper::isWebDesktop(context)) {
        // Lets the form's own callbacks reach it. They run from inside the form, hence
        // deleteLater() and not delete, and the QPointer makes a second call harmless.
        auto form = std::make_shared<QPointer<QWidget>>();
        // The form reloads the list itself once it is saved; either way it then leaves the panel.
        const auto leave = [form] {
            if (*form)
                (*form)->deleteLater();
        };
        auto* built = new GenericEntryFormScreen({.controller = purchaseController, .isEmbedded = false, .title = title, .onSuccess = leave, .onCancel = leave});
        *form = built;
        // The form was built without a parent, so the callback has to place it in a widget tree.
        onShowForm(built);
        return;
    }
    bx::startDetached(AppPages::_handleGenericEntryNav(std::nullopt, purchaseController, title, context), QStringLiteral("purchase form page"));
}

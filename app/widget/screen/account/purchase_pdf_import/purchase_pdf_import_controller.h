#pragma once
// The purchase bill import: the user picks a supplier's PDF, its text is read on this machine
// (PurchasePdfParserService), the review sheet shows what was found, and the purchase entry
// form opens filled from it or empty. Nothing reaches the server until the entry is saved.
// One registered instance serves every import button, one import at a time.

#include "app/models/entity/purchase_pdf_extracted_entity.h"
#include "platform/state/async.h"
#include "platform/state/rx.h"

#include <QCoro/QCoroFwd>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>

class PurchaseEntryController;
class QWidget;

class PurchasePdfImportController : public QObject {
    Q_OBJECT
public:
    static inline const QString kUnreadableFile = QStringLiteral("Unable to read this PDF. Please enter details manually.");
    static inline const QString kScannedFile = QStringLiteral("This looks like a scanned/image PDF. Please enter bill manually.");
    static inline const QString kParseFailed = QStringLiteral("Unable to parse PDF bill. Please enter details manually.");
    static inline const QString kAutoFilled = QStringLiteral("Purchase bill auto-filled! Please review and submit.");
    static inline const QString kImportTitle = QStringLiteral("Purchase Entry (PDF Import)");
    static inline const QString kManualTitle = QStringLiteral("Purchase Entry");
    static inline const QString kApplyChoice = QStringLiteral("apply");
    static inline const QString kManualChoice = QStringLiteral("manual");

    // Shows a purchase form in place of the list (the wide list's inline panel). The form
    // deletes itself once it is saved or left: the panel closes when it is destroyed.
    using ShowForm = std::function<void(QWidget* form)>;

    // Outlives the list that made it: the next import, from any list, is served by it.
    static constexpr bool kPermanent = true;

    explicit PurchasePdfImportController(QObject* parent = nullptr);

    // From reading the picked file to the end of its parse.
    bx::Rx<bool> isParsing{false};

    // Picks one PDF, reads and parses it, then shows the review sheet (or, for a scanned bill,
    // the empty form). `context` is the view that started it: once it is gone nothing more
    // shows. Never fails.
    QCoro::Task<void> pickAndParsePdf(QPointer<QWidget> context, ShowForm onShowForm, QPointer<PurchaseEntryController> purchaseController);

    // The sheet over the page; a tap outside or Escape closes it and nothing changes.
    QCoro::Task<void> _showReviewSheet(QPointer<QWidget> context, PurchasePdfExtractedEntity record, ShowForm onShowForm,
                                       QPointer<PurchaseEntryController> purchaseController);
    // A new purchase filled from `record`, in the form titled kImportTitle.
    void _applyDataAndOpenForm(QWidget* context, const PurchasePdfExtractedEntity& record, const ShowForm& onShowForm,
                               PurchaseEntryController* purchaseController);
    // An empty new purchase, in the form titled kManualTitle.
    void _promptManualEntry(QWidget* context, PurchaseEntryController* purchaseController, const ShowForm& onShowForm);

private:
    // The form inline on a wide window when the list shows forms there, else a page whose save
    // reloads the list.
    void openForm(QWidget* context, PurchaseEntryController* purchaseController, const ShowForm& onShowForm, const QString& title);

    bx::BusyFlag m_importing;
    bx::BusyFlag m_parsing{&isParsing};
};

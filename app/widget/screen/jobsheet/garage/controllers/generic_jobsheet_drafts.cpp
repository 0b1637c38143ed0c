// A card the user leaves half-filled is kept as a draft: on leaving the form, cancelling it,
// switching tabs or when the application is paused, the card goes to the server through the
// normal create or update with the draft tag, but only when a fingerprint of 25 form values
// differs from the one it had when the form was opened or last saved as a draft.

#include "app/widget/screen/jobsheet/garage/controllers/generic_jobsheet_controller.h"

#include "app/core/logger_helper.h"
#include "app/widget/bottomsheets/services/generic/controllers/generic_service_selection_controller.h"
#include "app/widget/common/app_icon.h"
#include "app/widget/dialog/app_dialog_helper.h"
#include "app/widget/dialog/custom_logout_dialog.h"
#include "app/widget/fields/text_editing_controller.h"
#include "platform/navigation/navigation.h"
#include "platform/navigation/overlay_tracker.h"
#include "platform/state/async.h"

#include <QCryptographicHash>
#include <QCoro/QCoroTask>
#include <QPointer>

namespace {

// Shortest gap in milliseconds between two unforced drafts, counted from the moment the earlier
// attempt began and not from its reply.
constexpr qint64 kDraftPauseMs = 5000;
const QString kNull = QStringLiteral("null");

// An absent id becomes the word null, so clearing a selection changes the fingerprint just as
// picking another row does.
QString idText(const std::optional<qint64>& id) { return id ? QString::number(*id) : kNull; }

template <class Row>
QString idsOf(const QList<Row>& rows)
{
    // Rows without an id are left out and the list order is kept, so ids 4 and 9 give "4,9" while
    // the same rows in reverse give "9,4" and count as a change.
    QStringList ids;
    for (const Row& row : rows) {
        if (row.id)
            ids.append(QString::number(*row.id));
    }
    return ids.join(QLatin1Char(','));
}

QString dateText(const std::optional<QDateTime>& at) { return at ? at->toString(Qt::ISODateWithMs) : kNull; }

QIcon draftIcon()
{
    QIcon icon;
    // One pixmap per device pixel ratio lets QIcon pick a sharp image on both normal and
    // high-density screens.
    for (const qreal ratio : {1.0, 2.0})
        icon.addPixmap(AppIcon::pixmap(IconGlyph::DocumentOutline, Qt::white, 28, ratio));
    return icon;
}

} // namespace

QString GenericJobsheetController::getImageStatuses() const
{
    QStringList statuses;
    for (const JobCardImage& image : jobsheetImages.peek()) {
        // A missing status and an empty one are treated alike and add no entry, so the result has
        // no empty slots and its positions need not match those of the images.
        const QString status = image.status.value_or(QString());
        if (!status.isEmpty())
            statuses.append(status);
    }
    return statuses.join(QLatin1Char(','));
}

QString GenericJobsheetController::_calculateDataHash(const std::optional<QString>& imageStatuses)
{
    const CustomListController& lists = *customListController;
    const GenericServiceSelectionController& picker = *serviceSelectionController;
    const auto& vehicle = selectedVehicle().peek();
    const auto& km = lists.selectedReminderKm.peek();
    const auto& month = lists.selectedReminderMonth.peek();
    const auto& coreService = selectedCoreService.peek();
    const auto& product = selectedProduct().peek();
    const auto& customer = selectedCustomer.peek();
    // The position of a value is its only label, so the order must stay the same between the
    // baseline and later comparisons. Typed texts are trimmed, which keeps a stray space at either
    // end from counting as an edit. Picked rows take part through their ids, and an absent
    // selection is written as null.
    const QStringList values{
        vehicle ? idText(vehicle->id) : kNull,
        idText(coreBusinessId.peek()),
        meterReadingController->text().trimmed(),
        advancePaymentAmountController.peek().trimmed(),
        dateText(followUpDateTime.peek()),
        dateText(jobCardDate.peek()),
        QString::number(fuelLevel.peek()),
        fuelKmController->text().trimmed(),
        km && km->name ? km->name->trimmed() : kNull,
        month ? idText(month->id) : kNull,
        isReminderOptional.peek() ? QStringLiteral("true") : QStringLiteral("false"),
        insurance.peek().trimmed(),
        coreService ? idText(coreService->id) : kNull,
        product ? idText(product->id) : kNull,
        idsOf(selectedEmployees.peek()),
        imageStatuses ? imageStatuses->trimmed() : kNull,
        ownerName().text().trimmed(),
        mobile().text().trimmed(),
        email().text().trimmed(),
        customer ? idText(customer->id) : kNull,
        productNameController().text().trimmed(),
        brandNameController->text().trimmed(),
        idsOf(picker.selectedServices.peek()),
        idsOf(picker.selectedComplaints.peek()),
        idsOf(picker.selectedVehicleProducts.peek()),
    };
    // The fingerprint is the joined text itself, so two forms match only when the whole string is
    // equal.
    const QString hash = values.join(QLatin1Char('|'));
    // The joined values hold the customer's name, mobile and e-mail: the log gets a digest.
    AppLogger::d(QStringLiteral("Calculating hash: ")
                 + QString::fromLatin1(QCryptographicHash::hash(hash.toUtf8(), QCryptographicHash::Sha256).toHex().left(16)));
    return hash;
}

void GenericJobsheetController::seedDraftBaselineHash()
{
    // Takes the form as it stands now as the unchanged state. It has to run after the form's
    // values are filled in, or the filling itself would look like an edit by the user.
    draftBaselineHash = _calculateDataHash(getImageStatuses());
    // With no earlier save time, the five-second pause cannot hold back the first draft of this
    // form.
    lastDraftSavedAt.reset();
}

bool GenericJobsheetController::isApplicationPaused(Qt::ApplicationState state)
{
    // ApplicationInactive is deliberately not matched: a window that merely loses focus is still
    // visible, and its card is not sent.
    return state == Qt::ApplicationHidden || state == Qt::ApplicationSuspended;
}

void GenericJobsheetController::onApplicationStateChanged(Qt::ApplicationState state)
{
    // Taking a photo can itself push the application into the background, and that must not count
    // as leaving the card.
    if (!isApplicationPaused(state) || isTakingPhoto.peek())
        return;
    // The slot cannot wait for the server, so the save runs on its own. It is unforced, so the
    // pause between drafts applies, and it asks nothing because the user is no longer looking at
    // the application.
    bx::startDetached(saveAsDraft(false, {.askConfirmation = false}), QStringLiteral("draft on pause"));
}

QCoro::Task<std::optional<bool>> GenericJobsheetController::_askDraftConfirmation()
{
    // The button callbacks are built before the dialog content exists, so they share this holder,
    // which is filled in once the widget has been created. The QPointer inside turns null when the
    // widget is destroyed, and a late click then does nothing.
    auto dialog = std::make_shared<QPointer<QWidget>>();
    const auto answer = [dialog](bool save) {
        return [dialog, save] {
            if (*dialog)
                AppDialogHelper::close(*dialog, save);
        };
    };
    auto* content = new CustomLogoutDialog({.title = QStringLiteral("Save as Draft"),
                                            .message = QStringLiteral("Do you want to save this Job Card as a draft?"),
                                            .icon = draftIcon(),
                                            .accentColor = QColor::fromRgba(0xFF3E3C98),
                                            .onConfirm = answer(true),
                                            .onCancel = answer(false),
                                            .confirmText = QStringLiteral("Save Draft"),
                                            .cancelText = QStringLiteral("Discard")});
    content->setObjectName(QStringLiteral("saveDraftDialog"));
    *dialog = content;
    const QVariant result = co_await bx::ownedBy(this, AppDialogHelper::getDialog(content, false));
    // A dialog closed without either button gives no bool. Testing the type keeps that apart from
    // Discard, since an invalid QVariant would also convert to false.
    if (result.typeId() != QMetaType::Bool)
        co_return std::nullopt;
    co_return result.toBool();
}

QCoro::Task<void> GenericJobsheetController::saveAsDraft(bool force, DraftSaveOptions options)
{
    // For callers that do not need to know how the save ended; the outcome is dropped.
    co_await saveAsDraftWithOutcome(force, std::move(options));
}

QCoro::Task<DraftOutcome> GenericJobsheetController::saveAsDraftWithOutcome(bool force, DraftSaveOptions options)
{
    // Removed by the session clean-up: the signed-out user's card is neither asked about over
    // the sign-in page nor sent with the next session.
    if (bx::isGone(this)) {
        AppLogger::d(QStringLiteral("saveAsDraft: the session ended, skipping"));
        co_return DraftOutcome::Skipped;
    }
    // These checks run before any question is asked or state is changed, and force does not lift
    // them; it lifts only the pause between drafts below.
    if (isReadyStatus() || isDeliveredStatus()) {
        AppLogger::d(QStringLiteral("saveAsDraft: skipping because current status is Ready or Delivered"));
        co_return DraftOutcome::Skipped;
    }
    // The two flags cover different stages: m_draftDialogOpen while the question is on screen,
    // m_draftSaving during the request. If the application is paused while the question is open,
    // the call made by the pause ends here.
    if (m_draftSaving.isBusy() || m_draftDialogOpen) {
        AppLogger::d(QStringLiteral("saveAsDraft: already saving, skipping duplicate call"));
        co_return DraftOutcome::Skipped;
    }
    const QDateTime startedAt = _now();
    // With the last save begun at 12:00:00.000, a call at 12:00:04.999 is skipped and one at
    // 12:00:05.000 goes on.
    if (!force && lastDraftSavedAt && lastDraftSavedAt->msecsTo(startedAt) < kDraftPauseMs) {
        AppLogger::d(QStringLiteral("saveAsDraft: saved too recently, skipping"));
        co_return DraftOutcome::Skipped;
    }
    // A draft needs something to identify it: in shop-user mode a picked customer, a name or a
    // mobile number, otherwise a picked vehicle or a typed vehicle number.
    const bool something = isShopUserSync()
                               ? selectedCustomer.peek() || !ownerName().text().trimmed().isEmpty() || !mobile().text().trimmed().isEmpty()
                               : selectedVehicle().peek() || !vehicleNumberController->text().trimmed().isEmpty();
    if (!something) {
        AppLogger::d(QStringLiteral("saveAsDraft: no valid vehicle/customer selected for draft save, skipping."));
        co_return DraftOutcome::Skipped;
    }
    if (m_draftAutoSaveStopped) {
        AppLogger::d(QStringLiteral("saveAsDraft: the draft of this form was created without a card id, skipping."));
        co_return DraftOutcome::Skipped;
    }
    const QString jobsheetId = selectedJobsheetId().peek().value_or(QString()).trimmed();
    // An edit whose card did not load must not be sent, since the form would not hold that card's
    // values.
    if (isEditMode.peek() && !jobsheetId.isEmpty() && !isCardLoaded(jobsheetId)) {
        AppLogger::d(QStringLiteral("saveAsDraft: job card %1 did not load, skipping.").arg(jobsheetId));
        co_return DraftOutcome::Skipped;
    }

    // Statuses handed in by the caller replace those of the form's images, and the same text goes
    // into both the fingerprint and the request.
    const QString statuses = options.imageStatuses ? *options.imageStatuses : getImageStatuses();
    const QString hash = _calculateDataHash(statuses);
    // This holds for forced saves too. A baseline that was never set equals no hash, so such a
    // form counts as changed.
    if (draftBaselineHash == hash) {
        AppLogger::d(QStringLiteral("saveAsDraft: No changes detected (hash match), skipping auto-save."));
        co_return DraftOutcome::Skipped;
    }
    AppLogger::d(QStringLiteral("saveAsDraft: Changes detected!\nOLD HASH: %1\nNEW HASH: %2").arg(draftBaselineHash.value_or(kNull), hash));

    const auto& overlays = bx::OverlayTracker::instance();
    // The launcher refuses a dialog just after another closed: that counts as one open.
    const bool dialogShown = overlays.isDialogOpen() || AppDialogHelper::openCount() > 0 || AppDialogHelper::isLocked();
    // When the question cannot be shown, because there is no navigation root or another dialog is
    // in the way, the draft is saved without asking.
    if (options.askConfirmation && bx::Navigation::root() && !dialogShown) {
        m_draftDialogOpen = true;
        // The destructor lowers the flag on every way out of this block, including an exception
        // from the dialog. Left raised, it would make each later draft attempt end as a duplicate.
        struct Lower {
            bool& flag;
            ~Lower() { flag = false; }
        } lower{m_draftDialogOpen};
        const std::optional<bool> answer = co_await _askDraftConfirmation();
        // Only an explicit yes goes on to the save. A no is reported as Discarded and a closed
        // dialog as Dismissed, so the caller can tell them apart.
        if (answer != std::optional<bool>(true)) {
            AppLogger::d(QStringLiteral("saveAsDraft: User chose not to save as draft"));
            co_return answer ? DraftOutcome::Discarded : DraftOutcome::Dismissed;
        }
    }

    // Taken only after the question, because another save may have started while the user was
    // deciding. The result stays in a local through the request below.
    const auto saving = m_draftSaving.tryStart();
    if (!saving)
        co_return DraftOutcome::Skipped;
    // Kept so that a failed save can put both values back.
    const std::optional<QString> previousBaseline = draftBaselineHash;
    const std::optional<QDateTime> previousSavedAt = lastDraftSavedAt;
    // The baseline is the fingerprint taken before sending, so whatever the user edits while the
    // request is under way still counts as a change next time.
    draftBaselineHash = hash;
    lastDraftSavedAt = startedAt;
    const std::optional<GarageVehicleListData> vehicle = selectedVehicle().peek();
    // A vehicle that was typed but not picked from the list has no id, and the request then
    // carries none.
    const std::optional<QString> vehicleId = vehicle && vehicle->id ? std::optional<QString>(QString::number(*vehicle->id)) : std::nullopt;
    const JobsheetSaveOptions draft{.draftTag = QStringLiteral("draft")};
    bool saved = false;
    if (isEditMode.peek()) {
        if (jobsheetId.isEmpty())
            co_return DraftOutcome::Skipped;
        saved = co_await editJobSheet(options.imageFiles.value_or(QStringList()), statuses, jobsheetId, vehicleId,
                                      std::move(options.webImageFiles).value_or(std::vector<MultipartFile>()), draft);
    } else {
        saved = co_await addJobSheet(options.imageFiles.value_or(QStringList()), statuses, vehicleId,
                                     std::move(options.webImageFiles).value_or(std::vector<MultipartFile>()), draft);
    }
    if (!saved) {
        // Nothing reached the server: the next leave asks about the card again.
        draftBaselineHash = previousBaseline;
        // Without this, an unforced retry within five seconds of the failed attempt would be
        // skipped as too recent.
        lastDraftSavedAt = previousSavedAt;
        co_return DraftOutcome::SaveFailed;
    }
    co_return DraftOutcome::Saved;
}

/*
 * Prefills the form for an edit, fetches the lookup lists that are still empty, and sends the form
 * as one multipart upload. saveGarment checks the input first, then marks the save as running,
 * builds the fields and file part, and starts the upload detached. The upload and a timer share
 * one completer, and whichever finishes it first decides the outcome. The result goes back as a
 * bool, and the caller follows a success with reloadOpenJobCard.
 */
#include "app/widget/screen/garment/controllers/garment_form_controller.h"

#include "app/api/server_call.h"
#include "app/core/logger_helper.h"
#include "app/widget/bottomsheets/garments/controllers/garment_selection_controller.h"
#include "app/widget/controller/custom_list_controller.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/screen/jobsheet/garage/controllers/generic_jobsheet_controller.h"
#include "app/widget/toast/modern_toast.h"
#include "platform/state/async.h"
#include "platform/state/clock.h"
#include "platform/state/registry.h"
#include "platform/state/bound.h"

#include <QCoro/QCoroTask>
#include <QFile>
#include <QFileInfo>

GarmentFormController::GarmentFormController(QObject* parent)
    : QObject(parent),
      customListController(bx::screenController<CustomListController>()),
      nameController(new TextEditingController(this)),
      priceController(new TextEditingController(this)),
      quantityController(new TextEditingController(this))
{
}

void GarmentFormController::onInit() { _loadRequiredLists(); }

// Each list is fetched on its own and without waiting, so one slow or failed fetch does not hold
// up the others. A list that already has rows is kept as it is.
void GarmentFormController::_loadRequiredLists()
{
    CustomListController* lists = customListController;
    if (!lists)
        return;
    if (lists->serviceTypeList.peek().isEmpty())
        bx::startDetached(lists->fetchServiceTypes(), QStringLiteral("service types"));
    if (lists->fabricTypeList.peek().isEmpty())
        bx::startDetached(lists->fetchFabricTypes(), QStringLiteral("fabric types"));
    if (lists->colorList.peek().isEmpty())
        bx::startDetached(lists->fetchColors(), QStringLiteral("colours"));
}

// Call this before the form screen is built: the screen reads isEditMode once, for its title and
// button text. Missing values become empty text, which also clears what an earlier garment left in
// the fields.
void GarmentFormController::populateFormForEdit(const GarmentListEntity& garment)
{
    isEditMode.set(true);
    editingGarment.set(garment);
    nameController->setText(garment.name.value_or(QString()));
    priceController->setText(garment.price.value_or(QString()));
    quantityController->setText(garment.quantity.value_or(QString()));
    imageUrl.set(garment.imageUrl.value_or(QString()));
    // A picked file wins over imageUrl on the page and is uploaded on save, so one left from
    // before would replace this garment's picture.
    pickedImage.set(std::nullopt);
}

namespace {

// At the limit the save stops waiting and the request is closed (kept out of the coroutine,
// whose lambdas the lint takes for coroutines).
void limitSave(QObject* owner, std::shared_ptr<RequestAbort> abort, bx::Completer<std::optional<CallResult<StatusReply>>> done)
{
    bx::Clock::instance().singleShot(
        GarmentFormController::kSaveLimitMs,
        [abort = std::move(abort), done = std::move(done)]() mutable {
            // The empty result goes in before the abort, so the waiting save sees a timeout and
            // not whatever the aborted request reports. The timer is not stopped when the reply
            // wins, so both calls can also run after a finished save.
            done.complete(std::nullopt);
            abort->abort();
        },
        owner);
}

} // namespace

QCoro::Task<bool> GarmentFormController::saveGarment()
{
    const QString name = nameController->text().trimmed();
    if (name.isEmpty()) {
        ModernToast::showError(QStringLiteral("Please enter garment name"), nullptr);
        co_return false;
    }
    const bool editing = isEditMode.peek();
    const std::optional<GarmentListEntity>& edited = editingGarment.peek();
    // An update without the garment's id would change nothing the user meant.
    if (editing && (!edited || !edited->id)) {
        ModernToast::showError(QStringLiteral("Failed to save garment"), nullptr);
        co_return false;
    }
    // One press, one request.
    const auto saving = m_saving.tryStart();
    // The flag is taken after the input checks, so a refused form does not show as saving. The
    // guard lives until the coroutine ends and covers each later return.
    if (!saving)
        co_return false;

    // Empty inputs and missing choices are left out of the request. Editing garment 42 with name "
    // Shirt ", quantity "3" and nothing else gives garment_id "42", name "Shirt", quantity "3".
    nlohmann::ordered_json fields = nlohmann::ordered_json::object();
    if (editing)
        fields["garment_id"] = std::to_string(*edited->id);
    fields["name"] = name.toStdString();
    if (!priceController->text().isEmpty())
        fields["price"] = priceController->text().trimmed().toStdString();
    if (!quantityController->text().isEmpty())
        fields["quantity"] = quantityController->text().trimmed().toStdString();
    if (const auto& service = selectedServiceType.peek(); service && service->id)
        fields["service_type_id"] = std::to_string(*service->id);
    if (const auto& fabric = selectedFabricType.peek(); fabric && fabric->id)
        fields["fabric_type_id"] = std::to_string(*fabric->id);
    if (const auto& color = selectedColor.peek(); color && color->id)
        fields["color_id"] = std::to_string(*color->id);
    MultipartOptions parts{.fields = std::move(fields), .fileField = QStringLiteral("image")};
    if (const std::optional<QString>& image = pickedImage.peek(); image && !image->isEmpty()) {
        // An unreadable picture stops the save before a request is sent, so the garment is not
        // stored without the photo the user chose.
        QFile file(*image);
        if (!file.open(QIODevice::ReadOnly)) {
            AppLogger::e(QStringLiteral("Error saving garment: ") + file.errorString());
            ModernToast::showError(QStringLiteral("Failed to save garment"), nullptr);
            co_return false;
        }
        // The picture goes as it was picked, named by its file name, without a content type.
        parts.multipartFiles.push_back({.field = QStringLiteral("image"), .content = file.readAll(), .filename = QFileInfo(*image).fileName()});
    }
    // A small upload: a server that does not answer within the limit fails the save.
    auto abort = std::make_shared<RequestAbort>();
    parts.abort = abort;
    // The save waits for whichever comes first: the reply, or the limit (which also closes the
    // request, whose late reply is then dropped).
    bx::Completer<std::optional<CallResult<StatusReply>>> done;
    // The lambda captures nothing and takes its values as parameters: parameters are copied into
    // the coroutine frame, while captures would die with the temporary lambda at the first
    // suspension.
    bx::startDetached(
        [](QObject* owner, ServerUpload upload, bx::Completer<std::optional<CallResult<StatusReply>>> done) -> QCoro::Task<void> {
            try {
                done.complete(co_await serverUpload<StatusReply>(owner, std::move(upload)));
            } catch (const bx::OwnerGone&) {
                // A vanished owner is not a timeout: completing with an empty value here would be
                // read as one below.
                done.abandon();
                throw;
            }
        }(this, {.endpoint = editing ? QStringLiteral("garment_update") : QStringLiteral("garment_create"), .parts = std::move(parts)}, done),
        QStringLiteral("garment save"));
    limitSave(this, abort, done);
    const std::optional<CallResult<StatusReply>> outcome = co_await done.future();
    if (!outcome) {
        AppLogger::e(QStringLiteral("Error saving garment: Request Timed Out"));
        ModernToast::showError(QStringLiteral("Failed to save garment"), nullptr);
        co_return false;
    }
    co_return GarmentSelectionController::reportSave(*outcome);
}

// Static, so it can be called after the form and its controller are gone. It looks the engine up
// without creating one, and does nothing when no job card is selected.
void GarmentFormController::reloadOpenJobCard()
{
    auto* engine = bx::findOrNull<GenericJobsheetController>();
    if (!engine)
        return;
    const std::optional<QString> id = engine->selectedJobsheetId().peek();
    if (id && !id->isEmpty())
        bx::startDetached(engine->fetchJobListDetail(*id, true), QStringLiteral("garment saved: job card reload"));
}

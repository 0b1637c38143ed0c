/*
 * Loads the garment list, narrows it by the search text and writes garments back to the server.
 * Each load ends in filterGarments(), so the filtered list is derived from the full list and the
 * current query, which stay the source for it. saveGarment() checks the name, takes the save hold,
 * uploads the inputs, reports the outcome through reportSave() and then loads the list again.
 * updateGarmentField() is the quieter path: it shows no toast and hands its failure text to the
 * caller.
 */
#include "app/widget/bottomsheets/garments/controllers/garment_selection_controller.h"

#include "app/api/server_call.h"
#include "app/core/logger_helper.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/toast/modern_toast.h"

#include <QCoro/QCoroTask>

GarmentSelectionController::GarmentSelectionController(QObject* parent)
    : QObject(parent),
      nameController(new TextEditingController(this)),
      priceController(new TextEditingController(this)),
      quantityController(new TextEditingController(this))
{
}

void GarmentSelectionController::onInit() { bx::startDetached(fetchGarments(), QStringLiteral("garment list")); }

// A successful reply replaces the whole list, and one without garments empties it. The filter is
// then applied again with the current query, so a search typed during the load is kept. After any
// other outcome both lists stay as they were.
QCoro::Task<void> GarmentSelectionController::fetchGarments()
{
    const auto reply = co_await serverCall<GarmentListResponse>(
        this, {.endpoint = QStringLiteral("garment_list"), .latest = &m_loads, .loading = &m_loading});
    if (reply.ok()) {
        allGarments.set(reply->garments.value_or(QList<GarmentListEntity>()));
        filterGarments(searchQuery.peek());
    } else if (reply.threw()) {
        AppLogger::e(QStringLiteral("Error fetching garments: ") + reply.errorText());
    }
}

// An empty query shows the full list, including garments without a name; any other query leaves
// those out. Matching ignores case and looks anywhere in the name: "Sh" becomes "sh" and finds
// both "Shirt" and "Bedsheet".
void GarmentSelectionController::filterGarments(QString query)
{
    searchQuery.set(query);
    if (query.isEmpty()) {
        filteredGarments.set(allGarments.peek());
        return;
    }
    const QString needle = query.toLower();
    QList<GarmentListEntity> matching;
    for (const GarmentListEntity& garment : allGarments.peek()) {
        if (garment.name && garment.name->toLower().contains(needle))
            matching.append(garment);
    }
    filteredGarments.set(matching);
}

QCoro::Task<std::optional<QString>> GarmentSelectionController::updateGarmentField(qint64 garmentId, QString name,
                                                                                   std::optional<QString> price,
                                                                                   std::optional<QString> fabricTypeId)
{
    nlohmann::ordered_json fields = nlohmann::ordered_json::object();
    fields["garment_id"] = std::to_string(garmentId);
    fields["name"] = name.toStdString();
    // An absent value leaves its key out of the request altogether, which is different from
    // sending an empty text. The id goes out as text like the other form fields.
    if (price)
        fields["price"] = price->toStdString();
    if (fabricTypeId)
        fields["fabric_type_id"] = fabricTypeId->toStdString();
    const auto reply = co_await serverUpload<StatusReply>(
        this, {.endpoint = QStringLiteral("garment_update"), .parts = {.fields = std::move(fields), .fileField = QStringLiteral("image")}});
    if (reply.ok()) {
        AppLogger::i(QStringLiteral("Garment updated successfully."));
        co_return std::nullopt;
    }
    // A reply that was read but refused carries the server's own message, which is preferred; the
    // fixed text stands in when there is none or when no reply could be read.
    if (reply.hasRecord()) {
        AppLogger::e(QStringLiteral("Failed to update garment field: ") + reply->message.value_or(QString()));
        co_return reply->messageOr(kUpdateFailed);
    }
    if (reply.threw())
        AppLogger::e(QStringLiteral("Error updating garment field: ") + reply.errorText());
    co_return kUpdateFailed;
}

QCoro::Task<bool> GarmentSelectionController::saveGarment()
{
    const QString name = nameController->text().trimmed();
    if (name.isEmpty()) {
        ModernToast::showError(QStringLiteral("Please enter garment name"), nullptr);
        co_return false;
    }
    // One press, one request: a save that runs refuses the next.
    const auto saving = startSaving();
    // The hold lives in the coroutine until it returns, so isSaving stays up during the upload and
    // the reload after it. The name is checked earlier, so an empty one never takes the hold.
    if (!saving)
        co_return false;

    nlohmann::ordered_json fields = nlohmann::ordered_json::object();
    const std::optional<GarmentListEntity>& editing = editingGarment.peek();
    if (isEditMode.peek() && editing && editing->id)
        fields["garment_id"] = std::to_string(*editing->id);
    fields["name"] = name.toStdString();
    if (!priceController->text().isEmpty())
        fields["price"] = priceController->text().trimmed().toStdString();
    if (!quantityController->text().isEmpty())
        fields["quantity"] = quantityController->text().trimmed().toStdString();
    MultipartOptions parts{.fields = std::move(fields), .fileField = QStringLiteral("image")};
    if (const std::optional<QString>& image = pickedImage.peek())
        parts.files = {*image};
    const auto reply = co_await serverUpload<StatusReply>(
        this, {.endpoint = isEditMode.peek() ? QStringLiteral("garment_update") : QStringLiteral("garment_create"), .parts = std::move(parts)});
    if (!reportSave(reply))
        co_return false;
    // The reload is awaited so that the caller finds the saved garment in the list when this
    // returns true. A failed reload does not change the result, since the save itself went
    // through.
    co_await fetchGarments();
    co_return true;
}

// The outcomes are tested from the most to the least informative: accepted, refused with a
// readable reply, an HTTP error, and last anything else, which is also logged. It is static and
// touches no controller state.
bool GarmentSelectionController::reportSave(const CallResult<StatusReply>& reply)
{
    if (reply.ok()) {
        ModernToast::showSuccess(reply->messageOr(QStringLiteral("Garment saved successfully")), nullptr);
        return true;
    }
    if (reply.hasRecord()) {
        ModernToast::showError(reply->messageOr(QStringLiteral("Failed to save garment")), nullptr);
        return false;
    }
    if (reply.isHttpError()) {
        ModernToast::showError(QStringLiteral("Server Error"), nullptr);
        return false;
    }
    AppLogger::e(QStringLiteral("Error saving garment: ") + reply.errorText());
    ModernToast::showError(QStringLiteral("Failed to save garment"), nullptr);
    return false;
}

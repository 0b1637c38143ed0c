// The catalogue tab's list of one kind: paging, search, the date filter and deleting an item.

#include "app/widget/screen/productservice/controllers/generic_product_service_controller.h"
#include "app/widget/screen/productservice/controllers/catalogue_rows.h"

#include "app/models/entity/account_service_list_entity.h"
#include "app/models/json/decode_reply.h"
#include "app/models/json/readers.h"
#include "app/models/json/success_flag.h"
#include "app/core/date_preset_helper.h"
#include "app/widget/controller/custom_add_update_controller.h"
#include "app/widget/controller/custom_list_controller.h"
#include "app/widget/screen/profile/controllers/profile_detail_controller.h"
#include "app/widget/toast/modern_toast.h"
#include "platform/state/bound.h"

#include <QCoro/QCoroTask>
#include <nlohmann/json.hpp>

using Json = nlohmann::ordered_json;

namespace {

// Leaves the key out for a missing value and for an empty one alike, so a filter that isn't set
// never reaches the request as a blank string.
void put(Json& body, const char* key, const std::optional<QString>& value)
{
    if (value && !value->isEmpty())
        body[key] = value->toStdString();
}

} // namespace

// The callbacks read `isService`, `m_tagOnly` and `m_listOwnerTag` when they are called, not when
// the config is built. A method that changes what the list asks for must therefore set those
// members before it calls reload() or loadMore(). They also capture `this`, so the config must not
// be used after the controller is gone.
ListQuery<ProductItem>::Config GenericProductServiceController::productQuery()
{
    return {.endpoint = [this] { return isService.peek() ? QStringLiteral("service_list") : QStringLiteral("product_list"); },
            .body =
                [this](const ListQuery<ProductItem>& q, int page) {
                    Json body = Json::object();
                    // Services return before `m_tagOnly` is looked at, so a tag-only load of
                    // services still sends the search text and the dates.
                    if (isService.peek()) {
                        body["page"] = page;
                        put(body, "search", q.searchOrNone());
                        put(body, "owner_tag", m_listOwnerTag);
                        put(body, "start_date", q.startDateText());
                        put(body, "end_date", q.endDateText());
                        return body;
                    }
                    // Leaves out the search, the dates and the lookup filters even when they are
                    // set; they keep their values for the next full load.
                    if (m_tagOnly) {
                        body["page"] = page;
                        put(body, "owner_tag", m_listOwnerTag);
                        return body;
                    }
                    put(body, "search", q.searchOrNone());
                    put(body, "core_service_id", _getProfileCoreServiceId());
                    put(body, "start_date", q.startDateText());
                    put(body, "end_date", q.endDateText());
                    body["page"] = page;
                    // The fallback applies only when no tag was stored. A stored empty string
                    // still counts as stored, so `put` drops the key instead of taking the lookup
                    // controller's tag.
                    put(body, "owner_tag", m_listOwnerTag ? m_listOwnerTag : std::optional(customListController->ownerTag.peek()));
                    put(body, "listing_type", customListController->listingType.peek());
                    put(body, "min_budget", customListController->minBudget.peek());
                    put(body, "max_budget", customListController->maxBudget.peek());
                    put(body, "item_condition", customListController->itemCondition.peek());
                    return body;
                },
            .rows = [this](const simdjson::dom::element& reply) { return isService.peek() ? catalogue_rows::serviceRows(reply) : catalogue_rows::goodsRows(reply); },
            // Services stop at `total_page`, goods after a page that came empty.
            .hasMore =
                [this](const ListEnvelope& reply, int page, qsizetype count) { return isService.peek() ? page < reply.totalPageCount() : count > 0; },
            .accepts = [this](const ListEnvelope& reply) {
                // Goods replies are accepted whatever their status says; a services reply has to
                // pass the success rule.
                return !isService.peek() || bx::json::isSuccess(reply.status.json(), bx::json::SuccessRule::OneOrTrue);
            },
            .errorText = QStringLiteral("Error refreshing productService data: ")};
}

// An empty tag becomes "All", so the result always holds a value. After a load that stores it, the
// goods body does not fall back to the lookup controller's tag.
std::optional<QString> GenericProductServiceController::_listOwnerTag() const
{
    const QString tag = customListController->ownerTag.peek();
    return tag.isEmpty() ? QStringLiteral("All") : tag;
}

// Joins the ids chosen in the profile with commas, so 3 and 7 give "3,7". With no profile
// controller, or nothing chosen there, it returns nothing and `put` leaves the key out.
std::optional<QString> GenericProductServiceController::_getProfileCoreServiceId() const
{
    const ProfileDetailController* profile = bx::findOrNull<ProfileDetailController>();
    if (!profile || profile->selectedServiceIds.peek().isEmpty())
        return std::nullopt;
    QStringList ids;
    for (const qint64 id : profile->selectedServiceIds.peek())
        ids << QString::number(id);
    return ids.join(QLatin1Char(','));
}

// The full load. It takes back a tag-only mode left by refreshFirstPageTagOnly before the request
// body is built. Only a missing tag is replaced by the controller's own; an empty string passed in
// is kept and means no `owner_tag` in the request.
QCoro::Task<void> GenericProductServiceController::refreshProductServiceData(std::optional<QString> ownerTag)
{
    m_tagOnly = false;
    m_listOwnerTag = ownerTag ? ownerTag : _listOwnerTag();
    co_await productServices.reload();
}

QCoro::Task<void> GenericProductServiceController::refreshFirstPageTagOnly(QString ownerTag)
{
    m_listOwnerTag = ownerTag;
    // Its further pages ask the same, until another load asks with the filters.
    m_tagOnly = true;
    co_await productServices.reload();
}

// Leaves `m_tagOnly` as the last load set it, so further pages are asked with the same set of
// filters as the first. The tag is replaced, though: pass the one the list was loaded with, or the
// pages mix two tags.
QCoro::Task<void> GenericProductServiceController::loadMoreProductServices(QString ownerTag)
{
    m_listOwnerTag = ownerTag;
    co_await productServices.loadMore();
}

// Does not wait for the reload. Unlike refreshProductServiceData, an empty lookup tag is not
// turned into "All" here, so `owner_tag` is then left out.
void GenericProductServiceController::updateSearchProductService(QString query, std::optional<QString> ownerTag)
{
    productServices.searchText.set(query);
    m_tagOnly = false;
    // Goods without a tag send the lookup controller's own; services send none.
    m_listOwnerTag = ownerTag ? ownerTag : (isService.peek() ? std::nullopt : std::optional(customListController->ownerTag.peek()));
    bx::startDetached(productServices.reload(), QStringLiteral("catalogue search"));
}

// Takes the range already held by `productServices`, so the dates must be set before the call.
QCoro::Task<void> GenericProductServiceController::applyDateFilter()
{
    m_tagOnly = false;
    m_listOwnerTag = _listOwnerTag();
    co_await productServices.reload();
}

// The label is cleared with the dates so that it doesn't name a range that no longer applies. The
// search text stays in force.
QCoro::Task<void> GenericProductServiceController::clearDateFilter()
{
    productServices.startDate.set(std::nullopt);
    productServices.endDate.set(std::nullopt);
    productServices.preset.set(QString());
    co_await applyDateFilter();
}

namespace {

// The callback keeps a reference to the query, so it must not outlive it. The setters below pass
// the controller's own member.
PresetRangeCallback storeInto(ListQuery<ProductItem>& query)
{
    return [&query](QDate start, QDate end, const QString& label) {
        query.startDate.set(start);
        query.endDate.set(end);
        query.preset.set(label);
    };
}

} // namespace

void GenericProductServiceController::setCustomRange(QDate start, QDate end) { DatePresetHelper::setCustomRange(start, end, storeInto(productServices)); }
void GenericProductServiceController::setPresetToday() { DatePresetHelper::setToday(storeInto(productServices)); }
void GenericProductServiceController::setPresetYesterday() { DatePresetHelper::setYesterday(storeInto(productServices)); }
void GenericProductServiceController::setPresetLast7Days() { DatePresetHelper::setLast7Days(storeInto(productServices)); }
void GenericProductServiceController::setPresetLast30Days() { DatePresetHelper::setLast30Days(storeInto(productServices)); }
void GenericProductServiceController::setPresetThisMonth() { DatePresetHelper::setThisMonth(storeInto(productServices)); }
void GenericProductServiceController::setPresetLastMonth() { DatePresetHelper::setLastMonth(storeInto(productServices)); }

QCoro::Task<void> GenericProductServiceController::fetchServices(std::optional<qint64>) { co_return; }

QCoro::Task<void> GenericProductServiceController::deleteProductService(DashboardShopProductListItems item)
{
    // Read once, before the question is shown, so that the dialog, the request and the toasts
    // speak of the same kind even if `isService` changes during the wait.
    const bool service = isService.peek();
    const bool yes = co_await bx::ownedBy(this, _askYesNo(QStringLiteral("Delete ") + (service ? QStringLiteral("Service") : QStringLiteral("Product")),
                                                          QStringLiteral("Are you sure you want to delete this ") +
                                                              (service ? QStringLiteral("service") : QStringLiteral("product")) + QStringLiteral("?")));
    // An item without an id ends here silently, even after a yes, because there is nothing to name
    // in the request.
    if (!yes || !item.id)
        co_return;
    try {
        const std::optional<Json> reply =
            co_await bx::ownedBy(this, bx::screenController<CustomAddUpdateController>()->deleteProductService(*item.id, service));
        // The is_object() tests matter: value() throws on JSON that isn't an object. A reply of
        // another shape gives a null status and an empty message instead of landing in the catch.
        const Json status = reply && reply->is_object() ? reply->value("status", Json()) : Json();
        const QString message =
            reply && reply->is_object() && reply->contains("message") && (*reply)["message"].is_string()
                ? QString::fromStdString((*reply)["message"].get<std::string>())
                : QString();
        if (reply && bx::json::isSuccess(status, bx::json::SuccessRule::OneOrTrue)) {
            ModernToast::showSuccess(!message.isEmpty() ? message
                                                        : (service ? QStringLiteral("Service Deleted successfully") : QStringLiteral("Product Deleted successfully")),
                                     nullptr);
            // Called without a tag, so the list comes back under the lookup controller's tag or
            // "All" and with the full filters, even if it was loaded by tag only before.
            bx::startDetached(refreshProductServiceData(), QStringLiteral("catalogue reload after a delete"));
        } else {
            ModernToast::showError(!message.isEmpty() ? message : QStringLiteral("Failed to delete"), nullptr);
        }
    } catch (const std::exception& e) {
        // The exception text goes to the log only; the user sees a general message.
        AppLogger::e(QStringLiteral("Error deleting: ") + QString::fromUtf8(e.what()));
        ModernToast::showError(QStringLiteral("Something went wrong. Please try again."), nullptr);
    }
}

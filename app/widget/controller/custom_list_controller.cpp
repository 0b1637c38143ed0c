#include "app/widget/controller/custom_list_controller.h"
#include "app/utils/helper/failure_text.h"

#include "app/api/api_config.h"
#include "app/api/api_helper.h"
#include "app/models/json/decode_reply.h"
#include "app/utils/logger_helper.h"
#include "platform/state/async.h"
#include "platform/state/registry.h"

#include <QCoroTask>
#include <nlohmann/json.hpp>

namespace {

// Built outside the coroutines: g++ 12 mishandles braced JSON temporaries inside them.
RequestOptions bodyOf(nlohmann::ordered_json body) { return {.body = std::move(body)}; }

RequestOptions categoryOptions(qint64 categoryId)
{
    nlohmann::ordered_json body = nlohmann::ordered_json::object();
    body["category_id"] = categoryId;
    return {.body = std::move(body)};
}

} // namespace

CustomListController::CustomListController(QObject* parent) : QObject(parent) {}

CustomListController::~CustomListController() = default;

CustomListController* CustomListController::findOrCreate(bool permanent)
{
    return bx::findOrPut<CustomListController>([] { return new CustomListController; }, {}, permanent);
}

QCoro::Task<void> CustomListController::fetchBusinessCategories()
{
    if (isBusinessCategoryLoading.peek())
        co_return;
    auto alive = bx::guard(this);
    isBusinessCategoryLoading.set(true);
    try {
        RequestOptions options = bodyOf(nlohmann::ordered_json::object());
        const HttpReply reply =
            co_await ApiHelper::request(QStringLiteral("POST"), ApiConfig::serverUrl(QStringLiteral("categorylist")), std::move(options));
        if (!alive)
            co_return;
        if (reply.statusCode == 200) {
            const CategoryEntity list = bx::json::decodeReply<CategoryEntity>(reply.bodyBytes);
            businessCategoryList.set(list.data.value_or(QList<CategoryData>()));
        }
    } catch (const std::exception& e) {
        if (!alive)
            co_return;
        AppLogger::e(QStringLiteral("Error fetching business categories: ") + failureText(e));
    }
    isBusinessCategoryLoading.set(false);
}

QCoro::Task<void> CustomListController::fetchBusinessSubCategories(qint64 categoryId)
{
    if (isBusinessSubCategoryLoading.peek())
        co_return;
    auto alive = bx::guard(this);
    isBusinessSubCategoryLoading.set(true);
    try {
        RequestOptions options = categoryOptions(categoryId);
        const HttpReply reply = co_await ApiHelper::request(QStringLiteral("POST"), ApiConfig::serverUrl(QStringLiteral("sub_categorylist")),
                                                            std::move(options));
        if (!alive)
            co_return;
        if (reply.statusCode == 200) {
            const SubCategoryEntity list = bx::json::decodeReply<SubCategoryEntity>(reply.bodyBytes);
            businessSubCategoryList.set(list.data.value_or(QList<SubCategoryData>()));
        }
    } catch (const std::exception& e) {
        if (!alive)
            co_return;
        AppLogger::e(QStringLiteral("Error fetching business subcategories: ") + failureText(e));
    }
    isBusinessSubCategoryLoading.set(false);
}

void CustomListController::clearAllLists()
{
    businessCategoryList.set({});
    businessSubCategoryList.set({});
    businessServiceList.set({});
}

void CustomListController::removeFromRegistry()
{
    if (bx::findOrNull<CustomListController>() == this)
        bx::remove<CustomListController>({}, true);
}

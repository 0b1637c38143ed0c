#include "app/widget/controller/custom_list_controller.h"

#include "app/api/server_call.h"
#include "app/utils/logger_helper.h"
#include "platform/state/async.h"
#include "platform/state/registry.h"

#include <QCoroTask>

CustomListController::CustomListController(QObject* parent) : QObject(parent) {}

CustomListController::~CustomListController() = default;

CustomListController* CustomListController::findOrCreate(bool permanent)
{
    return bx::findOrPut<CustomListController>([] { return new CustomListController; }, {}, permanent);
}

QCoro::Task<void> CustomListController::fetchBusinessCategories()
{
    const auto press = m_categoryLoad.tryStart();
    if (!press)
        co_return;
    const auto reply = co_await serverCall<CategoryEntity>(this, {.endpoint = QStringLiteral("categorylist")});
    if (reply.hasRecord())
        businessCategoryList.set(reply->data.value_or(QList<CategoryData>()));
    else if (reply.threw())
        AppLogger::e(QStringLiteral("Error fetching business categories: ") + reply.errorText());
}

QCoro::Task<void> CustomListController::fetchBusinessSubCategories(qint64 categoryId)
{
    const auto press = m_subCategoryLoad.tryStart();
    if (!press)
        co_return;
    const auto reply = co_await serverCall<SubCategoryEntity>(
        this, {.endpoint = QStringLiteral("sub_categorylist"), .body = {{"category_id", categoryId}}});
    if (reply.hasRecord())
        businessSubCategoryList.set(reply->data.value_or(QList<SubCategoryData>()));
    else if (reply.threw())
        AppLogger::e(QStringLiteral("Error fetching business subcategories: ") + reply.errorText());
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

/*
 * Holds the choice of category, sub-category and services and turns it into a stored login role
 * and a home route. Picking a category clears what depended on the previous one and loads its
 * sub-categories; picking a sub-category does the same for the services. The lists themselves live
 * in the shared CustomListController, while this class keeps the chosen ids and the error flags.
 * Submitting sends the ids to the server and, on success, stores the category, the sub-category
 * and the role before it navigates. validateSelection is a separate step that the caller runs
 * before submit.
 */
#include "app/screens/register/selection/controller/selection_controller.h"
#include "app/utils/helper/failure_text.h"

#include "app/api/server_call.h"
#include "app/models/entity/category_save_entity.h"
#include "app/models/entity/sub_category_service_list_entity.h"
#include "app/screens/register/sign_in_navigation.h"
#include "app/screens/register/sign_in_support.h"
#include "app/core/constants.h"
#include "app/core/country/currency_helper.h"
#include "app/core/logger_helper.h"
#include "app/widget/controller/custom_list_controller.h"
#include "app/widget/toast/modern_toast.h"
#include "platform/state/async.h"
#include "platform/store/key_value_store.h"
#include "platform/state/bound.h"

#include <QCoroTask>
#include <QStringList>
#include <nlohmann/json.hpp>

#include <stdexcept>

SelectionController::SelectionController(QObject* parent)
    : QObject(parent), customListController(bx::screenController<CustomListController>())
{
}

SelectionController::~SelectionController() = default;

void SelectionController::onInit()
{
    bx::startDetached(fetchCategories(), QStringLiteral("fetch business categories"));
    bx::startDetached(fetchStep(), QStringLiteral("fetch the registration step"));
}

// The token in `loading` is held until the coroutine ends, early exits included, so isListLoading
// covers the whole fetch. The lists object is owned elsewhere and is therefore watched through a
// QPointer.
QCoro::Task<void> SelectionController::fetchCategories()
{
    QPointer<CustomListController> lists(customListController);
    const auto loading = m_listLoads.start();
    if (lists)
        co_await lists->fetchBusinessCategories();
}

QCoro::Task<void> SelectionController::fetchStep()
{
    const auto loading = m_listLoads.start();
    // The reply changes no state here; failures are logged, an HTTP status as a warning and a
    // transport failure as an error.
    const auto reply = co_await serverCall<StatusReply>(this, {.endpoint = QStringLiteral("user_registration_step")});
    if (reply.isHttpError())
        AppLogger::w(QStringLiteral("Failed with status: ") + QString::number(reply.statusCode()));
    else if (reply.transportFailed())
        AppLogger::e(QStringLiteral("Error fetching StepCounter: ") + reply.errorText());
}

// Clears the sub-category, the services and both error flags before the new load starts, so
// nothing picked under the old category can be submitted with the new one. Tapping the chosen
// category again resets and reloads in the same way.
void SelectionController::onRoleSelected(const QString& roleKey)
{
    chosenRole.set(roleKey);
    chosenServiceIds.set({});
    customListController->businessServiceList.set({});
    chosenSubCategoryId.set(std::nullopt);
    subCategoryError.set(false);
    serviceError.set(false);
    for (const CategoryData& category : customListController->businessCategoryList.peek()) {
        // The key is the category id as decimal text: key "3" matches id 3. Entries without an id
        // are skipped, and the search ends at the first match.
        if (category.id && QString::number(*category.id) == roleKey) {
            chosenCategoryId = *category.id;
            bx::startDetached(fetchSubCategories(*category.id), QStringLiteral("fetch business subcategories"));
            break;
        }
    }
}

QCoro::Task<void> SelectionController::fetchSubCategories(qint64 categoryId)
{
    QPointer<CustomListController> lists(customListController);
    const auto loading = m_listLoads.start();
    if (lists)
        co_await lists->fetchBusinessSubCategories(categoryId);
}

void SelectionController::selectSubCategory(qint64 subCategoryId)
{
    // A tap on the chosen sub-category must not go on, as the lines below would drop the services
    // already ticked.
    if (chosenSubCategoryId.peek() == subCategoryId)
        return;
    chosenServiceIds.set({});
    customListController->businessServiceList.set({});
    // Has to be set before fetchServices starts, because that coroutine compares its reply with
    // this value.
    chosenSubCategoryId.set(subCategoryId);
    subCategoryError.set(false);
    serviceError.set(false);
    bx::startDetached(fetchServices(subCategoryId), QStringLiteral("fetch services"));
}

QCoro::Task<void> SelectionController::fetchServices(qint64 subCategoryId)
{
    QPointer<CustomListController> lists(customListController);
    const auto loading = m_listLoads.start();
    const auto reply = co_await serverCall<SubCategoryServiceListEntity>(
        this, {.endpoint = QStringLiteral("register_servicelist"), .body = {{"sub_category_id", subCategoryId}}});
    // A reply for a sub-category that is no longer the chosen one is dropped.
    if (reply.hasRecord() && lists && chosenSubCategoryId.peek() == subCategoryId)
        lists->businessServiceList.set(reply->data.value_or(QList<SubCategoryServiceListData>()));
    else if (reply.threw())
        AppLogger::e(QStringLiteral("Error fetching services: ") + reply.errorText());
}

// Adds the id or takes it out again. The error goes away once something is ticked; unticking the
// last service does not raise it, which is left to the next validateSelection.
void SelectionController::toggleService(qint64 serviceId)
{
    chosenServiceIds.update([serviceId](QList<qint64>& ids) {
        if (ids.contains(serviceId))
            ids.removeAll(serviceId);
        else
            ids.append(serviceId);
    });
    if (!chosenServiceIds.peek().isEmpty())
        serviceError.set(false);
}

// A sub-category or service is required only when its list has entries, so a category without
// sub-categories passes with none chosen. Both flags are written before returning, which lets both
// messages show at once and clears stale ones. A missing category fails the check without a flag
// of its own.
bool SelectionController::validateSelection()
{
    bool valid = chosenCategoryId.has_value();
    const bool needsSub = !customListController->businessSubCategoryList.peek().isEmpty() && !chosenSubCategoryId.peek();
    subCategoryError.set(needsSub);
    const bool needsService = !customListController->businessServiceList.peek().isEmpty() && chosenServiceIds.peek().isEmpty();
    serviceError.set(needsService);
    return valid && !needsSub && !needsService;
}

// Turns the ids into text: category 3 without a sub-category becomes verifyCategory("3", "").
// Without a category nothing is sent.
QCoro::Task<void> SelectionController::submit()
{
    if (!chosenCategoryId)
        co_return;
    const std::optional<qint64> sub = chosenSubCategoryId.peek();
    co_await verifyCategory(QString::number(*chosenCategoryId), sub ? QString::number(*sub) : QString());
}

// The order of the tests decides, since a name can hold several words. "Shop Employee" fails the
// plain shop test because of "employee" and ends as shop_employee; "Used Car Shop" is a shop, as
// that test comes before the one for "used". A name with "employee" but no "shop" gives
// garage_employee.
QString SelectionController::roleFromCategoryName(const QString& rawName)
{
    const QString name = rawName.trimmed().toLower();
    const auto has = [&name](const char* word) { return name.contains(QLatin1String(word)); };
    if (has("garage") && !has("employee"))
        return QStringLiteral("garage");
    if (has("shop") && !has("employee"))
        return QStringLiteral("shop");
    if (has("used") || has("dealer"))
        return QStringLiteral("used_vehicle_dealer");
    if (has("salesman") || has("salesmen"))
        return QStringLiteral("salesman");
    if (has("employee") && has("shop"))
        return QStringLiteral("shop_employee");
    if (has("employee"))
        return QStringLiteral("garage_employee");
    if (has("customer"))
        return QStringLiteral("customer");
    return {};
}

// The ids are taken by value because they are used again after several awaits.
QCoro::Task<void> SelectionController::verifyCategory(QString categoryId, QString subCategoryId)
{
    // One press, one request.
    if (isSubmitting.peek())
        co_return;
    // The token keeps isSubmitting set until the coroutine ends, whichever branch it leaves by.
    const auto press = m_submitting.tryStart();
    if (!press)
        co_return;
    nlohmann::ordered_json body = {{"category_id", categoryId.toStdString()},
                                   {"sub_category_id", subCategoryId.toStdString()},
                                   {"currency", CurrencyHelper::controller()->activeSymbol.peek().toStdString()}};
    if (!chosenServiceIds.peek().isEmpty()) {
        QStringList ids;
        for (const qint64 id : chosenServiceIds.peek())
            ids << QString::number(id);
        // Sent as one text, so ids 4, 7 and 9 become "4,7,9". With no service chosen the key is
        // left out altogether.
        body["service_id"] = ids.join(QLatin1Char(',')).toStdString();
    }
    const auto reply = co_await serverCall<CategorySaveEntity>(this, {.endpoint = QStringLiteral("step3"), .body = std::move(body)});
    if (!reply.transportFailed())
        AppLogger::d(QStringLiteral("Raw Response: ") + QString::fromUtf8(reply.bodyBytes()));
    if (reply.isHttpError()) {
        AppLogger::w(QStringLiteral("Failed: Status Code ") + QString::number(reply.statusCode()));
    } else if (reply.isRejected()) {
        // Nothing was saved: the choice stays on screen to try again.
        ModernToast::showError(SignIn::messageOr(reply->message, QStringLiteral("Failed to save category.")), nullptr);
    } else if (!reply.ok()) {
        AppLogger::e(QStringLiteral("Error during verifyCategory: ") + reply.errorText());
    } else {
        // The stored choice and the navigation complete even when the page closes meanwhile.
        const auto alive = bx::guard(this);
        try {
            bool ok = false;
            const qint64 category = categoryId.trimmed().toLongLong(&ok);
            // Thrown before the first write, so a malformed id leaves the stored choice untouched.
            if (!ok)
                throw std::invalid_argument("category id is not an integer: " + categoryId.toStdString());
            const std::shared_ptr<bx::KeyValueStore> store = co_await Constants::store();
            co_await store->setInt(QString::fromLatin1(StoreKeys::kSelectedCategoryId), category);
            bool subOk = false;
            const qint64 sub = subCategoryId.trimmed().toLongLong(&subOk);
            // An empty sub-category removes the stored one; otherwise an id from an earlier choice
            // would stay beside the new category.
            if (!subCategoryId.isEmpty() && subOk)
                co_await store->setInt(QString::fromLatin1(StoreKeys::kSelectedSubCategoryId), sub);
            else
                co_await store->remove(QString::fromLatin1(StoreKeys::kSelectedSubCategoryId));

            const QString replyRole = SignIn::normalizedRole(reply->loginType.value_or(QString()));
            // The server's role is the starting value, and a role found in the category name
            // replaces it. For a name without a known word the server's role stands.
            QString role = replyRole;
            // The category list is reached through this object, so the lookup is skipped once the
            // controller is gone and the reply's role is used.
            if (alive) {
                for (const CategoryData& c : customListController->businessCategoryList.peek()) {
                    if (c.id && QString::number(*c.id) == categoryId) {
                        const QString name = c.name.value_or(QString()).trimmed();
                        if (!name.isEmpty()) {
                            if (const QString fromName = roleFromCategoryName(name); !fromName.isEmpty())
                                role = fromName;
                        }
                        break;
                    }
                }
            }
            const QString roleKey = QString::fromLatin1(StoreKeys::kSelectedLoginType);
            // Stored before the navigation below, so the home page opens with the role already in
            // place. With no role the old entry is removed.
            if (!role.isEmpty())
                co_await store->setString(roleKey, role);
            else
                co_await store->remove(roleKey);
            if (!role.isEmpty()) {
                const QString home = SignIn::homeRouteOf(role);
                if (!home.isEmpty())
                    SignInNavigation::instance().offAllNamed(home);
                else
                    AppLogger::e(QStringLiteral("No navigation defined for loginType '") + role + QStringLiteral("'"));
            }
            if (replyRole.isEmpty())
                AppLogger::e(QStringLiteral("Invalid categoryId or loginType."));
        } catch (const std::exception& e) {
            if (alive)
                AppLogger::e(QStringLiteral("Error during verifyCategory: ") + failureText(e));
        }
    }
}

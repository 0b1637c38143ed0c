/*
 * Sends the requests that change job sheet payments, employee assignments, orders, products,
 * images and job sheets. An operation is a coroutine that takes a busy flag, builds a JSON body,
 * awaits serverCall() and then tells apart a reply record, an HTTP error and a thrown error. The
 * success test differs between operations, and so does the reporting: some show a toast, others
 * only log and leave it to the caller. Results come back as the return value or through
 * assignedJobsheetList and employeeStatusList.
 */
#include "app/widget/controller/custom_add_update_controller.h"

#include "app/api/http_reason.h"
#include "app/api/server_call.h"
#include "app/models/entity/business_image_delete_entity.h"
#include "app/models/json/readers.h"
#include "app/models/json/success_flag.h"
#include "app/models/json/record_schema.h"
#include "app/core/constants.h"
#include "app/utils/helper/commission_helper.h"
#include "app/utils/ids/roles.h"
#include "app/core/logger_helper.h"
#include "app/widget/controller/custom_list_controller.h"
#include "app/widget/controller/garageshopcontroller/garage_emp_home_controller.h"
#include "app/widget/toast/modern_toast.h"
#include "platform/navigation/navigation.h"
#include "platform/state/bound.h"
#include "platform/state/registry.h"
#include "platform/store/key_value_store.h"

#include <QCoroTask>
#include <QStringList>

#include <exception>
#include <stdexcept>

namespace {

const QString kSomethingWentWrong = QStringLiteral("Something went wrong. Please try again.");

using Json = nlohmann::ordered_json;

// A reply read only as the map it is; each operation applies its own success test.
struct ReplyMap {
    bx::json::AnyValue map;

    static ReplyMap fromJson(const simdjson::dom::element& json) { return {bx::json::copyValue(json)}; }
};

// The assignment reply: `status` is read as sent, so that "1" counts as well as 1.
struct AssignReply {
    bx::json::AnyValue status;
    std::optional<QString> message;
    std::optional<JobSheetAssignEmployeeGarageJobsheet> garageJobsheet;

    static AssignReply fromJson(const simdjson::dom::element& json);
};

// The employee status reply, `status` as sent.
struct EmployeeStatusReply {
    bx::json::AnyValue status;
    std::optional<QString> message;
    std::optional<EmployeeStatusUpdateEmployee> employee;

    static EmployeeStatusReply fromJson(const simdjson::dom::element& json);
};

// Gives one shared null for a missing key and for a map that is no object, so callers can test the
// result without checking first. The reference otherwise points into `map`, which must outlive it.
const Json& member(const Json& map, const char* key)
{
    static const Json missing;
    if (!map.is_object())
        return missing;
    const auto it = map.find(key);
    return it == map.end() ? missing : *it;
}

using bx::json::isSuccess;
using bx::json::SuccessRule;

// `message`, else `msg`, else the empty text, as text.
QString replyMessage(const Json& map)
{
    // The first value that is not null ends the search, even an empty one: with "message": "" and
    // "msg": "Saved" the text is empty.
    for (const char* key : {"message", "msg"}) {
        const Json& v = member(map, key);
        if (!v.is_null())
            return bx::json::AnyValue(v).text();
    }
    return {};
}

// The amount is sent only when there is one.
void putAmount(Json& body, const QString& amount)
{
    // Only the exact text "0" counts as no amount; "0.00" is sent. Without an amount the key is
    // left out altogether.
    if (!amount.isEmpty() && amount != QLatin1String("0"))
        body["payment_amount"] = amount.toStdString();
}

void putWhenGiven(Json& body, const char* key, const std::optional<QString>& value)
{
    // An absent and an empty value are treated alike: the key is left out, not sent empty.
    if (value && !value->isEmpty())
        body[key] = value->toStdString();
}

// The answer of a payment update or delete: true on success, which the server's words (when
// it has any) confirm; a failure is told as the operation's words say.
bool answerPaymentChange(const CallResult<ReplyMap>& reply, const QString& httpFailure, const QString& errorLog, bool errorTextInToast)
{
    if (reply.hasRecord()) {
        const Json& map = reply->map.json();
        const bool done = bx::json::statusOrSuccessHolds(map, SuccessRule::NumberOne);
        const QString message = replyMessage(map);
        // A reply without words shows no toast at all, so the caller learns the outcome from the
        // return value alone.
        if (!message.isEmpty())
            done ? ModernToast::showSuccess(message, nullptr) : ModernToast::showError(message, nullptr);
        return done;
    }
    if (reply.isHttpError()) {
        ModernToast::showError(httpFailure + httpReasonPhrase(reply.statusCode()), nullptr);
    } else {
        // Only failures other than HTTP errors are logged. `errorTextInToast` decides whether the
        // user sees the error's text as well: the delete asks for it, the update does not.
        AppLogger::e(errorLog + reply.errorText());
        ModernToast::showError(errorTextInToast ? kSomethingWentWrong + QStringLiteral(": ") + reply.errorText() : kSomethingWentWrong, nullptr);
    }
    return false;
}

// The current page belongs to a shop flow.
bool onShopRoute()
{
    // The route lookup may throw; the page then counts as outside the shop flow, and the
    // assignment goes on.
    try {
        return bx::Navigation::currentRoute() == QLatin1String("/shop")
               || bx::Navigation::currentSettings().name.startsWith(QLatin1String("/shop"));
    } catch (const std::exception&) {
        return false;
    }
}

QCoro::Task<QString> storedLoginType(QObject* owner)
{
    const std::shared_ptr<bx::KeyValueStore> store = co_await bx::ownedBy(owner, Constants::store());
    // No store and no stored value both give an empty text.
    co_return store ? store->getString(QString::fromLatin1(StoreKeys::kSelectedLoginType)).value_or(QString()) : QString();
}

} // namespace

// The job sheet may arrive under any of the four keys listed in the last field.
BX_READ_ONLY_RECORD(AssignReply,
    field("status", &Self::status, any),
    field("message", &Self::message, text),
    field("garage_jobsheet", &Self::garageJobsheet, tolerantNested).readFrom("garage_jobsheet", "shop_jobsheet", "jobsheet", "data"))

BX_READ_ONLY_RECORD(EmployeeStatusReply,
    field("status", &Self::status, any),
    field("message", &Self::message, text),
    field("employee", &Self::employee, nested))

CustomAddUpdateController::CustomAddUpdateController(QObject* parent) : QObject(parent) {}

CustomAddUpdateController::~CustomAddUpdateController() = default;

CustomAddUpdateController* CustomAddUpdateController::findOrCreate(bool) { return bx::screenController<CustomAddUpdateController>(); }

// ---- payments ----

QCoro::Task<std::optional<Json>> CustomAddUpdateController::addJobsheetPayment(QString jobsheetId, QString amount, QString paymentDate,
    QString paymentMethod, QString paymentType, JobsheetPaymentOptions options)
{
    // A call made while another is still running gets no press and returns at once without a
    // request. The press lives in the coroutine's frame, across the co_await, until the coroutine
    // ends. The arguments are taken by value for the same reason: references could dangle once the
    // coroutine is suspended.
    const auto press = m_addingPayment.tryStart();
    if (!press)
        co_return std::nullopt;
    Json body{{"jobsheet_id", jobsheetId.toStdString()}, {"payment_by", paymentMethod.toStdString()}};
    putAmount(body, amount);
    body["payment_date"] = paymentDate.toStdString();
    body["payment_type"] = paymentType.toStdString();
    // Sent in every case, as empty text when there is no discount, unlike the two account ids
    // below, whose keys are dropped when empty.
    body["discount_amount"] = options.discountAmount.value_or(QString()).toStdString();
    putWhenGiven(body, "discount_account_id", options.discountAccountId);
    putWhenGiven(body, "account_id", options.accountId);
    body["payment_note"] = options.note.toStdString();

    const auto reply = co_await serverCall<ReplyMap>(this, {.endpoint = QStringLiteral("garage_shop_jobcard_payment_add"), .body = std::move(body)});
    if (reply.hasRecord()) {
        // The map goes back to the caller whether the server accepted the payment or refused it,
        // so the caller must test it and tell the user. std::nullopt covers a second press, an
        // HTTP error and a thrown error. Only an accepted payment reloads the dashboard.
        const Json& map = reply->map.json();
        if (bx::json::statusOrSuccessHolds(map, SuccessRule::NumberOrTextOne))
            notifyHomeDashboard();
        else
            AppLogger::d(QStringLiteral("Payment addition failed: ") + replyMessage(map));
        co_return map;
    }
    if (reply.isHttpError())
        AppLogger::d(QStringLiteral("Payment addition failed: ") + httpReasonPhrase(reply.statusCode()));
    else
        AppLogger::e(QStringLiteral("Error during addJobsheetPayment: ") + reply.errorText());
    co_return std::nullopt;
}

QCoro::Task<bool> CustomAddUpdateController::updateJobsheetPayment(QString jobsheetId, QString amount, QString paymentDate,
    QString paymentId, QString paymentMethod, QString paymentType, JobsheetPaymentOptions options)
{
    // Checked before the flag is taken. This refusal shows a toast, while a second press below
    // returns false silently.
    if (jobsheetId.trimmed().isEmpty()) {
        ModernToast::showError(QStringLiteral("Jobsheet ID is required"), nullptr);
        co_return false;
    }
    const auto press = m_updatingPayment.tryStart();
    if (!press)
        co_return false;
    Json body{{"jobsheet_id", jobsheetId.toStdString()}, {"payment_id", paymentId.toStdString()}};
    putAmount(body, amount);
    body["payment_by"] = paymentMethod.toStdString();
    body["payment_date"] = paymentDate.toStdString();
    body["payment_type"] = paymentType.toStdString();
    body["discount_amount"] = options.discountAmount.value_or(QString()).toStdString();
    putWhenGiven(body, "discount_account_id", options.discountAccountId);
    putWhenGiven(body, "account_id", options.accountId);

    const auto reply = co_await serverCall<ReplyMap>(this, {.endpoint = QStringLiteral("garage_shop_jobcard_payment_update"), .body = std::move(body)});
    // The reply is judged and reported in the shared helper; the last argument keeps the error's
    // text out of the toast.
    const bool done = answerPaymentChange(reply, QStringLiteral("Payment update failed: "), QStringLiteral("Error updating payment: "), false);
    if (done)
        notifyHomeDashboard();
    co_return done;
}

QCoro::Task<bool> CustomAddUpdateController::deleteJobsheetPayment(QString jobsheetId, QString paymentId)
{
    const auto press = m_deletingPayment.tryStart();
    if (!press)
        co_return false;
    const auto reply = co_await serverCall<ReplyMap>(this,
        {.endpoint = QStringLiteral("garage_shop_jobcard_payment_delete"),
         .body = {{"jobsheet_id", jobsheetId.toStdString()}, {"payment_id", paymentId.toStdString()}}});
    // Here a thrown error's text is added to the toast.
    const bool done = answerPaymentChange(reply, QStringLiteral("Payment deletion failed: "), QStringLiteral("Error deleting payment: "), true);
    if (done)
        notifyHomeDashboard();
    co_return done;
}

void CustomAddUpdateController::notifyHomeDashboard()
{
    // The payment is already stored by now, so trouble in finding the dashboard or starting its
    // reloads is only logged and does not change the result. Without a registered dashboard
    // controller nothing happens.
    try {
        // Neither reload is awaited: the payment's answer does not wait for the dashboard.
        if (auto* home = bx::findOrNull<GarageEmpHomeController>()) {
            bx::startDetached(home->fetchDashboardOverview(true), QStringLiteral("refresh home dashboard"));
            bx::startDetached(home->refreshAllData(), QStringLiteral("refresh home data"));
        }
    } catch (const std::exception& e) {
        AppLogger::e(QStringLiteral("Error notifying home dashboard refresh: ") + QString::fromUtf8(e.what()));
    }
}

// ---- assignment ----

QCoro::Task<void> CustomAddUpdateController::assignEmployee(QString jobsheetId, QString employeeIds,
    std::optional<QList<EmployeeListData>> employees, AssignEmployeeOptions options)
{
    // The busy flag comes before the load marker, so a refused second press never shows up as
    // loading. Both are held until the coroutine ends, on every return path.
    const auto press = m_assigning.tryStart();
    if (!press)
        co_return;
    const auto loading = m_loads.start();
    // An empty list counts as no list: the ids are then taken from `employeeIds`, and no
    // commission is built.
    const bool haveEmployees = employees && !employees->isEmpty();

    QString idText;
    QStringList employeeIdTexts;
    if (haveEmployees) {
        for (const EmployeeListData& employee : *employees) {
            // A missing id becomes 0, which is kept for the log lines but not sent: employees with
            // ids 7, none and 9 give "7,9" in the request and "7,0,9" in the log.
            const qint64 id = employee.id.value_or(0);
            employeeIdTexts << QString::number(id);
            if (id > 0)
                idText += (idText.isEmpty() ? QString() : QStringLiteral(",")) + QString::number(id);
        }
    } else {
        idText = employeeIds.trimmed();
    }
    // Read before the first co_await, because the user may move to another page while the
    // coroutine waits.
    const bool isShop = onShopRoute();

    Json body{{"jobsheet_id", jobsheetId.toStdString()}};
    // With no usable id the key is left out and the request still goes.
    if (!idText.isEmpty())
        body["employee_id"] = idText.toStdString();

    try {
        // The commission needs both a job sheet to work on and the employee records; ids given as
        // text are not enough.
        if ((options.garageJobsheet || options.shopJobsheet) && haveEmployees) {
            const Json commission = co_await bx::ownedBy(this,
                CommissionHelper::buildCommissionJson(*employees, options.garageJobsheet, isShop, options.shopJobsheet));
            // at() throws when a key is missing, which leads to the catch below. Both references
            // point into `commission`, so they are valid only within this block.
            const Json& services = commission.at("service_commission");
            const Json& products = commission.at("product_commission");
            const QString ids = employeeIdTexts.join(QLatin1Char(','));
            if (!services.empty()) {
                // The commission travels as JSON text inside a string field, not as a nested
                // value, hence dump(). An empty one leaves its key out.
                body["employee_service_commisson"] = services.dump();
                AppLogger::d(QStringLiteral("Employee Service Commission JSON: ") + QString::fromStdString(services.dump()));
            } else {
                AppLogger::d(QStringLiteral("No service commission data found for employees: ") + ids);
            }
            if (!products.empty()) {
                body["employee_product_commisson"] = products.dump();
                AppLogger::d(QStringLiteral("Employee Part Commission JSON: ") + QString::fromStdString(products.dump()));
            } else {
                AppLogger::d(QStringLiteral("No part commission data found for employees: ") + ids);
            }
        } else {
            // Not an error: the assignment is sent without commission fields.
            AppLogger::d(QStringLiteral("Skipping commission JSON - garageJobsheet: %1, shopJobsheet: %2, employees: %3")
                             .arg(options.garageJobsheet ? QStringLiteral("true") : QStringLiteral("false"),
                                 options.shopJobsheet ? QStringLiteral("true") : QStringLiteral("false"))
                             .arg(employees ? employees->size() : 0));
        }
    } catch (const std::exception& e) {
        // Stops before the request, so employees are not assigned with their commission missing
        // because of an error. It is only logged; the user sees no toast.
        AppLogger::e(QStringLiteral("Error assigning employee: ") + QString::fromUtf8(e.what()));
        co_return;
    }

    const auto reply = co_await serverCall<AssignReply>(this,
        {.endpoint = QStringLiteral("garage_shop_jobcard_assign_employee"), .body = std::move(body)});
    if (reply.hasRecord()) {
        const Json& status = reply->status.json();
        if (isSuccess(status, SuccessRule::NumberOrTextOne)) {
            // An accepted reply without a job sheet still replaces the list, with an empty one.
            QList<JobSheetAssignEmployeeGarageJobsheet> assigned;
            if (reply->garageJobsheet)
                assigned.append(*reply->garageJobsheet);
            assignedJobsheetList.set(assigned);
        } else {
            // Anything but 1 is a failure: the assignment list stays.
            ModernToast::showError(reply->message && !reply->message->isEmpty() ? *reply->message : kSomethingWentWrong, nullptr);
        }
    } else if (reply.isHttpError()) {
        // An HTTP error is shown but not logged; a thrown error, in the branch below, is logged
        // but not shown.
        ModernToast::showError(kSomethingWentWrong, nullptr);
    } else {
        AppLogger::e(QStringLiteral("Error assigning employee: ") + reply.errorText());
    }
}

// ---- orders ----

QCoro::Task<bool> CustomAddUpdateController::createOrder(Json orderItems, QString shopId, QString totalAmount)
{
    const auto press = m_creatingOrder.tryStart();
    if (!press)
        co_return false;
    // An empty shop id returns false before loading starts and without a request, just as a second
    // press does.
    if (shopId.isEmpty())
        co_return false;
    const auto loading = m_loads.start();
    const auto reply = co_await serverCall<ReplyMap>(this,
        {.endpoint = QStringLiteral("order_create"),
         .body = {{"shop_id", shopId.toStdString()}, {"total_amount", totalAmount.toStdString()}, {"order_items", std::move(orderItems)}}});
    if (reply.hasRecord()) {
        const Json& status = member(reply->map.json(), "status");
        // The status alone decides and no toast is shown, so the caller has to tell the user.
        co_return isSuccess(status, SuccessRule::OneOrTrue);
    }
    // An HTTP error also gives false, but leaves no log line.
    if (reply.threw())
        AppLogger::e(QStringLiteral("Error creating order: ") + reply.errorText());
    co_return false;
}

QCoro::Task<bool> CustomAddUpdateController::updateOrderStatus(QString orderId, QString status)
{
    const auto press = m_updatingOrder.tryStart();
    if (!press)
        co_return false;
    // Without an order id there is nothing to address, so nothing is sent.
    if (orderId.isEmpty())
        co_return false;
    const auto loading = m_loads.start();
    const auto reply = co_await serverCall<ReplyMap>(this,
        {.endpoint = QStringLiteral("order_status_update"), .body = {{"order_id", orderId.toStdString()}, {"status", status.toStdString()}}});
    if (reply.hasRecord()) {
        const Json& map = reply->map.json();
        const Json& replyStatus = member(map, "status");
        if (isSuccess(replyStatus, SuccessRule::OneOrTrue))
            co_return true;
        // A refusal is logged with the server's `message` only; `msg` is not looked at here. The
        // user sees nothing from this method.
        AppLogger::e(QStringLiteral("updateOrderStatus error: ") + bx::json::AnyValue(member(map, "message")).text());
        co_return false;
    }
    if (reply.threw())
        AppLogger::e(QStringLiteral("Error updating order status: ") + reply.errorText());
    co_return false;
}

// ---- deletes ----

QCoro::Task<std::optional<Json>> CustomAddUpdateController::deleteProductService(qint64 id, bool isService)
{
    // Products and services share this flag, so deleting one holds off the other until it is done.
    const auto press = m_deletingProduct.tryStart();
    if (!press)
        co_return std::nullopt;
    const auto loading = m_loads.start();
    // `isService` picks both the endpoint and the name of the id key; the two choices have to
    // agree.
    const auto reply = co_await serverCall<ReplyMap>(this,
        {.endpoint = isService ? QStringLiteral("service_delete") : QStringLiteral("product_delete"),
         .body = {{isService ? "service_id" : "product_id", id}}});
    // Returned without a look at its status: a value means only that the server replied with a
    // record, not that the item is gone.
    if (reply.hasRecord())
        co_return reply->map.json();
    if (reply.threw())
        AppLogger::e(QStringLiteral("Error deleting product/service: ") + reply.errorText());
    co_return std::nullopt;
}

QCoro::Task<bool> CustomAddUpdateController::deleteUserImage(qint64 imageId)
{
    // Each kind of image has its own flag, so a user image and a business image can be deleted at
    // the same time, but not two of one kind.
    return deleteImage(QStringLiteral("user_image_delete"), imageId, QStringLiteral("Error deleting user image: "), &m_deletingUserImage);
}

QCoro::Task<bool> CustomAddUpdateController::deleteBusinessImage(qint64 imageId)
{
    return deleteImage(QStringLiteral("business_image_delete"), imageId, QStringLiteral("Error deleting business image: "), &m_deletingBusinessImage);
}

QCoro::Task<bool> CustomAddUpdateController::deleteImage(QString endpoint, qint64 imageId, QString logPrefix, bx::BusyFlag* busy)
{
    // The flag is a member of this controller, passed by pointer so that one body serves both
    // kinds of image.
    const auto press = busy->tryStart();
    if (!press)
        co_return false;
    const auto reply = co_await serverCall<BusinessImageDeleteEntity>(this, {.endpoint = endpoint, .body = {{"image_id", imageId}}});
    if (reply.hasRecord()) {
        const QString message = reply->message.value_or(QString());
        // Only `success` tells: a `status` of 1 alone is no success.
        if (reply->success == 1) {
            ModernToast::showSuccess(message.isEmpty() ? QStringLiteral("Image deleted successfully") : message, nullptr);
            co_return true;
        }
        ModernToast::showError(message.isEmpty() ? QStringLiteral("Failed to delete image") : message, nullptr);
        co_return false;
    }
    // Every failure from here on shows a toast; only those that are not HTTP errors are logged
    // too, under the caller's prefix.
    if (reply.isHttpError()) {
        ModernToast::showError(QStringLiteral("Failed to delete image: ") + httpReasonPhrase(reply.statusCode()), nullptr);
    } else {
        AppLogger::e(logPrefix + reply.errorText());
        ModernToast::showError(kSomethingWentWrong + QStringLiteral(": ") + reply.errorText(), nullptr);
    }
    co_return false;
}

QCoro::Task<bool> CustomAddUpdateController::deleteJobsheet(qint64 id)
{
    const auto press = m_deletingJobsheet.tryStart();
    if (!press)
        co_return false;
    QString loginType;
    try {
        // The login type decides which record is deleted, so it has to be known before anything is
        // sent. A failure to read it surfaces at this co_await and ends the delete with a toast.
        loginType = (co_await storedLoginType(this)).toLower();
    } catch (const std::exception& e) {
        AppLogger::e(QStringLiteral("Error deleting jobsheet: ") + QString::fromUtf8(e.what()));
        ModernToast::showError(kSomethingWentWrong + QStringLiteral(": ") + QString::fromUtf8(e.what()), nullptr);
        co_return false;
    }
    // The stored text was lowered above, so its case does not matter. For a customer `id` names a
    // draft; for any other login type, including one never stored, it names a job sheet. Endpoint
    // and id key switch together on this value.
    const bool draft = loginType == Role::kCustomer;
    const auto reply = co_await serverCall<ReplyMap>(this,
        {.endpoint = draft ? QStringLiteral("customer_job_draft_delete") : QStringLiteral("garage_shop_jobcard_delete"),
         .body = {{draft ? "job_draft_id" : "jobsheet_id", id}}});
    if (reply.hasRecord()) {
        const Json& map = reply->map.json();
        const QString message = replyMessage(map);
        // The server's words are preferred in both outcomes; the fixed texts stand in when it
        // sends none.
        if (bx::json::statusOrSuccessHolds(map, SuccessRule::NumberOne)) {
            ModernToast::showSuccess(message.isEmpty() ? QStringLiteral("Jobsheet deleted successfully") : message, nullptr);
            co_return true;
        }
        ModernToast::showError(message.isEmpty() ? QStringLiteral("Failed to delete jobsheet") : message, nullptr);
        co_return false;
    }
    if (reply.isHttpError()) {
        ModernToast::showError(QStringLiteral("Failed to delete jobsheet: ") + httpReasonPhrase(reply.statusCode()), nullptr);
    } else {
        AppLogger::e(QStringLiteral("Error deleting jobsheet: ") + reply.errorText());
        ModernToast::showError(kSomethingWentWrong + QStringLiteral(": ") + reply.errorText(), nullptr);
    }
    co_return false;
}

// ---- employee status ----

QCoro::Task<void> CustomAddUpdateController::statusUpdateEmployee(qint64 employeeId, QString status)
{
    const auto press = m_updatingEmployee.tryStart();
    if (!press)
        co_return;
    const auto reply = co_await serverCall<EmployeeStatusReply>(this,
        {.endpoint = QStringLiteral("employee_status_update"), .body = {{"employee_id", employeeId}, {"status", status.toStdString()}}});
    // A thrown error ends here: it is logged, no toast is shown and the employee list is not
    // reloaded.
    if (reply.threw()) {
        AppLogger::e(QStringLiteral("Error updating employee status: ") + reply.errorText());
        co_return;
    }
    if (reply.hasRecord() && isSuccess(reply->status.json(), SuccessRule::NumberOrTextOne)) {
        // A success that carries no employee publishes an empty list. A refusal leaves the
        // published list as it was.
        QList<EmployeeStatusUpdateEmployee> changed;
        if (reply->employee)
            changed.append(*reply->employee);
        employeeStatusList.set(changed);
    } else {
        // An HTTP error has no record to take a message from, so it always shows the general text.
        const QString message = reply.hasRecord() ? reply->message.value_or(QString()) : QString();
        ModernToast::showError(message.isEmpty() ? kSomethingWentWrong : message, nullptr);
    }
    // Whatever the answer, the list shows what the server now holds.
    reloadEmployeeList();
}

void CustomAddUpdateController::reloadEmployeeList()
{
    // The list belongs to another controller, which may not exist. That is logged, and the status
    // change itself stands.
    CustomListController* lists = bx::findOrNull<CustomListController>();
    if (!lists) {
        AppLogger::e(QStringLiteral("Error updating employee status: CustomListController is not registered"));
        return;
    }
    // Starts again from page 1 and is not awaited, so statusUpdateEmployee() can finish before the
    // new list has arrived.
    bx::startDetached(lists->fetchemployee({.force = true, .page = 1, .reset = true}), QStringLiteral("reload the employee list"));
}

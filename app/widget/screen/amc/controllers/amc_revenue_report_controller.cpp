/*
 * Sells an AMC plan to a customer and turns the server's reply into one result the caller can read
 * without handling errors. A sale checks for a stored token, sends the request, then sorts the
 * reply into success, refusal, HTTP error or other failure. The helpers at the top search the
 * reply for the subscription id and invoice number, which may sit at several places. isLoading
 * covers the whole sale, including the refresh of the home data after a success.
 */
#include "app/widget/screen/amc/controllers/amc_revenue_report_controller.h"

#include "app/api/server_call.h"
#include "app/core/constants.h"
#include "app/core/logger_helper.h"
#include "app/widget/controller/garageshopcontroller/garage_emp_home_controller.h"
#include "app/widget/screen/jobsheet/garage/controllers/jobsheet_reply_support.h"
#include "app/widget/toast/modern_toast.h"
#include "platform/state/async.h"
#include "platform/state/registry.h"
#include "platform/store/key_value_store.h"
#include "platform/state/bound.h"

#include <QCoro/QCoroTask>

#include <vector>

using Json = nlohmann::ordered_json;
using jobsheet_reply::member;

namespace {

// A positive whole number, or a text holding one.
std::optional<qint64> findId(const Json& value)
{
    // Zero and negative numbers count as no id, so the search in subscriptionIdIn moves on to its
    // next key.
    if (value.is_number_integer() || value.is_number_unsigned()) {
        const qint64 id = value.get<qint64>();
        return id > 0 ? std::optional<qint64>(id) : std::nullopt;
    }
    if (value.is_string()) {
        bool ok = false;
        // The whole trimmed text must be a number: " 42 " gives 42, while "42a" and "0" give
        // nothing.
        const qint64 id = QString::fromStdString(value.get<std::string>()).trimmed().toLongLong(&ok);
        return ok && id > 0 ? std::optional<qint64>(id) : std::nullopt;
    }
    return std::nullopt;
}

// Takes the first usable id in the order of the table. For {"id": 5, "data": {"id": 9}} the result
// is 5, because the top level is searched before "data".
std::optional<qint64> subscriptionIdIn(const Json& reply)
{
    struct Place {
        const char* holder;
        std::vector<const char*> keys;
    };
    // At the top level the specific names come before the bare "id"; inside a holder "id" comes
    // first, since the holder already tells whose id it is. Changing this order changes which id a
    // reply with several yields.
    const Place places[] = {
        {nullptr, {"amc_subscription_id", "subscription_id", "amc_id", "id"}},
        {"data", {"id", "amc_subscription_id", "subscription_id", "amc_id"}},
        {"subscription", {"id", "amc_subscription_id"}},
        {"amc", {"id", "amc_subscription_id"}},
    };
    for (const Place& place : places) {
        // A null holder stands for the reply itself.
        const Json& object = place.holder ? member(reply, place.holder) : reply;
        if (!object.is_object())
            continue;
        for (const char* key : place.keys) {
            if (const auto id = findId(member(object, key)))
                return id;
        }
    }
    return std::nullopt;
}

std::optional<QString> invoiceNumberIn(const Json& reply)
{
    // The search stops at the first value that is not null, so an empty text at the top level
    // hides a number under "data".
    for (const Json* object : {&reply, &member(reply, "data"), &member(reply, "subscription")}) {
        const Json& value = member(*object, "invoice_number");
        if (!value.is_null())
            return jobsheet_reply::plainText(value);
    }
    return std::nullopt;
}

} // namespace

AmcRevenueReportController::AmcRevenueReportController(QObject* parent) : QObject(parent) {}

AmcRevenueReportController::~AmcRevenueReportController() = default;

AmcRevenueReportController* AmcRevenueReportController::findOrCreate()
{
    return bx::screenController<AmcRevenueReportController>();
}

void AmcRevenueReportController::_showSuccess(const QString& message)
{
    ModernToast::showSuccess(message, nullptr);
    AppLogger::d(QStringLiteral("Offer Revenue Success: ") + message);
}

void AmcRevenueReportController::_showError(const QString& message)
{
    ModernToast::showError(message, nullptr);
    AppLogger::e(QStringLiteral("Offer Revenue Error: ") + message);
}

// The result starts out as a failure and one branch alone sets success, so the other paths just
// fill in the message. A new early return must also reset isLoading, which is done by hand here.
QCoro::Task<PurchasePackageResult> AmcRevenueReportController::purchasePackageWithDetails(qint64 customerId, double paidAmount,
                                                                                         QString paymentMethod, qint64 planId, bool silent)
{
    isLoading.set(true);
    PurchasePackageResult result;
    const std::shared_ptr<bx::KeyValueStore> store = co_await bx::ownedBy(this, Constants::store());
    // A store that could not be had and a token that is not stored both end as an empty text, so
    // the one check below covers both.
    const QString token = store ? store->getString(QString::fromLatin1(StoreKeys::kAccessToken)).value_or(QString()) : QString();
    if (token.isEmpty()) {
        result.message = QStringLiteral("Authentication token not found");
        if (!silent)
            _showError(*result.message);
        isLoading.set(false);
        co_return result;
    }
    Json body{{"amc_plan_id", planId}, {"customer_id", customerId}, {"payment_method", paymentMethod.toStdString()}, {"paid_amount", paidAmount}};
    AppLogger::d(QStringLiteral("Purchasing subscription: ") + QString::fromStdString(body.dump()));
    const auto reply = co_await serverCall<jobsheet_reply::JsonReply>(this, {.endpoint = QStringLiteral("purchase_amc"), .body = std::move(body)});
    const Json& message = reply.hasRecord() ? member(reply->json(), "message") : member(Json(), "message");
    // This test comes before the status: a reply whose message is, say, a number or an object is
    // reported as an error whatever its status says. The branches below can therefore rely on the
    // message being a text or null.
    if (reply.hasRecord() && !message.is_null() && !message.is_string()) {
        const QString error = QStringLiteral("The reply's message is not a text");
        AppLogger::e(QStringLiteral("Error purchasing subscription: ") + error);
        result.message = error;
        if (!silent)
            _showError(QStringLiteral("Error: ") + error);
    } else if (reply.hasRecord() && bx::json::isSuccess(member(reply->json(), "status"), bx::json::SuccessRule::NumberOne)) {
        const Json map = reply->json();
        if (!silent)
            _showSuccess(QStringLiteral("Subscription purchased successfully"));
        // Refreshes the home data if its controller is already registered and creates none
        // otherwise. The caller gets its result after this refresh has ended.
        if (auto* home = bx::findOrNull<GarageEmpHomeController>())
            co_await bx::ownedBy(this, home->refreshAllData());
        result.success = true;
        result.subscriptionId = subscriptionIdIn(map);
        result.invoiceNumber = invoiceNumberIn(map);
        // On success the message stays unset unless the server sent one; the toast uses its own
        // fixed text.
        if (message.is_string())
            result.message = QString::fromStdString(message.get<std::string>());
    } else if (reply.hasRecord()) {
        result.message = message.is_string() ? QString::fromStdString(message.get<std::string>()) : QStringLiteral("Failed to purchase subscription");
        if (!silent)
            _showError(*result.message);
    } else if (reply.isHttpError()) {
        // The caller's message carries the code, for example "Failed to purchase subscription
        // (500)", while the toast leaves it out.
        result.message = QStringLiteral("Failed to purchase subscription (%1)").arg(reply.statusCode());
        if (!silent)
            _showError(QStringLiteral("Failed to purchase subscription"));
    } else {
        AppLogger::e(QStringLiteral("Error purchasing subscription: ") + reply.errorText());
        result.message = reply.errorText();
        if (!silent)
            _showError(QStringLiteral("Error: ") + reply.errorText());
    }
    isLoading.set(false);
    co_return result;
}

// The same sale with toasts on, reduced to yes or no. A caller that needs the subscription id,
// invoice number or message must use purchasePackageWithDetails.
QCoro::Task<bool> AmcRevenueReportController::purchasePackage(qint64 customerId, double paidAmount, QString paymentMethod, qint64 planId)
{
    const PurchasePackageResult result = co_await purchasePackageWithDetails(customerId, paidAmount, std::move(paymentMethod), planId, false);
    co_return result.success;
}

// Buying the AMC plan chosen in the item picker before the card is saved, so the saved card
// refers to the new subscription and its covered services go at 0.

#include "app/widget/screen/jobsheet/garage/controllers/generic_jobsheet_controller.h"

#include "app/api/server_call.h"
#include "app/models/json/number_parse.h"
#include "app/core/logger_helper.h"
#include "app/core/round2.h"
#include "app/widget/bottomsheets/services/generic/controllers/generic_service_selection_controller.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/screen/amc/controllers/amc_revenue_report_controller.h"
#include "app/widget/screen/jobsheet/garage/controllers/jobsheet_reply_support.h"
#include "app/widget/toast/modern_toast.h"
#include "platform/state/bound.h"

#include <QCoro/QCoroTask>

using Json = nlohmann::ordered_json;
using jobsheet_reply::member;

namespace {

// Converts to local time first, then writes it with three digits of milliseconds.
QString localStamp(const QDateTime& at) { return at.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")); }

} // namespace

// Adds a customer from the form's fields and returns the new id. An empty result covers every way
// to fail: too few digits, no name, a failed call, a refused status, or a reply without a usable
// id. It shows no message itself; _ensureAmcPlanPurchased does that.
QCoro::Task<std::optional<qint64>> GenericJobsheetController::_createCustomerForAmc()
{
    QString mobileDigits;
    // Spaces, dashes and a plus sign are dropped before the length is checked, so "12345 67890"
    // counts as ten digits and passes.
    for (const QChar c : mobile().text().trimmed()) {
        if (c.isDigit())
            mobileDigits.append(c);
    }
    const QString name = ownerName().text().trimmed();
    if (mobileDigits.size() < 10 || name.isEmpty())
        co_return std::nullopt;
    // Without a picked country the code falls back to +91. The same code goes out under three keys
    // and the number under two.
    const std::string code = (mobileCountry.peek() ? mobileCountry.peek()->callingCode : QStringLiteral("+91")).toStdString();
    Json body{{"name", name.toStdString()}, {"countryCode", code}, {"country_code", code}, {"business_countrycode", code},
              {"mobile_number", mobileDigits.toStdString()}, {"business_phoneno", mobileDigits.toStdString()}};
    // An empty email or address is left out of the request altogether. The call needs this->
    // because the new local variable already hides the method of the same name in its own
    // initializer.
    if (const QString email = this->email().text().trimmed(); !email.isEmpty())
        body["email"] = email.toStdString();
    if (const QString address = addressController().text().trimmed(); !address.isEmpty())
        body["address"] = address.toStdString();
    const auto reply = co_await serverCall<jobsheet_reply::JsonReply>(this, {.endpoint = QStringLiteral("customer_add_update"), .body = std::move(body)});
    if (reply.threw()) {
        AppLogger::e(QStringLiteral("Error auto-creating customer for AMC purchase: ") + reply.errorText());
        co_return std::nullopt;
    }
    if (!reply.hasRecord() || !bx::json::isSuccess(member(reply->json(), "status"), bx::json::SuccessRule::NumberOne))
        co_return std::nullopt;
    const Json& map = reply->json();
    // The first entry that is not null decides, in this order: customer.id, customer.user_id,
    // data.id, id. With customer.id null and customer.user_id "42" the result is 42. If the
    // deciding entry is no integer, the result is empty and later entries are not tried. The
    // pointers refer into the reply, which must stay alive through the loop.
    for (const Json* candidate : {&member(member(map, "customer"), "id"), &member(member(map, "customer"), "user_id"),
                                  &member(member(map, "data"), "id"), &member(map, "id")}) {
        if (candidate->is_null())
            continue;
        const auto id = bx::json::parseIntegerText(jobsheet_reply::plainText(*candidate).toStdString());
        co_return id;
    }
    co_return std::nullopt;
}

// True means the save may go on, either because there is nothing to buy or because the plan was
// bought; false means it must stop, and the user has already been shown why.
QCoro::Task<bool> GenericJobsheetController::_ensureAmcPlanPurchased(bool draft)
{
    GenericServiceSelectionController& picker = *serviceSelectionController;
    // A copy, not a reference: the plan is still read after several waits, and the picker's own
    // value is cleared at the end.
    const std::optional<AmcListPlans> plan = picker.selectedAmcPlan.peek();
    // A plan is bought with money: only the user's own save buys it, never a draft.
    if (!plan || draft)
        co_return true;

    // Sources are asked in order: selected customer, picker, owner of the selected vehicle. Only a
    // missing id moves on to the next one; an id below 1 leads straight to creating a customer
    // from the form.
    std::optional<qint64> customerId = selectedCustomer.peek() ? selectedCustomer.peek()->id : std::nullopt;
    if (!customerId)
        customerId = picker.customerId;
    if (!customerId && selectedVehicle().peek())
        customerId = selectedVehicle().peek()->userId;
    if (!customerId || *customerId < 1)
        customerId = co_await _createCustomerForAmc();
    if (!customerId || *customerId < 1) {
        ModernToast::showError(QStringLiteral("Please select or provide valid customer details to purchase AMC Plan."), nullptr);
        co_return false;
    }
    // A plan without an id cannot be ordered, so the save goes on without a purchase.
    if (!plan->id)
        co_return true;

    // Money: the price with its paise, never cut to a whole amount.
    double amount = 0;
    // The first price present wins, even if a later one differs: with no effective price, an offer
    // of " 499.50" and a list price of "599", the amount is 499.5. Text that is not a number
    // counts as 0.
    for (const auto* price : {&plan->effectivePrice, &plan->offerPriceInr, &plan->priceInr}) {
        if (*price) {
            amount = bx::round2(bx::json::parseDecimalNumber(price->value().trimmed().toStdString()).value_or(0.0));
            break;
        }
    }
    AmcRevenueReportController* sales = bx::screenController<AmcRevenueReportController>();
    AppLogger::d(QStringLiteral("Starting synchronous AMC plan purchase before jobsheet save: planId: %1, custId: %2, amount: %3")
                     .arg(*plan->id)
                     .arg(*customerId)
                     .arg(_formatNumberWithoutTrailingZero(amount)));
    try {
        const PurchasePackageResult result =
            co_await bx::ownedBy(this, sales->purchasePackageWithDetails(*customerId, amount, QStringLiteral("Cash"), *plan->id, true));
        if (!result.success) {
            const QString message = result.message.value_or(QString());
            ModernToast::showError(message.isEmpty() ? QStringLiteral("Failed to purchase AMC plan. Please try again.") : message, nullptr);
            co_return false;
        }
        // A reply without an id becomes 0, which skips the block that links the new subscription.
        const qint64 subscriptionId = result.subscriptionId.value_or(0);
        AppLogger::d(QStringLiteral("AMC plan purchased successfully before jobsheet creation. Subscription ID: ") + QString::number(subscriptionId));
        const auto& vehicle = selectedVehicle().peek();
        // The list is fetched again before the search below, so the server's own record of the new
        // subscription can be found and preferred to one built here.
        co_await bx::ownedBy(this, picker.fetchAmcSubscriptions(*customerId, vehicle ? vehicle->id : std::nullopt));

        if (subscriptionId >= 1) {
            selectedAmcSubscriptionId.set(subscriptionId);
            picker.purchasedAmcSubscriptionId.set(subscriptionId);
            std::optional<VehicleAmcSubscription> found;
            for (const VehicleAmcSubscription& subscription : picker.availableAmcSubscriptions.peek()) {
                if (subscription.id == subscriptionId) {
                    found = subscription;
                    break;
                }
            }
            // A subscription with an id that is not pending is left alone when the new one is not
            // in the list; only an empty, id-less or pending choice is replaced.
            if (found) {
                picker.selectedAmcSubscription.set(found);
            } else if (const auto& chosen = picker.selectedAmcSubscription.peek();
                       !chosen || !chosen->id || GenericServiceSelectionController::isPendingSubscription(*chosen)) {
                // The plan's pending stand-in is now a real subscription, even before the list shows it.
                const QDateTime now = _now();
                // Built from the plan until the list has the real record. Nothing is used yet, so
                // a line with quantity 5 gets 5 in total, 5 remaining and 0 used. The end date is
                // simply 365 days from now, not a value from the reply.
                VehicleAmcSubscription bought;
                bought.id = subscriptionId;
                bought.planName = plan->name;
                bought.invoiceNumber = result.invoiceNumber.value_or(QStringLiteral("Active"));
                bought.startDate = localStamp(now);
                bought.endDate = localStamp(now.addDays(365));
                QList<VehicleAmcSubscriptionService> covered;
                for (const AmcListPlansServices& line : plan->services.value_or(QList<AmcListPlansServices>())) {
                    VehicleAmcSubscriptionService service;
                    service.serviceId = line.serviceId;
                    service.serviceName = line.serviceName;
                    service.totalQuantity = line.quantity;
                    service.remainingQuantity = line.quantity;
                    service.usedQuantity = 0;
                    covered.append(service);
                }
                bought.services = covered;
                picker.selectedAmcSubscription.set(bought);
            }
        }
        if (const auto& selected = picker.selectedAmcSubscription.peek(); selected && selected->id.value_or(0) >= 1) {
            // Works on a copy and writes it back only if a service was marked, so observers are
            // not woken for nothing. Services outside the subscription keep their flags.
            QList<ServiceListVehicleService> services = picker.selectedServices.peek();
            bool changed = false;
            for (ServiceListVehicleService& service : services) {
                if (!picker.isServiceInAMC(service.id.value_or(0)))
                    continue;
                service.isAmcService = QStringLiteral("1");
                service.amcSubscriptionId = QString::number(*selected->id);
                changed = true;
            }
            if (changed) {
                picker.selectedServices.set(services);
                picker.bumpRefresh();
            }
        }
        // With the plan cleared, the next call finds none at the top and returns true without
        // buying.
        picker.selectedAmcPlan.set(std::nullopt);
        if (picker.onAmcPurchased)
            co_await bx::ownedBy(this, picker.onAmcPurchased());
        co_return true;
    } catch (const std::exception& e) {
        // Exceptions from the awaited steps end here, so the caller sees the same false as for a
        // refused purchase.
        const QString error = QString::fromUtf8(e.what());
        AppLogger::e(QStringLiteral("Exception during AMC plan purchase: ") + error);
        ModernToast::showError(QStringLiteral("Error purchasing AMC plan: ") + error, nullptr);
        co_return false;
    }
}

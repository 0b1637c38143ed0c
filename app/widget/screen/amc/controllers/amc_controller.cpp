/*
 * Collects the name and price of a new AMC plan, checks them and asks the server to create it.
 * createPackage goes through validateAllFields first, which leaves its verdict in the flag pairs
 * that the form's fields show. isSubmitting serves both as the lock against a second request and
 * as the busy mark of the save button. A success empties the form, while after a failure the typed
 * values stay for another try.
 */
#include "app/widget/screen/amc/controllers/amc_controller.h"

#include "app/api/server_call.h"
#include "app/models/json/number_parse.h"
#include "app/core/logger_helper.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/toast/modern_toast.h"

#include <QCoro/QCoroTask>

using Json = nlohmann::ordered_json;

AmcController::AmcController(QObject* parent)
    : QObject(parent), planNameController(new TextEditingController(this)), priceController(new TextEditingController(this))
{
}

AmcController::~AmcController() = default;

void AmcController::clearForm()
{
    planNameController->clear();
    priceController->clear();
    for (bx::Rx<bool>* flag : {&planNameValid, &planNameError, &priceValid, &priceError})
        flag->set(false);
}

TextEditingController* AmcController::getServiceQtyController(qint64 serviceId, int initialQty)
{
    // The reference is the map's own slot, so the assignment below also stores the new field. A
    // later call for the same service gets that field back and its initialQty is ignored, which
    // keeps a quantity the user has edited.
    TextEditingController*& field = m_serviceQtyControllers[serviceId];
    if (!field)
        field = new TextEditingController(QString::number(initialQty), this);
    return field;
}

QString AmcController::validateAllFields()
{
    const bool named = !planNameController->text().trimmed().isEmpty();
    // Both fields are judged and flagged before anything is returned: with both blank, both turn
    // to error although the result names just "Plan Name".
    planNameError.set(!named);
    planNameValid.set(named);
    const bool priced = !priceController->text().trimmed().isEmpty();
    priceError.set(!priced);
    priceValid.set(priced);
    if (!named)
        return QStringLiteral("Plan Name");
    if (!priced)
        return QStringLiteral("Price");
    return {};
}

QCoro::Task<bool> AmcController::createPackage()
{
    // A second press during a request ends here, before the flags are touched or anything is sent.
    if (isSubmitting.peek())
        co_return false;
    if (!validateAllFields().isEmpty())
        co_return false;
    isSubmitting.set(true);
    // One typed price fills both price keys, as trimmed text and not as a number.
    const std::string price = priceController->text().trimmed().toStdString();
    Json body{{"name", planNameController->text().trimmed().toStdString()}, {"price_inr", price}, {"offer_price_inr", price}, {"services", "[]"}};
    AppLogger::d(QStringLiteral("Creating package with data: ") + QString::fromStdString(body.dump()));
    const auto reply = co_await serverCall<StatusReply>(this, {.endpoint = QStringLiteral("amc_plan_create"), .body = std::move(body)});
    // Reset before the outcome is sorted, so that the success and failure returns below all leave
    // the button usable.
    isSubmitting.set(false);
    if (reply.ok()) {
        ModernToast::showSuccess(reply->messageOr(QStringLiteral("Package created successfully")), nullptr);
        clearForm();
        co_return true;
    }
    if (reply.threw()) {
        AppLogger::e(QStringLiteral("Error creating package: ") + reply.errorText());
        ModernToast::showError(QStringLiteral("Error creating package"), nullptr);
    } else if (reply.hasRecord()) {
        ModernToast::showError(reply->messageOr(QStringLiteral("Failed to create package")), nullptr);
    } else {
        ModernToast::showError(QStringLiteral("Failed to create package"), nullptr);
    }
    co_return false;
}

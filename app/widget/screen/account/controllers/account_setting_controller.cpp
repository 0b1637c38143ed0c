/*
 * Loads the accounting switches from the server into observables and sends changed ones back. A
 * fetch is skipped once `hasFetched` is set, unless forced, and only a good reply touches the
 * observables or that flag. A save does not write the observables, so a caller that shows a change
 * must set it itself. Both calls are coroutines on the registered instance, and signing out
 * removes that instance together with its flag.
 */
#include "app/widget/screen/account/controllers/account_setting_controller.h"

#include "app/api/server_call.h"
#include "app/models/entity/account_setting_list_entity.h"
#include "app/core/logger_helper.h"
#include "app/widget/toast/modern_toast.h"
#include "platform/state/bound.h"
#include "platform/state/registry.h"

#include <QPointer>
#include <QWidget>

AccountSettingController::AccountSettingController(QObject* parent) : QObject(parent) {}

AccountSettingController* AccountSettingController::findOrCreate()
{
    return bx::screenController<AccountSettingController>();
}

// A failure here is logged by the clean-up as "Error clearing AccountSettingController on logout".
void AccountSettingController::onSessionEnd(bx::SessionEndReason) { bx::remove<AccountSettingController>({}, true); }

QCoro::Task<void> AccountSettingController::fetchAccountSettingList(bool force)
{
    if (hasFetched && !force)
        co_return;
    const auto reply = co_await serverCall<AccountSettingListEntity>(
        this, {.endpoint = QStringLiteral("account_setting_list"), .loading = &m_loads});
    if (reply.ok()) {
        // A good reply without the settings record keeps the current values yet still counts as
        // fetched.
        if (reply->accountSetting) {
            const AccountSettingListAccountSetting& s = *reply->accountSetting;
            // `isGst` arrives as text, "on" or "1" for enabled, while `isSubGst` arrives as a
            // number. A key the server left out keeps its old value; one with another value, such
            // as "off", sets 0.
            if (s.isGst)
                isGst.set(*s.isGst == QLatin1String("on") || *s.isGst == QLatin1String("1") ? 1 : 0);
            if (s.isSubGst)
                isSubGst.set(*s.isSubGst == 1 ? 1 : 0);
            checkDdNumber.set(s.checkDdNumber == 1);
        }
        hasFetched = true;
        AppLogger::i(QStringLiteral("Fetched account settings successfully"));
    } else if (reply.threw()) {
        AppLogger::e(QStringLiteral("Error fetching account settings: ") + reply.errorText());
    } else {
        // Another HTTP status, or a 200 that says no: still unloaded.
        AppLogger::e(QStringLiteral("Failed to fetch account settings: ") + QString::number(reply.statusCode()));
    }
}

QCoro::Task<bool> AccountSettingController::updateAccountSettings(QWidget* context, nlohmann::ordered_json body)
{
    // The page can be destroyed while the coroutine is suspended, so the raw pointer is not used
    // after the await. `hadScreen` tells a page that has gone from a call that had none to begin
    // with: the latter still gets its toast.
    const QPointer<QWidget> screen(context);
    const bool hadScreen = context != nullptr;
    auto updating = m_updates.start();
    const auto reply = co_await serverCall<StatusReply>(this, {.endpoint = QStringLiteral("account_setting_update"), .body = std::move(body)});
    // The page went while the save ran: nobody to tell.
    const bool silent = hadScreen && !screen;
    if (reply.ok()) {
        if (!silent)
            ModernToast::showSuccess(QStringLiteral("Account settings updated successfully"), screen.data(), {.title = QStringLiteral("Success")});
        AppLogger::i(QStringLiteral("Account settings updated successfully"));
        co_return true;
    }
    if (reply.threw()) {
        AppLogger::e(QStringLiteral("Error updating account settings: ") + reply.errorText());
        if (!silent)
            ModernToast::showError(QStringLiteral("An error occurred while updating settings"), screen.data(), {.title = QStringLiteral("Error")});
        co_return false;
    }
    // Another HTTP status, or a 200 that refuses: the server's words when it sent any.
    QString message;
    if (reply.hasRecord()) {
        message = reply->messageOr(QString());
    } else {
        // Parsing with exceptions off yields a discarded value on bad JSON, which fails
        // `is_object()`. The `contains` check must come first because `[]` on a const object
        // requires the key to exist.
        const nlohmann::json json = nlohmann::json::parse(reply.bodyBytes().toStdString(), nullptr, false);
        if (json.is_object() && json.contains("message") && json["message"].is_string())
            message = QString::fromStdString(json["message"].get<std::string>());
    }
    AppLogger::e(QStringLiteral("Failed to update account settings: ") + QString::number(reply.statusCode()));
    if (!silent)
        ModernToast::showError(message.isEmpty() ? QStringLiteral("Failed to update account settings") : message, screen.data(),
                               {.title = QStringLiteral("Error")});
    co_return false;
}

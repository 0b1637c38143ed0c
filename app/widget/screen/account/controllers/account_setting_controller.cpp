#include "app/widget/screen/account/controllers/account_setting_controller.h"

#include "app/api/server_call.h"
#include "app/models/entity/account_setting_list_entity.h"
#include "app/utils/logger_helper.h"
#include "app/widget/toast/modern_toast.h"
#include "platform/state/registry.h"
#include "platform/state/bound.h"

#include <QPointer>
#include <QWidget>

AccountSettingController::AccountSettingController(QObject* parent) : QObject(parent) {}

AccountSettingController* AccountSettingController::findOrCreate()
{
    return bx::screenController<AccountSettingController>();
}

QCoro::Task<void> AccountSettingController::fetchAccountSettingList(bool force)
{
    if (hasFetched && !force)
        co_return;
    const auto reply = co_await serverCall<AccountSettingListEntity>(this, {.endpoint = QStringLiteral("account_setting_list")});
    if (reply.hasRecord()) {
        if (reply->accountSetting) {
            const AccountSettingListAccountSetting& s = *reply->accountSetting;
            if (s.isGst)
                is_gst.set(*s.isGst == QLatin1String("on") || *s.isGst == QLatin1String("1") ? 1 : 0);
            if (s.isSubGst)
                is_sub_gst.set(*s.isSubGst == 1 ? 1 : 0);
            if (s.checkDdNumber)
                check_dd_number.set(*s.checkDdNumber == 1);
        }
        hasFetched = true;
        AppLogger::i(QStringLiteral("Fetched account settings successfully"));
    } else if (reply.isHttpError()) {
        AppLogger::e(QStringLiteral("Failed to fetch account settings: ") + QString::number(reply.statusCode()));
    } else if (reply.threw()) {
        AppLogger::e(QStringLiteral("Error fetching account settings: ") + reply.errorText());
    }
}

QCoro::Task<bool> AccountSettingController::updateAccountSettings(QWidget* context, nlohmann::ordered_json body)
{
    const QPointer<QWidget> screen(context);
    const auto reply = co_await serverCall<StatusReply>(this, {.endpoint = QStringLiteral("account_setting_update"), .body = std::move(body)});
    QWidget* shown = screen ? screen.data() : nullptr;
    if (reply.ok()) {
        ModernToast::showSuccess(QStringLiteral("Account settings updated successfully"), shown, {.title = QStringLiteral("Success")});
        co_return true;
    }
    if (reply.threw()) {
        AppLogger::e(QStringLiteral("Error updating account settings: ") + reply.errorText());
        ModernToast::showError(QStringLiteral("An error occurred while updating settings"), shown, {.title = QStringLiteral("Error")});
        co_return false;
    }
    // A 200 reply that refuses is a failure too, with the server's words.
    const QString fallback = QStringLiteral("Failed to update account settings");
    ModernToast::showError(reply.hasRecord() ? reply->messageOr(fallback) : fallback, shown, {.title = QStringLiteral("Error")});
    co_return false;
}

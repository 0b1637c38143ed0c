#include "app/widget/screen/account/controllers/account_setting_controller.h"

#include "app/api/server_call.h"
#include "app/models/entity/account_setting_list_entity.h"
#include "app/utils/logger_helper.h"
#include "platform/state/registry.h"

AccountSettingController::AccountSettingController(QObject* parent) : QObject(parent) {}

AccountSettingController* AccountSettingController::findOrCreate()
{
    return bx::findOrPut<AccountSettingController>([] { return new AccountSettingController; });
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
        }
        hasFetched = true;
        AppLogger::i(QStringLiteral("Fetched account settings successfully"));
    } else if (reply.isHttpError()) {
        AppLogger::e(QStringLiteral("Failed to fetch account settings: ") + QString::number(reply.statusCode()));
    } else if (reply.threw()) {
        AppLogger::e(QStringLiteral("Error fetching account settings: ") + reply.errorText());
    }
}

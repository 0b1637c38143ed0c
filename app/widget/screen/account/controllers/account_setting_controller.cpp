#include "app/widget/screen/account/controllers/account_setting_controller.h"

#include "platform/state/registry.h"

AccountSettingController::AccountSettingController(QObject* parent) : QObject(parent) {}

AccountSettingController* AccountSettingController::findOrCreate()
{
    return bx::findOrPut<AccountSettingController>([] { return new AccountSettingController; });
}

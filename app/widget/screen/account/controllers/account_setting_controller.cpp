#include "app/widget/screen/account/controllers/account_setting_controller.h"

AccountSettingController::AccountSettingController(QObject* parent) : QObject(parent) {}

#include "app/screens/register/logout/logout_controller.h"
#include "app/utils/helper/failure_text.h"

#include "app/api/api_config.h"
#include "app/api/api_helper.h"
#include "app/models/entity/logout_entity.h"
#include "app/models/json/decode_reply.h"
#include "app/screens/register/sign_in_support.h"
#include "app/utils/helper/session_cleanup.h"
#include "app/utils/logger_helper.h"
#include "platform/state/async.h"
#include "platform/state/registry.h"

#include <QCoroTask>
#include <nlohmann/json.hpp>

LogoutController::LogoutController(QObject* parent) : QObject(parent) {}

LogoutController::~LogoutController() = default;

LogoutController* LogoutController::findOrCreate()
{
    return bx::findOrPut<LogoutController>([] { return new LogoutController; });
}

QCoro::Task<void> LogoutController::_performLocalLogoutCleanup()
{
    co_await SessionCleanup::run(SessionCleanup::Reason::SignOut);
}

QCoro::Task<void> LogoutController::logoutUser()
{
    // The clean-up removes this controller too: nothing here touches it after a wait
    // without checking.
    auto alive = bx::guard(this);
    isLoading.set(true);
    bool cleaned = false;
    try {
        RequestOptions options = SignIn::jsonOptions();
        const HttpReply reply = co_await ApiHelper::request(QStringLiteral("POST"), ApiConfig::serverUrl(QStringLiteral("logout")), std::move(options));
        if (reply.statusCode == 200) {
            const LogoutEntity result = bx::json::decodeReply<LogoutEntity>(reply.bodyBytes);
            if (result.status != 1)
                AppLogger::w(QStringLiteral("Logout API returned status != 1: ") + result.message.value_or(QString()));
        } else {
            AppLogger::w(QStringLiteral("Logout API returned ") + QString::number(reply.statusCode) + QStringLiteral(", logging out locally"));
        }
        cleaned = true;
        co_await _performLocalLogoutCleanup();
    } catch (const std::exception& e) {
        AppLogger::e(QStringLiteral("Error during logout: ") + failureText(e));
        cleaned = false;
    }
    if (!cleaned) {
        try {
            co_await _performLocalLogoutCleanup();
        } catch (...) {
            if (alive)
                isLoading.set(false);
            throw;
        }
    }
    if (alive)
        isLoading.set(false);
}

/*
 * Tells the server about the sign-out and then clears the local session, whatever the reply. A
 * failed call, a rejection and an HTTP error are logged, but none of them keeps the user signed in
 * on this device. The clean-up gets a second try if the first one throws.
 */
#include "app/screens/register/logout/logout_controller.h"

#include "app/api/server_call.h"
#include "app/models/entity/logout_entity.h"
#include "app/screens/register/sign_in_support.h"
#include "app/utils/helper/session_cleanup.h"
#include "app/core/logger_helper.h"
#include "platform/state/async.h"
#include "platform/state/registry.h"
#include "platform/state/bound.h"

#include <QCoroTask>

#include <stdexcept>

LogoutController::LogoutController(QObject* parent) : QObject(parent) {}

LogoutController::~LogoutController() = default;

LogoutController* LogoutController::findOrCreate()
{
    return bx::screenController<LogoutController>();
}

QCoro::Task<void> LogoutController::_performLocalLogoutCleanup()
{
    co_await SessionCleanup::run(SessionCleanup::Reason::SignOut);
}

QCoro::Task<void> LogoutController::logoutUser()
{
    // The clean-up removes this controller too, so the call has no owner: sign-out runs to its
    // end whatever happens to the controller, and the flag's hold writes only while it exists.
    const auto loading = m_loads.start();
    const auto reply = co_await serverCall<LogoutEntity>(nullptr, {.endpoint = QStringLiteral("logout")});
    bool cleaned = false;
    try {
        if (reply.threw())
            throw std::runtime_error(reply.errorText().toStdString());
        // Rejections and HTTP errors only leave a warning and go on to the same clean-up as a
        // success.
        if (reply.isRejected())
            AppLogger::w(QStringLiteral("Logout API returned status != 1: ") + reply->message.value_or(QString()));
        else if (reply.isHttpError())
            AppLogger::w(QStringLiteral("Logout API returned ") + QString::number(reply.statusCode()) + QStringLiteral(", logging out locally"));
        // Set before the wait: if the clean-up throws, the handler sets it back to false.
        cleaned = true;
        co_await _performLocalLogoutCleanup();
    } catch (const std::exception& e) {
        AppLogger::e(QStringLiteral("Error during logout: ") + QString::fromUtf8(e.what()));
        cleaned = false;
    }
    // The retry stands outside the handler because C++ does not allow co_await inside a catch
    // block. It also serves as the first clean-up when the request itself threw.
    if (!cleaned)
        co_await _performLocalLogoutCleanup();
}

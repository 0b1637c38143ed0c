/*
 * Sends one e-mail request to the server and turns each kind of outcome into its own toast. The
 * busy flag is taken before the request and held until the coroutine ends, so a repeated press
 * returns without sending.
 */
#include "app/controllers/send_email_controller.h"

#include "app/api/server_call.h"
#include "app/core/logger_helper.h"
#include "app/widget/toast/modern_toast.h"
#include "platform/navigation/navigation.h"
#include "platform/navigation/navigator.h"

QCoro::Task<> SendEmailController::sendEmail(QString email)
{
    auto press = m_sending.tryStart();
    if (!press)
        co_return;
    QWidget* context = bx::Navigation::root();
    const auto reply = co_await serverCall<StatusReply>(this, {.endpoint = QStringLiteral("click_to_mail_send"), .body = {{"email", email.toStdString()}}});
    if (reply.ok()) {
        ModernToast::showSuccess(reply->messageOr(QStringLiteral("Email sent successfully")), context);
    } else if (reply.isRejected()) {
        // The server's own message wins over the fallback text here, while an HTTP error shows
        // only its status, for example "Email sending failed: 500".
        ModernToast::showError(reply->messageOr(QStringLiteral("Failed to send email")), context);
    } else if (reply.isHttpError()) {
        ModernToast::showError(QStringLiteral("Email sending failed: ") + QString::number(reply.statusCode()), context);
    } else if (reply.threw()) {
        AppLogger::e(QStringLiteral("Error sending email: ") + reply.errorText());
        ModernToast::showError(QStringLiteral("Something went wrong: ") + reply.errorText(), context);
    }
}

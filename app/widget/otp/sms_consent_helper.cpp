/*
 * Lets a request for one SMS run against a timer and writes the code into the text controller if
 * it arrives in time. Both sides complete the same completer, with an empty outcome standing for
 * the timeout, and getSmsCode() waits for whichever comes first before it logs the result.
 */
#include "app/widget/otp/sms_consent_helper.h"

#include "app/core/logger_helper.h"
#include "app/widget/fields/text_editing_controller.h"
#include "platform/sms/sms_consent_reader.h"
#include "platform/state/async.h"
#include "platform/state/clock.h"

#include <QCoroTask>
#include <QPointer>

#include <memory>
#include <optional>

namespace {

using Outcome = std::optional<bx::SmsConsentResult>; // empty: timed out

// An exception becomes a Failed result, so the waiting side hears of it at once and does not sit
// out the whole timeout.
QCoro::Task<void> readInto(bx::Completer<Outcome> done)
{
    try {
        const bx::SmsConsentResult result = co_await bx::SmsConsentReader::instance().requestSms();
        done.complete(result);
    } catch (const std::exception& e) {
        done.complete(bx::SmsConsentResult{bx::SmsConsentResult::Kind::Failed, {}, QString::fromUtf8(e.what())});
    }
}

} // namespace

QCoro::Task<void> SmsConsentHelper::getSmsCode(TextEditingController* textController)
{
    // The page and its controller may be destroyed during the wait, so only a guarded pointer is
    // kept across it.
    const QPointer<TextEditingController> target(textController);
    bx::Completer<Outcome> done;
    // The timer is booked before the reader starts, so the time the reader needs to start counts
    // towards the limit.
    const bx::Clock::TimerId timer = bx::Clock::instance().singleShot(kTimeoutMs, [done]() mutable { done.complete(std::nullopt); });
    bx::startDetached(readInto(done), QStringLiteral("read the SMS code"));
    const Outcome outcome = co_await done.future();
    bx::Clock::instance().cancel(timer);

    // The switch below reads the outcome's value, so the empty one has to leave here.
    if (!outcome) {
        AppLogger::e(QStringLiteral("SMS Retrieval Timeout after 45 seconds"));
        AppLogger::e(QStringLiteral("SMS Consent Timeout: SMS retrieval timed out"));
        co_return;
    }
    using Kind = bx::SmsConsentResult::Kind;
    switch (outcome->kind) {
    case Kind::Canceled: AppLogger::d(QStringLiteral("User Consent was canceled by the user.")); break;
    case Kind::Unavailable:
    case Kind::Failed: AppLogger::w(QStringLiteral("User Consent failed: ") + outcome->detail); break;
    case Kind::NoCode: AppLogger::w(QStringLiteral("SMS received but code not extracted.")); break;
    case Kind::Code:
        // The code itself stays out of the log.
        AppLogger::d(QStringLiteral("User Consent success: code received"));
        if (target)
            target->setText(outcome->code);
        break;
    }
}

void SmsConsentHelper::cleanupSmsListeners()
{
    // A std::exception from the reader ends here as a log entry, so a page that is closing can
    // call this without handling it.
    try {
        bx::SmsConsentReader::instance().removeListeners();
    } catch (const std::exception& e) {
        AppLogger::e(QStringLiteral("Error occurred while getting SMS code: ") + QString::fromUtf8(e.what()));
    }
}

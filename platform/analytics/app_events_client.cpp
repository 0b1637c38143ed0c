/*
 * Hands out the installed analytics client, or a logging one when none is set.
 */
#include "platform/analytics/app_events_client.h"

#include "platform/log.h"

namespace bx {

namespace {

class LoggingAppEventsClient final : public AppEventsClient {
public:
    QCoro::Task<void> logEvent(QString name) override
    {
        log(LogLevel::Debug, QStringLiteral("App event (no analytics service here): ") + name);
        co_return;
    }
};

// One slot shared by instance() and setInstance(). Only the pointer is kept, so an installed
// client must live until it is replaced.
AppEventsClient*& installed()
{
    static AppEventsClient* client = nullptr;
    return client;
}

} // namespace

AppEventsClient& AppEventsClient::instance()
{
    static LoggingAppEventsClient logging;
    AppEventsClient* c = installed();
    return c ? *c : logging;
}

void AppEventsClient::setInstance(AppEventsClient* client) { installed() = client; }

} // namespace bx

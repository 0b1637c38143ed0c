#pragma once
// The app-events analytics client. This platform has no analytics service: an event is
// written to the log at debug level and the call completes. Tests install a fake.

#include <QCoroTask>
#include <QString>

namespace bx {

class AppEventsClient {
public:
    virtual ~AppEventsClient() = default;
    // Sends one named event without parameters; fails by throwing.
    virtual QCoro::Task<void> logEvent(QString name) = 0;

    static AppEventsClient& instance();
    // Installs `client` (not owned); nullptr goes back to this platform's client.
    static void setInstance(AppEventsClient* client);
};

} // namespace bx

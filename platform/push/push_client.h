#pragma once
// Push messaging as this platform offers it: there is no push service for a Linux desktop, so
// the client initialises at once and never has a token. Tests install a fake.

#include <QString>
#include <QCoroTask>

namespace bx {

struct PushClientOptions {
    QString apiKey;
    QString appId;
    QString messagingSenderId;
    QString projectId;
    QString authDomain;
    QString storageBucket;
    QString measurementId;
};

class PushClient {
public:
    virtual ~PushClient() = default;
    virtual QCoro::Task<void> initialize(PushClientOptions options) = 0;
    // The device's push token; empty when the platform has none.
    virtual QCoro::Task<QString> token() = 0;
    virtual bool isInitialized() const = 0;

    static PushClient& instance();
    // Installs `client` (not owned); nullptr goes back to this platform's client.
    static void setInstance(PushClient* client);
};

} // namespace bx

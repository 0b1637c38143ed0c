/*
 * Supplies the shared push client: the one given to setInstance, or else a desktop client that
 * marks itself initialised, logs the project and returns empty tokens.
 */
#include "platform/push/push_client.h"

#include "platform/log.h"

namespace bx {

namespace {

class DesktopPushClient final : public PushClient {
public:
    QCoro::Task<void> initialize(PushClientOptions options) override
    {
        m_initialized = true;
        log(LogLevel::Debug, QStringLiteral("Push messaging is not available on this platform (project %1)")
                                 .arg(options.projectId.isEmpty() ? QStringLiteral("none") : options.projectId));
        co_return;
    }
    QCoro::Task<QString> token() override { co_return QString(); }
    bool isInitialized() const override { return m_initialized; }

private:
    bool m_initialized = false;
};

PushClient*& installed()
{
    // Not owned, so an installed client must stay alive until another or nullptr takes its place.
    static PushClient* client = nullptr;
    return client;
}

} // namespace

PushClient& PushClient::instance()
{
    static DesktopPushClient desktop;
    PushClient* c = installed();
    return c ? *c : desktop;
}

void PushClient::setInstance(PushClient* client) { installed() = client; }

} // namespace bx

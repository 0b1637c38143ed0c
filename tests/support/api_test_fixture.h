#pragma once
// A fixture for tests that go through ApiHelper: the server address points at a fake server,
// the network is up, the store is an empty one of the test's own, the clock is manual, the
// session redirect is recorded instead of navigating, and every log line is captured.

#include "app/api/api_config.h"
#include "app/api/api_helper.h"
#include "app/api/device_info.h"
#include "app/api/session_redirect.h"
#include "app/core/constants.h"
#include "app/core/logger_helper.h"
#include "platform/package_info/package_info.h"
#include "platform/state/manual_clock.h"
#include "tests/store/store_test_support.h"
#include "tests/support/fake_connectivity.h"
#include "tests/support/fake_server.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>

namespace bx::test {

// Records the redirects the helper asks for; the current route is whatever the test sets.
class RecordingSessionRedirect final : public SessionRedirect {
public:
    QString currentRoute() override { return route; }
    void replaceStackWith(const QString& target) override
    {
        if (failWith)
            throw std::runtime_error(failWith);
        replacements << target;
    }

    QString route = QStringLiteral("/home");
    QStringList replacements;
    const char* failWith = nullptr;
};

// Runs the event loop until `done` holds; false when `timeoutMs` passed first.
inline bool waitUntil(const std::function<bool()>& done, int timeoutMs = 5000)
{
    const QDeadlineTimer deadline(timeoutMs);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

// A port nobody listens on: a server's, after it stopped.
inline int closedPort()
{
    FakeServer gone;
    return gone.port();
}

class ApiTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        qputenv(KeyValueStore::kDataDirVariable, fallbackDir.path().toUtf8());
        PackageInfo::setCurrent({"2.1.18", "57"});
        Constants::prefs = openStore(dataDir.path(), std::make_shared<FakeSecretStore>());
        DeviceInfoHelper::clearCache();
        ApiConfig::setServerBaseUrl(server.baseUrl());
        ApiConfig::setGatewayBaseUrl(gateway.baseUrl());
        previousRedirect = SessionRedirect::setInstance(&redirect);
    }

    void TearDown() override
    {
        // Lets a session-expiry guard that a test started run out before the next test.
        clock.clock.advance(ApiHelper::kSessionExpiryGuardMs);
        // A test ends once its calls are over and their replies freed, while the fake servers
        // still answer: a reply left to the end of the program goes down with the network
        // manager's thread.
        waitUntil([] { return ApiHelper::requestsInFlight() == 0; });
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SessionRedirect::setInstance(previousRedirect);
        ApiConfig::setServerBaseUrl({});
        ApiConfig::setGatewayBaseUrl({});
        Constants::prefs.reset();
        KeyValueStore::setInstance(nullptr);
        DeviceInfoHelper::clearCache();
        qunsetenv(KeyValueStore::kDataDirVariable);
    }

    KeyValueStore& store() { return *Constants::prefs; }
    void signIn(const QString& token) { run(store().setString(StoreKeys::kAccessToken, token)); }

    // The helper's failure message, or "no failure".
    template <typename Task>
    static QString failureOf(Task task)
    {
        try {
            run(std::move(task));
        } catch (const ApiException& e) {
            return e.message();
        }
        return QStringLiteral("no failure");
    }

    // Runs the event loop until every call has had its reply, but for those waiting at a
    // closed gate, and what the replies had stored is on disk; false when `timeoutMs` passed
    // first. Wait on this, never on elapsed time: on a busy machine a reply, or a settings
    // write on the store's thread, can take far longer than a few turns of the loop.
    bool waitForReplies(int timeoutMs = 5000) const
    {
        return waitUntil(
            [this] {
                return std::cmp_less_equal(ApiHelper::requestsInFlight(), server.heldAtGate() + gateway.heldAtGate())
                       && KeyValueStore::writesInFlight() == 0;
            },
            timeoutMs);
    }

    // Captured lines that contain `text`.
    QStringList linesWith(const QString& text) const { return log.texts().filter(text); }

    FakeServer server;
    FakeServer gateway;
    FakeConnectivity connectivity;
    ScopedManualClock clock;
    RecordingSessionRedirect redirect;
    AppLogger::Capture log;
    QTemporaryDir fallbackDir;
    QTemporaryDir dataDir;

private:
    SessionRedirect* previousRedirect = nullptr;
};

} // namespace bx::test

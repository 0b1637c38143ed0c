#pragma once
// A root navigator over the application's route table, with a store of its own. What the
// opened pages ask the server goes to a fake one of the fixture's, which answers at once (404),
// and the test ends only once every call is over: a call left waiting at the end of the
// program leaves its coroutine frames behind.

#include "app/api/api_config.h"
#include "app/api/api_helper.h"
#include "app/pages/app_pages.h"
#include "app/core/constants.h"
#include "platform/navigation/navigation.h"
#include "platform/navigation/navigator.h"
#include "platform/state/async.h"
#include "platform/state/registry.h"
#include "platform/store/key_value_store.h"
#include "tests/support/api_test_fixture.h"
#include "tests/support/fake_connectivity.h"
#include "tests/support/fake_secret_store.h"
#include "tests/support/fake_server.h"
#include "tests/support/run_task.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace bx::test {

class RouteTableTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ApiConfig::setServerBaseUrl(server.baseUrl());
        ApiConfig::setGatewayBaseUrl(server.baseUrl());
        Registry::instance().reset();
        Navigation::setRoutes(AppPages::routes());
        store = run(KeyValueStore::open(tmp.path(), std::make_shared<FakeSecretStore>()));
        Constants::prefs = store;
        navigator = std::make_unique<Navigator>(Navigation::RootId);
    }
    void TearDown() override
    {
        navigator.reset();
        flushDeletes();
        // The pages are gone, so nothing new starts; what they sent ends while the server answers.
        EXPECT_TRUE(waitUntil([] { return ApiHelper::requestsInFlight() == 0; }, 60000))
            << ApiHelper::requestsInFlight() << " calls still in flight";
        flushDeletes();
        Registry::instance().reset();
        Navigation::clearRoutes();
        Constants::prefs.reset();
        KeyValueStore::setInstance(nullptr);
        ApiConfig::setServerBaseUrl({});
        ApiConfig::setGatewayBaseUrl({});
    }

    static void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    void signIn() { run(store->setBool(StoreKeys::kIsLoggedIn, true)); }

    // Pushes `location`; the page on top afterwards (the old one when the push was refused).
    QWidget* open(const QString& location, const QVariant& arguments = {}, bool preventDuplicates = true)
    {
        startDetached(navigator->toNamed(location, arguments, preventDuplicates), QStringLiteral("open ") + location);
        return navigator->currentPage();
    }
    // Replaces the whole stack by `location`.
    QWidget* openAlone(const QString& location, const QVariant& arguments = {})
    {
        startDetached(navigator->offAllNamed(location, arguments), QStringLiteral("open ") + location);
        return navigator->currentPage();
    }

    FakeServer server;
    FakeConnectivity connectivity;
    QTemporaryDir tmp;
    std::shared_ptr<KeyValueStore> store;
    std::unique_ptr<Navigator> navigator;
};

} // namespace bx::test

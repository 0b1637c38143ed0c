#pragma once
// A root navigator over the application's route table, with a store of its own.

#include "app/pages/app_pages.h"
#include "app/utils/constants.h"
#include "platform/navigation/navigation.h"
#include "platform/navigation/navigator.h"
#include "platform/state/async.h"
#include "platform/state/registry.h"
#include "platform/store/key_value_store.h"
#include "tests/support/fake_secret_store.h"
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
        Registry::instance().reset();
        Navigation::clearRoutes();
        Constants::prefs.reset();
        KeyValueStore::setInstance(nullptr);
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

    QTemporaryDir tmp;
    std::shared_ptr<KeyValueStore> store;
    std::unique_ptr<Navigator> navigator;
};

} // namespace bx::test

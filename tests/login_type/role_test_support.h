#pragma once
// A fixture for the login-type, branch and role-switch helpers: the API fixture with an empty
// registry, a root navigator over plain pages for the role homes, and the toasts recorded.

#include "platform/navigation/navigation.h"
#include "platform/navigation/navigator.h"
#include "platform/state/async.h"
#include "platform/state/registry.h"
#include "tests/notifications/feature_test_support.h"
#include "tests/support/api_test_fixture.h"
#include "tests/support/run_task.h"

#include <QLabel>

#include <memory>

namespace role_test {

inline const QStringList& homeRoutes()
{
    static const QStringList routes{"/",         "/login",  "/garage",      "/employee",          "/shop",
                                    "/shopEmployee", "/customer", "/salesmen", "/usedVehicleDealer", "/customerlist"};
    return routes;
}

class RoleTest : public bx::test::ApiTest {
protected:
    void SetUp() override
    {
        ApiTest::SetUp();
        bx::Registry::instance().reset();
        QList<bx::Route> routes;
        for (const QString& name : homeRoutes())
            routes << bx::Route{name, [name](const bx::RouteSettings&) { return new QLabel(name); }};
        bx::Navigation::setRoutes(routes);
    }
    void TearDown() override
    {
        navigator.reset();
        feature_test::flushDeletes();
        bx::Registry::instance().reset();
        feature_test::flushDeletes();
        bx::Navigation::clearRoutes();
        ApiTest::TearDown();
    }

    // A root navigator showing `route` alone.
    void showRoute(const QString& route)
    {
        if (!navigator)
            navigator = std::make_unique<bx::Navigator>(bx::Navigation::RootId);
        bx::startDetached(navigator->offAllNamed(route), QStringLiteral("open ") + route);
        QCoreApplication::processEvents();
    }
    QString currentRoute() const { return navigator ? navigator->currentRoute() : QString(); }

    void storeLoginType(const QString& type) { bx::test::run(store().setString(StoreKeys::kSelectedLoginType, type)); }
    std::optional<QString> storedLoginType() { return store().getString(StoreKeys::kSelectedLoginType); }

    feature_test::ToastRecorder toasts;
    std::unique_ptr<bx::Navigator> navigator;
};

} // namespace role_test

#pragma once
// A window with the root navigator over the application's route table, signed in, on the fake
// server and the manual clock of ApiTest, and role-shell controllers that record the tab they
// were asked for.

#include "app/middleware/auth_middleware.h"
#include "app/pages/app_pages.h"
#include "app/core/constants.h"
#include "app/slots/role_shells.h"
#include "app/web/web_menu_data.h"
#include "platform/navigation/navigation.h"
#include "platform/navigation/navigator.h"
#include "platform/navigation/overlay_tracker.h"
#include "platform/state/async.h"
#include "platform/state/registry.h"
#include "platform/store/key_value_store.h"
#include "tests/notifications/feature_test_support.h"
#include "tests/support/api_test_fixture.h"
#include "tests/support/run_task.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace nav_test {

using feature_test::flushDeletes;

// Awaits `task` and reports its end. Coroutine parameters live in the coroutine's frame, unlike
// the captures of a lambda coroutine, which go with the lambda at the end of the statement.
template<typename T>
QCoro::Task<void> awaitInto(QCoro::Task<T> task, T* out, bool* done)
{
    *out = co_await std::move(task);
    *done = true;
}
inline QCoro::Task<void> awaitDone(QCoro::Task<void> task, bool* done)
{
    co_await std::move(task);
    *done = true;
}

// The shell controller of one role, in its slot while it lives: its tab, and a switch that makes
// changeIndex fail.
template <RoleShell R>
class FakeShell : public QObject, public RoleShellAccess<R> {
public:
    bx::Rx<int> currentIndex{3};
    int calls = 0;
    bool fail = false;
    void changeIndex(int index) override
    {
        ++calls;
        if (fail)
            throw std::runtime_error("shell gone");
        currentIndex.set(index);
    }

private:
    typename FeatureSlot<RoleShellAccess<R>>::Registration m_slot{this};
};

using GarageShell = FakeShell<RoleShell::Garage>;
using EmployeeShell = FakeShell<RoleShell::GarageEmployee>;
using ShopShell = FakeShell<RoleShell::Shop>;
using DealerShell = FakeShell<RoleShell::UsedVehicleDealer>;
using CustomerShell = FakeShell<RoleShell::Customer>;

class NavigationTest : public bx::test::ApiTest {
protected:
    void SetUp() override
    {
        ApiTest::SetUp();
        bx::Registry::instance().reset();
        bx::Navigation::setRoutes(AppPages::routes());
        // These tests stand in for the role shells (FakeShell, mountShell): the homes are plain pages here.
        for (const QString& home : RoleShells::homeRoutes())
            bx::Navigation::addRoute(bx::Route{home, [home](const bx::RouteSettings&) { return AppPages::placeholderPage(home); },
                                               {std::make_shared<AuthMiddleware>()}});
        bx::test::run(store().setBool(StoreKeys::kIsLoggedIn, true));
        WebMenuData::activeNestedRoute.set(QString());
    }
    void TearDown() override
    {
        host.reset();
        // The closed pages' results are queued: they land now, while the test that awaits them lives.
        settle();
        clock.clock.advance(1000); // lets dialog locks run out
        WebMenuData::activeNestedRoute.set(QString());
        bx::Registry::instance().reset();
        flushDeletes();
        bx::Navigation::clearRoutes();
        ApiTest::TearDown();
    }

    void loginAs(const QString& type) { bx::test::run(store().setString(StoreKeys::kSelectedLoginType, type)); }

    // A window of `width` whose root navigator holds `routes`, bottom first.
    void showStack(int width, const QStringList& routes)
    {
        host.reset();
        nested = nullptr;
        flushDeletes();
        host = std::make_unique<feature_test::ScreenHost>(QSize(width, 700));
        bool first = true;
        for (const QString& route : routes) {
            bx::startDetached(first ? root()->offAllNamed(route) : root()->toNamed(route, {}, false), QStringLiteral("open ") + route);
            first = false;
        }
        settle();
    }
    // The desktop shell's nested navigator inside the root's current page, at its first page.
    bx::Navigator* mountShell()
    {
        nested = new bx::Navigator(bx::Navigation::NestedId, root()->currentPage());
        bx::startDetached(nested->offAllNamed(QStringLiteral("/")), QStringLiteral("nested start"));
        settle();
        return nested;
    }
    // Page results arrive from the event loop once their page is gone.
    void settle()
    {
        QCoreApplication::processEvents();
        flushDeletes();
        QCoreApplication::processEvents();
    }

    bx::Navigator* root() const { return host->navigator; }
    QStringList stack() const { return root()->routeStack(); }

    std::unique_ptr<feature_test::ScreenHost> host;
    bx::Navigator* nested = nullptr;
};

} // namespace nav_test

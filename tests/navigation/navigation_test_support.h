#pragma once
// A window with the root navigator over the application's route table, a signed-in store of its
// own, the manual clock, and role-shell controllers that record the tab they were asked for.

#include "app/pages/app_pages.h"
#include "app/utils/constants.h"
#include "app/utils/navigation/login_type_source.h"
#include "app/utils/navigation/profile_dialog_helper.h"
#include "app/utils/navigation/role_shells.h"
#include "app/utils/navigation/route_permission.h"
#include "app/web/web_menu_data.h"
#include "platform/navigation/navigation.h"
#include "platform/navigation/navigator.h"
#include "platform/navigation/overlay_tracker.h"
#include "platform/state/async.h"
#include "platform/state/manual_clock.h"
#include "platform/state/registry.h"
#include "platform/store/key_value_store.h"
#include "tests/notifications/feature_test_support.h"
#include "tests/support/fake_secret_store.h"
#include "tests/support/run_task.h"

#include <QCoreApplication>
#include <QTemporaryDir>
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

// The shell controller of one role: its tab, and a switch that makes changeIndex fail.
template<int Role>
class FakeShell : public QObject {
public:
    bx::Rx<int> currentIndex{3};
    int calls = 0;
    bool fail = false;
    void changeIndex(int index)
    {
        ++calls;
        if (fail)
            throw std::runtime_error("shell gone");
        currentIndex.set(index);
    }
};

using GarageShell = FakeShell<int(RoleShell::Garage)>;
using EmployeeShell = FakeShell<int(RoleShell::GarageEmployee)>;
using ShopShell = FakeShell<int(RoleShell::Shop)>;
using DealerShell = FakeShell<int(RoleShell::UsedVehicleDealer)>;
using CustomerShell = FakeShell<int(RoleShell::Customer)>;

class NavigationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        bx::Registry::instance().reset();
        bx::Navigation::setRoutes(AppPages::routes());
        store = bx::test::run(bx::KeyValueStore::open(tmp.path(), std::make_shared<bx::FakeSecretStore>()));
        Constants::prefs = store;
        bx::test::run(store->setBool(StoreKeys::kIsLoggedIn, true));
        RoleShells::reset();
        RoleShells::plugController<GarageShell>(RoleShell::Garage);
        RoleShells::plugController<EmployeeShell>(RoleShell::GarageEmployee);
        RoleShells::plugController<ShopShell>(RoleShell::Shop);
        RoleShells::plugController<DealerShell>(RoleShell::UsedVehicleDealer);
        RoleShells::plugController<CustomerShell>(RoleShell::Customer);
        WebMenuData::activeNestedRoute.set(QString());
    }
    void TearDown() override
    {
        host.reset();
        flushDeletes();
        clock.clock.advance(1000); // lets dialog locks run out
        RoleShells::reset();
        RoutePermission::setQuery({});
        LoginTypeSource::setSource({});
        ProfileDialogHelper::unplugPromptFlags();
        WebMenuData::activeNestedRoute.set(QString());
        bx::Registry::instance().reset();
        flushDeletes();
        bx::Navigation::clearRoutes();
        Constants::prefs.reset();
        bx::KeyValueStore::setInstance(nullptr);
    }

    void loginAs(const QString& type) { bx::test::run(store->setString(StoreKeys::kSelectedLoginType, type)); }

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
    void settle()
    {
        QCoreApplication::processEvents();
        flushDeletes();
    }

    bx::Navigator* root() const { return host->navigator; }
    QStringList stack() const { return root()->routeStack(); }

    bx::ScopedManualClock clock;
    QTemporaryDir tmp;
    std::shared_ptr<bx::KeyValueStore> store;
    std::unique_ptr<feature_test::ScreenHost> host;
    bx::Navigator* nested = nullptr;
};

} // namespace nav_test

#pragma once
// Shared by the desktop shell tests: a signed-in store and fake server, an empty registry,
// rights granted by the fake server, the fake branch and profile holders, and small readers of
// menu lists.

#include "app/api/api_helper.h"
#include "app/controllers/employee_permission_controller.h"
#include "app/core/constants.h"
#include "app/utils/helper/report_force_refresh_helper.h"
#include "app/widget/screen/account/controllers/credit_note_controller.h"
#include "app/web/web_menu_data.h"
#include "app/widget/screen/account/controllers/account_setting_controller.h"
#include "platform/state/registry.h"
#include "platform/store/key_value_store.h"
#include "tests/notifications/feature_test_support.h"
#include "tests/permissions/permissions_test_support.h"
#include "tests/support/api_test_fixture.h"
#include "tests/support/run_task.h"

#include <QCoroTask>
#include <QStringList>
#include <QTest>

#include <memory>

namespace web_shell {

using namespace bx::test;

class ShellTest : public ApiTest {
protected:
    void SetUp() override
    {
        ApiTest::SetUp();
        bx::Registry::instance().reset();
        WebMenuData::activeNestedRoute.set(QString());
        signIn(QStringLiteral("token-1"));
        run(store().setBool(QString::fromLatin1(StoreKeys::kIsLoggedIn), true));
    }
    void TearDown() override
    {
        // The business home a role home registers starts its first load and the version check;
        // their replies land before the program may end.
        waitUntil([] { return ApiHelper::requestsInFlight() == 0; }, 10'000);
        WebMenuData::activeNestedRoute.set(QString());
        bx::Registry::instance().reset();
        feature_test::flushDeletes();
        ApiTest::TearDown();
    }

    void storeLoginType(const char* type) { run(store().setString(StoreKeys::kSelectedLoginType, QString::fromLatin1(type))); }

    // A signed-in employee whose rights request answered with exactly `granted`.
    EmployeePermissionController* employeeWith(const QStringList& granted, const char* type = "garage_employee")
    {
        storeLoginType(type);
        QString rows;
        for (const QString& name : granted)
            rows += QStringLiteral("%1{\"name\":\"%2\",\"check_sub_permission\":true}").arg(rows.isEmpty() ? "" : ",", name);
        const QString body = QStringLiteral("{\"status\":1,\"permission\":[{\"id\":1,\"name\":\"All\",\"permission_type\":[%1]}]}").arg(rows);
        server.reply("POST", "check_permission", FakeReply::json(body.toStdString()));
        auto* rights = bx::put(new EmployeePermissionController);
        EXPECT_TRUE(server.waitForRequests(1));
        EXPECT_TRUE(waitUntil([&] { return !rights->isLoadingPermissions.peek(); }));
        return rights;
    }

    void gst(int value) { bx::put(new AccountSettingController)->isGst.set(value); }
};

// Every right the employee menus name.
inline QStringList allMenuRights()
{
    return {"ADD JOB CARD",  "VIEW ORDER",         "VIEW MARKETPLACE",   "ADD TO CART", "ADD TO WISHLIST", "VIEW DASHBOARD",
            "PROFILE",       "BANK DETAILS",       "PRIVACY & SECURITY", "TERMS & CONDITIONS", "CONTACT US", "REFER & EARN REWARDS"};
}

inline QStringList without(QStringList names, const QStringList& dropped)
{
    for (const QString& d : dropped)
        names.removeAll(d);
    return names;
}

// Labels in order, dividers as "---".
inline QStringList labels(const QList<WebNavItem>& items)
{
    QStringList out;
    for (const WebNavItem& item : items)
        out << (item.isDivider ? QStringLiteral("---") : item.label.value_or(QString()));
    return out;
}

// The first row with `label` at any depth (depth first), or nullptr.
inline const WebNavItem* findRow(const QList<WebNavItem>& items, const QString& label)
{
    for (const WebNavItem& item : items) {
        if (item.label == label)
            return &item;
        if (const WebNavItem* inner = findRow(item.children, label))
            return inner;
    }
    return nullptr;
}

inline int countRows(const QList<WebNavItem>& items, const QString& label)
{
    int n = 0;
    for (const WebNavItem& item : items)
        n += (item.label == label ? 1 : 0) + countRows(item.children, label);
    return n;
}

inline QStringList childLabels(const QList<WebNavItem>& items, const QString& group)
{
    const WebNavItem* g = findRow(items, group);
    return g ? labels(g->children) : QStringList{QStringLiteral("<no group ") + group + QStringLiteral(">")};
}

// Stands in for a report controller of a later subsystem; counts its reloads.
// The register reports' six routes, all to one controller.
inline const char* const kRegisterRoutes[] = {"/salesRegisterReport", "/purchaseRegisterReport", "/creditNoteWithStockRegisterReport",
                                              "/creditNoteWithoutStockRegisterReport", "/debitNoteWithStockRegisterReport",
                                              "/debitNoteWithoutStockRegisterReport"};

template<class Registers>
void registerRegisterRoutes()
{
    for (const char* route : kRegisterRoutes)
        ReportForceRefreshHelper::registerRoute<Registers>(QString::fromLatin1(route));
}

class FakeReport : public QObject, public ForceRefreshOnOpen {
public:
    QCoro::Task<void> forceRefreshOnOpen() override
    {
        ++refreshes;
        co_return;
    }
    int refreshes = 0;
};

// An entry controller whose reload is counted.
class RefreshableCreditNote : public CreditNoteController {
public:
    RefreshableCreditNote() : CreditNoteController(QStringLiteral("Credit Note")) {}
    QCoro::Task<void> forceRefreshOnOpen() override
    {
        ++refreshes;
        co_return;
    }
    int refreshes = 0;
};

inline GetBranchListBranchs subBranch() { return permissions_test::branch(7, "sub_branch"); }

} // namespace web_shell

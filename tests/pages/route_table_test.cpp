#include "pages_test_support.h"

#include "app/middleware/auth_middleware.h"

#include <QSet>

using namespace bx::test;
using AppPages::Transition;

namespace {

const QStringList kPublic{"/", "/under_maintenance", "/login", "/garageemail", "/selection", "/privacy", "/terms"};

// Every name other subsystems open; the spelling is their contract.
const QStringList kGuarded{
    "/garage", "/employee", "/shop", "/shopEmployee", "/customer", "/usedVehicleDealer", "/salesmen",
    "/profile", "/businessprofile", "/branchlist", "/branchprofile", "/partnerlist", "/partnerprofile", "/storebankdetails",
    "/multipleLogout", "/notification", "/notificationSetting", "/invoiceSetting", "/voucherNumberSetting", "/contactus",
    "/referEarn", "/garagereviews",
    "/customerlist", "/vehiclelist", "/employeelist", "/attendance", "/productManage", "/duepaymentlist",
    "/manageCommissionList", "/generalCommissionList", "/commissionReport", "/amcPlanList", "/amcRevenueReport", "/order",
    "/pdf-viewer",
    "/customerjoblist", "/customervechiclelist", "/userFavourites", "/cart", "/wishlist", "/garageShopProfile",
    "/salesgaragelist", "/salesgarageeditlist",
    "/salesEntry", "/purchaseEntry", "/estimateSaleEntry", "/estimatePurchaseEntry", "/creditNote", "/debitNote",
    "/creditNoteWithStock", "/creditNoteWithoutStock", "/debitNoteWithStock", "/debitNoteWithoutStock", "/expenseEntry",
    "/gstExpenseEntry", "/journalEntry", "/cashEntry", "/bankEntry", "/quickEntry", "/accountOption", "/accountEdit",
    "/cashReport", "/bankReport", "/dayBookReport", "/journalReport", "/gstReport", "/stockReport", "/payableReport",
    "/receivableReport", "/balanceSheetReport", "/tradingReport", "/profitLossReport", "/salesRegisterReport",
    "/purchaseRegisterReport", "/creditNoteWithStockRegisterReport", "/creditNoteWithoutStockRegisterReport",
    "/debitNoteWithStockRegisterReport", "/debitNoteWithoutStockRegisterReport", "/accountLedger", "/personalLedger",
    "/workReport", "/paymentReport", "/employeeReport", "/reportsDashboard",
    "/whatsappIntegration", "/whatsappChat", "/whatsappChatDetail", "/whatsappWebConnect", "/whatsappChats", "/whatsappMessages",
};

const QStringList kSlideIns{"/invoiceSetting", "/voucherNumberSetting", "/attendance", "/pdf-viewer", "/userFavourites", "/accountOption"};

} // namespace

TEST(RouteTable, HoldsNinetySevenUniqueNamesOfWhichNinetyAreGuardedEachByItsOwnSignInGuard)
{
    const QList<bx::Route>& routes = AppPages::routes();
    ASSERT_EQ(kPublic.size() + kGuarded.size(), 97);
    ASSERT_EQ(routes.size(), 97);

    QSet<QString> names;
    QSet<const bx::RouteGuard*> guards;
    for (const bx::Route& route : routes) {
        SCOPED_TRACE(route.name.toStdString());
        EXPECT_FALSE(names.contains(route.name));
        names.insert(route.name);
        EXPECT_TRUE(route.builder);
        if (kPublic.contains(route.name)) {
            EXPECT_TRUE(route.guards.empty());
            continue;
        }
        EXPECT_TRUE(kGuarded.contains(route.name));
        ASSERT_EQ(route.guards.size(), 1u);
        EXPECT_NE(dynamic_cast<AuthMiddleware*>(route.guards.front().get()), nullptr);
        guards.insert(route.guards.front().get());
        const bool binds = route.name == "/multipleLogout" || route.name == "/employeeReport";
        EXPECT_EQ(bool(route.binding), binds);
    }
    EXPECT_EQ(guards.size(), 90);
    // The same list on every read.
    EXPECT_EQ(&AppPages::routes(), &routes);
}

TEST(RouteTable, TheGuardsPublicNamesAreTheSevenPublicRoutesThenFiveSignInStepsWithoutRoutes)
{
    const QStringList& names = AuthMiddleware::publicRoutes();
    ASSERT_EQ(names.size(), 12);
    EXPECT_EQ(names.mid(0, 7), kPublic);
    EXPECT_EQ(names.mid(7), (QStringList{"/garagephoneotp", "/garageemailotp", "/userlogin", "/useremail", "/salesgarageemplogin"}));
    for (const QString& name : names.mid(7)) {
        for (const bx::Route& route : AppPages::routes())
            EXPECT_NE(route.name, name);
    }
}

TEST(RouteTable, SixRoutesSlideInFromTheRightOver300MsAndTheOthersShowAtOnce)
{
    const Transition slide{Transition::Kind::SlideFromRight, 300};
    for (const bx::Route& route : AppPages::routes()) {
        SCOPED_TRACE(route.name.toStdString());
        EXPECT_EQ(AppPages::transition(route.name), kSlideIns.contains(route.name) ? slide : Transition{});
    }
    EXPECT_EQ(AppPages::transition("/attendance/"), slide);
    EXPECT_EQ(AppPages::transition("/nowhere"), Transition{});
}

TEST_F(RouteTableTest, EveryRouteBuildsItsPageWhenSignedIn)
{
    signIn();
    for (const bx::Route& route : AppPages::routes()) {
        SCOPED_TRACE(route.name.toStdString());
        QWidget* page = openAlone(route.name);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(navigator->currentRoute(), route.name);
        EXPECT_EQ(page->objectName(), route.name);
    }
}

TEST_F(RouteTableTest, ANameWithOneTrailingSlashOpensItsRoute)
{
    signIn();
    open("/garage/");
    EXPECT_EQ(navigator->currentRoute(), "/garage");
    QWidget* ledger = open("/personalLedger/?accountId=5");
    EXPECT_EQ(navigator->currentRoute(), "/personalLedger");
    EXPECT_EQ(ledger->property("accountId").toLongLong(), 5);
    open("/privacy/");
    EXPECT_EQ(navigator->currentRoute(), "/privacy");
}

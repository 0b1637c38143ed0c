// One stock ledger per product: a second product's ledger asks for and shows that product's
// movements, never the first one's, and a closed ledger's controller goes with its page.

#include "app/core/constants.h"
#include "app/utils/navigation/app_navigation.h"
#include "app/widget/toast/modern_toast.h"
#include "app/widget/screen/account/report/stock_report/stockproductledger/stock_product_ledger_controller.h"
#include "app/widget/screen/account/report/stock_report/stockproductledger/stock_product_ledger_screen.h"
#include "platform/navigation/navigation.h"
#include "platform/navigation/navigator.h"
#include "platform/navigation/overlay_tracker.h"
#include "platform/state/registry.h"
#include "tests/notifications/feature_test_support.h"
#include "tests/support/api_test_fixture.h"
#include "tests/support/run_task.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QPointer>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>

namespace stock_ledger_products {

using namespace bx::test;
using nlohmann::ordered_json;

// Opens ledger pages through a real navigator inside a ScreenHost and follows what happens to
// their controllers and results when a page is left. The first test opens two products one after
// the other and compares requests and rows; the second puts a nested navigator inside a shell page
// and leaves a form with Back. Page opening is started detached, because it ends when the page
// closes. Destruction is deferred, so pending deletes are flushed before a test checks what is
// gone.
class StockLedgerProductsTest : public ApiTest {
protected:
    void SetUp() override
    {
        ApiTest::SetUp();
        bx::Registry::instance().reset();
        // Signs in as the business owner before a page is opened, so the pages find the login type
        // when they are built.
        run(store().setString(QString::fromLatin1(StoreKeys::kSelectedLoginType), QStringLiteral("garage")));
    }
    void TearDown() override
    {
        // The pages go before the registry is emptied, so no page is left using a controller that
        // was removed under it. The deferred deletes run last, while the base fixture is still up.
        host.reset();
        bx::Registry::instance().reset();
        feature_test::flushDeletes();
        ApiTest::TearDown();
    }
    // Returns null when the page on top isn't a ledger. Otherwise it waits until the ledger has
    // loaded at least one row, so a test with an empty ledger would run into the timeout here.
    StockProductLedgerScreen* openLedger(qint64 id, const QString& name)
    {
        bx::startDetached(host->navigator->toPage([id, name] { return new StockProductLedgerScreen(id, name); }, QStringLiteral("/stockProductLedger")),
                          QStringLiteral("open ledger"));
        // Lets the detached opening put its page on the navigator before currentPage() is read.
        QCoreApplication::processEvents();
        auto* screen = qobject_cast<StockProductLedgerScreen*>(host->navigator->currentPage());
        if (!screen)
            return nullptr;
        waitForReplies();
        waitUntil([screen] { return !screen->controller()->isLoading.peek() && !screen->controller()->ledgerList.peek().isEmpty(); });
        return screen;
    }
    std::unique_ptr<feature_test::ScreenHost> host;
};

TEST_F(StockLedgerProductsTest, ProductBsLedgerAsksForBAndShowsItsOwnRows)
{
    server.handle("POST", "stock_product_ledger", [](const ReceivedRequest& r) {
        // The product id is written into the party name, so a row shows which product's request it
        // answered. For product 7 the second row reads "Party of 7".
        const std::string product = r.json().value("product_id", std::string());
        const ordered_json rows = ordered_json::array({{{"party_name", "Opening Stock"}, {"qty", "1"}},
                                                       {{"party_name", "Party of " + product}, {"type", "Sales"}, {"in_out", "I"}, {"voucher_id", 1}}});
        return FakeReply::json(ordered_json({{"status", 1}, {"product_name", "P" + product}, {"data", rows}}).dump());
    });
    host = std::make_unique<feature_test::ScreenHost>(QSize(1280, 800));
    // A plain page at the bottom gives Back something to return to when the ledger is left.
    host->push([] { return new QWidget; }, QStringLiteral("/garage"));

    StockProductLedgerScreen* a = openLedger(7, QStringLiteral("Brake Pad"));
    ASSERT_NE(a, nullptr);
    // A QPointer turns null when its object is destroyed, so it can be read after the page has
    // closed, where a plain pointer would dangle.
    const QPointer<StockProductLedgerController> first(a->controller());
    ASSERT_EQ(first->ledgerList.peek().size(), 2);
    EXPECT_EQ(first->ledgerList.peek()[1].partyName, QStringLiteral("Party of 7"));
    host->navigator->back();
    feature_test::flushDeletes();
    // Either state counts as gone: the object is already destroyed, or it is marked as gone while
    // its deletion is pending.
    EXPECT_TRUE(!first || bx::isGone(first.data())) << "the ledger's controller went with its page";

    StockProductLedgerScreen* b = openLedger(8, QStringLiteral("Oil Filter"));
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->controller()->productId, 8);
    // Two requests in total, one per ledger. A second ledger served by the first one's controller
    // would have sent none for product 8.
    const auto sent = server.requestsTo("/api/stock_product_ledger");
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1].json()["product_id"], "8") << "the id travels as text";
    ASSERT_EQ(b->controller()->ledgerList.peek().size(), 2);
    EXPECT_EQ(b->controller()->ledgerList.peek()[1].partyName, QStringLiteral("Party of 8"));
}

// A voucher's form over the ledger in the shell's navigator: Back leaves it even while the
// form's notice shows, and the form's opener gets the result.
TEST_F(StockLedgerProductsTest, BackLeavesAFormInTheShellWhileItsNoticeShows)
{
    host = std::make_unique<feature_test::ScreenHost>(QSize(1280, 800));
    QPointer<bx::Navigator> nested;
    // Writes the navigator into the test's own variable, which outlives the page. It turns null if
    // the shell is destroyed.
    host->push([&nested] {
        auto* shell = new QWidget;
        auto* column = new QVBoxLayout(shell);
        column->setContentsMargins(0, 0, 0, 0);
        nested = new bx::Navigator(bx::Navigation::NestedId, shell);
        column->addWidget(nested);
        return shell;
    }, QStringLiteral("/garage"));
    ASSERT_TRUE(nested);
    bx::startDetached(nested->toPage([] { return new QWidget; }, QStringLiteral("/stockProductLedger")), QStringLiteral("ledger"));
    QCoreApplication::processEvents();
    // Shared between the test and the coroutine, so the result has somewhere to go even if the
    // test's scope ends first.
    auto result = std::make_shared<QVariant>();
    // The pointer is passed as a parameter and not captured. Parameters are copied into the
    // coroutine's frame, while captures live in the lambda object, which is gone once this
    // statement ends, before the coroutine resumes.
    bx::startDetached(
        [](std::shared_ptr<QVariant> out) -> QCoro::Task<void> {
            *out = co_await AppNavigation::to([] { return new QWidget; }, QStringLiteral("/stockEntryForm"), 1);
        }(result),
        QStringLiteral("form"));
    QCoreApplication::processEvents();
    ASSERT_EQ(nested->currentRoute(), QStringLiteral("/stockEntryForm")) << "the form opens in the shell";
    ModernToast::showError(QStringLiteral("Failed to load details"), nested->currentPage());
    // Makes sure that a notice is open before Back is pressed, otherwise its absence afterwards
    // would say nothing.
    ASSERT_TRUE(bx::OverlayTracker::instance().isToastOpen());

    AppNavigation::back(false);
    ASSERT_TRUE(waitUntil([&] { return nested->currentRoute() == QStringLiteral("/stockProductLedger"); })) << "one Back leaves the form";
    EXPECT_FALSE(bx::OverlayTracker::instance().isToastOpen()) << "the notice went with it";
    ASSERT_TRUE(waitUntil([&] {
        // The opener resumes after the form has been left, and running the pending deletes inside
        // the wait lets the closing finish. A default QVariant is invalid, so isValid() tells "no
        // result yet" from the result false.
        feature_test::flushDeletes();
        return result->isValid();
    }));
    EXPECT_EQ(*result, QVariant(false));
    // The root navigator hasn't moved, so Back was handled by the nested one and the shell is
    // still open.
    EXPECT_EQ(host->navigator->currentRoute(), QStringLiteral("/garage"));
}

} // namespace stock_ledger_products

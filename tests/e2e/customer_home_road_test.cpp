// End to end: the stand-in server as its own process, the program headless in this one. The
// demo customer signs in with the code the server prints and lands on "/customer", which lists
// the two nearby demo businesses (asked without coordinates: this machine has no position)
// and, tab by tab, his job cards, appointment, reminders, inquiry, order and vehicles.

#include "app/api/api_config.h"
#include "app/api/api_helper.h"
#include "app/api/device_info.h"
#include "app/pages/app_pages.h"
#include "app/screens/home/customer_home_tab.h"
#include "app/screens/register/sign_in_services.h"
#include "app/utils/constants.h"
#include "platform/navigation/navigation.h"
#include "platform/navigation/navigator.h"
#include "platform/state/manual_clock.h"
#include "platform/state/registry.h"
#include "platform/store/key_value_store.h"
#include "tests/notifications/feature_test_support.h"
#include "tests/store/store_test_support.h"
#include "tests/support/api_test_fixture.h"
#include "tests/support/fake_connectivity.h"
#include "tests/support/screenshot.h"

#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

using namespace bx::test;

namespace {

class CustomerHomeRoadTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        server.setWorkingDirectory(dir.path());
        server.start(QCoreApplication::applicationDirPath() + QStringLiteral("/../brontivex-standin"),
                     {QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--db"), dir.filePath("road.db"), QStringLiteral("--quiet")});
        ASSERT_TRUE(server.waitForStarted(5000));
        const QString port = lineMatching(QRegularExpression(QStringLiteral("^standin listening on http://127\\.0\\.0\\.1:(\\d+)/api/$")));
        ASSERT_FALSE(port.isEmpty()) << "the stand-in server did not start";
        qputenv(bx::KeyValueStore::kDataDirVariable, fallbackDir.path().toUtf8());
        Constants::prefs = openStore(dataDir.path(), std::make_shared<bx::FakeSecretStore>());
        DeviceInfoHelper::clearCache();
        ApiConfig::setServerBaseUrl(QStringLiteral("http://127.0.0.1:%1/api/").arg(port));
        bx::Registry::instance().reset();
        SignInServices::set(SignInServices::defaults());
        bx::Navigation::setRoutes(AppPages::routes());
    }
    void TearDown() override
    {
        waitUntil([] { return ApiHelper::requestsInFlight() == 0; });
        host.reset();
        feature_test::flushDeletes();
        bx::Registry::instance().reset();
        feature_test::flushDeletes();
        bx::Navigation::clearRoutes();
        ApiConfig::setServerBaseUrl({});
        Constants::prefs.reset();
        bx::KeyValueStore::setInstance(nullptr);
        qunsetenv(bx::KeyValueStore::kDataDirVariable);
        server.terminate();
        if (!server.waitForFinished(5000))
            server.kill();
    }

    // The first capture of the server's next output line that matches; "" when none came.
    QString lineMatching(const QRegularExpression& pattern)
    {
        QString found;
        waitUntil(
            [&] {
                while (server.canReadLine()) {
                    const QRegularExpressionMatch m = pattern.match(QString::fromUtf8(server.readLine()).trimmed());
                    if (m.hasMatch()) {
                        found = m.captured(1);
                        return true;
                    }
                }
                return server.state() == QProcess::NotRunning;
            },
            10000);
        return found;
    }
    // The visible line edit named `name`, or the one inside the visible field of that name.
    QLineEdit* input(const QString& name)
    {
        QLineEdit* found = nullptr;
        waitUntil(
            [&] {
                for (QLineEdit* candidate : host->findChildren<QLineEdit*>(name))
                    if (candidate->isVisible())
                        found = candidate;
                if (!found)
                    if (QWidget* field = host->visible(name))
                        found = field->findChild<QLineEdit*>();
                return found != nullptr;
            },
            10000);
        return found;
    }
    int rowsIn(int tab) const
    {
        auto* table = host->findChild<QTableView*>(QStringLiteral("customerRows:%1").arg(tab));
        return table && table->isVisible() ? table->model()->rowCount() : -1;
    }
    bool showsRows(int tab, int count)
    {
        return waitUntil(
            [&] {
                clock.clock.advance(0);
                return rowsIn(tab) == count;
            },
            10000);
    }

    QTemporaryDir dir;
    QTemporaryDir fallbackDir;
    QTemporaryDir dataDir;
    QProcess server;
    FakeConnectivity connectivity;
    bx::ScopedManualClock clock;
    std::unique_ptr<feature_test::ScreenHost> host;
};

TEST_F(CustomerHomeRoadTest, TheDemoCustomerSeesTheNearbyBusinessesAndHisOwnRecords)
{
    host = std::make_unique<feature_test::ScreenHost>(QSize(1280, 800));
    host->open(QStringLiteral("/"));
    clock.clock.advance(500);
    ASSERT_TRUE(waitUntil([] { return bx::Navigation::currentRoute() == QLatin1String("/login"); }, 10000));
    QLineEdit* mobile = input(QStringLiteral("mobileField"));
    ASSERT_TRUE(mobile);
    mobile->setFocus();
    QTest::keyClicks(mobile, QStringLiteral("9812345670"));
    QWidget* send = host->visible(QStringLiteral("sendOtpButton"));
    ASSERT_TRUE(send);
    QTest::mouseClick(send, Qt::LeftButton, {}, send->rect().center());
    const QString code = lineMatching(QRegularExpression(QStringLiteral("^OTP for \\+91 9812345670: (\\d{4})$")));
    ASSERT_EQ(code.size(), 4);
    QLineEdit* otp = input(QStringLiteral("otpInputField"));
    ASSERT_TRUE(otp);
    otp->setFocus();
    QTest::keyClicks(otp, code);
    ASSERT_TRUE(waitUntil([] { return bx::Navigation::currentRoute() == QLatin1String("/customer"); }, 10000));

    // The two garages, and the demo laundry, which has no place and so comes last.
    ASSERT_TRUE(showsRows(0, 3));
    auto* page = qobject_cast<CustomerHomeTab*>(bx::Navigation::root()->currentPage());
    ASSERT_TRUE(page);
    auto* near = host->findChild<QTableView*>(QStringLiteral("customerRows:0"));
    EXPECT_EQ(near->model()->index(0, 0).data().toString(), "Kumar Auto Garage");
    EXPECT_EQ(near->model()->index(1, 0).data().toString(), "Sai Service Station");
    EXPECT_EQ(near->model()->index(2, 0).data().toString(), "Fresh Fold Laundry");
    saveScreenshot(host.get(), QStringLiteral("e2e-customer-near-me"));

    // Job cards: the first page of 12.
    page->changeIndex(1);
    ASSERT_TRUE(showsRows(1, 10));
    saveScreenshot(host.get(), QStringLiteral("e2e-customer-job-cards"));
    const struct {
        int tab;
        int rows;
    } tabs[] = {{2, 1}, {3, 2}, {4, 1}, {5, 1}, {CustomerHomeTab::kVehicleTab, 2}};
    for (const auto& t : tabs) {
        page->changeIndex(t.tab);
        EXPECT_TRUE(showsRows(t.tab, t.rows)) << "tab " << t.tab << " shows " << rowsIn(t.tab);
    }
    saveScreenshot(host.get(), QStringLiteral("e2e-customer-vehicles"));
}

} // namespace

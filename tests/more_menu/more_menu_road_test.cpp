// End to end: the stand-in server as its own process, the program headless in this one. The
// demo owner and the demo employee sign in and open their Dashboard tab: the header names
// the demo business or the employee, the sections and the office helpline are drawn.

#include "app/api/api_config.h"
#include "app/api/api_helper.h"
#include "app/api/device_info.h"
#include "app/pages/app_pages.h"
#include "app/screens/garage/first_screen_garage/garage_first_screen.h"
#include "app/screens/garage/more/garage_more.h"
#include "app/screens/garage_employee/employe_more/employee_more.h"
#include "app/screens/register/sign_in_services.h"
#include "app/utils/constants.h"
#include "app/widget/cards/menu_grid_card.h"
#include "platform/navigation/navigation.h"
#include "platform/navigation/navigator.h"
#include "platform/state/manual_clock.h"
#include "platform/state/registry.h"
#include "platform/store/key_value_store.h"
#include "tests/notifications/feature_test_support.h"
#include "tests/store/store_test_support.h"
#include "tests/support/api_test_fixture.h"
#include "tests/support/fake_connectivity.h"
#include "tests/support/run_task.h"
#include "tests/support/screenshot.h"

#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace bx::test;

namespace {

class MoreMenuRoadTest : public ::testing::Test {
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
        waitUntil([] { return ApiHelper::requestsInFlight() == 0; }, 10000);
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
    // Signs `phone` in with the code the server prints and waits for `home`.
    void signIn(const QString& phone, const char* home, int width)
    {
        host = std::make_unique<feature_test::ScreenHost>(QSize(width, 800));
        host->open(QStringLiteral("/"));
        clock.clock.advance(500);
        ASSERT_TRUE(waitUntil([] { return bx::Navigation::currentRoute() == QLatin1String("/login"); }, 10000));
        QLineEdit* mobile = input(QStringLiteral("mobileField"));
        ASSERT_TRUE(mobile);
        mobile->setFocus();
        QTest::keyClicks(mobile, phone);
        QWidget* send = host->visible(QStringLiteral("sendOtpButton"));
        ASSERT_TRUE(send);
        QTest::mouseClick(send, Qt::LeftButton, {}, send->rect().center());
        const QString code = lineMatching(QRegularExpression(QStringLiteral("^OTP for \\+91 %1: (\\d{4})$").arg(phone)));
        ASSERT_EQ(code.size(), 4);
        QLineEdit* otp = input(QStringLiteral("otpInputField"));
        ASSERT_TRUE(otp);
        otp->setFocus();
        QTest::keyClicks(otp, code);
        ASSERT_TRUE(waitUntil([home] { return bx::Navigation::currentRoute() == QLatin1String(home); }, 10000));
    }
    // Opens the Dashboard tab and waits until `ready` holds.
    bool dashboard(const std::function<bool()>& ready)
    {
        auto* shell = qobject_cast<GarageFirstScreen*>(bx::Navigation::root()->currentPage());
        if (!shell)
            return false;
        // The shell's first load settles before the tab is switched.
        waitUntil(
            [&] {
                clock.clock.advance(100);
                return ApiHelper::requestsInFlight() == 0;
            },
            10000);
        clock.clock.advance(1000);
        QCoreApplication::processEvents();
        run(shell->onNavTap(4));
        return waitUntil(
            [&] {
                clock.clock.advance(0);
                return ready();
            },
            10000);
    }
    QStringList labels(const QString& name) const
    {
        QStringList out;
        for (QLabel* l : host->findChildren<QLabel*>(name))
            if (l->isVisible())
                out << l->text();
        return out;
    }
    QStringList sections() const
    {
        QStringList out;
        for (QWidget* s : host->findChildren<QWidget*>(QStringLiteral("moreSection")))
            if (s->isVisible())
                out << s->property("section").toString();
        return out;
    }

    QTemporaryDir dir;
    QTemporaryDir fallbackDir;
    QTemporaryDir dataDir;
    QProcess server;
    FakeConnectivity connectivity;
    bx::ScopedManualClock clock;
    std::unique_ptr<feature_test::ScreenHost> host;
};

TEST_F(MoreMenuRoadTest, TheDemoOwnerSeesHisGaragesMenuAndTheHelpline)
{
    signIn(QStringLiteral("9876543210"), "/garage", 1280);
    ASSERT_TRUE(dashboard([&] {
        return labels(QStringLiteral("profileName")) == QStringList{"Kumar Auto Garage"} && host->visible(QStringLiteral("moreHelpline"));
    })) << labels(QStringLiteral("profileName")).join("|").toStdString();
    // The tab's refresh reloads the profile and the login type, which names the role.
    run(GarageMore::refresh());
    waitUntil([] { return ApiHelper::requestsInFlight() == 0; }, 10000);
    QCoreApplication::processEvents();
    EXPECT_EQ(labels(QStringLiteral("profileRoleChip")), QStringList{"Garage"});
    EXPECT_EQ(sections(), (QStringList{"Transaction", "Report", "Employee", "Account Master", "Integration", "Settings", "Others", "Marketplace"}));
    EXPECT_NE(host->visible(QStringLiteral("customerModeCard")), nullptr) << "the owner can switch to the customer role";
    saveScreenshot(host.get(), QStringLiteral("more_menu/road_garage_more_1280"));
}

TEST_F(MoreMenuRoadTest, TheDemoEmployeeSeesHisShortMenu)
{
    signIn(QStringLiteral("9876543211"), "/employee", 390);
    ASSERT_TRUE(dashboard([&] {
        return labels(QStringLiteral("profileName")) == QStringList{"Meena Patil"} && host->visible(QStringLiteral("moreHelpline"));
    })) << labels(QStringLiteral("profileName")).join("|").toStdString();
    EXPECT_EQ(sections(), (QStringList{"Settings", "Others"}));
    run(EmployeeMore::refresh());
    waitUntil([] { return ApiHelper::requestsInFlight() == 0; }, 10000);
    QCoreApplication::processEvents();
    EXPECT_EQ(labels(QStringLiteral("profileRoleChip")), QStringList{"Employee"});
    EXPECT_NE(host->visible(QStringLiteral("customerModeCard")), nullptr) << "a garage employee may switch to the customer role";
    saveScreenshot(host.get(), QStringLiteral("more_menu/road_employee_more_390"));
}

} // namespace

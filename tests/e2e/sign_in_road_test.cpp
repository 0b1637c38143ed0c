// End to end: the stand-in server as its own process, the program's route table, screens and
// controllers headless in this one. A new number signs in with the code the server prints,
// confirms an e-mail address with the second printed code, picks its business kind and lands
// on the role's home, alone on the stack; a sign-out then ends on "/login" with the session
// gone from the store.

#include "app/api/api_config.h"
#include "app/api/device_info.h"
#include "app/pages/app_pages.h"
#include "app/screens/register/logout/logout_controller.h"
#include "app/screens/register/sign_in_services.h"
#include "app/utils/constants.h"
#include "app/widget/common/normal_button.h"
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

#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace bx::test;

namespace {

// test_e2e sits in <build>/tests, the server in <build>.
QString standinBinary() { return QCoreApplication::applicationDirPath() + QStringLiteral("/../brontivex-standin"); }

class SignInRoadTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        server.setWorkingDirectory(dir.path());
        server.start(standinBinary(), {QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--db"), dir.filePath("road.db"), QStringLiteral("--quiet")});
        ASSERT_TRUE(server.waitForStarted(5000)) << standinBinary().toStdString();
        const QString port = waitForLine(QRegularExpression(QStringLiteral("^standin listening on http://127\\.0\\.0\\.1:(\\d+)/api/$")));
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
        host.reset();
        feature_test::flushDeletes();
        bx::Registry::instance().reset();
        feature_test::flushDeletes();
        bx::Navigation::clearRoutes();
        ApiConfig::setServerBaseUrl({});
        Constants::prefs.reset();
        bx::KeyValueStore::setInstance(nullptr);
        qunsetenv(bx::KeyValueStore::kDataDirVariable);
        if (server.state() != QProcess::NotRunning) {
            server.terminate();
            if (!server.waitForFinished(5000))
                server.kill();
        }
    }

    // The first capture of the next line of the server's output that matches, keeping the
    // event loop running meanwhile; "" after `timeoutMs`.
    QString waitForLine(const QRegularExpression& pattern, int timeoutMs = 10000)
    {
        QString found;
        waitUntil(
            [&] {
                while (server.canReadLine()) {
                    const QString line = QString::fromUtf8(server.readLine()).trimmed();
                    if (const QRegularExpressionMatch m = pattern.match(line); m.hasMatch()) {
                        found = m.captured(1);
                        return true;
                    }
                }
                return server.state() == QProcess::NotRunning;
            },
            timeoutMs);
        return found;
    }

    QString route() const { return bx::Navigation::currentRoute(); }
    bool waitForRoute(const QString& name) { return waitUntil([&] { return route() == name; }, 10000); }

    void click(QWidget* w)
    {
        ASSERT_TRUE(w);
        QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
        QCoreApplication::processEvents();
    }
    template<typename T = QWidget>
    T* visible(const QString& name)
    {
        T* found = nullptr;
        waitUntil([&] { return (found = host->visible<T>(name)) != nullptr; }, 10000);
        return found;
    }
    void type(const QString& fieldName, const QString& text)
    {
        QWidget* field = visible(fieldName);
        ASSERT_TRUE(field) << fieldName.toStdString();
        auto* input = field->findChild<QLineEdit*>();
        ASSERT_TRUE(input);
        input->setFocus();
        QTest::keyClicks(input, text);
    }
    void typeCode(const QString& code)
    {
        QLineEdit* input = nullptr;
        ASSERT_TRUE(waitUntil([&] {
            for (auto* candidate : host->findChildren<QLineEdit*>(QStringLiteral("otpInputField")))
                if (candidate->isVisible())
                    input = candidate;
            return input != nullptr;
        }));
        input->setFocus();
        QTest::keyClicks(input, code);
    }

    QTemporaryDir dir;
    QTemporaryDir fallbackDir;
    QTemporaryDir dataDir;
    QProcess server;
    FakeConnectivity connectivity;
    bx::ScopedManualClock clock;
    std::unique_ptr<feature_test::ScreenHost> host;
};

} // namespace

TEST_F(SignInRoadTest, ANewNumberSignsUpAndLandsOnItsHome)
{
    host = std::make_unique<feature_test::ScreenHost>(QSize(1280, 800));
    host->open(QStringLiteral("/"));
    clock.clock.advance(500);
    ASSERT_TRUE(waitForRoute(QStringLiteral("/login")));

    type(QStringLiteral("mobileField"), QStringLiteral("9000000077"));
    click(visible(QStringLiteral("sendOtpButton")));
    const QString smsCode = waitForLine(QRegularExpression(QStringLiteral("^OTP for \\+91 9000000077: (\\d{4})$")));
    ASSERT_EQ(smsCode.size(), 4);
    ASSERT_TRUE(waitUntil([this] { return host->visible(QStringLiteral("loginOtpPage")) != nullptr; }, 10000));
    EXPECT_FALSE(Constants::prefs->containsKey(StoreKeys::kIsLoggedIn));
    typeCode(smsCode);
    ASSERT_TRUE(waitForRoute(QStringLiteral("/garageemail")));
    EXPECT_EQ(Constants::prefs->getBool(StoreKeys::kIsLoggedIn), true);
    EXPECT_FALSE(Constants::prefs->getString(StoreKeys::kAccessToken).value_or(QString()).isEmpty());

    type(QStringLiteral("usernameField"), QStringLiteral("asha rao"));
    type(QStringLiteral("emailField"), QStringLiteral(" asha@rao-motors.example "));
    auto* send = visible<NormalButton>(QStringLiteral("sendEmailOtpButton"));
    ASSERT_TRUE(waitUntil([send] { return !send->isBusy(); }, 10000));
    click(send);
    const QString mailCode = waitForLine(QRegularExpression(QStringLiteral("^OTP for asha@rao-motors\\.example: (\\d{4})$")));
    ASSERT_EQ(mailCode.size(), 4);
    ASSERT_TRUE(waitUntil([this] { return host->visible(QStringLiteral("emailOtpPage")) != nullptr; }, 10000));
    typeCode(mailCode);
    ASSERT_TRUE(waitForRoute(QStringLiteral("/selection")));
    EXPECT_EQ(Constants::prefs->getString(StoreKeys::kEmail), " asha@rao-motors.example ");
    EXPECT_EQ(Constants::prefs->getInt(StoreKeys::kVerifyEmail), 1);

    ASSERT_TRUE(waitUntil([this] { return host->allVisible(QStringLiteral("roleCard")).size() == 7; }, 10000));
    QWidget* garage = nullptr;
    for (QWidget* card : host->allVisible(QStringLiteral("roleCard")))
        if (card->property("roleKey").toString() == QLatin1String("1"))
            garage = card->findChild<QWidget*>(QStringLiteral("roleCardRow"));
    click(garage);
    ASSERT_TRUE(waitUntil([this] { return host->allVisible(QStringLiteral("subCategoryChip")).size() == 3; }, 10000));
    click(host->allVisible<QPushButton>(QStringLiteral("subCategoryChip")).at(0));
    ASSERT_TRUE(waitUntil([this] { return host->allVisible(QStringLiteral("serviceChip")).size() == 4; }, 10000));
    click(host->allVisible<QPushButton>(QStringLiteral("serviceChip")).at(1));
    click(host->allVisible<QPushButton>(QStringLiteral("serviceChip")).at(0));
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
    saveScreenshot(host.get(), "e2e-selection");
    click(visible(QStringLiteral("submitButton")));

    ASSERT_TRUE(waitForRoute(QStringLiteral("/garage")));
    EXPECT_FALSE(bx::Navigation::root()->canPop());
    EXPECT_EQ(Constants::prefs->getString(StoreKeys::kSelectedLoginType), "garage");
    EXPECT_EQ(Constants::prefs->getInt(StoreKeys::kSelectedCategoryId), 1);
    EXPECT_EQ(Constants::prefs->getInt(StoreKeys::kSelectedSubCategoryId), 1);

    // The next start goes straight home; signing out ends on the sign-in page.
    bx::startDetached(bx::Navigation::offAllNamed(QStringLiteral("/")), QStringLiteral("restart"));
    QCoreApplication::processEvents();
    clock.clock.advance(500);
    ASSERT_TRUE(waitUntil([this] { return route() == QLatin1String("/garage") && host->visible(QStringLiteral("/")) == nullptr; }, 10000));

    run(LogoutController::findOrCreate()->logoutUser());
    ASSERT_TRUE(waitForRoute(QStringLiteral("/login")));
    EXPECT_FALSE(Constants::prefs->containsKey(StoreKeys::kAccessToken));
    EXPECT_EQ(Constants::prefs->getBool(StoreKeys::kIsLoggedIn), false);
    EXPECT_FALSE(Constants::prefs->containsKey(StoreKeys::kVerifySms));
}

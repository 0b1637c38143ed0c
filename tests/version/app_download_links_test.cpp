// The installer links: what a reply changes, the dialog, and the launch of a choice.

#include "app/utils/helper/app_download_links.h"
#include "platform/launcher/recording_launcher.h"
#include "tests/notifications/feature_test_support.h"
#include "tests/support/api_test_fixture.h"
#include "tests/support/run_task.h"
#include "tests/support/screenshot.h"

#include <QAbstractButton>

using namespace bx::test;
using namespace feature_test;

namespace {

// These tests drive the installer links through the fake server: a scripted reply is stored, the
// helper fetches and keeps the links, and the tests read them back, open the dialog or launch a
// link. The kept links are static state shared by the whole process, so the fixture resets them
// before and after each test. A recording launcher stands in for the desktop wherever a link would
// be opened, and a gated reply lets one test delete its page while the fetch is still waiting.
class AppDownloadLinksTest : public ApiTest {
protected:
    void SetUp() override
    {
        ApiTest::SetUp();
        AppDownloadHelper::resetLinks();
    }
    void TearDown() override
    {
        // The host goes first and its deferred deletes are flushed while the API fixture still
        // stands, so no widget of this test outlives the services that ApiTest takes down.
        host.reset();
        flushDeletes();
        AppDownloadHelper::resetLinks();
        ApiTest::TearDown();
    }
    void fetch(const char* reply, int status = 200)
    {
        // The reply has to be in place before the fetch starts. run() comes back when the task has
        // ended, so callers can read the links straight away.
        server.reply("POST", "app_download_links", FakeReply::json(reply, status));
        run(AppDownloadHelper::fetchDownloadLinks());
    }
    void click(QWidget* widget)
    {
        // A fatal assertion leaves just this helper, not the calling test. A missing widget is
        // therefore reported here while the test's own checks still run.
        ASSERT_NE(widget, nullptr);
        QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
        QCoreApplication::processEvents();
        // A dialog that closes may be waiting for a deferred delete. Flushing it here lets the
        // next lookup by name see the state after the click.
        flushDeletes();
    }

    std::unique_ptr<ScreenHost> host;
};

} // namespace

TEST_F(AppDownloadLinksTest, TheWindowsLinkDefaultsToTheInstallerOnTheServersHost)
{
    // The port comes from the running fake server, so the expected default follows the API host
    // instead of a fixed address.
    EXPECT_EQ(AppDownloadHelper::windowsUrl(), QStringLiteral("http://127.0.0.1:%1/downloads/Brontivex-Setup.exe").arg(server.port()));
    EXPECT_TRUE(AppDownloadHelper::androidApkUrl().isEmpty());
}

TEST_F(AppDownloadLinksTest, ALinkIsTakenOnlyFromAConfirmedReplyAndKeptUntilAnotherComes)
{
    const QString fallback = AppDownloadHelper::defaultWindowsUrl();
    // The steps build on each other and must keep their order, because each starts with the links
    // the one before left. The third stores w.exe and a.apk. The fourth has a blank but present
    // windows_app_file, so windows_url is not consulted and w.exe stays. The fifth has null there,
    // so windows_url supplies w2.exe, while the empty Android text keeps a.apk. In the sixth the
    // number 5 spoils the whole reply, and even its well-formed Windows link is dropped.
    const struct {
        const char* what;
        const char* reply;
        int status;
        QString windows;
        QString android;
    } steps[] = {
        {"status 0 changes nothing", R"({"status":0,"windows_app_file":"https://cdn.example.org/w.exe"})", 200, fallback, {}},
        {"HTTP 500 changes nothing", R"({"status":1,"windows_app_file":"https://cdn.example.org/w.exe"})", 500, fallback, {}},
        {"trimmed links", R"({"status":1,"windows_app_file":" https://cdn.example.org/w.exe ","android_apk_url":"  https://cdn.example.org/a.apk "})",
         200, QStringLiteral("https://cdn.example.org/w.exe"), QStringLiteral("https://cdn.example.org/a.apk")},
        {"a blank newer key keeps the link", R"({"status":1,"windows_app_file":"  ","windows_url":"https://old.example.org/w.exe"})", 200,
         QStringLiteral("https://cdn.example.org/w.exe"), QStringLiteral("https://cdn.example.org/a.apk")},
        {"null falls back to the older key", R"({"status":1,"windows_app_file":null,"windows_url":"https://old.example.org/w2.exe","android_app_file":""})",
         200, QStringLiteral("https://old.example.org/w2.exe"), QStringLiteral("https://cdn.example.org/a.apk")},
        {"a link that is no text refuses the reply", R"({"status":1,"windows_app_file":"https://x.example.org/x.exe","android_app_file":5})", 200,
         QStringLiteral("https://old.example.org/w2.exe"), QStringLiteral("https://cdn.example.org/a.apk")},
        {"status as text", R"({"status":"1","windows_app_file":"https://x.example.org/x.exe"})", 200, QStringLiteral("https://old.example.org/w2.exe"),
         QStringLiteral("https://cdn.example.org/a.apk")},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.what);
        fetch(s.reply, s.status);
        EXPECT_EQ(AppDownloadHelper::windowsUrl(), s.windows);
        EXPECT_EQ(AppDownloadHelper::androidApkUrl(), s.android);
    }
    // One line for all seven steps together: a refused status or a blank link is not logged as an
    // error each time.
    EXPECT_EQ(linesWith(QStringLiteral("Error fetching app download links: ")).size(), 1);
    EXPECT_EQ(server.lastRequest().path, "/api/app_download_links");
    const std::string body = server.lastRequest().body;
    EXPECT_TRUE(body.empty() || body == "null" || body == "{}") << "no parameters: " << body;
}

TEST_F(AppDownloadLinksTest, TheDialogOffersWindowsAndAndroidWhenKnownAndAChoiceStartsTheDownload)
{
    // The launcher takes over for as long as this object lives, so it must exist before the click
    // that starts the download.
    bx::RecordingLauncher launcher;
    server.reply("POST", "app_download_links",
                 FakeReply::json(R"({"status":1,"windows_app_file":"https://cdn.example.org/Brontivex-Setup.exe","android_app_file":"https://cdn.example.org/b.apk"})"));
    host = std::make_unique<ScreenHost>(QSize(1280, 760));
    QWidget* page = host->push([] { return new QWidget; });
    // Started detached, because the test has to go on while the dialog is open in order to look at
    // it and click in it.
    bx::startDetached(AppDownloadHelper::showDownloadDialog(page), QStringLiteral("download dialog"));
    ASSERT_TRUE(waitUntil([&] { return host->visible(QStringLiteral("downloadDialog")) != nullptr; }));
    EXPECT_EQ(host->visible<QLabel>(QStringLiteral("downloadDialogTitle"))->text(), "Download Brontivex App");
    EXPECT_EQ(host->visible(QStringLiteral("downloadDialog"))->width(), 440);
    ASSERT_NE(host->visible(QStringLiteral("downloadAndroidOption")), nullptr);
    EXPECT_NE(host->visible(QStringLiteral("downloadRecommendedPill")), nullptr);
    EXPECT_TRUE(saveScreenshot(host.get(), "version/download_dialog").size() > 0);

    click(host->visible(QStringLiteral("downloadWindowsOption")));
    EXPECT_EQ(host->visible(QStringLiteral("downloadDialog")), nullptr) << "the dialog closes first";
    EXPECT_EQ(launcher.opened, (QList<QUrl>{QUrl(QStringLiteral("https://cdn.example.org/Brontivex-Setup.exe"))}));
    EXPECT_EQ(host->toast(), success("Download started"));
}

TEST_F(AppDownloadLinksTest, OnlyAnHttpsLinkReachesTheLauncherAndSuccessIsShownOnlyAfterItOpened)
{
    bx::RecordingLauncher launcher;
    host = std::make_unique<ScreenHost>(QSize(800, 600));
    QWidget* page = host->push([] { return new QWidget; });
    // The answer field is what the launcher reports back. It matters just for the https rows: with
    // true the success toast appears, with false the launch error. The other rows keep it true to
    // show that their error comes from the refusal and not from the desktop.
    const struct {
        const char* url;
        bool opens;
        bool answer;
        Toast toast;
    } cases[] = {
        {"https://cdn.example.org/Setup.exe", true, true, success("Download started")},
        {"https://cdn.example.org/Setup.exe", true, false, error("Could not launch download URL")},
        {"http://cdn.example.org/Setup.exe", false, true, error("Unable to open download URL")},
        {"tel:100", false, true, error("Unable to open download URL")},
        {"file:///tmp/Setup.exe", false, true, error("Unable to open download URL")},
        {"not a link", false, true, error("Unable to open download URL")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        // The launcher is shared by the rows, so its record is emptied to make the count below
        // belong to one link.
        launcher.opened.clear();
        launcher.answer = c.answer;
        AppDownloadHelper::_triggerDownload(page, QString::fromLatin1(c.url));
        EXPECT_EQ(launcher.opened.size(), c.opens ? 1 : 0);
        EXPECT_EQ(host->toast(), c.toast);
    }
    // The test server's own default link is plain http: it is refused too.
    launcher.opened.clear();
    AppDownloadHelper::_triggerDownload(page, AppDownloadHelper::windowsUrl());
    EXPECT_TRUE(launcher.opened.isEmpty());
}

TEST_F(AppDownloadLinksTest, NoDialogOpensWhenTheScreenIsGoneByTheTimeTheLinksArrive)
{
    // The gate holds the reply back, which fixes the order of events: request under way, page
    // deleted, links delivered.
    const auto gate = std::make_shared<ReplyGate>();
    server.reply("POST", "app_download_links", FakeReply::json(R"({"status":1})").heldBy(gate));
    host = std::make_unique<ScreenHost>(QSize(800, 600));
    auto* page = new QWidget(host.get());
    bool done = false;
    // The page and the flag are passed as parameters because a coroutine copies those into its own
    // frame. Captures would live in the temporary lambda, which is gone once this statement ends.
    bx::startDetached([](QWidget* p, bool* finished) -> QCoro::Task<> {
        co_await AppDownloadHelper::showDownloadDialog(p);
        *finished = true;
    }(page, &done), QStringLiteral("download dialog"));
    delete page;
    gate->open();
    // The flag shows that the task ran to its end after the page had gone. Without it the missing
    // dialog could simply mean that the reply had not been handled yet.
    ASSERT_TRUE(waitUntil([&] { return done; }));
    EXPECT_EQ(host->visible(QStringLiteral("downloadDialog")), nullptr);
}

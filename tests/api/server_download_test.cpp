// The download call: the bytes or why not, its size limit, the token kept to our hosts, and an
// owner that goes while its download runs.

#include "tests/support/api_test_fixture.h"

#include "app/api/server_download.h"
#include "platform/state/async.h"

#include <QCoreApplication>
#include <QWidget>

using namespace bx;
using namespace bx::test;

namespace {

using ServerDownloadTest = ApiTest;

QString addressOn(const FakeServer& host, const char* path) { return QStringLiteral("http://127.0.0.1:%1/%2").arg(host.port()).arg(path); }

} // namespace

TEST_F(ServerDownloadTest, ADownloadGivesTheBytesOrSaysWhyNot)
{
    // The explicit length keeps the two zero bytes and what follows them. Without it the string
    // would end after the first 8 bytes and the comparison below would not cover zeros inside a
    // body.
    const std::string png("\x89PNG\r\n\x1a\n\0\0binary", 16);
    server.reply("GET", "logo.png", FakeReply::text(png, "image/png"));
    server.reply("GET", "missing.pdf", FakeReply::text("gone", "text/plain", 404));

    const DownloadResult file = run(serverDownload(nullptr, {.url = server.url("logo.png")}));
    EXPECT_TRUE(file.ok());
    EXPECT_FALSE(file.transportFailed());
    EXPECT_EQ(file.bytes(), QByteArray(png.data(), qsizetype(png.size())));
    EXPECT_EQ(server.lastRequest().method, "GET");

    // A 404 is a failed download but not a failed transport: the status carries the reason, so the
    // error text stays empty.
    const DownloadResult missing = run(serverDownload(nullptr, {.url = server.url("missing.pdf")}));
    EXPECT_FALSE(missing.ok());
    EXPECT_FALSE(missing.transportFailed()) << "a reply came: its status says why";
    EXPECT_EQ(missing.statusCode(), 404);
    EXPECT_TRUE(missing.errorText().isEmpty());

    // With no reply there is no status to read, so the reason is in the message. errorText() is
    // the same message with "Exception: " in front.
    const DownloadResult unreachable = run(serverDownload(nullptr, {.url = QStringLiteral("http://127.0.0.1:%1/x.pdf").arg(closedPort())}));
    EXPECT_FALSE(unreachable.ok());
    EXPECT_TRUE(unreachable.transportFailed());
    EXPECT_EQ(unreachable.failureMessage(), "Network Error");
    EXPECT_EQ(unreachable.errorText(), "Exception: Network Error");

    // The server still answers for logo.png, which loaded above, so this failure can only come
    // from the reported connection state.
    connectivity.setKinds({ConnectionKind::None});
    const DownloadResult offline = run(serverDownload(nullptr, {.url = server.url("logo.png")}));
    EXPECT_EQ(offline.failureMessage(), "No Internet Connection");
    connectivity.setKinds({ConnectionKind::Wifi});
}

TEST_F(ServerDownloadTest, AReplyOverTheSizeLimitFailsAndIsNotKept)
{
    // Bytes the server does not compress, so the limit meets the body as it travels.
    server.reply("GET", "at-limit", FakeReply::text(std::string(4096, 'a'), "application/octet-stream"));
    // One byte more than the limit used below. With its 4096-byte neighbour it pins the limit as
    // inclusive: 4096 passes, 4097 fails.
    server.reply("GET", "over-limit", FakeReply::text(std::string(4097, 'b'), "application/octet-stream"));

    const DownloadResult atLimit = run(serverDownload(nullptr, {.url = server.url("at-limit"), .maxReplyBytes = 4096}));
    EXPECT_TRUE(atLimit.ok());
    EXPECT_EQ(atLimit.bytes().size(), 4096);

    // Emptied so that the count of 'b' below sees only what the refused download logs. Ordinary
    // log text may hold a few of that letter, hence the allowance of under 100, far below the 4097
    // in the body.
    log.clear();
    const DownloadResult over = run(serverDownload(nullptr, {.url = server.url("over-limit"), .maxReplyBytes = 4096}));
    EXPECT_FALSE(over.ok());
    EXPECT_TRUE(over.transportFailed());
    EXPECT_EQ(over.failureMessage(), "Unknown Error: The reply is larger than 4096 bytes");
    EXPECT_TRUE(over.bytes().isEmpty()) << "nothing of a refused reply is handed over";
    EXPECT_TRUE(log.all().count('b') < 100) << "nor logged";

    // Without a limit of its own a download has the helper's.
    const DownloadResult plain = run(serverDownload(nullptr, {.url = server.url("over-limit")}));
    // The same 4097 bytes pass here, so the refusal above came from maxReplyBytes and not from the
    // reply.
    EXPECT_TRUE(plain.ok());
}

TEST_F(ServerDownloadTest, TheTokenGoesToOurOwnHostsOnly)
{
    FakeServer foreign;
    for (FakeServer* host : {&server, &gateway, &foreign})
        host->reply("GET", "/files/a.pdf", FakeReply::text("%PDF-1.4", "application/pdf"));
    // Our server pointing elsewhere: the redirect comes back, it is not followed.
    server.reply("GET", "/files/moved.pdf", FakeReply::text("", "text/plain", 302).withHeader("Location", addressOn(foreign, "files/a.pdf").toStdString()));
    // Must come before the downloads: with no token stored, its absence at the foreign host would
    // prove nothing.
    signIn("tok-7");

    // The flag is the expected presence of both the Authorization and the x-device-id header. The
    // three hosts serve the same path and body, so only the address can make the difference.
    const struct {
        FakeServer* host;
        bool own;
    } cases[] = {{&server, true}, {&gateway, true}, {&foreign, false}};
    for (const auto& c : cases) {
        const DownloadResult file = run(serverDownload(nullptr, {.url = addressOn(*c.host, "files/a.pdf"), .isJson = false}));
        ASSERT_TRUE(file.ok());
        const ReceivedRequest sent = c.host->lastRequest();
        SCOPED_TRACE(c.own ? "our host" : "a foreign host");
        EXPECT_EQ(sent.hasHeader("Authorization"), c.own);
        if (c.own)
            EXPECT_EQ(sent.header("Authorization"), "Bearer tok-7");
        EXPECT_EQ(sent.hasHeader("x-device-id"), c.own);
    }

    // A caller that names its own headers for a foreign host still sends no token there.
    run(serverDownload(nullptr, {.url = addressOn(foreign, "files/a.pdf"), .headers = HeaderMap{{QStringLiteral("Authorization"), QStringLiteral("Bearer tok-7")}}}));
    EXPECT_FALSE(foreign.lastRequest().hasHeader("Authorization"));

    // The foreign server has already answered earlier steps, so the check compares counts before
    // and after instead of expecting zero.
    const size_t foreignBefore = foreign.requestCount();
    const DownloadResult moved = run(serverDownload(nullptr, {.url = addressOn(server, "files/moved.pdf")}));
    EXPECT_EQ(moved.statusCode(), 302);
    EXPECT_FALSE(moved.ok());
    EXPECT_EQ(foreign.requestCount(), foreignBefore) << "the redirect was not followed";
    EXPECT_FALSE(log.all().contains("tok-7"));
}

TEST_F(ServerDownloadTest, AnOwnerDestroyedInFlightGetsNoCallbackAndItsConnectionCloses)
{
    // A widget tells it is destroyed before its QPointer lets go: both kinds of owner.
    for (const bool widget : {false, true}) {
        SCOPED_TRACE(widget ? "a widget" : "an object");
        // Without this the second round's wait for one request would be met by the first round's,
        // and the owner could be deleted before its download had reached the server.
        server.clearRequests();
        // Holds the reply back until open() is called, which keeps the download in flight while
        // its owner is deleted.
        const auto gate = std::make_shared<ReplyGate>();
        server.reply("GET", "slow.pdf", FakeReply::text("%PDF-1.4", "application/pdf").heldBy(gate));
        // Made without a parent, so the delete below is the only one.
        QObject* owner = widget ? new QWidget : new QObject;
        int resumed = 0;
        bool unwound = false;
        // The lambda captures nothing on purpose. Its arguments are copied into the coroutine's
        // frame, while captures would live in the temporary lambda, which is gone after this
        // statement although the coroutine is still suspended. The two pointers lead to locals of
        // this round, so the coroutine has to end before the round does.
        startDetached(
            [](QObject* owner, QString url, int* resumed, bool* unwound) -> QCoro::Task<> {
                try {
                    const DownloadResult file = co_await serverDownload(owner, {.url = url});
                    ++*resumed;
                } catch (const OwnerGone&) {
                    *unwound = true;
                    // Rethrown so that the detached task still ends with OwnerGone, as it would
                    // without this handler.
                    throw;
                }
            }(owner, server.url("slow.pdf"), &resumed, &unwound),
            QStringLiteral("download"));
        ASSERT_TRUE(server.waitForRequests(1));
        // Taken before the delete because the count is compared with one more close, and the first
        // round may already have added to it.
        const size_t closedBefore = server.closedByClient();
        delete owner;
        EXPECT_TRUE(server.waitForClosedByClient(closedBefore + 1)) << "the request is aborted";
        // Opened only after the close was seen, so the abort cannot be mistaken for a reply that
        // simply finished.
        gate->open();
        ASSERT_TRUE(waitUntil([&] { return unwound; }));
        // Gives a late resumption its chance to run before the counter is checked.
        QCoreApplication::processEvents();
        EXPECT_EQ(resumed, 0) << "nothing after the co_await ran for the gone owner";
    }

    // Uses the route of the last round, whose gate is already open, so the reply is no longer
    // held.
    QObject alive;
    const DownloadResult fine = run(serverDownload(&alive, {.url = server.url("slow.pdf")}));
    EXPECT_TRUE(fine.ok()) << "a living owner's download resumes with its reply";
}

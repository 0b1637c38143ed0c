/*
 * Tests the layer that controllers use for server calls: a coroutine awaits a typed reply, and its
 * owner may vanish, start again or fail meanwhile. A miniature controller counts how often its
 * coroutines resume, while reply gates hold answers back so that a test can act in between. Two
 * hand-written socket servers, each with its own thread, produce a stalled upload and a kept-alive
 * connection that is dropped. Other tests cover sign-out, damaged or oversized replies, UI-thread
 * load and parser memory. Registered owners are deleted later by Qt, so tests flush deferred
 * deletes before checking that an owner is gone.
 */
#include "tests/support/api_test_fixture.h"

#include "app/api/server_call.h"
#include "app/models/json/decode_reply.h"
#include "app/models/json/record_schema.h"
#include "app/utils/helper/session_cleanup.h"
#include "platform/state/async.h"
#include "platform/state/registry.h"

#include <QCoreApplication>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTemporaryDir>
#include <QElapsedTimer>
#include <QTimer>
#include <nlohmann/json.hpp>

#include <arpa/inet.h>
#include <ctime>
#include <atomic>
#include <cstdio>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <mutex>
#include <vector>

using namespace std::chrono_literals;
using namespace bx;
using namespace bx::test;

namespace {

// A reply record of the kind controllers read: a status, a message and a list of names.
struct NamesReply {
    // Optional fields keep "absent from the reply" apart from a real value such as status 0 or an
    // empty list.
    std::optional<qint64> status;
    std::optional<QString> message;
    std::optional<QStringList> names;

    static NamesReply fromJson(const simdjson::dom::element& json);
};

} // namespace

// strictTextList makes a wrong type an error: a reply whose "names" is a map is refused as a
// whole, as the first test below checks.
BX_READ_ONLY_RECORD(NamesReply,
    field("status", &Self::status, integer),
    field("message", &Self::message, text),
    field("names", &Self::names, strictTextList))

namespace {

// A controller in miniature: it records what its continuations did.
class ListOwner : public QObject {
public:
    // Sign-out looks for this mark and removes the controller even when it was registered as
    // permanent.
    static constexpr bool kSessionScoped = true;

    // The two handles link overlapping loads: listLoads makes a newer load supersede an older one,
    // and loads keeps isLoading up until the last has ended. If the owner goes during the wait,
    // the frame is unwound at co_await and resumed is not raised.
    QCoro::Task<void> load()
    {
        const auto reply = co_await serverCall<NamesReply>(this, {.endpoint = QStringLiteral("names"), .latest = &listLoads, .loading = &loads});
        ++resumed;
        // A superseded load does resume, but its reply is not ok, so this check is what keeps old
        // rows from overwriting newer ones. A good reply without names sets an empty list.
        if (reply.ok())
            names.set(reply->names.value_or(QStringList()));
    }

    QCoro::Task<void> save(bool throwAfter)
    {
        // Empty when a save is already running. Otherwise it holds isSaving up for as long as this
        // frame lives, so the flag comes down on a normal return, on an exception and on unwinding
        // alike.
        const auto press = saving.tryStart();
        if (!press)
            co_return;
        const auto reply = co_await serverCall<NamesReply>(this, {.endpoint = QStringLiteral("save"), .body = {{"name", "Asha"}}});
        ++resumed;
        if (throwAfter)
            throw std::runtime_error("after the reply");
    }

    Rx<QStringList> names;
    Rx<bool> isLoading{false};
    Rx<bool> isSaving{false};
    int resumed = 0;
    Latest listLoads;
    // Refers to isLoading, and saving below refers to isSaving. Both flags are declared earlier,
    // so they exist before their holders and are destroyed after them.
    LoadingCount loads{isLoading};
    BusyFlag saving{&isSaving};
};

// Has no kSessionScoped mark, so it stands for a controller that must survive sign-out.
class PermanentSettings : public QObject {};

// A server that accepts connections and never reads from them: an upload to it stalls once
// the socket buffers are full.
class SilentServer {
public:
    SilentServer()
    {
        m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
        // Zeroed, so the port is 0 and the kernel picks a free one; getsockname() below reads the
        // choice back.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
        socklen_t length = sizeof address;
        ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length);
        m_port = ntohs(address.sin_port);
        ::listen(m_listener, 4);
        // Started last, once the socket is listening and the members the thread uses are set.
        m_thread = std::thread([this] {
            for (;;) {
                // Blocks until a client connects or the destructor shuts the listener down, which
                // makes accept() fail and ends the thread.
                const int connection = ::accept(m_listener, nullptr, nullptr);
                if (connection < 0)
                    return;
                // A small receive buffer fills quickly, so the sender stalls after little data.
                const int small = 4096;
                ::setsockopt(connection, SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
                // Only the server thread touches this list until it is joined, and the destructor
                // reads it after that, so it needs no lock.
                m_connections.push_back(connection);
            }
        });
    }
    // Order matters: shutting the listener down wakes the blocked accept(), the join waits for the
    // thread to leave, and only then are the client connections closed. Until that moment they
    // stay open, which is what keeps an upload stalled instead of failed.
    ~SilentServer()
    {
        ::shutdown(m_listener, SHUT_RDWR);
        ::close(m_listener);
        m_thread.join();
        for (const int connection : m_connections)
            ::close(connection);
    }
    QString url(const QString& endpoint) const { return QStringLiteral("http://127.0.0.1:%1/api/").arg(m_port) + endpoint; }

private:
    int m_listener = -1;
    int m_port = 0;
    std::thread m_thread;
    std::vector<int> m_connections;
};

// A server that keeps its first connection alive after one reply, then closes it on the next
// request without answering, as a server whose idle timeout crossed that request does. Every
// other request gets `{"status":1}`. It records each whole request body it read.
class DroppingServer {
public:
    // Same set-up as SilentServer: the kernel chooses the port, and the thread starts once the
    // socket listens.
    DroppingServer()
    {
        m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
        socklen_t length = sizeof address;
        ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length);
        m_port = ntohs(address.sin_port);
        ::listen(m_listener, 4);
        m_thread = std::thread([this] {
            // The index counts connections, and only the first one drops its second request.
            // Connections are served one after another; the next waits in the listen queue until
            // the current one has ended.
            for (int index = 0;; ++index) {
                const int connection = ::accept(m_listener, nullptr, nullptr);
                if (connection < 0)
                    return;
                // Published so that the destructor can wake a recv() blocked on this connection.
                m_open = connection;
                serve(connection, index == 0);
                // Cleared before the close, because the system may hand the same descriptor number
                // to something else afterwards.
                m_open = -1;
                ::close(connection);
            }
        });
    }
    ~DroppingServer()
    {
        // The client keeps its last connection alive: end it so the thread stops reading.
        if (const int open = m_open; open >= 0)
            ::shutdown(open, SHUT_RDWR);
        ::shutdown(m_listener, SHUT_RDWR);
        ::close(m_listener);
        m_thread.join();
    }
    QString url(const QString& endpoint) const { return QStringLiteral("http://127.0.0.1:%1/api/").arg(m_port) + endpoint; }
    // Returns a copy taken under the lock, since the server thread may still be adding bodies.
    std::vector<QByteArray> bodies() const
    {
        std::lock_guard lock(m_mutex);
        return m_bodies;
    }

private:
    // Reads one request; false when the connection ended first.
    bool readRequest(int connection, QByteArray& pending)
    {
        // A result of 0 means the client closed and a negative one is an error; both end the
        // connection for the caller.
        auto fill = [&] {
            char chunk[65536];
            const ssize_t n = ::recv(connection, chunk, sizeof chunk, 0);
            if (n <= 0)
                return false;
            pending.append(chunk, n);
            return true;
        };
        // Becomes the position of the blank line that ends the headers, which may take several
        // reads to arrive.
        qsizetype end = -1;
        while ((end = pending.indexOf("\r\n\r\n")) < 0)
            if (!fill())
                return false;
        // Stays 0 for a request without a Content-Length, which is then complete after its
        // headers.
        qint64 length = 0;
        for (const QByteArray& line : pending.left(end).split('\n'))
            if (line.toLower().startsWith("content-length:"))
                length = line.mid(15).trimmed().toLongLong();
        // The whole request is the headers up to end, four bytes of blank line and the body.
        while (pending.size() < end + 4 + length)
            if (!fill())
                return false;
        {
            // Recorded once the body is complete and before serve() decides whether to answer, so
            // a dropped request is in the list too.
            std::lock_guard lock(m_mutex);
            m_bodies.push_back(pending.mid(end + 4, length));
        }
        // Takes off only this request; bytes of a following one stay in pending for the next call.
        pending.remove(0, end + 4 + length);
        return true;
    }
    void serve(int connection, bool dropSecond)
    {
        static const QByteArray answer = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 12\r\n"
                                         "Connection: keep-alive\r\n\r\n{\"status\":1}";
        QByteArray pending;
        for (int request = 0; readRequest(connection, pending); ++request) {
            // The second request has been read in full by now. Returning without an answer makes
            // the thread close the connection, which is the drop the client sees.
            if (dropSecond && request == 1)
                return;
            ::send(connection, answer.constData(), size_t(answer.size()), MSG_NOSIGNAL);
        }
    }

    int m_listener = -1;
    int m_port = 0;
    // Written by the server thread and read by the destructor on the test's thread, hence atomic;
    // -1 means no connection is open.
    std::atomic<int> m_open{-1};
    std::thread m_thread;
    mutable std::mutex m_mutex;
    std::vector<QByteArray> m_bodies;
};

// Uploads `path` and records how the upload ended.
QCoro::Task<void> uploadRecording(QString url, QString path, std::optional<QString>* failure)
{
    // The url and path are copied into the coroutine's frame, but failure is only a pointer, so
    // its target must outlive the upload. It stays empty while the upload runs, which is how a
    // test tells "not finished" from either ending.
    try {
        co_await ApiHelper::multipartRequest(url, {.files = {path}});
        *failure = QStringLiteral("no failure");
    } catch (const ApiException& e) {
        *failure = e.message();
    }
}

class ServerCallTest : public ApiTest {
protected:
    // Controllers left in the registry are released and deleted while the base fixture is still
    // up. The explicit flush is needed because processEvents() does not carry out deferred deletes
    // posted at this level.
    void TearDown() override
    {
        Registry::instance().reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ApiTest::TearDown();
    }
};

} // namespace

// Separates the ways a call can end. A status of 0 in the JSON is a rejection that still carries
// its record, an HTTP 500 gives no record even with a well-formed body, and a body that is not the
// expected JSON is refused.
TEST_F(ServerCallTest, ACallGivesTheRecordOrSaysWhichFailure)
{
    ListOwner owner;
    const struct {
        const char* what;
        FakeReply reply;
        CallFailure::Kind kind;
        int status;
        bool hasRecord;
    } cases[] = {
        {"success", FakeReply::json(R"({"status":1,"names":["a","b"]})"), CallFailure::Kind::None, 200, true},
        {"the server says no", FakeReply::json(R"({"status":0,"message":"Busy"})"), CallFailure::Kind::Rejected, 200, true},
        {"an HTTP status", FakeReply::json(R"({"status":1})", 500), CallFailure::Kind::HttpStatus, 500, false},
        {"not JSON", FakeReply::text("<html>busy</html>"), CallFailure::Kind::Refused, 200, false},
        {"a JSON list", FakeReply::json("[1,2]"), CallFailure::Kind::Refused, 200, false},
        {"a refused type", FakeReply::json(R"({"status":1,"names":{"a":1}})"), CallFailure::Kind::Refused, 200, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        server.reply("POST", "names", c.reply);
        const auto reply = run(serverCall<NamesReply>(&owner, {.endpoint = QStringLiteral("names")}));
        EXPECT_EQ(reply.failure().kind, c.kind);
        EXPECT_EQ(reply.statusCode(), c.status);
        EXPECT_EQ(reply.hasRecord(), c.hasRecord);
        // Among these rows only a refused body counts as thrown; a rejection or an HTTP status is
        // an ordinary outcome.
        EXPECT_EQ(reply.threw(), c.kind == CallFailure::Kind::Refused);
        if (c.kind == CallFailure::Kind::Refused)
            EXPECT_FALSE(reply.errorText().isEmpty());
    }
    EXPECT_EQ(server.lastRequest().body, "{}") << "the default body is an empty object";

    connectivity.setKinds({ConnectionKind::None});
    const auto offline = run(serverCall<NamesReply>(&owner, {.endpoint = QStringLiteral("names")}));
    EXPECT_EQ(offline.failure().kind, CallFailure::Kind::NoNetwork);
    EXPECT_EQ(offline.errorText(), "Exception: No Internet Connection");
    connectivity.setKinds({ConnectionKind::Wifi});

    // An absolute url takes the place of the endpoint, which lets the call go to a port where
    // nobody listens.
    const auto unreachable = run(serverCall<NamesReply>(
        &owner, {.url = QStringLiteral("http://127.0.0.1:%1/api/names").arg(closedPort())}));
    EXPECT_EQ(unreachable.failure().kind, CallFailure::Kind::Exception);
    EXPECT_EQ(unreachable.errorText(), "Exception: Network Error");
    EXPECT_TRUE(unreachable.transportFailed());
}

// One reply serves two readers: its message sends the user to the login page, and the caller still
// gets the record with that message.
TEST_F(ServerCallTest, TheSessionCheckAndTheRecordShareOneReply)
{
    ListOwner owner;
    server.reply("POST", "names", FakeReply::json(R"({"status":0,"message":"User not authorised"})"));
    const auto reply = run(serverCall<NamesReply>(&owner, {.endpoint = QStringLiteral("names")}));
    EXPECT_TRUE(reply.isRejected());
    EXPECT_EQ(reply->message, "User not authorised");
    // The redirect is waited for, because it need not have happened by the time the call returns.
    ASSERT_TRUE(waitUntil([&] { return !redirect.replacements.isEmpty(); }));
    EXPECT_EQ(redirect.replacements, QStringList{"/login"});
}

// Runs both ways an owner can go. In each one the connection must close while the reply is still
// held back, which shows that the request was aborted and not merely ignored.
TEST_F(ServerCallTest, AnOwnerDestroyedOrRemovedWhileItsCallRunsIsUnwoundNotResumedAndTheRequestIsAborted)
{
    for (const bool removeOnly : {false, true}) {
        SCOPED_TRACE(removeOnly ? "removed from the registry" : "destroyed");
        server.clearRequests();
        const auto gate = std::make_shared<ReplyGate>();
        server.reply("POST", "names", FakeReply::json(R"({"status":1,"names":["late"]})").heldBy(gate));
        auto* owner = put(new ListOwner);
        // Turns null when the object is deleted, so the test can look at the owner afterwards
        // without touching freed memory.
        QPointer<ListOwner> watched(owner);
        startDetached(owner->load(), QStringLiteral("load"));
        ASSERT_TRUE(server.waitForRequests(1));
        EXPECT_TRUE(owner->isLoading.peek());
        // The server's count runs across both rounds, so each round waits for one more than it
        // found.
        const size_t closedBefore = server.closedByClient();
        if (removeOnly) {
            ASSERT_TRUE(bx::remove<ListOwner>());
            ASSERT_TRUE(watched) << "Qt deletes it later";
            EXPECT_FALSE(guard(owner)) << "but it counts as gone at once";
        } else {
            Registry::instance().reset();
            // data() is null if the reset has already destroyed the owner, and deleting null does
            // nothing.
            delete watched.data();
        }
        EXPECT_TRUE(server.waitForClosedByClient(closedBefore + 1)) << "the connection closes";
        // Released only after the connection has closed, so a late answer gets its chance to
        // resume the coroutine wrongly.
        gate->open();
        QCoreApplication::processEvents();
        // Only the removed owner still exists here; the destroyed one has nothing left to inspect.
        if (watched) {
            EXPECT_EQ(watched->resumed, 0) << "the continuation never ran";
            EXPECT_TRUE(watched->names.peek().isEmpty());
            EXPECT_FALSE(watched->isLoading.peek()) << "the unwound call's loading hold came down";
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(watched);
    }
    EXPECT_TRUE(linesWith(QStringLiteral("failed")).isEmpty()) << "an abandoned call logs nothing";
}

// Makes the replies arrive in reverse order: the first load is held at the gate while the second
// finishes.
TEST_F(ServerCallTest, TwoQuickLoadsShowOnlyTheSecondsRowsAndLoadingStaysUpForBoth)
{
    ListOwner owner;
    const auto gate = std::make_shared<ReplyGate>();
    // Used up by the first request; the second gets the standing reply registered below.
    server.replyOnce("POST", "names", FakeReply::json(R"({"status":1,"names":["first"]})").heldBy(gate));
    server.reply("POST", "names", FakeReply::json(R"({"status":1,"names":["second"]})"));
    startDetached(owner.load(), QStringLiteral("first"));
    ASSERT_TRUE(server.waitForRequests(1));
    startDetached(owner.load(), QStringLiteral("second"));
    // One resume at this point can only be the second load, as the gate still holds the first.
    ASSERT_TRUE(waitUntil([&] { return owner.resumed == 1; }));
    EXPECT_EQ(owner.names.peek(), QStringList{"second"});
    EXPECT_TRUE(owner.isLoading.peek()) << "the first load still runs";
    gate->open();
    // The older load resumes as well, so the rows are checked after it had its chance to replace
    // them.
    ASSERT_TRUE(waitUntil([&] { return owner.resumed == 2; }));
    EXPECT_EQ(owner.names.peek(), QStringList{"second"}) << "the older reply is dropped";
    EXPECT_FALSE(owner.isLoading.peek());
}

TEST_F(ServerCallTest, ASecondPressWhileASaveRunsSendsNothingAndTheFlagAlwaysComesDown)
{
    ListOwner owner;
    const auto gate = std::make_shared<ReplyGate>();
    server.reply("POST", "save", FakeReply::json(R"({"status":1})").heldBy(gate));
    startDetached(owner.save(false), QStringLiteral("first"));
    ASSERT_TRUE(server.waitForRequests(1));
    EXPECT_TRUE(owner.isSaving.peek());
    // These return at once without a request, because the first save still holds the flag. If they
    // did send, run() would wait on the same closed gate.
    run(owner.save(false));
    run(owner.save(false));
    gate->open();
    ASSERT_TRUE(waitUntil([&] { return !owner.isSaving.peek(); }));
    EXPECT_EQ(server.requestsTo("/api/save").size(), 1u);

    const struct {
        const char* what;
        FakeReply reply;
        bool throwAfter;
    } cases[] = {
        {"a failed save", FakeReply::json(R"({"status":0})", 500), false},
        {"an exception after the reply", FakeReply::json(R"({"status":1})"), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        server.reply("POST", "save", c.reply);
        // The exception thrown after the reply leaves through run(); it is expected here, and only
        // the state of the flag matters.
        try {
            run(owner.save(c.throwAfter));
        } catch (const std::runtime_error&) {
        }
        EXPECT_FALSE(owner.isSaving.peek());
        run(owner.save(false));
        EXPECT_FALSE(owner.isSaving.peek()) << "the next press goes out";
    }
    // One from the first part, plus two for each of the two cases: 1 + 2 × 2 = 5.
    EXPECT_EQ(server.requestsTo("/api/save").size(), 5u);
}

// Both controllers are registered as permanent, so what decides between them is the session mark
// alone.
TEST_F(ServerCallTest, SignOutRemovesSessionScopedControllersAndKeepsPermanentOnes)
{
    auto* session = put(new ListOwner, {}, /*permanent*/ true);
    QPointer<ListOwner> watched(session);
    put(new PermanentSettings, {}, true);
    SessionCleanup::clearControllers(SessionCleanup::Reason::SignOut);
    EXPECT_FALSE(isRegistered<ListOwner>());
    // The removed controller counts as gone at once, although Qt frees it only with the flush
    // below.
    EXPECT_TRUE(isGone(watched.data()));
    EXPECT_TRUE(isRegistered<PermanentSettings>());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(watched);
}

TEST_F(ServerCallTest, BadRepliesOnLoopbackFailOrComeBackWithTheirCode)
{
    // A gzip header over a body that is not gzip: a failure, not an empty success.
    server.reply("POST", "corrupt", FakeReply::json("this is not gzip").withHeader("Content-Encoding", "gzip"));
    const QString corrupt = failureOf(ApiHelper::request("POST", server.url("corrupt"), {.body = nlohmann::ordered_json::object()}));
    EXPECT_TRUE(corrupt.startsWith("Unknown Error: ")) << corrupt.toStdString();

    // A 307 and a 308 to a POST come back with their code; nothing reaches the other host.
    for (const int code : {307, 308}) {
        // The redirect points at the second local server, so a client that followed it would show
        // up in that server's request count.
        server.reply("POST", "moved", FakeReply::json("{}", code).withHeader("Location", gateway.url("elsewhere").toStdString()));
        const HttpReply moved = run(ApiHelper::request("POST", server.url("moved"), {.body = nlohmann::ordered_json{{"a", 1}}}));
        EXPECT_EQ(moved.statusCode, code);
        EXPECT_EQ(moved.header("location"), gateway.url("elsewhere"));
    }
    EXPECT_EQ(gateway.requestCount(), 0u);

    // A reply above the limit fails with its text, and the log holds none of its body. Sent as
    // bytes the server does not compress (a compressed one ends in the client's ratio check).
    log.clear();
    // 65 MiB of one letter. The call must end with the size message instead of handing back a
    // shortened body.
    server.reply("POST", "huge", FakeReply::text(std::string(65u * 1024 * 1024, 'x'), "application/octet-stream"));
    EXPECT_EQ(failureOf(ApiHelper::request("POST", server.url("huge"))), QString("Unknown Error: ") + ApiHelper::kReplyTooLarge);
    // Adds up the characters of all log lines. Even a small share of the body written to the log
    // would exceed the bound of 4,000.
    qsizetype logged = 0;
    for (const QString& line : log.texts())
        logged += line.size();
    EXPECT_LT(logged, 4000) << "what the log holds of the exchange, in characters";

    // The refused transfer is closed on the client's network thread after the call is over; a
    // last small exchange with the same server comes after that close, so the test does not end
    // with the refused connection still held there (it would be left to the end of the program).
    server.reply("POST", "after", FakeReply::json(R"({"status":1})"));
    EXPECT_EQ(run(ApiHelper::request("POST", server.url("after"))).statusCode, 200);
}

// Two checks on one stalled upload. The first runs for 800 real milliseconds and measures how busy
// the UI thread is; the second moves the request clock to find when the upload is given up.
TEST_F(ServerCallTest, AStalledUploadKeepsTheWindowPaintingAndTimesOutAfterThirtySecondsWithoutProgress)
{
    QTemporaryDir files;
    const QString photo = files.filePath("photo.jpg");
    {
        QFile file(photo);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        const QByteArray block(1024 * 1024, 'p');
        // 20 MiB, far more than the socket buffers hold, so the upload cannot finish against a
        // server that does not read.
        for (int i = 0; i < 20; ++i)
            file.write(block);
    }
    // The client's set-up on its first request (proxy and network lookups) is not the upload's.
    server.reply("POST", "warm", FakeReply::json(R"({"status":1})"));
    run(ApiHelper::request("POST", server.url("warm")));
    SilentServer silent;
    std::optional<QString> failure;
    startDetached(uploadRecording(silent.url("upload"), photo, &failure), QStringLiteral("upload"));

    // The event loop keeps turning while the body streams into a server that stopped reading:
    // between two ticks of a 5 ms timer the UI thread never works 50 ms. Its own CPU time is
    // measured, so that a busy machine that does not schedule the test counts for nothing.
    const auto threadCpuMs = [] {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return qint64(t.tv_sec) * 1000 + t.tv_nsec / 1'000'000;
    };
    QElapsedTimer sinceTick;
    qint64 lastCpu = threadCpuMs();
    qint64 longestWork = 0;
    qint64 longestGap = 0;
    int ticks = 0;
    QTimer ticker;
    ticker.setInterval(5);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        const qint64 cpu = threadCpuMs();
        // Work is the CPU time used since the last tick and is what the test limits. The gap is
        // wall-clock time, which also grows when the machine is busy, so it is only reported.
        longestWork = std::max(longestWork, cpu - lastCpu);
        longestGap = std::max(longestGap, sinceTick.restart());
        lastCpu = cpu;
        ++ticks;
    });
    sinceTick.start();
    ticker.start();
    QElapsedTimer watching;
    watching.start();
    while (watching.elapsed() < 800)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    ticker.stop();
    // Without this the check on the longest work could pass with no measurement, since it starts
    // at 0.
    EXPECT_GT(ticks, 10);
    RecordProperty("longest_ui_work_ms", int(longestWork));
    RecordProperty("longest_gap_ms", int(longestGap));
    std::printf("20 MB upload into a stalled server: %d ticks, longest UI-thread work %lld ms, longest gap %lld ms\n", ticks,
                static_cast<long long>(longestWork), static_cast<long long>(longestGap));
    EXPECT_LT(longestWork, 50) << "the most the UI thread worked between two ticks, in ms (longest wall-clock gap "
                               << longestGap << " ms)";
    EXPECT_FALSE(failure) << "no time has passed on the request clock";

    // 100 ms short of the limit, and the next step adds 200. For a limit of 30,000 ms the clock
    // stands at 29,900 and then at 30,100.
    clock.clock.advance(ApiHelper::kUploadStallMs - 100);
    QCoreApplication::processEvents();
    EXPECT_FALSE(failure) << "not before 30 s without progress";
    clock.clock.advance(200);
    // On a busy machine the kernel may still have taken bytes after the first advance, which
    // restarts the 30 s; the failure then comes one stall later.
    int laterStalls = 0;
    // Each round allows one real second for the failure to arrive and then adds one more stall.
    // The bound of five keeps a broken time-out from looping for ever.
    while (!waitUntil([&] { return failure.has_value(); }, 1000) && laterStalls < 5) {
        clock.clock.advance(ApiHelper::kUploadStallMs);
        ++laterStalls;
    }
    ASSERT_TRUE(failure.has_value()) << log.texts().join("\n").left(3000).toStdString();
    EXPECT_EQ(*failure, "Request Timed Out");
    EXPECT_LE(laterStalls, 1) << "the upload was still moving after the window test";
}

// The parser is kept between replies, so one huge reply could hold its memory for good. After a
// big reply the kept capacity must be within the bound, and after a small one it must not be zero.
TEST_F(ServerCallTest, TheReplyParserGivesBackTheMemoryOfABigReply)
{
    std::string big = "{\"rows\":[";
    // Each row takes 22 characters and nearly all add a comma, so the text comes to about 9.2
    // million bytes.
    for (int i = 0; i < 400'000; ++i)
        big += (i ? ",\"" : "\"") + std::string(20, 'r') + "\"";
    big += "]}";
    // Ignores the content: the test is about the memory of the parser and not about the record.
    struct Rows {
        static Rows fromJson(const simdjson::dom::element&) { return {}; }
    };
    bx::json::decodeReply<Rows>(std::string_view(big));
    EXPECT_LE(bx::json::detail::keptParserCapacity(), bx::json::detail::kKeptParserCapacity);
    bx::json::decodeReply<Rows>(std::string_view(R"({"rows":[]})"));
    EXPECT_GT(bx::json::detail::keptParserCapacity(), 0u) << "a small reply's parser is kept";
}

// The first call leaves a kept-alive connection, and the second goes out on it and is dropped
// unanswered. The client must then send that request again on a new connection, whole, and the
// caller must see only success.
TEST_F(ServerCallTest, ARequestOnAKeptAliveConnectionTheServerDroppedIsSentAgainWholeOnANewOne)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("photo.jpg"));
    // The bytes written below repeat only every 251 positions, so a body sent again from the wrong
    // place or cut short would not match.
    QByteArray photo(300 * 1024, '\0');
    for (qsizetype i = 0; i < photo.size(); ++i)
        photo[i] = char(i * 7 % 251);
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(photo);
    }
    struct Case {
        const char* name;
        bool upload;
    };
    for (const Case& c : {Case{"JSON body", false}, Case{"file upload", true}}) {
        SCOPED_TRACE(c.name);
        // New for each case, since a server drops a request only once, on its first connection.
        DroppingServer dropping;
        const auto first = run(serverCall<StatusReply>(nullptr, {.url = dropping.url(QStringLiteral("first"))}));
        ASSERT_TRUE(first.ok()) << first.errorText().toStdString();
        const auto second = c.upload
            ? run(serverUpload<StatusReply>(nullptr, {.parts = {.files = {path}}, .url = dropping.url(QStringLiteral("upload"))}))
            : run(serverCall<StatusReply>(nullptr, {.body = {{"name", "Asha"}}, .url = dropping.url(QStringLiteral("second"))}));
        EXPECT_TRUE(second.ok()) << "not \"Network Error\": " << second.errorText().toStdString();
        const std::vector<QByteArray> bodies = dropping.bodies();
        // Fatal, because the checks below index the list.
        ASSERT_EQ(bodies.size(), 3u) << "the first, the dropped one and the one sent again";
        EXPECT_EQ(bodies[1], bodies[2]) << "sent again from its start";
        if (c.upload)
            EXPECT_TRUE(bodies[2].contains(photo)) << "the file rewound";
        else
            EXPECT_EQ(bodies[2], QByteArray(R"({"name":"Asha"})"));
    }
}

namespace {
// Notes in `trace` when the frame that holds it is freed.
struct FreedMarker {
    // Shared with the test, so the marker can still write while its frame is being torn down and
    // the test can read the list afterwards.
    std::shared_ptr<QStringList> trace;
    ~FreedMarker() { trace->append(QStringLiteral("freed")); }
};

// Calls for nobody and records whether the call came back and when its frame was freed.
QCoro::Task<void> callRecording(QString url, std::shared_ptr<QStringList> trace)
{
    // A local of the coroutine, so it is destroyed with the frame whether the call returns or is
    // unwound. Its note shows that the frame did not leak.
    const FreedMarker marker{trace};
    const auto reply = co_await serverCall<StatusReply>(nullptr, {.url = url});
    trace->append(reply.ok() ? QStringLiteral("came back") : QStringLiteral("failed: ") + reply.errorText());
}
} // namespace

// Destroying an unfinished network reply must free the waiting coroutine without resuming it, and
// without an error in the log.
TEST_F(ServerCallTest, ACallWhoseReplyIsDestroyedUnfinishedUnwindsItsCallerWithoutAWord)
{
    const auto gate = std::make_shared<ReplyGate>();
    server.reply("POST", "slow", FakeReply::json(R"({"status":1})").heldBy(gate));
    auto trace = std::make_shared<QStringList>();
    startDetached(callRecording(server.url("slow"), trace), QStringLiteral("slow call"));
    ASSERT_TRUE(server.waitForRequests(1));
    // As when the program ends: the client goes, and its replies with it.
    QList<QNetworkReply*> replies;
    // Clients are looked up as children of the application, and their running replies as children
    // of each client.
    for (QNetworkAccessManager* client : QCoreApplication::instance()->findChildren<QNetworkAccessManager*>())
        replies += client->findChildren<QNetworkReply*>();
    // Exactly one, so the reply deleted below is certain to be the one the coroutine waits for.
    ASSERT_EQ(replies.size(), 1);
    delete replies.front();
    // Checked straight after the delete, with no events processed in between: the frame is freed
    // during the deletion, and neither "came back" nor "failed" was noted.
    EXPECT_EQ(*trace, QStringList{QStringLiteral("freed")});
    // The server may answer now, but nobody is waiting any more, so the trace must stay the same.
    gate->open();
    QCoreApplication::processEvents();
    EXPECT_EQ(*trace, QStringList{QStringLiteral("freed")});
    EXPECT_TRUE(linesWith(QStringLiteral("failed")).isEmpty());
}

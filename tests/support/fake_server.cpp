/*
 * Answers HTTP requests on loopback from scripts and records what arrived. A pool thread owns a
 * connection: it wraps the socket in a ConnectionStream, lets httplib parse a request from it, and
 * the catch-all handlers pass that to Impl::serve(). There the body is read, the request is
 * recorded and its script taken under one lock, and the delay and gate are waited out before the
 * response is filled. Test threads reach the same Impl, so its mutex guards the scripts and
 * records. Destruction sets the stopping flag first, which streams and waiting replies poll.
 */
#include "tests/support/fake_server.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <arpa/inet.h>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <netinet/in.h>
#include <optional>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <thread>
#include <utility>
#include <unistd.h>

namespace bx::test {

namespace {

// BX_TEST_SLOW_REPLIES_MS=<n> holds every reply back n ms more: the suite then meets the
// replies as a slow, busy machine gives them.
std::chrono::milliseconds extraReplyDelay()
{
    // Read once, at the first reply: changing the variable later in the process has no effect.
    // Unset, unparsable and negative values all give 0.
    static const std::chrono::milliseconds extra{std::max(0, qEnvironmentVariableIntValue("BX_TEST_SLOW_REPLIES_MS"))};
    return extra;
}

constexpr int kPollSliceMs = 50;
constexpr int kReadTimeoutMs = 5000;
constexpr int kWriteTimeoutMs = 5000;
constexpr int kKeepAliveTimeoutMs = 5000;
constexpr int kKeepAliveMaxRequests = 100;
// A connection keeps its thread while it idles between requests and while its reply is delayed or
// gated, so 16 can be open at once and a further one queues.
constexpr size_t kThreads = 16;

std::string upper(std::string s)
{
    // The cast matters: toupper() is undefined for a negative char, which a byte above 127 can be.
    for (char& c : s)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// Scripts and lookups by path both go through here, so "login?x=1", "login" and "/api/login" all
// name the same route, "/api/login".
std::string normalizedPath(const std::string& path)
{
    std::string p = path.substr(0, path.find('?'));
    return p.starts_with('/') ? p : "/api/" + p;
}

// Splits before decoding, so an encoded '&' or '=' stays part of its value. "a=1&&b&c=x+y" gives
// (a, 1), (b, empty) and (c, "x y"): empty items are skipped and '+' becomes a space.
std::vector<std::pair<std::string, std::string>> decodeUrlEncoded(const std::string& text)
{
    std::vector<std::pair<std::string, std::string>> out;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('&', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string item = text.substr(start, end - start);
        if (!item.empty()) {
            // Only the first '=' separates: "a=b=c" is key "a" with value "b=c". Without one,
            // substr(0, npos) makes the whole item the key.
            const size_t eq = item.find('=');
            const std::string key = item.substr(0, eq);
            const std::string value = eq == std::string::npos ? std::string() : item.substr(eq + 1);
            out.emplace_back(httplib::detail::decode_url(key, true), httplib::detail::decode_url(value, true));
        }
        // For the last item end is text.size(), so start moves past it and the loop ends.
        start = end + 1;
    }
    return out;
}

// Returns the first match for a repeated name. The pointer leads into `pairs` and lives no longer
// than that container stays unchanged.
template <typename Pairs>
const std::string* findValue(const Pairs& pairs, const std::string& name)
{
    for (const auto& [key, value] : pairs)
        if (key == name)
            return &value;
    return nullptr;
}

// The connection as the request parser sees it. Every wait is cut into short slices so that
// stopping the server ends idle, reading and writing connections alike within one slice.
class ConnectionStream final : public httplib::Stream {
public:
    // Borrows both arguments: the descriptor is closed by HttpServer::process_and_close_socket(),
    // and the flag must outlive the stream.
    ConnectionStream(int fd, const std::atomic<bool>& stopping) : m_fd(fd), m_stopping(stopping) {}

    // Buffered bytes count as readable without a poll, since they have already left the socket and
    // poll() would not report them.
    bool is_readable() const override { return m_pos < m_len || waitFor(POLLIN, kReadTimeoutMs); }
    bool is_writable() const override { return !m_dropped && waitFor(POLLOUT, kWriteTimeoutMs); }

    ssize_t read(char* ptr, size_t size) override
    {
        if (m_dropped)
            return -1;
        // The socket is touched only once the buffer is used up; otherwise a read could wait for
        // bytes the client has no reason to send.
        if (m_pos >= m_len) {
            if (!waitFor(POLLIN, kReadTimeoutMs))
                return -1;
            ssize_t n;
            do
                n = ::recv(m_fd, m_buffer, sizeof m_buffer, 0);
            while (n < 0 && errno == EINTR);
            // Zero is the peer's orderly end and a negative value an error; both go to the parser
            // as they are, with the buffer still empty.
            if (n <= 0)
                return n;
            m_pos = 0;
            m_len = size_t(n);
        }
        // May hand out less than was asked: with 30 bytes left and a size of 100 it returns 30 at
        // once, without waiting for more.
        const size_t n = std::min(size, m_len - m_pos);
        std::memcpy(ptr, m_buffer + m_pos, n);
        m_pos += n;
        return ssize_t(n);
    }

    ssize_t write(const char* ptr, size_t size) override
    {
        if (m_dropped || !waitFor(POLLOUT, kWriteTimeoutMs))
            return -1;
        ssize_t n;
        // MSG_NOSIGNAL turns a write to a closed connection into an error result; the default
        // SIGPIPE would end the whole test process. The result may also be a short count.
        do
            n = ::send(m_fd, ptr, size, MSG_NOSIGNAL);
        while (n < 0 && errno == EINTR);
        return n;
    }

    void get_remote_ip_and_port(std::string& ip, int& port) const override { address(&::getpeername, ip, port); }
    void get_local_ip_and_port(std::string& ip, int& port) const override { address(&::getsockname, ip, port); }
    socket_t socket() const override { return m_fd; }

    // Ends the connection without a reply: the peer sees it closed.
    void drop()
    {
        // Shuts down but does not close: the descriptor is closed once, at the end of
        // process_and_close_socket(). Closing it here too could hit a number the system has
        // already given to another connection.
        m_dropped = true;
        ::shutdown(m_fd, SHUT_RDWR);
    }
    bool dropped() const { return m_dropped; }
    // The client closed its end (nothing more to read, the stream ended).
    bool closedByPeer() const
    {
        if (m_dropped)
            return false;
        // The zero timeout makes this a glance, not a wait, so serve() can call it between its
        // slices.
        pollfd p{m_fd, short(POLLIN | POLLRDHUP), 0};
        if (::poll(&p, 1, 0) <= 0)
            return false;
        // A client that shut down just its sending side counts as closed too.
        if (p.revents & (POLLRDHUP | POLLHUP | POLLERR))
            return true;
        char byte;
        // Readable can mean data or end of stream, and a peek result of 0 tells them apart.
        // MSG_PEEK leaves a waiting byte in place for the next read().
        return ::recv(m_fd, &byte, 1, MSG_PEEK | MSG_DONTWAIT) == 0;
    }

    // A request sent right behind the previous one may already sit in the buffer, hence the check
    // before polling.
    bool waitForNextRequest() const { return m_pos < m_len || waitFor(POLLIN, kKeepAliveTimeoutMs); }

private:
    // With 5000 ms and slices of 50 ms this polls up to 100 times and looks at the stop flag
    // before each, so a stop is noticed after at most about one slice.
    bool waitFor(short events, int timeoutMs) const
    {
        for (int waited = 0; waited < timeoutMs; waited += kPollSliceMs) {
            if (m_stopping)
                return false;
            pollfd p{m_fd, events, 0};
            const int r = ::poll(&p, 1, kPollSliceMs);
            if (r > 0)
                return true; // also on hang-up or error: the next call reports it
            if (r < 0 && errno != EINTR)
                return false;
        }
        return false;
    }

    // Leaves `ip` and `port` as they were when the query fails or the address is not IPv4. The
    // query is a parameter because getpeername() and getsockname() share one signature.
    void address(int (*query)(int, sockaddr*, socklen_t*), std::string& ip, int& port) const
    {
        sockaddr_in addr{};
        socklen_t len = sizeof addr;
        if (query(m_fd, reinterpret_cast<sockaddr*>(&addr), &len) != 0 || addr.sin_family != AF_INET)
            return;
        char text[INET_ADDRSTRLEN] = {};
        ::inet_ntop(AF_INET, &addr.sin_addr, text, sizeof text);
        ip = text;
        port = ntohs(addr.sin_port);
    }

    int m_fd;
    const std::atomic<bool>& m_stopping;
    bool m_dropped = false;
    char m_buffer[16 * 1024];
    size_t m_pos = 0;
    size_t m_len = 0;
};

// Lets serve() reach the connection it is answering, which httplib does not pass to handlers. It
// is set just around process_request(), which runs the handler on this same thread.
thread_local ConnectionStream* t_connection = nullptr;

// httplib's server with our own connection loop, which gives a handler its socket (to drop
// it) and lets stop() end every connection at once.
class HttpServer final : public httplib::Server {
public:
    explicit HttpServer(const std::atomic<bool>& stopping) : m_stopping(stopping) {}

private:
    // Serves one connection from its first request to its close. The loop ends when no request
    // comes in time, a request fails, either side closes, a reply drops it, or 100 requests are
    // done.
    bool process_and_close_socket(socket_t sock) override
    {
        bool ok = true;
        {
            ConnectionStream connection(sock, m_stopping);
            for (int left = kKeepAliveMaxRequests; left > 0 && connection.waitForNextRequest(); --left) {
                bool closed = false;
                t_connection = &connection;
                // At the 100th request `left` is 1, which tells httplib to announce the close to
                // the client instead of offering to keep the connection.
                ok = process_request(connection, left == 1, closed, nullptr);
                t_connection = nullptr;
                if (!ok || closed || connection.dropped())
                    break;
            }
        }
        ::shutdown(sock, SHUT_RDWR);
        ::close(sock);
        return ok;
    }

    const std::atomic<bool>& m_stopping;
};

// What is scripted for one method and path. The three kinds stand side by side: `once` is used up
// from the front, while the handler and the standing reply stay for later requests.
struct Route {
    std::deque<FakeReply> once;
    FakeServer::Handler handler;
    std::optional<FakeReply> standing;
};

} // namespace

// State shared by the test's threads and the pool threads. `port` is set before the accept thread
// starts and not changed after, so it is read without the mutex.
struct FakeServer::Impl {
    // Atomic because the streams poll it without the mutex. Declared before `server`, which keeps
    // a reference to it.
    std::atomic<bool> stopping{false};
    HttpServer server{stopping};
    std::thread thread;
    int port = -1;

    // Guards routes, received, closedByClient and waitingAtGates. It is not recursive, so it must
    // not be held while a handler or the Qt event loop runs.
    mutable std::mutex mutex;
    mutable std::condition_variable changed; // a request arrived, or stopping
    std::map<std::pair<std::string, std::string>, Route> routes;
    std::vector<ReceivedRequest> received;
    size_t closedByClient = 0;
    // The gates the replies now waiting are held by, one entry per reply. Counted when asked,
    // so an opened gate stops counting at once, not when its reply's thread next looks.
    std::vector<std::shared_ptr<ReplyGate>> waitingAtGates;

    // `reader` is null for GET and OPTIONS; for the other methods it is the way to the body, which
    // httplib has not read yet.
    void serve(const httplib::Request& req, httplib::Response& res, const httplib::ContentReader* reader);
    // What answers `request`: a reply, or the handler that makes it. The caller holds `mutex`.
    struct Script {
        std::optional<FakeReply> reply;
        FakeServer::Handler handler;
    };
    Script scriptFor(const ReceivedRequest& request);
};

// ---- ReceivedRequest ----

bool CaseInsensitiveLess::operator()(const std::string& a, const std::string& b) const
{
    // Two names are equal when neither sorts before the other, so "Content-Type" and
    // "content-type" meet as one key. The unsigned parameters keep tolower() defined for bytes
    // above 127.
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](unsigned char x, unsigned char y) {
        return std::tolower(x) < std::tolower(y);
    });
}

std::string ReceivedRequest::header(const std::string& name) const
{
    const auto it = headers.find(name);
    return it == headers.end() ? std::string() : it->second;
}

bool ReceivedRequest::hasHeader(const std::string& name) const { return headers.count(name) > 0; }

std::string ReceivedRequest::queryParam(const std::string& name) const
{
    const std::string* v = findValue(query, name);
    return v ? *v : std::string();
}

bool ReceivedRequest::hasQueryParam(const std::string& name) const { return findValue(query, name) != nullptr; }

std::string ReceivedRequest::formField(const std::string& name) const
{
    const std::string* v = findValue(formFields, name);
    return v ? *v : std::string();
}

bool ReceivedRequest::hasFormField(const std::string& name) const { return findValue(formFields, name) != nullptr; }

// The pointer leads into this request's own parts. As lastRequest() returns a copy, keep that copy
// in a variable for as long as the part is used.
const MultipartPart* ReceivedRequest::part(const std::string& name) const
{
    for (const MultipartPart& p : parts)
        if (p.name == name)
            return &p;
    return nullptr;
}

std::vector<MultipartPart> ReceivedRequest::partsNamed(const std::string& name) const
{
    std::vector<MultipartPart> out;
    for (const MultipartPart& p : parts)
        if (p.name == name)
            out.push_back(p);
    return out;
}

nlohmann::ordered_json ReceivedRequest::json() const
{
    try {
        return nlohmann::ordered_json::parse(body);
    } catch (const nlohmann::json::exception& e) {
        // Names the request and quotes at most 200 bytes of the body, so a failing test shows what
        // was sent without flooding its output.
        throw std::runtime_error(method + " " + path + ": body is not JSON (" + e.what() + "): " + body.substr(0, 200));
    }
}

// ---- FakeReply ----

FakeReply FakeReply::json(std::string body, int status)
{
    FakeReply r;
    r.status = status;
    r.body = std::move(body);
    return r;
}

FakeReply FakeReply::text(std::string body, std::string contentType, int status)
{
    FakeReply r;
    r.status = status;
    r.body = std::move(body);
    r.contentType = std::move(contentType);
    return r;
}

FakeReply FakeReply::dropped()
{
    FakeReply r;
    r.dropConnection = true;
    return r;
}

// Changes a copy, as the other modifiers do, so calls can be chained and a base reply reused. The
// wait replaces an earlier one: 100 ms followed by 300 ms gives 300, not 400.
FakeReply FakeReply::withDelay(std::chrono::milliseconds wait) const
{
    FakeReply r = *this;
    r.delay = wait;
    return r;
}

// A gate does not replace a delay: with both set, the reply goes out when the time is over and the
// gate is open. Copies of the reply share the gate.
FakeReply FakeReply::heldBy(std::shared_ptr<ReplyGate> gate) const
{
    FakeReply r = *this;
    r.gate = std::move(gate);
    return r;
}

FakeReply FakeReply::withHeader(std::string name, std::string value) const
{
    FakeReply r = *this;
    r.headers.emplace_back(std::move(name), std::move(value));
    return r;
}

// ---- FakeServer ----

FakeServer::FakeServer() : d(std::make_unique<Impl>())
{
    HttpServer& s = d->server;
    s.new_task_queue = [] { return new httplib::ThreadPool(kThreads); };
    // One pattern takes every path, because the choice of reply is made in scriptFor() and not by
    // httplib's routing.
    s.Get(".*", [this](const httplib::Request& req, httplib::Response& res) { d->serve(req, res, nullptr); });
    s.Options(".*", [this](const httplib::Request& req, httplib::Response& res) { d->serve(req, res, nullptr); });
    // Handlers with a content reader get the body unread, so serve() can collect multipart parts
    // in the order they were sent.
    const auto withBody = [this](const httplib::Request& req, httplib::Response& res, const httplib::ContentReader& reader) {
        d->serve(req, res, &reader);
    };
    s.Post(".*", withBody);
    s.Put(".*", withBody);
    s.Patch(".*", withBody);
    s.Delete(".*", withBody);

    // Binding here, not on the thread, makes the port known and a failure throwable before the
    // constructor returns.
    d->port = s.bind_to_any_port("127.0.0.1");
    if (d->port <= 0)
        throw std::runtime_error("FakeServer: cannot listen on 127.0.0.1");
    d->thread = std::thread([this] { d->server.listen_after_bind(); });
    // stop() only works on a running server: wait until the accept loop runs.
    const QDeadlineTimer deadline(5000);
    while (!s.is_running() && !deadline.hasExpired())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

FakeServer::~FakeServer()
{
    {
        std::lock_guard lock(d->mutex);
        // Set under the mutex so that a reply which has just checked the flag, but does not sleep
        // yet, cannot miss the notification below.
        d->stopping = true;
    }
    d->changed.notify_all();
    d->server.stop();
    // The accept thread and the pool it runs use Impl, so they must end before Impl is destroyed.
    // The flag set above keeps this wait short.
    if (d->thread.joinable())
        d->thread.join();
}

int FakeServer::port() const { return d->port; }

// Ends in a slash, so url() expects its endpoint without a leading one: "login" gives
// ".../api/login".
QString FakeServer::baseUrl() const { return QStringLiteral("http://127.0.0.1:%1/api/").arg(d->port); }

QString FakeServer::url(const QString& endpoint) const { return baseUrl() + endpoint; }

void FakeServer::reply(const std::string& method, const std::string& path, FakeReply reply)
{
    std::lock_guard lock(d->mutex);
    // Replaces an earlier standing reply but leaves queued replies and the handler of the same
    // route, which still go first.
    d->routes[{upper(method), normalizedPath(path)}].standing = std::move(reply);
}

void FakeServer::replyOnce(const std::string& method, const std::string& path, FakeReply reply)
{
    std::lock_guard lock(d->mutex);
    d->routes[{upper(method), normalizedPath(path)}].once.push_back(std::move(reply));
}

void FakeServer::handle(const std::string& method, const std::string& path, Handler handler)
{
    std::lock_guard lock(d->mutex);
    d->routes[{upper(method), normalizedPath(path)}].handler = std::move(handler);
}

void FakeServer::clearScripts()
{
    // A request that has already taken its script keeps it, as scriptFor() hands replies and
    // handlers out by value.
    std::lock_guard lock(d->mutex);
    d->routes.clear();
}

std::vector<ReceivedRequest> FakeServer::requests() const
{
    std::lock_guard lock(d->mutex);
    // A copy, since server threads may append to the list as soon as the lock is gone.
    return d->received;
}

std::vector<ReceivedRequest> FakeServer::requestsTo(const std::string& path) const
{
    const std::string wanted = normalizedPath(path);
    std::lock_guard lock(d->mutex);
    std::vector<ReceivedRequest> out;
    for (const ReceivedRequest& r : d->received)
        if (r.path == wanted)
            out.push_back(r);
    return out;
}

size_t FakeServer::requestCount() const
{
    std::lock_guard lock(d->mutex);
    return d->received.size();
}

ReceivedRequest FakeServer::lastRequest() const
{
    std::lock_guard lock(d->mutex);
    if (d->received.empty())
        throw std::logic_error("FakeServer: no request has arrived");
    return d->received.back();
}

void FakeServer::clearRequests()
{
    std::lock_guard lock(d->mutex);
    // Later counts start from zero again, also for waitForRequests(). The number of closes seen in
    // closedByClient is not reset.
    d->received.clear();
}

size_t FakeServer::heldAtGate() const
{
    std::lock_guard lock(d->mutex);
    // Counts replies, not gates: three replies sharing one closed gate give 3, and 0 as soon as it
    // opens, even before their threads have left the list.
    return size_t(std::ranges::count_if(d->waitingAtGates, [](const auto& gate) { return !gate->isOpen(); }));
}

size_t FakeServer::closedByClient() const
{
    std::lock_guard lock(d->mutex);
    return d->closedByClient;
}

// Alternates a short sleep on `changed` with a round of Qt events, because the client whose close
// is awaited may itself need the event loop.
bool FakeServer::waitForClosedByClient(size_t count, int timeoutMs) const
{
    const QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        {
            std::unique_lock lock(d->mutex);
            // Checked before the deadline, so even a timeout of 0 reports closes that have already
            // happened.
            if (d->closedByClient >= count)
                return true;
            if (deadline.hasExpired())
                return false;
            d->changed.wait_for(lock, std::chrono::milliseconds(2));
        }
        // Runs with the mutex released: a slot called from here may use this server, and locking
        // again on the same thread would deadlock.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
}

// Works as waitForClosedByClient() does. `count` is the total since the start or the last
// clearRequests(), not the number still to come.
bool FakeServer::waitForRequests(size_t count, int timeoutMs) const
{
    const QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        {
            std::unique_lock lock(d->mutex);
            if (d->received.size() >= count)
                return true;
            if (deadline.hasExpired())
                return false;
            d->changed.wait_for(lock, std::chrono::milliseconds(2));
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
}

FakeServer::Impl::Script FakeServer::Impl::scriptFor(const ReceivedRequest& request)
{
    // The method's own route is tried first, then "*". A route with nothing left to give, such as
    // one whose queued replies are used up, falls through to the wildcard.
    for (const std::string& method : {upper(request.method), std::string("*")}) {
        const auto it = routes.find({method, request.path});
        if (it == routes.end())
            continue;
        Route& route = it->second;
        // With replyOnce(A) and reply(B) on one route, three requests get A, B and B.
        if (!route.once.empty()) {
            FakeReply r = std::move(route.once.front());
            route.once.pop_front();
            return {std::move(r), {}};
        }
        if (route.handler)
            return {std::nullopt, route.handler};
        // Copied, not moved, so the standing reply is there for the next request.
        if (route.standing)
            return {route.standing, {}};
    }
    // An empty script makes serve() answer 404.
    return {};
}

void FakeServer::Impl::serve(const httplib::Request& req, httplib::Response& res, const httplib::ContentReader* reader)
{
    ReceivedRequest r;
    r.method = req.method;
    r.path = req.path;
    r.target = req.target;
    // Taken from the raw target, which still has the parameters in the order they were sent,
    // repeated names included.
    if (const size_t q = req.target.find('?'); q != std::string::npos)
        r.query = decodeUrlEncoded(req.target.substr(q + 1));
    for (const auto& [name, value] : req.headers)
        r.headers.emplace(name, value);
    if (reader && req.is_multipart_form_data()) {
        (*reader)(
            [&](const httplib::MultipartFormData& part) {
                // Opens the part with empty content; the second callback then appends to the last
                // part, and may do so several times for a large one.
                r.parts.push_back({part.name, part.filename, part.content_type, {}});
                return true;
            },
            [&](const char* data, size_t length) {
                r.parts.back().content.append(data, length);
                return true;
            });
    } else if (reader) {
        (*reader)([&](const char* data, size_t length) {
            r.body.append(data, length);
            return true;
        });
    } else {
        r.body = req.body;
    }
    // A prefix match, so that a charset parameter after the type does not matter.
    if (r.header("Content-Type").starts_with("application/x-www-form-urlencoded"))
        r.formFields = decodeUrlEncoded(r.body);

    // A request is seen to arrive only with its script taken: a test that waits for it knows
    // which of the queued replies it got, whatever other requests the server reads meanwhile.
    Script script;
    {
        std::lock_guard lock(mutex);
        received.push_back(r);
        script = scriptFor(r);
    }
    changed.notify_all();

    FakeReply reply;
    try {
        // Called without the mutex, so a handler may query or script the server, and a slow one
        // does not hold up other requests. What it throws becomes a 500 below.
        if (script.handler)
            script.reply = script.handler(r);
        if (script.reply) {
            reply = std::move(*script.reply);
        } else {
            reply = FakeReply::json(nlohmann::json{{"status", 0}, {"message", "No reply scripted for " + r.method + " " + r.path}}.dump(),
                                    404);
        }
    } catch (const std::exception& e) {
        reply = FakeReply::json(nlohmann::json{{"status", 0}, {"message", std::string("Handler failed: ") + e.what()}}.dump(), 500);
    }

    reply.delay += extraReplyDelay();
    // A gate alone is enough to enter the wait, even with no delay.
    if (reply.delay.count() > 0 || reply.gate) {
        // Waits in slices, watching the client: one that closes the connection meanwhile is
        // counted and gets nothing.
        const auto until = std::chrono::steady_clock::now() + reply.delay;
        // Listed while it waits at its gate, until it leaves by any way.
        struct Held {
            Impl& impl;
            std::shared_ptr<ReplyGate> gate;
            Held(Impl& i, std::shared_ptr<ReplyGate> g) : impl(i), gate(std::move(g))
            {
                if (gate) {
                    std::lock_guard lock(impl.mutex);
                    impl.waitingAtGates.push_back(gate);
                }
            }
            ~Held()
            {
                if (!gate)
                    return;
                std::lock_guard lock(impl.mutex);
                // Replies sharing a gate have equal entries, so removing whichever is found first
                // still leaves one for each reply that waits.
                const auto at = std::ranges::find(impl.waitingAtGates, gate);
                if (at != impl.waitingAtGates.end())
                    impl.waitingAtGates.erase(at);
            }
            Held(const Held&) = delete;
            Held& operator=(const Held&) = delete;
        } held{*this, reply.gate};
        for (;;) {
            // With a delay of 300 ms, a gate opened at 100 ms lets the reply go at 300 ms, and one
            // opened at 900 ms lets it go shortly after 900.
            const bool delayOver = reply.delay.count() == 0 || std::chrono::steady_clock::now() >= until;
            const bool gateOpen = !reply.gate || reply.gate->isOpen();
            if ((delayOver && gateOpen) || stopping)
                break;
            if (t_connection && t_connection->closedByPeer()) {
                {
                    // The lock must end with this block: the return below runs ~Held(), which
                    // takes the same mutex.
                    std::lock_guard lock(mutex);
                    ++closedByClient;
                }
                changed.notify_all();
                t_connection->drop();
                return;
            }
            std::unique_lock lock(mutex);
            // Opening a gate notifies nobody, so the 5 ms limit is what gets it noticed. Other
            // notifications do not end the wait early, as the predicate looks at `stopping` alone.
            changed.wait_for(lock, std::chrono::milliseconds(5), [this] { return stopping.load(); });
        }
    }
    // After drop() the stream refuses writes, so the response httplib goes on to produce does not
    // reach the client.
    if (reply.dropConnection || stopping) {
        if (t_connection)
            t_connection->drop();
        return;
    }

    res.status = reply.status;
    res.body = std::move(reply.body);
    if (!reply.contentType.empty())
        res.set_header("Content-Type", reply.contentType);
    for (const auto& [name, value] : reply.headers) {
        // The response's own comparison decides whether a name is Content-Type, so "content-type"
        // replaces it too. Other names are added beside existing ones, which lets a reply carry
        // two Set-Cookie headers.
        const auto less = res.headers.key_comp();
        if (!less(name, "Content-Type") && !less("Content-Type", name))
            res.headers.erase(name); // an extra Content-Type replaces the reply's own
        res.headers.emplace(name, value);
    }
}

} // namespace bx::test

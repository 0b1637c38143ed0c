/*
 * Runs the server inside the test process and talks to it over loopback HTTP, while its callbacks
 * hand one-time codes back to the fixture. SetUp() starts it on a temporary folder; post() goes
 * through postRaw(), which sends a normal body with httplib and an oversized one through
 * rawExchange() and parsedReply(). Codes arrive in the onOtp callback and wait in a map under
 * m_mutex, so a sign-in has to call step1, then otpFor(), then verifyphone, whose answer holds the
 * token. countRows(), rows() and tables() skip HTTP and open the database file themselves.
 */
#include "standin_fixture.h"

#include "tools/standin-server/database.h"

#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <cerrno>

namespace bx::test {

void patient(httplib::Client& client)
{
    client.set_read_timeout(kPatienceSeconds, 0);
    client.set_write_timeout(kPatienceSeconds, 0);
}

void StandinFixture::SetUp()
{
    // A failure here returns before startServer(), and GoogleTest then skips the test body, so no
    // test runs with a null m_server.
    ASSERT_TRUE(m_dir.isValid());
    startServer();
}

// m_mutex and m_otps are declared after m_server and so are destroyed before it. The server has to
// be stopped here, while its onOtp callback can still use them.
void StandinFixture::TearDown() { stopServer(); }

std::string StandinFixture::dbPath() const { return m_dir.filePath(QStringLiteral("standin.db")).toStdString(); }

void StandinFixture::startServer(const std::function<void(standin::Options&)>& tweak)
{
    // The old server goes before the new one is built, so the two do not share the database file.
    // Codes and their count survive a restart.
    stopServer();
    standin::Options options;
    options.dbPath = dbPath();
    options.nowMs = [this] { return m_clock.nowMs(); };
    options.onOtp = [this](const std::string& target, const std::string& code) {
        // The test thread is waiting for its HTTP reply while this runs, so it runs on another
        // thread. A second code for a target replaces the first, yet the count still rises.
        std::lock_guard lock(m_mutex);
        m_otps[target] = code;
        ++m_otpCount;
    };
    options.log = [](const std::string&) {};
    // Runs after the defaults are set, so it can replace them, callbacks included.
    if (tweak)
        tweak(options);
    m_server = std::make_unique<standin::StandinServer>(options);
    m_seeded = m_server->seeded();
    m_server->start();
}

void StandinFixture::stopServer() { m_server.reset(); }

Answer StandinFixture::postRaw(const std::string& endpoint, const std::string& body, const std::string& contentType,
                               const std::string& authorization)
{
    // A body of exactly the limit still goes through httplib; one byte more takes the raw socket.
    if (body.size() > standin::Limits{}.bodyBytes) {
        const std::string reply = rawExchange(rawPost(endpoint, body, contentType, authorization));
        if (reply.empty())
            ADD_FAILURE() << "no reply from " << endpoint;
        return parsedReply(reply);
    }
    httplib::Client client("127.0.0.1", m_server->port());
    patient(client);
    httplib::Headers headers{{"Accept", "application/json"}, {"x-device", "windows"}, {"x-devicename", "Windows PC"}};
    if (!authorization.empty())
        headers.emplace("Authorization", authorization);
    const httplib::Result result = client.Post(("/api/" + endpoint).c_str(), headers, body, contentType.c_str());
    Answer answer;
    if (!result) {
        // Records the failure without stopping the test. The caller gets http 0 and a null body,
        // for which status() gives -1.
        ADD_FAILURE() << "no reply from " << endpoint << ": " << httplib::to_string(result.error());
        return answer;
    }
    answer.http = result->status;
    try {
        answer.body = Json::parse(result->body);
    } catch (const std::exception& e) {
        ADD_FAILURE() << endpoint << " replied with no JSON: " << result->body;
    }
    return answer;
}

Answer StandinFixture::post(const std::string& endpoint, const Json& body, const std::string& token)
{
    return postRaw(endpoint, body.dump(), "application/json", token.empty() ? std::string() : "Bearer " + token);
}

Answer StandinFixture::send(const std::string& method, const std::string& endpoint)
{
    httplib::Client client("127.0.0.1", m_server->port());
    patient(client);
    const httplib::Result result = client.send([&] {
        httplib::Request request;
        request.method = method;
        request.path = "/api/" + endpoint;
        return request;
    }());
    Answer answer;
    if (!result) {
        ADD_FAILURE() << "no reply to " << method << " " << endpoint;
        return answer;
    }
    answer.http = result->status;
    // With exceptions off, a reply that is no JSON gives a discarded value and no failure, so a
    // test can check the HTTP status alone.
    answer.body = Json::parse(result->body, nullptr, false);
    return answer;
}

std::string StandinFixture::otpFor(const std::string& target)
{
    std::lock_guard lock(m_mutex);
    const auto it = m_otps.find(target);
    if (it == m_otps.end()) {
        ADD_FAILURE() << "no OTP printed for " << target;
        return {};
    }
    return it->second;
}

int StandinFixture::otpCount() const
{
    std::lock_guard lock(m_mutex);
    return m_otpCount;
}

Answer StandinFixture::verifyMobile(const std::string& phone)
{
    const Answer sent = post("step1", {{"phoneno", phone}, {"countryCode", kIndia}});
    // An EXPECT, since the ASSERT macros return without a value and do not compile in a function
    // that returns one.
    EXPECT_EQ(sent.status(), 1) << sent.body.dump();
    return post("verifyphone", {{"phoneno", phone},
                                {"countryCode", kIndia},
                                {"otp", otpFor(target(phone))},
                                {"user_id", sent.body.value("user_id", 0)}});
}

std::string StandinFixture::signIn(const std::string& phone)
{
    const Answer verified = verifyMobile(phone);
    EXPECT_EQ(verified.status(), 1) << verified.body.dump();
    return verified.body["user_data"].value("userToken", "");
}

std::string StandinFixture::signUpGarage(const std::string& phone, const std::string& email)
{
    const std::string token = signIn(phone);
    const Json emailStep{{"username", "New Owner"}, {"email", email}};
    EXPECT_EQ(post("step2", emailStep, token).status(), 1);
    Json verify = emailStep;
    // The code for an email is filed under the bare address, while a phone's is filed under the
    // country code, a space and the number.
    verify["otp"] = otpFor(email);
    EXPECT_EQ(post("verifyemail", verify, token).status(), 1);
    const Answer saved = post("step3", {{"category_id", "1"}, {"sub_category_id", "1"}, {"currency", "₹"}}, token);
    EXPECT_EQ(saved.body.value("login_type", ""), "garage") << saved.body.dump();
    return token;
}

std::int64_t StandinFixture::countRows(const std::string& table)
{
    standin::Database db(dbPath());
    return db.queryInt("SELECT COUNT(*) FROM \"" + table + "\"");
}

std::vector<Json> StandinFixture::rows(const std::string& table)
{
    standin::Database db(dbPath());
    return db.query("SELECT * FROM \"" + table + "\" ORDER BY rowid");
}

std::vector<std::string> StandinFixture::tables()
{
    standin::Database db(dbPath());
    std::vector<std::string> names;
    for (const Json& row : db.query("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"))
        names.push_back(row["name"].get<std::string>());
    return names;
}

std::string rawPost(const std::string& endpoint, const std::string& body, const std::string& contentType,
                    const std::string& authorization)
{
    // No "Connection: close" is sent, so the server may keep the socket open; rawExchange()
    // therefore finds the end of the reply by its length.
    std::string request = "POST /api/" + endpoint + " HTTP/1.1\r\nHost: 127.0.0.1\r\nAccept: application/json\r\n";
    if (!authorization.empty())
        request += "Authorization: " + authorization + "\r\n";
    return request + "Content-Type: " + contentType + "\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\n\r\n" + body;
}

std::string rawExchange(int port, const std::string& request)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0)
        return {};
    timeval timeout{kPatienceSeconds, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(uint16_t(port));
    ::inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
    std::string reply;
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
        // Sends while nothing has come back; a reply that comes early (or the server closing)
        // ends the sending.
        char buffer[65536];
        for (size_t sent = 0; sent < request.size();) {
            pollfd ready{fd, POLLIN | POLLOUT, 0};
            // Readable is checked before writing, so an early refusal ends the sending even when
            // the socket could take more.
            if (::poll(&ready, 1, kPatienceSeconds * 1000) <= 0 || (ready.revents & (POLLIN | POLLERR | POLLHUP)))
                break;
            // MSG_NOSIGNAL turns a write to a closed connection into an error instead of a SIGPIPE
            // that would kill the test program. MSG_DONTWAIT sends what fits and goes back to
            // poll(), where an early reply is noticed.
            const ssize_t n = ::send(fd, request.data() + sent, request.size() - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
            if (n < 0 && errno == EAGAIN)
                continue;
            if (n <= 0)
                break;
            sent += size_t(n);
        }
        // One reply: its headers, then as many bytes as they announce.
        size_t wanted = std::string::npos;
        while (wanted == std::string::npos || reply.size() < wanted) {
            const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
            if (n <= 0)
                break;
            reply.append(buffer, size_t(n));
            const size_t end = reply.find("\r\n\r\n");
            if (wanted == std::string::npos && end != std::string::npos) {
                const size_t length = reply.find("Content-Length: ");
                // With the blank line found at offset 120 and "Content-Length: 35", wanted is 120
                // + 4 + 35 = 159. The name with its colon and space is 16 characters. A missing
                // header gives npos, which is not below end, so the body counts as empty.
                wanted = end + 4 + (length < end ? std::stoul(reply.substr(length + 16)) : 0);
            }
        }
    }
    ::close(fd);
    return reply;
}

Answer StandinFixture::parsedReply(const std::string& reply)
{
    Answer answer;
    // The prefix is nine characters long, so for "HTTP/1.1 413 ..." atoi starts at the digits and
    // stops at the space, giving 413. Any other start leaves http at 0.
    if (reply.starts_with("HTTP/1.1 "))
        answer.http = std::atoi(reply.c_str() + 9);
    const size_t end = reply.find("\r\n\r\n");
    if (end != std::string::npos)
        answer.body = Json::parse(reply.substr(end + 4), nullptr, false);
    return answer;
}

} // namespace bx::test

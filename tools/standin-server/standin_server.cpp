#include "tools/standin-server/standin_server.h"

#include "tools/standin-server/database.h"
#include "tools/standin-server/demo_data.h"
#include "tools/standin-server/endpoints.h"
#include "tools/standin-server/generic_resource.h"
#include "tools/standin-server/otp_store.h"
#include "tools/standin-server/request_keys.h"
#include "tools/standin-server/session_store.h"

#include <httplib.h>

#include <chrono>
#include <ctime>
#include <iostream>
#include <mutex>
#include <thread>

namespace standin {

namespace {

constexpr size_t kMaxBodyBytes = 32 * 1024 * 1024;
constexpr size_t kEchoLimit = 80; // characters of a request's path echoed in an error

std::int64_t systemNowMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

Options completed(Options options)
{
    if (!options.nowMs)
        options.nowMs = systemNowMs;
    if (!options.onOtp)
        options.onOtp = [](const std::string& target, const std::string& code) {
            std::cout << "OTP for " << target << ": " << code << std::endl;
        };
    if (!options.log)
        options.log = [](const std::string& line) { std::cerr << line << std::endl; };
    return options;
}

std::string dumped(const Json& body)
{
    // Text that came in as form fields may not be UTF-8; replace rather than fail the reply.
    return body.dump(-1, ' ', false, Json::error_handler_t::replace);
}

void answer(httplib::Response& res, const Reply& reply)
{
    res.status = reply.httpStatus;
    res.set_content(dumped(reply.body), "application/json");
}

// The request's keys: multipart text fields, a URL-encoded form, or a JSON object. The
// client sends the JSON literal null for a POST without parameters.
void readBody(const httplib::Request& req, Call& call)
{
    if (req.is_multipart_form_data()) {
        for (const auto& [name, part] : req.files) {
            if (part.filename.empty())
                call.body[name] = part.content;
            else
                call.files.push_back({name, part.filename, part.content_type, part.content});
        }
        return;
    }
    if (lowerCased(req.get_header_value("Content-Type")).starts_with("application/x-www-form-urlencoded")) {
        httplib::Params fields;
        httplib::detail::parse_query_text(req.body, fields);
        for (const auto& [name, value] : fields)
            call.body[name] = value;
        return;
    }
    const std::string text = trimmed(req.body);
    if (text.empty() || text == "null")
        return;
    Json parsed;
    try {
        parsed = Json::parse(text);
    } catch (const Json::exception&) { // a syntax error, or a number beyond a double
        throw BadRequest("Malformed JSON in the request body.");
    }
    if (!parsed.is_object())
        throw BadRequest("The request body must be a JSON object.");
    call.body = std::move(parsed);
}

} // namespace

Reply Reply::success(const std::string& message)
{
    Reply reply;
    reply.body["status"] = 1;
    reply.body["message"] = message;
    return reply;
}

Reply Reply::refusal(const std::string& message, int httpStatus)
{
    Reply reply;
    reply.httpStatus = httpStatus;
    reply.body["status"] = 0;
    reply.body["message"] = message;
    return reply;
}

std::string timestampText(std::int64_t msSinceEpoch)
{
    const std::time_t seconds = std::time_t(msSinceEpoch / 1000);
    std::tm parts{};
    gmtime_r(&seconds, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &parts);
    return text;
}

std::int64_t Backend::nowMs() const { return options.nowMs(); }

std::string Backend::timestamp() const { return timestampText(nowMs()); }

bool isLoopbackHost(const std::string& host)
{
    return host == "127.0.0.1" || host == "localhost" || host == "::1";
}

struct StandinServer::Impl {
    explicit Impl(Options o)
        : options(completed(std::move(o))), db(options.dbPath),
          otps(options.otpTtlMs, options.otpMaxAttempts, options.nowMs), sessions(db),
          backend{db, otps, sessions, options}
    {
    }

    Options options;
    Database db;
    OtpStore otps;
    SessionStore sessions;
    Backend backend;
    bool seeded = false;
    EndpointTable endpoints;

    std::mutex mutex; // one request at a time touches the database and the stores
    httplib::Server http;
    std::thread thread;
    int port = 0;

    void serve(const httplib::Request& req, httplib::Response& res);
    Reply dispatch(const httplib::Request& req, const Endpoint& endpoint);
};

Reply StandinServer::Impl::dispatch(const httplib::Request& req, const Endpoint& endpoint)
{
    Call call(backend);
    call.header = [&req](const std::string& name) { return req.get_header_value(name.c_str()); };
    try {
        readBody(req, call);
        std::lock_guard lock(mutex);
        if (endpoint.access == Access::SignedIn) {
            const std::optional<Session> session = sessions.find(req.get_header_value("Authorization"));
            if (!session)
                return Reply::refusal("Not Authorized");
            call.userId = session->userId;
            call.tokenHash = session->tokenHash;
        }
        return endpoint.handler(call);
    } catch (const BadRequest& e) {
        return Reply::refusal(e.what(), e.httpStatus());
    } catch (const Refusal& e) {
        return Reply::refusal(e.what());
    } catch (const std::exception& e) {
        options.log("error in " + req.path + ": " + e.what());
        return Reply::refusal("Internal server error", 500);
    }
}

void StandinServer::Impl::serve(const httplib::Request& req, httplib::Response& res)
{
    static const std::string root = "/api/";
    Reply reply;
    const auto found = req.path.starts_with(root) ? endpoints.find(req.path.substr(root.size())) : endpoints.end();
    if (found == endpoints.end()) {
        reply = Reply::refusal("Unknown endpoint: " + req.path.substr(0, kEchoLimit), 404);
    } else if (req.method != "POST") {
        reply = Reply::refusal("Method not allowed; use POST", 405);
        res.set_header("Allow", "POST");
    } else {
        reply = dispatch(req, found->second);
    }
    answer(res, reply);
    const auto status = reply.body.find("status");
    options.log(req.method + " " + req.path.substr(0, kEchoLimit) + " -> " + std::to_string(reply.httpStatus) +
                " status " + (status != reply.body.end() ? status->dump() : std::string("-")));
}

StandinServer::StandinServer(Options options)
{
    if (!isLoopbackHost(options.host) && !options.allowNonLoopback)
        throw std::runtime_error("refusing to listen on " + options.host +
                                 " (only loopback without --allow-non-loopback)");
    if (options.dbPath.empty())
        throw std::runtime_error("no database file given");
    d = std::make_unique<Impl>(std::move(options));
    d->seeded = prepareDatabase(d->db, d->backend.timestamp());
    addSignInEndpoints(d->endpoints);
    addAccountEndpoints(d->endpoints);
    addDemoResources(d->endpoints);
}

StandinServer::~StandinServer() { stop(); }

EndpointTable& StandinServer::endpoints() { return d->endpoints; }

bool StandinServer::seeded() const { return d->seeded; }

int StandinServer::start()
{
    httplib::Server& http = d->http;
    http.set_payload_max_length(kMaxBodyBytes);
    http.set_keep_alive_timeout(1); // so stopping never waits long for an idle client
    const auto handler = [this](const httplib::Request& req, httplib::Response& res) { d->serve(req, res); };
    // Every path and method reaches serve(), which answers unknown ones with JSON.
    http.Get(".*", handler);
    http.Post(".*", handler);
    http.Put(".*", handler);
    http.Patch(".*", handler);
    http.Delete(".*", handler);
    http.Options(".*", handler);
    if (d->options.port == 0)
        d->port = http.bind_to_any_port(d->options.host);
    else
        d->port = http.bind_to_port(d->options.host, d->options.port) ? d->options.port : -1;
    if (d->port <= 0)
        throw std::runtime_error("cannot listen on " + d->options.host + ":" + std::to_string(d->options.port));
    d->thread = std::thread([this] { d->http.listen_after_bind(); });
    // stop() only reaches a server whose accept loop runs.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!http.is_running() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (!http.is_running()) {
        http.stop();
        d->thread.join();
        throw std::runtime_error("the server did not start listening");
    }
    return d->port;
}

void StandinServer::stop()
{
    if (!d || !d->thread.joinable())
        return;
    d->http.stop();
    d->thread.join();
}

int StandinServer::port() const { return d->port; }

std::string StandinServer::baseUrl() const
{
    const std::string host = d->options.host.find(':') != std::string::npos ? "[" + d->options.host + "]"
                                                                            : d->options.host;
    return "http://" + host + ":" + std::to_string(d->port) + "/api/";
}

} // namespace standin

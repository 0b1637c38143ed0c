#include "tools/standin-server/standin_server.h"

#include "tools/standin-server/account_group_endpoints.h"
#include "tools/standin-server/entry_form_endpoints.h"
#include "tools/standin-server/entry_list_endpoints.h"
#include "tools/standin-server/database.h"
#include "tools/standin-server/demo_data.h"
#include "tools/standin-server/endpoints.h"
#include "tools/standin-server/generic_resource.h"
#include "tools/standin-server/job_card_seed.h"
#include "tools/standin-server/otp_store.h"
#include "tools/standin-server/pdfimp_endpoints.h"
#include "tools/standin-server/request_keys.h"
#include "tools/standin-server/session_store.h"

#include <httplib.h>
#include <sys/socket.h>

#include <chrono>
#include <ctime>
#include <iostream>
#include <memory>
#include <mutex>
#include <thread>

namespace standin {

namespace {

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
    if (!reply.fileContentType.empty())
        return res.set_content(reply.fileBytes, reply.fileContentType);
    res.set_content(dumped(reply.body), "application/json");
}

// A path as it may appear in a reply or a log line: cut short, control characters shown as
// '?', so a request cannot forge lines of the log.
std::string echoed(const std::string& path)
{
    std::string out = path.substr(0, kEchoLimit);
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            c = '?';
    return out;
}

// The words of a refusal the HTTP library makes before any endpoint sees the request.
std::string libraryRefusalText(int status)
{
    switch (status) {
    case 400:
        return "Bad request: the request line or its headers cannot be read.";
    case 404:
        return "Not found.";
    case 413:
        return "The request body is too large.";
    case 414:
        return "The request address is too long.";
    case 416:
        return "The requested range cannot be served.";
    default:
        break;
    }
    return status >= 500 ? "Internal server error" : "The request was refused.";
}

// Whether no array or object in `text` lies deeper than `limit`. A linear scan outside
// strings, run before the parser so a deep body costs no more than its reading.
bool nestingWithin(std::string_view text, int limit)
{
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : text) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limit)
                return false;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return true;
}

size_t utf8Length(const std::string& text)
{
    size_t n = 0;
    for (const char c : text)
        n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return n;
}

// The body as it came: kept up to `limit` bytes. A body announced beyond the limit is not read
// at all (`unread`): the refusal goes out at once and the connection closes. One that turns out
// too large while it is read (no length announced) is read on and dropped, so the connection
// stays in step for its next request, up to drainBytes, where reading stops (`unread` again).
struct RawBody {
    std::string text;
    std::vector<httplib::MultipartFormData> parts;
    bool multipart = false;
    bool tooLarge = false;
    bool tooManyParts = false;
    bool unreadable = false;
    bool unread = false;
};

bool announcedBeyondLimit(const httplib::Request& req, const Limits& limits)
{
    const size_t limit = req.is_multipart_form_data() ? limits.multipartBytes : limits.bodyBytes;
    return req.has_header("Content-Length") && req.get_header_value<uint64_t>("Content-Length") > limit;
}

// Reads and drops a body, up to drainBytes and until `deadline`; false when it stopped before
// the end.
bool dropBody(const httplib::Request& req, const httplib::ContentReader& reader, const Limits& limits,
              std::chrono::steady_clock::time_point deadline = std::chrono::steady_clock::time_point::max())
{
    size_t total = 0;
    const auto drop = [&](const char*, size_t length) {
        return (total += length) <= limits.drainBytes && std::chrono::steady_clock::now() < deadline;
    };
    if (req.is_multipart_form_data())
        return reader([](const httplib::MultipartFormData&) { return true; }, drop);
    return reader(drop);
}

// Reads and drops a body that will not be used (a refusal made before reading it). Returns
// false when the body is left unread, or partly read, so the connection must close.
bool drain(const httplib::Request& req, const httplib::ContentReader& reader, const Limits& limits)
{
    return !announcedBeyondLimit(req, limits) && dropBody(req, reader, limits);
}

// A reply after which the connection closes, its body left unread: the next bytes on it are
// no request. The library closes a connection whose reply fails to write, so the reply's
// provider writes it whole and then reports a failure. Before that it reads and drops what the
// client still sends, for a short while: a socket closed with unread input is reset, and a
// client that sends all its body before it reads (as many do) would lose the reply it has not
// read yet. A client that reads while it sends has the reply at once and stops.
void answerThenClose(httplib::Response& res, const Reply& reply, const httplib::Request& req,
                     const httplib::ContentReader* reader, const Limits& limits)
{
    res.status = reply.httpStatus;
    res.set_header("Connection", "close");
    auto text = std::make_shared<const std::string>(dumped(reply.body));
    std::optional<httplib::ContentReader> rest;
    if (reader)
        rest = *reader; // reads from the connection, which outlives the reply
    res.set_content_provider(text->size(), "application/json",
                             [text, rest, &req, limits](size_t, size_t, httplib::DataSink& sink) {
                                 if (sink.write(text->data(), text->size()) && rest)
                                     dropBody(req, *rest, limits,
                                              std::chrono::steady_clock::now() +
                                                  std::chrono::milliseconds(limits.lingerMs));
                                 return false;
                             });
}

RawBody readRaw(const httplib::Request& req, const httplib::ContentReader& reader, const Limits& limits)
{
    RawBody body;
    body.multipart = req.is_multipart_form_data();
    const size_t limit = body.multipart ? limits.multipartBytes : limits.bodyBytes;
    if (announcedBeyondLimit(req, limits)) {
        body.tooLarge = true; // known before a byte is read
        body.unread = true;
        return body;
    }
    size_t total = 0;
    const auto keep = [&](std::string& into, const char* data, size_t length) {
        total += length;
        if (total > limit)
            body.tooLarge = true;
        if (!body.tooLarge && !body.tooManyParts)
            into.append(data, length);
        if (total > limits.drainBytes)
            body.unread = true;
        return !body.unread;
    };
    bool ok = false;
    if (body.multipart) {
        std::string dropped;
        ok = reader(
            [&](const httplib::MultipartFormData& part) {
                if (body.parts.size() >= limits.multipartParts)
                    body.tooManyParts = true;
                else
                    body.parts.push_back(part);
                return true;
            },
            [&](const char* data, size_t length) {
                dropped.clear();
                return keep(body.tooManyParts || body.parts.empty() ? dropped : body.parts.back().content, data, length);
            });
    } else {
        ok = reader([&](const char* data, size_t length) { return keep(body.text, data, length); });
    }
    if (!ok && !body.tooLarge && !body.tooManyParts)
        body.unreadable = true;
    return body;
}

// The request's keys: multipart text fields, a URL-encoded form, or a JSON object. The
// client sends the JSON literal null for a POST without parameters.
void parseBody(const httplib::Request& req, RawBody& raw, const Limits& limits, Call& call)
{
    if (raw.tooLarge)
        throw BadRequest("The request body is too large.", 413);
    if (raw.tooManyParts)
        throw BadRequest("The request has too many parts.", 413);
    if (raw.unreadable)
        throw BadRequest("The request body cannot be read.");
    if (raw.multipart) {
        for (httplib::MultipartFormData& part : raw.parts) {
            if (part.filename.empty())
                call.body[part.name] = std::move(part.content);
            else
                call.files.push_back({part.name, part.filename, part.content_type, std::move(part.content)});
        }
        return;
    }
    if (lowerCased(req.get_header_value("Content-Type")).starts_with("application/x-www-form-urlencoded")) {
        httplib::Params fields;
        httplib::detail::parse_query_text(raw.text, fields);
        for (const auto& [name, value] : fields)
            call.body[name] = value;
        return;
    }
    const std::string text = trimmed(raw.text);
    if (text.empty() || text == "null")
        return;
    if (!nestingWithin(text, limits.jsonDepth))
        throw BadRequest("The request body is nested too deeply.");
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

// Checks every endpoint shares, made before a handler sees the keys.
void checkCommonKeys(const Call& call, const Limits& limits)
{
    const auto search = call.body.find("search");
    if (search != call.body.end() && search->is_string() &&
        utf8Length(search->get_ref<const std::string&>()) > limits.searchChars)
        throw Refusal("The search text is too long (at most " + std::to_string(limits.searchChars) + " characters).");
    // SQLite's LIKE stops at a NUL, so "a\0b" would match every row starting "a".
    if (search != call.body.end() && search->is_string() && search->get_ref<const std::string&>().find('\0') != std::string::npos)
        throw Refusal("The search text must not hold a NUL character.");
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
          otps(options.otp, options.nowMs), sessions(db),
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
    int listener = -1; // the listening socket, once bound

    // Every request with a body comes here; its body is read only once the endpoint, the
    // method and the session allow it, and then within the limits.
    void serve(const httplib::Request& req, httplib::Response& res, const httplib::ContentReader* reader);
    // `bodyLeftUnread`: the reply must close the connection.
    Reply dispatch(const httplib::Request& req, const Endpoint& endpoint, const httplib::ContentReader* reader,
                   bool& bodyLeftUnread);
    void logged(const httplib::Request& req, const Reply& reply);
};

Reply StandinServer::Impl::dispatch(const httplib::Request& req, const Endpoint& endpoint,
                                    const httplib::ContentReader* reader, bool& bodyLeftUnread)
{
    const Limits& limits = options.limits;
    Call call(backend);
    call.header = [&req](const std::string& name) { return req.get_header_value(name.c_str()); };
    try {
        if (endpoint.access == Access::SignedIn) {
            std::optional<Session> session;
            {
                std::lock_guard lock(mutex);
                session = sessions.find(req.get_header_value("Authorization"));
            }
            if (!session) {
                bodyLeftUnread = reader && !drain(req, *reader, limits);
                return Reply::refusal("Not Authorized");
            }
            call.userId = session->userId;
            call.tokenHash = session->tokenHash;
        }
        RawBody raw;
        if (reader)
            raw = readRaw(req, *reader, limits);
        bodyLeftUnread = raw.unread;
        parseBody(req, raw, limits, call);
        checkCommonKeys(call, limits);
        std::lock_guard lock(mutex);
        return endpoint.handler(call);
    } catch (const BadRequest& e) {
        return Reply::refusal(e.what(), e.httpStatus());
    } catch (const Refusal& e) {
        return Reply::refusal(e.what());
    } catch (const std::exception& e) {
        options.log("error in " + echoed(req.path) + ": " + e.what());
        return Reply::refusal("Internal server error", 500);
    }
}

void StandinServer::Impl::serve(const httplib::Request& req, httplib::Response& res,
                                const httplib::ContentReader* reader)
{
    static const std::string root = "/api/";
    if (req.method == "GET" && !reader) {
        std::optional<std::string> pdf;
        {
            std::lock_guard lock(mutex);
            pdf = invoicePdf(db, req.path);
        }
        if (pdf) {
            res.set_content(*pdf, "application/pdf");
            options.log("GET " + echoed(req.path) + " -> 200 pdf");
            return;
        }
        if (const auto image = garageImageFile(req.path)) {
            res.set_content(image->first, image->second);
            options.log("GET " + echoed(req.path) + " -> 200 image");
            return;
        }
        if (const auto sample = sampleFile(req.path)) {
            res.set_content(sample->first, sample->second);
            options.log("GET " + echoed(req.path) + " -> 200 sample");
            return;
        }
        std::optional<PlainReply> plain;
        {
            std::lock_guard lock(mutex);
            plain = cardActionGet(db, sessions, req.path, req.get_header_value("Authorization"));
            if (!plain)
                plain = attendanceExportGet(sessions, req.path, req.get_param_value("format"), req.get_header_value("Authorization"));
            if (!plain)
                plain = voucherExportGet(db, sessions, req.path, std::map<std::string, std::string>(req.params.begin(), req.params.end()),
                                         req.get_header_value("Authorization"));
            if (!plain)
                plain = entryFormExportGet(db, sessions, req.path, std::map<std::string, std::string>(req.params.begin(), req.params.end()), req.get_header_value("Authorization"));
            if (!plain)
                plain = commissionInvoiceGet(db, sessions, req.path, req.get_header_value("Authorization"));
            if (!plain)
                plain = workReportInvoiceGet(db, sessions, req.path, req.get_header_value("Authorization"));
            if (!plain)
                plain = duePaymentExportGet(db, sessions, req.path, std::map<std::string, std::string>(req.params.begin(), req.params.end()),
                                            req.get_header_value("Authorization"));
            if (!plain)
                plain = accountGroupExportGet(db, sessions, req.path, std::map<std::string, std::string>(req.params.begin(), req.params.end()),
                                              req.get_header_value("Authorization"));
            if (!plain)
                plain = ledgerExportGet(sessions, req.path, req.get_header_value("Authorization"));
            if (!plain)
                plain = accountReportGet(db, sessions, req.path, std::map<std::string, std::string>(req.params.begin(), req.params.end()),
                                         req.get_header_value("Authorization"));
            if (!plain)
                plain = dayBookExportGet(db, sessions, req.path, std::map<std::string, std::string>(req.params.begin(), req.params.end()),
                                         req.get_header_value("Authorization"));
        }
        if (plain) {
            res.status = plain->httpStatus;
            res.set_content(plain->body, plain->contentType);
            options.log("GET " + echoed(req.path) + " -> " + std::to_string(plain->httpStatus));
            return;
        }
    }
    Reply reply;
    bool bodyLeftUnread = false;
    const auto found = req.path.starts_with(root) ? endpoints.find(req.path.substr(root.size())) : endpoints.end();
    if (found == endpoints.end() || req.method != "POST") {
        bodyLeftUnread = reader && !drain(req, *reader, options.limits);
        if (found == endpoints.end()) {
            reply = Reply::refusal("Unknown endpoint: " + echoed(req.path), 404);
        } else {
            reply = Reply::refusal("Method not allowed; use POST", 405);
            res.set_header("Allow", "POST");
        }
    } else {
        reply = dispatch(req, found->second, reader, bodyLeftUnread);
    }
    if (bodyLeftUnread)
        answerThenClose(res, reply, req, reader, options.limits);
    else
        answer(res, reply);
    logged(req, reply);
}

void StandinServer::Impl::logged(const httplib::Request& req, const Reply& reply)
{
    const auto status = reply.body.find("status");
    options.log(echoed(req.method) + " " + echoed(req.path) + " -> " + std::to_string(reply.httpStatus) + " status " +
                (status != reply.body.end() ? status->dump() : std::string("-")));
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
    addLookupEndpoints(d->endpoints);
    addChangeEndpoints(d->endpoints);
    addJobSheetEndpoints(d->endpoints);
    addJobCardSaveEndpoints(d->endpoints);
    addCatalogueEndpoints(d->endpoints);
    addAmcEndpoints(d->endpoints);
    addProfileEndpoints(d->endpoints);
    addDemoResources(d->endpoints);
    addHomeEndpoints(d->endpoints);
    addHistoryEndpoints(d->endpoints);
    addCustomerHomeEndpoints(d->endpoints);
    addBranchEndpoints(d->endpoints);
    addAssignmentEndpoints(d->endpoints);
    addJobCardPageEndpoints(d->endpoints);
    addCustomerPickerEndpoints(d->endpoints);
    addPickerSheetEndpoints(d->endpoints);
    addCardActionEndpoints(d->endpoints);
    addInfoEndpoints(d->endpoints);
    addFirstScreenEndpoints(d->endpoints);
    addModeSwitchEndpoints(d->endpoints);
    addSelectionCardEndpoints(d->endpoints);
    addBookingEndpoints(d->endpoints);
    addCustomerScreenEndpoints(d->endpoints);
    addVehicleEndpoints(d->endpoints);
    addEmployeeMasterEndpoints(d->endpoints);
    addCommissionRuleEndpoints(d->endpoints);
    addAttendanceEndpoints(d->endpoints);
    addVehicleScreenEndpoints(d->endpoints);
    addDuePaymentEndpoints(d->endpoints);
    addVoucherEndpoints(d->endpoints);
    addCommissionReportEndpoints(d->endpoints);
    addWorkReportEndpoints(d->endpoints);
    addMarketplaceEndpoints(d->endpoints);
    addAccountReportEndpoints(d->endpoints);
    addEmployeeReportEndpoints(d->endpoints);
    addDayBookEndpoints(d->endpoints);
    addLedgerEndpoints(d->endpoints);
    addAccountGroupEndpoints(d->endpoints);
    addAccountSettingEndpoints(d->endpoints);
    addEntryFormEndpoints(d->endpoints);
    addVoucherNumberSettingEndpoints(d->endpoints);
    addStockReportEndpoints(d->endpoints);
    addPurchaseBillDemo(d->endpoints, d->options.dbPath);
    addEntryListEndpoints(d->endpoints);
    addQuickEntryEndpoints(d->endpoints);
    seedJobCards(d->db, d->options.jobCards, d->backend.timestamp());
}

StandinServer::~StandinServer() { stop(); }

EndpointTable& StandinServer::endpoints() { return d->endpoints; }

bool StandinServer::seeded() const { return d->seeded; }

int StandinServer::start()
{
    httplib::Server& http = d->http;
    // Bodies are cut far below this; it only backs up drainBytes.
    http.set_payload_max_length(d->options.limits.drainBytes);
    // How long a connection may wait for its next request, the first one included: a client
    // on a busy machine may send a second after it connected, so 1 s closed connections under
    // load before their request came. Stopping waits this long for an idle client at most.
    http.set_keep_alive_timeout(5);
    // A reply goes out as headers and body in two writes; without this the body waits for
    // the client's delayed acknowledgement of the headers on every kept-alive request.
    http.set_tcp_nodelay(true);
    // Every path and method reaches serve(), which answers unknown ones with JSON.
    const auto plain = [this](const httplib::Request& req, httplib::Response& res) { d->serve(req, res, nullptr); };
    const auto withBody = [this](const httplib::Request& req, httplib::Response& res,
                                 const httplib::ContentReader& reader) { d->serve(req, res, &reader); };
    http.Get(".*", plain);
    http.Options(".*", plain);
    http.Post(".*", withBody);
    http.Put(".*", withBody);
    http.Patch(".*", withBody);
    http.Delete(".*", withBody);
    // What the library refuses itself (a request line or headers it cannot read, an address
    // too long) gets the same JSON shape as every other refusal.
    http.set_error_handler(httplib::Server::HandlerWithResponse(
        [this](const httplib::Request& req, httplib::Response& res) {
            // One of ours (every one is JSON) is kept as it is; Handled still has the library
            // add its length.
            if (res.has_header("Content-Type"))
                return httplib::Server::HandlerResponse::Handled;
            const Reply reply = Reply::refusal(libraryRefusalText(res.status), res.status);
            answer(res, reply);
            d->logged(req, reply);
            return httplib::Server::HandlerResponse::Handled;
        }));
    // A client that announces its body and waits is told at once when it is too large, and
    // never sends it.
    http.set_expect_100_continue_handler([this](const httplib::Request& req, httplib::Response& res) {
        const Limits& limits = d->options.limits;
        const size_t limit = req.is_multipart_form_data() ? limits.multipartBytes : limits.bodyBytes;
        if (req.has_header("Content-Length") && req.get_header_value<uint64_t>("Content-Length") > limit) {
            const Reply reply = Reply::refusal("The request body is too large.", 413);
            answer(res, reply);
            d->logged(req, reply);
            return 413;
        }
        return 100;
    });
    http.set_exception_handler([this](const httplib::Request& req, httplib::Response& res, std::exception_ptr) {
        d->options.log("error in " + echoed(req.path) + ": unexpected failure");
        answer(res, Reply::refusal("Internal server error", 500));
    });
    http.set_socket_options([this](socket_t sock) {
        httplib::default_socket_options(sock);
        d->listener = int(sock);
    });
    if (d->options.port == 0)
        d->port = http.bind_to_any_port(d->options.host);
    else
        d->port = http.bind_to_port(d->options.host, d->options.port) ? d->options.port : -1;
    if (d->port <= 0)
        throw std::runtime_error("cannot listen on " + d->options.host + ":" + std::to_string(d->options.port));
    // The library listens with a backlog of 5. Twenty clients that reconnect at once on a busy
    // machine overflow it; the kernel then drops their handshakes and resends them a second or
    // more later, and a first request that comes after the server's wait for it finds its
    // connection closed. Listening again on the bound socket only lengthens the queue.
    if (d->listener >= 0)
        ::listen(d->listener, SOMAXCONN);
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

// What the card buttons reach: the server's WhatsApp text of a record, the WhatsApp Web gateway
// below "api/whatsapp/" (its status and send), the job cards' PDFs, and the e-mail send.

#include "tools/standin-server/database.h"
#include "tools/standin-server/endpoints.h"
#include "tools/standin-server/pdf_document.h"
#include "tools/standin-server/request_keys.h"
#include "tools/standin-server/session_store.h"

#include <iostream>
#include <regex>

namespace standin {

namespace card_actions {

namespace {

// A string is returned as it is, because dump would put quotes around it and they would end up in
// the PDF addresses. The number 12 becomes "12" and null the empty text.
std::string textOf(const Json& value)
{
    if (value.is_string())
        return value.get<std::string>();
    if (value.is_null())
        return "";
    return value.dump();
}

// Gives nothing both for a card without a customer_id and for an id that has no customer row, so
// the caller has one case to handle.
std::optional<Json> customerOf(Database& db, const Json& card)
{
    const std::optional<std::int64_t> customer = rowInt(card, "customer_id");
    if (!customer)
        return std::nullopt;
    return db.queryOne("SELECT username, phoneno, countryCode, email FROM customers WHERE id = ?", {*customer});
}

// The home's tables are made when the home is first asked for.
bool hasTable(Database& db, const char* table)
{
    // Asks SQLite's own catalogue. A SELECT on a table that is not there is an error and not an
    // empty result, so the queries on the home's tables are guarded with this.
    return db.queryOne("SELECT name FROM sqlite_master WHERE type = 'table' AND name = ?", {std::string(table)}).has_value();
}

// Only composes the text and returns it. The type "jobcard" looks in the job cards, and any other
// type, a missing one included, is taken as a lead. An unknown record is answered with HTTP 200
// and status 0 in the body.
Reply whatsAppText(Call& call)
{
    Database& db = call.backend.db;
    const std::string id = optionalText(call.body, "id").value_or("");
    const std::string type = optionalText(call.body, "type").value_or("");
    std::string message;
    if (type == "jobcard") {
        const std::optional<Json> card = hasTable(db, "home_jobcards") ? db.queryOne("SELECT * FROM home_jobcards WHERE id = ?", {id}) : std::nullopt;
        if (!card)
            return Reply{200, Json{{"status", 0}, {"success", 0}, {"message", "Job card not found"}}};
        // The status in the message is the one the call names, not the one stored on the card, and
        // "Unknown" when the call names none.
        const std::string status = optionalText(call.body, "status").value_or("Unknown");
        message = "Hello " + rowText(*card, "customer_name").value_or("Customer") + ", your job card " + rowText(*card, "job_card_number").value_or(id) +
                  " for " + rowText(*card, "vehicle_number").value_or("your vehicle") + " is now " + status + ". Thank you for choosing us.";
    } else {
        const std::optional<Json> lead = hasTable(db, "home_leads") ? db.queryOne("SELECT name FROM home_leads WHERE id = ?", {id}) : std::nullopt;
        if (!lead)
            return Reply{200, Json{{"status", 0}, {"success", 0}, {"message", "Record not found"}}};
        message = "Hello " + rowText(*lead, "name").value_or("there") + ", thank you for your inquiry. We will get back to you shortly.";
    }
    return Reply{200, Json{{"status", 1}, {"success", 1}, {"message", "Message created"}, {"send_wp_messge", message}}};
}

// Nothing leaves the machine: the message goes to the console and the reply reports success. Here
// success is a boolean, while whatsAppText answers with the numbers 0 and 1.
Reply gatewaySend(Call& call)
{
    const std::string to = requiredText(call.body, "to");
    const std::string message = requiredText(call.body, "message");
    // The value itself is not used; the call stands here for requiredText's check that the field
    // was sent.
    requiredText(call.body, "userId");
    std::cout << "WhatsApp to " << to << ": " << message << std::endl;
    return Reply{200, Json{{"status", 1}, {"success", true}, {"message", "Message sent"}}};
}

Reply mailSend(Call& call)
{
    const std::string email = requiredText(call.body, "email");
    // Only the address is printed, and it is the only field this handler reads.
    std::cout << "E-mail to " << email << std::endl;
    return Reply::success("Email sent successfully");
}

// The job-card list as the home's, each card with its PDF addresses and its customer's contact.
Reply withCardActions(Call& call, const Handler& list)
{
    // The wrapped handler runs first and its reply is extended in place, so filters, paging and
    // order stay as that handler made them.
    Reply reply = list(call);
    // contains has to come first, because operator[] on a JSON object that can be changed adds a
    // missing key as null. The pointer refers into reply, so the rows below are edited without a
    // copy.
    Json* rows = reply.body.contains("data") && reply.body["data"].is_array() ? &reply.body["data"] : nullptr;
    // The header function may be unset, so it is tested before the call. Without a host no full
    // address can be formed, and the list goes back unchanged.
    const std::string host = call.header ? call.header("Host") : std::string();
    Database& db = call.backend.db;
    // One saved card by its id is the job card form's load, from the saved cards, not the home's rows.
    if (!rows || host.empty() || call.body.contains("jobsheet_id") || !hasTable(db, "home_jobcards"))
        return reply;
    for (Json& row : *rows) {
        const std::string id = textOf(row.value("id", Json()));
        // Must stay in step with the pattern in cardActionGet: card 12 gives the path
        // /api/jobcard_pdf/12/invoice.pdf, which that pattern takes apart again.
        const std::string base = "http://" + host + "/api/jobcard_pdf/" + id;
        row["invoice_url"] = base + "/invoice.pdf";
        row["invoice_download_url"] = base + "/invoice.pdf";
        row["jobsheet_print_url"] = base + "/print.pdf";
        row["jobsheet_print_download_url"] = base + "/print.pdf";
        const std::optional<Json> card = db.queryOne("SELECT customer_id FROM home_jobcards WHERE id = ?", {id});
        if (const std::optional<Json> customer = card ? customerOf(db, *card) : std::nullopt) {
            // operator[] creates shopcustomer when the row has none, and the other fields of an
            // existing one are kept. A card without a known customer leaves the row's contact as
            // the list made it.
            Json& shop = row["shopcustomer"];
            shop["phoneno"] = rowValue(*customer, "phoneno");
            shop["countryCode"] = rowValue(*customer, "countryCode");
            shop["email"] = rowValue(*customer, "email");
        }
    }
    return reply;
}

} // namespace

} // namespace card_actions

// Answers two kinds of GET path and returns nothing for any other, which tells the caller that the
// path is not handled here. The session is checked after the path, so foreign paths do not get a
// 401 from this function.
std::optional<PlainReply> cardActionGet(Database& db, SessionStore& sessions, const std::string& path, const std::string& authorization)
{
    using namespace card_actions;
    static const std::regex status(R"(^/api/whatsapp/status/brontivex_profile_([A-Za-z0-9_-]{1,64})$)");
    static const std::regex pdf(R"(^/api/jobcard_pdf/([0-9]{1,12})/(invoice|print)\.pdf$)");
    std::smatch m;
    // m is shared by both patterns. When the status pattern fails, the PDF match fills m anew, so
    // further down m[1] is the card's number and m[2] the kind of document.
    const bool isStatus = std::regex_match(path, m, status);
    if (!isStatus && !std::regex_match(path, m, pdf))
        return std::nullopt;
    if (!sessions.find(authorization))
        return PlainReply{401, "application/json", R"({"status":0,"message":"Not Authorized"})"};
    if (isStatus)
        return PlainReply{200, "application/json", Json{{"status", true}, {"ready", true}, {"message", "Client is ready"}}.dump()};
    // The pattern allows 12 digits at most, which keeps stoll within 64 bits.
    const std::optional<Json> card =
        hasTable(db, "home_jobcards") ? db.queryOne("SELECT * FROM home_jobcards WHERE id = ?", {std::stoll(m[1].str())}) : std::nullopt;
    if (!card)
        return PlainReply{404, "application/json", R"({"status":0,"message":"Job card not found"})"};
    const bool print = m[2].str() == "print";
    // The kind changes only the title: number JC-7 gives "Job Card JC-7" for print and "Invoice
    // JC-7" for invoice. Columns without a value leave their line with the label alone.
    return PlainReply{200, "application/pdf",
                      onePagePdf({(print ? "Job Card " : "Invoice ") + rowText(*card, "job_card_number").value_or(""),
                                  "Customer: " + rowText(*card, "customer_name").value_or(""), "Vehicle: " + rowText(*card, "vehicle_number").value_or(""),
                                  "Status: " + rowText(*card, "status").value_or(""), "Date: " + rowText(*card, "jobcard_date").value_or("")})};
}

void addCardActionEndpoints(EndpointTable& endpoints)
{
    using namespace card_actions;
    endpoints["direct_whatsapp_send_message"] = {Access::SignedIn, whatsAppText};
    endpoints["whatsapp/send"] = {Access::SignedIn, gatewaySend};
    endpoints["click_to_mail_send"] = {Access::SignedIn, mailSend};
    // The list is wrapped only if it is already in the table, so its own registration has to run
    // before this function; otherwise it stays without the PDF addresses.
    if (const auto list = endpoints.find("garage_shop_jobcard_list"); list != endpoints.end()) {
        // A copy taken before the entry is overwritten. A reference to the entry would make the
        // new handler call itself without end.
        Handler original = list->second.handler;
        list->second.handler = [original](Call& call) { return withCardActions(call, original); };
    }
}

} // namespace standin

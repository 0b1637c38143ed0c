// The ledgers' documents on top of the account reports (account_report_endpoints.cpp):
//
// account_ledger_report      as there, each row with the address of its account's statement
//                            (pdf_url, pdf_download_url)
// account_ledger_pdf         the ledger's filters, Accept application/pdf -> a one-page PDF of
//                            the accounts
// GET /api/account_ledger_export?...           with the session -> the accounts of the last
//                                              ledger shown, as a spreadsheet (CSV)
// GET /api/personal_ledger_export/<id>?...     with the session -> that account's lines of the
//                                              last personal ledger shown, as a spreadsheet
//
// The exports list what the ledgers last answered: the stand-in keeps no other copy.

#include "tools/standin-server/database.h"
#include "tools/standin-server/endpoints.h"
#include "tools/standin-server/pdf_document.h"
#include "tools/standin-server/session_store.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>
#include <regex>
#include <string>
#include <vector>

namespace standin {

namespace ledger_docs {
namespace {

// The rows of the last account ledger and personal ledgers answered (the server's one lock
// guards them as it guards every handler).
std::vector<Json>& lastAccounts()
{
    static std::vector<Json> rows;
    return rows;
}

std::map<std::int64_t, std::vector<Json>>& lastLines()
{
    static std::map<std::int64_t, std::vector<Json>> lines;
    return lines;
}

std::string textOf(const Json& row, const char* key)
{
    if (!row.contains(key) || row[key].is_null())
        return {};
    if (row[key].is_string())
        return row[key].get<std::string>();
    if (row[key].is_number()) {
        char figure[32];
        std::snprintf(figure, sizeof figure, "%.2f", row[key].get<double>());
        return figure;
    }
    return row[key].dump();
}

std::string csvCell(const std::string& text)
{
    std::string out = "\"";
    for (char c : text)
        out += c == '"' ? std::string("\"\"") : std::string(1, c);
    return out + "\"";
}

std::string csvOf(const std::vector<const char*>& keys, const std::vector<Json>& rows)
{
    std::string csv;
    for (std::size_t i = 0; i < keys.size(); ++i)
        csv += (i ? "," : "") + csvCell(keys[i]);
    csv += "\r\n";
    for (const Json& row : rows) {
        for (std::size_t i = 0; i < keys.size(); ++i)
            csv += (i ? "," : "") + csvCell(textOf(row, keys[i]));
        csv += "\r\n";
    }
    return csv;
}

// The statement address of an account on the host the caller reached.
std::string statementUrl(const Call& call, const Json& id)
{
    const std::string host = call.header ? call.header("Host") : std::string();
    const std::string root = host.empty() ? std::string("personal_ledger_pdf") : "http://" + host + "/api/personal_ledger_pdf";
    return root + "?account_id=" + id.dump();
}

// The report's parties carry the group ids of the demo's old numbering; the group list the
// filter offers numbers them otherwise. A group picked from the list is asked by its report id.
void useReportGroupId(Json& body)
{
    const std::string id = body.value("group_id", std::string());
    if (id.empty() || id.size() > 12 || !std::all_of(id.begin(), id.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return;
    static const std::map<std::string, std::string> reportIds{{"Sundry Debtors", "26"}, {"Sundry Creditors", "25"}};
    if (const std::optional<std::string> name = accountGroupName(std::stoll(id))) {
        if (const auto found = reportIds.find(*name); found != reportIds.end())
            body["group_id"] = found->second;
    }
}

} // namespace
} // namespace ledger_docs

void addLedgerEndpoints(EndpointTable& endpoints)
{
    using namespace ledger_docs;
    const auto found = endpoints.find("account_ledger_report");
    const Handler report = found != endpoints.end() ? found->second.handler : Handler();
    const auto personal = endpoints.find("personal_ledger_report");
    const Handler personalReport = personal != endpoints.end() ? personal->second.handler : Handler();
    if (!report || !personalReport)
        return;
    endpoints["account_ledger_report"] = {Access::SignedIn, [report](Call& call) {
                                              useReportGroupId(call.body);
                                              Reply reply = report(call);
                                              if (reply.body.contains("data") && reply.body["data"].is_array()) {
                                                  for (Json& row : reply.body["data"]) {
                                                      if (row.contains("id")) {
                                                          row["pdf_url"] = statementUrl(call, row["id"]);
                                                          row["pdf_download_url"] = row["pdf_url"];
                                                      }
                                                  }
                                                  lastAccounts() = reply.body["data"].get<std::vector<Json>>();
                                              }
                                              return reply;
                                          }};
    endpoints["personal_ledger_report"] = {Access::SignedIn, [personalReport](Call& call) {
                                               Reply reply = personalReport(call);
                                               const std::string id = call.body.value("account_id", std::string());
                                               if (reply.body.contains("data") && reply.body["data"].is_array() && !id.empty() && id.size() < 12)
                                                   lastLines()[std::stoll(id)] = reply.body["data"].get<std::vector<Json>>();
                                               return reply;
                                           }};
    endpoints["account_ledger_pdf"] = {Access::SignedIn, [report](Call& call) {
                                           const std::string accept = call.header ? call.header("Accept") : std::string();
                                           if (accept.find("application/pdf") == std::string::npos)
                                               return Reply::refusal("The account ledger PDF is sent to clients that accept application/pdf.");
                                           std::vector<std::string> lines{"Account Ledger Statement"};
                                           Call pages = call;
                                           useReportGroupId(pages.body);
                                           for (int page = 1; page <= 20; ++page) {
                                               pages.body["page"] = std::to_string(page);
                                               Reply one = report(pages);
                                               for (const Json& row : one.body.value("data", Json::array()))
                                                   lines.push_back(textOf(row, "account_name") + "  " + textOf(row, "group") + "  " + textOf(row, "closing") +
                                                                   " " + textOf(row, "closing_type"));
                                               if (page >= one.body.value("total_pages", 1))
                                                   break;
                                           }
                                           Reply reply;
                                           reply.fileContentType = "application/pdf";
                                           reply.fileBytes = onePagePdf(lines);
                                           return reply;
                                       }};
}

std::optional<PlainReply> ledgerExportGet(SessionStore& sessions, const std::string& path, const std::string& authorization)
{
    using namespace ledger_docs;
    static const std::regex personalPath(R"(/api/personal_ledger_export/(\d{1,12}))");
    std::smatch m;
    const bool accounts = path == "/api/account_ledger_export";
    if (!accounts && !std::regex_match(path, m, personalPath))
        return std::nullopt;
    if (!sessions.find(authorization))
        return PlainReply{401, "application/json", R"({"status":0,"message":"Not Authorized"})"};
    if (accounts)
        return PlainReply{200, "text/csv", csvOf({"account_name", "city", "group", "opening", "debit", "credit", "closing", "closing_type"}, lastAccounts())};
    const auto lines = lastLines().find(std::stoll(m[1].str()));
    return PlainReply{200, "text/csv",
                      csvOf({"date", "name", "voucher_type", "voucher_no", "debit", "credit", "balance"},
                            lines == lastLines().end() ? std::vector<Json>() : lines->second)};
}

} // namespace standin

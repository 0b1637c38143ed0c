// sale_list          as the voucher list, each sales invoice with an odd number carrying its
//                    invoice_url, each with an even number only its invoice_download_url
// credit_note_list   as the voucher list, the first credit note carrying only an
//                    invoice_download_url (a note is viewed by its invoice_url alone)
// debit_note_list    as the voucher list, the debit note carrying only an invoice_download_url
//
// The addresses are the signed-in PDF export of the row's own list, filtered to its number: a
// one-page PDF the viewer opens.

#include "tools/standin-server/entry_list_endpoints.h"

#include <cctype>
#include <string>

namespace standin {

namespace {

std::string encoded(const std::string& text)
{
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (const unsigned char ch : text) {
        if (std::isalnum(ch) || ch == '-' || ch == '_' || ch == '.')
            out += char(ch);
        else {
            out += '%';
            out += hex[ch >> 4];
            out += hex[ch & 15];
        }
    }
    return out;
}

std::string numberOf(const Json& row)
{
    for (const char* key : {"inv_number", "cn_number", "dn_number", "entry_number"}) {
        if (row.contains(key) && row[key].is_string() && !row[key].get<std::string>().empty())
            return row[key].get<std::string>();
    }
    return {};
}

// The row's number ends in an odd digit.
bool oddNumbered(const std::string& number) { return !number.empty() && std::isdigit(static_cast<unsigned char>(number.back())) && (number.back() - '0') % 2 == 1; }

void wrap(EndpointTable& endpoints, const std::string& list, void (*add)(Json& row, const std::string& pdf))
{
    const auto found = endpoints.find(list);
    if (found == endpoints.end())
        return;
    const Handler inner = found->second.handler;
    const std::string exportName = list.substr(0, list.size() - 5) + "_export";
    found->second.handler = [inner, exportName, add](Call& call) {
        Reply reply = inner(call);
        const std::string host = call.header ? call.header("Host") : std::string();
        if (host.empty() || !reply.body.contains("data") || !reply.body["data"].is_array())
            return reply;
        for (Json& row : reply.body["data"]) {
            const std::string number = numberOf(row);
            if (row.is_object() && !number.empty())
                add(row, "http://" + host + "/api/" + exportName + "?format=pdf&search=" + encoded(number));
        }
        return reply;
    };
}

} // namespace

void addEntryListEndpoints(EndpointTable& endpoints)
{
    wrap(endpoints, "sale_list", [](Json& row, const std::string& pdf) {
        if (oddNumbered(numberOf(row)))
            row["invoice_url"] = pdf;
        row["invoice_download_url"] = pdf;
    });
    wrap(endpoints, "credit_note_list", [](Json& row, const std::string& pdf) {
        if (numberOf(row) == "CN-001")
            row["invoice_download_url"] = pdf;
        else
            row["invoice_url"] = pdf;
    });
    wrap(endpoints, "debit_note_list", [](Json& row, const std::string& pdf) { row["invoice_download_url"] = pdf; });
}

} // namespace standin

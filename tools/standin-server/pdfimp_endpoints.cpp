// The purchase bill import reads the bill on the machine and saves through the voucher
// endpoints; what the stand-in adds is only the demo:
//
// sample-supplier-bill.pdf   -> written beside the database: a one-page tax invoice of
//                               "Shree Ganesh Auto Parts" (GSTIN 27ABCDE1234F1Z5) with two lines
// customer_list              -> for the demo garage, type account_customer or party, page 1:
//                               also that supplier, party 9020, with the bill's GSTIN

#include "tools/standin-server/pdfimp_endpoints.h"

#include "tools/standin-server/database.h"
#include "tools/standin-server/pdf_document.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>

namespace standin {
namespace pdf_bill_standin {

// Also the key by which withSupplier recognises a supplier that is already listed.
constexpr std::int64_t kSupplierId = 9020;
constexpr const char* kSupplierName = "Shree Ganesh Auto Parts";
constexpr const char* kSupplierGstin = "27ABCDE1234F1Z5";

// The amounts add up and must stay so when edited: 2,500 + 720 = 3,220; two taxes of 289.80 make
// 3,799.60; the round-off of 0.40 gives 3,800.
std::vector<std::string> billLines()
{
    return {"TAX INVOICE",
            std::string("Sold By: ") + kSupplierName,
            std::string("GSTIN: ") + kSupplierGstin,
            "Phone: 9822077880 Email: accounts@ganeshauto.example",
            "Bill To: Demo Garage",
            "GSTIN: 27AAAAA0000A1Z5",
            "Invoice No: SGA/2024/118",
            "Invoice Date: 05/01/2024",
            "Description Qty Rate Amount",
            "Brake Pad Set 2 1,250.00 2,500.00",
            "Engine Oil Filter 4 180.00 720.00",
            "Taxable Value 3,220.00",
            "CGST 9% 289.80",
            "SGST 9% 289.80",
            "Round Off 0.40",
            "Grand Total 3,800.00",
            "Terms: Goods once sold will not be taken back"};
}

// Missing and null both give an empty string, and a non-string is dumped as JSON, so page 1 and
// page "1" compare alike.
std::string textOf(const Json& body, const char* key)
{
    const auto found = body.find(key);
    if (found == body.end() || found->is_null())
        return {};
    return found->is_string() ? found->get<std::string>() : found->dump();
}

std::string lower(std::string text)
{
    // The unsigned char parameter matters: tolower is undefined for negative values, which plain
    // char can hold for non-ASCII bytes.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

// Gives 0 when the user has no row or no integer business_id, which never equals the demo garage's
// 1.
std::int64_t businessOf(Call& call)
{
    const std::optional<Json> row = call.backend.db.queryOne("SELECT business_id FROM users WHERE id = ?", {call.userId.value_or(0)});
    if (!row || !row->contains("business_id") || !(*row)["business_id"].is_number_integer())
        return 0;
    return (*row)["business_id"].get<std::int64_t>();
}

// The phone and email repeat the literals in billLines, so change both together to keep party and
// bill in agreement.
Json supplier()
{
    return Json{{"id", kSupplierId},          {"username", "Ganesh Kulkarni"}, {"company_name", kSupplierName},
                {"phoneno", "9822077880"},     {"countryCode", "+91"},           {"email", "accounts@ganeshauto.example"},
                {"gst_number", kSupplierGstin}, {"state", "Maharashtra"},        {"group_name", "Sundry Creditors"}};
}

// The supplier joins the demo garage's first page of parties (and a search that names it).
Handler withSupplier(Handler inner)
{
    // The inner handler is captured by copy because the wrapper takes its place in the endpoint
    // table.
    return [inner](Call& call) {
        Reply reply = inner(call);
        const std::string type = textOf(call.body, "type");
        const std::string search = lower(textOf(call.body, "search"));
        const bool first = textOf(call.body, "page").empty() || textOf(call.body, "page") == "1";
        // The reply passes through untouched unless all conditions hold. A missing page counts as
        // the first, a request for one customer_id is left alone, and a search must be part of the
        // supplier's name in any case: "ganesh" matches, "brake" does not.
        if (businessOf(call) != 1 || (type != "account_customer" && type != "party") || !first || !textOf(call.body, "customer_id").empty() ||
            !reply.body.is_object() || reply.body.value("status", 0) != 1 || (!search.empty() && lower(kSupplierName).find(search) == std::string::npos))
            return reply;
        Json& data = reply.body["data"];
        // A successful reply whose data is missing or not a list still gets the supplier, in a
        // fresh array.
        if (!data.is_array())
            data = Json::array();
        // Keeps the supplier from appearing twice when the inner handler already returned that id.
        if (std::none_of(data.begin(), data.end(), [](const Json& p) { return p.value("id", std::int64_t(0)) == kSupplierId; }))
            data.push_back(supplier());
        return reply;
    };
}

void writeSampleBill(const std::string& dbPath)
{
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::absolute(dbPath, error).parent_path();
    if (error)
        return;
    const std::filesystem::path file = folder / kSampleBillName;
    // An existing file is kept, so a change to billLines shows only after the old PDF is removed.
    if (std::filesystem::exists(file, error))
        return;
    // Binary mode keeps line ends as written; on Windows, text mode would add a byte to each and
    // shift the PDF's counted offsets.
    std::ofstream out(file, std::ios::binary);
    out << onePagePdf(billLines());
}

} // namespace pdf_bill_standin

void addPurchaseBillDemo(EndpointTable& endpoints, const std::string& dbPath)
{
    pdf_bill_standin::writeSampleBill(dbPath);
    // Must run after customer_list is registered: without an entry nothing is wrapped, and a later
    // registration would replace the wrapper.
    if (const auto found = endpoints.find("customer_list"); found != endpoints.end())
        found->second.handler = pdf_bill_standin::withSupplier(found->second.handler);
}

} // namespace standin

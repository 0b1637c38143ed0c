// What the item picker's sheet sends besides its catalogue: the GST switch of the accounting
// settings, the bulk imports and the sample files of complaints, services and products.
//
// account_setting_update       is_sub_gst (0 or 1) -> status, message; account_setting_list then
//                              answers the stored value
// complaint_import, service_import, product_import
//                              multipart: excel_file (.xlsx or .xls) -> status, message
// customer_import              multipart: excel_file (.xlsx or .xls) -> status 1, message; a file of
//                              another kind -> status 0 alone; no file -> status 0, message
// complaint_sample_file_export, service_sample_file_export, product_sample_file_export,
// customer_sample_file_export  format ("excel" or "pdf") -> status, message, file_url (a GET of
//                              /samples/<name> on this server)
// Every one needs a session; the settings are the own business's.

#include "tools/standin-server/database.h"
#include "tools/standin-server/endpoints.h"
#include "tools/standin-server/request_keys.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace standin {

namespace picker_sheet {

namespace {

std::int64_t storedSubGst(Call& call, std::int64_t business)
{
    Database& db = call.backend.db;
    db.exec("CREATE TABLE IF NOT EXISTS account_settings (business_id INTEGER PRIMARY KEY, is_sub_gst INTEGER NOT NULL)");
    const auto row = db.queryOne("SELECT is_sub_gst FROM account_settings WHERE business_id = ?", {business});
    return row ? (*row)["is_sub_gst"].get<std::int64_t>() : 1;
}

Reply accountSettings(Call& call)
{
    const std::int64_t business = seedCatalogue(call);
    Reply reply = Reply::success("Data found");
    reply.body["account_setting"] =
        Json{{"id", business}, {"profile_id", business}, {"is_gst", "on"}, {"is_sub_gst", storedSubGst(call, business)}, {"check_dd_number", 0}};
    return reply;
}

Reply accountSettingUpdate(Call& call)
{
    const std::int64_t business = seedCatalogue(call);
    const std::optional<std::int64_t> subGst = optionalInteger(call.body, "is_sub_gst");
    if (!subGst)
        throw Refusal("Nothing to update.");
    if (*subGst != 0 && *subGst != 1)
        throw Refusal("is_sub_gst must be 0 or 1.");
    storedSubGst(call, business); // makes the table
    call.backend.db.execute("INSERT INTO account_settings (business_id, is_sub_gst) VALUES (?, ?) "
                            "ON CONFLICT(business_id) DO UPDATE SET is_sub_gst = excluded.is_sub_gst",
                            {business, *subGst});
    return Reply::success("Account settings updated successfully");
}

std::string lowered(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

Reply import(Call& call, const std::string& what)
{
    seedCatalogue(call);
    const auto file = std::find_if(call.files.begin(), call.files.end(), [](const UploadedFile& f) { return f.field == "excel_file"; });
    if (file == call.files.end())
        throw Refusal("Please choose an Excel file.");
    const std::string name = lowered(file->filename);
    if (!name.ends_with(".xlsx") && !name.ends_with(".xls"))
        throw Refusal("Only .xlsx and .xls files can be imported.");
    if (file->content.empty())
        throw Refusal("The file is empty.");
    // The stand-in takes the file without reading its rows.
    return Reply::success(what + " file received; the stand-in server does not add its rows.");
}

// The customer import answers a file it cannot read with status 0 alone, so the program shows
// its own validation text.
Reply customerImport(Call& call)
{
    seedCatalogue(call);
    const auto file = std::find_if(call.files.begin(), call.files.end(), [](const UploadedFile& f) { return f.field == "excel_file"; });
    // A request without the file is malformed and says so; a file of another kind is refused
    // without a message.
    if (file == call.files.end())
        throw Refusal("Please choose an Excel file.");
    if (file->content.empty())
        throw Refusal("The file is empty.");
    const std::string name = lowered(file->filename);
    if (!name.ends_with(".xlsx") && !name.ends_with(".xls")) {
        Reply reply;
        reply.body = Json{{"status", 0}};
        return reply;
    }
    return Reply::success("Customer file received; the stand-in server does not add its rows.");
}

Reply sampleExport(Call& call, const std::string& kind)
{
    seedCatalogue(call);
    const std::string format = lowered(optionalText(call.body, "format").value_or("excel"));
    if (format != "excel" && format != "pdf")
        throw Refusal("Unknown format.");
    const std::string host = call.header ? call.header("Host") : std::string();
    if (host.empty())
        throw Refusal("No host to link the file to.");
    Reply reply = Reply::success("Sample file ready");
    reply.body["file_url"] = "http://" + host + "/samples/" + kind + "_sample." + (format == "pdf" ? "pdf" : "csv");
    return reply;
}

const char* columnsOf(const std::string& kind)
{
    if (kind == "complaint")
        return "name";
    if (kind == "customer")
        return "username,phoneno,email,company_name,city,state,country";
    if (kind == "vehicle")
        return "vehicle_number,vehicle_name,company_brand,vehicle_variant,username,phoneno";
    if (kind == "service")
        return "name,price,hsn_code,gst_tax,is_gst";
    return "name,price,purchase_price,quantity,hsn_code,gst_tax,is_gst";
}

std::string samplePdf(const std::string& title)
{
    // A one-page PDF with the title; offsets are computed so viewers accept the file.
    const std::string stream = "BT /F1 18 Tf 72 720 Td (" + title + ") Tj ET";
    std::vector<std::string> objects = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 4 0 R /Resources << /Font << /F1 5 0 R >> >> >>",
        "<< /Length " + std::to_string(stream.size()) + " >>\nstream\n" + stream + "\nendstream",
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>"};
    std::string pdf = "%PDF-1.4\n";
    std::vector<std::size_t> offsets;
    for (std::size_t i = 0; i < objects.size(); ++i) {
        offsets.push_back(pdf.size());
        pdf += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const std::size_t xref = pdf.size();
    pdf += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (std::size_t offset : offsets) {
        std::string digits = std::to_string(offset);
        pdf += std::string(10 - digits.size(), '0') + digits + " 00000 n \n";
    }
    pdf += "trailer\n<< /Size " + std::to_string(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
    return pdf;
}

} // namespace

} // namespace picker_sheet

std::optional<std::pair<std::string, std::string>> sampleFile(const std::string& path)
{
    static const std::string root = "/samples/";
    if (!path.starts_with(root))
        return std::nullopt;
    const std::string name = path.substr(root.size());
    for (const std::string kind : {"complaint", "service", "product", "customer", "vehicle"}) {
        if (name == kind + "_sample.csv")
            return std::pair(std::string(picker_sheet::columnsOf(kind)) + "\n", std::string("text/csv"));
        if (name == kind + "_sample.pdf")
            return std::pair(picker_sheet::samplePdf(kind + " sample: " + picker_sheet::columnsOf(kind)), std::string("application/pdf"));
    }
    return std::nullopt;
}

void addPickerSheetEndpoints(EndpointTable& endpoints)
{
    const auto add = [&endpoints](const char* path, Handler handler) { endpoints[path] = {Access::SignedIn, std::move(handler)}; };
    // Replaces the catalogue's fixed answer, so the switch's change is read back.
    add("account_setting_list", picker_sheet::accountSettings);
    add("account_setting_update", picker_sheet::accountSettingUpdate);
    add("complaint_import", [](Call& call) { return picker_sheet::import(call, "Complaint"); });
    add("service_import", [](Call& call) { return picker_sheet::import(call, "Service"); });
    add("product_import", [](Call& call) { return picker_sheet::import(call, "Product"); });
    add("complaint_sample_file_export", [](Call& call) { return picker_sheet::sampleExport(call, "complaint"); });
    add("service_sample_file_export", [](Call& call) { return picker_sheet::sampleExport(call, "service"); });
    add("product_sample_file_export", [](Call& call) { return picker_sheet::sampleExport(call, "product"); });
    add("customer_import", picker_sheet::customerImport);
    add("customer_sample_file_export", [](Call& call) { return picker_sheet::sampleExport(call, "customer"); });
}

} // namespace standin

// What the vehicle register asks besides the vehicles themselves: the bulk import and the
// sample file, the employee's delete right, and the addresses of the dealer's vehicle pictures.
//
// vehicle_import              multipart: excel_file (.xlsx or .xls) -> status, message
// vehicle_sample_file_export  format ("excel" or "pdf") -> status, message, file_url (a GET of
//                             /samples/vehicle_sample.<csv|pdf> on this server)
// garage_vehicle_delete       as before, but refused for an employee: the demo employees' rights
//                             (check_permission) hold no "DELETE VEHICLE"
// garage_shop_vehicle_list, customer_vehicle_list   a picture stored as "/garage-images/..."
//                             is answered as an address on this server
// Every one needs a session.

#include "tools/standin-server/database.h"
#include "tools/standin-server/endpoints.h"
#include "tools/standin-server/request_keys.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace standin {
namespace {

std::string lowerText(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

Reply vehicleImport(Call& call)
{
    seedCatalogue(call);
    const auto file = std::find_if(call.files.begin(), call.files.end(), [](const UploadedFile& f) { return f.field == "excel_file"; });
    if (file == call.files.end())
        throw Refusal("Please choose an Excel file.");
    const std::string name = lowerText(file->filename);
    if (!name.ends_with(".xlsx") && !name.ends_with(".xls"))
        throw Refusal("Only .xlsx and .xls files can be imported.");
    if (file->content.empty())
        throw Refusal("The file is empty.");
    // The stand-in takes the file without reading its rows.
    return Reply::success("Vehicle file received; the stand-in server does not add its rows.");
}

Reply vehicleSample(Call& call)
{
    seedCatalogue(call);
    const std::string format = lowerText(optionalText(call.body, "format").value_or("excel"));
    if (format != "excel" && format != "pdf")
        throw Refusal("Unknown format.");
    const std::string host = call.header ? call.header("Host") : std::string();
    if (host.empty())
        throw Refusal("No host to link the file to.");
    Reply reply = Reply::success("Sample file ready");
    reply.body["file_url"] = "http://" + host + "/samples/vehicle_sample." + (format == "pdf" ? "pdf" : "csv");
    return reply;
}

bool isEmployee(Call& call)
{
    if (!call.userId)
        return false;
    const std::optional<Json> row = call.backend.db.queryOne("SELECT login_type FROM users WHERE id = ?", {*call.userId});
    const std::string type = row && (*row)["login_type"].is_string() ? (*row)["login_type"].get<std::string>() : std::string();
    return type == "garage_employee" || type == "shop_employee";
}

// "/garage-images/970-2.bmp" -> "http://<host>/garage-images/970-2.bmp"; other texts unchanged.
std::string served(const std::string& value, const std::string& host)
{
    return value.starts_with("/garage-images/") && !host.empty() ? "http://" + host + value : value;
}

void addressPictures(Json& row, const std::string& host)
{
    for (const char* key : {"vehicle_photos", "document_images"}) {
        if (!row.contains(key) || !row[key].is_string())
            continue;
        Json list = Json::parse(row[key].get<std::string>(), nullptr, false);
        if (!list.is_array())
            continue;
        for (Json& entry : list) {
            if (entry.is_string())
                entry = served(entry.get<std::string>(), host);
            else if (entry.is_object() && entry.contains("image") && entry["image"].is_string())
                entry["image"] = served(entry["image"].get<std::string>(), host);
        }
        row[key] = list.dump();
    }
}

} // namespace

void addVehicleScreenEndpoints(EndpointTable& endpoints)
{
    endpoints["vehicle_import"] = {Access::SignedIn, vehicleImport};
    endpoints["vehicle_sample_file_export"] = {Access::SignedIn, vehicleSample};
    if (const auto found = endpoints.find("garage_vehicle_delete"); found != endpoints.end())
        found->second.handler = [inner = found->second.handler](Call& call) {
            // The server is the authority on rights, whatever the program shows.
            if (isEmployee(call))
                throw Refusal("You do not have permission to delete vehicle.");
            return inner(call);
        };
    for (const char* list : {"garage_shop_vehicle_list", "customer_vehicle_list"}) {
        if (const auto found = endpoints.find(list); found != endpoints.end())
            found->second.handler = [inner = found->second.handler](Call& call) {
                Reply reply = inner(call);
                const std::string host = call.header ? call.header("Host") : std::string();
                for (const char* key : {"vehicle", "data"}) {
                    if (!reply.body.is_object() || !reply.body.contains(key) || !reply.body[key].is_array())
                        continue;
                    for (Json& row : reply.body[key])
                        if (row.is_object())
                            addressPictures(row, host);
                }
                return reply;
            };
    }
}

} // namespace standin

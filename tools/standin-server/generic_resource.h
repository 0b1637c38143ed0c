#pragma once
// List, create, update and delete over one table of a business's rows (customers, vehicles,
// ...), declared as data so each further endpoint is a table entry. Every row belongs to a
// business (`business_id`); a signed-in user sees and changes only rows of their own.
//
// List request:   `page` (from 1), `search` (text), the resource's id key for one row, and
//                 its exact-match filters.
// List reply:     {"status":1,"message":...,"data":[rows],"total_page":n}
// Save request:   the fields' request keys; with the id key an update, else a create.
// Save reply:     {"status":1,"message":...,<savedKey>:row}
// Delete request: the id key. Reply: {"status":1,"message":...}

#include "tools/standin-server/backend.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace standin {

enum class FieldKind { Text, Integer, Decimal };

struct ResourceField {
    std::string requestKey;
    std::string column;
    FieldKind kind = FieldKind::Text;
    bool required = false;  // needed to create a row
    std::string references; // another resource table whose row of the same business this names
};

struct Resource {
    std::string table;   // has `id`, `business_id`, `created_at`, `updated_at`
    std::string noun;    // "Customer", for messages
    std::string idKey;   // request key that names one row ("customer_id")
    std::vector<ResourceField> fields;
    std::vector<std::string> listColumns;   // keys of a row in replies, in order
    std::vector<std::string> searchColumns; // `search` matches any of them (substring)
    std::vector<std::pair<std::string, std::string>> filters; // request key -> column, exact match
    int pageSize = 10;

    std::string listEndpoint;
    std::string createEndpoint; // may equal updateEndpoint (one "add_update" endpoint)
    std::string updateEndpoint;
    std::string deleteEndpoint;

    // Runs in the save's transaction before the fields are read; it may fill a field's key from
    // others of the request (a vehicle's owner from the owner's phone and name).
    std::function<void(Call& call, std::int64_t business, Json& body)> prepareSave;
    // Runs in the save's transaction after the row is written, with its id and the request.
    std::function<void(Call& call, std::int64_t rowId, const Json& body)> afterSave;

    std::string savedKey = "data";
    std::function<Json(const Json& row)> savedShape; // default: the row as listed
};

// Adds the resource's endpoints (those named) to `endpoints`, all for signed-in users.
// Throws std::logic_error when a table or column name is not a plain identifier.
void addResource(EndpointTable& endpoints, Resource resource);

// The customers and vehicles of the demo business.
void addDemoResources(EndpointTable& endpoints);

// A LIKE pattern that matches `text` literally anywhere (ESCAPE '\').
std::string containsPattern(const std::string& text);

} // namespace standin

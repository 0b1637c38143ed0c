#pragma once
// The accounting entry form's numbering rules, and the demo party with vehicles it offers on a
// sale. Registered after the lists it wraps.

#include "tools/standin-server/endpoints.h"

#include <map>
#include <optional>
#include <string>

namespace standin {

// voucher_number_setting_list; customer_list and the vehicle register also know the party.
void addEntryFormEndpoints(EndpointTable& endpoints);

// GET <kind>_single_export: one saved voucher as a PDF or a spreadsheet; none for other paths.
std::optional<PlainReply> entryFormExportGet(Database& db, SessionStore& sessions, const std::string& path,
                                             const std::map<std::string, std::string>& query, const std::string& authorization);

} // namespace standin

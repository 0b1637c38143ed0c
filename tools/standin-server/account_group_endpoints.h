#pragma once
// The account groups of a business: the standard (system) groups every business shares and the
// business's own, with their add, update, delete and the list's export.

#include "tools/standin-server/endpoints.h"

#include <map>
#include <string>

namespace standin {

class SessionStore;

// group_name_list, under_group_name_list, group_name_add_update, group_name_delete.
void addAccountGroupEndpoints(EndpointTable& endpoints);
// GET /api/group_name_list_export?format=pdf|excel with the session header: a one-page PDF or a
// spreadsheet of the groups; none for any other path.
std::optional<PlainReply> accountGroupExportGet(Database& db, SessionStore& sessions, const std::string& path,
                                                const std::map<std::string, std::string>& query, const std::string& authorization);

} // namespace standin

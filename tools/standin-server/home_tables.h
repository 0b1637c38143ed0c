#pragma once
// What the home lists of the stand-in share: their tables (made and seeded on first use), the
// WHERE clause of one list with its bound values, a page of 10 rows and a job card's row.

#include "tools/standin-server/backend.h"
#include "tools/standin-server/database.h"

#include <cstdint>
#include <string>
#include <vector>

namespace standin::home {

inline constexpr std::int64_t kPageSize = 10;

void ensureTables(Database& db, const std::string& now);

// The WHERE clause of one list, its values bound in order.
struct Filter {
    std::string sql;
    SqlParams params;

    void add(const std::string& clause, SqlParams values);
    // `column` is one of the comma-separated words of the key, when given.
    void oneOf(const Json& body, const std::string& key, const std::string& column);
    // Any of `columns` contains the trimmed `search`, ignoring case.
    void like(const Json& body, const std::vector<std::string>& columns);
    void dates(const Json& body, const std::string& column);
};

struct Page {
    std::vector<Json> rows;
    std::int64_t totalPages = 1;
};

// Page `page` of the body (1 when absent) of `table` under `filter`.
Page pageOf(Call& call, const std::string& table, const Filter& filter, const std::string& order);

Json jobCardRow(Database& db, const Json& row);
// The `leads` (with `totalPage`) and `orders` (with `total_pages`) replies of a page.
Reply leadPage(const Page& page);
Reply orderPage(const Page& page);

// The customer home's answers to the two lists it shares with the business home.
Reply customerLeads(Call& call);
Reply customerOrders(Call& call);
// The signed-in user is a customer.
bool isCustomerCall(Call& call);

} // namespace standin::home

#pragma once
// The database layout and the demo business a fresh file starts with: a car garage in Pune
// with its owner, one employee, two customers with a vehicle each, and the category,
// sub-category and service masters of sign-up.

#include <string>

namespace standin {

class Database;

inline constexpr int kSchemaVersion = 1;

// Creates the tables and seeds the demo data when the file is new; leaves an existing file
// as it is. Returns true when it seeded. Throws DbError for a file of another layout.
bool prepareDatabase(Database& db, const std::string& timestamp);

} // namespace standin

#pragma once
// A small SQLite wrapper. Values reach SQL only as bound parameters; the SQL text itself comes
// from this program's own literals and endpoint tables, never from a request.

#include "tools/standin-server/backend.h"

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

struct sqlite3;

namespace standin {

class DbError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

using SqlValue = std::variant<std::nullptr_t, std::int64_t, double, std::string>;
using SqlParams = std::vector<SqlValue>;

// A JSON scalar as a bound value: null, integer, decimal or text (a flag binds as 0/1).
SqlValue sqlValueOf(const Json& value);

class Database {
public:
    explicit Database(const std::string& path); // opens or creates the file; throws DbError
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Runs statements without parameters (schema, seed of our own).
    void exec(const std::string& sql);

    // Rows as objects keyed by column name: INTEGER and REAL as numbers, TEXT as text,
    // NULL as null.
    std::vector<Json> query(const std::string& sql, const SqlParams& params = {});
    std::optional<Json> queryOne(const std::string& sql, const SqlParams& params = {});
    std::int64_t queryInt(const std::string& sql, const SqlParams& params = {});
    // Runs one statement; returns the number of rows it changed.
    int execute(const std::string& sql, const SqlParams& params = {});
    std::int64_t lastInsertId() const;

    int userVersion();
    void setUserVersion(int version);

    // Runs `work` inside one transaction: committed when it returns, rolled back when it throws.
    template <typename Work>
    void transaction(Work&& work)
    {
        exec("BEGIN IMMEDIATE");
        try {
            work();
        } catch (...) {
            exec("ROLLBACK");
            throw;
        }
        exec("COMMIT");
    }

private:
    sqlite3* m_db = nullptr;
};

// A value of a row read by column: the number, the text, or nothing for NULL or absent.
std::optional<std::int64_t> rowInt(const Json& row, const char* column);
std::optional<std::string> rowText(const Json& row, const char* column);
// The column's value as JSON, null when NULL or absent.
Json rowValue(const Json& row, const char* column);

} // namespace standin

/*
 * Runs SQL through SQLite and hands rows back as JSON objects keyed by column name. query,
 * queryOne and execute each build a local Statement, which prepares the text, binds the parameters
 * by position, steps through the rows and finalizes itself when the method leaves, even by an
 * exception. Scripts without parameters go straight through exec. SQLite's failures surface as
 * DbError carrying its message. The helpers at the end read a finished row and need no connection.
 */
#include "tools/standin-server/database.h"

#include <sqlite3.h>

#include <cmath>

namespace standin {

namespace {

class Statement {
public:
    // When the prepare fails SQLite leaves m_stmt null, so throwing from here, where the
    // destructor won't run, leaks no statement.
    Statement(sqlite3* db, const std::string& sql) : m_db(db)
    {
        if (sqlite3_prepare_v2(db, sql.c_str(), int(sql.size()), &m_stmt, nullptr) != SQLITE_OK)
            throw DbError(std::string("prepare failed: ") + sqlite3_errmsg(db));
    }
    ~Statement() { sqlite3_finalize(m_stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    void bind(const SqlParams& params)
    {
        // Checked up front because SQLite treats a parameter left unbound as NULL, and a short
        // list would then run with wrong values instead of failing.
        if (int(params.size()) != sqlite3_bind_parameter_count(m_stmt))
            throw DbError("parameter count does not match the statement");
        for (size_t i = 0; i < params.size(); ++i) {
            const int index = int(i) + 1;
            int rc = SQLITE_OK;
            if (std::holds_alternative<std::nullptr_t>(params[i]))
                rc = sqlite3_bind_null(m_stmt, index);
            else if (const auto* n = std::get_if<std::int64_t>(&params[i]))
                rc = sqlite3_bind_int64(m_stmt, index, *n);
            else if (const auto* d = std::get_if<double>(&params[i]))
                rc = sqlite3_bind_double(m_stmt, index, *d);
            else {
                const std::string& s = std::get<std::string>(params[i]);
                // SQLITE_TRANSIENT makes SQLite take its own copy, so params need not outlive the
                // call; the explicit length keeps text with embedded zero bytes whole.
                rc = sqlite3_bind_text(m_stmt, index, s.data(), int(s.size()), SQLITE_TRANSIENT);
            }
            if (rc != SQLITE_OK)
                throw DbError(std::string("bind failed: ") + sqlite3_errmsg(m_db));
        }
    }

    // True while a row is there.
    bool step()
    {
        const int rc = sqlite3_step(m_stmt);
        if (rc == SQLITE_ROW)
            return true;
        if (rc == SQLITE_DONE)
            return false;
        throw DbError(std::string("step failed: ") + sqlite3_errmsg(m_db));
    }

    Json row() const
    {
        // Columns with the same name share one key and the last one wins, so joins need aliases.
        Json out = Json::object();
        const int columns = sqlite3_column_count(m_stmt);
        for (int c = 0; c < columns; ++c) {
            const char* name = sqlite3_column_name(m_stmt, c);
            switch (sqlite3_column_type(m_stmt, c)) {
            case SQLITE_INTEGER:
                out[name] = sqlite3_column_int64(m_stmt, c);
                break;
            case SQLITE_FLOAT:
                out[name] = sqlite3_column_double(m_stmt, c);
                break;
            case SQLITE_NULL:
                out[name] = nullptr;
                break;
            default: {
                // TEXT and BLOB both come here. The text is fetched before its byte count because
                // the fetch may convert the value and change its length.
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, c));
                out[name] = std::string(text ? text : "", size_t(sqlite3_column_bytes(m_stmt, c)));
            }
            }
        }
        return out;
    }

private:
    sqlite3* m_db;
    sqlite3_stmt* m_stmt = nullptr;
};

} // namespace

SqlValue sqlValueOf(const Json& value)
{
    if (value.is_null())
        return nullptr;
    if (value.is_boolean())
        return std::int64_t(value.get<bool>() ? 1 : 0);
    if (value.is_number_integer())
        return value.get<std::int64_t>();
    if (value.is_number_unsigned())
        return std::int64_t(value.get<std::uint64_t>());
    if (value.is_number_float())
        return value.get<double>();
    if (value.is_string())
        return value.get<std::string>();
    return value.dump();
}

Database::Database(const std::string& path)
{
    if (sqlite3_open_v2(path.c_str(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK) {
        // SQLite usually hands back a handle even when opening fails; the message must be copied
        // before the close, and the close done here since the destructor won't run.
        const std::string message = m_db ? sqlite3_errmsg(m_db) : "out of memory";
        sqlite3_close(m_db);
        throw DbError("cannot open " + path + ": " + message);
    }
    sqlite3_busy_timeout(m_db, 2000);
    // SQLite applies this setting per connection; without it the REFERENCES and ON DELETE rules of
    // the schema could go unenforced.
    exec("PRAGMA foreign_keys = ON");
}

Database::~Database() { sqlite3_close(m_db); }

void Database::exec(const std::string& sql)
{
    char* error = nullptr;
    if (sqlite3_exec(m_db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string message = error ? error : "unknown error";
        sqlite3_free(error);
        throw DbError(message);
    }
}

std::vector<Json> Database::query(const std::string& sql, const SqlParams& params)
{
    Statement statement(m_db, sql);
    statement.bind(params);
    std::vector<Json> rows;
    while (statement.step())
        rows.push_back(statement.row());
    return rows;
}

std::optional<Json> Database::queryOne(const std::string& sql, const SqlParams& params)
{
    Statement statement(m_db, sql);
    statement.bind(params);
    if (!statement.step())
        return std::nullopt;
    return statement.row();
}

std::int64_t Database::queryInt(const std::string& sql, const SqlParams& params)
{
    // A NULL, text or missing result throws, so it can't be mistaken for 0. The first entry of the
    // row object is used, so the statement should select a single column.
    const std::optional<Json> row = queryOne(sql, params);
    if (!row || row->empty() || !row->begin()->is_number())
        throw DbError("query gave no number: " + sql);
    return row->begin()->get<std::int64_t>();
}

int Database::execute(const std::string& sql, const SqlParams& params)
{
    Statement statement(m_db, sql);
    statement.bind(params);
    while (statement.step()) {
    }
    // SQLite counts here the rows of the latest finished INSERT, UPDATE or DELETE on the
    // connection, so the result means something only after such a statement.
    return sqlite3_changes(m_db);
}

std::int64_t Database::lastInsertId() const { return sqlite3_last_insert_rowid(m_db); }

int Database::userVersion() { return int(queryInt("PRAGMA user_version")); }

void Database::setUserVersion(int version)
{
    // PRAGMA takes no bound parameter; the value is our own integer.
    exec("PRAGMA user_version = " + std::to_string(version));
}

std::optional<std::int64_t> rowInt(const Json& row, const char* column)
{
    const auto it = row.find(column);
    if (it == row.end() || !it->is_number())
        return std::nullopt;
    // Decimals are cut toward zero: 2.9 gives 2 and -2.9 gives -2.
    if (it->is_number_float())
        return std::int64_t(std::trunc(it->get<double>()));
    return it->get<std::int64_t>();
}

std::optional<std::string> rowText(const Json& row, const char* column)
{
    const auto it = row.find(column);
    if (it == row.end() || it->is_null())
        return std::nullopt;
    if (it->is_string())
        return it->get<std::string>();
    // Numbers come back as their JSON text, so 5 gives "5".
    return it->dump();
}

Json rowValue(const Json& row, const char* column)
{
    const auto it = row.find(column);
    return it == row.end() ? Json(nullptr) : *it;
}

} // namespace standin

// Opening the database: connection settings, the schema applied at every
// open, the settings seed and the schema version with its migration.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "lib/runtime/result.hpp"
#include "lib/store/sqlite.hpp"

namespace brenvaldo {

inline constexpr int64_t TARGET_SCHEMA_VERSION = 1;

// The expression of the documents' `number` indexes. SQLite uses such an
// index only for a query that repeats its expression unchanged, so the
// number allocator takes it from here. A stored text that is not JSON
// indexes as NULL instead of failing the write. The number is read as the
// interface reads it: trimmed of the white space that JavaScript's trim()
// removes and in capitals, so that an imported "F2026-003 " or a typed
// "f2026-001" counts as the number it spells.
inline constexpr std::string_view kDocumentNumberExpression =
    "upper(trim(CASE WHEN json_valid(data) THEN json_extract(data, '$.number') END, "
    "char(9, 10, 11, 12, 13, 32, 160, 5760, 8192, 8193, 8194, 8195, 8196, 8197, 8198, 8199, 8200, 8201, 8202, "
    "8232, 8233, 8239, 8287, 12288, 65279)))";

// The numbers of a documents table from ?1 (included) up to ?2 (left out),
// read through the table's `number` index.
std::string document_numbers_between_sql(std::string_view table);

// Read-write, created when missing, no URI names, no per-connection mutex
// (the connection lock of the host state protects it).
inline constexpr int kOpenFlags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;

Result<sqlite::Connection> open_db(const std::filesystem::path& path);

// The indexes the schema makes, by name, each with its statement as SQLite
// records it in sqlite_master.
const std::map<std::string, std::string>& schema_indexes();

// Whether `name` is the name of an index the schema makes.
bool is_schema_index_name(std::string_view name);

// Whether `sql` is the statement of the schema's index `name`, as made now
// or, for a number index, as an earlier version made it (open_db makes
// that one again).
bool is_schema_index(std::string_view name, std::string_view sql);

// The stored version, or 0 when it cannot be read for any reason.
int64_t get_schema_version(sqlite::Connection& conn);

}  // namespace brenvaldo

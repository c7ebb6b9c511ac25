// The record tables: the schema creates them, the record commands admit no
// other name into an SQL text, and the interface names the same list
// (TABLE_NAMES in ui/data/types.ts); a host test holds the three together.
// The allow-lists through which every table and column name passes before
// it is written into an SQL text.
#pragma once

#include <array>
#include <string_view>

#include "lib/runtime/result.hpp"

namespace brenvaldo {

inline constexpr std::array<std::string_view, 16> kRecordTables{
    "settings",       "contacts",           "items",           "templates", "quotes",         "recurring_quotes",
    "invoices",       "recurring_invoices", "expenses",        "payments",  "communications", "inbox_threads",
    "inbox_messages", "inbox_templates",    "email_templates", "counters"};

// The tables whose rows db_stats counts.
inline constexpr std::array<std::string_view, 8> kCountedTables{"contacts", "invoices",  "quotes",         "expenses",
                                                                "items",    "templates", "communications", "payments"};

// The list's own entry for `name`, or "Unknown table: {name}".
Result<std::string_view> sanitize_table(std::string_view name);
// The list's own entry for `name`, or "Unknown column: {name}".
Result<std::string_view> sanitize_column(std::string_view name);

// The place of `entry`, a table of the list, in kRecordTables.
size_t record_table_index(std::string_view entry);

}  // namespace brenvaldo

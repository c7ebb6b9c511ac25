// The record tables: the schema creates them, the record commands admit no
// other name into an SQL text, and the interface names the same list
// (TABLE_NAMES in ui/data/types.ts); a host test holds the three together.
#pragma once

#include <array>
#include <string_view>

namespace brenvaldo {

inline constexpr std::array<std::string_view, 16> kRecordTables{
    "settings",       "contacts",           "items",           "templates", "quotes",         "recurring_quotes",
    "invoices",       "recurring_invoices", "expenses",        "payments",  "communications", "inbox_threads",
    "inbox_messages", "inbox_templates",    "email_templates", "counters"};

// The tables whose rows db_stats counts.
inline constexpr std::array<std::string_view, 8> kCountedTables{"contacts", "invoices",  "quotes",         "expenses",
                                                                "items",    "templates", "communications", "payments"};

}  // namespace brenvaldo

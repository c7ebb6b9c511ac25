/*
 * Checks table and column names against fixed allow-lists by linear search and answers the list's
 * own entry, so any name written into an SQL text comes from static storage and not from the
 * caller's buffer.
 */
#include "lib/store/tables.hpp"

#include <algorithm>
#include <string>

namespace brenvaldo {

namespace {

constexpr std::array<std::string_view, 22> kColumns{
    "id",         "type",       "name",        "status",          "date",
    "active",     "contact_id", "supplier_id", "invoice_id",      "thread_id",
    "party_id",   "party_type", "channel",     "category",        "next_run",
    "is_default", "updated_at", "created_at",  "last_message_at", "quote_id",
    "key",        "nif"};

// Answers a pointer into `list` itself, or null when `name` is absent, so one call both tests
// membership and yields the static string.
template <size_t N>
const std::string_view* find_entry(const std::array<std::string_view, N>& list, std::string_view name) {
  auto it = std::find(list.begin(), list.end(), name);
  return it == list.end() ? nullptr : &*it;
}

}  // namespace

Result<std::string_view> sanitize_table(std::string_view name) {
  if (auto entry = find_entry(kRecordTables, name)) return *entry;
  return Failure{"Unknown table: " + std::string(name)};
}

Result<std::string_view> sanitize_column(std::string_view name) {
  if (auto entry = find_entry(kColumns, name)) return *entry;
  return Failure{"Unknown column: " + std::string(name)};
}

// `entry` must be a table of kRecordTables; its index is its distance from the array's start, so
// "quotes" gives 4.
size_t record_table_index(std::string_view entry) {
  return static_cast<size_t>(find_entry(kRecordTables, entry) - kRecordTables.data());
}

}  // namespace brenvaldo

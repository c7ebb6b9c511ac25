#include "lib/commands/record_writes.hpp"

#include <limits>

#include "lib/store/canonical_json.hpp"

namespace brenvaldo {

namespace {

// A member of the record when it is a JSON string, else `fallback`.
std::string text_of(const json& data, const char* key, std::string_view fallback) {
  if (!data.is_object()) return std::string(fallback);
  auto it = data.find(key);
  if (it == data.end() || !it->is_string()) return std::string(fallback);
  return it->get<std::string>();
}

// `date` when it is an integer of the signed 64-bit range.
std::optional<int64_t> integer_date(const json& data) {
  if (!data.is_object()) return std::nullopt;
  auto it = data.find("date");
  if (it == data.end()) return std::nullopt;
  if (it->is_number_unsigned()) {
    uint64_t u = it->get<uint64_t>();
    if (u > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return std::nullopt;
    return static_cast<int64_t>(u);
  }
  if (it->is_number_integer()) return it->get<int64_t>();
  return std::nullopt;
}

// The index columns a table's write names after id and data, and the record
// member each takes with its default; documents and expenses add `date`.
struct IndexColumns {
  std::vector<std::pair<const char*, const char*>> texts;  // member, default
  bool date = false;
  const char* columns;  // as written into the statement, after "id,data,"
};

const IndexColumns& index_columns(std::string_view table) {
  static const IndexColumns contacts{{{"type", "client"}, {"name", ""}, {"nif", ""}, {"email", ""}, {"phone", ""}},
                                     false,
                                     "type,name,nif,email,phone"};
  static const IndexColumns documents{{{"contactId", ""}, {"status", ""}}, true, "contact_id,status,date"};
  static const IndexColumns expenses{{{"supplierId", ""}, {"category", ""}}, true, "supplier_id,category,date"};
  static const IndexColumns items{{{"name", ""}}, false, "name"};
  static const IndexColumns templates{{{"type", ""}}, false, "type"};
  static const IndexColumns others{{}, false, ""};
  if (table == "contacts") return contacts;
  if (table == "quotes" || table == "invoices") return documents;
  if (table == "expenses") return expenses;
  if (table == "items") return items;
  if (table == "templates") return templates;
  return others;
}

// "INSERT OR <conflict> INTO t (id,data,…,updated_at) VALUES (?1,?2,…)".
std::string write_sql(std::string_view conflict, std::string_view table) {
  const IndexColumns& index = index_columns(table);
  std::string columns = "id,data,";
  if (*index.columns) columns += std::string(index.columns) + ",";
  columns += "updated_at";
  size_t count = 3 + index.texts.size() + (index.date ? 1 : 0);
  std::string values;
  for (size_t i = 1; i <= count; ++i) values += (i > 1 ? ",?" : "?") + std::to_string(i);
  return "INSERT OR " + std::string(conflict) + " INTO " + std::string(table) + " (" + columns + ") VALUES (" + values +
         ")";
}

std::string put_sql(std::string_view table) { return write_sql("REPLACE", table); }
// Writes the row only where its id is free.
std::string add_sql(std::string_view table) { return write_sql("IGNORE", table); }
std::string delete_sql(std::string_view table) { return "DELETE FROM " + std::string(table) + " WHERE id = ?1"; }

}  // namespace

RowWrite row_write(std::string_view table, const json& data) {
  RowWrite row{table, text_of(data, "id", ""), canonical_json(data), {}, std::nullopt};
  const IndexColumns& index = index_columns(table);
  for (const auto& [member, fallback] : index.texts) row.texts.push_back(text_of(data, member, fallback));
  if (index.date) row.date = integer_date(data);
  return row;
}

Result<sqlite::Statement*> RowWriter::statement(std::map<std::string_view, sqlite::Statement>& cache,
                                                std::string_view table, std::string (*sql)(std::string_view table)) {
  if (auto it = cache.find(table); it != cache.end()) {
    it->second.reset();
    return &it->second;
  }
  auto prepared = sqlite::Statement::prepare(conn_, sql(table));
  if (!prepared) return prepared.failure();
  return &cache.emplace(table, std::move(*prepared)).first->second;
}

Status RowWriter::write(std::map<std::string_view, sqlite::Statement>& cache,
                        std::string (*sql)(std::string_view table), const RowWrite& row, int64_t now) {
  auto st = statement(cache, row.table, sql);
  if (!st) return st.failure();
  sqlite::Statement& insert = **st;
  int index = 1;
  if (auto b = insert.bind_text(index++, row.key); !b) return b;
  if (auto b = insert.bind_text(index++, row.record); !b) return b;
  for (const auto& text : row.texts)
    if (auto b = insert.bind_text(index++, text); !b) return b;
  if (index_columns(row.table).date)
    if (auto b = insert.bind_int64(index++, row.date.value_or(now)); !b) return b;
  if (auto b = insert.bind_int64(index, now); !b) return b;
  return insert.run();
}

Status RowWriter::put(const RowWrite& row, int64_t now) {
  if (undo_.wants(row.table, row.key)) {
    // Most rows an import or a restore writes are new: adding the row where
    // its id is free tells that without reading it first, and a new row has
    // nothing to keep but its absence.
    if (auto added = write(adds_, add_sql, row, now); !added) return added;
    if (sqlite3_changes(conn_.handle()) > 0) {
      undo_.added_new(row.table, row.key);
      return ok_status();
    }
    if (auto kept = undo_.before_change(row.table, row.key); !kept) return kept;
  }
  return write(puts_, put_sql, row, now);
}

Result<bool> RowWriter::remove(std::string_view table, std::string_view id) {
  if (auto kept = undo_.before_change(table, id); !kept) return kept.failure();
  auto st = statement(deletes_, table, delete_sql);
  if (!st) return st.failure();
  sqlite::Statement& remove = **st;
  if (auto b = remove.bind_text(1, id); !b) return b.failure();
  if (auto r = remove.run(); !r) return r.failure();
  return sqlite3_changes(conn_.handle()) > 0;
}

}  // namespace brenvaldo

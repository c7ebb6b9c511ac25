// db_get, db_put, db_query, db_delete and db_count.
#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <limits>
#include <variant>
#include <vector>

#include "lib/commands/chunked_check.hpp"
#include "lib/commands/commands.hpp"
#include "lib/commands/record_members.hpp"
#include "lib/commands/record_writes.hpp"
#include "lib/runtime/text.hpp"
#include "lib/store/canonical_json.hpp"
#include "lib/store/files.hpp"
#include "lib/store/json_index.hpp"
#include "lib/store/tables.hpp"

namespace brenvaldo {

namespace {

// The stored record text of the current row, checked to be one JSON value.
Result<std::string_view> read_data_column(sqlite::Statement& st) {
  int type = st.column_type(0);
  if (type != SQLITE_TEXT)
    return Failure{std::string("Invalid column type ") + sqlite::storage_class_name(type) + " at index: 0, name: data"};
  return st.column_text(0);
}

std::optional<int64_t> as_int64(const json& v) {
  if (v.is_number_unsigned()) {
    uint64_t u = v.get<uint64_t>();
    if (u > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return std::nullopt;
    return static_cast<int64_t>(u);
  }
  if (v.is_number_integer()) return v.get<int64_t>();
  return std::nullopt;
}

using BindValue = std::variant<std::string_view, int64_t, double>;

Status bind_all(sqlite::Statement& st, const std::vector<BindValue>& values) {
  for (size_t i = 0; i < values.size(); ++i) {
    int index = static_cast<int>(i + 1);
    Status bound = std::visit(
        [&](const auto& v) -> Status {
          using V = std::decay_t<decltype(v)>;
          if constexpr (std::is_same_v<V, std::string_view>) return st.bind_text(index, v);
          if constexpr (std::is_same_v<V, int64_t>) return st.bind_int64(index, v);
          if constexpr (std::is_same_v<V, double>) return st.bind_double(index, v);
        },
        values[i]);
    if (!bound) return bound;
  }
  return ok_status();
}

// The WHERE, ORDER BY and LIMIT parts of db_query with the values to bind.
struct QueryPlan {
  std::string sql;
  std::vector<BindValue> values;
};

Result<QueryPlan> plan_query(std::string_view table, const std::optional<json>& filter,
                             const std::optional<std::string>& order_by, std::optional<int64_t> limit) {
  QueryPlan plan{"SELECT data FROM " + std::string(table), {}};
  std::string conditions;
  if (filter && filter->is_object()) {
    // The object keeps its members in ascending byte order of their keys.
    for (const auto& [key, value] : filter->get_ref<const json::object_t&>()) {
      auto column = sanitize_column(key);
      if (!column) return column.failure();
      if (value.is_string()) {
        plan.values.emplace_back(std::string_view(value.get_ref<const std::string&>()));
      } else if (value.is_boolean()) {
        plan.values.emplace_back(int64_t{value.get<bool>() ? 1 : 0});
      } else if (value.is_number()) {
        if (auto i = as_int64(value))
          plan.values.emplace_back(*i);
        else
          plan.values.emplace_back(value.get<double>());
      } else {
        continue;  // null, arrays and objects add no condition
      }
      if (!conditions.empty()) conditions += " AND ";
      conditions += std::string(*column) + " = ?" + std::to_string(plan.values.size());
    }
  }
  if (!conditions.empty()) plan.sql += " WHERE " + conditions;
  if (order_by) {
    auto words = text::split_unicode_space(*order_by);
    if (!words.empty()) {
      auto column = sanitize_column(words[0]);
      if (!column) return column.failure();
      bool descending = words.size() >= 2 && text::upper_case_equals(words[1], "DESC");
      plan.sql += " ORDER BY " + std::string(*column) + (descending ? " DESC" : " ASC");
    }
  }
  if (limit) plan.sql += " LIMIT " + std::to_string(*limit);
  return plan;
}

// Appends `piece` to `out` keeping the padding that the fast JSON check may read.
void append_padded(std::string& out, std::string_view piece) {
  size_t need = out.size() + piece.size() + json_padding();
  if (out.capacity() < need) out.reserve(std::max(need, out.capacity() * 2));
  out.append(piece);
}

// `text` copied into `buffer` (emptied first) with the check's padding, and
// checked to be one JSON text.
Status copy_checked(std::string& buffer, std::string_view text) {
  buffer.clear();
  append_padded(buffer, text);
  return validate_json(buffer, true);
}

// The check of a read that picks members out of `text`: the quick check
// indexes its members where the text lies, and only a text it is not sure
// of goes to the full check (copied for the padding that one reads).
Status check_indexed(std::string_view text, JsonIndex& index) {
  index_json(text, index);
  if (index.sure) return ok_status();
  return validate_json(text, false);
}

// The stored text of the statement's next row; none after the last row.
Result<std::optional<std::string_view>> next_stored_text(sqlite::Statement& select) {
  auto row = select.step();
  if (!row) return row.failure();
  if (!*row) return std::optional<std::string_view>();
  auto text = read_data_column(select);
  if (!text) return text.failure();
  return std::optional<std::string_view>(*text);
}

// The named members of records as columns: {"key":[values in the records'
// order]}, each value copied as stored, null where a record lacks the member
// or is not an object. A key named twice is answered once; a key named in
// `heads` is answered by its head.
class ColumnsAnswer {
 public:
  // One chunk's values of each key, joined by commas.
  using Pieces = std::vector<std::string>;

  ColumnsAnswer(const std::vector<std::string>& fields, const std::vector<std::string>& heads) {
    for (const auto& field : fields)
      if (std::find(keys_.begin(), keys_.end(), field) == keys_.end()) {
        keys_.push_back(field);
        cut_.push_back(std::find(heads.begin(), heads.end(), field) != heads.end());
      }
  }

  // A large record text (one holding a receipt, say) cut down to the named
  // members, heads already cut, so that neither holding nor checking it goes
  // over the bytes no member answers; any other text as it is. The cut is
  // checked here: where it fails, or the walk does, the whole text is given,
  // so its check reports the fault as a whole read does. A fault inside a
  // member that is not named goes unseen by this read (the whole-record
  // reads still refuse it). For the reading thread alone.
  std::string_view reduced(std::string_view text) {
    if (text.size() <= kLargeRecordBytes) return text;
    reduced_.clear();
    if (!append_members(reduced_, text, keys_, cut_, commands::kHeadBytes)) return text;
    append_padded(reduced_, "");
    if (!validate_json(reduced_, true)) return text;
    return reduced_;
  }

  // Checks held record texts and appends their members to `pieces`; any
  // thread may run it.
  Status add(const HeldTexts& held, Pieces& pieces) const {
    pieces.assign(keys_.size(), std::string());
    JsonIndex index;
    std::vector<std::string_view> values;
    bool first = true;
    return held.each([&](std::string_view text) -> Status {
      if (auto valid = check_indexed(text, index); !valid) return valid;
      if (auto found = find_members(text, keys_, values, &index); !found) return found;
      for (size_t k = 0; k < keys_.size(); ++k) {
        if (!first) pieces[k] += ',';
        if (values[k].empty())
          pieces[k] += "null";
        else if (cut_[k])
          pieces[k] += text_head(values[k], commands::kHeadBytes);
        else
          pieces[k].append(values[k]);
      }
      first = false;
      return ok_status();
    });
  }

  std::string finish(const std::vector<Pieces>& chunks) const {
    std::string out = "{";
    for (size_t k = 0; k < keys_.size(); ++k) {
      if (k) out += ',';
      out += json(keys_[k]).dump(-1, ' ', false, json::error_handler_t::replace);
      out += ":[";
      for (size_t c = 0; c < chunks.size(); ++c) {
        if (c) out += ',';
        out += chunks[c][k];
      }
      out += ']';
    }
    out += '}';
    return out;
  }

 private:
  std::vector<std::string> keys_;
  std::vector<bool> cut_;
  static constexpr size_t kLargeRecordBytes = size_t{64} << 10;
  std::string reduced_;  // a large record cut down to the named members
};

// Records cut down to the named members, as an array.
class MembersAnswer {
 public:
  explicit MembersAnswer(const std::vector<std::string>& fields) : fields_(fields) {}

  // Checks held record texts and appends them, cut down and joined by
  // commas, to `piece`; any thread may run it.
  Status add(const HeldTexts& held, std::string& piece) const {
    JsonIndex index;
    return held.each([&](std::string_view text) -> Status {
      if (auto valid = check_indexed(text, index); !valid) return valid;
      if (!piece.empty()) piece += ',';
      return append_members(piece, text, fields_, {}, 0, &index);
    });
  }

  static std::string finish(const std::vector<std::string>& chunks) {
    size_t bytes = 2;
    for (const auto& chunk : chunks) bytes += chunk.size() + 1;
    std::string out;
    out.reserve(bytes);
    out += '[';
    for (size_t c = 0; c < chunks.size(); ++c) {
      if (c) out += ',';
      out += chunks[c];
    }
    out += ']';
    return out;
  }

 private:
  const std::vector<std::string>& fields_;
};

// Steps through the selected rows, handing each text (as `shape` gives it)
// to the check, until the last row, a read error or a failed check. A read
// error is answered only when no row before it fails its check.
template <class Piece, class Shape>
Status read_into(sqlite::Statement& select, ChunkedCheck<Piece>& check, Shape shape) {
  while (!check.failed()) {
    auto text = next_stored_text(select);
    if (!text) return text.failure();
    if (!*text) break;
    check.add(shape(**text));
  }
  return ok_status();
}

// The table a record command names, checked once the connection lock is
// taken, with the errors in this order: the lock, "DB not initialized", an
// unknown table.
Result<std::string_view> checked_table(const ConnectionGuard& conn, std::string_view table) {
  if (!conn) return conn.failure();
  return sanitize_table(table);
}

// The refusal ("orderBy too long: …", "Field name too long: …") of the first
// name past kMaxNameBytes; none when every name keeps within it.
std::optional<std::string> overlong_name(const std::optional<std::string>& order_by,
                                         const std::optional<std::vector<std::string>>& fields,
                                         const std::optional<std::vector<std::string>>& heads) {
  auto too_long = [](std::string_view what, size_t bytes) {
    return std::string(what) + " too long: " + std::to_string(bytes) + " bytes, the limit is " +
           std::to_string(commands::kMaxNameBytes);
  };
  if (order_by && order_by->size() > commands::kMaxNameBytes) return too_long("orderBy", order_by->size());
  for (const auto* names : {&fields, &heads}) {
    if (!*names) continue;
    for (const auto& name : **names)
      if (name.size() > commands::kMaxNameBytes) return too_long("Field name", name.size());
  }
  return std::nullopt;
}

// The statement selecting a query's rows of `table` (an allow-list entry),
// prepared on the connection whose lock the caller holds: it is stepped and
// finalized before the lock is released.
Result<sqlite::Statement> select_rows(AppState& state, std::string_view table, const std::optional<json>& filter,
                                      const std::optional<std::string>& order_by, std::optional<int64_t> limit)
    REQUIRES(state.conn) {
  auto plan = plan_query(table, filter, order_by, limit);
  if (!plan) return plan.failure();
  auto select = sqlite::Statement::prepare(held_connection(state), plan->sql);
  if (!select) return select.failure();
  if (auto st = bind_all(*select, plan->values); !st) return st.failure();
  return std::move(*select);
}

// Reads the query's rows into `check` while holding the connection lock,
// and finishes the check once it is let go, so another list can be read
// from the database meanwhile. `refusal`, when given, is answered once the
// statement is prepared (the order of a whole read's errors).
template <class Piece, class Shape>
Result<std::vector<Piece>> read_checked(AppState& state, const std::string& table, const std::optional<json>& filter,
                                        const std::optional<std::string>& order_by, std::optional<int64_t> limit,
                                        ChunkedCheck<Piece>& check, Shape shape,
                                        const std::optional<std::string>& refusal = std::nullopt) {
  Status read = ok_status();
  {
    ConnectionGuard conn(state);
    auto name = checked_table(conn, table);
    if (!name) return name.failure();
    auto select = select_rows(state, *name, filter, order_by, limit);
    if (!select) return select.failure();
    if (refusal) return Failure{*refusal};
    read = read_into(*select, check, shape);
  }
  auto pieces = check.finish();
  if (pieces && !read) return read.failure();
  return pieces;
}

Outcome query_columns(AppState& state, const std::string& table, const std::optional<json>& filter,
                      const std::optional<std::string>& order_by, std::optional<int64_t> limit,
                      const std::vector<std::string>& fields, const std::vector<std::string>& heads) {
  ColumnsAnswer answer(fields, heads);
  ChunkedCheck<ColumnsAnswer::Pieces> check(
      [&answer](const HeldTexts& held, ColumnsAnswer::Pieces& pieces) { return answer.add(held, pieces); });
  auto pieces = read_checked(state, table, filter, order_by, limit, check,
                             [&answer](std::string_view text) { return answer.reduced(text); });
  if (!pieces) return Outcome::failure(pieces.error());
  return Outcome::success_raw(answer.finish(*pieces));
}

Outcome query_members(AppState& state, const std::string& table, const std::optional<json>& filter,
                      const std::optional<std::string>& order_by, std::optional<int64_t> limit,
                      const std::vector<std::string>& fields, const std::optional<std::string>& refusal) {
  MembersAnswer answer(fields);
  ChunkedCheck<std::string> check(
      [&answer](const HeldTexts& held, std::string& piece) { return answer.add(held, piece); });
  auto pieces = read_checked(
      state, table, filter, order_by, limit, check, [](std::string_view text) { return text; }, refusal);
  if (!pieces) return Outcome::failure(pieces.error());
  return Outcome::success_raw(MembersAnswer::finish(*pieces));
}

}  // namespace

namespace commands {

Outcome db_get(AppState& state, const std::string& table, const std::string& id) {
  ConnectionGuard conn(state);
  auto name = checked_table(conn, table);
  if (!name) return Outcome::failure(name.error());
  auto select = sqlite::Statement::prepare(*conn, "SELECT data FROM " + std::string(*name) + " WHERE id = ?1");
  if (!select) return Outcome::failure(select.error());
  if (auto st = select->bind_text(1, id); !st) return Outcome::failure(st.error());
  auto text = next_stored_text(*select);
  if (!text) return Outcome::failure(text.error());
  if (!*text) return Outcome::success(nullptr);
  // The stored text is the answer: checked in place, with room for the
  // check's padding, and sent as it is.
  std::string answer;
  if (auto valid = copy_checked(answer, **text); !valid) return Outcome::failure(valid.error());
  return Outcome::success_raw(std::move(answer));
}

Outcome db_put(AppState& state, const std::string& table, const std::string& id, const json& data) {
  ConnectionGuard conn(state);
  auto name = checked_table(conn, table);
  if (!name) return Outcome::failure(name.error());
  int64_t now = files::now_ms();
  RowWrite row = row_write(*name, data);
  SlotGuard undo(state.undo);
  if (!undo) return Outcome::failure(undo.error());
  auto put = write_rows(state, [&](RowWriter& writer) { return writer.put(row, now); });
  if (!put) return Outcome::failure(put.error());
  return Outcome::success(id);
}

Outcome db_query(AppState& state, const std::string& table, const std::optional<json>& filter,
                 const std::optional<std::string>& order_by, std::optional<int64_t> limit,
                 const std::optional<std::vector<std::string>>& fields, bool columns,
                 const std::optional<std::vector<std::string>>& heads) {
  static const std::vector<std::string> no_heads;
  if (auto refused = overlong_name(order_by, fields, heads)) return Outcome::failure(std::move(*refused));
  if (columns && fields)
    return query_columns(state, table, filter, order_by, limit, *fields, heads ? *heads : no_heads);
  if (fields)
    return query_members(state, table, filter, order_by, limit, *fields,
                         heads ? std::optional<std::string>("heads requires columns") : std::nullopt);
  ConnectionGuard conn(state);
  auto name = checked_table(conn, table);
  if (!name) return Outcome::failure(name.error());
  auto selection = select_rows(state, *name, filter, order_by, limit);
  if (!selection) return Outcome::failure(selection.error());
  if (columns) return Outcome::failure("columns requires fields");
  if (heads) return Outcome::failure("heads requires columns");
  const std::string_view stored_table = *name;
  sqlite::Statement& select = *selection;

  // The stored texts are canonical JSON already: each is checked and copied
  // into the answer as it is. A whole-table answer is sized from that
  // table's last one, so a large table is not copied over and over while the
  // answer grows; filtered or limited reads, usually small, keep to their
  // own growth.
  static std::array<std::atomic<size_t>, kRecordTables.size()> last_whole_answer{};
  std::atomic<size_t>* size_hint = nullptr;
  if (!limit && (!filter || !filter->is_object() || filter->empty()))
    size_hint = &last_whole_answer[record_table_index(stored_table)];
  std::string out;
  if (size_hint) out.reserve(size_hint->load(std::memory_order_relaxed) + json_padding() + 64);
  append_padded(out, "[");
  for (bool first = true;; first = false) {
    auto next = next_stored_text(select);
    if (!next) return Outcome::failure(next.error());
    if (!*next) break;
    std::string_view text = **next;
    if (!first) out += ',';
    size_t start = out.size();
    append_padded(out, text);
    if (auto valid = validate_json(std::string_view(out).substr(start), true); !valid)
      return Outcome::failure(valid.error());
  }
  out += ']';
  if (size_hint) size_hint->store(out.size(), std::memory_order_relaxed);
  return Outcome::success_raw(std::move(out));
}

Outcome db_delete(AppState& state, const std::string& table, const std::string& id) {
  ConnectionGuard conn(state);
  auto name = checked_table(conn, table);
  if (!name) return Outcome::failure(name.error());
  SlotGuard undo(state.undo);
  if (!undo) return Outcome::failure(undo.error());
  auto deleted = write_rows(state, [&](RowWriter& writer) { return writer.remove(*name, id); });
  if (!deleted) return Outcome::failure(deleted.error());
  return Outcome::success(*deleted);
}

Outcome db_count(AppState& state, const std::string& table, const std::optional<json>&) {
  ConnectionGuard conn(state);
  auto name = checked_table(conn, table);
  if (!name) return Outcome::failure(name.error());
  auto count = sqlite::Statement::prepare(*conn, "SELECT COUNT(*) FROM " + std::string(*name));
  if (!count) return Outcome::failure(count.error());
  auto row = count->step();
  if (!row) return Outcome::failure(row.error());
  if (!*row) return Outcome::failure("Query returned no rows");
  return Outcome::success(count->column_int64(0));
}

}  // namespace commands

}  // namespace brenvaldo

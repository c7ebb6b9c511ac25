// db_next_sequence: the yearly sequence of the document numbers, handed out
// by the host so that pages issuing at the same moment never get the same
// number. The counter is read, moved on and written back in one immediate
// transaction under the connection lock, and the new sequence also passes
// every number that a stored document of the kind already bears for that
// year: a counter brought back older by a restore or a merge, one that is
// missing (a replace that emptied `counters`) or one that cannot be read
// never hands out a number twice.
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>

#include "lib/commands/commands.hpp"
#include "lib/commands/record_writes.hpp"
#include "lib/runtime/log.hpp"
#include "lib/store/files.hpp"
#include "lib/store/schema.hpp"
#include "lib/store/tables.hpp"

namespace brenvaldo {

namespace {

// The page reads the sequence as a JavaScript number: it stays an exact integer there.
constexpr int64_t kMaxSequence = (int64_t{1} << 53) - 1;

struct DocumentKind {
  std::string_view name;   // the counter key's first word
  std::string_view table;  // the allow-list's own entry
  char letter;
};
constexpr DocumentKind kKinds[] = {{"invoice", "invoices", 'F'}, {"quote", "quotes", 'P'}};

const DocumentKind* find_kind(std::string_view name) {
  for (const auto& kind : kKinds)
    if (kind.name == name) return &kind;
  return nullptr;
}

std::string zero_padded(int64_t n, size_t width) {
  std::string digits = std::to_string(n);
  if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
  return digits;
}

// What every number of the kind and year begins with: "F2026-".
std::string number_prefix(const DocumentKind& kind, int64_t year) {
  return std::string(1, kind.letter) + zero_padded(year, 4) + "-";
}

// The sequence of a number of the prefix written as the allocator writes
// it (at least three digits, zeros only as padding); none for any other
// text, which no number handed out here can equal.
std::optional<int64_t> sequence_of(std::string_view number, std::string_view prefix) {
  if (number.size() <= prefix.size() || number.substr(0, prefix.size()) != prefix) return std::nullopt;
  std::string_view digits = number.substr(prefix.size());
  if (digits.size() < 3 || digits.size() > 16 || (digits.size() > 3 && digits[0] == '0')) return std::nullopt;
  int64_t n = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    n = n * 10 + (c - '0');
  }
  if (n > kMaxSequence) return std::nullopt;
  return n;
}

// A counter's `value` as a sequence: a whole number from 0 up.
std::optional<int64_t> whole_sequence(const json& value) {
  if (value.is_number_unsigned()) {
    uint64_t n = value.get<uint64_t>();
    if (n <= static_cast<uint64_t>(kMaxSequence)) return static_cast<int64_t>(n);
  } else if (value.is_number_integer()) {
    int64_t n = value.get<int64_t>();
    if (n >= 0 && n <= kMaxSequence) return n;
  } else if (value.is_number_float()) {
    double n = value.get<double>();
    if (n >= 0 && n <= static_cast<double>(kMaxSequence) && n == std::floor(n)) return static_cast<int64_t>(n);
  }
  return std::nullopt;
}

// The last sequence a counter's stored text holds; none when there is no
// row or its text cannot be read as a counter (not JSON, no whole `value`
// from 0 up), which is then told in the log.
Result<std::optional<int64_t>> stored_sequence(sqlite::Connection& conn, const std::string& key) {
  auto select = sqlite::Statement::prepare(conn, "SELECT data FROM counters WHERE id = ?1");
  if (!select) return select.failure();
  if (auto st = select->bind_text(1, key); !st) return st.failure();
  auto row = select->step();
  if (!row) return row.failure();
  if (!*row) return std::optional<int64_t>();
  if (select->column_type(0) == SQLITE_TEXT) {
    json counter = json::parse(select->column_text(0), nullptr, false);
    if (counter.is_object())
      if (auto value = counter.find("value"); value != counter.end())
        if (auto sequence = whole_sequence(*value)) return sequence;
  }
  log_warn("Counter " + key + " cannot be read; numbering goes on after the highest number stored", kTargetCommands);
  return std::optional<int64_t>();
}

// The highest sequence among the stored documents' numbers of the prefix
// (0 when none), read from the table's `number` index, which holds each
// number trimmed and in capitals: " f2026-003" counts as F2026-003.
Result<int64_t> highest_borne(sqlite::Connection& conn, const DocumentKind& kind, const std::string& prefix) {
  auto select = sqlite::Statement::prepare(conn, document_numbers_between_sql(kind.table));
  if (!select) return select.failure();
  // Every text that begins with the prefix sorts from it up to the prefix
  // with its last character ("-") moved on by one (".").
  std::string past = prefix;
  past.back() = static_cast<char>(past.back() + 1);
  if (auto st = select->bind_text(1, prefix); !st) return st.failure();
  if (auto st = select->bind_text(2, past); !st) return st.failure();
  int64_t highest = 0;
  for (;;) {
    auto row = select->step();
    if (!row) return row.failure();
    if (!*row) return highest;
    if (select->column_type(0) != SQLITE_TEXT) continue;
    if (auto n = sequence_of(select->column_text(0), prefix); n && *n > highest) highest = *n;
  }
}

}  // namespace

namespace commands {

Outcome db_next_sequence(AppState& state, const std::string& kind_name, int64_t year) {
  const DocumentKind* kind = find_kind(kind_name);
  if (!kind) return Outcome::failure("Unknown document kind: " + kind_name + ", expected \"invoice\" or \"quote\"");
  if (year < 0 || year > 9999) return Outcome::failure("Year out of range: " + std::to_string(year));
  const std::string key = std::string(kind->name) + "-" + std::to_string(year);
  const std::string prefix = number_prefix(*kind, year);

  ConnectionGuard conn(state);
  if (!conn) return Outcome::failure(conn.error());
  auto table = sanitize_table("counters");
  if (!table) return Outcome::failure(table.error());
  SlotGuard undo(state.undo);
  if (!undo) return Outcome::failure(undo.error());
  sqlite::Connection& held = held_connection(state);
  auto next = write_rows(state, [&](RowWriter& writer) -> Result<int64_t> {
    auto last = stored_sequence(held, key);
    if (!last) return last.failure();
    auto borne = highest_borne(held, *kind, prefix);
    if (!borne) return borne.failure();
    int64_t previous = std::max(last->value_or(0), *borne);
    if (previous >= kMaxSequence) return Failure{"Counter " + key + " cannot go past " + std::to_string(kMaxSequence)};
    RowWrite row = row_write(*table, json{{"id", key}, {"key", key}, {"value", previous + 1}});
    if (auto st = writer.put(row, files::now_ms()); !st) return st.failure();
    return previous + 1;
  });
  if (!next) return Outcome::failure(next.error());
  return Outcome::success(*next);
}

}  // namespace commands

}  // namespace brenvaldo

#include "lib/commands/batch.hpp"

#include <utility>
#include <vector>

#include "lib/commands/args.hpp"
#include "lib/commands/record_writes.hpp"
#include "lib/runtime/json_limits.hpp"
#include "lib/runtime/json_parse.hpp"
#include "lib/state/staged_batch.hpp"
#include "lib/store/files.hpp"
#include "lib/store/tables.hpp"

namespace brenvaldo {

namespace {

constexpr const char* kCommand = "db_batch";

// "Change 3 (invoices, id "f-1") refused: …": the change's number in its run,
// its table and id as far as it has them, and the reason.
std::string change_text(size_t number, std::string_view table, const std::string* id, std::string_view what,
                        const std::string& reason) {
  std::string where(table);
  if (id) where += (where.empty() ? "id " : ", id ") + json(*id).dump(-1, ' ', false, json::error_handler_t::replace);
  return "Change " + std::to_string(number) + (where.empty() ? "" : " (" + where + ")") + " " + std::string(what) +
         ": " + reason;
}

std::string refused(size_t number, const json& change, const std::string& reason) {
  std::string_view table;
  const std::string* id = nullptr;
  if (change.is_object()) {
    if (auto t = change.find("table"); t != change.end() && t->is_string()) table = t->get_ref<const std::string&>();
    if (auto i = change.find("id"); i != change.end() && i->is_string()) id = &i->get_ref<const std::string&>();
  }
  return change_text(number, table, id, "refused", reason);
}

// The record a put carries, read within the limits a db_put message has.
Result<json> read_record(const std::string& text) {
  if (auto within = refuse_if_exceeded(text, "Record", kMaxRecordDepth); !within) return within.failure();
  auto record = read_json(text);
  if (!record) return Failure{"the record is not JSON: " + record.error()};
  return record;
}

// The members every change names, read in this order.
struct ChangeHead {
  std::string op, table, id;
};

Result<StagedChange> prepare(const json& change) {
  if (!change.is_object()) return Failure{"expected an object with op, table and id"};
  ArgReader reader(kCommand, change);
  auto head = read_args([&] {
    return ChangeHead{reader.required_string("op"), reader.required_string("table"), reader.required_string("id")};
  });
  if (!head) return head.failure();
  const std::string& op = head->op;
  if (op != "put" && op != "delete") return Failure{"unknown op \"" + op + "\", expected \"put\" or \"delete\""};
  auto name = sanitize_table(head->table);
  if (!name) return name.failure();
  if (op == "delete") return StagedChange{false, std::move(head->id), RowWrite{*name, {}, {}, {}, {}}};
  auto text = read_args([&] { return reader.required_string("text"); });
  if (!text) return text.failure();
  auto data = read_record(*text);
  if (!data) return data.failure();
  return StagedChange{true, std::move(head->id), row_write(*name, *data)};
}

std::string not_held(const std::string& run) {
  return "Batch run " + json(run).dump(-1, ' ', false, json::error_handler_t::replace) +
         " is not held: a refused change, a new run or the reopening of the database discarded it, and nothing "
         "of it was written";
}

// The run a part belongs to, taken out of the state while the part is read:
// part 0 begins it (discarding any other), a later part must follow the
// last one received on the same database.
Result<std::shared_ptr<StagedBatch>> take_run(AppState& state, const std::string& run, int64_t part,
                                              uint64_t generation)
    EXCLUDES(state.file_work, state.conn, state.db_path, state.undo, state.folder_lock) {
  SlotGuard guard(state.staged_batch);
  if (!guard) return guard.failure();
  std::shared_ptr<StagedBatch>& held = *guard;
  if (part == 0) {
    held.reset();
    auto begun = std::make_shared<StagedBatch>();
    begun->run = run;
    begun->generation = generation;
    return begun;
  }
  if (!held || held->run != run) return Failure{not_held(run)};
  std::shared_ptr<StagedBatch> taken = std::move(held);
  held.reset();
  if (taken->next_part != part || taken->generation != generation) return Failure{not_held(run)};
  return taken;
}

// Holds the run until its next part, unless a newer run began meanwhile.
Status hold_run(AppState& state, std::shared_ptr<StagedBatch> batch)
    EXCLUDES(state.file_work, state.conn, state.db_path, state.undo, state.folder_lock) {
  SlotGuard guard(state.staged_batch);
  if (!guard) return guard.failure();
  if (*guard) return Failure{not_held(batch->run)};
  *guard = std::move(batch);
  return ok_status();
}

// Writes every change of the batch in one transaction; the first that fails
// rolls them all back.
Result<json> apply(AppState& state, const StagedBatch& batch) {
  ConnectionGuard guard(state);
  if (!guard) return guard.failure();
  if (state.conn_generation.load() != batch.generation)
    return Failure{"The database was reopened while the batch was sent; nothing of it was written"};
  SlotGuard undo(state.undo);
  if (!undo) return undo.failure();
  size_t written = 0, deleted = 0;
  auto applied = write_rows(state, [&](RowWriter& writer) -> Status {
    for (size_t i = 0; i < batch.changes.size(); ++i) {
      const StagedChange& change = batch.changes[i];
      auto failed = [&](const std::string& reason) {
        return Failure{change_text(i + 1, change.row.table, &change.id, "failed", reason)};
      };
      if (change.put) {
        if (auto st = writer.put(change.row, files::now_ms()); !st) return failed(st.error());
        ++written;
      } else {
        auto removed = writer.remove(change.row.table, change.id);
        if (!removed) return failed(removed.error());
        deleted += *removed ? 1 : 0;
      }
    }
    return ok_status();
  });
  if (!applied) return applied.failure();
  return json{{"written", written}, {"deleted", deleted}};
}

// db_batch's steps, each answering a Result.
Result<json> run_batch(AppState& state, const json& changes, const std::optional<std::string>& run,
                       std::optional<int64_t> part, bool last) {
  if (changes.size() > kMaxBatchChanges)
    return Failure{"Too many changes in one message: " + std::to_string(changes.size()) + ", the limit is " +
                   std::to_string(kMaxBatchChanges)};
  if (run && (!part || *part < 0)) return Failure{"A batch run needs the number of its part, from 0"};

  // The database must be open, as for every record command; its generation
  // ties a run to the database it was begun on.
  uint64_t generation = 0;
  {
    ConnectionGuard guard(state);
    if (!guard) return guard.failure();
    generation = state.conn_generation.load();
  }

  std::shared_ptr<StagedBatch> batch;
  if (run) {
    auto taken = take_run(state, *run, *part, generation);
    if (!taken) return taken.failure();
    batch = std::move(*taken);
  } else {
    batch = std::make_shared<StagedBatch>();
    batch->generation = generation;
  }

  // Read and checked outside every lock; a refusal drops the run with it.
  size_t before = batch->changes.size();
  batch->changes.reserve(before + changes.size());
  for (size_t i = 0; i < changes.size(); ++i) {
    auto change = prepare(changes[i]);
    if (!change) return Failure{refused(before + i + 1, changes[i], change.error())};
    batch->bytes += change->row.record.size();
    batch->changes.push_back(std::move(*change));
  }
  if (batch->changes.size() > kMaxRunChanges || batch->bytes > kMaxRunBytes)
    return Failure{"Batch too large: " + std::to_string(batch->changes.size()) + " changes of " +
                   std::to_string(batch->bytes) + " bytes, the limit is " + std::to_string(kMaxRunChanges) +
                   " changes and " + std::to_string(kMaxRunBytes) + " bytes"};

  if (run && !last) {
    batch->next_part = *part + 1;
    size_t held = batch->changes.size();
    if (auto st = hold_run(state, std::move(batch)); !st) return st.failure();
    return json{{"held", held}};
  }
  return apply(state, *batch);
}

}  // namespace

namespace commands {

Outcome db_batch(AppState& state, const json& changes, const std::optional<std::string>& run,
                 std::optional<int64_t> part, bool last) {
  return outcome_of(run_batch(state, changes, run, part, last));
}

}  // namespace commands

}  // namespace brenvaldo

#include "lib/commands/dispatch.hpp"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <future>
#include <optional>

#include "lib/commands/args.hpp"
#include "lib/commands/batch.hpp"
#include "lib/commands/commands.hpp"
#include "lib/runtime/log.hpp"
#include "lib/runtime/thread_safety.hpp"
#include "lib/runtime/worker_pool.hpp"

namespace brenvaldo {

namespace {

using Body = Outcome (*)(AppState&, ArgReader&);

// Where a command's body runs. Most run on the shared worker pool. A body
// that reaches neither the database nor a file, and takes only a lock that
// is never held for long, is answered where the request arrives: handing it
// to a worker and its answer back costs two thread hand-overs, each far
// dearer than the body itself, and on a loaded machine each may wait for a
// CPU.
enum class RunsOn { Worker, Caller };

struct CommandEntry {
  std::string_view name;
  Body body;
  RunsOn runs_on = RunsOn::Worker;
};

constexpr CommandEntry kCommands[] = {
    {"init_data_folder",
     [](AppState& s, ArgReader& a) { return commands::init_data_folder(s, a.required_string("path")); }},
    // The path lock only: held for a copy of the path at most.
    {"get_data_path", [](AppState& s, ArgReader&) { return commands::get_data_path(s); }, RunsOn::Caller},
    {"check_db_integrity", [](AppState& s, ArgReader&) { return commands::check_db_integrity(s); }},
    {"db_get",
     [](AppState& s, ArgReader& a) {
       auto table = a.required_string("table");
       auto id = a.required_string("id");
       return commands::db_get(s, table, id);
     }},
    {"db_put",
     [](AppState& s, ArgReader& a) {
       auto table = a.required_string("table");
       auto id = a.required_string("id");
       auto data = a.any_value("data");
       return commands::db_put(s, table, id, data);
     }},
    {"db_query",
     [](AppState& s, ArgReader& a) {
       auto table = a.required_string("table");
       auto filter = a.optional_value("filter");
       auto order_by = a.optional_string("orderBy");
       auto limit = a.optional_i64("limit");
       auto fields = a.optional_string_list("fields");
       bool columns = a.optional_bool("columns").value_or(false);
       auto heads = a.optional_string_list("heads");
       return commands::db_query(s, table, filter, order_by, limit, fields, columns, heads);
     }},
    {"db_delete",
     [](AppState& s, ArgReader& a) {
       auto table = a.required_string("table");
       auto id = a.required_string("id");
       return commands::db_delete(s, table, id);
     }},
    {"db_next_sequence",
     [](AppState& s, ArgReader& a) {
       auto kind = a.required_string("kind");
       auto year = a.required_i64("year");
       return commands::db_next_sequence(s, kind, year);
     }},
    {"db_batch",
     [](AppState& s, ArgReader& a) {
       const json& changes = a.required_list("changes");
       auto run = a.optional_string("run");
       auto part = a.optional_i64("part");
       bool last = a.optional_bool("last").value_or(false);
       return commands::db_batch(s, changes, run, part, last);
     }},
    {"db_count",
     [](AppState& s, ArgReader& a) {
       auto table = a.required_string("table");
       auto filter = a.optional_value("filter");
       return commands::db_count(s, table, filter);
     }},
    {"db_stats", [](AppState& s, ArgReader&) { return commands::db_stats(s); }},
    {"get_schema_version_cmd", [](AppState& s, ArgReader&) { return commands::get_schema_version_cmd(s); }},
    {"create_backup", [](AppState& s, ArgReader&) { return commands::create_backup(s); }},
    {"restore_backup",
     [](AppState& s, ArgReader& a) { return commands::restore_backup(s, a.required_string("backupPath")); }},
    {"list_backups", [](AppState& s, ArgReader&) { return commands::list_backups(s); }},
    {"undo_take", [](AppState& s, ArgReader&) { return commands::undo_take(s); }},
    {"undo_restore", [](AppState& s, ArgReader&) { return commands::undo_restore(s); }},
    {"undo_discard",
     [](AppState& s, ArgReader& a) { return commands::undo_discard(s, a.optional_bool("unchanged").value_or(false)); }},
    {"undo_changes", [](AppState& s, ArgReader&) { return commands::undo_changes(s); }},
};

// The lengths of the shortest and the longest command name: a name outside
// them is no command, told without comparing it with every entry.
struct NameLengths {
  size_t shortest, longest;
};
constexpr NameLengths kNameLengths = [] {
  NameLengths lengths{kCommands[0].name.size(), kCommands[0].name.size()};
  for (const CommandEntry& entry : kCommands) {
    lengths.shortest = std::min(lengths.shortest, entry.name.size());
    lengths.longest = std::max(lengths.longest, entry.name.size());
  }
  return lengths;
}();

const CommandEntry* find_command(std::string_view name) {
  for (auto& entry : kCommands)
    if (entry.name == name) return &entry;
  return nullptr;
}

}  // namespace

bool is_host_command(std::string_view name) { return find_command(name) != nullptr; }

std::vector<std::string_view> host_command_names() {
  std::vector<std::string_view> names;
  names.reserve(std::size(kCommands));
  for (const CommandEntry& entry : kCommands) names.push_back(entry.name);
  return names;
}

std::string command_not_found(std::string_view name) { return "Command " + std::string(name) + " not found"; }

namespace {

void deliver(std::string_view command, const ReplyFn& reply, Answer answer) {
  try {
    reply(std::move(answer));
  } catch (...) {
    log_error("Reply of " + std::string(command) + " could not be delivered", kTargetCommands);
  }
}

}  // namespace

Answer answer_from(Outcome outcome) {
  if (!outcome.ok) return failure_answer(outcome.error);
  if (!outcome.raw.empty()) return Answer{true, std::move(outcome.raw)};  // large answers are not copied
  return Answer{true, outcome.value.dump(-1, ' ', false, json::error_handler_t::replace)};
}

Answer run_command(AppState& state, std::string_view name, const json& args) {
  const CommandEntry* entry = find_command(name);
  if (!entry) return failure_answer(command_not_found(name));
  try {
    ArgReader reader(entry->name, args);
    return answer_from(entry->body(state, reader));
  } catch (const ArgError& e) {
    return failure_answer(e.text);
  } catch (const std::exception& e) {
    log_error("Command " + std::string(name) + " failed: " + e.what(), kTargetCommands);
    return failure_answer(e.what());
  } catch (...) {
    log_error("Command " + std::string(name) + " failed", kTargetCommands);
    return failure_answer("Command " + std::string(name) + " failed");
  }
}

bool command_dispatcher(AppState& state, std::string_view name, json args, ReplyFn reply) {
  if (name.size() < kNameLengths.shortest || name.size() > kNameLengths.longest) return false;
  const CommandEntry* entry = find_command(name);
  if (!entry) return false;
  if (entry->runs_on == RunsOn::Caller) {
    deliver(entry->name, reply, run_command(state, entry->name, args));
    return true;
  }
  std::string command(name);
  shared_pool().spawn([&state, command = std::move(command), args = std::move(args), reply = std::move(reply)] {
    deliver(command, reply, run_command(state, command, args));
  });
  return true;
}

Answer wait_for_reply(const std::function<void(ReplyFn)>& start) {
  // Shared by the waiting thread and the reply, which may outlive the wait's
  // caller on another thread.
  struct AwaitedAnswer {
    Mutex lock;  // taken last: nothing else is locked while it is held
    std::condition_variable done;
    std::atomic<bool> ready{false};
    Answer answer GUARDED_BY(lock);
  };
  auto awaited = std::make_shared<AwaitedAnswer>();
  start([awaited](Answer a) {
    MutexLock guard(awaited->lock);
    awaited->answer = std::move(a);
    awaited->ready.store(true, std::memory_order_release);
    awaited->done.notify_one();
  });
  // Most answers are back within a millisecond: look before sleeping, since
  // a futex wake-up costs more than a short command.
  spin_until([&] { return awaited->ready.load(std::memory_order_acquire); }, std::chrono::microseconds(1000));
  MutexLock guard(awaited->lock);
  guard.wait(awaited->done, [&] { return awaited->ready.load(std::memory_order_acquire); });
  return std::move(awaited->answer);
}

Answer dispatch_and_wait(AppState& state, std::string_view name, json args) {
  return wait_for_reply([&](ReplyFn reply) {
    if (!command_dispatcher(state, name, std::move(args), reply)) reply(failure_answer(command_not_found(name)));
  });
}

}  // namespace brenvaldo

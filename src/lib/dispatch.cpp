/*
 * Routes a host command name to its body through a fixed table, reads the JSON arguments with
 * framework-style error texts, and turns the body's Outcome into an Answer. command_dispatcher is
 * the asynchronous entry: it accepts only known names and moves the request into a task on the
 * shared worker pool. There run_command reads the arguments, runs the body and turns every
 * exception into a failure answer before the reply callback is called. wait_for_reply and
 * dispatch_and_wait make that callback a blocking call.
 */
#include "lib/dispatch.hpp"

#include <array>
#include <atomic>
#include <condition_variable>
#include <future>
#include <mutex>
#include <optional>

#include "lib/commands.hpp"
#include "lib/log.hpp"
#include "lib/router.hpp"
#include "lib/worker_pool.hpp"

namespace brenvaldo {

namespace {

// Argument reading failures carry the framework's wording, naming the
// argument and the command.
struct ArgError {
  std::string text;
};

// Wording for the value in a type error: the string "5" reads as string "5", keeping the quotes
// from dump, and an integer reads as integer followed by its digits in backticks.
std::string type_name(const json& v) {
  switch (v.type()) {
    case json::value_t::null: return "null";
    case json::value_t::boolean: return std::string("boolean `") + (v.get<bool>() ? "true" : "false") + "`";
    case json::value_t::number_integer:
    case json::value_t::number_unsigned: return "integer `" + v.dump() + "`";
    case json::value_t::number_float: return "floating point `" + v.dump() + "`";
    case json::value_t::string: return "string " + v.dump();
    case json::value_t::array: return "sequence";
    case json::value_t::object: return "map";
    default: return "value";
  }
}

// Each failed read throws ArgError. The reader holds a view of the command name and a reference to
// the arguments, so both must outlive it; run_command takes the name from the static table.
class ArgReader {
 public:
  ArgReader(std::string_view command, const json& args) : command_(command), args_(args) {}

  std::string required_string(const char* key) {
    const json* v = find(key);
    if (!v) missing(key);
    if (!v->is_string()) mistyped(key, *v, "a string");
    return v->get<std::string>();
  }

  std::optional<std::string> optional_string(const char* key) {
    const json* v = find(key);
    if (!v || v->is_null()) return std::nullopt;
    if (!v->is_string()) mistyped(key, *v, "a string");
    return v->get<std::string>();
  }

  std::optional<json> optional_value(const char* key) {
    const json* v = find(key);
    if (!v || v->is_null()) return std::nullopt;
    return *v;
  }

  // An explicit null is returned here as a value, unlike optional_value; only an absent key fails.
  json any_value(const char* key) {
    const json* v = find(key);
    if (!v) missing(key);
    return *v;
  }

  std::optional<int64_t> optional_i64(const char* key) {
    const json* v = find(key);
    if (!v || v->is_null()) return std::nullopt;
    if (v->is_number_unsigned()) {
      // An unsigned value above INT64_MAX, such as 9223372036854775808, is refused instead of
      // wrapping to a negative number; floats, booleans and strings fail below as mistyped.
      if (v->get<uint64_t>() <= static_cast<uint64_t>(INT64_MAX)) return static_cast<int64_t>(v->get<uint64_t>());
      throw ArgError{prefix(key) + "invalid value: integer `" + v->dump() + "`, expected i64"};
    }
    if (v->is_number_integer()) return v->get<int64_t>();
    mistyped(key, *v, "i64");
  }

 private:
  const json* find(const char* key) const {
    // Non-object arguments, such as an array or null, make every key read as absent, so required
    // keys are reported missing.
    if (!args_.is_object()) return nullptr;
    auto it = args_.find(key);
    return it == args_.end() ? nullptr : &*it;
  }
  std::string prefix(const char* key) const {
    return "invalid args `" + std::string(key) + "` for command `" + std::string(command_) + "`: ";
  }
  [[noreturn]] void missing(const char* key) const {
    throw ArgError{prefix(key) + "command " + std::string(command_) + " missing required key " + key};
  }
  [[noreturn]] void mistyped(const char* key, const json& v, const char* expected) const {
    throw ArgError{prefix(key) + "invalid type: " + type_name(v) + ", expected " + expected};
  }

  std::string_view command_;
  const json& args_;
};

using Body = Outcome (*)(AppState&, ArgReader&);

struct CommandEntry {
  std::string_view name;
  Body body;
};

// find_command scans this table linearly. Each body reads its arguments in a fixed order, so when
// several are wrong the first one read is reported.
const std::array<CommandEntry, 13> kCommands{{
    {"init_data_folder",
     [](AppState& s, ArgReader& a) { return commands::init_data_folder(s, a.required_string("path")); }},
    {"get_data_path", [](AppState& s, ArgReader&) { return commands::get_data_path(s); }},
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
       return commands::db_query(s, table, filter, order_by, limit);
     }},
    {"db_delete",
     [](AppState& s, ArgReader& a) {
       auto table = a.required_string("table");
       auto id = a.required_string("id");
       return commands::db_delete(s, table, id);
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
}};

const CommandEntry* find_command(std::string_view name) {
  for (auto& entry : kCommands)
    if (entry.name == name) return &entry;
  return nullptr;
}

}  // namespace

bool is_host_command(std::string_view name) { return find_command(name) != nullptr; }

Answer answer_from(Outcome outcome) {
  if (!outcome.ok) return failure_answer(outcome.error);
  if (!outcome.raw.empty()) return Answer{true, std::move(outcome.raw)};  // large answers are not copied
  // Compact output (indent -1); invalid UTF-8 in strings is replaced rather than making the dump
  // throw.
  return Answer{true, outcome.value.dump(-1, ' ', false, json::error_handler_t::replace)};
}

Answer run_command(AppState& state, std::string_view name, const json& args) {
  const CommandEntry* entry = find_command(name);
  if (!entry) return failure_answer(command_not_found(name));
  // ArgError is matched before std::exception and is not logged; other exceptions are logged and
  // their what() text becomes the answer.
  try {
    ArgReader reader(entry->name, args);
    return answer_from(entry->body(state, reader));
  } catch (const ArgError& e) {
    return failure_answer(e.text);
  } catch (const std::exception& e) {
    log_error("[Brenvaldo] Command " + std::string(name) + " failed: " + e.what(), kTargetCommands);
    return failure_answer(e.what());
  } catch (...) {
    log_error("[Brenvaldo] Command " + std::string(name) + " failed", kTargetCommands);
    return failure_answer("Command " + std::string(name) + " failed");
  }
}

bool command_dispatcher(AppState& state, std::string_view name, json args, ReplyFn reply) {
  // A pre-filter before the scan: 6 and 22 are the lengths of the shortest names (db_get, db_put)
  // and of the longest (get_schema_version_cmd), so a new command outside that range would be
  // turned away here.
  if (name.size() < 6 || name.size() > 22 || !find_command(name)) return false;
  // The name is copied because the caller's view need not outlive the task; state is captured by
  // reference and must outlive it.
  std::string command(name);
  shared_pool().spawn([&state, command = std::move(command), args = std::move(args), reply = std::move(reply)] {
    Answer answer = run_command(state, command, args);
    // An exception from the reply callback would otherwise escape the pool task, so it is only
    // logged.
    try {
      reply(std::move(answer));
    } catch (...) {
      log_error("[Brenvaldo] Reply of " + command + " could not be delivered", kTargetCommands);
    }
  });
  return true;
}

Answer wait_for_reply(const std::function<void(ReplyFn)>& start) {
  struct Slot {
    std::mutex lock;
    std::condition_variable done;
    std::atomic<bool> ready{false};
    Answer answer;
  };
  // The slot is shared with the reply callback, which may run on a worker thread before or after
  // this function starts waiting; whichever side finishes last frees it.
  auto slot = std::make_shared<Slot>();
  start([slot](Answer a) {
    // The answer is stored and ready is set under the lock before notify_one, so the predicate
    // wait below cannot miss the wake-up.
    std::lock_guard guard(slot->lock);
    slot->answer = std::move(a);
    slot->ready.store(true, std::memory_order_release);
    slot->done.notify_one();
  });
  // Most answers are back within a millisecond: look before sleeping, since
  // a futex wake-up costs more than a short command.
  spin_until([&] { return slot->ready.load(std::memory_order_acquire); }, std::chrono::microseconds(1000));
  std::unique_lock guard(slot->lock);
  // The predicate also covers a reply that came during the spin or synchronously inside start, in
  // which case the wait returns at once.
  slot->done.wait(guard, [&] { return slot->ready.load(std::memory_order_acquire); });
  return std::move(slot->answer);
}

Answer dispatch_and_wait(AppState& state, std::string_view name, json args) {
  return wait_for_reply([&](ReplyFn reply) {
    // An unknown name never reaches the pool, so its failure goes through the same reply and the
    // wait ends immediately.
    if (!command_dispatcher(state, name, std::move(args), reply)) reply(failure_answer(command_not_found(name)));
  });
}

}  // namespace brenvaldo

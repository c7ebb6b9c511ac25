// The integrity check of the database that the setup hook reopened, run on
// its connection while the window is still starting: the interface's first
// init_data_folder of that database then takes the check's "ok" instead of
// waiting for a check of its own, as long as nothing has been written to the
// database since. Any other finding, or any write in between, and the
// command checks the file itself.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>

#include "lib/runtime/thread_safety.hpp"

namespace brenvaldo {

// What tells one state of a database from a later one, read on the stored
// connection: the commits of other connections (data_version), the rows
// this connection changed, and the schema's version.
struct DatabaseMark {
  int64_t others_commits = 0;
  int64_t own_changes = 0;
  int64_t schema = 0;
  bool operator==(const DatabaseMark&) const = default;
};

struct EarlyFinding {
  std::filesystem::path db_path;  // the file the connection was open on
  uint64_t generation = 0;        // the connection's (AppState::conn_generation)
  DatabaseMark mark;              // read before the check
  std::string report;             // the check's first line
};

// The one early check of a run, on a thread of its own.
class EarlyCheck {
 public:
  EarlyCheck() = default;
  EarlyCheck(const EarlyCheck&) = delete;
  EarlyCheck& operator=(const EarlyCheck&) = delete;
  // Waits for a check under way: it uses the state it belongs to.
  ~EarlyCheck() { (void)take(); }

  // Runs `check` on a thread of its own; once per run (a second start is ignored).
  void start(std::function<std::optional<EarlyFinding>()> check) EXCLUDES(lock_);

  // Waits for the check, then hands its finding over once; none when no
  // check ran or it found nothing it could use.
  std::optional<EarlyFinding> take() EXCLUDES(lock_);

 private:
  Mutex lock_;
  bool started_ GUARDED_BY(lock_) = false;
  std::thread thread_ GUARDED_BY(lock_);
  // Written by the thread alone, read after it is joined.
  std::optional<EarlyFinding> finding_;
};

}  // namespace brenvaldo

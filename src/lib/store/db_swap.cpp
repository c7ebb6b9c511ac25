/*
 * Replaces the database file with a staged copy, and settles such replacements after a crash,
 * using only link, copy, rename and unlink steps from files. swap_in keeps the old file under a
 * tagged name that shares the staged copy's token, moves its -wal and -shm beside that name, and
 * then renames the staged copy over the database. swap_back or remove_kept then restores or drops
 * the kept file. settle_interrupted_swaps reads those same names from the folder at start-up: a
 * kept file whose token still has a staged copy means the rename never happened.
 */
#include "lib/store/db_swap.hpp"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <map>
#include <system_error>
#include <vector>

#include "lib/runtime/log.hpp"
#include "lib/store/files.hpp"

namespace brenvaldo {

namespace fs = std::filesystem;

namespace {

// Each suffix is four characters long. is_companion compares exactly the last four characters of a
// name, so a suffix of another length would not be recognised there.
constexpr const char* kCompanions[] = {"-wal", "-shm"};
constexpr const char* kIncoming = ".incoming-";
constexpr const char* kKeptTags[] = {".pre-restore-", ".damaged-"};

fs::path with_suffix(const fs::path& path, const std::string& suffix) { return fs::path(path.native() + suffix); }

void remove_with_companions(const fs::path& path) {
  files::remove_quietly(path);
  for (const char* c : kCompanions) files::remove_quietly(with_suffix(path, c));
}

// Keeps the old database under `aside` without ever leaving the database
// path empty: a second name for the same file, or a copy.
Status keep_old_file(const fs::path& db_path, const fs::path& aside) {
  // The link gives the old file a second name, so db_path names it throughout. errno is read at
  // once, before any other call can change it.
  if (::link(db_path.c_str(), aside.c_str()) == 0) return ok_status();
  int error = errno;
  // Only errors that mean this file system cannot link fall back to a copy. Any other error,
  // EEXIST for one, fails the swap with db_path untouched.
  if (error != EPERM && error != EXDEV && error != ENOTSUP && error != EOPNOTSUPP && error != EMLINK)
    return Failure{files::os_error_text(error)};
  return files::copy_file_durably(db_path, aside);
}

// Moves the companions that exist from `from` to `to`; the moves done, so
// that they can be undone.
std::vector<std::pair<fs::path, fs::path>> move_companions(const fs::path& from, const fs::path& to, Status& status) {
  std::vector<std::pair<fs::path, fs::path>> moved;
  for (const char* c : kCompanions) {
    fs::path source = with_suffix(from, c), target = with_suffix(to, c);
    // A missing companion is skipped, not counted as a failure.
    if (!files::exists(source)) continue;
    // The loop stops at the first failed rename. The moves already made are still returned, so the
    // caller can undo exactly those.
    if (auto st = files::rename_path(source, target); !st) {
      status = st;
      break;
    }
    moved.emplace_back(source, target);
  }
  return moved;
}

void undo_moves(const std::vector<std::pair<fs::path, fs::path>>& moved) {
  // Each target is renamed back to its source, and errors are ignored. A pair whose target does
  // not exist is simply passed over.
  for (const auto& [from, to] : moved) (void)files::rename_path(to, from);
}

// Example: "x.db.incoming-abc" gives "abc". A name without ".incoming-" gives the whole file name
// as its token.
std::string token_of(const fs::path& staged) {
  std::string name = staged.filename().native();
  size_t at = name.find(kIncoming);
  return at == std::string::npos ? name : name.substr(at + std::string(kIncoming).size());
}

bool is_companion(const std::string& name) {
  for (const char* c : kCompanions)
    if (name.size() > 4 && name.compare(name.size() - 4, 4, c) == 0) return true;
  return false;
}

}  // namespace

Result<KeptAside> swap_in(const fs::path& staged, const fs::path& db_path, const std::string& tag) {
  // For "x.db", tag "damaged" and token "abc", the kept name is "x.db.damaged-abc". Start-up pairs
  // it with "x.db.incoming-abc" through the shared token.
  KeptAside aside{with_suffix(db_path, "." + tag + "-" + token_of(staged))};
  // An existing kept file of that name is never overwritten; the swap fails instead.
  if (files::exists(aside.path)) return Failure{files::os_error_text(EEXIST)};
  bool had_database = files::exists(db_path);
  if (had_database) {
    if (auto st = keep_old_file(db_path, aside.path); !st) return st.failure();
  }
  Status moved_ok = ok_status();
  // The companions move even when there was no database, so a stray log cannot be replayed onto
  // the staged copy.
  auto moved = move_companions(db_path, aside.path, moved_ok);
  if (!moved_ok) {
    undo_moves(moved);
    // The second name goes, and db_path still holds the old file, so the database is as it was.
    files::remove_quietly(aside.path);
    return moved_ok.failure();
  }
  (void)files::sync_folder(db_path.parent_path());
  // The one step that replaces the database.
  if (auto st = files::rename_path(staged, db_path); !st) {
    undo_moves(moved);
    files::remove_quietly(aside.path);
    return st.failure();
  }
  (void)files::sync_folder(db_path.parent_path());
  return aside;
}

void swap_back(const KeptAside& aside, const fs::path& db_path) {
  // The new file's companions are deleted first, so none is left beside the old file when the kept
  // file had none of its own.
  for (const char* c : kCompanions) files::remove_quietly(with_suffix(db_path, c));
  std::vector<std::pair<fs::path, fs::path>> moves;
  // Each pair is written as (database name, kept name), so undo_moves renames the kept companions
  // back to the database's names.
  for (const char* c : kCompanions) moves.emplace_back(with_suffix(db_path, c), with_suffix(aside.path, c));
  undo_moves(moves);
  (void)files::rename_path(aside.path, db_path);
  (void)files::sync_folder(db_path.parent_path());
}

void remove_kept(const KeptAside& aside) { remove_with_companions(aside.path); }

void settle_interrupted_swaps(const fs::path& db_path) {
  const fs::path folder = db_path.parent_path();
  const std::string base = db_path.filename().native();
  std::map<std::string, fs::path> incoming;            // token -> staged copy
  std::vector<std::pair<std::string, fs::path>> kept;  // (tag, path) of kept main files
  std::error_code ec;
  // A listing error ends the scan quietly, and what was read so far is used.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::string name = it->path().filename().native();
    // Companions are skipped, so "x.db.damaged-abc-wal" is not taken as a kept file.
    if (name.rfind(base, 0) != 0 || is_companion(name)) continue;
    std::string rest = name.substr(base.size());
    if (rest.rfind(kIncoming, 0) == 0) incoming[rest.substr(std::string(kIncoming).size())] = folder / name;
    for (const char* tag : kKeptTags)
      if (rest.rfind(tag, 0) == 0) kept.emplace_back(tag, folder / name);
  }
  // Paths sort by tag text, then token text. still_kept keeps this order, and its last entry is
  // the one treated as newest below.
  std::sort(kept.begin(), kept.end(), [](const auto& a, const auto& b) { return a.second < b.second; });

  std::vector<std::pair<std::string, fs::path>> still_kept;
  for (const auto& [tag, path] : kept) {
    std::string token = path.filename().native().substr(base.size() + std::string(tag).size());
    // No staged copy with this token means that swap's rename had already happened.
    bool replaced = incoming.find(token) == incoming.end();
    if (!replaced && files::exists(db_path)) {
      // Stopped before the rename: the database is the old one; its log and
      // shared memory go back beside it and the second name goes.
      std::vector<std::pair<fs::path, fs::path>> moves;
      for (const char* c : kCompanions)
        if (!files::exists(with_suffix(db_path, c)) && files::exists(with_suffix(path, c)))
          moves.emplace_back(with_suffix(db_path, c), with_suffix(path, c));
      undo_moves(moves);
      remove_with_companions(path);
      log_warn("Interrupted replacement of the database rolled back: " + files::path_text(path));
    } else if (replaced && std::string(tag) == ".pre-restore-" && files::exists(db_path)) {
      remove_with_companions(path);
      log_warn("Interrupted restore completed; previous database removed: " + files::path_text(path));
    } else {
      still_kept.emplace_back(tag, path);
    }
  }
  // Every staged copy left is removed, including the ones whose swaps were just rolled back.
  for (const auto& [token, staged] : incoming) {
    remove_with_companions(staged);
    log_warn("Unused staged copy removed: " + files::path_text(staged));
  }
  // A database that is missing while a kept copy of it exists comes back
  // from the newest one, rather than being created empty.
  if (!files::exists(db_path) && !still_kept.empty()) {
    const fs::path& newest = still_kept.back().second;
    for (const char* c : kCompanions) {
      // The database's own companions go first, so that only the kept file's log ends up beside
      // it.
      files::remove_quietly(with_suffix(db_path, c));
      if (files::exists(with_suffix(newest, c)))
        (void)files::rename_path(with_suffix(newest, c), with_suffix(db_path, c));
    }
    // The message is logged only when the rename succeeds.
    if (files::rename_path(newest, db_path))
      log_warn("Database was missing; brought back from: " + files::path_text(newest));
    (void)files::sync_folder(folder);
  }
}

}  // namespace brenvaldo

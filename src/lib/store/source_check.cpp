/*
 * Decides whether a file may replace the database. stage_checked_copy checks the source file
 * itself, copies it beside the database with db_files::stage_copy, then checks the copy and
 * discards it on failure. The copy must pass SQLite's integrity check with the report "ok" and
 * hold at least one table of this application. It is then handed to strip_foreign_schema. The
 * copy's -wal and -shm companions are removed whatever the verdict.
 */
#include "lib/store/source_check.hpp"

#include <sys/stat.h>

#include <cerrno>
#include <string>

#include "lib/store/db_files.hpp"
#include "lib/store/files.hpp"
#include "lib/store/foreign_schema.hpp"
#include "lib/store/sqlite.hpp"
#include "lib/store/tables.hpp"

namespace brenvaldo {

namespace fs = std::filesystem;

namespace {

// Compares device and inode, so another spelling of the database path or a hard link to it is
// caught; when `other` cannot be stat'ed the files count as different.
bool same_file(const struct stat& a, const fs::path& other) {
  struct stat b;
  return ::stat(other.c_str(), &b) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Whether the database holds one of the record tables or the schema table
// (a virtual table of such a name, which the copy will lose, does not count).
Result<bool> holds_our_tables(sqlite::Connection& conn) {
  // Virtual tables have rootpage 0, so only tables with stored pages are listed.
  auto names = sqlite::Statement::prepare(conn, "SELECT name FROM sqlite_master WHERE type = 'table' AND rootpage > 0");
  if (!names) return names.failure();
  for (;;) {
    auto row = names->step();
    if (!row) return row.failure();
    if (!*row) return false;
    std::string_view name = names->column_text(0);
    // The first name that is schema_meta or that sanitize_table accepts settles the answer;
    // running out of rows answers false.
    if (name == "schema_meta" || sanitize_table(name).ok()) return true;
  }
}

Status check_database(const fs::path& staged, const fs::path& source) {
  {
    auto conn = sqlite::Connection::open(staged.native(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX);
    if (!conn) return conn.failure();
    auto report = db_files::run_integrity_check(*conn);
    if (!report) return report.failure();
    // Any report other than "ok" becomes the failure text as it stands.
    if (*report != "ok") return Failure{*report};
    auto ours = holds_our_tables(*conn);
    if (!ours) return ours.failure();
    if (!*ours) return Failure{"Not a backup of this application (none of its tables): " + files::path_text(source)};
  }
  return strip_foreign_schema(staged, source);
}

}  // namespace

Status check_source_file(const fs::path& source, const fs::path& db_path) {
  struct stat st;
  // Checked before stat, since c_str would end the path at the NUL and stat a different name.
  if (files::has_nul(source)) return Failure{"file name contained an unexpected NUL byte"};
  if (::stat(source.c_str(), &st) != 0) return Failure{files::os_error_text(errno)};
  // A folder gets the system's own "is a directory" text rather than the generic one below.
  if (S_ISDIR(st.st_mode)) return Failure{files::os_error_text(EISDIR)};
  if (!S_ISREG(st.st_mode)) return Failure{"Not a regular file: " + files::path_text(source)};
  if (same_file(st, db_path))
    return Failure{"This is the open database itself, not a backup: " + files::path_text(source)};
  return ok_status();
}

Status check_staged_source(const fs::path& staged, const fs::path& source) {
  struct stat st;
  if (::stat(staged.c_str(), &st) != 0) return Failure{files::os_error_text(errno)};
  // SQLite opens an empty file as a new, empty database that passes its check.
  if (st.st_size == 0) return Failure{"The file is empty: " + files::path_text(source)};
  Status verdict = check_database(staged, source);
  // A sound check leaves nothing beside the copy; make sure of it.
  files::remove_quietly(staged.native() + "-wal");
  files::remove_quietly(staged.native() + "-shm");
  return verdict;
}

}  // namespace brenvaldo

namespace brenvaldo {

Result<fs::path> stage_checked_copy(const fs::path& source, const fs::path& db_path) {
  // The source is checked before anything is copied; after the copy, any later failure removes the
  // staged file.
  if (auto st = check_source_file(source, db_path); !st) return st.failure();
  auto staged = db_files::stage_copy(source, db_path);
  if (!staged) return staged.failure();
  if (auto st = check_staged_source(*staged, source); !st) {
    db_files::discard_staged(*staged);
    return st.failure();
  }
  return *staged;
}

}  // namespace brenvaldo

// libFuzzer target over the page's way into the host: one input is a message
// text as the bridge and /ipc receive it, read by the same message reader,
// routed by the same router to the dispatcher on a data folder of its own, and
// answered in the envelope the page receives. An input that does not begin
// with '{' names a command by its first byte and gives the rest as the
// argument text, so that every command sees deep, huge, mistyped, invalid
// UTF-8 and NUL-bearing arguments.
//
// After each input no lock of the host state may be left held and the answer
// must be JSON the page can read; every so often, and at the end, the
// database file must pass its integrity check, read on a connection of its
// own so that nothing of the host's recovery can hide a damaged file.
//
// Paths the fuzzer writes or reads stay inside the work folder:
// init_data_folder always gets the work folder, and backup paths are moved
// under it. Plug-in operations (files, dialogs) are not run here.
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "lib/page/router.hpp"
#include "lib/runtime/json_limits.hpp"
#include "lib/store/data_folder.hpp"
#include "lib/store/db_files.hpp"

namespace fs = std::filesystem;
using brenvaldo::json;

namespace {

constexpr std::array<const char*, 17> kNames = {
    "init_data_folder", "get_data_path",  "check_db_integrity", "db_get",   "db_put",
    "db_query",         "db_delete",      "db_count",           "db_stats", "get_schema_version_cmd",
    "create_backup",    "restore_backup", "list_backups",       "DB_GET",   "db_get ",
    "db_get\\u0000",    "db_batch"};

brenvaldo::AppState* state = nullptr;
brenvaldo::Router* router = nullptr;
fs::path work;
unsigned long runs = 0;

[[noreturn]] void fail(const std::string& what) {
  std::fprintf(stderr, "%s\n", what.c_str());
  std::abort();
}

template <typename T>
void expect_free(brenvaldo::Slot<T>& slot, const char* name) {
  if (!slot.try_lock()) fail(std::string("the ") + name + " lock was left held");
  slot.unlock();
}

// PRAGMA integrity_check on the work folder's database file.
void expect_sound() {
  fs::path db = work / brenvaldo::kDataFolderName / brenvaldo::kDatabaseFileName;
  auto conn = brenvaldo::sqlite::Connection::open(db.string(), SQLITE_OPEN_READONLY);
  if (!conn) fail("the database cannot be opened: " + conn.error());
  auto report = brenvaldo::db_files::run_integrity_check(*conn);
  if (!report) fail("the integrity check did not run: " + report.error());
  if (*report != "ok") fail("integrity check failed: " + *report);
}

void open_work_folder() {
  auto answer = brenvaldo::dispatch_and_wait(*state, "init_data_folder", {{"path", work.string()}});
  if (!answer.ok) fail("the work folder does not open: " + answer.json);
}

// A path of the fuzzer's choosing, moved under the work folder when it
// would lead out of it (relative paths are read from the work folder).
std::string confined_path(const std::string& chosen) {
  fs::path path = (work / fs::path(chosen).relative_path()).lexically_normal();
  auto [end, rest] = std::mismatch(work.begin(), work.end(), path.begin(), path.end());
  return end == work.end() ? path.string() : (work / path.filename()).string();
}

void confine(const std::string& cmd, json& args) {
  if (!args.is_object()) return;
  if (cmd == "init_data_folder" && args.contains("path") && args["path"].is_string()) args["path"] = work.string();
  if (cmd == "restore_backup" && args.contains("backupPath") && args["backupPath"].is_string())
    args["backupPath"] = confined_path(args["backupPath"].get<std::string>());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  char pattern[] = "/tmp/brenvaldo-fuzz-XXXXXX";
  work = mkdtemp(pattern);
  if (chdir(work.c_str()) != 0) std::abort();  // relative paths land in the work folder
  state = new brenvaldo::AppState();
  router = new brenvaldo::Router();
  router->state = state;
  open_work_folder();
  std::atexit([] {
    expect_sound();
    std::fprintf(stderr, "the database passed its integrity check after %lu inputs\n", runs);
    std::error_code ec;
    fs::remove_all(work, ec);
  });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  if (!text.empty() && text[0] != '{')
    text = std::string("{\"cmd\":\"") + kNames[static_cast<uint8_t>(text[0]) % kNames.size()] +
           "\",\"args\":" + text.substr(1) + "}";
  auto request = brenvaldo::read_request_message(text);
  if (request && brenvaldo::route_of(request->cmd) != brenvaldo::Route::PageOperation) {
    confine(request->cmd, request->args);
    std::string envelope = brenvaldo::envelope_json(router->route_and_wait(std::move(*request)));
    if (!json::accept(envelope)) fail("an answer the page cannot read: " + envelope.substr(0, 200));
  }
  expect_free(state->file_work, "file work");
  expect_free(state->conn, "connection");
  expect_free(state->db_path, "path");
  expect_free(state->folder_lock, "folder lock");
  if (++runs % 200 == 0) {
    expect_sound();
    open_work_folder();  // back to the work folder after restores of other files
  }
  return 0;
}

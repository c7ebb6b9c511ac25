// libFuzzer target over the page's way into the host: one input is a message
// text as the bridge and /ipc receive it, read by the same message reader and
// run by the dispatcher on a data folder of its own. An input that does not
// begin with '{' names a command by its first byte and gives the rest as the
// argument text, so that every command sees deep, huge, mistyped, invalid
// UTF-8 and NUL-bearing arguments. After each input no lock of the host state
// may be left held; every so often, and at the end, the database must pass
// its integrity check.
//
// Paths the fuzzer writes stay inside the work folder: init_data_folder
// always gets the work folder, and absolute backup paths outside it are
// moved under it.
#include <stdlib.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "lib/dispatch.hpp"
#include "lib/json_limits.hpp"

namespace fs = std::filesystem;
using brenvaldo::json;

namespace {

constexpr std::array<const char*, 16> kNames = {
    "init_data_folder", "get_data_path",  "check_db_integrity", "db_get",   "db_put",
    "db_query",         "db_delete",      "db_count",           "db_stats", "get_schema_version_cmd",
    "create_backup",    "restore_backup", "list_backups",       "DB_GET",   "db_get ",
    "plugin:fs|read"};

brenvaldo::AppState* state = nullptr;
fs::path work;
unsigned long runs = 0;

template <typename T>
void expect_free(brenvaldo::Slot<T>& slot, const char* name) {
  if (!slot.mutex.try_lock()) {
    std::fprintf(stderr, "the %s lock was left held\n", name);
    std::abort();
  }
  slot.mutex.unlock();
}

void expect_sound() {
  auto answer = brenvaldo::run_command(*state, "check_db_integrity", json::object());
  if (!answer.ok) return;  // no database open at the moment
  json result = json::parse(answer.json);
  if (result["detail"] != "ok") {
    std::fprintf(stderr, "integrity check failed: %s\n", answer.json.c_str());
    std::abort();
  }
}

void open_work_folder() { brenvaldo::dispatch_and_wait(*state, "init_data_folder", {{"path", work.string()}}); }

// Keeps the fuzzer's file work inside the work folder.
void confine(const std::string& cmd, json& args) {
  if (!args.is_object()) return;
  if (cmd == "init_data_folder" && args.contains("path") && args["path"].is_string()) args["path"] = work.string();
  if (cmd == "restore_backup" && args.contains("backupPath") && args["backupPath"].is_string()) {
    std::string path = args["backupPath"].get<std::string>();
    if (path.rfind(work.string(), 0) != 0 && !path.empty() && path[0] == '/')
      args["backupPath"] = (work / path.substr(1)).string();
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  char pattern[] = "/tmp/brenvaldo-fuzz-XXXXXX";
  work = mkdtemp(pattern);
  if (chdir(work.c_str()) != 0) std::abort();  // relative paths land in the work folder
  state = new brenvaldo::AppState();
  open_work_folder();
  std::atexit([] {
    expect_sound();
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
  if (request) {
    confine(request->cmd, request->args);
    if (brenvaldo::is_host_command(request->cmd))
      brenvaldo::dispatch_and_wait(*state, request->cmd, std::move(request->args));
    else
      brenvaldo::run_command(*state, request->cmd, request->args);
  }
  expect_free(state->conn, "connection");
  expect_free(state->db_path, "path");
  expect_free(state->file_work, "file work");
  expect_free(state->folder_lock, "folder lock");
  if (++runs % 200 == 0) {
    expect_sound();
    open_work_folder();  // back to a sound, open folder after failed restores
  }
  return 0;
}

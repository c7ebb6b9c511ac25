// Opens a data folder and works on it through the dispatcher without end, in
// one of four ways, printing a line once each step has been answered; the
// crash test kills it at random moments.
//   writes    records only ("ack <table> <id> <n>")
//   backups   records and a backup after every few ("backup <path>")
//   restores  records, a backup, more records, then the backup restored
//             ("restoring <path>" before, "restored <path>" once answered)
//   recovery  the opening (a recovery when the test damaged the file), then records
// The first line is "open" once init_data_folder has answered.
#include <cstdio>
#include <string>

#include "lib/commands/dispatch.hpp"
#include "worker_command.hpp"

using brenvaldo::json;

namespace {

brenvaldo::AppState state;
long n = 0;

json must(const char* command, json args) { return worker::must(state, command, std::move(args)); }

void put(const std::string& prefix) {
  const char* tables[] = {"contacts", "invoices", "expenses", "items"};
  const char* table = tables[n % 4];
  std::string id = prefix + std::to_string(n);
  must("db_put",
       {{"table", table},
        {"id", id},
        {"data", {{"id", id}, {"n", n}, {"name", "Registro " + id}, {"notes", std::string(300 + n % 700, 'x')}}}});
  std::printf("ack %s %s %ld\n", table, id.c_str(), n);
  std::fflush(stdout);
  ++n;
}

std::string backup() {
  std::string path = must("create_backup", json::object()).get<std::string>();
  std::printf("backup %s\n", path.c_str());
  std::fflush(stdout);
  return path;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s <chosen folder> <id prefix> writes|backups|restores|recovery\n", argv[0]);
    return 64;
  }
  std::string mode = argv[3], prefix = argv[2];
  must("init_data_folder", {{"path", argv[1]}});
  std::printf("open\n");
  std::fflush(stdout);
  for (;;) {
    put(prefix);
    if (mode == "backups" && n % 3 == 0) backup();
    if (mode == "restores" && n % 10 == 5) {
      std::string path = backup();
      for (int i = 0; i < 5; ++i) put(prefix);
      std::printf("restoring %s\n", path.c_str());
      std::fflush(stdout);
      must("restore_backup", {{"backupPath", path}});
      std::printf("restored %s\n", path.c_str());
      std::fflush(stdout);
    }
  }
}

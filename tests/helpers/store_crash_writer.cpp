// Opens a data folder and writes records through the dispatcher without end,
// printing "ack <table> <id> <n>" once each write has been answered. The crash
// test kills it at random moments.
#include <cstdio>
#include <string>

#include "lib/commands/dispatch.hpp"

using brenvaldo::json;

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s <chosen folder> <id prefix>\n", argv[0]);
    return 64;
  }
  brenvaldo::AppState state;
  auto opened = brenvaldo::dispatch_and_wait(state, "init_data_folder", {{"path", argv[1]}});
  if (!opened.ok) {
    std::fprintf(stderr, "init_data_folder: %s\n", opened.json.c_str());
    return 1;
  }
  const char* tables[] = {"contacts", "invoices", "expenses", "items"};
  for (long n = 0;; ++n) {
    const char* table = tables[n % 4];
    std::string id = std::string(argv[2]) + std::to_string(n);
    json record = {{"id", id},
                   {"n", n},
                   {"name", "Registro " + id},
                   {"lines", json::array({{{"qty", n}}})},
                   {"notes", std::string(300 + n % 700, 'x')}};
    auto put = brenvaldo::dispatch_and_wait(state, "db_put", {{"table", table}, {"id", id}, {"data", record}});
    if (!put.ok) {
      std::fprintf(stderr, "db_put: %s\n", put.json.c_str());
      return 2;
    }
    std::printf("ack %s %s %ld\n", table, id.c_str(), n);
    std::fflush(stdout);
  }
}

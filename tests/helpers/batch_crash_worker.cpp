// Opens a data folder and rewrites four tables through db_batch without end,
// one generation after another: every generation's batch replaces each
// record with one marked with that generation, and adds or deletes a tail of
// records, so every batch both writes and deletes. Every other batch is sent
// as a run in three parts. Prints "open" once the folder is open, then
// "sending <g>" before each batch and "committed <g>" once it is answered;
// the crash test kills it at random moments.
#include <cstdio>
#include <string>

#include "lib/commands/dispatch.hpp"
#include "worker_command.hpp"

using brenvaldo::json;

namespace {

brenvaldo::AppState state;

json must(const char* command, json args) { return worker::must(state, command, std::move(args)); }

constexpr const char* kTables[] = {"contacts", "invoices", "expenses", "items"};

// How many records each table holds in generation g.
int records_in(int g) { return 400 + (g % 2) * 150; }

// The generation the folder holds now: that of its first contact, else 0.
int stored_generation() {
  json first = must("db_get", {{"table", "contacts"}, {"id", "contacts-0"}});
  return first.is_object() ? first["gen"].get<int>() : 0;
}

json changes_for(int g) {
  json changes = json::array();
  for (const char* table : kTables) {
    for (int i = 0; i < records_in(g); ++i) {
      std::string id = std::string(table) + "-" + std::to_string(i);
      json record = {{"id", id},
                     {"gen", g},
                     {"name", "Registro " + id},
                     {"lines", json::array({{{"qty", i}, {"price", 1.5 * i}}})},
                     {"notes", std::string(200 + (i * 37) % 900, 'x')}};
      changes.push_back({{"op", "put"}, {"table", table}, {"id", id}, {"text", record.dump()}});
    }
    for (int i = records_in(g); i < records_in(g - 1); ++i)
      changes.push_back({{"op", "delete"}, {"table", table}, {"id", std::string(table) + "-" + std::to_string(i)}});
  }
  return changes;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <chosen folder>\n", argv[0]);
    return 64;
  }
  must("init_data_folder", {{"path", argv[1]}});
  std::printf("open\n");
  std::fflush(stdout);
  for (int g = stored_generation() + 1;; ++g) {
    json changes = changes_for(g);
    std::printf("sending %d\n", g);
    std::fflush(stdout);
    if (g % 2) {
      must("db_batch", {{"changes", changes}});
    } else {
      size_t third = changes.size() / 3;
      std::string run = "run-" + std::to_string(g);
      for (int part = 0; part < 3; ++part) {
        json slice = json::array();
        size_t end = part == 2 ? changes.size() : third * (part + 1);
        for (size_t i = third * part; i < end; ++i) slice.push_back(changes[i]);
        must("db_batch", {{"changes", slice}, {"run", run}, {"part", part}, {"last", part == 2}});
      }
    }
    std::printf("committed %d\n", g);
    std::fflush(stdout);
  }
}

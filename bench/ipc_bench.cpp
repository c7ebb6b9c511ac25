// Measures one call through the development server's POST /ipc (a command
// that does nothing, db_get, db_put, db_query of 1,000 and of 10,000 records)
// against the same read or write done directly with the SQLite C API on the
// very database file the server has open, in the same run, and prints the
// time per call and each ratio. The client keeps its connection alive, as
// the page's fetch does.
//
// Run by hand after a build with the tests: build/ipc_bench [work folder]
// (the server is build/brenvaldo-devserver beside it, or $BRENVALDO_DEVSERVER).
#include <httplib.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <random>
#include <regex>
#include <string>
#include <vector>

#include "bench_support.hpp"
#include "lib/store/canonical_json.hpp"

extern char** environ;

namespace fs = std::filesystem;
using brenvaldo::json;
using namespace bench;

namespace {

constexpr int kInvoices = 10000;
constexpr int kQuotes = 1000;
constexpr int kSmallCalls = 2000;
constexpr int kPuts = 1000;

struct Server {
  pid_t pid = 0;
  int port = 0;
};

fs::path devserver_path() {
  if (const char* set = std::getenv("BRENVALDO_DEVSERVER"); set && *set) return set;
  return fs::read_symlink("/proc/self/exe").parent_path() / "brenvaldo-devserver";
}

// Starts the development server on a free port with its own configuration
// folder and reads the port from its first line.
Server start_server(const fs::path& config_home) {
  int out[2];
  check(pipe(out) == 0, "pipe");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  std::vector<std::string> env_text;
  for (char** e = environ; *e; ++e)
    if (std::string_view(*e).rfind("XDG_CONFIG_HOME=", 0) != 0) env_text.emplace_back(*e);
  env_text.push_back("XDG_CONFIG_HOME=" + config_home.string());
  env_text.push_back("BRENVALDO_LOG_STYLE=never");
  std::vector<char*> env;
  for (auto& e : env_text) env.push_back(e.data());
  env.push_back(nullptr);
  std::string program = devserver_path().string();
  char port_arg[] = "--port", zero[] = "0";
  char* argv[] = {program.data(), port_arg, zero, nullptr};
  Server server;
  check(posix_spawn(&server.pid, program.c_str(), &actions, nullptr, argv, env.data()) == 0, "starting the server");
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  std::string line;
  char c;
  while (read(out[0], &c, 1) == 1 && c != '\n') line += c;
  std::smatch m;
  check(std::regex_search(line, m, std::regex(R"(http://127\.0\.0\.1:(\d+)/)")), "reading the server's port");
  server.port = std::stoi(m[1]);
  // Its later output is left unread in the pipe, which stays open: closed, it would end the server.
  return server;
}

void stop_server(const Server& server) {
  kill(server.pid, SIGTERM);
  waitpid(server.pid, nullptr, 0);
}

std::string message(const char* cmd, json args) { return json{{"cmd", cmd}, {"args", std::move(args)}}.dump(); }

// One POST /ipc; the answer's envelope must say ok. The answer is read into
// one buffer kept across calls, so that the client's own memory does not
// weigh on the figures (fresh pages are dear here).
void call(httplib::Client& client, const std::string& body) {
  static std::string answer;
  answer.clear();
  httplib::Request req;
  req.method = "POST";
  req.path = "/ipc";
  req.headers = {{"Content-Type", "application/json"}};
  req.body = body;
  req.content_receiver = [](const char* data, size_t size, uint64_t, uint64_t) {
    answer.append(data, size);
    return true;
  };
  httplib::Response res;
  httplib::Error error = httplib::Error::Success;
  check(client.send(req, res, error) && res.status == 200 && answer.rfind("{\"ok\":true", 0) == 0, "POST /ipc");
}

// "[" + every row's data + "]": the least any answer of the whole table is,
// read into one buffer kept across calls.
void select_all(sqlite3* db, const char* table) {
  static std::string out;
  out = "[";
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db, (std::string("SELECT data FROM ") + table).c_str(), -1, &st, nullptr);
  while (sqlite3_step(st) == SQLITE_ROW) {
    if (out.size() > 1) out += ',';
    out.append(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)),
               static_cast<size_t>(sqlite3_column_bytes(st, 0)));
  }
  sqlite3_finalize(st);
  out += ']';
}

void report(const char* what, const Contender& ipc, int calls, const Contender* direct) {
  double per_call = ipc.best / calls * 1000;
  if (!direct) {
    std::printf("%-20s %9.3f ms per call\n", what, per_call);
    return;
  }
  double direct_per_call = direct->best / calls * 1000;
  std::printf("%-20s %9.3f ms per call   %-24s %9.3f ms   ratio %6.2fx\n", what, per_call, direct->name,
              direct_per_call, per_call / direct_per_call);
}

}  // namespace

int main(int argc, char** argv) {
  fs::path root = argc > 1 ? fs::path(argv[1]) : fs::temp_directory_path() / "brenvaldo-ipc-bench";
  fs::remove_all(root);
  fs::create_directories(root / "config");
  fs::create_directories(root / "folder");
  Server server = start_server(root / "config");
  httplib::Client client("127.0.0.1", server.port);
  client.set_keep_alive(true);
  // As the page's fetch does; otherwise every request waits for the server's delayed acknowledgement.
  client.set_tcp_nodelay(true);
  client.set_read_timeout(120, 0);

  std::mt19937_64 random(42);
  std::vector<json> invoices, quotes;
  std::vector<std::string> invoice_texts;
  for (int i = 0; i < kInvoices; ++i) {
    invoices.push_back(invoice(i, random));
    invoice_texts.push_back(brenvaldo::canonical_json(invoices.back()));
  }
  for (int i = 0; i < kQuotes; ++i) quotes.push_back(invoice(i, random));

  call(client, message("init_data_folder", {{"path", (root / "folder").string()}}));
  for (const auto& r : invoices) call(client, message("db_put", {{"table", "invoices"}, {"id", r["id"]}, {"data", r}}));
  for (const auto& r : quotes) call(client, message("db_put", {{"table", "quotes"}, {"id", r["id"]}, {"data", r}}));
  sqlite3* direct = open_raw(root / "folder" / "BrenvaldoData" / "brenvaldo.sqlite");
  std::printf("%d invoices and %d quotes through /ipc at http://127.0.0.1:%d/, in %s\n\n", kInvoices, kQuotes,
              server.port, root.c_str());

  // --- a command that does nothing: the transport, the router and the worker pool.
  const std::string noop_body = message("get_data_path", json::object());
  Contender noop{"get_data_path", nullptr, [&] {
                   for (int i = 0; i < kSmallCalls; ++i) call(client, noop_body);
                 }};
  run_rounds(5, {&noop});

  // --- db_get of random ids / the same SELECT by id.
  std::vector<std::string> ids, get_bodies;
  for (int i = 0; i < kSmallCalls; ++i) {
    ids.push_back(invoices[random() % kInvoices]["id"].get<std::string>());
    get_bodies.push_back(message("db_get", {{"table", "invoices"}, {"id", ids.back()}}));
  }
  Contender get_ipc{"db_get", nullptr, [&] {
                      for (const auto& body : get_bodies) call(client, body);
                    }};
  Contender get_direct{"direct SELECT by id", nullptr, [&] {
                         for (const auto& id : ids) select_by_id(direct, "invoices", id);
                       }};
  run_rounds(5, {&get_ipc, &get_direct});

  // --- db_query of a whole table / SELECT data of every row into one text.
  auto query_pair = [&](const char* table, int calls) {
    const std::string body = message("db_query", {{"table", table}});
    return std::pair<Contender, Contender>{{"db_query", nullptr,
                                            [&client, body, calls] {
                                              for (int i = 0; i < calls; ++i) call(client, body);
                                            }},
                                           {"direct SELECT data", nullptr, [direct, table, calls] {
                                              for (int i = 0; i < calls; ++i) select_all(direct, table);
                                            }}};
  };
  constexpr int kQuery1kCalls = 50, kQuery10kCalls = 5;
  auto [query1k_ipc, query1k_direct] = query_pair("quotes", kQuery1kCalls);
  auto [query10k_ipc, query10k_direct] = query_pair("invoices", kQuery10kCalls);
  run_rounds(5, {&query1k_ipc, &query1k_direct, &query10k_ipc, &query10k_direct});

  // --- db_put of fresh records / INSERT OR REPLACE in its own immediate transaction.
  int round = 0;
  std::vector<std::string> put_bodies;
  std::vector<json> raw_records;
  Contender put_ipc{"db_put",
                    [&] {
                      ++round;
                      put_bodies.clear();
                      for (int i = 0; i < kPuts; ++i) {
                        json r = invoices[i];
                        r["id"] = "ipc-" + std::to_string(round) + "-" + std::to_string(i);
                        put_bodies.push_back(message("db_put", {{"table", "invoices"}, {"id", r["id"]}, {"data", r}}));
                      }
                    },
                    [&] {
                      for (const auto& body : put_bodies) call(client, body);
                    }};
  Contender put_direct{"direct INSERT",
                       [&] {
                         raw_records.clear();
                         for (int i = 0; i < kPuts; ++i) {
                           raw_records.push_back(invoices[i]);
                           raw_records.back()["id"] = "raw-" + std::to_string(round) + "-" + std::to_string(i);
                         }
                       },
                       [&] {
                         for (int i = 0; i < kPuts; ++i) insert_invoice(direct, raw_records[i], invoice_texts[i]);
                       }};
  run_rounds(3, {&put_ipc, &put_direct});

  sqlite3_close(direct);
  stop_server(server);

  std::printf("through POST /ipc (best of the rounds, per call):\n");
  report("  no-op", noop, kSmallCalls, nullptr);
  report("  db_get", get_ipc, kSmallCalls, &get_direct);
  report("  db_put", put_ipc, kPuts, &put_direct);
  report("  db_query 1k", query1k_ipc, kQuery1kCalls, &query1k_direct);
  report("  db_query 10k", query10k_ipc, kQuery10kCalls, &query10k_direct);
  std::printf("a no-op round trip: %.3f ms (target < 1 ms)\n", noop.best / kSmallCalls * 1000);
  fs::remove_all(root);
  return 0;
}

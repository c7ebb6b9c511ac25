// The development server: the host library and the embedded interface over
// HTTP on 127.0.0.1, with the page bridge at POST /ipc.
#include <httplib.h>
#include <sys/socket.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>

#include "devserver/http_server.hpp"
#include "devserver/page_host.hpp"
#include "devserver/routes.hpp"
#include "lib/page/router.hpp"
#include "lib/runtime/config.hpp"
#include "lib/runtime/log.hpp"
#include "lib/runtime/memory.hpp"
#include "lib/runtime/user_dirs.hpp"
#include "lib/state/setup_hook.hpp"
#include "lib/state/state.hpp"

using namespace brenvaldo;

namespace {

struct Options {
  int port = config::kDevServerPort;
  bool automation = false;  // offers POST /__automation/dialog-answers
};

bool parse_options(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--port" && i + 1 < argc) {
      char* end = nullptr;
      long port = std::strtol(argv[++i], &end, 10);
      if (!end || *end || port < 0 || port > 65535) return false;
      options.port = static_cast<int>(port);
    } else if (arg == "--automation") {
      options.automation = true;
    } else {
      return false;
    }
  }
  return true;
}

// Binds 127.0.0.1 at `port` (0: any free port, written back); false with the
// reason on standard error when it cannot.
bool bind_server(httplib::Server& server, int& port) {
  // The library listens with a queue of 5 connections: a page that opens
  // more at once (a restore reads 15 tables in parallel) has the others'
  // SYNs dropped and resent a second later. Listening again on the bound
  // socket makes the queue as long as the system allows.
  auto listening = std::make_shared<socket_t>(-1);
  server.set_socket_options([listening](socket_t sock) {
    httplib::default_socket_options(sock);
    *listening = sock;
  });
  if (port == 0) {
    port = server.bind_to_any_port(std::string(config::kDevServerHost));
    if (port < 0) {
      std::fprintf(stderr, "[Brenvaldo] Development server could not bind a port\n");
      return false;
    }
  } else if (!server.bind_to_port(std::string(config::kDevServerHost), port)) {
    std::fprintf(stderr, "[Brenvaldo] Development server could not bind port %d\n", port);
    return false;
  }
  if (*listening >= 0 && ::listen(*listening, SOMAXCONN) != 0)
    log_warn("The development server keeps a short queue of connections");
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!parse_options(argc, argv, options)) {
    std::fprintf(stderr, "usage: brenvaldo-devserver [--port N] [--automation]\n");
    return 2;
  }
  log_init();
  keep_freed_answer_memory();
  static AppState state;
  state.config_dir = default_config_dir();
  auto_open_on_setup(state);

  static PreparedAnswers answers;
  answers.append_from_environment();
  PageHost page_host = devserver::make_page_host(state.config_dir, answers);
  // Plug-in operations run on the request's own thread.
  Router router;
  router.state = &state;
  router.page_host = &page_host;

  devserver::HttpServer server;
  int port = options.port;
  devserver::configure_server(server, port);
  devserver::add_routes(server, router, answers, options.automation);
  if (!bind_server(server, port)) return 1;
  std::printf("Brenvaldo Ostrel development server: http://127.0.0.1:%d/\n", port);
  std::fflush(stdout);
  log_info("Development server listening on http://127.0.0.1:" + std::to_string(port) + "/");
  return server.listen_after_bind() ? 0 : 1;
}

// The development server's transport: its settings and its routes, each
// handing the request on to the host library as the window's bridge does.
#pragma once

#include <httplib.h>

#include "lib/page/dialog_answers.hpp"
#include "lib/page/router.hpp"

namespace brenvaldo::devserver {

// The server's message limit, and its refusal of every request that does
// not come from its own pages at `port` (read at each request: a port of 0
// is known only once bound). Its connections: http_server.hpp.
void configure_server(httplib::Server& server, const int& port);

// POST /ipc through `router`, the bridge script, with `automation` the
// dialog answers' route, and the embedded assets for every other GET.
void add_routes(httplib::Server& server, const Router& router, PreparedAnswers& answers, bool automation);

}  // namespace brenvaldo::devserver

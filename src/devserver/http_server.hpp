// The development server's HTTP server: cpp-httplib's request handling, with
// the connections kept its own way.
//
// cpp-httplib gives each connection a worker of a fixed pool for as long as
// the connection lasts, and bounds each read and each write, not the request:
// clients that send nothing, or a header line now and then, each hold a
// worker, a few dozen of them hold them all, and the page's requests wait in
// the queue behind them; and a client that stops reading for a few seconds
// has its answer cut. Here one thread (ConnectionLoop) holds every connection
// while it waits on the network alone: until its request, head and body, has
// arrived whole, which must happen within 30 s of connecting, and while the
// rest of its answer goes out, for as long as the client keeps taking it. A
// worker gets a connection only with its request in hand, runs the routes,
// and writes the answer as the client takes it, for a second at most. At the
// process's limit of open files a new connection takes the place of the
// oldest one that has not sent its request.
//
// One request per connection: every answer says "Connection: close" and the
// connection ends once it is sent, so no client ever writes a request into a
// connection the server is dropping as idle.
#pragma once

#include <httplib.h>

#include "devserver/connection_loop.hpp"

namespace brenvaldo::devserver {

class HttpServer : public httplib::Server {
 public:
  HttpServer();
  ~HttpServer() override;

 private:
  // Called by the library's accept loop for each new connection.
  bool process_and_close_socket(socket_t sock) override;
  void answer(ReceivedRequest request);

  httplib::ThreadPool workers_;
  ConnectionLoop connections_;
};

}  // namespace brenvaldo::devserver

#include "devserver/http_server.hpp"

#include <memory>

#include "devserver/request_stream.hpp"

namespace brenvaldo::devserver {

namespace {

// Requests being answered at once: each holds its worker while the host runs
// its command (a page reads up to 15 tables in parallel).
constexpr size_t kServerWorkers = 64;

// The accept loop hands each connection over on its own thread: handing it
// over only queues it for the connection loop.
class HandOverAtOnce final : public httplib::TaskQueue {
 public:
  void enqueue(std::function<void()> fn) override { fn(); }
  void shutdown() override {}
};

}  // namespace

HttpServer::HttpServer()
    : workers_(kServerWorkers), connections_([this](ReceivedRequest request) {
        auto shared = std::make_shared<ReceivedRequest>(std::move(request));
        workers_.enqueue([this, shared] { answer(std::move(*shared)); });
      }) {
  new_task_queue = [] { return new HandOverAtOnce; };
}

HttpServer::~HttpServer() { workers_.shutdown(); }

bool HttpServer::process_and_close_socket(socket_t sock) {
  connections_.adopt(sock, payload_max_length_);
  return true;
}

void HttpServer::answer(ReceivedRequest request) {
  RequestStream stream(request.fd, std::move(request.bytes), request.read_on_until);
  bool connection_closed = false;
  try {
    process_request(stream, /*close_connection=*/true, connection_closed, nullptr);
  } catch (...) {
    stream.fail();
  }
  connections_.answered(request.fd, stream.take_unsent(), stream.failed());
}

}  // namespace brenvaldo::devserver

// The one thread that holds the development server's connections while they
// wait on the network alone: until a connection's request has arrived whole,
// and while the rest of its answer goes out. Between the two, a worker has it.
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "lib/runtime/thread_safety.hpp"

namespace brenvaldo::devserver {

// A request that has arrived: its head, and its body when the head gave its
// length (a body past `body_limit` is left unread, for the handler to refuse).
struct ReceivedRequest {
  int fd = -1;
  std::string bytes;
  // Set when the rest of the body is to be read from the socket (a chunked
  // body): the request's deadline.
  std::optional<std::chrono::steady_clock::time_point> read_on_until;
};

class ConnectionLoop {
 public:
  using Clock = std::chrono::steady_clock;

  // `hand_over` runs on the loop's thread: it must pass the request on at once.
  explicit ConnectionLoop(std::function<void(ReceivedRequest)> hand_over);
  ~ConnectionLoop();
  ConnectionLoop(const ConnectionLoop&) = delete;
  ConnectionLoop& operator=(const ConnectionLoop&) = delete;

  // A connection just accepted, whose request body may be `body_limit` bytes.
  void adopt(int fd, size_t body_limit) EXCLUDES(lock_);

  // The worker is done with `fd`: `unsent` is what the socket has not taken
  // of its answer yet; `failed` when the connection broke.
  void answered(int fd, std::string unsent, bool failed) EXCLUDES(lock_);

 private:
  enum class Stage { Receiving, Answering, Sending, Closing };
  struct Held {
    Stage stage = Stage::Receiving;
    Clock::time_point accepted, deadline;
    size_t body_limit = 0;
    std::string bytes;  // the request so far, or the answer's rest
    size_t head_size = 0;
    std::optional<size_t> body_size;
    bool body_chunked = false;
    bool expects_continue = false;
    size_t sent = 0;
    // The head and, when it gives a length within the limit, the body have arrived.
    bool whole() const;
  };
  struct Finished {
    int fd;
    std::string unsent;
    bool failed;
  };

  void run() EXCLUDES(lock_);
  void take(int fd, size_t body_limit);
  bool make_room();
  void on_ready(int fd);
  void receive(int fd, Held& held);
  bool read_head(Held& held);
  void start_sending(Finished& finished);
  void send_rest(int fd, Held& held);
  void linger(int fd, Held& held);
  void drain(int fd);
  void sweep(Clock::time_point now);
  bool watch(int fd, unsigned events);
  void drop(int fd);
  void wake();

  std::function<void(ReceivedRequest)> hand_over_;
  int epoll_fd_ = -1;
  int wake_fd_ = -1;
  size_t max_held_;
  std::unordered_map<int, Held> held_;  // the loop's thread alone

  Mutex lock_;
  std::vector<std::pair<int, size_t>> adopted_ GUARDED_BY(lock_);
  std::vector<Finished> finished_ GUARDED_BY(lock_);
  bool stopping_ GUARDED_BY(lock_) = false;

  std::thread thread_;  // last: it starts once everything above is set
};

}  // namespace brenvaldo::devserver

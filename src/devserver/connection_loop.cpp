#include "devserver/connection_loop.hpp"

#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <string_view>

namespace brenvaldo::devserver {

namespace {

// A whole request (head and body) arrives within this time of connecting. A
// client on a loaded machine may not run for seconds between connecting and
// writing, and a browser may open a connection before it has a request for it.
constexpr auto kRequestTime = std::chrono::seconds(30);
// An answer keeps going as long as its client takes some of it this often.
constexpr auto kSendStall = std::chrono::seconds(60);
// After its answer, the connection waits this long for the client to close
// it, reading what comes: a close with unread bytes would reset it and could
// cut the answer before the client has read it.
constexpr auto kLinger = std::chrono::seconds(2);
// A request line and headers larger than this are never answered.
constexpr size_t kMaxHeadBytes = 64 * 1024;
constexpr int kSweepMilliseconds = 250;
// Files the host keeps open besides its connections (the database, its
// journal, backups being written).
constexpr rlim_t kOtherFiles = 128;

size_t connections_the_file_limit_allows() {
  rlimit files{};
  if (::getrlimit(RLIMIT_NOFILE, &files) != 0 || files.rlim_cur == RLIM_INFINITY) return 4096;
  return static_cast<size_t>(std::max<rlim_t>(64, files.rlim_cur > kOtherFiles ? files.rlim_cur - kOtherFiles : 0));
}

bool same_name(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

std::optional<size_t> decimal(std::string_view text) {
  if (text.empty() || text.size() > 19) return std::nullopt;
  size_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + static_cast<size_t>(c - '0');
  }
  return value;
}

}  // namespace

ConnectionLoop::ConnectionLoop(std::function<void(ReceivedRequest)> hand_over)
    : hand_over_(std::move(hand_over)),
      epoll_fd_(::epoll_create1(EPOLL_CLOEXEC)),
      wake_fd_(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)),
      max_held_(connections_the_file_limit_allows()) {
  epoll_event wake_event{};
  wake_event.events = EPOLLIN;
  wake_event.data.fd = wake_fd_;
  ::epoll_ctl(epoll_fd_, EPOLL_CTL_ADD, wake_fd_, &wake_event);
  thread_ = std::thread([this] { run(); });
}

ConnectionLoop::~ConnectionLoop() {
  {
    MutexLock lock(lock_);
    stopping_ = true;
  }
  wake();
  thread_.join();
  for (auto& [fd, held] : held_) ::close(fd);
  MutexLock lock(lock_);
  for (auto& [fd, limit] : adopted_) ::close(fd);
  for (auto& finished : finished_) ::close(finished.fd);
  ::close(wake_fd_);
  ::close(epoll_fd_);
}

void ConnectionLoop::adopt(int fd, size_t body_limit) {
  {
    MutexLock lock(lock_);
    adopted_.emplace_back(fd, body_limit);
  }
  wake();
}

void ConnectionLoop::answered(int fd, std::string unsent, bool failed) {
  {
    MutexLock lock(lock_);
    finished_.push_back(Finished{fd, std::move(unsent), failed});
  }
  wake();
}

void ConnectionLoop::wake() {
  uint64_t one = 1;
  (void)!::write(wake_fd_, &one, sizeof one);
}

void ConnectionLoop::run() {
  epoll_event events[64];
  auto last_sweep = Clock::now();
  for (;;) {
    int ready = ::epoll_wait(epoll_fd_, events, 64, kSweepMilliseconds);
    for (int i = 0; i < ready; ++i) {
      if (events[i].data.fd == wake_fd_) {
        uint64_t count;
        (void)!::read(wake_fd_, &count, sizeof count);
      } else {
        on_ready(events[i].data.fd);
      }
    }
    std::vector<std::pair<int, size_t>> adopted;
    std::vector<Finished> finished;
    {
      MutexLock lock(lock_);
      if (stopping_) return;
      adopted.swap(adopted_);
      finished.swap(finished_);
    }
    for (Finished& done : finished) start_sending(done);
    for (auto [fd, limit] : adopted) take(fd, limit);
    auto now = Clock::now();
    if (now - last_sweep >= std::chrono::milliseconds(kSweepMilliseconds)) {
      sweep(now);
      last_sweep = now;
    }
  }
}

void ConnectionLoop::take(int fd, size_t body_limit) {
  if (held_.size() >= max_held_ && !make_room()) {
    ::close(fd);
    return;
  }
  int flags = ::fcntl(fd, F_GETFL);
  // Headers and body may leave in separate writes: without no-delay the
  // second waits for the peer's delayed acknowledgement (about 40 ms).
  int yes = 1;
  if (flags < 0 || ::fcntl(fd, F_SETFL, flags | O_NONBLOCK) != 0 ||
      ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes) != 0 || !watch(fd, EPOLLIN)) {
    ::close(fd);
    return;
  }
  Held held;
  held.accepted = Clock::now();
  held.deadline = held.accepted + kRequestTime;
  held.body_limit = body_limit;
  held_.insert_or_assign(fd, std::move(held));
}

// At the limit of connections, a new one takes the place of one that is
// done with its answer, else of the oldest that has not sent its request.
bool ConnectionLoop::make_room() {
  auto chosen = held_.end();
  for (auto it = held_.begin(); it != held_.end(); ++it) {
    if (it->second.stage == Stage::Closing) {
      chosen = it;
      break;
    }
    if (it->second.stage == Stage::Receiving &&
        (chosen == held_.end() || it->second.accepted < chosen->second.accepted))
      chosen = it;
  }
  if (chosen == held_.end()) return false;
  drop(chosen->first);
  return true;
}

void ConnectionLoop::on_ready(int fd) {
  auto it = held_.find(fd);
  if (it == held_.end()) return;
  switch (it->second.stage) {
    case Stage::Receiving: receive(fd, it->second); break;
    case Stage::Sending: send_rest(fd, it->second); break;
    case Stage::Closing: drain(fd); break;
    case Stage::Answering: break;
  }
}

bool ConnectionLoop::Held::whole() const {
  if (head_size == 0) return false;
  return body_chunked || !body_size || *body_size > body_limit || bytes.size() >= head_size + *body_size;
}

void ConnectionLoop::receive(int fd, Held& held) {
  char buffer[64 * 1024];
  bool ended = false;
  while (!held.whole()) {
    ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
    if (n > 0) {
      held.bytes.append(buffer, static_cast<size_t>(n));
      if (held.head_size == 0 && !read_head(held) && held.bytes.size() > kMaxHeadBytes) return drop(fd);
      continue;
    }
    if (n == 0) {
      ended = true;
      break;
    }
    if (errno == EINTR) continue;
    if (errno == EAGAIN || errno == EWOULDBLOCK) break;
    return drop(fd);
  }
  if (!held.whole()) {
    if (ended) return drop(fd);
    if (held.expects_continue && held.head_size > 0) {
      // A client that waits to be asked for its body is asked at once, as
      // the request's handler would; the handler says it once more.
      static constexpr std::string_view kContinue = "HTTP/1.1 100 Continue\r\n\r\n";
      (void)::send(fd, kContinue.data(), kContinue.size(), MSG_NOSIGNAL);
      held.expects_continue = false;
    }
    return;
  }
  ::epoll_ctl(epoll_fd_, EPOLL_CTL_DEL, fd, nullptr);
  held.stage = Stage::Answering;
  ReceivedRequest request{fd, std::move(held.bytes), std::nullopt};
  if (held.body_chunked) request.read_on_until = held.deadline;
  held.bytes.clear();
  hand_over_(std::move(request));
}

// Finds the end of the head in what has arrived and reads how its body is
// framed; false while the head is not whole.
bool ConnectionLoop::read_head(Held& held) {
  auto end = held.bytes.find("\r\n\r\n");
  if (end == std::string::npos) return false;
  held.head_size = end + 4;
  std::string_view head(held.bytes.data(), end + 2);
  for (size_t at = head.find("\r\n") + 2; at < head.size();) {
    size_t line_end = head.find("\r\n", at);
    std::string_view line = head.substr(at, line_end - at);
    at = line_end + 2;
    auto colon = line.find(':');
    if (colon == std::string_view::npos) continue;
    std::string_view name = line.substr(0, colon), value = trimmed(line.substr(colon + 1));
    if (same_name(name, "Content-Length") && !held.body_size) held.body_size = decimal(value);
    if (same_name(name, "Transfer-Encoding")) held.body_chunked = true;
    if (same_name(name, "Expect") && same_name(value, "100-continue")) held.expects_continue = true;
  }
  return true;
}

void ConnectionLoop::start_sending(Finished& finished) {
  auto it = held_.find(finished.fd);
  if (it == held_.end()) {
    ::close(finished.fd);
    return;
  }
  Held& held = it->second;
  if (finished.failed) return drop(finished.fd);
  held.bytes = std::move(finished.unsent);
  held.sent = 0;
  if (held.bytes.empty()) return linger(finished.fd, held);
  held.stage = Stage::Sending;
  held.deadline = Clock::now() + kSendStall;
  if (!watch(finished.fd, EPOLLOUT)) drop(finished.fd);
}

void ConnectionLoop::send_rest(int fd, Held& held) {
  while (held.sent < held.bytes.size()) {
    ssize_t n = ::send(fd, held.bytes.data() + held.sent, held.bytes.size() - held.sent, MSG_NOSIGNAL);
    if (n > 0) {
      held.sent += static_cast<size_t>(n);
      held.deadline = Clock::now() + kSendStall;
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
    return drop(fd);
  }
  std::string().swap(held.bytes);
  linger(fd, held);
}

void ConnectionLoop::linger(int fd, Held& held) {
  ::shutdown(fd, SHUT_WR);
  held.stage = Stage::Closing;
  held.deadline = Clock::now() + kLinger;
  if (!watch(fd, EPOLLIN)) drop(fd);
}

void ConnectionLoop::drain(int fd) {
  char buffer[16 * 1024];
  for (;;) {
    ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
    if (n > 0) continue;
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
    return drop(fd);  // closed by the client, or broken
  }
}

void ConnectionLoop::sweep(Clock::time_point now) {
  std::vector<int> expired;
  for (const auto& [fd, held] : held_)
    if (held.stage != Stage::Answering && now >= held.deadline) expired.push_back(fd);
  for (int fd : expired) drop(fd);
}

bool ConnectionLoop::watch(int fd, unsigned events) {
  epoll_event event{};
  event.events = events;
  event.data.fd = fd;
  if (::epoll_ctl(epoll_fd_, EPOLL_CTL_MOD, fd, &event) == 0) return true;
  return errno == ENOENT && ::epoll_ctl(epoll_fd_, EPOLL_CTL_ADD, fd, &event) == 0;
}

void ConnectionLoop::drop(int fd) {
  ::close(fd);
  held_.erase(fd);
}

}  // namespace brenvaldo::devserver

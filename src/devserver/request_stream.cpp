/*
 * RequestStream is the stream cpp-httplib's process_request reads and writes for one request on a
 * worker. Reads first serve the bytes the connection loop already gathered. Only for a chunked
 * body do they then read the socket, up to the request's deadline. Writes go straight to the
 * socket without blocking, waiting at most one second in all for the client. Whatever is left
 * piles up in unsent_ for the connection loop to finish sending. failed_ marks a broken
 * connection, and HttpServer::answer reports it to the loop.
 */
#include "devserver/request_stream.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace brenvaldo::devserver {

namespace {

// On a failed lookup, ip and port are left as they were; a family other than IPv4 or IPv6 gives an
// empty ip and leaves port alone.
void address_of(int fd, bool peer, std::string& ip, int& port) {
  sockaddr_storage address{};
  socklen_t length = sizeof address;
  auto* any = reinterpret_cast<sockaddr*>(&address);
  if ((peer ? ::getpeername(fd, any, &length) : ::getsockname(fd, any, &length)) != 0) return;
  char text[INET6_ADDRSTRLEN] = "";
  if (address.ss_family == AF_INET) {
    const auto* in = reinterpret_cast<const sockaddr_in*>(&address);
    ::inet_ntop(AF_INET, &in->sin_addr, text, sizeof text);
    port = ntohs(in->sin_port);
  } else if (address.ss_family == AF_INET6) {
    const auto* in6 = reinterpret_cast<const sockaddr_in6*>(&address);
    ::inet_ntop(AF_INET6, &in6->sin6_addr, text, sizeof text);
    port = ntohs(in6->sin6_port);
  }
  ip = text;
}

}  // namespace

RequestStream::RequestStream(int fd, std::string received, std::optional<Clock::time_point> read_on_until)
    : fd_(fd), received_(std::move(received)), read_on_until_(read_on_until) {}

bool RequestStream::wait_until_readable() const {
  // With no deadline the request is complete as received, so the socket is never waited on.
  if (!read_on_until_) return false;
  for (;;) {
    // Rounds up, so 0.3 ms left still polls for 1 ms instead of 0.
    auto left = std::chrono::ceil<std::chrono::milliseconds>(*read_on_until_ - Clock::now()).count();
    if (left <= 0) return false;
    pollfd ready{fd_, POLLIN, 0};
    int n = ::poll(&ready, 1, static_cast<int>(left));
    if (n > 0) return true;
    // A timeout or EINTR loops back, and the next pass finds no time left or retries.
    if (n < 0 && errno != EINTR) return false;
  }
}

// A client that reads as it should takes the answer straight from the
// worker. The worker waits for it a short while in all; what it has not
// taken by then is left to the connection loop.
bool RequestStream::wait_until_writable() {
  constexpr auto kWorkerWait = std::chrono::seconds(1);
  // Set on the first wait only, so the one second covers the whole answer, not each write.
  if (!write_wait_until_) write_wait_until_ = Clock::now() + kWorkerWait;
  for (;;) {
    auto left = std::chrono::ceil<std::chrono::milliseconds>(*write_wait_until_ - Clock::now()).count();
    if (left <= 0) return false;
    pollfd ready{fd_, POLLOUT, 0};
    int n = ::poll(&ready, 1, static_cast<int>(left));
    if (n > 0) return true;
    if (n < 0 && errno != EINTR) return false;
  }
}

bool RequestStream::is_readable() const { return offset_ < received_.size() || wait_until_readable(); }

// Stays true after bytes start going to unsent_, so the library keeps writing and later bytes
// queue behind them.
bool RequestStream::is_writable() const { return !failed_; }

ssize_t RequestStream::read(char* ptr, size_t size) {
  if (offset_ < received_.size()) {
    size_t n = std::min(size, received_.size() - offset_);
    std::memcpy(ptr, received_.data() + offset_, n);
    offset_ += n;
    if (offset_ == received_.size()) {
      // A large body is copied into the request as it is read: let its first copy go.
      std::string().swap(received_);
      offset_ = 0;
    }
    return static_cast<ssize_t>(n);
  }
  // 0 tells the library the body has ended.
  if (!read_on_until_) return 0;  // the request ends with what was received
  for (;;) {
    if (!wait_until_readable()) return -1;
    ssize_t n = ::recv(fd_, ptr, size, 0);
    // 0 (the client closed) is passed on as the end of input.
    if (n >= 0) return n;
    if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) return -1;
  }
}

ssize_t RequestStream::write(const char* ptr, size_t size) {
  if (failed_) return -1;
  const size_t whole = size;
  // Once anything is queued, later writes only append, which keeps the bytes in order.
  while (unsent_.empty() && size > 0) {
    ssize_t n = ::send(fd_, ptr, size, MSG_NOSIGNAL | MSG_DONTWAIT);
    if (n > 0) {
      ptr += n;
      size -= static_cast<size_t>(n);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      if (!wait_until_writable()) break;
    } else {
      // A hard send error marks the connection failed, and the loop drops it instead of sending
      // the rest.
      failed_ = true;
      return -1;
    }
  }
  // Reports the whole size as written: the library never sees a short write, and the queued rest
  // goes out from the loop.
  unsent_.append(ptr, size);
  return static_cast<ssize_t>(whole);
}

void RequestStream::get_remote_ip_and_port(std::string& ip, int& port) const { address_of(fd_, true, ip, port); }

void RequestStream::get_local_ip_and_port(std::string& ip, int& port) const { address_of(fd_, false, ip, port); }

}  // namespace brenvaldo::devserver

// One request as cpp-httplib's request code reads it and writes its answer.
// It reads the bytes the connection loop received and, only for a body the
// loop could not measure (chunked), the socket until the request's deadline.
// The answer goes into the socket as fast as the client takes it, for a
// second at most; the rest is kept for the loop to send, so no worker waits
// long on a slow reader.
#pragma once

#include <httplib.h>

#include <chrono>
#include <optional>
#include <string>

namespace brenvaldo::devserver {

class RequestStream final : public httplib::Stream {
 public:
  using Clock = std::chrono::steady_clock;

  // `read_on_until`: none when `received` holds the whole request.
  RequestStream(int fd, std::string received, std::optional<Clock::time_point> read_on_until);

  bool is_readable() const override;
  bool is_writable() const override;
  ssize_t read(char* ptr, size_t size) override;
  using httplib::Stream::write;
  ssize_t write(const char* ptr, size_t size) override;
  void get_remote_ip_and_port(std::string& ip, int& port) const override;
  void get_local_ip_and_port(std::string& ip, int& port) const override;
  socket_t socket() const override { return fd_; }

  // The part of the answer the socket has not taken yet.
  std::string take_unsent() { return std::move(unsent_); }
  bool failed() const { return failed_; }
  void fail() { failed_ = true; }

 private:
  bool wait_until_readable() const;
  bool wait_until_writable();

  int fd_;
  std::string received_;
  size_t offset_ = 0;
  std::optional<Clock::time_point> read_on_until_;
  std::optional<Clock::time_point> write_wait_until_;
  std::string unsent_;
  bool failed_ = false;
};

}  // namespace brenvaldo::devserver

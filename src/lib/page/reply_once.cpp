#include "lib/page/reply_once.hpp"

#include <memory>
#include <utility>

#include "lib/runtime/log.hpp"
#include "lib/runtime/thread_safety.hpp"

namespace brenvaldo {

namespace {

class OnceReply {
 public:
  OnceReply(ReplyFn deliver, std::string unanswered)
      : deliver_(std::move(deliver)), unanswered_(std::move(unanswered)) {}
  OnceReply(const OnceReply&) = delete;
  OnceReply& operator=(const OnceReply&) = delete;

  // Runs wherever the last copy of the reply goes: on a worker thread, in a
  // queue that is cleared, or in the stack unwound past it.
  ~OnceReply() {
    if (!take()) return;
    log_error(unanswered_, kTargetCommands);
    try {
      deliver_(failure_answer(unanswered_));
    } catch (...) {
      // A destructor answers what it can and throws nothing.
    }
  }

  void answer(Answer answer) {
    if (take()) deliver_(std::move(answer));
  }

 private:
  // True for the one caller that may answer.
  bool take() {
    MutexLock guard(lock_);
    return !std::exchange(answered_, true);
  }

  ReplyFn deliver_;
  std::string unanswered_;
  Mutex lock_;  // taken last: nothing else is locked while it is held
  bool answered_ GUARDED_BY(lock_) = false;
};

}  // namespace

ReplyFn reply_once(ReplyFn deliver, std::string unanswered) {
  auto once = std::make_shared<OnceReply>(std::move(deliver), std::move(unanswered));
  return [once](Answer answer) { once->answer(std::move(answer)); };
}

}  // namespace brenvaldo

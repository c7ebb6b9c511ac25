// A fixed pool of worker threads that runs command tasks. Its lock is taken
// last: no other lock is taken while it is held, and tasks run without it.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <thread>
#include <vector>

#include "lib/runtime/thread_safety.hpp"

namespace brenvaldo {

class WorkerPool {
 public:
  explicit WorkerPool(unsigned threads);
  ~WorkerPool();
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  // Queues a task; tasks must not throw (the dispatcher wraps them).
  void spawn(std::function<void()> task) EXCLUDES(lock_);

 private:
  void work(unsigned me) EXCLUDES(lock_);
  bool claim();
  Mutex lock_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> queue_ GUARDED_BY(lock_);
  std::vector<std::thread> threads_;  // set by the constructor, joined by the destructor
  std::atomic<size_t> queued_{0};     // tasks in the queue not yet claimed by a worker
  static constexpr unsigned kNoSpinner = ~0u;
  std::atomic<unsigned> spinner_{kNoSpinner};  // the idle worker still looking for a task
  size_t sleeping_ GUARDED_BY(lock_) = 0;
  bool stopping_ GUARDED_BY(lock_) = false;
};

// The shared pool, created on first use.
WorkerPool& shared_pool();

// How many helper threads one read of many records may call on to check
// them: one fewer than the CPUs this process may run on, at most three.
unsigned check_helpers();

// Runs a helper's task on threads kept for those helpers alone.
void spawn_check_helper(std::function<void()> task);

// Spins for a short while until `ready()` holds, then gives up; for waits
// that are usually over within microseconds, where sleeping on a futex costs
// far more than the work itself.
bool spin_until(const std::function<bool()>& ready, std::chrono::microseconds budget);

}  // namespace brenvaldo

#include "lib/runtime/worker_pool.hpp"

#include <sched.h>

#include <algorithm>
#include <chrono>

namespace brenvaldo {

namespace {

// How long an idle worker keeps looking for a task before it sleeps.
// Requests from the page come in bursts; waking a sleeping thread on another
// CPU costs tens of microseconds, more than most commands take.
constexpr auto kIdleSpin = std::chrono::microseconds(100);

inline void cpu_relax() {
#if defined(__x86_64__) || defined(__i386__)
  __builtin_ia32_pause();
#else
  std::this_thread::yield();
#endif
}

// The CPUs this process may run on (fewer than the machine's when pinned).
unsigned usable_cpus() {
  static const unsigned cpus = [] {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) != 0) return std::max(1u, std::thread::hardware_concurrency());
    return static_cast<unsigned>(std::max(1, CPU_COUNT(&set)));
  }();
  return cpus;
}

// Spinning only pays when the thread we wait for runs on another CPU.
bool several_cpus() { return usable_cpus() > 1; }

}  // namespace

bool spin_until(const std::function<bool()>& ready, std::chrono::microseconds budget) {
  if (ready()) return true;
  if (!several_cpus()) return false;
  auto until = std::chrono::steady_clock::now() + budget;
  for (unsigned i = 1;; ++i) {
    if (ready()) return true;
    if ((i & 63) == 0) {
      if (std::chrono::steady_clock::now() >= until) return false;
      // Lets a thread that shares this CPU run (the one we may wait for).
      sched_yield();
    }
    cpu_relax();
  }
}

WorkerPool::WorkerPool(unsigned threads) {
  for (unsigned i = 0; i < std::max(1u, threads); ++i) threads_.emplace_back([this, i] { work(i); });
}

WorkerPool::~WorkerPool() {
  {
    MutexLock guard(lock_);
    stopping_ = true;
  }
  wake_.notify_all();
  for (auto& t : threads_) t.join();
}

void WorkerPool::spawn(std::function<void()> task) {
  bool wake = false;
  {
    MutexLock guard(lock_);
    queue_.push_back(std::move(task));
    queued_.fetch_add(1);
    // A spinning worker will find the task by itself; waking a sleeper as
    // well would only make it contend for the lock and go back to sleep.
    wake = sleeping_ > 0 && spinner_.load() == kNoSpinner;
  }
  if (wake) wake_.notify_one();
}

bool WorkerPool::claim() {
  size_t n = queued_.load(std::memory_order_acquire);
  while (n > 0)
    if (queued_.compare_exchange_weak(n, n - 1, std::memory_order_acq_rel)) return true;
  return false;
}

void WorkerPool::work(unsigned me) {
  for (;;) {
    // A task is claimed before the lock is taken, so workers that spot the
    // same task do not all pile onto the lock. One idle worker spins at a
    // time, the one that finished last: it takes over from an earlier
    // spinner, which then sleeps, so successive requests land on the same
    // warm thread.
    bool claimed = claim();
    if (!claimed) {
      spinner_.store(me);
      spin_until([&] { return (claimed = claim()) || spinner_.load(std::memory_order_relaxed) != me; }, kIdleSpin);
      unsigned still_me = me;
      spinner_.compare_exchange_strong(still_me, kNoSpinner);
    }
    std::function<void()> task;
    bool more = false;
    {
      MutexLock guard(lock_);
      // Checked again under the lock: a task queued while this worker
      // stopped spinning was not announced to the sleepers.
      while (!claimed && !(claimed = claim())) {
        if (stopping_) return;
        ++sleeping_;
        guard.wait(wake_);
        --sleeping_;
      }
      task = std::move(queue_.front());
      queue_.pop_front();
      // Tasks left behind with nobody looking: pass the baton to a sleeper,
      // so a long task never holds up the ones queued after it.
      more = queued_.load() > 0 && spinner_.load() == kNoSpinner && sleeping_ > 0;
    }
    if (more) wake_.notify_one();
    task();
  }
}

WorkerPool& shared_pool() {
  // Never destroyed: tasks may still be answering while the process exits.
  static WorkerPool* pool = new WorkerPool(std::max(4u, std::thread::hardware_concurrency()));
  return *pool;
}

unsigned check_helpers() { return std::min(3u, usable_cpus() - 1); }

void spawn_check_helper(std::function<void()> task) {
  // Never destroyed, as the shared pool. Its own threads: the readers that
  // call on them run on the shared pool and may fill it.
  static WorkerPool* pool = new WorkerPool(std::max(1u, check_helpers()));
  pool->spawn(std::move(task));
}

}  // namespace brenvaldo

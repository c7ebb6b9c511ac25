/*
 * Runs queued tasks on a fixed set of threads that share one mutex-guarded deque and a condition
 * variable. Destruction sets stopping_ and wakes all threads, and each worker exits only once the
 * queue is empty.
 */
#include "lib/worker_pool.hpp"

#include <algorithm>

namespace brenvaldo {

WorkerPool::WorkerPool(unsigned threads) {
  // std::max makes a request for zero threads still start one.
  for (unsigned i = 0; i < std::max(1u, threads); ++i) threads_.emplace_back([this] { work(); });
}

WorkerPool::~WorkerPool() {
  {
    std::lock_guard guard(lock_);
    stopping_ = true;
  }
  wake_.notify_all();
  for (auto& t : threads_) t.join();
}

void WorkerPool::spawn(std::function<void()> task) {
  {
    std::lock_guard guard(lock_);
    queue_.push_back(std::move(task));
  }
  wake_.notify_one();
}

void WorkerPool::work() {
  for (;;) {
    std::function<void()> task;
    {
      std::unique_lock guard(lock_);
      wake_.wait(guard, [this] { return stopping_ || !queue_.empty(); });
      // The thread returns only when stopping and nothing is queued, so pending tasks still run
      // before the destructor's joins finish.
      if (queue_.empty()) return;
      task = std::move(queue_.front());
      queue_.pop_front();
    }
    // The task runs outside the lock, so other workers and spawn are not blocked.
    task();
  }
}

WorkerPool& shared_pool() {
  // Never destroyed: tasks may still be answering while the process exits.
  static WorkerPool* pool = new WorkerPool(std::max(4u, std::thread::hardware_concurrency()));
  return *pool;
}

}  // namespace brenvaldo

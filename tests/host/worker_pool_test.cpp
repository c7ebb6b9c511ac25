#include "lib/runtime/worker_pool.hpp"

#include <gtest/gtest.h>

#include <future>

using namespace brenvaldo;

namespace {

// A task that takes long must not hold up the ones queued after it, whether
// the other workers were spinning or asleep when they came.
TEST(WorkerPool, ALongTaskDoesNotHoldUpTheNextOnes) {
  WorkerPool pool(4);
  for (auto pause : {std::chrono::milliseconds(0), std::chrono::milliseconds(50)}) {
    std::this_thread::sleep_for(pause);  // lets idle workers fall asleep
    std::promise<void> release;
    auto released = release.get_future().share();
    pool.spawn([released] { released.wait(); });
    std::vector<std::future<void>> done;
    for (int i = 0; i < 3; ++i) {
      auto p = std::make_shared<std::promise<void>>();
      done.push_back(p->get_future());
      pool.spawn([p] { p->set_value(); });
    }
    for (auto& d : done) EXPECT_EQ(d.wait_for(std::chrono::seconds(5)), std::future_status::ready);
    release.set_value();
  }
}

TEST(WorkerPool, RunsEveryTaskOfABurst) {
  // Declared before the pool, so they outlive its workers.
  std::atomic<int> ran{0};
  std::promise<void> all;
  WorkerPool pool(3);
  constexpr int kTasks = 10000;
  for (int i = 0; i < kTasks; ++i)
    pool.spawn([&] {
      if (++ran == kTasks) all.set_value();
    });
  ASSERT_EQ(all.get_future().wait_for(std::chrono::seconds(30)), std::future_status::ready);
}

}  // namespace

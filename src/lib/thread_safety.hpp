// Clang's thread-safety annotations: with clang (-Wthread-safety) the
// compiler checks that a guarded value is reached only with its lock held
// and that locks are taken in their declared order; with g++ they expand to
// nothing.
#pragma once

#include <mutex>

#if defined(__clang__)
#define BRENVALDO_TS(x) __attribute__((x))
#else
#define BRENVALDO_TS(x)
#endif

#define CAPABILITY(name) BRENVALDO_TS(capability(name))
#define SCOPED_CAPABILITY BRENVALDO_TS(scoped_lockable)
#define GUARDED_BY(m) BRENVALDO_TS(guarded_by(m))
#define ACQUIRED_BEFORE(...) BRENVALDO_TS(acquired_before(__VA_ARGS__))
#define ACQUIRE(...) BRENVALDO_TS(acquire_capability(__VA_ARGS__))
#define RELEASE(...) BRENVALDO_TS(release_capability(__VA_ARGS__))
#define TRY_ACQUIRE(...) BRENVALDO_TS(try_acquire_capability(__VA_ARGS__))
#define NO_THREAD_SAFETY_ANALYSIS BRENVALDO_TS(no_thread_safety_analysis)

namespace brenvaldo {

// std::mutex as a capability the analysis knows.
class CAPABILITY("mutex") Mutex {
 public:
  void lock() ACQUIRE() { m_.lock(); }
  void unlock() RELEASE() { m_.unlock(); }
  // Takes the lock only when it is free; true when taken.
  bool try_lock() TRY_ACQUIRE(true) { return m_.try_lock(); }

 private:
  std::mutex m_;
};

}  // namespace brenvaldo

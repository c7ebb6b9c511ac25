// Clang's thread-safety annotations: with clang (-Wthread-safety, and
// -Wthread-safety-beta for the order) the compiler checks that a guarded
// value is reached only with its lock held, that a function is not called
// with a lock it takes itself, and that locks are taken in their declared
// order; with g++ they expand to nothing. scripts/test runs the check with
// the warnings as errors.
//
// The analysis follows a lock taken by a guard object that lives in one
// scope, so no guard is handed out of the function that takes it: a function
// that works under a lock its caller holds says so with REQUIRES (and is
// then checked as holding it, the order of any lock it takes included), and
// a function that takes locks itself says with EXCLUDES which its callers
// must not hold. Lambdas are checked as functions of their own, holding
// nothing.
#pragma once

#include <condition_variable>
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
#define ACQUIRED_AFTER(...) BRENVALDO_TS(acquired_after(__VA_ARGS__))
#define ACQUIRE(...) BRENVALDO_TS(acquire_capability(__VA_ARGS__))
#define RELEASE(...) BRENVALDO_TS(release_capability(__VA_ARGS__))
#define TRY_ACQUIRE(...) BRENVALDO_TS(try_acquire_capability(__VA_ARGS__))
#define REQUIRES(...) BRENVALDO_TS(requires_capability(__VA_ARGS__))
#define EXCLUDES(...) BRENVALDO_TS(locks_excluded(__VA_ARGS__))
#define NO_THREAD_SAFETY_ANALYSIS BRENVALDO_TS(no_thread_safety_analysis)

namespace brenvaldo {

class MutexLock;

// std::mutex as a capability the analysis knows; taken through a MutexLock.
class CAPABILITY("mutex") Mutex {
 public:
  void lock() ACQUIRE() { m_.lock(); }
  void unlock() RELEASE() { m_.unlock(); }
  // Takes the lock only when it is free; true when taken.
  bool try_lock() TRY_ACQUIRE(true) { return m_.try_lock(); }

 private:
  friend class MutexLock;
  std::mutex m_;
};

// Holds a Mutex for the rest of the scope.
class SCOPED_CAPABILITY MutexLock {
 public:
  explicit MutexLock(Mutex& mutex) ACQUIRE(mutex) : lock_(mutex.m_) {}
  ~MutexLock() RELEASE() {}
  MutexLock(const MutexLock&) = delete;
  MutexLock& operator=(const MutexLock&) = delete;

  // Waits for a notification of `cv`: the lock is let go while waiting and
  // held again on return, as the analysis assumes it is throughout.
  void wait(std::condition_variable& cv) { cv.wait(lock_); }
  template <typename Ready>
  void wait(std::condition_variable& cv, Ready ready) {
    cv.wait(lock_, ready);
  }

 private:
  std::unique_lock<std::mutex> lock_;
};

}  // namespace brenvaldo

// Stored texts checked in chunks on helper threads while the read that gives
// them goes on: for reads of many records, whose check costs more than
// stepping through the rows. What it answers, failures included, is what
// checking the texts one by one in the order they were read would answer.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "lib/runtime/result.hpp"
#include "lib/runtime/thread_safety.hpp"
#include "lib/runtime/worker_pool.hpp"

namespace brenvaldo {

// Texts held for one check: `text` cut at each of `ends`.
struct HeldTexts {
  std::string text;
  std::vector<size_t> ends;

  template <class Each>
  Status each(Each each_text) const {
    size_t begin = 0;
    for (size_t end : ends) {
      if (auto done = each_text(std::string_view(text).substr(begin, end - begin)); !done) return done;
      begin = end;
    }
    return ok_status();
  }
};

// `Piece` is what the check of one chunk makes; the pieces come back in the
// order of the rows. The check stops at the first failure of its chunk.
template <class Piece>
class ChunkedCheck {
 public:
  using Check = std::function<Status(const HeldTexts&, Piece&)>;

  explicit ChunkedCheck(Check check) : queue_(std::make_shared<Queue>(std::move(check))) {}
  ChunkedCheck(const ChunkedCheck&) = delete;
  ChunkedCheck& operator=(const ChunkedCheck&) = delete;
  // A check left unfinished (the read failed first) still waits for the
  // chunks under way, whose check may read what its caller owns.
  ~ChunkedCheck() { queue_->close(); }

  // Holds one more text, on the reading thread.
  void add(std::string_view text) {
    current_->held.text.append(text);
    current_->held.ends.push_back(current_->held.text.size());
    if (current_->held.text.size() >= kChunkBytes) {
      queue_->push(std::move(current_));
      current_ = fresh_chunk(true);
    }
  }

  // A chunk checked so far has failed: nothing read after it is answered.
  bool failed() const { return queue_->failed.load(std::memory_order_relaxed); }

  // After the last text: checks what is left on this thread as well, waits
  // for the helpers, and answers the pieces in the rows' order or the
  // failure of the first row that failed.
  Result<std::vector<Piece>> finish() {
    if (!current_->held.ends.empty()) queue_->push(std::move(current_), false);
    current_ = fresh_chunk(false);
    return queue_->finish();
  }

 private:
  // Big enough that handing a chunk over costs little beside its check,
  // small enough that the last one, checked after the read, is short.
  static constexpr size_t kChunkBytes = size_t{128} << 10;
  // Beyond this many bytes waiting for a helper, the reading thread checks
  // a chunk itself, so the texts held at once stay within it.
  static constexpr size_t kWaitingBytes = size_t{16} << 20;

  struct Chunk {
    size_t place = 0;  // in the rows' order
    HeldTexts held;
    Piece piece{};
    Status status = ok_status();
  };
  // A chunk after a full one is given a full chunk's room at once; the
  // first grows with its texts, so a small read holds no more than it reads.
  static std::unique_ptr<Chunk> fresh_chunk(bool after_a_full_one) {
    auto chunk = std::make_unique<Chunk>();
    if (after_a_full_one) chunk->held.text.reserve(kChunkBytes + (kChunkBytes >> 3));
    return chunk;
  }

  // Shared with the helpers, which may start after the check is over.
  struct Queue : std::enable_shared_from_this<Queue> {
    explicit Queue(Check c) : check(std::move(c)) {}

    const Check check;
    std::atomic<bool> failed{false};
    std::atomic<size_t> first_failed{std::numeric_limits<size_t>::max()};

    void push(std::unique_ptr<Chunk> chunk, bool call_helper = true) EXCLUDES(lock) {
      bool help = false, over_budget = false;
      {
        MutexLock guard(lock);
        chunk->place = chunks.size();
        waiting_bytes += chunk->held.text.size();
        chunks.push_back(std::move(chunk));
        help = call_helper && helpers < check_helpers();
        if (help) ++helpers;
        over_budget = waiting_bytes > kWaitingBytes;
      }
      if (help) spawn_check_helper([queue = this->shared_from_this()] { queue->help(); });
      if (over_budget) check_one();
    }

    Result<std::vector<Piece>> finish() EXCLUDES(lock) {
      while (check_one()) {
      }
      std::vector<std::unique_ptr<Chunk>> done;
      {
        MutexLock guard(lock);
        guard.wait(settled, [&]() NO_THREAD_SAFETY_ANALYSIS { return checked == chunks.size(); });
        done.swap(chunks);
        claimed = checked = 0;
      }
      std::vector<Piece> pieces;
      pieces.reserve(done.size());
      for (auto& chunk : done) {
        if (!chunk->status) return chunk->status.failure();
        pieces.push_back(std::move(chunk->piece));
      }
      return pieces;
    }

    void close() EXCLUDES(lock) {
      MutexLock guard(lock);
      closed = true;
      guard.wait(settled, [&]() NO_THREAD_SAFETY_ANALYSIS { return checked == claimed; });
    }

   private:
    void help() EXCLUDES(lock) {
      while (check_one()) {
      }
      MutexLock guard(lock);
      --helpers;
    }

    // Checks the next chunk nobody has taken; false when none is left.
    bool check_one() EXCLUDES(lock) {
      Chunk* chunk = nullptr;
      {
        MutexLock guard(lock);
        if (closed || claimed == chunks.size()) return false;
        chunk = chunks[claimed++].get();
        waiting_bytes -= chunk->held.text.size();
      }
      // A chunk after one that failed is not answered: its check is spared.
      if (chunk->place < first_failed.load(std::memory_order_relaxed)) {
        chunk->status = checked_safely(chunk->held, chunk->piece);
        if (!chunk->status) note_failure(chunk->place);
      }
      HeldTexts().text.swap(chunk->held.text);  // its bytes are let go at once
      bool all = false;
      {
        MutexLock guard(lock);
        ++checked;
        all = checked == claimed;
      }
      if (all) settled.notify_all();
      return true;
    }

    // A check that throws fails its chunk with the exception's text, as the
    // command would have failed on its own thread; a claimed chunk always
    // ends checked, or the reader would wait for it forever.
    Status checked_safely(const HeldTexts& held, Piece& piece) {
      try {
        return check(held, piece);
      } catch (const std::exception& e) {
        return Failure{e.what()};
      } catch (...) {
        return Failure{"The check of the records failed"};
      }
    }

    void note_failure(size_t place) {
      failed.store(true, std::memory_order_relaxed);
      size_t first = first_failed.load(std::memory_order_relaxed);
      while (place < first && !first_failed.compare_exchange_weak(first, place, std::memory_order_relaxed)) {
      }
    }

    Mutex lock;
    std::condition_variable settled;  // a chunk's check is over
    std::vector<std::unique_ptr<Chunk>> chunks GUARDED_BY(lock);
    size_t claimed GUARDED_BY(lock) = 0;  // chunks taken by a checker
    size_t checked GUARDED_BY(lock) = 0;  // chunks whose check is over
    size_t waiting_bytes GUARDED_BY(lock) = 0;
    unsigned helpers GUARDED_BY(lock) = 0;  // helpers called and not yet gone
    bool closed GUARDED_BY(lock) = false;
  };

  std::shared_ptr<Queue> queue_;
  std::unique_ptr<Chunk> current_ = fresh_chunk(false);
};

}  // namespace brenvaldo

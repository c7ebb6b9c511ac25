// Whole-table answers are megabytes; once the process keeps freed memory, a
// read after the first builds, wraps and frees its answer in memory the
// process already has, instead of faulting in fresh pages from the kernel.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <thread>

#include "lib/page/router.hpp"
#include "lib/runtime/memory.hpp"
#include "store_support.hpp"

using namespace store_testing;

namespace {

long minor_faults() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_minflt;
}

// One list read as a front door serves it: answered by a worker, wrapped and
// freed on a request thread of its own; the envelope's size.
size_t serve_list_read(brenvaldo::AppState& state) {
  size_t size = 0;
  std::thread request([&] {
    auto answer = brenvaldo::dispatch_and_wait(state, "db_query", {{"table", "items"}, {"orderBy", "name"}});
    size = brenvaldo::envelope_json(std::move(answer)).size();
  });
  request.join();
  return size;
}

TEST(AnswerMemory, ARepeatedListReadFaultsInNoFreshPages) {
  brenvaldo::keep_freed_answer_memory();
  OpenStore store;
  {
    RawDb raw(store.db_path());
    raw.exec(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
        "INSERT INTO items (id, data, name) "
        "SELECT 'i' || i, json_object('id', 'i' || i, 'notes', printf('%.2000c', 'x')), 'n' || i FROM n");
  }
  size_t first = serve_list_read(store.state);
  ASSERT_GT(first, size_t{4'000'000});
  long page = sysconf(_SC_PAGESIZE);
  long answer_pages = static_cast<long>(first) / page;
  for (int read = 0; read < 3; ++read) {
    long before = minor_faults();
    EXPECT_EQ(serve_list_read(store.state), first);
    EXPECT_LT(minor_faults() - before, answer_pages / 4) << "read " << read;
  }
}

}  // namespace

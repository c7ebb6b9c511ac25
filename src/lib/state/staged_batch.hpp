// The batch run whose parts the page is still sending (commands/batch.hpp),
// as the state holds it between its parts: the changes checked so far.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "lib/store/row_write.hpp"

namespace brenvaldo {

// A change checked and ready to write.
struct StagedChange {
  bool put = false;
  std::string id;  // the change's id: a delete's row key; a put's row key is its record's own id
  RowWrite row;    // row.table is set for both kinds
};

struct StagedBatch {
  std::string run;
  int64_t next_part = 0;
  uint64_t generation = 0;  // of the connection the run was begun on
  std::vector<StagedChange> changes;
  size_t bytes = 0;  // of record text held
};

}  // namespace brenvaldo

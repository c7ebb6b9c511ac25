// One row of a record table as it is written: what a write takes from the
// record before it touches the database (commands/record_writes.hpp builds
// it), so that a checked change can be held until its run commits.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brenvaldo {

struct RowWrite {
  std::string_view table;  // the allow-list's own entry
  std::string key;         // the record's own `id` when it is text, else ""
  std::string record;      // the stored text (canonical_json.hpp)
  // The index columns' texts in the order of the table's statement.
  std::vector<std::string> texts;
  // The `date` column of documents and expenses: the record's own integer
  // date, or none for the write time.
  std::optional<int64_t> date;
};

}  // namespace brenvaldo

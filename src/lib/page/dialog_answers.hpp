// Prepared dialog answers for automated runs: a driver cannot operate native
// dialogs, so each dialog takes the next answer instead (a path, a list of
// paths, or null for a cancel; an empty queue cancels).
#pragma once

#include <deque>
#include <nlohmann/json.hpp>
#include <string>

#include "lib/runtime/result.hpp"
#include "lib/runtime/thread_safety.hpp"

namespace brenvaldo {

using json = nlohmann::json;

inline constexpr const char* kDialogAnswersVariable = "BRENVALDO_DIALOG_ANSWERS";
inline constexpr const char* kDownloadDirVariable = "BRENVALDO_DOWNLOAD_DIR";

class PreparedAnswers {
 public:
  // Appends the answers of a JSON array; refuses (and keeps nothing of) any
  // other value or any entry that is not a string, a list of strings or null.
  Status append(const json& answers) EXCLUDES(lock_);
  // Appends the answers given in BRENVALDO_DIALOG_ANSWERS; a malformed value
  // is logged and ignored.
  void append_from_environment();
  // The next answer, or null when none is left.
  json next() EXCLUDES(lock_);
  // The next answer as the dialog plug-in's "open" gives it: a list when
  // `multiple`, else one path (or null).
  json next_for_open(bool multiple);

 private:
  Mutex lock_;  // taken last: nothing else is locked while it is held
  std::deque<json> queue_ GUARDED_BY(lock_);
};

}  // namespace brenvaldo

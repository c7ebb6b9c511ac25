/*
 * Keeps a mutex-guarded FIFO of prepared answers. append checks a whole array before queuing any
 * of it, next pops the oldest entry or null, and next_for_open reshapes that entry for single or
 * multiple selection.
 */
#include "lib/page/dialog_answers.hpp"

#include <cstdlib>

#include "lib/runtime/log.hpp"

namespace brenvaldo {

namespace {

bool is_answer(const json& entry) {
  if (entry.is_null() || entry.is_string()) return true;
  if (!entry.is_array()) return false;
  for (const json& path : entry)
    if (!path.is_string()) return false;
  return true;
}

}  // namespace

Status PreparedAnswers::append(const json& answers) {
  if (!answers.is_array()) return Failure{"dialog answers must be a JSON array"};
  for (const json& entry : answers)
    if (!is_answer(entry)) return Failure{"a dialog answer must be a path, a list of paths or null: " + entry.dump()};
  MutexLock guard(lock_);
  for (const json& entry : answers) queue_.push_back(entry);
  return ok_status();
}

void PreparedAnswers::append_from_environment() {
  const char* text = std::getenv(kDialogAnswersVariable);
  if (!text || !*text) return;
  // Malformed text parses, without exceptions, to a discarded value, which is not an array, so
  // append refuses it and the warning is logged.
  Status added = append(json::parse(text, nullptr, false));
  if (!added) log_warn(std::string("Ignoring ") + kDialogAnswersVariable + ": " + added.error());
}

json PreparedAnswers::next() {
  MutexLock guard(lock_);
  if (queue_.empty()) return nullptr;
  json answer = std::move(queue_.front());
  queue_.pop_front();
  return answer;
}

json PreparedAnswers::next_for_open(bool multiple) {
  json answer = next();
  if (multiple && answer.is_string()) return json::array({answer});
  // A queued "a" becomes ["a"] for multiple selection; ["a","b"] becomes "a" for a single one, and
  // an empty list becomes a cancel.
  if (!multiple && answer.is_array()) return answer.empty() ? json(nullptr) : answer[0];
  return answer;
}

}  // namespace brenvaldo

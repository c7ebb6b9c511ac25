#include "lib/state/early_check.hpp"

#include <system_error>
#include <utility>

namespace brenvaldo {

void EarlyCheck::start(std::function<std::optional<EarlyFinding>()> check) {
  MutexLock guard(lock_);
  if (started_) return;
  started_ = true;
  try {
    thread_ = std::thread([this, check = std::move(check)] {
      try {
        finding_ = check();
      } catch (...) {
        finding_.reset();  // no finding: the command checks the file itself
      }
    });
  } catch (const std::system_error&) {
    // No thread to spare: the first init_data_folder checks as any other.
  }
}

std::optional<EarlyFinding> EarlyCheck::take() {
  MutexLock guard(lock_);
  if (thread_.joinable()) thread_.join();
  return std::exchange(finding_, std::nullopt);
}

}  // namespace brenvaldo

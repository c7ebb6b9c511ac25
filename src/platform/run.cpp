// Start-up of the desktop application: run() reads its one option,
// --automation, from the process's own command line.
#include "platform/run.hpp"

#include <fstream>
#include <iterator>
#include <string>

#include "lib/app.hpp"
#include "platform/gtk_runtime.hpp"

namespace brenvaldo {

namespace {

bool started_for_automation() {
  std::ifstream cmdline("/proc/self/cmdline", std::ios::binary);
  std::string all((std::istreambuf_iterator<char>(cmdline)), std::istreambuf_iterator<char>());
  size_t start = all.find('\0');  // skip the program name
  while (start != std::string::npos && start + 1 < all.size()) {
    size_t end = all.find('\0', start + 1);
    if (all.substr(start + 1, end - start - 1) == "--automation") return true;
    start = end;
  }
  return false;
}

}  // namespace

int run() {
  static AppState state;
  state.config_dir = default_config_dir();
  desktop::GtkRuntime runtime(started_for_automation());
  StartOptions options;
  options.make_context = [] { return build_app_context(embedded_assets()); };
  return start_application(runtime, state, std::move(options));
}

}  // namespace brenvaldo

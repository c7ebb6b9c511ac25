// Start-up of the desktop application.
#include "platform/run.hpp"

#include <string_view>

#include "lib/app.hpp"
#include "lib/runtime/user_dirs.hpp"
#include "platform/gtk_runtime.hpp"

namespace brenvaldo {

namespace {

// Only an argument exactly "--automation" after the program name counts; "--automation=1" does
// not.
bool started_for_automation(int argc, char** argv) {
  for (int i = 1; i < argc; ++i)
    if (std::string_view(argv[i]) == "--automation") return true;
  return false;
}

}  // namespace

int run(int argc, char** argv) {
  // Static, so the state outlives this call's frame for the whole process.
  static AppState state;
  state.config_dir = default_config_dir();
  desktop::GtkRuntime runtime(started_for_automation(argc, argv));
  StartOptions options;
  options.make_context = [] { return build_app_context(embedded_assets()); };
  return start_application(runtime, state, std::move(options));
}

}  // namespace brenvaldo

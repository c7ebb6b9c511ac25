// Start-up of the desktop application in its fixed order, over a small
// interface to the desktop runtime so the order is testable without GTK.
#pragma once

#include <functional>
#include <iosfwd>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "lib/commands/dispatch.hpp"
#include "lib/page/assets.hpp"
#include "lib/page/grants.hpp"
#include "lib/runtime/config.hpp"
#include "lib/runtime/result.hpp"
#include "lib/state/state.hpp"

namespace brenvaldo {

// What the window is built from: its configuration, its grants and the asset
// table, all fixed at build time and gathered by build_app_context.
struct AppContext {
  const config::WindowConfig* window = nullptr;
  std::span<const Grant> grants;
  const AssetTable* assets = nullptr;
};

AppContext build_app_context(const AssetTable& assets);

using SetupHook = void (*)(AppState&);

// What the application is assembled from before it is built.
struct AppAssembly {
  std::vector<std::string_view> plugins;  // in registration order
  AppState* state = nullptr;
  CommandHandler command_handler = nullptr;
  SetupHook setup_hook = nullptr;
};

class DesktopRuntime {
 public:
  virtual ~DesktopRuntime() = default;
  // Builds the application; fails with the error text.
  virtual Status build(const AppAssembly& assembly, const AppContext& context) = 0;
  // Runs the event loop until the window closes; the loop's exit status.
  virtual int run() = 0;
};

// The context is built on its own thread with an 8 MiB stack, and a context
// that fails ends the process with 101: the start-up contract that launchers
// and the window's tests tell a broken build by.
inline constexpr int kExitContextFailed = 101;
inline constexpr int kExitBuildFailed = 1;
inline constexpr size_t kContextThreadStack = 8 * 1024 * 1024;
inline constexpr const char* kContextThreadName = "gen-app-context";

struct StartOptions {
  // Builds the context on the start-up thread, usually
  // build_app_context(embedded_assets()); throwing means it failed.
  std::function<AppContext()> make_context;
  std::ostream* errors = nullptr;  // standard error when null
};

// Logger, assembly, context on an 8 MiB thread, build, event loop. Answers the
// process's exit status: the loop's, 101 when the context failed, 1 when the
// application could not be built.
int start_application(DesktopRuntime& runtime, AppState& state, StartOptions options);

}  // namespace brenvaldo

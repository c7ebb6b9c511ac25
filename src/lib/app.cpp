#include "lib/app.hpp"

#include <pthread.h>

#include <cstring>
#include <iostream>
#include <memory>
#include <optional>

#include "lib/page/print_folders.hpp"
#include "lib/runtime/log.hpp"
#include "lib/runtime/memory.hpp"
#include "lib/state/setup_hook.hpp"

namespace brenvaldo {

namespace {

struct ContextJob {
  std::function<AppContext()> make;
  std::optional<AppContext> result;
  std::string failure;
};

void* build_context_thread(void* arg) {
  auto* job = static_cast<ContextJob*>(arg);
  // Named from inside, before any work, so the builder always runs named.
  pthread_setname_np(pthread_self(), kContextThreadName);
  try {
    job->result = job->make();
  } catch (const std::exception& e) {
    job->failure = e.what();
  } catch (...) {
    job->failure = "unknown failure";
  }
  return nullptr;
}

// Runs the context builder on its own named thread with an 8 MiB stack and
// waits for it. Nothing on failure, with the reason in `job.failure`.
std::optional<AppContext> build_context_on_thread(ContextJob& job) {
  pthread_attr_t attr;
  pthread_attr_init(&attr);
  pthread_attr_setstacksize(&attr, kContextThreadStack);
  pthread_t thread;
  int rc = pthread_create(&thread, &attr, build_context_thread, &job);
  pthread_attr_destroy(&attr);
  if (rc != 0) {
    job.failure = std::string("unable to create thread with 8MiB stack: ") + std::strerror(rc);
    return std::nullopt;
  }
  pthread_join(thread, nullptr);
  return job.result;
}

}  // namespace

AppContext build_app_context(const AssetTable& assets) {
  return AppContext{&config::kMainWindow, main_window_grants(), &assets};
}

int start_application(DesktopRuntime& runtime, AppState& state, StartOptions options) {
  std::ostream& errors = options.errors ? *options.errors : std::cerr;
  log_init();
  keep_freed_answer_memory();
  // Files an earlier run printed and left for its viewer.
  sweep_print_folders(kPrintFileLifetime);

  AppAssembly assembly;
  assembly.plugins = {"dialog", "fs", "shell"};
  assembly.state = &state;
  assembly.command_handler = command_dispatcher;
  assembly.setup_hook = auto_open_on_setup;

  ContextJob job;
  job.make = std::move(options.make_context);
  auto context = build_context_on_thread(job);
  if (!context) {
    errors << "[Brenvaldo] Fatal: the generated application context failed during creation: " << job.failure
           << std::endl;
    return kExitContextFailed;
  }

  if (auto built = runtime.build(assembly, *context); !built) {
    errors << "[Brenvaldo] Fatal: Desktop runtime failed to start: " << built.error() << std::endl;
    return kExitBuildFailed;
  }
  return runtime.run();
}

}  // namespace brenvaldo

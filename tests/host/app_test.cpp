// Start-up in its fixed order, over a stand-in for the desktop runtime.
#include "lib/app.hpp"

#include <gtest/gtest.h>
#include <pthread.h>

#include <sstream>

#include "lib/page/print_folders.hpp"
#include "temp_folder_support.hpp"

using namespace brenvaldo;

namespace {

// Records each call in steps and keeps copies of the assembly and context it was handed, so a test
// can check both the order of start-up and what was passed. build fails with build_error when one
// is set, and run returns loop_status, so a test chooses both outcomes.
struct FakeRuntime : DesktopRuntime {
  std::optional<std::string> build_error;
  int loop_status = 0;
  std::vector<std::string> steps;
  AppAssembly assembly;
  AppContext context;

  // "build" is recorded before the failure check, so a failed build still shows in steps while
  // "run" never does.
  Status build(const AppAssembly& a, const AppContext& c) override {
    steps.push_back("build");
    assembly = a;
    context = c;
    if (build_error) return Failure{*build_error};
    return ok_status();
  }
  int run() override {
    steps.push_back("run");
    return loop_status;
  }
};

// What make_context saw of the thread it ran on, read back later on the test thread.
struct ContextThread {
  size_t stack = 0;
  pthread_t thread{};
};

// Used as make_context. It reads the calling thread's stack size and id through
// pthread_getattr_np, adds "context" to the same steps list the runtime fills so the three steps
// share one order, and builds a context over an empty asset table (no blob, no entries, count 0).
AppContext context_recording(ContextThread& seen, std::vector<std::string>& steps) {
  pthread_attr_t attr;
  pthread_getattr_np(pthread_self(), &attr);
  pthread_attr_getstacksize(&attr, &seen.stack);
  pthread_attr_destroy(&attr);
  seen.thread = pthread_self();
  steps.push_back("context");
  return build_app_context(AssetTable{nullptr, nullptr, 0});
}

TEST(StartUp, AssemblesBuildsTheContextOnItsOwnThreadThenBuildsAndRuns) {
  FakeRuntime runtime;
  runtime.loop_status = 0;
  AppState state;
  ContextThread seen;
  std::ostringstream errors;
  StartOptions options;
  options.make_context = [&] { return context_recording(seen, runtime.steps); };
  options.errors = &errors;

  EXPECT_EQ(start_application(runtime, state, options), 0);
  EXPECT_EQ(runtime.steps, (std::vector<std::string>{"context", "build", "run"}));
  // Its own thread, with the stack the large context needs.
  EXPECT_FALSE(pthread_equal(seen.thread, pthread_self()));
  // 8 << 20 is 8,388,608 bytes, an 8 MiB floor for that thread's stack.
  EXPECT_GE(seen.stack, size_t{8} << 20);
  EXPECT_EQ(runtime.assembly.plugins, (std::vector<std::string_view>{"dialog", "fs", "shell"}));
  EXPECT_EQ(runtime.assembly.state, &state);
  EXPECT_NE(runtime.assembly.command_handler, nullptr);
  EXPECT_NE(runtime.assembly.setup_hook, nullptr);
  ASSERT_NE(runtime.context.window, nullptr);
  EXPECT_EQ(runtime.context.window->label, "main");
  // Comparing data pointers shows the grants view the storage of main_window_grants itself, not an
  // equal list held elsewhere.
  EXPECT_EQ(runtime.context.grants.data(), main_window_grants().data());
  EXPECT_EQ(errors.str(), "");
}

TEST(StartUp, RemovesWhatEarlierRunsPrinted) {
  temp_folder_testing::OwnTempFolder temp;
  // Only the print folder made 30 hours ago may go; the one made 5 seconds ago must survive.
  temp.folder("brenvaldo-print-a1b2c3", std::chrono::hours(30));
  temp.folder("brenvaldo-print-d4e5f6", std::chrono::seconds(5));  // another window's, still opening
  FakeRuntime runtime;
  AppState state;
  StartOptions options;
  options.make_context = [] { return build_app_context(AssetTable{nullptr, nullptr, 0}); };
  EXPECT_EQ(start_application(runtime, state, options), 0);
  EXPECT_EQ(temp.names(), (std::vector<std::string>{"brenvaldo-print-d4e5f6"}));
}

TEST(StartUp, TheLoopsStatusIsTheProcesssStatus) {
  FakeRuntime runtime;
  runtime.loop_status = 7;
  AppState state;
  StartOptions options;
  options.make_context = [] { return build_app_context(AssetTable{nullptr, nullptr, 0}); };
  EXPECT_EQ(start_application(runtime, state, options), 7);
}

TEST(StartUp, AContextThatFailsEndsWith101AndNothingIsBuilt) {
  FakeRuntime runtime;
  AppState state;
  std::ostringstream errors;
  StartOptions options;
  // The throw never reaches the test: start_application turns it into status 101 before the
  // runtime sees any call.
  options.make_context = []() -> AppContext { throw std::bad_alloc(); };
  options.errors = &errors;
  EXPECT_EQ(start_application(runtime, state, options), 101);
  EXPECT_TRUE(runtime.steps.empty());
  // rfind at position 0 is a starts-with test, so any detail after the fatal line is allowed.
  EXPECT_EQ(errors.str().rfind("[Brenvaldo] Fatal: the generated application context failed during creation", 0), 0u)
      << errors.str();
}

TEST(StartUp, AnApplicationThatCannotBeBuiltEndsWith1AndTheFatalLine) {
  FakeRuntime runtime;
  runtime.build_error = "failed to initialize GTK: cannot open display";
  AppState state;
  std::ostringstream errors;
  StartOptions options;
  options.make_context = [] { return build_app_context(AssetTable{nullptr, nullptr, 0}); };
  options.errors = &errors;
  EXPECT_EQ(start_application(runtime, state, options), 1);
  EXPECT_EQ(runtime.steps, (std::vector<std::string>{"build"}));
  // Here the whole error text is fixed: one line, the runtime's message appended, ending in a
  // newline.
  EXPECT_EQ(errors.str(),
            "[Brenvaldo] Fatal: Desktop runtime failed to start: failed to initialize GTK: cannot open display\n");
}

}  // namespace

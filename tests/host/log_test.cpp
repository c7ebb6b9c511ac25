/*
 * Tests of the host logger. build_log_filter turns an environment-style spec (comma-separated
 * "name=level" directives, with an optional "/pattern" after them) into a LogFilter and reports
 * bad parts through a warnings vector. enabled then decides by target and level, matches by
 * message text, and max_level gives the most verbose level any directive allows. The rest checks
 * parse_color_style, the fixed line layout of format_log_line, and the logger writing the
 * "[Brenvaldo] " prefix once per message.
 */
#include "lib/runtime/log.hpp"

#include <gtest/gtest.h>

using namespace brenvaldo;

namespace {

// One table row: the spec text, the target and level asked about, and whether a message with them
// must be written.
struct FilterCase {
  const char* env;  // nullptr: variable unset
  const char* target;
  Level level;
  bool written;
};

class LogFilterTable : public ::testing::TestWithParam<FilterCase> {};

TEST_P(LogFilterTable, DecidesByLongestPrefix) {
  const auto& c = GetParam();
  // Warnings are gathered but not checked here; malformed specs have their own test below.
  std::vector<std::string> warnings;
  LogFilter filter = build_log_filter(c.env, warnings);
  EXPECT_EQ(filter.enabled(c.level, c.target), c.written)
      << "env=" << (c.env ? c.env : "<unset>") << " target=" << c.target << " level=" << static_cast<int>(c.level);
}

// kCmd starts with kLib, so a directive for kLib also covers kCmd unless a longer name decides it.
constexpr const char* kLib = "brenvaldo_ostrel_lib";
constexpr const char* kCmd = "brenvaldo_ostrel_lib::commands";

// Worked row: for "brenvaldo_ostrel_lib::commands=off,warn", kCmd matches the longer named
// directive, so its Error is off, while kLib matches only the bare "warn", which becomes info, so
// its Info is written.
INSTANTIATE_TEST_SUITE_P(
    Directives, LogFilterTable,
    ::testing::Values(
        // unset: info for everything
        FilterCase{nullptr, kLib, Level::Error, true}, FilterCase{nullptr, kLib, Level::Warn, true},
        FilterCase{nullptr, kCmd, Level::Info, true}, FilterCase{nullptr, "other", Level::Info, true},
        FilterCase{nullptr, kLib, Level::Debug, false}, FilterCase{nullptr, kLib, Level::Trace, false},
        // a bare level is replaced by info
        FilterCase{"debug", kLib, Level::Debug, false}, FilterCase{"debug", kLib, Level::Info, true},
        FilterCase{"error", kLib, Level::Warn, true},
        // a named target keeps its level, and its prefix covers sub-targets
        FilterCase{"brenvaldo_ostrel_lib=warn", kLib, Level::Warn, true},
        FilterCase{"brenvaldo_ostrel_lib=warn", kLib, Level::Info, false},
        FilterCase{"brenvaldo_ostrel_lib=warn", kCmd, Level::Error, true},
        FilterCase{"brenvaldo_ostrel_lib=warn", kCmd, Level::Info, false},
        FilterCase{"brenvaldo_ostrel_lib=warn", "other", Level::Info, true},
        // the longest matching name decides
        FilterCase{"brenvaldo_ostrel_lib::commands=off,warn", kCmd, Level::Error, false},
        FilterCase{"brenvaldo_ostrel_lib::commands=off,warn", kLib, Level::Info, true},
        FilterCase{"brenvaldo_ostrel_lib=off,brenvaldo_ostrel_lib::commands=info", kCmd, Level::Info, true},
        FilterCase{"brenvaldo_ostrel_lib=off,brenvaldo_ostrel_lib::commands=info", kLib, Level::Error, false},
        // a name alone, or with "=" and nothing, means trace
        FilterCase{"brenvaldo_ostrel_lib", kLib, Level::Trace, true},
        FilterCase{"brenvaldo_ostrel_lib=", kCmd, Level::Trace, true},
        // a later directive for the same name replaces the earlier one
        FilterCase{"brenvaldo_ostrel_lib=trace,brenvaldo_ostrel_lib=error", kLib, Level::Warn, false},
        // white space and empty directives
        FilterCase{"  brenvaldo_ostrel_lib = warn ,, ", kLib, Level::Warn, true},
        // a malformed directive is skipped
        FilterCase{"a=b=c", kLib, Level::Info, true}, FilterCase{"a=b=c", "a", Level::Debug, false},
        // level names are case-insensitive
        FilterCase{"brenvaldo_ostrel_lib=WARN", kLib, Level::Info, false}));

// Each bad spec gives exactly one warning and leaves the filter with one unnamed Info directive,
// the same as when the variable is unset.
TEST(LogFilter, MalformedDirectivesWarnAndAreSkipped) {
  struct Case {
    const char* env;
    const char* warning;
  };
  // For "brenvaldo_ostrel_lib=loud" the warning quotes only the level part, and "a/b/c" fails on
  // its second '/'.
  for (auto c : {Case{"a=b=c", "warning: invalid logging spec 'a=b=c', ignoring it"},
                 Case{"brenvaldo_ostrel_lib=loud", "warning: invalid logging spec 'loud', ignoring it"},
                 Case{"a/b/c", "warning: invalid logging spec 'a/b/c' (too many '/'s), ignoring it"}}) {
    std::vector<std::string> warnings;
    LogFilter filter = build_log_filter(c.env, warnings);
    ASSERT_EQ(warnings.size(), 1u) << c.env;
    EXPECT_EQ(warnings[0], c.warning);
    ASSERT_EQ(filter.directives.size(), 1u) << c.env;
    EXPECT_EQ(filter.directives[0], (LogDirective{std::nullopt, Level::Info}));
  }
}

// The text after '/' is a regular expression; an unclosed bracket warns and leaves a filter that
// still lets messages through.
TEST(LogFilter, InvalidPatternWarns) {
  std::vector<std::string> warnings;
  LogFilter filter = build_log_filter("info/[unclosed", warnings);
  ASSERT_EQ(warnings.size(), 1u);
  // Only the start of the warning is fixed; the rest comes from the regex library.
  EXPECT_EQ(warnings[0].rfind("warning: invalid regex filter - ", 0), 0u);
  EXPECT_TRUE(filter.matches("anything"));
}

// The pattern is searched anywhere in the message: the host prefix sits before "Auto-opened" and
// it still matches.
TEST(LogFilter, MessagePatternSelectsMessages) {
  std::vector<std::string> warnings;
  LogFilter filter = build_log_filter("info/Auto-opened", warnings);
  EXPECT_TRUE(warnings.empty());
  EXPECT_TRUE(filter.matches("[Brenvaldo] Auto-opened DB from: /x"));
  EXPECT_FALSE(filter.matches("[Brenvaldo] Schema ready"));
}

// With nothing set the ceiling is Info; one trace directive for any name raises it to Trace.
TEST(LogFilter, MaxLevelIsTheHighestDirective) {
  std::vector<std::string> warnings;
  EXPECT_EQ(build_log_filter(nullptr, warnings).max_level(), Level::Info);
  EXPECT_EQ(build_log_filter("x=trace", warnings).max_level(), Level::Trace);
}

// Only the exact lowercase words are known; null, other words and other cases all give Auto.
TEST(LogStyle, ParsesTheThreeStyles) {
  EXPECT_EQ(parse_color_style(nullptr), ColorStyle::Auto);
  EXPECT_EQ(parse_color_style("always"), ColorStyle::Always);
  EXPECT_EQ(parse_color_style("never"), ColorStyle::Never);
  EXPECT_EQ(parse_color_style("yes"), ColorStyle::Auto);
  EXPECT_EQ(parse_color_style("ALWAYS"), ColorStyle::Auto);
}

// Layout is "[time level target] message" with the time in UTC; shorter level names are padded to
// five characters so messages line up.
TEST(LogLine, HasTheFixedFormat) {
  std::time_t when = 1740824100;  // 2025-03-01T10:15:00Z
  EXPECT_EQ(format_log_line(when, Level::Info, kLib, "[Brenvaldo] hello", false),
            "[2025-03-01T10:15:00Z INFO  brenvaldo_ostrel_lib] [Brenvaldo] hello");
  EXPECT_EQ(format_log_line(when, Level::Error, kCmd, "x", false),
            "[2025-03-01T10:15:00Z ERROR brenvaldo_ostrel_lib::commands] x");
  EXPECT_EQ(format_log_line(when, Level::Warn, kLib, "y", false),
            "[2025-03-01T10:15:00Z WARN  brenvaldo_ostrel_lib] y");
}

// With colour on, the level and the opening bracket are wrapped in escape sequences, while the
// message at the end stays plain.
TEST(LogLine, ColourWrapsLevelAndBrackets) {
  std::string line = format_log_line(1740824100, Level::Warn, kLib, "m", true);
  EXPECT_NE(line.find("\x1b[33mWARN \x1b[0m"), std::string::npos);
  EXPECT_EQ(line.find("\x1b[2m[\x1b[0m"), 0u);
  EXPECT_EQ(line.substr(line.size() - 2), " m");
}

// log_init comes first; log_warn with no target logs under kLib, and passing kTargetCommands gives
// the commands target.
TEST(Logger, WritesTheHostPrefixBeforeEveryMessage) {
  log_init();
  ::testing::internal::CaptureStderr();
  log_warn("Link refused: ftp://x");
  log_info("Backup created: /b", kTargetCommands);
  std::string lines = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(lines.find(" WARN  brenvaldo_ostrel_lib] [Brenvaldo] Link refused: ftp://x\n"), std::string::npos) << lines;
  EXPECT_NE(lines.find(" INFO  brenvaldo_ostrel_lib::commands] [Brenvaldo] Backup created: /b\n"), std::string::npos)
      << lines;
  // Messages already carrying the prefix in other tests must not get it twice.
  EXPECT_EQ(lines.find("[Brenvaldo] [Brenvaldo]"), std::string::npos) << lines;
}

}  // namespace

// The host's logger: filtered by BRENVALDO_LOG, coloured per BRENVALDO_LOG_STYLE,
// one line per message on standard error.
#pragma once

#include <ctime>
#include <optional>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

namespace brenvaldo {

enum class Level { Off = 0, Error = 1, Warn = 2, Info = 3, Debug = 4, Trace = 5 };

inline constexpr std::string_view kTargetLib = "brenvaldo_ostrel_lib";
inline constexpr std::string_view kTargetCommands = "brenvaldo_ostrel_lib::commands";

struct LogDirective {
  std::optional<std::string> name;  // none: the default directive
  Level level;
  bool operator==(const LogDirective&) const = default;
};

enum class ColorStyle { Auto, Always, Never };

struct LogFilter {
  // From parse_log_filter in the order of the text (by insert_directive);
  // build_log_filter sorts them by name length, shortest first, so that
  // enabled(), which reads them from the end, meets the longest name first.
  std::vector<LogDirective> directives;
  std::optional<std::regex> pattern;
  std::string pattern_text;

  bool enabled(Level level, std::string_view target) const;
  bool matches(std::string_view message) const;
  Level max_level() const;
};

// Inserts by the filter rule: a directive with the same name (or a second
// default directive) replaces the earlier one in place; otherwise appended.
void insert_directive(std::vector<LogDirective>& list, LogDirective directive);

// Parses the filter text; each bad directive adds one warning line (without
// the line end) and is skipped.
LogFilter parse_log_filter(std::string_view spec, std::vector<std::string>& warnings);

// The filter as start-up builds it: the variable's text (if any) and then the
// default directive at info, by the insertion rule.
LogFilter build_log_filter(const char* env_value, std::vector<std::string>& warnings);

ColorStyle parse_color_style(const char* env_value);

// "[2025-03-01T10:15:00Z INFO  target] message"
std::string format_log_line(std::time_t when, Level level, std::string_view target, std::string_view message,
                            bool color);

// Installs the process-wide logger from the environment; a second call is ignored.
void log_init();

// Every message of the host begins "[Brenvaldo] "; the logger writes it, so
// callers pass the message without it.
inline constexpr std::string_view kLogPrefix = "[Brenvaldo] ";

void log_message(Level level, std::string_view target, std::string_view message);
inline void log_error(std::string_view message, std::string_view target = kTargetLib) {
  log_message(Level::Error, target, message);
}
inline void log_warn(std::string_view message, std::string_view target = kTargetLib) {
  log_message(Level::Warn, target, message);
}
inline void log_info(std::string_view message, std::string_view target = kTargetLib) {
  log_message(Level::Info, target, message);
}

}  // namespace brenvaldo

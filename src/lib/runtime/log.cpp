/*
 * Implements the process-wide logger. The BRENVALDO_LOG text becomes directives (a target prefix
 * and a level) plus an optional regex. A default Info directive is added, and the list is sorted
 * so the longest name is consulted first. log_init installs one Logger through an atomic pointer.
 * log_message checks the level against the matching directive, then the regex against the prefixed
 * text, then writes one UTC-stamped line under the logger's lock; messages sent before log_init
 * are dropped.
 */
#include "lib/runtime/log.hpp"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "lib/runtime/thread_safety.hpp"

namespace brenvaldo {

namespace {

std::string trim(std::string_view s) {
  size_t b = 0, e = s.size();
  while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
  while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
  return std::string(s.substr(b, e - b));
}

// Case-insensitive, so "WARN" and "warn" both give Warn; any other word gives nothing.
std::optional<Level> parse_level(std::string_view text) {
  std::string lower;
  for (char c : text) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  static const std::pair<const char*, Level> kLevels[] = {{"off", Level::Off},     {"error", Level::Error},
                                                          {"warn", Level::Warn},   {"info", Level::Info},
                                                          {"debug", Level::Debug}, {"trace", Level::Trace}};
  for (auto& [name, level] : kLevels)
    if (lower == name) return level;
  return std::nullopt;
}

// Keeps empty pieces: "a,,b" gives three parts and an empty text gives one empty part, so
// slash_parts[0] in parse_log_filter always exists.
std::vector<std::string> split(std::string_view s, char sep) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (size_t i = 0; i <= s.size(); ++i) {
    if (i == s.size() || s[i] == sep) {
      parts.emplace_back(s.substr(start, i - start));
      start = i + 1;
    }
  }
  return parts;
}

// Stable, so directives of equal name length keep their text order; the nameless directive counts
// as length zero, lands first and is read last by enabled().
void sort_by_name_length(std::vector<LogDirective>& list) {
  std::stable_sort(list.begin(), list.end(), [](const LogDirective& a, const LogDirective& b) {
    size_t la = a.name ? a.name->size() : 0, lb = b.name ? b.name->size() : 0;
    return la < lb;
  });
}

const char* level_name(Level level) {
  switch (level) {
    case Level::Error: return "ERROR";
    case Level::Warn: return "WARN";
    case Level::Info: return "INFO";
    case Level::Debug: return "DEBUG";
    case Level::Trace: return "TRACE";
    default: return "OFF";
  }
}

const char* level_color(Level level) {
  switch (level) {
    case Level::Error: return "\x1b[31m";
    case Level::Warn: return "\x1b[33m";
    case Level::Info: return "\x1b[32m";
    case Level::Debug: return "\x1b[34m";
    default: return "\x1b[36m";
  }
}

struct Logger {
  LogFilter filter;
  bool color = false;
  // Keeps the lines of different threads whole; taken last, as anything
  // may log while holding a lock of its own.
  Mutex write_lock;
};

std::atomic<Logger*> g_logger{nullptr};

}  // namespace

void insert_directive(std::vector<LogDirective>& list, LogDirective directive) {
  for (auto& existing : list) {
    if (existing.name == directive.name) {
      existing = std::move(directive);
      return;
    }
  }
  list.push_back(std::move(directive));
}

bool LogFilter::enabled(Level level, std::string_view target) const {
  // From the end, the first directive whose name is a character prefix of the target decides, so
  // "app=debug" admits both "app::db" and "apple" up to Debug. Off never passes, and a target no
  // directive matches is not logged.
  for (auto it = directives.rbegin(); it != directives.rend(); ++it) {
    if (it->name && target.substr(0, it->name->size()) != *it->name) continue;
    return level != Level::Off && static_cast<int>(level) <= static_cast<int>(it->level);
  }
  return false;
}

bool LogFilter::matches(std::string_view message) const {
  if (!pattern) return true;
  return std::regex_search(message.begin(), message.end(), *pattern);
}

Level LogFilter::max_level() const {
  Level max = Level::Off;
  for (auto& d : directives)
    if (static_cast<int>(d.level) > static_cast<int>(max)) max = d.level;
  return max;
}

LogFilter parse_log_filter(std::string_view spec, std::vector<std::string>& warnings) {
  LogFilter filter;
  auto slash_parts = split(spec, '/');
  std::string mods = slash_parts[0];
  std::optional<std::string> pattern;
  // Text after a single '/' is the regex; with more than one '/' the whole spec is dropped with
  // one warning.
  if (slash_parts.size() == 2) {
    pattern = slash_parts[1];
  } else if (slash_parts.size() > 2) {
    warnings.push_back("warning: invalid logging spec '" + std::string(spec) + "' (too many '/'s), ignoring it");
    return filter;
  }
  if (!mods.empty()) {
    for (auto& raw : split(mods, ',')) {
      std::string item = trim(raw);
      if (item.empty()) continue;
      auto parts = split(item, '=');
      // A bare word is the default level when it names a level, else a target enabled at Trace;
      // "name=" with nothing after it also means Trace.
      LogDirective directive{std::nullopt, Level::Trace};
      if (parts.size() == 1) {
        if (auto level = parse_level(parts[0])) {
          directive.level = *level;
        } else {
          directive.name = parts[0];
        }
      } else if (parts.size() == 2) {
        directive.name = parts[0];
        if (!parts[1].empty()) {
          auto level = parse_level(parts[1]);
          if (!level) {
            warnings.push_back("warning: invalid logging spec '" + parts[1] + "', ignoring it");
            continue;
          }
          directive.level = *level;
        }
      } else {
        warnings.push_back("warning: invalid logging spec '" + item + "', ignoring it");
        continue;
      }
      insert_directive(filter.directives, std::move(directive));
    }
  }
  // A bad regex only loses the pattern; the directives already parsed are kept.
  if (pattern) {
    try {
      filter.pattern = std::regex(*pattern);
      filter.pattern_text = *pattern;
    } catch (const std::regex_error& e) {
      warnings.push_back("warning: invalid regex filter - " + std::string(e.what()) + ", ignoring it");
    }
  }
  return filter;
}

LogFilter build_log_filter(const char* env_value, std::vector<std::string>& warnings) {
  LogFilter filter;
  if (env_value) filter = parse_log_filter(env_value, warnings);
  // Because insertion replaces a nameless directive in place, the default always ends at Info
  // whatever bare level the text gave; named directives are untouched.
  insert_directive(filter.directives, LogDirective{std::nullopt, Level::Info});
  sort_by_name_length(filter.directives);
  return filter;
}

// Only the exact lower-case words count; an absent or any other value means Auto.
ColorStyle parse_color_style(const char* env_value) {
  if (!env_value) return ColorStyle::Auto;
  std::string_view v = env_value;
  if (v == "always") return ColorStyle::Always;
  if (v == "never") return ColorStyle::Never;
  return ColorStyle::Auto;
}

std::string format_log_line(std::time_t when, Level level, std::string_view target, std::string_view message,
                            bool color) {
  std::tm utc{};
  gmtime_r(&when, &utc);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ", &utc);
  char padded[8];
  // Pads the level name to five characters, so "INFO" becomes "INFO " and targets line up.
  std::snprintf(padded, sizeof padded, "%-5s", level_name(level));
  std::string line;
  line.reserve(message.size() + 64);
  const char* dim = "\x1b[2m";
  const char* reset = "\x1b[0m";
  // Colour wraps only the brackets (dimmed) and the level name; the stamp, target and message stay
  // plain.
  if (color) line += dim;
  line += "[";
  if (color) line += reset;
  line += stamp;
  line += " ";
  if (color) line += level_color(level);
  line += padded;
  if (color) line += reset;
  line += " ";
  line += target;
  if (color) line += dim;
  line += "]";
  if (color) line += reset;
  line += " ";
  line += message;
  return line;
}

void log_init() {
  std::vector<std::string> warnings;
  auto logger = std::make_unique<Logger>();
  logger->filter = build_log_filter(std::getenv("BRENVALDO_LOG"), warnings);
  for (auto& w : warnings) std::fprintf(stderr, "%s\n", w.c_str());
  switch (parse_color_style(std::getenv("BRENVALDO_LOG_STYLE"))) {
    case ColorStyle::Always: logger->color = true; break;
    case ColorStyle::Never: logger->color = false; break;
    case ColorStyle::Auto: logger->color = isatty(STDERR_FILENO) == 1; break;
  }
  // Only the first call wins the exchange; a later call's Logger is freed by its unique_ptr. The
  // installed Logger is never freed, so the pointer stays valid for every thread.
  Logger* expected = nullptr;
  if (g_logger.compare_exchange_strong(expected, logger.get())) logger.release();
}

void log_message(Level level, std::string_view target, std::string_view message) {
  Logger* logger = g_logger.load();
  if (!logger || !logger->filter.enabled(level, target)) return;
  std::string text;
  text.reserve(kLogPrefix.size() + message.size());
  text.append(kLogPrefix).append(message);
  // The regex sees the text with its prefix, so a pattern may match "[Brenvaldo]"; the cheaper
  // level check runs first.
  if (!logger->filter.matches(text)) return;
  std::string line = format_log_line(std::time(nullptr), level, target, text, logger->color);
  line += '\n';
  // The line is complete before the lock is taken, so only the write and flush are serialized.
  MutexLock lock(logger->write_lock);
  std::fwrite(line.data(), 1, line.size(), stderr);
  std::fflush(stderr);
}

}  // namespace brenvaldo

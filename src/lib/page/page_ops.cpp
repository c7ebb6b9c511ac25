/*
 * Runs the plug-in operations a page names as "plugin:<plugin>|<op>". run_page_operation splits
 * the name with parse_name, checks the window's grant with is_granted, then run_granted picks the
 * one matching handler. Each handler reads its arguments through ArgReader. A missing or mistyped
 * key leaves the handler as an ArgError, which run_page_operation turns into a failure. The file
 * handlers check check_path_scope before touching the disk, the download and print handlers share
 * named_file for a cleaned name and decoded bytes, and dialogs, save paths and the PDF viewer come
 * from the PageHost callbacks.
 */
#include "lib/page/page_ops.hpp"

#include <system_error>

#include "lib/commands/args.hpp"
#include "lib/page/base64.hpp"
#include "lib/page/print_folders.hpp"
#include "lib/runtime/log.hpp"
#include "lib/runtime/user_dirs.hpp"
#include "lib/store/files.hpp"

namespace brenvaldo {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kPrefix = "plugin:";

struct OperationName {
  std::string_view plugin, operation;
};

// Splits the name at the first bar after the prefix, and both parts must be non-empty:
// "plugin:path|join" gives plugin "path" and operation "join", while "plugin:fs|" and
// "plugin:|join" give nothing. The views point into `name`, so they last only as long as it does.
std::optional<OperationName> parse_name(std::string_view name) {
  if (name.rfind(kPrefix, 0) != 0) return std::nullopt;
  std::string_view rest = name.substr(kPrefix.size());
  auto bar = rest.find('|');
  if (bar == std::string_view::npos || bar == 0 || bar + 1 == rest.size()) return std::nullopt;
  return OperationName{rest.substr(0, bar), rest.substr(bar + 1)};
}

// An absent "options" becomes an empty object, and any other value that is not an object is
// refused before the host's dialog is asked.
Result<json> dialog_open(const PageHost& host, const ArgReader& a) {
  const json* options = a.given("options");
  json given = options ? *options : json::object();
  if (!given.is_object()) a.expected("options", "an object");
  // Checked after the arguments, so a malformed request is refused the same way whether or not a
  // dialog exists.
  if (!host.open_dialog) return Failure{"No dialog is available"};
  return host.open_dialog(given);
}

Result<json> resolve_directory(const PageHost& host, const ArgReader& a) {
  std::string directory = a.given_string("directory");
  // Only these two exact, case-sensitive names are known, so "appconfig" is refused as unknown.
  if (directory == "AppConfig") return json(host.config_dir.string());
  if (directory == "Document") return json(documents_dir().string());
  return Failure{"unknown directory: " + directory};
}

Result<json> join(const ArgReader& a) {
  const json* paths = a.given("paths");
  if (!paths) a.missing("paths");
  if (!paths->is_array()) a.expected("paths", "a list of strings");
  // With /=, an absolute part discards everything before it: ["a", "/b", "c"] gives "/b/c". An
  // empty list gives "". The joined path is not scope-checked here; reads and writes check it
  // themselves.
  fs::path joined;
  for (const json& part : *paths) {
    if (!part.is_string()) a.expected("paths", "a list of strings");
    joined /= part.get<std::string>();
  }
  return json(joined.string());
}

Result<json> read_text_file(const PageHost& host, const ArgReader& a) {
  std::string path = a.given_string("path");
  // The scope is checked before any read, so a refused path never reaches the file system.
  if (auto scope = check_path_scope(host.config_dir, path); !scope) return scope.failure();
  auto bytes = files::read_whole_file(path);
  if (!bytes) return bytes.failure();
  return json(std::move(*bytes));
}

Result<json> write_text_file(const PageHost& host, const ArgReader& a) {
  std::string path = a.given_string("path");
  std::string contents = a.given_string("contents");
  if (auto scope = check_path_scope(host.config_dir, path); !scope) return scope.failure();
  // A first run has no configuration folder yet.
  std::error_code ec;
  // This succeeds without error when the folder already exists.
  fs::create_directories(host.config_dir, ec);
  if (ec) return Failure{"failed to create folder " + host.config_dir.string() + ": " + ec.message()};
  // The first check refuses before any folder is created. This second check runs once the folder
  // exists on disk, so links are judged against the folder as it now is.
  if (auto scope = check_path_scope(host.config_dir, path); !scope) return scope.failure();
  if (auto written = files::write_file_atomically(path, contents); !written) return written.failure();
  return json(nullptr);
}

// The bytes of "dataBase64": plain Base64, or a data URL carrying Base64.
Result<std::string> payload(const ArgReader& a) {
  std::string text = a.given_string("dataBase64");
  std::string_view data = text;
  // A "data:" prefix is cut off up to the first comma, but only when ";base64" appears before that
  // comma: "data:application/pdf;base64,AAAA" leaves "AAAA", and "data:text/plain,hi" is refused.
  if (data.rfind("data:", 0) == 0) {
    auto comma = data.find(',');
    if (comma == std::string_view::npos || data.substr(0, comma).find(";base64") == std::string_view::npos)
      return Failure{"dataBase64 is a data URL without Base64 data"};
    data = data.substr(comma + 1);
  }
  auto bytes = base64_decode(data);
  if (!bytes) return Failure{"dataBase64 is not valid Base64"};
  return std::move(*bytes);
}

// A named file the page hands over: "fileName" and "dataBase64".
struct NamedFile {
  std::string name, bytes;
};

// The name is checked before the payload is decoded, so an unusable name is the reported failure
// even when the Base64 is also bad.
Result<NamedFile> named_file(const ArgReader& a) {
  std::string proposed = a.given_string("fileName");
  auto name = safe_file_name(proposed);
  if (!name) return Failure{"invalid file name: " + proposed};
  auto bytes = payload(a);
  if (!bytes) return bytes.failure();
  return NamedFile{std::move(*name), std::move(*bytes)};
}

Result<json> download_save(const PageHost& host, const ArgReader& a) {
  auto file = named_file(a);
  if (!file) return file.failure();
  std::string mime = "application/octet-stream";
  // An absent or non-string "mimeType" falls back to the generic type instead of being refused.
  if (const json* m = a.given("mimeType"); m && m->is_string()) mime = m->get<std::string>();
  if (!host.choose_save_path) return Failure{"Downloads are not available"};
  // The host gives a failure, no path (answered as null), or a path that is written as given,
  // without a path scope check.
  auto chosen = host.choose_save_path(file->name, mime);
  if (!chosen) return chosen.failure();
  if (!*chosen) return json(nullptr);  // the user cancelled
  fs::path target = **chosen;
  if (auto written = files::write_file_atomically(target, file->bytes); !written) return written.failure();
  log_info("Saved download: " + target.string());
  return json(target.string());
}

Result<json> print_pdf(const PageHost& host, const ArgReader& a) {
  auto file = named_file(a);
  if (!file) return file.failure();
  // Without a viewer the arguments are still checked, null is answered, and no folder is made.
  if (!host.open_for_printing) return json(nullptr);
  // Folders left by earlier prints that are older than kPrintFileLifetime are removed before a new
  // one is made.
  sweep_print_folders(kPrintFileLifetime);
  // A private folder of its own, so no other user can swap the file.
  auto folder = make_print_folder();
  if (!folder) return folder.failure();
  // safe_file_name has turned every separator into "_", so the file lies directly inside the new
  // folder.
  fs::path pdf = *folder / file->name;
  Status handed = files::write_file_atomically(pdf, file->bytes);
  // The viewer is asked only after the write succeeded, and `handed` keeps whichever step failed
  // first.
  if (handed) handed = host.open_for_printing(pdf);
  if (!handed) {
    // No viewer has the file: nothing is left behind for it.
    remove_print_folder(*folder);
    return handed.failure();
  }
  return json(nullptr);
}

// Reached only after the grant check, and it matches both plugin and operation exactly.
Result<json> run_granted(const PageHost& host, const OperationName& op, std::string_view name, const ArgReader& a) {
  const auto is = [&](std::string_view plugin, std::string_view operation) {
    return op.plugin == plugin && op.operation == operation;
  };
  if (is("dialog", "open")) return dialog_open(host, a);
  if (is("path", "resolve_directory")) return resolve_directory(host, a);
  if (is("path", "join")) return join(a);
  if (is("fs", "read_text_file")) return read_text_file(host, a);
  if (is("fs", "write_text_file")) return write_text_file(host, a);
  if (is("download", "save")) return download_save(host, a);
  if (is("print", "pdf")) return print_pdf(host, a);
  // Granted, but no page of this system uses it, so the layer does not offer it.
  return Failure{std::string(name) + " is not available in this application"};
}

}  // namespace

// Each '/', '\\', control byte below 0x20 and DEL becomes '_', and bytes from 0x80 up pass
// unchanged. Leading and trailing spaces are then trimmed: " a/b.pdf " becomes "a_b.pdf". An empty
// or all-space name gives nothing, and so do "." and "..", which would name the folder or its
// parent.
std::optional<std::string> safe_file_name(std::string_view proposed) {
  std::string name;
  for (unsigned char c : proposed)
    name += (c == '/' || c == '\\' || c < 0x20 || c == 0x7f) ? '_' : static_cast<char>(c);
  auto first = name.find_first_not_of(' ');
  if (first == std::string::npos) return std::nullopt;
  // The length is last minus first plus one: for "  x " first and last are both 2, so one
  // character is kept.
  name = name.substr(first, name.find_last_not_of(' ') - first + 1);
  if (name == "." || name == "..") return std::nullopt;
  return name;
}

std::optional<Outcome> run_page_operation(const PageHost& host, std::string_view name, const json& args) {
  auto op = parse_name(name);
  // Names without the prefix give nothing, so that the caller can answer them as an unknown
  // command.
  if (!op) return std::nullopt;
  if (!is_granted(host.window, op->plugin, op->operation))
    return Outcome::failure(std::string(name) + " not allowed: window " + std::string(host.window) +
                            " has no grant for it");
  try {
    // Only ArgError is caught here, and any other exception passes out to the caller.
    auto result = run_granted(host, *op, name, ArgReader(name, args));
    return result ? Outcome::success(std::move(*result)) : Outcome::failure(result.error());
  } catch (const ArgError& e) {
    return Outcome::failure(e.text);
  }
}

}  // namespace brenvaldo

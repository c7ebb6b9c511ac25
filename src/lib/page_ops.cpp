/*
 * Runs the plug-in operations a page names as "plugin:<plugin>|<op>" after the window's grant
 * check, and each handler returns its Outcome directly. Args reads keys from the argument object
 * and builds the rejection texts. Handlers return these texts as failures instead of throwing. The
 * file handlers refuse through path_scope_refusal, the download and print handlers share
 * named_file for a cleaned name and decoded bytes, and dialogs, save paths and the viewer come
 * from the PageHost callbacks.
 */
#include "lib/page_ops.hpp"

#include <stdlib.h>

#include <system_error>

#include "lib/base64.hpp"
#include "lib/file_io.hpp"
#include "lib/log.hpp"
#include "lib/user_dirs.hpp"

namespace brenvaldo {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kPrefix = "plugin:";

struct OperationName {
  std::string_view plugin, operation;
};

// Both parts must be non-empty: "plugin:fs|read_text_file" gives "fs" and "read_text_file", while
// "plugin:fs|" gives nothing. The views point into `name`.
std::optional<OperationName> parse_name(std::string_view name) {
  if (name.rfind(kPrefix, 0) != 0) return std::nullopt;
  std::string_view rest = name.substr(kPrefix.size());
  auto bar = rest.find('|');
  if (bar == std::string_view::npos || bar == 0 || bar + 1 == rest.size()) return std::nullopt;
  return OperationName{rest.substr(0, bar), rest.substr(bar + 1)};
}

// Argument reading in the dispatcher's words.
struct Args {
  std::string_view name;
  const json& args;

  // Args that are not an object, an absent key and a null value all read as missing, so {"path":
  // null} is reported as missing the key path.
  const json* find(const char* key) const {
    if (!args.is_object()) return nullptr;
    auto it = args.find(key);
    return it == args.end() || it->is_null() ? nullptr : &*it;
  }
  std::string missing(const char* key) const {
    return "invalid args `" + std::string(key) + "` for command `" + std::string(name) + "`: command " +
           std::string(name) + " missing required key " + key;
  }
  std::string mistyped(const char* key, const char* expected) const {
    return "invalid args `" + std::string(key) + "` for command `" + std::string(name) + "`: expected " + expected;
  }
  // The string under `key`, or the rejection text in `error`.
  std::optional<std::string> string(const char* key, std::string& error) const {
    const json* v = find(key);
    // The comma expression stores the rejection text in `error` and returns nothing in a single
    // statement.
    if (!v) return error = missing(key), std::nullopt;
    if (!v->is_string()) return error = mistyped(key, "a string"), std::nullopt;
    return v->get<std::string>();
  }
};

Outcome dialog_open(const PageHost& host, const Args& a) {
  const json* options = a.find("options");
  // An absent or null "options" becomes an empty object, and any other value that is not an object
  // is refused.
  json given = options ? *options : json::object();
  if (!given.is_object()) return Outcome::failure(a.mistyped("options", "an object"));
  if (!host.open_dialog) return Outcome::failure("No dialog is available");
  // The host's outcome, a path, a list or null, goes back to the page unchanged.
  return host.open_dialog(given);
}

Outcome resolve_directory(const PageHost& host, const Args& a) {
  std::string error;
  auto directory = a.string("directory", error);
  if (!directory) return Outcome::failure(error);
  if (*directory == "AppConfig") return Outcome::success(host.config_dir.string());
  if (*directory == "Document") return Outcome::success(documents_dir().string());
  return Outcome::failure("unknown directory: " + *directory);
}

Outcome join(const Args& a) {
  const json* paths = a.find("paths");
  if (!paths) return Outcome::failure(a.missing("paths"));
  if (!paths->is_array()) return Outcome::failure(a.mistyped("paths", "a list of strings"));
  fs::path joined;
  for (const json& part : *paths) {
    // Any non-string element refuses the whole list. With /=, an absolute element discards the
    // parts before it: ["a", "/b"] gives "/b".
    if (!part.is_string()) return Outcome::failure(a.mistyped("paths", "a list of strings"));
    joined /= part.get<std::string>();
  }
  return Outcome::success(joined.string());
}

Outcome read_text_file(const PageHost& host, const Args& a) {
  std::string error;
  auto path = a.string("path", error);
  if (!path) return Outcome::failure(error);
  // The scope is checked before the file is read, so a refused path never reaches the disk.
  if (auto refused = path_scope_refusal(host.config_dir, *path)) return Outcome::failure(*refused);
  return read_whole_file(*path);
}

Outcome write_text_file(const PageHost& host, const Args& a) {
  std::string error;
  auto path = a.string("path", error);
  if (!path) return Outcome::failure(error);
  // Both arguments are read before the scope check, so a missing "contents" is reported even for a
  // path outside the scope.
  auto contents = a.string("contents", error);
  if (!contents) return Outcome::failure(error);
  if (auto refused = path_scope_refusal(host.config_dir, *path)) return Outcome::failure(*refused);
  // A first run has no configuration folder yet.
  std::error_code ec;
  fs::create_directories(host.config_dir, ec);
  if (ec) return Outcome::failure("failed to create folder " + host.config_dir.string() + ": " + ec.message());
  // The first check refuses before any folder is created. This second check runs once the folder
  // exists on disk, so links are judged against the folder as it now is.
  if (auto refused = path_scope_refusal(host.config_dir, *path)) return Outcome::failure(*refused);
  return write_file_atomically(*path, *contents);
}

// The bytes of "dataBase64": plain Base64, or a data URL carrying Base64.
std::optional<std::string> payload(const Args& a, std::string& error) {
  auto text = a.string("dataBase64", error);
  if (!text) return std::nullopt;
  std::string_view data = *text;
  // A "data:" prefix is cut off up to the first comma, but only when ";base64" appears before it:
  // "data:application/pdf;base64,AAAA" leaves "AAAA", and "data:text/plain,hi" is refused.
  if (data.rfind("data:", 0) == 0) {
    auto comma = data.find(',');
    if (comma == std::string_view::npos || data.substr(0, comma).find(";base64") == std::string_view::npos)
      return error = "dataBase64 is a data URL without Base64 data", std::nullopt;
    data = data.substr(comma + 1);
  }
  auto bytes = base64_decode(data);
  if (!bytes) return error = "dataBase64 is not valid Base64", std::nullopt;
  return bytes;
}

// A named file the page hands over: "fileName" and "dataBase64".
struct NamedFile {
  std::string name, bytes;
};

std::optional<NamedFile> named_file(const Args& a, std::string& error) {
  auto proposed = a.string("fileName", error);
  if (!proposed) return std::nullopt;
  // The name is cleaned before the payload is decoded, so an unusable name is the reported failure
  // even when the Base64 is also bad.
  auto name = safe_file_name(*proposed);
  if (!name) return error = "invalid file name: " + *proposed, std::nullopt;
  auto bytes = payload(a, error);
  if (!bytes) return std::nullopt;
  return NamedFile{std::move(*name), std::move(*bytes)};
}

Outcome download_save(const PageHost& host, const Args& a) {
  std::string error;
  auto file = named_file(a, error);
  if (!file) return Outcome::failure(error);
  std::string mime = "application/octet-stream";
  // An absent or non-string "mimeType" falls back to the generic type instead of being refused.
  if (const json* m = a.find("mimeType"); m && m->is_string()) mime = m->get<std::string>();
  if (!host.choose_save_path) return Outcome::failure("Downloads are not available");
  Outcome chosen = host.choose_save_path(file->name, mime);
  // A failed dialog, or a null value for a cancel, goes back to the page as it is. Any other value
  // that is not a string is refused below.
  if (!chosen.ok || chosen.value.is_null()) return chosen;
  if (!chosen.value.is_string()) return Outcome::failure("the save dialog gave no path");
  // The chosen path is written as given, without a path scope check.
  fs::path target = chosen.value.get<std::string>();
  Outcome written = write_file_atomically(target, file->bytes);
  if (!written.ok) return written;
  log_info("[Brenvaldo] Saved download: " + target.string());
  return Outcome::success(target.string());
}

Outcome print_pdf(const PageHost& host, const Args& a) {
  std::string error;
  auto file = named_file(a, error);
  if (!file) return Outcome::failure(error);
  // Without a viewer the arguments are still checked and null is answered, so no folder is made.
  if (!host.open_for_printing) return Outcome::success(nullptr);
  // A private folder of its own, so no other user can swap the file.
  std::string folder = (fs::temp_directory_path() / "brenvaldo-print-XXXXXX").string();
  // mkdtemp replaces the six X's in the buffer in place and creates the folder for this user only.
  if (!::mkdtemp(folder.data())) return Outcome::failure("failed to create a folder for printing");
  // safe_file_name has turned every separator into "_", so the file lies directly inside the new
  // folder.
  fs::path pdf = fs::path(folder) / file->name;
  Outcome written = write_file_atomically(pdf, file->bytes);
  if (!written.ok) return written;
  // The viewer is asked only after the write has succeeded.
  Outcome opened = host.open_for_printing(pdf);
  return opened.ok ? Outcome::success(nullptr) : opened;
}

}  // namespace

// Each '/', '\\', control byte below 0x20 and DEL becomes '_', then leading and trailing spaces
// are trimmed: " a/b.pdf " becomes "a_b.pdf". An empty or all-space name gives nothing, and so do
// "." and "..", which would name the folder or its parent.
std::optional<std::string> safe_file_name(std::string_view proposed) {
  std::string name;
  for (unsigned char c : proposed)
    name += (c == '/' || c == '\\' || c < 0x20 || c == 0x7f) ? '_' : static_cast<char>(c);
  auto first = name.find_first_not_of(' ');
  if (first == std::string::npos) return std::nullopt;
  // The length is last minus first plus one: for "  x " both are 2, so one character is kept.
  name = name.substr(first, name.find_last_not_of(' ') - first + 1);
  if (name == "." || name == "..") return std::nullopt;
  return name;
}

std::optional<Outcome> run_page_operation(const PageHost& host, std::string_view name, const json& args) {
  auto op = parse_name(name);
  // Names without the prefix give nothing, so the caller can answer them as an unknown command.
  if (!op) return std::nullopt;
  if (!is_granted(host.window, op->plugin, op->operation))
    return Outcome::failure(std::string(name) + " not allowed: window " + std::string(host.window) +
                            " has no grant for it");
  // Args keeps a reference to `args` and a view of `name`, and it is used only within this call.
  const Args a{name, args};
  const auto is = [&](std::string_view plugin, std::string_view operation) {
    return op->plugin == plugin && op->operation == operation;
  };
  // Each handler is matched on both plugin and operation, and the first match answers.
  if (is("dialog", "open")) return dialog_open(host, a);
  if (is("path", "resolve_directory")) return resolve_directory(host, a);
  if (is("path", "join")) return join(a);
  if (is("fs", "read_text_file")) return read_text_file(host, a);
  if (is("fs", "write_text_file")) return write_text_file(host, a);
  if (is("download", "save")) return download_save(host, a);
  if (is("print", "pdf")) return print_pdf(host, a);
  // Granted, but no page of this system uses it, so the layer does not offer it.
  return Outcome::failure(std::string(name) + " is not available in this application");
}

}  // namespace brenvaldo

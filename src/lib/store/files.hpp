// The host's one POSIX file module: the data store's file steps with the
// operating system's own error texts ("<description> (os error N)", which the
// page shows as they are), durable copies, and the whole-file reads and
// atomic writes of the plug-in operations.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "lib/runtime/result.hpp"

namespace brenvaldo::files {

namespace fs = std::filesystem;

std::string os_error_text(int error_number);
std::string os_error_text(const std::error_code& ec);

// The path as text; invalid UTF-8 becomes U+FFFD.
std::string path_text(const fs::path& path);

bool has_nul(const fs::path& path);

// The folder that holds `path` ("" for a bare file name); none for the root
// or an empty path.
std::optional<fs::path> parent_folder(const fs::path& path);

// Whether the file system reports anything at `path` (links followed).
bool exists(const fs::path& path);

// mkdir -p with mode 0777 (before the umask); an existing folder is fine, an
// existing file in the way is "File exists (os error 17)".
Status create_dir_all(const fs::path& path);

// Copies `from` to a new file `to` (which must not exist) and flushes it to
// the disk before returning.
Status copy_file_durably(const fs::path& from, const fs::path& to);

Status rename_path(const fs::path& from, const fs::path& to);
Status sync_folder(const fs::path& folder);
void remove_quietly(const fs::path& path);

// The file's bytes, or "failed to open file at path: <path>: " (or "failed to
// read …") and the system's error text. Anything but a regular file (a named
// pipe, a device, a socket, a folder) is refused at once with "not a regular
// file (a named pipe)" and the like, and never waited on.
Result<std::string> read_whole_file(const fs::path& path);

// Writes `bytes` to a temporary file beside `path` and renames it over
// `path`, so a reader never sees half a file and a crash never leaves one.
Status write_file_atomically(const fs::path& path, std::string_view bytes);

// Unix milliseconds from the system clock.
int64_t now_ms();

}  // namespace brenvaldo::files

// Whole-file reads and writes for the plug-in operations.
#pragma once

#include <filesystem>
#include <string_view>

#include "lib/outcome.hpp"

namespace brenvaldo {

// The file's bytes as a string value, or the system's error text.
Outcome read_whole_file(const std::filesystem::path& path);

// Writes `bytes` to a temporary file beside `path` and renames it over
// `path`, so a reader never sees half a file and a crash never leaves one.
Outcome write_file_atomically(const std::filesystem::path& path, std::string_view bytes);

}  // namespace brenvaldo

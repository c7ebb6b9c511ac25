// Printing hands the desktop's PDF viewer a file in a private folder of the
// temp folder. The viewer reads it as it opens; the folder is removed a while
// later, at once when no viewer opened, and at the next start for any a run
// left behind, so printed invoices do not pile up there.
#pragma once

#include <chrono>
#include <filesystem>

#include "lib/runtime/result.hpp"

namespace brenvaldo {

inline constexpr const char* kPrintFolderPrefix = "brenvaldo-print-";

// How long a printed file is kept for its viewer.
inline constexpr std::chrono::seconds kPrintFileLifetime{120};

// A new folder in the temp folder that only this user can enter.
Result<std::filesystem::path> make_print_folder();

// Removes a print folder and its file.
void remove_print_folder(const std::filesystem::path& folder);

// Removes this user's print folders in the temp folder last changed more
// than `age` ago (a younger one may belong to a viewer still opening).
void sweep_print_folders(std::chrono::seconds age);

}  // namespace brenvaldo

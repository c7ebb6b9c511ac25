// The data folder's layout: the folder the user picks holds "BrenvaldoData",
// which holds the database file and the folders beside it.
#pragma once

#include <filesystem>

#include "lib/runtime/result.hpp"

namespace brenvaldo {

inline constexpr const char* kDataFolderName = "BrenvaldoData";
inline constexpr const char* kDatabaseFileName = "brenvaldo.sqlite";
inline constexpr const char* kBackupsFolderName = "backups";

// Creates backups, documents and exports inside `data_folder`, in this order;
// the first failure stops and is answered.
Status ensure_data_dirs(const std::filesystem::path& data_folder);

}  // namespace brenvaldo

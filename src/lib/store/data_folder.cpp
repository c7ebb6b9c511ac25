/*
 * Loops over the three subfolder names and returns the first failing create_dir_all status
 * unchanged.
 */
#include "lib/store/data_folder.hpp"

#include "lib/store/files.hpp"

namespace brenvaldo {

Status ensure_data_dirs(const std::filesystem::path& data_folder) {
  for (const char* name : {kBackupsFolderName, "documents", "exports"}) {
    if (auto st = files::create_dir_all(data_folder / name); !st) return st;
  }
  return ok_status();
}

}  // namespace brenvaldo

// Placeholder bodies until the data store lands: every command answers
// "DB not initialized".
#include "lib/commands.hpp"

namespace brenvaldo::commands {

namespace {
// This is the same text as the second error in the record commands' order, so callers see one
// message whether the store is absent or not yet opened.
Outcome pending() { return Outcome::failure("DB not initialized"); }
}  // namespace

// The parameters are left unnamed because no body reads them: every argument, valid or not, gets
// the same failure.
Outcome init_data_folder(AppState&, const std::string&) { return pending(); }
Outcome get_data_path(AppState&) { return pending(); }
Outcome check_db_integrity(AppState&) { return pending(); }
Outcome db_get(AppState&, const std::string&, const std::string&) { return pending(); }
Outcome db_put(AppState&, const std::string&, const std::string&, const json&) { return pending(); }
// The query's filter, order and limit are ignored like every other argument.
Outcome db_query(AppState&, const std::string&, const std::optional<json>&, const std::optional<std::string>&,
                 std::optional<int64_t>) {
  return pending();
}
Outcome db_delete(AppState&, const std::string&, const std::string&) { return pending(); }
Outcome db_count(AppState&, const std::string&, const std::optional<json>&) { return pending(); }
Outcome db_stats(AppState&) { return pending(); }
Outcome get_schema_version_cmd(AppState&) { return pending(); }
// The backup commands fail the same way, without touching any file.
Outcome create_backup(AppState&) { return pending(); }
Outcome restore_backup(AppState&, const std::string&) { return pending(); }
Outcome list_backups(AppState&) { return pending(); }

}  // namespace brenvaldo::commands

// The development server's side of the plug-in operations: no native dialog,
// so dialogs answer from the prepared answers, and downloads go to
// BRENVALDO_DOWNLOAD_DIR.
#pragma once

#include <httplib.h>

#include <filesystem>

#include "lib/page/dialog_answers.hpp"
#include "lib/page/page_ops.hpp"

namespace brenvaldo::devserver {

inline constexpr const char* kDialogAnswersPath = "/__automation/dialog-answers";
inline constexpr const char* kCommandsPath = "/__automation/commands";

PageHost make_page_host(const std::filesystem::path& config_dir, PreparedAnswers& answers);

// With --automation: POST /__automation/dialog-answers appends a JSON array
// of answers to the queue, and GET /__automation/commands answers the host
// commands' names as a JSON array (callers pass the server's origin check
// first).
void add_automation_routes(httplib::Server& server, PreparedAnswers& answers);

}  // namespace brenvaldo::devserver

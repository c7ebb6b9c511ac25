/*
 * Builds the development server's PageHost and its automation routes. Open dialogs take their
 * answer from the PreparedAnswers queue instead of a native dialog, and save dialogs return a path
 * under the folder named by kDownloadDirVariable. The automation routes add to that same queue and
 * list the host command names.
 */
#include "devserver/page_host.hpp"

#include <cstdlib>
#include <string>
#include <system_error>
#include <vector>

#include "lib/commands/dispatch.hpp"

namespace brenvaldo::devserver {

PageHost make_page_host(const std::filesystem::path& config_dir, PreparedAnswers& answers) {
  PageHost host;
  host.config_dir = config_dir;
  // Captures `answers` by reference, so it must outlive the host; main keeps it static.
  host.open_dialog = [&answers](const json& options) {
    // "multiple" counts only when it is a boolean true: missing, non-boolean or false asks for a
    // single answer.
    auto multiple = options.find("multiple");
    return Result<json>(
        answers.next_for_open(multiple != options.end() && multiple->is_boolean() && multiple->get<bool>()));
  };
  host.choose_save_path = [](const std::string& file_name, const std::string&) -> Result<std::optional<std::string>> {
    const char* dir = std::getenv(kDownloadDirVariable);
    // An unset or empty variable fails every download rather than falling back to some folder.
    if (!dir || !*dir)
      return Failure{std::string("Downloads need ") + kDownloadDirVariable + " on the development server"};
    std::error_code ec;
    // A folder that already exists is not an error here.
    std::filesystem::create_directories(dir, ec);
    if (ec) return Failure{std::string("failed to create folder ") + dir + ": " + ec.message()};
    return std::optional<std::string>((std::filesystem::path(dir) / file_name).string());
  };
  // Printing opens no viewer here: the operation only checks its arguments.
  return host;
}

void add_automation_routes(httplib::Server& server, PreparedAnswers& answers) {
  server.Post(kDialogAnswersPath, [&answers](const httplib::Request& req, httplib::Response& res) {
    // A JSON body needs a preflight from any other origin, which never passes.
    if (req.get_header_value("Content-Type").rfind("application/json", 0) != 0) {
      res.status = 415;
      res.set_content("Content-Type must be application/json", "text/plain");
      return;
    }
    // Parsing with exceptions off yields a discarded value for a malformed body instead of
    // throwing; append's Status then picks 200 or 400.
    Status added = answers.append(json::parse(req.body, nullptr, false));
    res.status = added ? 200 : 400;
    res.set_content(added ? json{{"ok", true}}.dump() : json{{"ok", false}, {"error", added.error()}}.dump(),
                    "application/json");
  });
  server.Get(kCommandsPath, [](const httplib::Request&, httplib::Response& res) {
    std::vector<std::string> names;
    for (std::string_view name : host_command_names()) names.emplace_back(name);
    res.set_header("Cache-Control", "no-store");
    res.set_content(json(names).dump(), "application/json");
  });
}

}  // namespace brenvaldo::devserver

// The native dialogs: the dialog plug-in's "open" (folder or file picker with
// name filters and a title), the save dialog of downloads, and the picker of
// the page's file inputs. With --automation the dialog plug-in answers from the
// prepared answers and saves go to the downloads folder, because a driver
// cannot operate dialogs; file inputs are then filled by the driver itself
// (WebKit hands their picker to the automation session).
#include <vector>

#include "lib/runtime/log.hpp"
#include "platform/desktop.hpp"

namespace brenvaldo::desktop {

namespace {

// Gives the value under key only when it is present and a string; a missing key, a number or a
// null all give the fallback, so {"title": 5} yields the fallback title.
std::string string_option(const json& options, const char* key, std::string fallback) {
  auto it = options.find(key);
  return it != options.end() && it->is_string() ? it->get<std::string>() : fallback;
}

// False unless the key holds a JSON boolean true: a missing key, the string "true" or the number 1
// all read as false.
bool bool_option(const json& options, const char* key) {
  auto it = options.find(key);
  return it != options.end() && it->is_boolean() && it->get<bool>();
}

// "*.csv" matching in any case: GTK 3 patterns are case-sensitive.
std::string any_case_pattern(const std::string& extension) {
  // A lone "*" passes through so a filter can match every file; any other extension, even an empty
  // one, gets "*." in front, so "csv" becomes "*.[cC][sS][vV]".
  if (extension == "*") return "*";
  std::string pattern = "*.";
  for (unsigned char c : extension) {
    if (g_ascii_isalpha(c)) {
      pattern += '[';
      pattern += static_cast<char>(g_ascii_tolower(c));
      pattern += static_cast<char>(g_ascii_toupper(c));
      pattern += ']';
    } else if (c == '[' || c == ']' || c == '*' || c == '?') {
      // Glob characters are bracketed so they match literally: "a?" becomes "*.[aA][?]".
      pattern += '[';
      pattern += static_cast<char>(c);
      pattern += ']';
    } else {
      pattern += static_cast<char>(c);
    }
  }
  return pattern;
}

// Each object in "filters" becomes one filter, added in order; non-object entries and non-string
// extensions are skipped, and a filter left with no patterns is still added, with an empty name if
// "name" is missing.
void add_filters(GtkFileChooser* chooser, const json& options) {
  auto it = options.find("filters");
  if (it == options.end() || !it->is_array()) return;
  for (const json& f : *it) {
    if (!f.is_object()) continue;
    GtkFileFilter* filter = gtk_file_filter_new();
    gtk_file_filter_set_name(filter, string_option(f, "name", "").c_str());
    if (auto ext = f.find("extensions"); ext != f.end() && ext->is_array())
      for (const json& e : *ext)
        if (e.is_string()) gtk_file_filter_add_pattern(filter, any_case_pattern(e.get<std::string>()).c_str());
    gtk_file_chooser_add_filter(chooser, filter);
  }
}

// An existing folder opens the dialog inside it; any other path is preselected as a file, and only
// when picking files. An empty path leaves GTK's starting folder.
void start_at(GtkFileChooser* chooser, const std::string& default_path, bool directory) {
  if (default_path.empty()) return;
  if (g_file_test(default_path.c_str(), G_FILE_TEST_IS_DIR)) {
    gtk_file_chooser_set_current_folder(chooser, default_path.c_str());
  } else if (!directory) {
    gtk_file_chooser_set_filename(chooser, default_path.c_str());
  }
}

// Copies every name into the vector and frees each GLib string and the list, so the caller holds
// only std::strings, in the order GTK returned them.
std::vector<std::string> chosen_files(GtkFileChooser* chooser) {
  std::vector<std::string> files;
  GSList* list = gtk_file_chooser_get_filenames(chooser);
  for (GSList* l = list; l; l = l->next) {
    files.emplace_back(static_cast<char*>(l->data));
    g_free(l->data);
  }
  g_slist_free(list);
  return files;
}

// The user's downloads folder, or the home folder when no downloads folder is known.
std::filesystem::path default_save_folder() {
  const char* downloads = g_get_user_special_dir(G_USER_DIRECTORY_DOWNLOAD);
  if (downloads) return downloads;
  return g_get_home_dir();
}

// Returning TRUE tells WebKit this handler answers the request; the extra reference keeps it alive
// until the idle callback answers and releases it.
gboolean on_file_chooser(WebKitWebView*, WebKitFileChooserRequest* request, gpointer data) {
  auto* desktop = static_cast<Desktop*>(data);
  g_object_ref(request);
  // Answered from a callback of its own (at the default priority, as the
  // bridge's operations): the dialog's loop never runs inside WebKit's signal
  // emission.
  struct Job {
    Desktop* desktop;
    WebKitFileChooserRequest* request;
  };
  g_idle_add_full(
      G_PRIORITY_DEFAULT,
      [](gpointer p) -> gboolean {
        auto* job = static_cast<Job*>(p);
        std::vector<std::string> files;
        bool multiple = webkit_file_chooser_request_get_select_multiple(job->request);
        GtkFileChooserNative* dialog =
            gtk_file_chooser_native_new(multiple ? "Seleccionar archivos" : "Seleccionar archivo", job->desktop->window,
                                        GTK_FILE_CHOOSER_ACTION_OPEN, "_Abrir", "_Cancelar");
        auto* chooser = GTK_FILE_CHOOSER(dialog);
        gtk_file_chooser_set_select_multiple(chooser, multiple);
        // The request's MIME-type filter, when it has one, becomes the dialog's active filter.
        if (GtkFileFilter* filter = webkit_file_chooser_request_get_mime_types_filter(job->request))
          gtk_file_chooser_set_filter(chooser, filter);
        if (gtk_native_dialog_run(GTK_NATIVE_DIALOG(dialog)) == GTK_RESPONSE_ACCEPT) files = chosen_files(chooser);
        g_object_unref(dialog);
        // Cancelling, or accepting with no file, cancels the request; either branch answers it, so
        // the page's input is never left waiting.
        if (files.empty()) {
          webkit_file_chooser_request_cancel(job->request);
        } else {
          std::vector<const gchar*> paths;
          for (auto& f : files) paths.push_back(f.c_str());
          // The WebKit call reads the paths up to a null entry; the strings stay owned by files
          // until it returns.
          paths.push_back(nullptr);
          webkit_file_chooser_request_select_files(job->request, paths.data());
        }
        g_object_unref(job->request);
        delete job;
        return G_SOURCE_REMOVE;
      },
      new Job{desktop, request}, nullptr);
  return TRUE;
}

}  // namespace

// Under automation the next prepared answer is returned before any dialog option is read.
// Otherwise the answer is null on cancel, an array of paths when multiple is set, else the first
// path or null.
Result<json> run_open_dialog(Desktop& desktop, const json& options) {
  bool multiple = bool_option(options, "multiple");
  if (desktop.automation) return desktop.answers.next_for_open(multiple);
  bool directory = bool_option(options, "directory");
  std::string title = string_option(options, "title", directory ? "Seleccionar carpeta" : "Seleccionar archivo");
  GtkFileChooserNative* dialog = gtk_file_chooser_native_new(
      title.c_str(), desktop.window, directory ? GTK_FILE_CHOOSER_ACTION_SELECT_FOLDER : GTK_FILE_CHOOSER_ACTION_OPEN,
      directory ? "_Seleccionar" : "_Abrir", "_Cancelar");
  auto* chooser = GTK_FILE_CHOOSER(dialog);
  gtk_file_chooser_set_select_multiple(chooser, multiple);
  // Name filters apply to file pickers only.
  if (!directory) add_filters(chooser, options);
  start_at(chooser, string_option(options, "defaultPath", ""), directory);
  json answer = nullptr;
  if (gtk_native_dialog_run(GTK_NATIVE_DIALOG(dialog)) == GTK_RESPONSE_ACCEPT) {
    auto files = chosen_files(chooser);
    if (multiple)
      answer = files;
    else if (!files.empty())
      answer = files.front();
  }
  g_object_unref(dialog);
  return answer;
}

// With automation and a downloads folder, no dialog runs: the folder is created, any error being
// discarded, and the name joined to it, so "/tmp/dl" and "report.csv" give "/tmp/dl/report.csv".
// Automation without a folder still shows the dialog.
Result<std::optional<std::string>> choose_save_path(Desktop& desktop, const std::string& file_name) {
  if (desktop.automation && desktop.download_dir) {
    std::error_code ec;
    std::filesystem::create_directories(*desktop.download_dir, ec);
    return std::optional<std::string>((*desktop.download_dir / file_name).string());
  }
  GtkFileChooserNative* dialog = gtk_file_chooser_native_new("Guardar archivo", desktop.window,
                                                             GTK_FILE_CHOOSER_ACTION_SAVE, "_Guardar", "_Cancelar");
  auto* chooser = GTK_FILE_CHOOSER(dialog);
  // GTK asks before replacing a file, which is why choose_destination in downloads.cpp then allows
  // overwriting.
  gtk_file_chooser_set_do_overwrite_confirmation(chooser, TRUE);
  gtk_file_chooser_set_current_folder(chooser, default_save_folder().c_str());
  gtk_file_chooser_set_current_name(chooser, file_name.c_str());
  // Stays empty when the dialog is cancelled or yields no file name.
  std::optional<std::string> answer;
  if (gtk_native_dialog_run(GTK_NATIVE_DIALOG(dialog)) == GTK_RESPONSE_ACCEPT) {
    char* path = gtk_file_chooser_get_filename(chooser);
    if (path) answer = std::string(path);
    g_free(path);
  }
  g_object_unref(dialog);
  return answer;
}

// The desktop's address goes to the handler, so it must outlive the view.
void handle_file_inputs(Desktop& desktop) {
  g_signal_connect(desktop.view, "run-file-chooser", G_CALLBACK(on_file_chooser), &desktop);
}

}  // namespace brenvaldo::desktop

// The plug-in operations as pages call them, with the grant and scope checks.
#include "lib/page/page_ops.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <iostream>
#include <sstream>
#include <thread>

#include "lib/page/base64.hpp"
#include "lib/page/dialog_answers.hpp"

using namespace brenvaldo;
namespace fs = std::filesystem;

namespace {

// Reads the whole file as raw bytes, so multibyte text such as "ñ" is compared exactly.
std::string read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Each test gets a fresh temporary folder, a PageHost whose config_dir lies inside it but does not
// exist yet, and fake dialogs that record what the operation passed to them.
class PageOperations : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id in the name keeps test processes that run at the same time apart.
    root_ = fs::temp_directory_path() / ("page-ops-test-" + std::to_string(getpid()));
    fs::create_directories(root_);
    host_.config_dir = root_ / "config" / "com.brenvaldo.ostrel";
    // The fake open dialog stores the options and always answers one fixed folder.
    host_.open_dialog = [this](const json& options) {
      last_options_ = options;
      return Result<json>(json("/home/ana/Datos"));
    };
    // The fake save chooser records the MIME type and answers a path in root_ under the name it
    // got, so tests can see how the name was cleaned; with cancel_save_ set it answers no path.
    host_.choose_save_path = [this](const std::string& name,
                                    const std::string& mime) -> Result<std::optional<std::string>> {
      last_mime_ = mime;
      if (cancel_save_) return std::optional<std::string>();
      return std::optional<std::string>((root_ / name).string());
    };
  }
  void TearDown() override { fs::remove_all(root_); }

  // run_page_operation answers nothing for a name that is no plug-in operation; that is flagged
  // here and turned into a failure so the test can go on.
  Outcome call(std::string_view name, const char* args) {
    auto outcome = run_page_operation(host_, name, json::parse(args));
    EXPECT_TRUE(outcome.has_value()) << name;
    return outcome.value_or(Outcome::failure("not a plug-in operation"));
  }

  fs::path root_;
  PageHost host_;
  json last_options_;
  std::string last_mime_;
  bool cancel_save_ = false;
};

// A plug-in name needs a non-empty plugin part, a '|' and a non-empty operation, with the prefix
// in lowercase; any other name is left alone rather than failed.
TEST_F(PageOperations, NamesThatAreNotPlugInOperationsAreLeftAlone) {
  for (const char* name : {"db_get", "plugin:", "plugin:path", "plugin:|join", "plugin:path|", "PLUGIN:path|join"})
    EXPECT_FALSE(run_page_operation(host_, name, json::object()).has_value()) << name;
}

// The error shows that the default window is "main". Once the window is "other", even path|join,
// which main may run, is refused, so grants are held per window.
TEST_F(PageOperations, AnOperationWithoutAGrantIsRefusedBeforeItRuns) {
  Outcome refused = call("plugin:window|set_size", R"({"width":1,"height":1})");
  EXPECT_FALSE(refused.ok);
  EXPECT_EQ(refused.error, "plugin:window|set_size not allowed: window main has no grant for it");
  host_.window = "other";
  EXPECT_FALSE(call("plugin:path|join", R"({"paths":["/a"]})").ok);
}

// A granted operation with no handler fails with its own text, not with the grant refusal.
TEST_F(PageOperations, AGrantedOperationNoPageUsesIsNotAvailable) {
  Outcome answer = call("plugin:window|title", "{}");
  EXPECT_FALSE(answer.ok);
  EXPECT_EQ(answer.error, "plugin:window|title is not available in this application");
}

TEST_F(PageOperations, ResolvesTheConfigurationAndDocumentsFolders) {
  EXPECT_EQ(call("plugin:path|resolve_directory", R"({"directory":"AppConfig"})").value, host_.config_dir.string());
  setenv("XDG_DOCUMENTS_DIR", "/home/ana/Documentos", 1);
  EXPECT_EQ(call("plugin:path|resolve_directory", R"({"directory":"Document"})").value, "/home/ana/Documentos");
  unsetenv("XDG_DOCUMENTS_DIR");
  // Without the variable: the user-dirs file, else ~/Documents.
  const char* old_home = std::getenv("HOME");
  std::string saved_home = old_home ? old_home : "";
  setenv("HOME", root_.c_str(), 1);
  setenv("XDG_CONFIG_HOME", (root_ / "xdg").c_str(), 1);
  // The user-dirs file is not written yet here, so the fallback is used.
  EXPECT_EQ(call("plugin:path|resolve_directory", R"({"directory":"Document"})").value, (root_ / "Documents").string());
  fs::create_directories(root_ / "xdg");
  // The desktop line comes first so that only the documents entry may be picked.
  std::ofstream(root_ / "xdg" / "user-dirs.dirs") << "XDG_DESKTOP_DIR=\"$HOME/Escritorio\"\n"
                                                  << "XDG_DOCUMENTS_DIR=\"$HOME/Documentos\"\n";
  EXPECT_EQ(call("plugin:path|resolve_directory", R"({"directory":"Document"})").value,
            (root_ / "Documentos").string());
  setenv("HOME", saved_home.c_str(), 1);
  unsetenv("XDG_CONFIG_HOME");

  // Only AppConfig and Document are known, and the directory key is required.
  Outcome unknown = call("plugin:path|resolve_directory", R"({"directory":"Desktop"})");
  EXPECT_FALSE(unknown.ok);
  EXPECT_FALSE(call("plugin:path|resolve_directory", "{}").ok);
}

// Joining follows filesystem path rules: "/a/" plus "b" gives "/a/b", an absolute later part
// replaces what came before, and an empty list gives "".
TEST_F(PageOperations, JoinsPaths) {
  struct Case {
    const char* args;
    const char* joined;
  };
  for (const Case& c :
       {Case{R"({"paths":["/home/ana/.config/x","data_path.txt"]})", "/home/ana/.config/x/data_path.txt"},
        Case{R"({"paths":["/a/","b"]})", "/a/b"}, Case{R"({"paths":["a","/b"]})", "/b"}, Case{R"({"paths":[]})", ""}}) {
    Outcome joined = call("plugin:path|join", c.args);
    ASSERT_TRUE(joined.ok) << c.args << joined.error;
    EXPECT_EQ(joined.value, c.joined) << c.args;
  }
  // Every element must be a string, and paths must be an array.
  EXPECT_FALSE(call("plugin:path|join", R"({"paths":["a",1]})").ok);
  EXPECT_FALSE(call("plugin:path|join", R"({"paths":"a"})").ok);
}

// The first write must create the missing configuration folder itself; the read reuses the same
// args and ignores contents.
TEST_F(PageOperations, WritesAndReadsDataPathCreatingTheFolderFirst) {
  ASSERT_FALSE(fs::exists(host_.config_dir));
  json args = {{"path", (host_.config_dir / "data_path.txt").string()}, {"contents", "/home/ana/Datos ñ"}};
  Outcome written = *run_page_operation(host_, "plugin:fs|write_text_file", args);
  ASSERT_TRUE(written.ok) << written.error;
  EXPECT_TRUE(written.value.is_null());
  EXPECT_EQ(read(host_.config_dir / "data_path.txt"), "/home/ana/Datos ñ");
  Outcome again = *run_page_operation(host_, "plugin:fs|read_text_file", args);
  ASSERT_TRUE(again.ok) << again.error;
  EXPECT_EQ(again.value, "/home/ana/Datos ñ");
  // No temporary file is left beside it.
  EXPECT_EQ(std::distance(fs::directory_iterator(host_.config_dir), fs::directory_iterator()), 1);
}

// The scope check runs before the folder is made, so a refused write leaves no trace at all.
TEST_F(PageOperations, FileOperationsOutsideTheScopeAreRefusedAndTouchNothing) {
  fs::path outside = root_ / "outside.txt";
  json write = {{"path", outside.string()}, {"contents", "x"}};
  Outcome refused = *run_page_operation(host_, "plugin:fs|write_text_file", write);
  EXPECT_FALSE(refused.ok);
  EXPECT_NE(refused.error.find("not allowed"), std::string::npos);
  EXPECT_FALSE(fs::exists(outside));
  EXPECT_FALSE(fs::exists(host_.config_dir)) << "a refused write created the folder";

  // A file in a subfolder of the configuration folder is refused too, as is any system file.
  json sub = {{"path", (host_.config_dir / "sub" / "x.txt").string()}, {"contents", "x"}};
  EXPECT_FALSE(run_page_operation(host_, "plugin:fs|write_text_file", sub)->ok);
  EXPECT_FALSE(run_page_operation(host_, "plugin:fs|read_text_file", json{{"path", "/etc/passwd"}})->ok);
}

// The error carries the system's own text for the failed open.
TEST_F(PageOperations, AMissingFileFailsWithTheSystemsText) {
  json args = {{"path", (host_.config_dir / "data_path.txt").string()}};
  Outcome missing = *run_page_operation(host_, "plugin:fs|read_text_file", args);
  EXPECT_FALSE(missing.ok);
  EXPECT_NE(missing.error.find("No such file or directory"), std::string::npos) << missing.error;
}

// What sits at a path in the configuration folder that is not a file.
struct NotAFile {
  // What to put at the path, used both in the error text and in skip messages.
  const char* what;
  std::function<bool(const fs::path&)> make;  // false when this system cannot make one
};

// Runs a plug-in operation on a thread of its own: the outcome, or none when
// it has not answered within two seconds. An operation left waiting on the
// named pipe `pipe` is then let go by a writer that opens it and closes it.
std::optional<Outcome> answer_within_two_seconds(const PageHost& host, std::string_view name, const json& args,
                                                 const fs::path& pipe) {
  // The promise is shared so the detached thread can still set it after this function has
  // returned.
  auto answered = std::make_shared<std::promise<Outcome>>();
  auto outcome = answered->get_future();
  // The thread uses host and name by reference; the wait below keeps both alive until it is done.
  std::thread([&host, name, args, answered] { answered->set_value(*run_page_operation(host, name, args)); }).detach();
  if (outcome.wait_for(std::chrono::seconds(2)) == std::future_status::ready) return outcome.get();
  ::close(::open(pipe.c_str(), O_WRONLY | O_NONBLOCK));
  // The slow call is still waited for, and then reported as no answer.
  outcome.wait();
  return std::nullopt;
}

// Each kind of non-file is put in turn at the file's path; a read must fail at once, naming the
// kind, and must not wait on a pipe or read a device as an empty file.
TEST_F(PageOperations, AReadOfWhatIsNotAFileIsRefusedAtOnce) {
  // Kept outside the lambda so the socket can be closed once every case has run.
  int listener = -1;
  const NotAFile cases[] = {
      {"a named pipe", [](const fs::path& p) { return ::mkfifo(p.c_str(), 0600) == 0; }},
      {"a folder", [](const fs::path& p) { return fs::create_directory(p); }},
      {"a socket",
       [&listener](const fs::path& p) {
         listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
         sockaddr_un address{};
         address.sun_family = AF_UNIX;
         // A socket path must fit sun_path, so a long temporary path skips this case.
         if (p.native().size() >= sizeof address.sun_path) return false;
         std::strcpy(address.sun_path, p.c_str());
         return ::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
       }},
      // The null device: a read of it would answer an empty text as if a file were there.
      {"a device", [](const fs::path& p) { return ::mknod(p.c_str(), S_IFCHR | 0600, makedev(1, 3)) == 0; }},
  };
  fs::create_directories(host_.config_dir);
  for (const auto& c : cases) {
    // The same path is used for each case and removed after it at 540.
    fs::path path = host_.config_dir / "data_path.txt";
    if (!c.make(path)) {
      std::cout << "[  SKIPPED ] cannot make " << c.what << " here\n";
      continue;
    }
    auto outcome = answer_within_two_seconds(host_, "plugin:fs|read_text_file", json{{"path", path.string()}}, path);
    fs::remove(path);
    if (!outcome) {
      ADD_FAILURE() << "a read of " << c.what << " did not answer";
      continue;
    }
    EXPECT_FALSE(outcome->ok) << c.what;
    EXPECT_EQ(outcome->error, "failed to open file at path: " + path.string() + ": not a regular file (" + c.what + ")")
        << c.what;
  }
  if (listener >= 0) ::close(listener);
}

// A user-dirs file that is a pipe with no writer must not block the lookup; the answer falls back
// to HOME/Documents.
TEST_F(PageOperations, TheDocumentsFolderIsFoundAtOnceWithANamedPipeForTheUserDirsFile) {
  const char* old_home = std::getenv("HOME");
  std::string saved_home = old_home ? old_home : "";
  setenv("HOME", root_.c_str(), 1);
  setenv("XDG_CONFIG_HOME", (root_ / "xdg").c_str(), 1);
  fs::create_directories(root_ / "xdg");
  ASSERT_EQ(::mkfifo((root_ / "xdg" / "user-dirs.dirs").c_str(), 0600), 0);
  auto outcome = answer_within_two_seconds(host_, "plugin:path|resolve_directory", json{{"directory", "Document"}},
                                           root_ / "xdg" / "user-dirs.dirs");
  setenv("HOME", saved_home.c_str(), 1);
  unsetenv("XDG_CONFIG_HOME");
  ASSERT_TRUE(outcome) << "the Documents folder did not answer";
  EXPECT_EQ(outcome->value, (root_ / "Documents").string());
}

// The error for a missing key names the key and the command. A write without contents fails, and
// dialog options must be an object.
TEST_F(PageOperations, ArgumentsAreCheckedBeforeAnythingRuns) {
  Outcome no_path = call("plugin:fs|read_text_file", "{}");
  EXPECT_EQ(no_path.error,
            "invalid args `path` for command `plugin:fs|read_text_file`: command plugin:fs|read_text_file missing "
            "required key path");
  EXPECT_FALSE(call("plugin:fs|write_text_file", R"({"path":"/x"})").ok);
  EXPECT_FALSE(call("plugin:dialog|open", R"({"options":"folder"})").ok);
}

// The options reach the dialog unchanged, and missing options become an empty object.
TEST_F(PageOperations, TheOpenDialogGetsThePagesOptions) {
  Outcome chosen = call("plugin:dialog|open", R"({"options":{"directory":true,"title":"Elige"}})");
  EXPECT_EQ(chosen.value, "/home/ana/Datos");
  EXPECT_EQ(last_options_, json::parse(R"({"directory":true,"title":"Elige"})"));
  call("plugin:dialog|open", "{}");
  EXPECT_EQ(last_options_, json::object());
}

// The decoded bytes go to the chosen path, and the MIME type goes to the chooser.
TEST_F(PageOperations, SavesADownloadWhereTheDialogSays) {
  Outcome saved = call("plugin:download|save",
                       R"({"fileName":"F2025-007.pdf","dataBase64":"JVBERi0xLjQK","mimeType":"application/pdf"})");
  ASSERT_TRUE(saved.ok) << saved.error;
  EXPECT_EQ(saved.value, (root_ / "F2025-007.pdf").string());
  EXPECT_EQ(read(root_ / "F2025-007.pdf"), "%PDF-1.4\n");
  EXPECT_EQ(last_mime_, "application/pdf");

  // A data URL prefix before the Base64 text is dropped before decoding.
  Outcome from_url =
      call("plugin:download|save",
           R"({"fileName":"gastos.csv","dataBase64":"data:text/csv;base64,YTtiCg==","mimeType":"text/csv"})");
  ASSERT_TRUE(from_url.ok) << from_url.error;
  EXPECT_EQ(read(root_ / "gastos.csv"), "a;b\n");
}

// Each '/' in the name becomes '_', so "../../etc/x.pdf" is saved as ".._.._etc_x.pdf" inside the
// chosen folder; ".." and a blank name are refused.
TEST_F(PageOperations, ADownloadNameCannotLeaveTheChosenFolder) {
  Outcome saved = call("plugin:download|save", R"({"fileName":"../../etc/x.pdf","dataBase64":"eA==","mimeType":"x"})");
  ASSERT_TRUE(saved.ok) << saved.error;
  EXPECT_EQ(saved.value, (root_ / ".._.._etc_x.pdf").string());
  EXPECT_FALSE(call("plugin:download|save", R"({"fileName":"..","dataBase64":"eA==","mimeType":"x"})").ok);
  EXPECT_FALSE(call("plugin:download|save", R"({"fileName":"  ","dataBase64":"eA==","mimeType":"x"})").ok);
}

// A cancel is a success with a null value, not an error.
TEST_F(PageOperations, ACancelledSaveAnswersNullAndWritesNothing) {
  cancel_save_ = true;
  Outcome cancelled = call("plugin:download|save", R"({"fileName":"a.csv","dataBase64":"eA==","mimeType":"text/csv"})");
  ASSERT_TRUE(cancelled.ok);
  EXPECT_TRUE(cancelled.value.is_null());
  EXPECT_FALSE(fs::exists(root_ / "a.csv"));
}

// Bad Base64 fails with a fixed message before any file is written.
TEST_F(PageOperations, BadDownloadDataIsRefused) {
  Outcome bad = call("plugin:download|save", R"({"fileName":"a.pdf","dataBase64":"not base64!","mimeType":"x"})");
  EXPECT_FALSE(bad.ok);
  EXPECT_EQ(bad.error, "dataBase64 is not valid Base64");
  EXPECT_FALSE(fs::exists(root_ / "a.pdf"));
}

// The viewer gets a PDF under the given file name; the test then removes that file's whole parent
// folder.
TEST_F(PageOperations, PrintingWritesThePdfAndOpensIt) {
  fs::path opened;
  host_.open_for_printing = [&opened](const fs::path& pdf) {
    opened = pdf;
    return ok_status();
  };
  Outcome printed = call("plugin:print|pdf", R"({"fileName":"F2025-007.pdf","dataBase64":"JVBERi0xLjQK"})");
  ASSERT_TRUE(printed.ok) << printed.error;
  EXPECT_TRUE(printed.value.is_null());
  EXPECT_EQ(opened.filename(), "F2025-007.pdf");
  EXPECT_EQ(read(opened), "%PDF-1.4\n");
  fs::remove_all(opened.parent_path());
}

// With no viewer set, printing still checks the name and the Base64 data and then succeeds.
TEST_F(PageOperations, PrintingWithoutAViewerOnlyChecksTheArguments) {
  EXPECT_TRUE(call("plugin:print|pdf", R"({"fileName":"a.pdf","dataBase64":"JVBERi0xLjQK"})").ok);
  EXPECT_FALSE(call("plugin:print|pdf", R"({"fileName":"a.pdf","dataBase64":"%%%"})").ok);
  EXPECT_FALSE(call("plugin:print|pdf", R"({"dataBase64":"JVBERi0xLjQK"})").ok);
}

// Padding may be left out and line breaks are skipped. A single leftover character, padding in the
// middle and characters outside the alphabet all fail, and empty text decodes to no bytes.
TEST(Base64, DecodesWhatBrowsersWrite) {
  struct Case {
    const char* text;
    std::optional<std::string> bytes;
  };
  for (const Case& c : {Case{"", ""}, Case{"eA==", "x"}, Case{"eA", "x"}, Case{"eHk=", "xy"}, Case{"eHl6", "xyz"},
                        Case{"eHl6\neHl6", "xyzxyz"}, Case{"e", std::nullopt}, Case{"eA==eA==", std::nullopt},
                        Case{"e$A=", std::nullopt}})
    EXPECT_EQ(base64_decode(c.text), c.bytes) << c.text;
}

// Answers come out in the order given, and null stands for a cancelled dialog. A list answers an
// open dialog: its first path when one is wanted, and the whole list when many are. Once the queue
// is empty, every answer is null.
TEST(PreparedAnswers, AnswerInOrderThenCancel) {
  PreparedAnswers answers;
  ASSERT_TRUE(answers.append(json::parse(R"(["/home/ana", null, ["/a", "/b"]])")));
  EXPECT_EQ(answers.next(), "/home/ana");
  EXPECT_TRUE(answers.next().is_null());
  EXPECT_EQ(answers.next_for_open(false), "/a");
  EXPECT_TRUE(answers.next().is_null());
  ASSERT_TRUE(answers.append(json::parse(R"(["/x"])")));
  EXPECT_EQ(answers.next_for_open(true), json::parse(R"(["/x"])"));
}

// A list with any bad entry, or anything that is no list, is refused whole and queues nothing.
TEST(PreparedAnswers, RefuseMalformedListsWhole) {
  PreparedAnswers answers;
  for (const char* bad : {R"({"a":1})", R"("/x")", R"(["/x", 3])", R"([["/x", null]])"})
    EXPECT_FALSE(answers.append(json::parse(bad))) << bad;
  EXPECT_TRUE(answers.next().is_null());
}

}  // namespace

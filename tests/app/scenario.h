#pragma once
// Runs the whole program on the headless window system, as a user would
// start it, and keeps what the user could see: every message box with the
// state around it, the main window's states, the exit code.
//
// Each Scenario has two fresh directories: the program's temporary folder
// (TMPDIR), which must be empty when the test ends, and a folder for the
// test's own package files. The resource language is English unless the
// test sets the locale variables itself (SetLocale). When the program waits
// with nothing left to do while its main window exists, the scenario notes
// what it sees and then asks the window to close (WM_CLOSE, as the system
// does when a session ends): the run then ends with the Cancel code.

#include <condition_variable>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "app/run_observer.h"
#include "platform/headless/headless_control.h"
#include "tests/common/temp_dir.h"
#include "tests/common/zip_writer.h"

namespace corvane_test {

struct BoxSeen {
  headless::MessageBoxRecord box;
  // Whether the main window was shown (visible) while the box was up.
  bool mainWindowShown = false;
  // What was in the extraction directory at that moment (sorted names).
  std::vector<std::string> extracted;
};

struct ScenarioResult {
  int exitCode = -1;
  // Every page and frame the browser showed, in order.
  std::vector<headless::PageRecord> pages;
  std::vector<BoxSeen> boxes;
  // Every state the main window went through, in order.
  std::vector<headless::WindowState> windowStates;
  bool windowDestroyed = false;
  // The entry pages the settings named that were not in the package.
  std::vector<std::wstring> missingEntryPages;
  // The extraction directory as the program named it.
  std::wstring extractDir;
  bool extractDirCreated = false;
  // The program waited with nothing to do while its window existed.
  bool stalled = false;
  std::optional<headless::WindowState> stateAtStall;
  std::vector<std::string> extractedAtStall;
  // The same directory with each file's content ("/" for a directory).
  std::map<std::string, std::string> contentsAtStall;
  // Windows still there after the run.
  std::size_t windowsLeft = 0;
  // Whether the extraction directory exists after the run.
  bool extractDirLeft = false;

  bool WindowEverCreated() const { return !windowStates.empty(); }
  bool WindowEverShown() const;
  // What the program had extracted when it was first seen after opening the
  // package: at its first message box, or when it waited with nothing to do.
  const std::vector<std::string>& ExtractedAtFirstSight() const {
    return boxes.empty() ? extractedAtStall : boxes.front().extracted;
  }
};

// UTF-8 text as the program's wide text.
std::wstring Wide(const std::string& text);

class Scenario : public headless::Observer, public app::RunObserver {
 public:
  Scenario();
  ~Scenario() override;
  Scenario(const Scenario&) = delete;
  Scenario& operator=(const Scenario&) = delete;

  // The program's temporary folder; TMPDIR points here unless changed.
  const TempDir& Tmp() const { return m_tmp; }
  // A path for the test's own files (packages).
  std::filesystem::path File(const std::string& name) const { return m_files / name; }
  void SetTmpDir(const std::filesystem::path& path);
  // LANGUAGE, LC_ALL, LC_MESSAGES and LANG, each null for unset.
  void SetLocale(const char* language, const char* lcAll, const char* lcMessages, const char* lang);

  // Runs the program with these arguments after its name (UTF-8), as the
  // process's start does. With `showCommand`, calls the entry function
  // itself with the tail of the arguments and that show command.
  ScenarioResult Run(const std::vector<std::string>& arguments, std::optional<int> showCommand = std::nullopt);

  void OnWindowChanged(const headless::WindowState& window) override;
  void OnWindowDestroyed(HWND window) override;
  void OnMessageBox(const headless::MessageBoxRecord& box) override;
  void OnExtractionDirectory(const std::wstring& directory, bool created) override;
  void OnMissingEntryPage(const std::wstring& name) override;
  void OnEntryWritten(int index, const std::stop_token& stop) override;

  // The extraction of the next run is held once entry `index` is written,
  // on the thread that wrote it, until ReleaseExtraction (from any thread)
  // or until the run stops it; `held`, when given, is called there first.
  void HoldExtractionAfter(int index, std::function<void()> held = {});
  void ReleaseExtraction();
  // The entries told written so far, in that order.
  std::vector<int> EntriesWritten() const;

 private:
  std::vector<std::string> ExtractedNow() const;
  void AtStall();

  TempDir m_tmp;
  TempDir m_files;
  std::map<std::string, std::optional<std::string>> m_savedEnvironment;
  ScenarioResult m_result;
  HWND m_mainWindow = nullptr;

  mutable std::mutex m_holdMutex;
  std::condition_variable_any m_released;
  int m_nHoldAfter = -1;
  bool m_bReleased = false;
  std::function<void()> m_held;
  std::vector<int> m_written;
};

// Sorted names in a directory (no recursion); empty when it does not exist.
std::vector<std::string> ListDirectory(const std::filesystem::path& directory);
// The same with each file's content, and "/" for a directory.
std::map<std::string, std::string> DirectoryContents(const std::filesystem::path& directory);

// The files of a package's content: a settings document (Flash 6, the
// client size, entry page "index.html") and that page.
std::vector<std::pair<std::string, std::string>> ContentFiles(int width = 720, int height = 650);

// A package of these files (deflated, UTF-8 names) with this comment.
void WritePackage(const std::filesystem::path& path, const std::vector<std::pair<std::string, std::string>>& files,
                  const std::string& comment = "Version2Encoding1");

}  // namespace corvane_test

/*
 * Runs the whole program inside the test process on headless windows and collects what happens in
 * one ScenarioResult. The constructor saves and replaces the environment, Run registers the
 * Scenario as observer and calls an entry point, and the callbacks fill m_result while the program
 * works; what can be known only afterwards is added once it returns. A run that would wait for its
 * user is recorded by the stall handler and then closed. Separately, an extraction can be held
 * after a chosen entry, with m_holdMutex guarding that state.
 */
#include "tests/app/scenario.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <system_error>

#include "app/command_line.h"
#include "app/program_main.h"
#include "app/program_resources.h"
#include "app/run.h"
#include "platform/os/text.h"
#include "tests/common/scoped_env.h"

namespace corvane_test {

namespace {

// In the order of the parameters of SetLocale, which pairs names and values by index.
constexpr const char* kLocaleVariables[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};

void SetOrUnset(const char* name, const char* value) { SetEnvironment(name, value); }

}  // namespace

std::wstring Wide(const std::string& text) { return os::FromUtf8(text); }

bool ScenarioResult::WindowEverShown() const {
  return std::any_of(windowStates.begin(), windowStates.end(), [](const auto& s) { return s.visible; });
}

std::vector<std::string> ListDirectory(const std::filesystem::path& directory) {
  std::vector<std::string> names;
  std::error_code ec;
  // With the error code, a directory that cannot be opened gives an empty list instead of an
  // exception.
  for (const auto& entry : std::filesystem::directory_iterator(directory, ec)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::map<std::string, std::string> DirectoryContents(const std::filesystem::path& directory) {
  std::map<std::string, std::string> contents;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(directory, ec)) {
    // Subdirectories are not entered; "/" marks them in place of file contents.
    contents[entry.path().filename().string()] = entry.is_directory(ec) ? "/" : ReadFileBytes(entry.path());
  }
  return contents;
}

std::vector<std::pair<std::string, std::string>> ContentFiles(int width, int height) {
  const std::string settings = "<?xml version=\"1.0\"?>\n<PXSettings><FlashVersion>6</FlashVersion><Width>" +
                               std::to_string(width) + "</Width><Height>" + std::to_string(height) +
                               "</Height><HtmlName>index.html</HtmlName></PXSettings>\n";
  return {{"PXSettings.xml", settings}, {"index.html", "<html><body>Corvane test page</body></html>\n"}};
}

void WritePackage(const std::filesystem::path& path, const std::vector<std::pair<std::string, std::string>>& files,
                  const std::string& comment) {
  ZipWriter zip;
  // Add returns the new entry's specification, and the flag marks its name as UTF-8.
  for (const auto& [name, data] : files) zip.Add(name, data).flags = kFlagUtf8;
  zip.SetComment(comment);
  zip.WriteTo(path);
}

Scenario::Scenario() {
  for (const char* name : {kTempFolderVariable, "LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    // Keeps an unset variable apart from an empty one, so that the destructor can restore either.
    m_savedEnvironment[name] = value != nullptr ? std::optional<std::string>(value) : std::nullopt;
  }
  SetTmpDir(m_tmp.path());
  SetLocale("en", nullptr, nullptr, nullptr);
  headless::Reset();
}

Scenario::~Scenario() {
  // Unhooked first, so the program keeps no pointer to an object that is going away.
  app::SetRunObserver(nullptr);
  headless::Reset();
  for (const auto& [name, value] : m_savedEnvironment) SetOrUnset(name.c_str(), value ? value->c_str() : nullptr);
  // The package files are the test's own input.
  m_files.Clear();
}

void Scenario::SetTmpDir(const std::filesystem::path& path) {
  SetEnvironment(kTempFolderVariable, path.string().c_str());
}

void Scenario::SetLocale(const char* language, const char* lcAll, const char* lcMessages, const char* lang) {
  const char* values[] = {language, lcAll, lcMessages, lang};
  for (int i = 0; i < 4; ++i) SetOrUnset(kLocaleVariables[i], values[i]);
}

ScenarioResult Scenario::Run(const std::vector<std::string>& arguments, std::optional<int> showCommand) {
  // Results do not carry over from an earlier Run of the same Scenario.
  m_result = ScenarioResult{};
  m_mainWindow = nullptr;
  headless::SetObserver(this);
  app::SetRunObserver(this);
  headless::SetStallHandler([this] { AtStall(); });
  // PagesShown keeps growing across runs, so this run's pages start here: with 2 before and 3
  // after, only the last one is copied.
  const std::size_t pagesBefore = headless::PagesShown().size();

  // With a show command the program starts through wWinMain, which gets the arguments as one
  // string without a program name; otherwise through CorvaneMain with an argument vector.
  if (showCommand) {
    std::vector<std::wstring> wide;
    for (const std::string& word : arguments) wide.push_back(os::FromNativeName(word));
    std::wstring tail = app::CommandLineTail(wide);
    static const app::ProgramResources resources;
    m_result.exitCode = wWinMain(ModuleHandleOf(resources), nullptr, tail.data(), *showCommand);
  } else {
    std::vector<std::string> words{"corvane"};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    // argv points into words, so words must not change from here on.
    for (std::string& word : words) argv.push_back(word.data());
    // The closing null is not counted: one argument gives a count of 2 and three pointers.
    argv.push_back(nullptr);
    m_result.exitCode = app::CorvaneMain(static_cast<int>(words.size()), argv.data());
  }

  headless::SetObserver(nullptr);
  app::SetRunObserver(nullptr);
  m_result.pages.assign(headless::PagesShown().begin() + static_cast<std::ptrdiff_t>(pagesBefore),
                        headless::PagesShown().end());
  m_result.windowsLeft = headless::WindowCount();
  if (!m_result.extractDir.empty()) {
    std::error_code ec;
    // symlink_status does not follow links, so even a dangling link under that name counts as left
    // behind.
    m_result.extractDirLeft =
        std::filesystem::exists(std::filesystem::symlink_status(os::ToNativeName(m_result.extractDir), ec));
  }
  return m_result;
}

void Scenario::OnWindowChanged(const headless::WindowState& window) {
  if (window.parent != nullptr) return;
  // The first window without a parent is taken as the main window; later ones are ignored.
  if (m_mainWindow == nullptr) m_mainWindow = window.handle;
  if (window.handle == m_mainWindow) m_result.windowStates.push_back(window);
}

void Scenario::OnWindowDestroyed(HWND window) {
  // m_mainWindow is null until a window appears, so a null handle would otherwise match.
  if (window == m_mainWindow && window != nullptr) m_result.windowDestroyed = true;
}

void Scenario::OnMessageBox(const headless::MessageBoxRecord& box) {
  BoxSeen seen;
  seen.box = box;
  seen.mainWindowShown = m_mainWindow != nullptr && IsWindowVisible(m_mainWindow);
  // Listed now, because the directory may be gone when Run returns.
  seen.extracted = ExtractedNow();
  m_result.boxes.push_back(seen);
}

void Scenario::OnExtractionDirectory(const std::wstring& directory, bool created) {
  m_result.extractDir = directory;
  m_result.extractDirCreated = created;
}

void Scenario::OnMissingEntryPage(const std::wstring& name) { m_result.missingEntryPages.push_back(name); }

void Scenario::OnEntryWritten(int index, const std::stop_token& stop) {
  std::unique_lock<std::mutex> lock(m_holdMutex);
  m_written.push_back(index);
  if (index != m_nHoldAfter) return;
  // Called with m_holdMutex locked, so the callback must not call HoldExtractionAfter,
  // ReleaseExtraction or EntriesWritten itself: they lock the same mutex.
  if (m_held) m_held();
  // Ends on release or on a stop request, so a held extraction can still be cancelled.
  m_released.wait(lock, stop, [this] { return m_bReleased; });
}

void Scenario::HoldExtractionAfter(int index, std::function<void()> held) {
  const std::lock_guard<std::mutex> lock(m_holdMutex);
  m_nHoldAfter = index;
  m_bReleased = false;
  m_held = std::move(held);
}

void Scenario::ReleaseExtraction() {
  {
    const std::lock_guard<std::mutex> lock(m_holdMutex);
    // Set under the lock so that a waiter cannot miss it between its check and its sleep.
    m_bReleased = true;
  }
  m_released.notify_all();
}

std::vector<int> Scenario::EntriesWritten() const {
  const std::lock_guard<std::mutex> lock(m_holdMutex);
  return m_written;
}

std::vector<std::string> Scenario::ExtractedNow() const {
  if (!m_result.extractDirCreated) return {};
  return ListDirectory(os::ToNativeName(m_result.extractDir));
}

void Scenario::AtStall() {
  // A second stall does not overwrite the first snapshot or post another close.
  if (m_result.stalled || !IsWindow(m_mainWindow)) return;  // nothing to close: the run is stuck
  m_result.stalled = true;
  m_result.stateAtStall = headless::GetWindowState(m_mainWindow);
  m_result.extractedAtStall = ExtractedNow();
  if (m_result.extractDirCreated) m_result.contentsAtStall = DirectoryContents(os::ToNativeName(m_result.extractDir));
  // Posted, not sent, so the program handles the close in its own message loop after this handler
  // returns.
  PostMessageW(m_mainWindow, WM_CLOSE, 0, 0);
}

}  // namespace corvane_test

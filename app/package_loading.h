#pragma once
// What the loading sequence holds while a package is extracted beside the
// window thread: the wait cursor, the archive reader, the browser's class
// locked, the extraction on a thread of its own and the files it has
// written so far, and how far the content start-up has come.
//
// The main window makes it in ProcessPackage and keeps it until the package
// is extracted and its content started, or the loading failed. The
// extraction tells the window through its message (kExtractionMessage) what
// it wrote, entry by entry, and its end. Meanwhile the files are announced
// as being written (os::FilesInWriting), so that a page waits for what is
// not whole yet; and what a page waits for is written sooner, when the order
// of the entries allows it (pkg::ExtractionCourse): the settings document
// first, then the entry page and the files it asks for, and the rest once
// the page has completed. Window thread only, but for what the extraction's
// own threads call.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "content/settings.h"
#include "package/package_opening.h"
#include "package/zip_archive.h"
#include "platform/com/class_registry.h"
#include "platform/file_work.h"
#include "platform/os/files_in_writing.h"
#include "platform/window_system.h"
#include "platform/wtl/wait_cursor.h"

namespace app {

// The main window's message of the extraction beside it.
inline constexpr UINT kExtractionMessage = WM_APP + 1;

// How far the content start-up has come: the settings, the Flash check
// with its question, the browser on the entry page. Each waits for its file
// to be on disk; what shows a message waits for the whole package, so that
// a failed extraction is reported first, as it was before anything else.
struct ContentProgress {
  enum class Stage { kSettings, kPlugin, kPage, kDone };
  Stage stage = Stage::kSettings;
  bool bSettingsRead = false;
  bool bSettingsValid = false;
  content::SettingsOutcome settings;
  bool bPluginChecked = false;
  bool bPluginPresent = false;
};

class PackageLoading {
 public:
  // Sets the wait cursor.
  PackageLoading();
  // Stops the extraction and waits for it, then lets go of the browser's
  // class, the archive and the wait cursor, in that order.
  ~PackageLoading();
  PackageLoading(const PackageLoading&) = delete;
  PackageLoading& operator=(const PackageLoading&) = delete;

  qk_zp::ZipArchive& Archive() { return m_archive; }
  com::ServerLock& BrowserClass() { return m_browserClass; }
  ContentProgress& Content() { return m_content; }

  // Extracts the opened archive into `directory` (which exists) beside the
  // window thread; `window` hears of it through kExtractionMessage. The
  // settings document is written first. Memory running out raises
  // std::bad_alloc, and nothing is extracted then.
  void StartExtraction(HWND window, const std::wstring& directory);

  // At kExtractionMessage. Whether the extraction has ended, its end not
  // yet taken (asked before the delivery, which then has every entry).
  bool ExtractionEnded() const;
  // The entries written since the last delivery, one by one; `each` as in
  // os::FilesInWriting::Deliver.
  void Deliver(const std::function<bool(int entry)>& each);
  // The window gets kExtractionMessage once more.
  void ReportAgain() { m_pWork->Report(); }
  // Takes the extraction's end (Outcome), or raises what its work raised.
  // A page's waits for files that will not come end.
  void TakeExtraction();
  // The extraction's outcome once its end is taken.
  const pkg::Extraction& Outcome() const { return m_extraction; }

  // Every entry is on disk.
  bool Extracted() const { return m_state == State::kComplete; }
  // Whether the file `name` is on disk, or will never be.
  bool Settled(std::wstring_view name) const;
  // The file `name` is wanted sooner.
  void Prefer(std::wstring_view name);
  // The entries that nobody has wanted yet are written too: held back at
  // first, so that the page starts with the machine to itself, they go on
  // once it has completed, or once a message is to wait for the whole
  // package.
  void Resume();
  // Stops the extraction and waits for it: nothing is written after this.
  void Stop();

 private:
  class Course;
  enum class State { kIdle, kRunning, kComplete, kEnded };
  void EndFiles(bool complete);

  // Let go in the reverse order.
  CWaitCursor m_waitCursor;
  qk_zp::ZipArchive m_archive;
  com::ServerLock m_browserClass;
  std::wstring m_strDirectory;
  std::shared_ptr<os::FilesInWriting> m_pFiles;
  std::unique_ptr<Course> m_pCourse;
  pkg::Extraction m_extraction;  // the work's, read after its end
  std::unique_ptr<FileWork> m_pWork;
  State m_state = State::kIdle;
  ContentProgress m_content;
};

}  // namespace app

// The package loading sequence, first phase: from the package path to a
// completely extracted package.

#include <utility>

#include "app/failure_causes.h"
#include "app/main_dlg.h"
#include "app/run_observer.h"
#include "package/extraction_directory.h"
#include "package/package_opening.h"
#include "platform/com/class_registry.h"
#include "platform/com/web_browser.h"
#include "platform/file_work.h"
#include "platform/wtl/wait_cursor.h"
#include "resources/message_box.h"

void CMainDlg::ProcessPackage(const std::wstring& path) {
  // Released in the reverse order whichever way this returns: the lock of
  // the browser's class, the path copy, the archive reader (closing the
  // package if it is still open), then the cursor that was current before.
  CWaitCursor waitCursor;
  qk_zp::ZipArchive archive;
  const std::wstring& packagePath = path;  // the whole text is the file name, quotation marks and all
  com::ServerLock browserClass;

  if (!ExtractPackage(archive, packagePath, browserClass)) return;
  StartContent();
}

bool CMainDlg::ExtractPackage(qk_zp::ZipArchive& archive, const std::wstring& packagePath,
                              com::ServerLock& browserClass) {
  // Opening the package and reading its format keys: whatever goes
  // wrong here, the report of a refused version included, is "cannot open".
  bool opened = false;
  std::wstring cause;
  try {
    const pkg::OpenedPackage package = pkg::OpenPackage(archive, packagePath, pkg::VersionRule::kRefuseNewer);
    if (package.bRefused) {
      ReportFailure(res::kIdsNeedsUpdate, *package.format.version, {});
      return false;
    }
    opened = package.Opened();
    if (package.raised) cause = app::OpeningCause(*package.raised);
  } catch (...) {
    // Memory ran out, the report's own included.
  }
  if (!opened) {
    ReportFailure(res::kIdsCannotOpenPackage, packagePath, cause);
    return false;
  }
  // The browser gets ready while the files are written (a web engine takes
  // a while to start); the content start-up takes what it made, and what
  // it does not take goes when the loading sequence ends. Not tested: a
  // class that cannot get ready is made when it is asked for.
  browserClass.Lock(CLSID_WebBrowser, CLSCTX_INPROC_SERVER);

  // A directory of our own, made for this run only: a name at which anything
  // exists already is passed over, never used.
  pkg::ExtractionDirectory directory = pkg::CreateExtractionDirectory();
  const bool created = directory.Created();
  if (created) {
    // Moved, not copied: from here on the window's destruction deletes the
    // directory, and nothing that could fail comes in between.
    m_strExtractDir = std::move(directory.strDirectory);
  }
  if (app::RunObserver* observer = app::GetRunObserver()) {
    observer->OnExtractionDirectory(created ? m_strExtractDir : directory.strLastCandidate, created);
  }
  if (!created) {
    // What is at the name shown belongs to someone else: it is not stored,
    // so that closing the window deletes nothing.
    ReportFailure(res::kIdsCannotCreateDirectory, directory.strLastCandidate, app::DirectoryCause(directory.dwError));
    return false;
  }

  // Extracting every entry, in order, stopping at the first that
  // fails; the report of that failure included. An entry that returned
  // false is named by its index, unless closing the package raised after it.
  try {
    // The files are written off the window thread, which meanwhile keeps
    // the window system going (the browser getting ready); the program's
    // own messages wait.
    pkg::Extraction extraction;
    RunFileWork([&] { extraction = pkg::ExtractEveryEntry(archive, m_strExtractDir); });
    if (extraction.AllExtracted()) return true;
    cause = app::ExtractionCause(extraction);
    if (const std::optional<int> failed = extraction.FailedEntry()) {
      ReportFailure(res::kIdsCannotExtract, m_strExtractDir, cause, *failed);
      return false;
    }
  } catch (...) {
    // Memory ran out, the report's own included.
  }
  ReportFailure(res::kIdsCannotExtract, m_strExtractDir, cause);
  return false;
}

void CMainDlg::ReportFailure(UINT messageId, const std::wstring& argument, const std::wstring& cause,
                             std::optional<std::int32_t> entryIndex) {
  res::ShowMessage(m_hWnd, res::kErrorBoxStyle, messageId, {argument}, entryIndex, cause);
  CloseDialog(0);
}

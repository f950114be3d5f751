// The package loading sequence, first phase: from the package path to a
// package being extracted beside the window thread, and the extraction's
// end.

#include <utility>

#include "app/failure_causes.h"
#include "app/main_dlg.h"
#include "app/package_loading.h"
#include "app/run_observer.h"
#include "package/extraction_directory.h"
#include "package/package_opening.h"
#include "platform/com/web_browser.h"
#include "resources/message_box.h"

void CMainDlg::ProcessPackage(const std::wstring& path) {
  // Kept while the package is extracted and its content starts; let go at
  // once after a failure here (the wait cursor comes back after the box).
  auto loading = std::make_unique<app::PackageLoading>();
  const std::wstring& packagePath = path;  // the whole text is the file name, quotation marks and all
  if (!StartExtraction(*loading, packagePath)) return;
  m_pLoading = std::move(loading);
  // A settings document that no entry carries is known missing already.
  AdvanceContent();
}

bool CMainDlg::StartExtraction(app::PackageLoading& loading, const std::wstring& packagePath) {
  // Opening the package and reading its format keys: whatever goes
  // wrong here, the report of a refused version included, is "cannot open".
  bool opened = false;
  std::wstring cause;
  try {
    const pkg::OpenedPackage package = pkg::OpenPackage(loading.Archive(), packagePath, pkg::VersionRule::kRefuseNewer);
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
  // it does not take goes with the loading. Not tested: a class that cannot
  // get ready is made when it is asked for.
  loading.BrowserClass().Lock(CLSID_WebBrowser, CLSCTX_INPROC_SERVER);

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

  // The files are written off the window thread, which meanwhile goes on
  // with its loop: the browser getting ready, then the content as its files
  // are written.
  try {
    loading.StartExtraction(m_hWnd, m_strExtractDir);
    return true;
  } catch (...) {
    // Memory ran out before anything was written.
  }
  ReportFailure(res::kIdsCannotExtract, m_strExtractDir, {});
  return false;
}

LRESULT CMainDlg::OnExtractionReport(UINT, WPARAM, LPARAM, BOOL&) {
  if (!m_pLoading) return 0;
  // Asked first: once the work has ended, this delivery has all it wrote.
  const bool ended = m_pLoading->ExtractionEnded();
  // Each entry in turn, so that what it lets start sees the entries after
  // it as still to come, as they were when it was written.
  bool delivered = false;
  m_pLoading->Deliver([this, &delivered](int) {
    delivered = true;
    AdvanceContent();
    return IsWindow() != FALSE;
  });
  if (ended && IsWindow()) {
    // What the entries just delivered started (a page's events, posted)
    // goes first, however soon the end came: the end is taken at the next
    // report, once the loop has come to it.
    if (delivered) {
      m_pLoading->ReportAgain();
    } else {
      OnExtractionEnded();
    }
  }
  // Done once every entry is on disk and the content has started, or the
  // window is gone: the wait cursor comes back.
  if (!IsWindow() || (m_pLoading->Extracted() && m_pLoading->Content().stage == app::ContentProgress::Stage::kDone)) {
    m_pLoading.reset();
  }
  return 0;
}

void CMainDlg::OnExtractionEnded() {
  bool raised = false;
  try {
    m_pLoading->TakeExtraction();
  } catch (...) {
    raised = true;  // memory ran out in the extraction's own work
  }
  const pkg::Extraction& extraction = m_pLoading->Outcome();
  // What waited for the whole package comes now.
  if (!raised && extraction.AllExtracted()) {
    AdvanceContent();
    return;
  }
  // Extracting every entry, in order, stopped at the first that failed;
  // the report of that failure included. An entry that returned false is
  // named by its index, unless closing the package raised after it.
  std::wstring cause;
  try {
    if (!raised) {
      cause = app::ExtractionCause(extraction);
      if (const std::optional<int> failed = extraction.FailedEntry()) {
        ReportFailure(res::kIdsCannotExtract, m_strExtractDir, cause, *failed);
        return;
      }
    }
  } catch (...) {
    // Memory ran out, the report's own included.
  }
  ReportFailure(res::kIdsCannotExtract, m_strExtractDir, cause);
}

void CMainDlg::ReportFailure(UINT messageId, const std::wstring& argument, const std::wstring& cause,
                             std::optional<std::int32_t> entryIndex) {
  res::ShowMessage(m_hWnd, res::kErrorBoxStyle, messageId, {argument}, entryIndex, cause);
  CloseDialog(0);
}

// The package loading sequence, first phase: from the package path to a
// completely extracted package.

#include <utility>

#include "app/main_dlg.h"
#include "app/run_observer.h"
#include "package/extraction_directory.h"
#include "package/package_format.h"
#include "package/zip_archive.h"
#include "platform/wtl/wait_cursor.h"
#include "resources/message_box.h"

namespace {

// The extraction buffer's size: 65535 bytes, not 65536.
constexpr DWORD kExtractBufferSize = 65535;

}  // namespace

void CMainDlg::ProcessPackage(const std::wstring& path) {
  // Released in the reverse order whichever way this returns: the path copy,
  // the archive reader (closing the package if it is still open), then the
  // cursor that was current before.
  CWaitCursor waitCursor;
  qk_zp::ZipArchive archive;
  const std::wstring packagePath = path;  // the whole text is the file name, quotation marks and all

  if (!ExtractPackage(archive, packagePath)) return;
  StartContent();
}

bool CMainDlg::ExtractPackage(qk_zp::ZipArchive& archive, const std::wstring& packagePath) {
  // Guard A: opening the package and reading its format keys. Whatever goes
  // wrong here, the report of a refused version included, is "cannot open".
  try {
    archive.Open(packagePath, qk_zp::ZipArchive::kOpenReadOnly, 0);
    // Decoded under the switch as it is now: this package's own "Encoding"
    // applies from the next step on.
    const std::wstring comment = archive.GetArchiveComment();
    if (comment.empty()) {
      qk_zp::ZipArchive::SetEntryNameEncoding(0);
    } else {
      if (const std::optional<std::wstring> version = pkg::FindCommentKeyValue(comment, pkg::kVersionKey)) {
        if (pkg::KeyValueNumber(*version) > pkg::kMaxPackageVersion) {
          ReportFailure(res::kIdsNeedsUpdate, *version);
          return false;
        }
      }
      qk_zp::ZipArchive::SetEntryNameEncoding(pkg::CommentKeyNumber(comment, pkg::kEncodingKey).value_or(0));
    }
  } catch (...) {
    ReportFailure(res::kIdsCannotOpenPackage, packagePath);
    return false;
  }

  const int entryCount = archive.GetEntryCount();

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
    ReportFailure(res::kIdsCannotCreateDirectory, directory.strLastCandidate);
    return false;
  }

  // Guard B: extracting every entry, in order, stopping at the first that
  // fails; the report of that failure included.
  try {
    bool allExtracted = true;
    std::int32_t failedIndex = 0;
    for (int index = 0; index < entryCount; ++index) {
      if (!archive.ExtractEntry(static_cast<WORD>(index), m_strExtractDir.c_str(), false, nullptr, nullptr, nullptr,
                                kExtractBufferSize)) {
        allExtracted = false;
        failedIndex = index;
        break;
      }
    }
    archive.Close(false);
    if (!allExtracted) {
      ReportFailure(res::kIdsCannotExtract, m_strExtractDir, failedIndex);
      return false;
    }
  } catch (...) {
    ReportFailure(res::kIdsCannotExtract, m_strExtractDir);
    return false;
  }
  return true;
}

void CMainDlg::ReportFailure(UINT messageId, const std::wstring& argument, std::optional<std::int32_t> entryIndex) {
  res::ShowMessage(m_hWnd, res::kErrorBoxStyle, messageId, {argument}, entryIndex);
  CloseDialog(0);
}

#include "fuzz/viewer_extraction.h"

#include "package/package_format.h"
#include "package/zip_archive.h"
#include "platform/os/text.h"
#include "support/zip_archive_exception.h"

namespace {

std::string Failure() {
  try {
    throw;
  } catch (const qk_zp::ZipArchiveException& e) {
    return os::ToUtf8(qk_zp::DescribeZipFailure(e));
  } catch (...) {
    return "other exception";
  }
}

}  // namespace

std::string ExtractAsTheViewerDoes(const std::wstring& package, const std::wstring& directory,
                                   bool closeAfterException) {
  std::string log;
  qk_zp::ZipArchive archive;
  // Every run starts as a fresh viewer process does: the switch at 0.
  qk_zp::ZipArchive::SetEntryNameEncoding(0);
  try {
    archive.Open(package, qk_zp::ZipArchive::kOpenReadOnly, 0);
    const pkg::CommentFormat format = pkg::ReadCommentFormat(archive.GetArchiveComment());
    if (!format.VersionAccepted()) return "version refused\n";
    qk_zp::ZipArchive::SetEntryNameEncoding(format.nEncoding);
  } catch (...) {
    return "open: " + Failure() + "\n";
  }
  log += "open\n";
  const int count = archive.GetEntryCount();
  bool raised = false;
  for (int index = 0; index < count; ++index) {
    log += "entry " + std::to_string(index) + ": ";
    try {
      const bool extracted =
          archive.ExtractEntry(static_cast<WORD>(index), directory.c_str(), false, nullptr, nullptr, nullptr, 65535);
      log += extracted ? "true\n" : "false\n";
      if (!extracted) break;
    } catch (...) {
      log += Failure() + "\n";
      raised = true;
      break;
    }
  }
  if (raised && !closeAfterException) return log;
  try {
    archive.Close(false);
    log += "close: ok\n";
  } catch (...) {
    log += "close: " + Failure() + "\n";
  }
  return log;
}

#include "package/package_opening.h"

#include "package/parallel_extraction.h"

namespace pkg {

OpenedPackage OpenPackage(qk_zp::ZipArchive& archive, const std::wstring& path, VersionRule rule) {
  OpenedPackage opened;
  try {
    archive.Open(path, qk_zp::ZipArchive::kOpenReadOnly, 0);
    opened.strComment = archive.GetArchiveComment();
  } catch (const qk_zp::ZipArchiveException& e) {
    opened.raised = e;
    return opened;
  }
  opened.format = ReadCommentFormat(opened.strComment);
  if (rule == VersionRule::kRefuseNewer && !opened.format.VersionAccepted()) {
    opened.bRefused = true;
    return opened;
  }
  // The one place the switch is set.
  qk_zp::ZipArchive::SetEntryNameEncoding(opened.format.nEncoding);
  return opened;
}

std::optional<int> Extraction::FailedEntry() const {
  if (!bEntryFailed || raised) return std::nullopt;
  return nExtracted;
}

Extraction ExtractEveryEntry(qk_zp::ZipArchive& archive, const std::wstring& directory) {
  Extraction extraction;
  extraction.nEntryCount = archive.GetEntryCount();
  const ExtractionChoice choice = ChooseExtraction(archive);
  archive.SetWriteBehind(choice.bWriteBehind);
  try {
    bool going = choice.nWorkers < 2 || ExtractInParallel(archive, directory, choice, extraction);
    while (going && extraction.nExtracted < extraction.nEntryCount) {
      going = ExtractNextEntry(archive, directory, extraction);
    }
  } catch (const qk_zp::ZipArchiveException& e) {
    extraction.raised = e;  // the entry's name and file are noted
    return extraction;
  }
  try {
    archive.Close(false);
  } catch (const qk_zp::ZipArchiveException& e) {
    extraction.raised = e;
    extraction.bRaisedOnClose = true;
  }
  return extraction;
}

}  // namespace pkg

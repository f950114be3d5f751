#include "package/package_opening.h"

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

namespace {

// The stored name for a message; none when even that cannot be had.
std::string StoredName(const qk_zp::ZipArchive& archive, WORD index) {
  qk_zp::EntryHeader header;
  try {
    archive.GetEntryHeader(index, header);
  } catch (const qk_zp::ZipArchiveException&) {
    return {};
  }
  return header.m_bufName;
}

}  // namespace

Extraction ExtractEveryEntry(qk_zp::ZipArchive& archive, const std::wstring& directory) {
  Extraction extraction;
  extraction.nEntryCount = archive.GetEntryCount();
  try {
    for (; extraction.nExtracted < extraction.nEntryCount; ++extraction.nExtracted) {
      const auto index = static_cast<WORD>(extraction.nExtracted);
      if (!archive.ExtractEntry(index, directory.c_str(), false, nullptr, nullptr, nullptr,
                                qk_zp::ZipArchive::kExtractBufferSize)) {
        extraction.bEntryFailed = true;
        extraction.strFailedName = StoredName(archive, index);
        extraction.strFailedFile = archive.GetLastTargetFile();
        extraction.dwFileError = archive.GetLastFileError();
        break;
      }
    }
  } catch (const qk_zp::ZipArchiveException& e) {
    extraction.raised = e;
    if (extraction.nExtracted < extraction.nEntryCount) {
      extraction.strFailedName = StoredName(archive, static_cast<WORD>(extraction.nExtracted));
      extraction.strFailedFile = archive.GetLastTargetFile();
    }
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

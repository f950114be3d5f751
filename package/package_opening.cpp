/*
 * Opens a package and extracts its entries into one directory. OpenPackage judges the archive
 * comment before it sets the name encoding; ExtractEveryEntry runs the parallel pass if one is
 * chosen, then finishes in entry order. Archive exceptions are handed back in the result instead
 * of being passed on.
 */
#include "package/package_opening.h"

#include "package/entries_ahead.h"
#include "package/entry_name_encoding.h"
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
  // A refused package returns with the archive still open and the encoding switch unchanged.
  if (rule == VersionRule::kRefuseNewer && !opened.format.VersionAccepted()) {
    opened.bRefused = true;
    return opened;
  }
  // The one place the switch is set.
  qk_zp::ZipArchive::SetEntryNameEncoding(opened.format.nEncoding);
  return opened;
}

std::optional<int> Extraction::FailedEntry() const {
  // nExtracted counts finished entries, so it is also the index of the failed one: with 0, 1 and 2
  // done it is 3.
  if (!bEntryFailed || raised) return std::nullopt;
  return nExtracted;
}

Extraction ExtractEveryEntry(qk_zp::ZipArchive& archive, const std::wstring& directory, ExtractionCourse* course) {
  Extraction extraction;
  extraction.nEntryCount = archive.GetEntryCount();
  const ExtractionChoice choice = ChooseExtraction(archive);
  archive.SetWriteBehind(choice.bWriteBehind);
  EntriesAhead ahead(archive, directory, course, choice.bWriteBehind);
  try {
    // The loop below continues from the count the parallel pass leaves, unless that pass returns
    // false.
    bool going = choice.nWorkers < 2 || ExtractInParallel(archive, directory, choice, extraction, ahead);
    while (going && extraction.nExtracted < extraction.nEntryCount) {
      if (ahead.Stopped()) break;
      const int index = extraction.nExtracted;
      ahead.WriteWanted(index + 1);
      if (ahead.Written(index)) {
        ++extraction.nExtracted;
        continue;
      }
      if (ahead.Held(index)) {
        // The loop starts over after the wait, so a stop or a newly wanted entry is looked at
        // before this one is tried again.
        ahead.WaitWhileHeld(index);
        continue;
      }
      going = ExtractNextEntry(archive, directory, extraction);
      if (going) ahead.Told(index);
    }
  } catch (const qk_zp::ZipArchiveException& e) {
    extraction.raised = e;  // the entry's name and file are noted
    ahead.RemoveAfter(extraction.nExtracted);
    return extraction;
  }
  // A stop counts only while entries remain; after the last one the run closes the archive as
  // usual. A stopped run leaves it open.
  if (extraction.bStopped || (ahead.Stopped() && extraction.nExtracted < extraction.nEntryCount)) {
    extraction.bStopped = true;
    return extraction;
  }
  if (extraction.bEntryFailed) ahead.RemoveAfter(extraction.nExtracted);
  try {
    archive.Close(false);
  } catch (const qk_zp::ZipArchiveException& e) {
    extraction.raised = e;
    extraction.bRaisedOnClose = true;
  }
  return extraction;
}

std::vector<std::optional<std::wstring>> FlatEntryTargets(const qk_zp::ZipArchive& archive) {
  const int count = archive.GetEntryCount();
  // Entries with an unreadable header or no usable name stay empty, so positions still match entry
  // indexes.
  std::vector<std::optional<std::wstring>> names(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    qk_zp::EntryHeader header;
    if (archive.GetEntryHeader(static_cast<WORD>(i), header)) {
      names[i] = FlatEntryName(qk_zp::DecodeArchiveText(header.m_bufName));
    }
  }
  return names;
}

}  // namespace pkg

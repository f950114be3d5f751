/*
 * Extracts one package and writes down each step as a line of text, so that two runs can be
 * compared as strings. Extract does the work and returns early at the first step that ends the
 * run; the public function around it turns whatever else is thrown into a line of its own.
 */
#include "fuzz/viewer_extraction.h"

#include "package/package_opening.h"
#include "platform/os/text.h"

namespace {

std::string Failure(const qk_zp::ZipArchiveException& e) { return os::ToUtf8(qk_zp::DescribeZipFailure(e)); }

std::string Extract(const std::wstring& package, const std::wstring& directory, bool closeAfterException) {
  qk_zp::ZipArchive archive;
  // Every run starts as a fresh viewer process does: the switch at 0.
  qk_zp::ZipArchive::SetEntryNameEncoding(0);
  const pkg::OpenedPackage opened = pkg::OpenPackage(archive, package, pkg::VersionRule::kRefuseNewer);
  if (opened.raised) return "open: " + Failure(*opened.raised) + "\n";
  if (opened.bRefused) return "version refused\n";
  std::string log = "open\n";
  const pkg::Extraction extraction = pkg::ExtractEveryEntry(archive, directory);
  for (int index = 0; index < extraction.nExtracted; ++index) log += "entry " + std::to_string(index) + ": true\n";
  // Entries count from 0, so the number extracted is also the index of the one that failed: after
  // two good entries the next line is "entry 2: ...".
  const std::string failed = "entry " + std::to_string(extraction.nExtracted) + ": ";
  if (extraction.bEntryFailed) log += failed + "false\n";
  if (extraction.raised && !extraction.bRaisedOnClose) {
    log += failed + Failure(*extraction.raised) + "\n";
    // Returning here leaves the archive to its destructor, with no Close call.
    if (!closeAfterException) return log;
    // Past what the viewer does: the reader closed normally after it raised.
    try {
      archive.Close(false);
      return log + "close: ok\n";
    } catch (const qk_zp::ZipArchiveException& e) {
      return log + "close: " + Failure(e) + "\n";
    }
  }
  return log + (extraction.bRaisedOnClose ? "close: " + Failure(*extraction.raised) : std::string("close: ok")) + "\n";
}

}  // namespace

std::string ExtractAsTheViewerDoes(const std::wstring& package, const std::wstring& directory,
                                   bool closeAfterException) {
  try {
    return Extract(package, directory, closeAfterException);
  } catch (...) {
    // The steps logged so far are lost with Extract's local string; the result is this line alone.
    return "other exception\n";
  }
}

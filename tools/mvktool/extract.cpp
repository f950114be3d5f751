// mvktool extract: the viewer's extraction of a package into a directory
// (pkg::OpenPackage and pkg::ExtractEveryEntry), but for a version the
// viewer refuses, which is only warned about.
//
// Exit status: 0 when every entry was extracted; 1 when an entry could not
// be (its index is printed) or the directory cannot be made; 2 when the
// reader raised (its code and text are printed); 64 for wrong usage.

#include <cstdio>
#include <exception>

#include "package/entry_name_encoding.h"
#include "package/package_opening.h"
#include "platform/os/file_system.h"
#include "platform/os/text.h"
#include "support/zip_archive_exception.h"
#include "tools/mvktool/commands.h"
#include "tools/mvktool/reader_text.h"

namespace mvktool {
namespace {

constexpr int kExitEntryFailed = 1;
constexpr int kExitReaderRaised = 2;

int ReaderRaised(const std::string& package, const qk_zp::ZipArchiveException& e) {
  std::fprintf(stderr, "mvktool: %s: the reader raised %s\n", package.c_str(),
               os::ToUtf8(qk_zp::DescribeZipFailure(e)).c_str());
  return kExitReaderRaised;
}

}  // namespace

int RunExtract(const std::vector<std::string>& args) {
  if (args.size() != 2 || args[0].empty() || args[1].empty()) {
    std::fputs("usage: mvktool extract PACKAGE DIRECTORY\n", stderr);
    return kExitUsage;
  }
  const std::string& package = args[0];
  const std::wstring directory = os::FromNativeName(args[1]);
  qk_zp::ZipArchive archive;
  try {
    const pkg::OpenedPackage opened = pkg::OpenPackage(archive, os::FromNativeName(package), pkg::VersionRule::kAcceptAny);
    if (opened.raised) return ReaderRaised(package, *opened.raised);
    if (!opened.format.VersionAccepted()) {
      std::fprintf(stderr, "mvktool: %s: warning: package format version %d, the viewer refuses it\n",
                   package.c_str(), opened.format.nVersion);
    }
    if (!os::IsDirectory(directory) && !qk_zp::ZipArchive::CreateDirectoryPath(directory)) {
      std::fprintf(stderr, "mvktool: %s: cannot create the directory\n", args[1].c_str());
      return kExitEntryFailed;
    }
    const pkg::Extraction extraction = pkg::ExtractEveryEntry(archive, directory);
    if (extraction.bEntryFailed) {
      std::fprintf(stderr, "mvktool: %s: entry %d (%s) could not be extracted\n", package.c_str(),
                   extraction.nExtracted, PrintableText(qk_zp::DecodeArchiveText(extraction.strFailedName)).c_str());
    }
    if (extraction.raised) return ReaderRaised(package, *extraction.raised);
    return extraction.bEntryFailed ? kExitEntryFailed : 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "mvktool: %s: %s\n", package.c_str(), e.what());
    return kExitReaderRaised;
  }
}

}  // namespace mvktool

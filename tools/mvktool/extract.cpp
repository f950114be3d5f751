// mvktool extract: the viewer's extraction of a package into a directory
// (pkg::OpenPackage and pkg::ExtractEveryEntry), but for a version the
// viewer refuses, which is only warned about. Unlike the viewer, which
// always extracts into a fresh directory of its own, the tool writes into a
// folder the user names: a file already there is never replaced unless
// --overwrite says so.
//
// Exit status: 0 when every entry was extracted; 1 when an entry could not
// be (its index and the system's reason are printed), the directory cannot
// be made, or a file is already there; 2 when the reader raised (its code
// and text are printed); 64 for wrong usage.

#include <cstdio>
#include <exception>
#include <optional>

#include "package/entry_name_encoding.h"
#include "package/package_format.h"
#include "package/package_opening.h"
#include "platform/os/directory_tree.h"
#include "platform/os/file_system.h"
#include "platform/os/name_lookup.h"
#include "platform/os/system_error_text.h"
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

// The first thing in `directory` that a file entry would be written over,
// found by the names the extraction writes under (the rule of the file
// system the package was made on included).
std::optional<std::wstring> FirstExistingTarget(const qk_zp::ZipArchive& archive, const std::wstring& directory) {
  os::FolderNames names;
  names.Use(directory);
  const int count = archive.GetEntryCount();
  for (int i = 0; i < count; ++i) {
    const auto index = static_cast<WORD>(i);
    if (archive.IsEntryDirectory(index)) continue;
    qk_zp::EntryHeader header;
    archive.GetEntryHeader(index, header);
    const std::optional<std::wstring> flat = pkg::FlatEntryName(qk_zp::DecodeArchiveText(header.m_bufName));
    if (!flat) continue;
    std::wstring target = directory;
    if (target.back() != os::kPathSeparator) target += os::kPathSeparator;
    target += names.NameFor(*flat);
    if (os::PathExistsNoFollow(target)) return target;
  }
  return std::nullopt;
}

}  // namespace

int RunExtract(const std::vector<std::string>& args) {
  const bool overwrite = !args.empty() && args[0] == "--overwrite";
  const std::vector<std::string> operands(args.begin() + (overwrite ? 1 : 0), args.end());
  if (operands.size() != 2 || operands[0].empty() || operands[1].empty()) {
    std::fputs("usage: mvktool extract [--overwrite] PACKAGE DIRECTORY\n", stderr);
    return kExitUsage;
  }
  const std::string& package = operands[0];
  const std::wstring directory = os::FromNativeName(operands[1]);
  qk_zp::ZipArchive archive;
  try {
    const pkg::OpenedPackage opened =
        pkg::OpenPackage(archive, os::FromNativeName(package), pkg::VersionRule::kAcceptAny);
    if (opened.raised) return ReaderRaised(package, *opened.raised);
    if (!opened.format.VersionAccepted()) {
      std::fprintf(stderr, "mvktool: %s: warning: package format version %d, the viewer refuses it\n", package.c_str(),
                   opened.format.nVersion);
    }
    if (os::IsDirectory(directory)) {
      // Before anything is written: a refusal leaves the folder as it was.
      if (const std::optional<std::wstring> existing =
              overwrite ? std::nullopt : FirstExistingTarget(archive, directory)) {
        std::fprintf(stderr, "mvktool: %s: %s is already there; nothing was extracted (--overwrite replaces it)\n",
                     package.c_str(), PrintableText(*existing).c_str());
        return kExitEntryFailed;
      }
    } else if (!qk_zp::ZipArchive::CreateDirectoryPath(directory)) {
      std::fprintf(stderr, "mvktool: %s: cannot create the directory\n", operands[1].c_str());
      return kExitEntryFailed;
    }
    const pkg::Extraction extraction = pkg::ExtractEveryEntry(archive, directory);
    if (extraction.bEntryFailed) {
      std::string reason;
      if (extraction.dwFileError != 0) reason = ": " + os::ToUtf8(os::SystemErrorText(extraction.dwFileError));
      std::fprintf(stderr, "mvktool: %s: entry %d (%s) could not be extracted%s\n", package.c_str(),
                   extraction.nExtracted, PrintableText(qk_zp::DecodeArchiveText(extraction.strFailedName)).c_str(),
                   reason.c_str());
    }
    if (extraction.raised) return ReaderRaised(package, *extraction.raised);
    return extraction.bEntryFailed ? kExitEntryFailed : 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "mvktool: %s: %s\n", package.c_str(), e.what());
    return kExitReaderRaised;
  }
}

}  // namespace mvktool

// mvktool extract: the viewer's extraction of a package into a directory
// (pkg::OpenPackage and pkg::ExtractEveryEntry), but for a version the
// viewer refuses, which is only warned about. Unlike the viewer, which
// always extracts into a fresh directory of its own, the tool writes into a
// folder the user names: a file already there is never replaced unless
// --overwrite says so.
//
// Exit status: 0 when every entry was extracted; 1 when an entry could not
// be (its index, name and the system's reason are printed), the directory
// cannot be made, or a file is already there; 2 when the package cannot be
// opened or an entry is damaged (named, with the reader's words; the file
// it left is removed); 64 for wrong usage.

#include <cstdio>
#include <exception>
#include <filesystem>
#include <optional>
#include <system_error>

#include "package/entry_name_encoding.h"
#include "package/package_format.h"
#include "package/package_opening.h"
#include "platform/os/directory_tree.h"
#include "platform/os/file_system.h"
#include "platform/os/name_lookup.h"
#include "platform/os/system_error_text.h"
#include "platform/os/text.h"
#include "support/zip_archive_exception.h"
#include "tools/mvktool/arguments.h"
#include "tools/mvktool/commands.h"
#include "tools/mvktool/reader_text.h"

namespace mvktool {
namespace {

constexpr int kExitEntryFailed = 1;
constexpr int kExitReaderRaised = 2;

constexpr OptionSpec kExtractOptions[] = {{"--overwrite", false}};
constexpr CommandSpec kExtract{"extract", kExtractOptions, 2,
                               "usage: mvktool extract [--overwrite] PACKAGE DIRECTORY\n",
                               "Extracts the package as the viewer does into DIRECTORY, which is made when it does\n"
                               "not exist: every entry by index, flattened to its file name, until the first one\n"
                               "that fails. A package whose version the viewer refuses is extracted all the same,\n"
                               "with a warning. A file that an entry would be written over is never replaced:\n"
                               "nothing at all is extracted then, unless --overwrite is given. A damaged entry is\n"
                               "named, and the file it left is removed.\n"
                               "\n"
                               "  --overwrite  replace the files of DIRECTORY that the package has too\n"
                               "\n"
                               "Exit status: 0 when every entry was extracted; 1 when a file is already there,\n"
                               "the directory cannot be made or an entry cannot be written; 2 when the package\n"
                               "cannot be opened or an entry is damaged; 64 for wrong usage.\n"};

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
  ParsedArguments parsed;
  if (const std::optional<int> done = ParseCommandLine(args, kExtract, parsed)) return *done;
  const bool overwrite = parsed.Has("--overwrite");
  const std::string& package = parsed.operands[0];
  const std::string& folder = parsed.operands[1];
  const std::wstring directory = os::FromNativeName(folder);
  qk_zp::ZipArchive archive;
  try {
    const pkg::OpenedPackage opened =
        pkg::OpenPackage(archive, os::FromNativeName(package), pkg::VersionRule::kAcceptAny);
    if (opened.raised) {
      std::fprintf(stderr, "mvktool: %s: %s\n", package.c_str(), OpeningFailure(*opened.raised).c_str());
      return kExitReaderRaised;
    }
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
    } else {
      std::error_code error;
      std::filesystem::create_directories(std::filesystem::path(folder), error);
      if (error) {
        std::fprintf(stderr, "mvktool: %s: cannot create the directory: %s\n", PrintableText(directory).c_str(),
                     error.message().c_str());
        return kExitEntryFailed;
      }
    }
    const pkg::Extraction extraction = pkg::ExtractEveryEntry(archive, directory);
    const std::string entry = "entry " + std::to_string(extraction.nExtracted) + " \"" +
                              PrintableText(qk_zp::DecodeArchiveText(extraction.strFailedName)) + "\"";
    // What a failed entry left is no file of the package: it goes, and the
    // message says so.
    const bool removed = !extraction.strFailedFile.empty() && os::RemoveFile(extraction.strFailedFile);
    const char* removedText = removed ? " (its file is removed)" : "";
    if (extraction.bEntryFailed) {
      std::string reason = "something of that name is in the way, or its data ends before its stated size";
      if (extraction.dwFileError != 0) reason = os::ToUtf8(os::SystemErrorText(extraction.dwFileError));
      std::fprintf(stderr, "mvktool: %s: cannot extract %s: %s%s\n", package.c_str(), entry.c_str(), reason.c_str(),
                   removedText);
    }
    if (extraction.raised && extraction.bRaisedOnClose) {
      std::fprintf(stderr, "mvktool: %s: damaged: %s\n", package.c_str(), ReaderWords(*extraction.raised).c_str());
    } else if (extraction.raised) {
      std::fprintf(stderr, "mvktool: %s: %s is damaged: %s%s\n", package.c_str(), entry.c_str(),
                   ReaderWords(*extraction.raised).c_str(), removedText);
    }
    if (extraction.raised) return kExitReaderRaised;
    return extraction.bEntryFailed ? kExitEntryFailed : 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "mvktool: %s: %s\n", package.c_str(), e.what());
    return kExitReaderRaised;
  }
}

}  // namespace mvktool

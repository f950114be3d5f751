// mvktool extract: the viewer's extraction of a package into a directory.
// The comment's Encoding key sets the entry-name encoding switch, every
// entry is extracted by index, flattened, with a buffer of 65535 bytes; the
// first entry that fails ends it, and the archive is closed normally.
//
// Exit status: 0 when every entry was extracted; 1 when an entry could not
// be (its index is printed) or the directory cannot be made; 2 when the
// reader raised (its code and text are printed); 64 for wrong usage.

#include <cstdio>
#include <exception>

#include "package/entry_name_encoding.h"
#include "package/package_format.h"
#include "package/zip_archive.h"
#include "platform/os/file_system.h"
#include "platform/os/text.h"
#include "support/zip_archive_exception.h"
#include "tools/mvktool/commands.h"
#include "tools/mvktool/reader_text.h"

namespace mvktool {
namespace {

constexpr DWORD kExtractBufferSize = 65535;
constexpr int kExitEntryFailed = 1;
constexpr int kExitReaderRaised = 2;

std::string EntryName(const qk_zp::ZipArchive& archive, WORD index) {
  qk_zp::EntryHeader entry;
  archive.GetEntryHeader(index, entry);
  return PrintableText(qk_zp::DecodeArchiveText(entry.m_bufName));
}

}  // namespace

int RunExtract(const std::vector<std::string>& args) {
  if (args.size() != 2 || args[0].empty() || args[1].empty()) {
    std::fputs("usage: mvktool extract PACKAGE DIRECTORY\n", stderr);
    return kExitUsage;
  }
  const std::string& package = args[0];
  const std::wstring directory = os::FromUtf8(args[1]);
  qk_zp::ZipArchive archive;
  int failedIndex = -1;
  try {
    archive.Open(os::FromUtf8(package), qk_zp::ZipArchive::kOpenReadOnly, 0);
    // The comment is decoded before its Encoding key applies, as the viewer does.
    qk_zp::ZipArchive::SetEntryNameEncoding(0);
    const pkg::CommentFormat format = pkg::ReadCommentFormat(archive.GetArchiveComment());
    if (!format.VersionAccepted()) {
      std::fprintf(stderr, "mvktool: %s: warning: package format version %d, the viewer refuses it\n",
                   package.c_str(), format.nVersion);
    }
    qk_zp::ZipArchive::SetEntryNameEncoding(format.nEncoding);
    if (!os::IsDirectory(directory) && !qk_zp::ZipArchive::CreateDirectoryPath(directory)) {
      std::fprintf(stderr, "mvktool: %s: cannot create the directory\n", args[1].c_str());
      return kExitEntryFailed;
    }
    const int count = archive.GetEntryCount();
    for (int i = 0; i < count; ++i) {
      if (!archive.ExtractEntry(static_cast<WORD>(i), directory.c_str(), false, nullptr, nullptr, nullptr,
                                kExtractBufferSize)) {
        failedIndex = i;
        std::fprintf(stderr, "mvktool: %s: entry %d (%s) could not be extracted\n", package.c_str(), i,
                     EntryName(archive, static_cast<WORD>(i)).c_str());
        break;
      }
    }
    archive.Close(false);
  } catch (const qk_zp::ZipArchiveException& e) {
    std::fprintf(stderr, "mvktool: %s: the reader raised %s\n", package.c_str(),
                 os::ToUtf8(qk_zp::DescribeZipFailure(e)).c_str());
    return kExitReaderRaised;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "mvktool: %s: %s\n", package.c_str(), e.what());
    return kExitReaderRaised;
  }
  return failedIndex >= 0 ? kExitEntryFailed : 0;
}

}  // namespace mvktool

// mvktool list: the archive comment, then one line per entry as the central
// directory records it, with the name decoded as the viewer decodes it
// (under the comment's Encoding key).

#include <cstdio>
#include <exception>

#include "package/entry_name_encoding.h"
#include "package/package_opening.h"
#include "platform/os/text.h"
#include "support/zip_archive_exception.h"
#include "tools/mvktool/arguments.h"
#include "tools/mvktool/commands.h"
#include "tools/mvktool/reader_text.h"

namespace mvktool {
namespace {

// Prints a package's comment and its entry table to stdout. The package is opened with kAcceptAny,
// so one whose version the viewer refuses is listed like another. A failure to open comes back as
// a value in the result, while a later one arrives as an exception; both end with a message on
// stderr and status 2. Rows are printed as they are read, so those ahead of a damaged record have
// already gone out.
constexpr CommandSpec kList{"list",
                            {},
                            1,
                            "usage: mvktool list PACKAGE\n",
                            "Prints the archive comment, then one line for each entry as the central directory\n"
                            "records it: index, method, compressed and uncompressed size, CRC-32, attributes,\n"
                            "the stored date and time, and the name decoded as the viewer decodes it.\n"
                            "\n"
                            "Exit status: 0 when the package was read; 2 when it cannot be opened or read.\n"};

}  // namespace

int RunList(const std::vector<std::string>& args) {
  ParsedArguments parsed;
  // A value here is a finished exit status, for help or wrong usage. Reading operands[0] below
  // relies on the operand count of 1 stated in kList.
  if (const std::optional<int> done = ParseCommandLine(args, kList, parsed)) return *done;
  const std::string& package = parsed.operands[0];
  qk_zp::ZipArchive archive;
  try {
    const pkg::OpenedPackage opened =
        pkg::OpenPackage(archive, os::FromNativeName(package), pkg::VersionRule::kAcceptAny);
    if (opened.raised) {
      std::fprintf(stderr, "mvktool: %s: %s\n", package.c_str(), OpeningFailure(*opened.raised).c_str());
      return 2;
    }
    std::printf("comment: %s\n", PrintableText(opened.strComment).c_str());
    // The widths repeat those of the row format below, where the date takes 10 characters and the
    // time 8; change both together.
    std::printf("%5s %6s %10s %12s %8s %8s %10s %8s  %s\n", "index", "method", "compressed", "uncompressed", "crc-32",
                "attrs", "date", "time", "name");
    const int count = archive.GetEntryCount();
    for (int i = 0; i < count; ++i) {
      // A date word of 0x5A21 prints as 2025-01-01: 45 years after 1980, month 1, day 1. A time
      // word of 0x6C25 prints as 13:33:10, since its low five bits count steps of two seconds.
      qk_zp::EntryHeader entry;
      archive.GetEntryHeader(static_cast<WORD>(i), entry);
      // The MS-DOS fields as stored, valid calendar values or not.
      std::printf("%5d %6u %10u %12u %08x %08x %04u-%02u-%02u %02u:%02u:%02u  %s\n", i, entry.m_uMethod,
                  entry.m_uComprSize, entry.m_uUncomprSize, entry.m_uCrc32, entry.m_uExternalAttr,
                  1980u + (entry.m_uModDate >> 9), (entry.m_uModDate >> 5) & 0x0Fu, entry.m_uModDate & 0x1Fu,
                  entry.m_uModTime >> 11u, (entry.m_uModTime >> 5) & 0x3Fu, (entry.m_uModTime & 0x1Fu) * 2,
                  PrintableText(qk_zp::DecodeArchiveText(entry.m_bufName)).c_str());
    }
    // Closed inside the try, so that anything raised here still gives status 2.
    archive.Close(false);
  } catch (const qk_zp::ZipArchiveException& e) {
    std::fprintf(stderr, "mvktool: %s: damaged: %s\n", package.c_str(), ReaderWords(e).c_str());
    return 2;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "mvktool: %s: %s\n", package.c_str(), e.what());
    return 2;
  }
  return 0;
}

}  // namespace mvktool

// mvktool pack: makes a package from the files of one directory.
//
// A package is flat (the viewer extracts every entry under its bare file
// name), so the files directly in the directory are its entries and a
// folder inside is refused rather than left out: a package author would
// otherwise get a package that lacks the files they put there.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <system_error>
#include <vector>

#include "content/settings.h"
#include "package/package_format.h"
#include "package/zip_format.h"
#include "platform/os/text.h"
#include "support/path_helpers.h"
#include "tools/mvktool/arguments.h"
#include "tools/mvktool/commands.h"
#include "tools/mvktool/package_writer.h"

namespace fs = std::filesystem;

namespace mvktool {
namespace {

// Turns the command line into a checked list of files and writes them as one package. RunPack has
// the options parsed into PackOptions, checks both paths, lets CollectFiles build the sorted
// entries, and only then takes a PackageWriter through Begin, AddFile for each file and Commit.
// Refused files are reported one by one while the scan goes on, so a single run names them
// together, and the writer is not reached if there was one. The version and encoding stay
// characters because they go into the archive comment as such.
struct PackOptions {
  char cVersion = '2';
  char cEncoding = '1';
  bool bOverwrite = false;
  fs::path directory;
  fs::path package;
};

constexpr OptionSpec kPackOptions[] = {{"--version", true}, {"--encoding", true}, {"--overwrite", false}};
constexpr CommandSpec kPack{"pack", kPackOptions, 2,
                            "usage: mvktool pack [--version N] [--encoding N] [--overwrite] DIRECTORY PACKAGE\n",
                            "Makes a package that the viewer accepts from the files directly in DIRECTORY,\n"
                            "sorted by name, with the comment \"VersionN EncodingN\". A folder inside DIRECTORY\n"
                            "is refused rather than left out, and so are names that the viewer would extract\n"
                            "under another name or onto one file. The package is not written into DIRECTORY,\n"
                            "and a file already at PACKAGE is not replaced unless --overwrite is given.\n"
                            "\n"
                            "  --version N   the format version, one digit (2; the viewer refuses above 2)\n"
                            "  --encoding N  the name encoding, one digit (1, UTF-8; with any other the names\n"
                            "                must be ASCII)\n"
                            "  --overwrite   replace a file that is already at PACKAGE\n"
                            "\n"
                            "Exit status: 0 when the package was written; 1 when a file was refused, a file is\n"
                            "already at PACKAGE or the package could not be written; 64 for wrong usage.\n"};

// The length is tested first, so an empty text never reaches text[0], and "12" is refused as well.
// The caller's digit is changed only on success, which keeps its default intact otherwise.
bool ParseDigit(const std::string& text, char& digit) {
  if (text.size() != 1 || text[0] < '0' || text[0] > '9') return false;
  digit = text[0];
  return true;
}

// The options; a usage status when they are wrong or help was asked for.
std::optional<int> ParseOptions(const std::vector<std::string>& args, PackOptions& options) {
  ParsedArguments parsed;
  if (const std::optional<int> done = ParseCommandLine(args, kPack, parsed)) return done;
  // Each option is paired with the field it fills; a null value means the option was not given,
  // and the field keeps its default.
  for (const auto& [name, digit] :
       {std::pair{"--version", &options.cVersion}, std::pair{"--encoding", &options.cEncoding}}) {
    const std::string* value = parsed.Value(name);
    if (value != nullptr && !ParseDigit(*value, *digit)) {
      std::fprintf(stderr, "mvktool pack: %s takes one digit, not \"%s\"\n%s", name, value->c_str(), kPack.usage);
      return kExitUsage;
    }
  }
  options.bOverwrite = parsed.Has("--overwrite");
  options.directory = os::ToPath(os::FromNativeName(parsed.operands[0]));
  options.package = os::ToPath(os::FromNativeName(parsed.operands[1]));
  return std::nullopt;
}

void Report(const std::string& text) { std::fprintf(stderr, "mvktool pack: %s\n", text.c_str()); }

// The file clock's epoch differs between libraries, so the time is converted to the system clock
// before it is counted in seconds. An unreadable time yields 0 and does not stop the packing.
std::int64_t ModifiedSeconds(const fs::path& file) {
  std::error_code ec;
  const auto written = fs::last_write_time(file, ec);
  if (ec) return 0;
  const auto system = std::chrono::file_clock::to_sys(written);
  return std::chrono::duration_cast<std::chrono::seconds>(system.time_since_epoch()).count();
}

// The entry name of a file, or an empty string (with the reason reported)
// when the viewer could not extract it under that name.
std::string EntryNameOf(const fs::path& file, bool utf8Names) {
  std::string bytes = file.filename().string();
  const std::wstring name = os::FromUtf8(bytes);
  // Bytes that are not valid UTF-8 do not survive the trip to wide text and back, so a difference
  // reveals them.
  if (os::ToUtf8(name) != bytes) {
    Report(file.string() + ": the name is not valid UTF-8");
    return {};
  }
  if (!utf8Names && !std::all_of(bytes.begin(), bytes.end(), [](char c) { return (c & 0x80) == 0; })) {
    Report(file.string() + ": names in the OEM code page (--encoding other than 1) must be ASCII");
    return {};
  }
  // A backslash is an ordinary character in a Linux file name: "dir\a.txt" there is one file, but
  // its last part is "a.txt", so it is refused.
  const std::wstring last = qk_std::GetPathFileName(name);
  if (last != name) {
    Report(file.string() + ": the viewer would extract it as \"" + os::ToUtf8(last) +
           "\" (a backslash or a drive prefix separates folders in entry names)");
    return {};
  }
  const std::optional<std::wstring> flat = pkg::FlatEntryName(name);
  if (!flat) {
    Report(file.string() + ": the viewer would not extract it (a name of only dots and blanks names no file there)");
    return {};
  }
  // A name that flattening alters is refused rather than renamed: "notes.txt." would come out as
  // "notes.txt".
  if (*flat != name) {
    Report(file.string() + ": the viewer would extract it as \"" + os::ToUtf8(*flat) +
           "\" (Windows drops the trailing dots and blanks of a name)");
    return {};
  }
  return bytes;
}

// The files to pack, sorted by name; false when anything is refused.
bool CollectFiles(const PackOptions& options, std::vector<PackageEntrySource>& files) {
  std::error_code ec;
  bool ok = true;
  const bool utf8Names = options.cEncoding - '0' == pkg::kUtf8NamesEncoding;
  std::map<std::wstring, std::string> seen;  // pkg::FlatNameKey -> first name
  // The error_code forms keep the iteration from throwing. A failure to open or advance ends the
  // loop with ec set, and the check after it keeps a partial list from passing as complete.
  for (fs::directory_iterator it(options.directory, ec), end; !ec && it != end; it.increment(ec)) {
    const fs::path& path = it->path();
    std::error_code itemError;
    // Links are followed, so a link to a file is packed as that file. One that leads nowhere is
    // neither a folder nor a regular file and is refused below.
    const fs::file_status status = fs::status(path, itemError);
    if (fs::is_directory(status)) {
      Report(path.string() + " is a folder: a package is flat, put its files directly in " +
             options.directory.string());
      ok = false;
      continue;
    }
    if (!fs::is_regular_file(status)) {
      Report(path.string() + " is not a regular file");
      ok = false;
      continue;
    }
    // Zip's classic size fields have 32 bits: 4294967295 bytes pass, one more does not. A size
    // that cannot be read comes back as the largest value of its type and is refused here too.
    if (fs::file_size(path, itemError) > 0xFFFFFFFFu) {
      Report(path.string() + " is larger than 4 GiB");
      ok = false;
      continue;
    }
    const std::string name = EntryNameOf(path, utf8Names);
    if (name.empty()) {
      ok = false;
      continue;
    }
    // When the key is taken, emplace leaves the earlier element alone, so first->second is the
    // name of the file met before.
    const auto [first, inserted] = seen.emplace(pkg::FlatNameKey(os::FromUtf8(name)), name);
    if (!inserted) {
      Report("\"" + first->second + "\" and \"" + name + "\" would be the same file when extracted");
      ok = false;
      continue;
    }
    PackageEntrySource entry;
    entry.strName = name;
    entry.source = path;
    ToDosDateTime(ModifiedSeconds(path), entry.nDosDate, entry.nDosTime);
    // Only the owner's write bit counts: mode 0644 gives the archive attribute alone, 0444 adds
    // read-only.
    const bool writable = (status.permissions() & fs::perms::owner_write) != fs::perms::none;
    entry.nAttributes = qk_zp::kAttributeArchive | (writable ? 0 : qk_zp::kAttributeReadOnly);
    const bool ascii = std::all_of(name.begin(), name.end(), [](char c) { return (c & 0x80) == 0; });
    // An ASCII name has the same bytes either way and needs no flag. Without UTF-8 names,
    // EntryNameOf has already refused the others.
    entry.nFlags = utf8Names && !ascii ? qk_zp::kFlagUtf8Name : 0;
    files.push_back(entry);
  }
  if (ec) {
    Report("cannot read " + options.directory.string() + ": " + ec.message());
    return false;
  }
  // Directory order is unspecified, so sorting gives the same files the same entry order. The
  // comparison is by bytes: "B.txt" comes before "a.txt".
  std::sort(files.begin(), files.end(),
            [](const PackageEntrySource& a, const PackageEntrySource& b) { return a.strName < b.strName; });
  return ok;
}

// The package must not be written into the directory it is made from: it
// would replace one of the files or become a file of the next pack. Nor
// does it replace a file, unless it was asked to.
bool PackageOutsideDirectory(const PackOptions& options) {
  std::error_code ec;
  if (fs::is_directory(options.package, ec)) {
    Report(options.package.string() + " is a folder");
    return false;
  }
  // Made absolute first, since a bare "out.mvk" has an empty parent path, while its absolute form
  // has the current directory.
  fs::path parent = fs::absolute(options.package, ec).parent_path();
  // Compares the directories themselves, not their spelling, so a relative path or a link to the
  // same folder is caught. A parent that does not exist counts as different.
  if (fs::equivalent(parent, options.directory, ec)) {
    Report("the package " + options.package.string() + " would be written into " + options.directory.string() +
           "; write it outside the folder it is made from");
    return false;
  }
  // The link itself is examined, so even a dangling link at this path counts as something there.
  if (!options.bOverwrite && fs::exists(fs::symlink_status(options.package, ec))) {
    Report(options.package.string() + " is already there; nothing was written (--overwrite replaces it)");
    return false;
  }
  return true;
}

}  // namespace

int RunPack(const std::vector<std::string>& args) {
  PackOptions options;
  if (const std::optional<int> done = ParseOptions(args, options)) return *done;
  std::error_code ec;
  if (!fs::is_directory(options.directory, ec)) {
    Report(options.directory.string() + " is not a folder");
    return 1;
  }
  // Runs after the directory is known to exist, because the comparison of the two folders needs a
  // real one.
  if (!PackageOutsideDirectory(options)) return 1;
  std::vector<PackageEntrySource> files;
  if (!CollectFiles(options, files)) return 1;
  // The entry count in a classic zip end record has 16 bits, and 65535 is its largest value.
  if (files.size() > 65535) {
    Report("a package holds at most 65535 files");
    return 1;
  }
  // The match is exact, letter case included. A missing settings file brings only a warning, and
  // the package is still made.
  const bool hasSettings = std::any_of(files.begin(), files.end(), [](const PackageEntrySource& f) {
    return os::FromUtf8(f.strName) == content::kSettingsFileName;
  });
  if (!hasSettings) Report("warning: there is no PXSettings.xml; the viewer will refuse this package");

  PackageWriter writer(options.package);
  std::string error;
  bool ok = writer.Begin(error);
  // The first failure stops the loop and also skips Commit; its text is in error for the report
  // below.
  for (std::size_t i = 0; ok && i < files.size(); ++i) ok = writer.AddFile(files[i], error);
  // The digits are appended as characters, so the defaults give "Version2 Encoding1".
  const std::string comment = std::string("Version") + options.cVersion + " Encoding" + options.cEncoding;
  if (ok) ok = writer.Commit(comment, error);
  if (!ok) {
    Report(error);
    return 1;
  }
  std::printf("%zu files packed into %s\n", files.size(), options.package.string().c_str());
  return 0;
}

}  // namespace mvktool

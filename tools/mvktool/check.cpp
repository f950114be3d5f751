// mvktool check: says what the viewer would make of a package, with the
// viewer's own reader and format rules: whether it opens it, where its
// extraction would stop, and what comes out differently from what the
// package's author may expect. One line per finding; exit status 0 when the
// viewer would open the package, 1 when it would fail.

#include <algorithm>
#include <cstdio>
#include <exception>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "content/settings.h"
#include "content/settings_report.h"
#include "package/entry_name_encoding.h"
#include "package/entry_name_rules.h"
#include "package/extraction_directory.h"
#include "package/package_opening.h"
#include "package/zip_format.h"
#include "platform/os/text.h"
#include "support/path_helpers.h"
#include "support/zip_archive_exception.h"
#include "tools/mvktool/arguments.h"
#include "tools/mvktool/commands.h"
#include "tools/mvktool/reader_text.h"

namespace mvktool {
namespace {

constexpr DWORD kReadBlock = qk_zp::ZipArchive::kExtractBufferSize;

constexpr CommandSpec kCheck{"check",
                             {},
                             1,
                             "usage: mvktool check PACKAGE\n",
                             "Says what the viewer would make of the package, one finding a line, marked\n"
                             "\"error:\" or \"warning:\" or neither for a note: the format version and the name\n"
                             "encoding, each entry as the extraction would meet it, and the settings as the\n"
                             "viewer would read them. The last line says whether the viewer would open it.\n"
                             "Nothing is written outside a scratch directory of the temporary folder.\n"
                             "\n"
                             "Exit status: 0 when the viewer would open the package; 1 when it would fail;\n"
                             "64 for wrong usage.\n"};

class Findings {
 public:
  explicit Findings(std::string package) : m_strPackage(std::move(package)) {}
  void Error(const std::string& text) {
    Print("error: " + text);
    m_bFailed = true;
  }
  void Warning(const std::string& text) { Print("warning: " + text); }
  void Note(const std::string& text) { Print(text); }
  bool Failed() const { return m_bFailed; }

 private:
  void Print(const std::string& text) const { std::printf("%s: %s\n", m_strPackage.c_str(), text.c_str()); }
  std::string m_strPackage;
  bool m_bFailed = false;
};

std::string Quoted(const std::wstring& text) { return "\"" + os::ToUtf8(text) + "\""; }

// The digit of a key written with a separator before it ("Version=3",
// "Encoding 1"), which the viewer does not see: it reads the separator.
std::optional<wchar_t> DigitBehindSeparator(std::wstring_view comment, std::wstring_view key) {
  const std::size_t at = comment.find(key);
  if (at == std::wstring_view::npos) return std::nullopt;
  const std::size_t valueAt = at + key.size();
  std::size_t i = valueAt;
  while (i < comment.size() && i < valueAt + 3 && (comment[i] == L'=' || comment[i] == L' ' || comment[i] == L':')) {
    ++i;
  }
  if (i == valueAt || i >= comment.size() || comment[i] < L'0' || comment[i] > L'9') return std::nullopt;
  return comment[i];
}

// The comment's keys as the opening sequence reads them.
void CheckComment(const std::wstring& comment, const pkg::CommentFormat& format, Findings& findings) {
  if (format.bEmpty) {
    findings.Note("the comment is empty: no version test, entry names in the OEM code page");
    return;
  }
  if (!format.version) {
    findings.Note("no Version key: read as version 0");
  } else if (!format.VersionAccepted()) {
    findings.Error("Version" + os::ToUtf8(*format.version) + ": newer than the viewer reads (up to version " +
                   std::to_string(pkg::kMaxPackageVersion) + "), so it refuses the package");
  } else {
    findings.Note("version " + std::to_string(format.nVersion));
  }
  if (const auto hidden = DigitBehindSeparator(comment, pkg::kVersionKey)) {
    findings.Warning(
        "Version is written with a separator: the viewer reads only the character right after the "
        "key, " +
        Quoted(*format.version) + ", as version 0, not " + std::string(1, char(*hidden)));
  }
  if (format.Utf8Names()) {
    findings.Note("entry names in UTF-8");
  } else {
    const std::string key = format.encoding ? "Encoding" + os::ToUtf8(*format.encoding) : "no Encoding key";
    findings.Note(key + ": entry names in the OEM code page");
  }
  if (const auto hidden = DigitBehindSeparator(comment, pkg::kEncodingKey)) {
    findings.Warning(
        "Encoding is written with a separator: the viewer reads only the character right after the "
        "key, " +
        Quoted(*format.encoding) + ", as 0, not " + std::string(1, char(*hidden)));
  }
}

// What is at a flat name after the entries so far.
struct FlatTarget {
  int nIndex;
  std::wstring strName;
  bool bDirectory;
  bool bReadOnly;
};
using FlatTargets = std::map<std::wstring, FlatTarget>;  // by pkg::FlatNameKey

bool IsAscii(const std::string& bytes) {
  return std::all_of(bytes.begin(), bytes.end(), [](char c) { return (static_cast<unsigned char>(c) & 0x80) == 0; });
}

// Reads the entry's data to its end as the extraction does, writing nothing:
// damaged data and a wrong CRC-32 or data descriptor show here.
bool CheckEntryData(qk_zp::ZipArchive& archive, const std::wstring& package, WORD index, std::vector<BYTE>& buffer,
                    std::string& problem) {
  try {
    if (!archive.OpenEntry(index)) return true;
    while (archive.ReadEntry(buffer.data(), kReadBlock) == kReadBlock) {
    }
    if (archive.CloseEntry() == 1) return true;
    problem = "the data ends before its stated size";
  } catch (const qk_zp::ZipArchiveException& e) {
    problem = "the data is damaged: " + ReaderWords(e);
    try {
      archive.CloseEntry(nullptr, true);
    } catch (const qk_zp::ZipArchiveException&) {
      // The entry was not open any more, or its data descriptor (checked
      // even now) disagrees and keeps it open. Then only a fresh open lets
      // the later entries be judged on their own; it opened before, so it
      // opens again.
      archive.Close(true);
      archive.Open(package, qk_zp::ZipArchive::kOpenReadOnly, 0);
    }
  }
  return false;
}

// Where a later entry meets an earlier one at a name that Windows takes for
// the same. Returns the error that makes its extraction fail, or an empty
// text.
std::string CheckCollision(const FlatTarget& before, const FlatTarget& entry, const std::wstring& entryName,
                           Findings& findings) {
  const std::string both = "entries " + std::to_string(before.nIndex) + " and " + std::to_string(entry.nIndex) + " " +
                           Quoted(entryName) + " are one file " + Quoted(before.strName) +
                           " as Windows compares names (letter case, trailing dots and blanks do not count)";
  if (before.bDirectory && !entry.bDirectory) return both + ": a file cannot replace the directory";
  if (!before.bDirectory && entry.bDirectory) {
    findings.Warning(both + ": no directory is made, the file of entry " + std::to_string(before.nIndex) + " stays");
  } else if (!entry.bDirectory && before.bReadOnly) {
    return both + ": the file of entry " + std::to_string(before.nIndex) + " is read-only and cannot be replaced";
  } else if (!entry.bDirectory) {
    findings.Warning(both + ": it keeps the name of entry " + std::to_string(before.nIndex) +
                     " and gets the content of entry " + std::to_string(entry.nIndex));
  }
  return {};
}

// The last component of a name without the separator that ends a directory
// entry's name.
std::wstring LastComponent(const std::wstring& name) {
  std::wstring last = qk_std::GetPathFileName(name);
  while (!last.empty() && qk_zp::IsNameSeparator(last.back())) last.pop_back();
  return last;
}

// One entry as the viewer extracts it: its name flattened, the collision it
// makes, method, encryption and data. Returns false when its extraction
// would fail.
bool CheckEntry(qk_zp::ZipArchive& archive, const std::wstring& package, WORD index, bool utf8Names,
                FlatTargets& targets, std::vector<BYTE>& buffer, Findings& findings) {
  qk_zp::EntryHeader header;
  archive.GetEntryHeader(index, header);
  const std::wstring name = qk_zp::DecodeArchiveText(header.m_bufName);
  const std::string where = "entry " + std::to_string(index) + " " + Quoted(name) + ": ";
  if (!utf8Names && (header.m_uFlag & qk_zp::kFlagUtf8Name) != 0) {
    findings.Warning(where +
                     "flagged as a UTF-8 name, but the viewer reads it in the OEM code page, as the "
                     "comment does not declare Encoding1");
  } else if (!utf8Names && !IsAscii(header.m_bufName)) {
    findings.Warning(where +
                     "a name beyond ASCII in the OEM code page comes out differently on machines with "
                     "other code pages");
  }

  const std::optional<std::wstring> flat = pkg::FlatEntryName(name);
  const bool directory = archive.IsEntryDirectory(index);
  std::string problem;
  if (!flat && directory) {
    findings.Note(where + "a directory entry of the extraction directory itself: nothing is made");
  } else if (!flat) {
    problem =
        "the name has no usable last component (empty, \".\" or \"..\" once trailing dots and blanks go), "
        "so it is not extracted";
  } else if (!directory && (name.back() == L'\\' || name.back() == L'/')) {
    problem =
        "the name ends with a separator but the entry lacks the directory attribute 0x10: it is taken "
        "for a file and cannot be written";
  } else if (!directory && !pkg::IsSupportedMethod(header.m_uMethod)) {
    problem = "compression method " + std::to_string(header.m_uMethod) + " is not supported (only 0 and 8)";
  } else if (!directory && header.IsEncrypted()) {
    problem = "the entry is encrypted, and the viewer has no password";
  }
  if (flat && *flat != LastComponent(name)) {
    findings.Warning(where + "Windows drops the trailing dots and blanks of a name: it is extracted as " +
                     Quoted(*flat));
  }
  if (flat) {
    const FlatTarget entry{index, *flat, directory, (header.m_uExternalAttr & qk_zp::kAttributeReadOnly) != 0};
    const std::wstring key = pkg::FlatNameKey(*flat);
    const auto before = targets.find(key);
    if (before == targets.end()) {
      targets.emplace(key, entry);
    } else {
      const std::string collision = CheckCollision(before->second, entry, name, findings);
      if (problem.empty()) problem = collision;
      if (collision.empty() && !before->second.bDirectory && !directory) {
        // The later content under the earlier name.
        before->second.nIndex = entry.nIndex;
        before->second.bReadOnly = entry.bReadOnly;
      }
    }
  }
  if (problem.empty() && !directory) CheckEntryData(archive, package, index, buffer, problem);
  if (problem.empty()) return true;
  findings.Error(where + problem);
  return false;
}

// The settings as the viewer's own reader takes them: the document alone is
// extracted into a fresh directory of the viewer's kind, read there against
// the package's file names, and the directory removed again.
void CheckSettingsValues(qk_zp::ZipArchive& archive, const FlatTarget& settings, const FlatTargets& targets,
                         Findings& findings) {
  const pkg::ExtractionDirectory directory = pkg::CreateExtractionDirectory();
  if (!directory.Created()) {
    findings.Warning("the settings values are not checked: no directory can be made in the temporary folder");
    return;
  }
  bool extracted = false;
  try {
    extracted = archive.ExtractEntry(static_cast<WORD>(settings.nIndex), directory.strDirectory.c_str(), false, nullptr,
                                     nullptr, nullptr, kReadBlock);
  } catch (const qk_zp::ZipArchiveException&) {
    // Reported with the entry already.
  }
  if (extracted) {
    std::vector<std::wstring> files;
    for (const auto& [key, target] : targets) {
      if (!target.bDirectory) files.push_back(target.strName);
    }
    const content::SettingsReport report = content::InspectSettings(directory.strDirectory, files);
    for (const content::ReportLine& line : content::DescribeSettings(report)) {
      const std::string text = "settings: " + os::ToUtf8(line.text);
      switch (line.kind) {
        case content::ReportLine::Kind::kValue:
          findings.Note(text);
          break;
        case content::ReportLine::Kind::kWarning:
          findings.Warning(text);
          break;
        case content::ReportLine::Kind::kError:
          findings.Error(text + ": the viewer cannot read the settings");
          break;
      }
    }
  }
  pkg::RemoveDirectoryTree(directory.strDirectory);
}

// The settings document the viewer reads from the extraction directory.
// Precondition: the archive is open.
void CheckSettings(qk_zp::ZipArchive& archive, const FlatTargets& targets, Findings& findings) {
  const std::wstring settings(content::kSettingsFileName);
  const auto found = targets.find(pkg::FlatNameKey(settings));
  if (found == targets.end()) {
    findings.Error("there is no " + os::ToUtf8(settings) + ": the viewer cannot read the settings");
  } else if (found->second.bDirectory) {
    findings.Error("entry " + std::to_string(found->second.nIndex) + " makes " + os::ToUtf8(settings) +
                   " a directory, not the settings document");
  } else {
    if (found->second.strName != settings) {
      findings.Warning("the settings document is the file " + Quoted(found->second.strName) +
                       " only as Windows "
                       "compares names (letter case, trailing dots and blanks do not count): the viewer finds it, "
                       "a program that compares names exactly would not");
    }
    CheckSettingsValues(archive, found->second, targets, findings);
  }
}

}  // namespace

int RunCheck(const std::vector<std::string>& args) {
  ParsedArguments parsed;
  if (const std::optional<int> done = ParseCommandLine(args, kCheck, parsed)) return *done;
  const std::string& packageName = parsed.operands[0];
  Findings findings(packageName);
  qk_zp::ZipArchive archive;
  int firstFailure = -1;
  try {
    const std::wstring package = os::FromNativeName(packageName);
    const pkg::OpenedPackage opened = pkg::OpenPackage(archive, package, pkg::VersionRule::kAcceptAny);
    if (opened.raised) throw *opened.raised;
    CheckComment(opened.strComment, opened.format, findings);
    const bool utf8Names = opened.format.Utf8Names();
    const int count = archive.GetEntryCount();
    findings.Note(std::to_string(count) + (count == 1 ? " entry" : " entries"));
    FlatTargets targets;
    std::vector<BYTE> buffer(kReadBlock);
    for (int i = 0; i < count; ++i) {
      if (!CheckEntry(archive, package, static_cast<WORD>(i), utf8Names, targets, buffer, findings) &&
          firstFailure < 0) {
        firstFailure = i;
      }
    }
    CheckSettings(archive, targets, findings);
    archive.Close(false);
  } catch (const qk_zp::ZipArchiveException& e) {
    archive.Close(true);
    findings.Error("the package cannot be opened as the viewer opens it: " + OpeningFailure(e));
  } catch (const std::exception& e) {
    archive.Close(true);
    findings.Error(std::string("the package cannot be read: ") + e.what());
  }
  if (firstFailure >= 0) {
    findings.Note("the extraction stops at entry " + std::to_string(firstFailure) + "; later entries are not tried");
  }
  findings.Note(findings.Failed() ? "the viewer would not open this package" : "the viewer would open this package");
  return findings.Failed() ? 1 : 0;
}

}  // namespace mvktool

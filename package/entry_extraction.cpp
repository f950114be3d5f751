// Writing one entry to disk: the target path, directory entries, the copy
// loop, and the file-system helpers it uses.

#include <algorithm>
#include <cerrno>
#include <string_view>
#include <vector>

#include "package/dos_date_time.h"
#include "package/entry_name_encoding.h"
#include "package/entry_name_rules.h"
#include "package/package_format.h"
#include "package/write_behind.h"
#include "package/zip_archive.h"
#include "package/zip_raise.h"
#include "platform/os/file_system.h"
#include "platform/os/name_lookup.h"
#include "platform/os/system_error_text.h"
#include "platform/os/target_file.h"
#include "platform/os/text.h"
#include "support/path_helpers.h"

namespace qk_zp {
namespace {

// The stored folders of a name, each component checked; a trailing
// separator is kept (it marks a directory).
bool KeptPath(const std::wstring& name, std::wstring& relative) {
  std::size_t start = 0;
  while (start < name.size()) {
    std::size_t end = start;
    while (end < name.size() && !IsNameSeparator(name[end])) ++end;
    const std::wstring_view component(name.data() + start, end - start);
    if (!component.empty()) {
      if (!IsUsableNameComponent(component)) return false;
      if (!relative.empty()) relative += os::kPathSeparator;
      relative += component;
    }
    start = end + 1;
  }
  if (relative.empty()) return false;
  if (IsNameSeparator(name.back())) relative += os::kPathSeparator;
  return true;
}

// The directory without its trailing separators and blanks, then one
// separator.
std::wstring TargetFolder(const wchar_t* directory) {
  std::wstring folder(WithoutTrailingSeparators(directory));
  folder += os::kPathSeparator;
  return folder;
}

}  // namespace

std::optional<std::wstring> ZipArchive::TargetPath(const std::wstring& name, const wchar_t* directory, bool keepPath,
                                                   bool onlyNewNames, bool* met) {
  std::wstring target = TargetFolder(directory);
  if (keepPath) {
    std::wstring relative;
    if (!KeptPath(name, relative)) return std::nullopt;
    return target + relative;
  }
  // Only the last component is used, so the target always lies directly
  // inside the directory.
  const std::optional<std::wstring> flat = pkg::FlatEntryName(name);
  if (!flat) return std::nullopt;
  if (!m_pTargetNames) m_pTargetNames = std::make_unique<os::FolderNames>();
  m_pTargetNames->Use(std::wstring(WithoutTrailingSeparators(directory)));
  if (onlyNewNames) {
    const std::optional<std::wstring> fresh = m_pTargetNames->NameIfNew(*flat);
    if (!fresh) {
      *met = true;
      return std::nullopt;
    }
    target += *fresh;
  } else {
    target += m_pTargetNames->NameFor(*flat);
  }
  // A file entry whose name ends with a separator keeps it, and so cannot
  // be created.
  if (IsNameSeparator(name.back())) target += os::kPathSeparator;
  return target;
}

bool ZipArchive::ExtractEntry(WORD index, const wchar_t* directory, bool keepPath, const wchar_t* newName,
                              ExtractProgress progress, void* progressData, DWORD bufferSize) {
  m_dwLastFileError = 0;
  m_strLastTargetFile.clear();
  if (bufferSize == 0 || !directory) return false;
  return GuardAllocation([&]() -> bool {
    EntryHeader header;  // stays a fresh record, with an empty name, for an index out of range
    GetEntryHeader(index, header);
    const std::wstring name = newName ? std::wstring(newName) : DecodeArchiveText(header.m_bufName);
    const bool isDirectory = IsEntryDirectory(index);
    const std::optional<std::wstring> target = TargetPath(name, directory, keepPath, false, nullptr);
    // A directory entry of no name of its own ("./", "a/./") names the
    // directory itself, which exists: nothing to do.
    if (!target) return isDirectory && !keepPath;
    if (isDirectory) {
      // Both results are ignored: a directory entry never fails.
      CreateDirectoryPath(*target);
      os::SetFileAttributes(*target, header.m_uExternalAttr);
      return true;
    }
    return ExtractFile(index, *target, progress, progressData, bufferSize);
  });
}

ZipArchive::FlatEntryPlan ZipArchive::PlanFlatEntry(WORD index, const wchar_t* directory) {
  return GuardAllocation([&] {
    FlatEntryPlan plan;
    EntryHeader header;
    GetEntryHeader(index, header);
    const bool isDirectory = IsEntryDirectory(index);
    bool met = false;
    std::optional<std::wstring> target = TargetPath(DecodeArchiveText(header.m_bufName), directory, false, true, &met);
    if (met) {
      plan.kind = FlatEntryPlan::Kind::kInOrder;
      return plan;
    }
    if (!target) {
      plan.bResult = isDirectory;
      return plan;
    }
    plan.strTarget = std::move(*target);
    plan.fields = header;
    if (isDirectory) {
      plan.kind = FlatEntryPlan::Kind::kDirectory;
      return plan;
    }
    if (m_nOpenEntry >= 0) Raise(kCodeEntryOpen);
    plan.kind = FlatEntryPlan::Kind::kFile;
    plan.uDataStart = LocateEntryData(index);
    m_bufLocalExtra.clear();
    return plan;
  });
}

ZipArchive::ExtractionWork ZipArchive::GetExtractionWork() const {
  ExtractionWork work;
  if (IsClosed()) return work;
  for (std::size_t i = 0; i < m_entries.size(); ++i) {
    const EntryFields& entry = m_entries[i];
    if (entry.IsDirectory()) continue;
    ++work.nFiles;
    work.uBytes += entry.m_uUncomprSize;
    work.uLargest = std::max<std::uint64_t>(work.uLargest, entry.m_uUncomprSize);
  }
  return work;
}

void ZipArchive::ForgetTargetNames() {
  if (m_pTargetNames) m_pTargetNames->Forget();
}

void ZipArchive::SetWriteBehind(bool on) { m_bWriteBehind = on; }

bool ZipArchive::ExtractFile(WORD index, const std::wstring& target, ExtractProgress progress, void* progressData,
                             DWORD bufferSize) {
  if (!OpenEntryChecked(index)) return false;
  os::TargetFile file;
  if (!file.Create(target)) {
    // The folder is made only when creating the file fails: it is the
    // extraction directory, which exists, for every flattened entry, and
    // looking for it each time would cost a system call per entry.
    CreateDirectoryPath(qk_std::GetPathDirectory(target));
    if (!file.Create(target)) {
      // EEXIST only says that something was in the way (a read-only file).
      const DWORD error = os::LastSystemError();
      m_dwLastFileError = error == EEXIST ? 0 : error;
      return false;  // the entry stays open
    }
  }
  m_strLastTargetFile = target;
  if (bufferSize > m_uExtractBufferSize) {
    m_pExtractBuffer.reset();
    m_pExtractBuffer = std::make_unique_for_overwrite<BYTE[]>(bufferSize);
    m_uExtractBufferSize = bufferSize;
  }
  EntryFileOptions options;
  options.pBuffer = m_pExtractBuffer.get();
  options.uBufferSize = bufferSize;
  options.progress = progress;
  options.progressData = progressData;
  if (m_bWriteBehind && !progress && m_entries[index].m_uUncomprSize >= kWriteBehindFrom) {
    if (!m_pWriteBehind) m_pWriteBehind = std::make_unique<WriteBehind>();
    options.pWriteBehind = m_pWriteBehind.get();
  }
  const EntryFileResult written = WriteEntryData(m_reader, m_entries[index], file, target, options);
  DropOpenEntry();
  if (written.bWriteFailed) {
    m_dwLastFileError = written.dwError;
    m_strLastTargetFile.clear();  // removed
  }
  return written.Extracted();
}

bool ZipArchive::CreateDirectoryPath(const std::wstring& path) {
  return GuardAllocation([&] {
    // Climb to the first level that exists (or a root), then create the
    // missing levels from the top down.
    std::vector<std::wstring> missing;
    std::wstring current(WithoutTrailingSeparators(path));
    for (;;) {
      std::wstring parent = qk_std::GetPathDirectory(current);
      if (parent == current || os::IsDirectory(current)) break;
      missing.push_back(std::move(current));
      current.assign(WithoutTrailingSeparators(parent));
    }
    for (auto level = missing.rbegin(); level != missing.rend(); ++level) {
      if (!os::CreateDirectory(*level)) return false;
    }
    return true;
  });
}

void ZipArchive::SetFileTimes(const std::wstring& path, WORD dosDate, WORD dosTime) {
  std::int64_t seconds = 0;
  if (DosDateTimeToSeconds(dosDate, dosTime, seconds)) os::SetFileTimes(path, seconds);
}

}  // namespace qk_zp

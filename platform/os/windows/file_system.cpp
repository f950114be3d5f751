/*
 * Each function here works on one file-system entry named by path and keeps nothing between calls;
 * any failure comes back as false. Changing attributes and removing a directory first read the
 * entry's own attributes and refuse a reparse point, while SetFileTimes opens such an entry itself
 * and stamps it.
 */
#include "platform/os/file_system.h"

#include "platform/os/windows/windows_api.h"

namespace os {
namespace {

constexpr DWORD kNoAttributes = INVALID_FILE_ATTRIBUTES;

bool IsLink(DWORD attributes) { return (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0; }

}  // namespace

bool IsDirectory(const std::wstring& path) {
  const DWORD attributes = ::GetFileAttributesW(windows::ApiPath(path));
  // INVALID_FILE_ATTRIBUTES has all bits set, so without the first test a missing path would pass
  // as a directory.
  return attributes != kNoAttributes && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// Makes the last component only: false when the parent is missing or the name is already taken.
bool CreateDirectory(const std::wstring& path) { return ::CreateDirectoryW(windows::ApiPath(path), nullptr) != 0; }

bool SetFileAttributes(const std::wstring& path, std::uint32_t attributes) {
  std::wstring target = path;
  // Noted before the separators are stripped: "a.txt\" is looked up as "a.txt", then refused below
  // if that is a file.
  const bool namesDirectory = !target.empty() && (target.back() == L'\\' || target.back() == L'/');
  while (target.size() > 1 && (target.back() == L'\\' || target.back() == L'/')) target.pop_back();
  const DWORD current = ::GetFileAttributesW(windows::ApiPath(target));
  if (current == kNoAttributes || IsLink(current)) return false;
  const bool isDirectory = (current & FILE_ATTRIBUTE_DIRECTORY) != 0;
  if (namesDirectory && !isDirectory) return false;
  return ::SetFileAttributesW(windows::ApiPath(target), windows::SettableAttributes(attributes)) != 0;
}

// False for a directory or a read-only file; a symbolic link is deleted itself, its target stays.
bool RemoveFile(const std::wstring& path) { return ::DeleteFileW(windows::ApiPath(path)) != 0; }

bool RemoveEmptyDirectory(const std::wstring& path) {
  std::wstring target = path;
  while (target.size() > 1 && (target.back() == L'\\' || target.back() == L'/')) target.pop_back();
  // RemoveDirectoryW would remove a junction or a link to a directory
  // itself: neither is a directory here.
  const DWORD current = ::GetFileAttributesW(windows::ApiPath(target));
  if (current == kNoAttributes || !(current & FILE_ATTRIBUTE_DIRECTORY) || IsLink(current)) return false;
  // The system refuses a directory that still has entries, so no contents are lost.
  return ::RemoveDirectoryW(windows::ApiPath(target)) != 0;
}

bool SetFileTimes(const std::wstring& path, std::int64_t lastWriteSeconds) {
  // The link itself, never what it points to; a directory too.
  const HANDLE file = ::CreateFileW(windows::ApiPath(path), FILE_WRITE_ATTRIBUTES,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                    FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  FILETIME now;
  ::GetSystemTimeAsFileTime(&now);
  const FILETIME lastWrite = windows::FileTimeOfSeconds(lastWriteSeconds);
  // The null creation time leaves that one unchanged; last access becomes the current time.
  const bool set = ::SetFileTime(file, nullptr, &now, &lastWrite) != 0;
  ::CloseHandle(file);
  return set;
}

}  // namespace os

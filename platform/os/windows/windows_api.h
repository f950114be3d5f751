#pragma once
// <windows.h> for the Windows sources of platform/os, included after the
// interface's own headers: its macros for the A/W pairs would otherwise
// rename the interface's functions of the same name (os::CreateDirectory,
// os::SetFileAttributes, os::OemToAnsi) in one file and not in another.

#include <windows.h>

#undef CreateDirectory
#undef SetFileAttributes
#undef OemToAnsi

#include <cstdint>
#include <string>

namespace os::windows {

// The path for the wide file API: the core's own separator is the
// system's, and the path goes as it is.
inline const wchar_t* ApiPath(const std::wstring& path) { return path.c_str(); }

// 100-nanosecond intervals from 1601-01-01 to 1970-01-01, both UTC.
inline constexpr std::int64_t kFileTimeOfEpoch = 116444736000000000LL;

inline FILETIME FileTimeOfSeconds(std::int64_t seconds) {
  const auto ticks = static_cast<std::uint64_t>(seconds * 10000000LL + kFileTimeOfEpoch);
  FILETIME time;
  time.dwLowDateTime = static_cast<DWORD>(ticks & 0xFFFFFFFFu);
  time.dwHighDateTime = static_cast<DWORD>(ticks >> 32);
  return time;
}

// The MS-DOS attributes that a file or directory takes from an archive:
// read-only, hidden, system, archive. The other bits of an entry's
// attributes (the directory bit, a Unix mode in the upper half) are no
// attributes of the Windows file system, and none of them is set from a
// package.
inline DWORD SettableAttributes(std::uint32_t attributes) {
  const DWORD settable =
      attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE);
  return settable != 0 ? settable : FILE_ATTRIBUTE_NORMAL;
}

}  // namespace os::windows

namespace os::windows {

// The path of what a handle holds, as the system names it now (without its
// \\?\ prefix); empty when it cannot be told.
inline std::wstring PathOfHandle(HANDLE handle) {
  std::wstring path(MAX_PATH, L'\0');
  DWORD length = ::GetFinalPathNameByHandleW(handle, path.data(), static_cast<DWORD>(path.size()), 0);
  if (length >= path.size()) {
    path.resize(length + 1);
    length = ::GetFinalPathNameByHandleW(handle, path.data(), static_cast<DWORD>(path.size()), 0);
  }
  if (length == 0 || length >= path.size()) return {};
  path.resize(length);
  if (path.starts_with(L"\\\\?\\UNC\\")) return L"\\\\" + path.substr(8);
  if (path.starts_with(L"\\\\?\\")) path.erase(0, 4);
  return path;
}

}  // namespace os::windows

#include "platform/os/target_file.h"

#include "platform/os/windows/windows_api.h"

namespace os {
namespace {

HANDLE HandleOf(int value) { return LongToHandle(value); }

// Attributes that keep a file from being replaced, as creating over it with
// CREATE_ALWAYS and FILE_ATTRIBUTE_NORMAL refuses: read-only, and hidden or
// system without being asked for; and anything that is not a plain file.
constexpr DWORD kRefusedAttributes = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                                     FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DEVICE;

// The access the file is written with, its times and attributes set with.
constexpr DWORD kAccess = GENERIC_WRITE | FILE_READ_ATTRIBUTES | FILE_WRITE_ATTRIBUTES;

// An existing file at the path, reopened without following a link, then
// accepted only as a plain file that may be replaced, and emptied.
HANDLE OpenExisting(const std::wstring& path) {
  const HANDLE file = ::CreateFileW(windows::ApiPath(path), kAccess, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                    FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (file == INVALID_HANDLE_VALUE) return file;
  BY_HANDLE_FILE_INFORMATION info;
  const bool replaceable = ::GetFileType(file) == FILE_TYPE_DISK && ::GetFileInformationByHandle(file, &info) &&
                           (info.dwFileAttributes & kRefusedAttributes) == 0;
  if (!replaceable || !::SetEndOfFile(file)) {
    ::CloseHandle(file);
    ::SetLastError(ERROR_ACCESS_DENIED);
    return INVALID_HANDLE_VALUE;
  }
  return file;
}

}  // namespace

TargetFile::~TargetFile() {
  if (IsOpen()) ::CloseHandle(HandleOf(m_nFd));
}

bool TargetFile::Create(const std::wstring& path) {
  if (IsOpen()) Close();
  if (!path.empty() && (path.back() == L'\\' || path.back() == L'/')) {
    ::SetLastError(ERROR_INVALID_NAME);
    return false;
  }
  // A fresh name, the common case, costs one call; CREATE_NEW with the
  // link flag also refuses a link, dangling or not, so that it is handled
  // below. The handle is not inherited by a child process.
  HANDLE file = ::CreateFileW(windows::ApiPath(path), kAccess, FILE_SHARE_READ, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (file == INVALID_HANDLE_VALUE && ::GetLastError() == ERROR_FILE_EXISTS) file = OpenExisting(path);
  if (file == INVALID_HANDLE_VALUE) return false;
  m_nFd = HandleToLong(file);
  return true;
}

bool TargetFile::Write(const void* data, std::size_t size) {
  const auto* bytes = static_cast<const char*>(data);
  while (size > 0) {
    const DWORD ask = size > 0x40000000u ? 0x40000000u : static_cast<DWORD>(size);
    DWORD written = 0;
    if (!::WriteFile(HandleOf(m_nFd), bytes, ask, &written, nullptr) || written == 0) return false;
    bytes += written;
    size -= written;
  }
  return true;
}

bool TargetFile::SetTimes(std::int64_t lastWriteSeconds) {
  FILETIME now;
  ::GetSystemTimeAsFileTime(&now);
  const FILETIME lastWrite = windows::FileTimeOfSeconds(lastWriteSeconds);
  return ::SetFileTime(HandleOf(m_nFd), nullptr, &now, &lastWrite) != 0;
}

bool TargetFile::SetAttributes(std::uint32_t attributes) {
  FILE_BASIC_INFO info = {};  // zero times stay as they are
  info.FileAttributes = windows::SettableAttributes(attributes);
  return ::SetFileInformationByHandle(HandleOf(m_nFd), FileBasicInfo, &info, sizeof info) != 0;
}

bool TargetFile::Close() {
  if (!IsOpen()) return true;
  const bool closed = ::CloseHandle(HandleOf(m_nFd)) != 0;
  m_nFd = -1;
  return closed;
}

}  // namespace os

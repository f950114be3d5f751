#include "platform/os/read_only_file.h"

#include "platform/os/text.h"
#include "platform/os/windows/windows_api.h"

namespace os {
namespace {

// A handle that is not a disk file with a length, or (when links are not
// followed) one that is a link itself, is refused: closed, and the reason
// set as the last error.
HANDLE Refused(HANDLE file, DWORD error) {
  ::CloseHandle(file);
  ::SetLastError(error);
  return INVALID_HANDLE_VALUE;
}

}  // namespace

ReadOnlyFile::~ReadOnlyFile() { Close(); }

ReadOnlyFile::ReadOnlyFile(ReadOnlyFile&& other) noexcept : m_uLength(other.m_uLength), m_uLinks(other.m_uLinks) {
  m_nFd = other.TakeDescriptor();
}

bool ReadOnlyFile::Open(const std::wstring& path) {
  Close();
  // Not inherited by a child process; others may read and write the file
  // meanwhile, as they could while the original had it open. A directory
  // cannot be opened so: the system says ERROR_ACCESS_DENIED.
  HANDLE file =
      ::CreateFileW(windows::ApiPath(path), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  LARGE_INTEGER size{};
  if (file != INVALID_HANDLE_VALUE && (::GetFileType(file) != FILE_TYPE_DISK || !::GetFileSizeEx(file, &size))) {
    file = Refused(file, ERROR_NOT_SUPPORTED);  // a pipe, a console or a device
  }
  if (file == INVALID_HANDLE_VALUE) return false;
  m_nFd = HandleToLong(file);
  m_uLength = static_cast<std::uint64_t>(size.QuadPart);
  return true;
}

bool ReadOnlyFile::OpenInFolder(const Folder& folder, const std::string& name) {
  Close();
  const std::wstring wideName = FromNativeName(name);
  if (wideName.empty() || wideName.find_first_of(L"\\/:") != std::wstring::npos) {
    ::SetLastError(ERROR_INVALID_NAME);
    return false;
  }
  // The folder's path as it is now: a held folder cannot be moved.
  const std::wstring path = windows::PathOfHandle(LongToHandle(folder.Descriptor())) + L"\\" + wideName;
  // The entry itself, never what a link there points to.
  const HANDLE file =
      ::CreateFileW(windows::ApiPath(path), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  BY_HANDLE_FILE_INFORMATION info;
  if (!::GetFileInformationByHandle(file, &info) || (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
    Refused(file, ERROR_NOT_SUPPORTED);
    return false;
  }
  ::CloseHandle(file);
  return Open(path);
}

int ReadOnlyFile::TakeDescriptor() {
  const int handle = m_nFd;
  m_nFd = -1;
  m_uLength = 0;
  m_uLinks = 0;
  return handle;
}

void ReadOnlyFile::Close() {
  if (IsOpen()) ::CloseHandle(LongToHandle(m_nFd));
  m_nFd = -1;
  m_uLength = 0;
}

std::size_t ReadOnlyFile::ReadAt(std::uint64_t offset, void* buffer, std::size_t size) const {
  if (!IsOpen()) return 0;
  auto* out = static_cast<char*>(buffer);
  std::size_t done = 0;
  while (done < size) {
    const std::uint64_t at = offset + done;
    OVERLAPPED where = {};
    where.Offset = static_cast<DWORD>(at & 0xFFFFFFFFu);
    where.OffsetHigh = static_cast<DWORD>(at >> 32);
    const std::size_t left = size - done;
    const DWORD ask = left > 0x40000000u ? 0x40000000u : static_cast<DWORD>(left);
    DWORD got = 0;
    if (!::ReadFile(LongToHandle(m_nFd), out + done, ask, &got, &where) || got == 0) break;
    done += got;
  }
  return done;
}

}  // namespace os

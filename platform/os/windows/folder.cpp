#include "platform/os/folder.h"

#include "platform/os/text.h"
#include "platform/os/windows/windows_api.h"

// On Windows a folder held open is a handle of the directory; names in it
// are reached by the path the system gives that handle now, wherever the
// folder has been moved.

namespace os {

std::shared_ptr<const Folder> Folder::Open(const std::string& path) {
  std::wstring bare = FromNativeName(path);
  while (bare.size() > 3 && (bare.back() == L'\\' || bare.back() == L'/')) bare.pop_back();
  // The directory itself, never what a link at its name points to.
  const HANDLE handle = ::CreateFileW(windows::ApiPath(bare), FILE_LIST_DIRECTORY | FILE_READ_ATTRIBUTES,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                      FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return nullptr;
  BY_HANDLE_FILE_INFORMATION info;
  if (!::GetFileInformationByHandle(handle, &info) || !(info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ||
      (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
    ::CloseHandle(handle);
    ::SetLastError(ERROR_DIRECTORY);
    return nullptr;
  }
  return std::make_shared<const Folder>(HandleToLong(handle));
}

Folder::~Folder() {
  if (m_nFd >= 0) ::CloseHandle(LongToHandle(m_nFd));
}

}  // namespace os

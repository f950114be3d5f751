#include "platform/os/directory_tree.h"

#include <map>
#include <mutex>

#include "platform/os/text.h"
#include "platform/os/windows/windows_api.h"

namespace os {
namespace {

bool IsSeparator(wchar_t c) { return c == L'\\' || c == L'/'; }

// The path without trailing separators; a drive's root ("C:\") keeps its
// own.
std::wstring_view WithoutTrailingSeparators(std::wstring_view path) {
  while (path.size() > 1 && IsSeparator(path.back()) && !(path.size() == 3 && path[1] == L':')) {
    path.remove_suffix(1);
  }
  return path;
}

DWORD AttributesOf(const std::wstring& path) { return ::GetFileAttributesW(windows::ApiPath(path)); }

// A read-only file or directory cannot be deleted: it is made writable
// first.
void ClearReadOnly(const std::wstring& path, DWORD attributes) {
  if (attributes & FILE_ATTRIBUTE_READONLY) {
    ::SetFileAttributesW(windows::ApiPath(path), attributes & ~static_cast<DWORD>(FILE_ATTRIBUTE_READONLY));
  }
}

// Removes what is at `path` as `attributes` describe it. A link (a
// symbolic link or a junction, to a file or to a directory) is removed
// itself: a directory link with RemoveDirectoryW, which never enters it.
// `path` is the one buffer of the whole removal, reserved for the longest
// path the system takes: a child's name is appended and taken off again, so
// that nothing is allocated on the way (memory may be short when a window
// that goes deletes its directory).
bool RemoveEntry(std::wstring& path, DWORD attributes);

class FindHandle {
 public:
  explicit FindHandle(HANDLE handle) : m_handle(handle) {}
  ~FindHandle() {
    if (m_handle != INVALID_HANDLE_VALUE) ::FindClose(m_handle);
  }
  FindHandle(const FindHandle&) = delete;
  FindHandle& operator=(const FindHandle&) = delete;
  HANDLE Get() const { return m_handle; }

 private:
  HANDLE m_handle;
};

// Removes everything inside the directory; true when all of it went.
bool RemoveContents(std::wstring& directory) {
  const std::size_t length = directory.size();
  WIN32_FIND_DATAW found;
  directory += L"\\*";
  const FindHandle listing(
      ::FindFirstFileExW(windows::ApiPath(directory), FindExInfoBasic, &found, FindExSearchNameMatch, nullptr, 0));
  directory.resize(length);
  if (listing.Get() == INVALID_HANDLE_VALUE) return ::GetLastError() == ERROR_FILE_NOT_FOUND;
  bool complete = true;
  do {
    const std::wstring_view name = found.cFileName;
    if (name == L"." || name == L"..") continue;
    if (directory.size() + 1 + name.size() >= directory.capacity()) {
      complete = false;  // deeper than the system's paths go
      continue;
    }
    directory += L'\\';
    directory += name;
    if (!RemoveEntry(directory, found.dwFileAttributes)) complete = false;
    directory.resize(length);
  } while (::FindNextFileW(listing.Get(), &found));
  return complete;
}

// Removes the empty directory at `path` at once, its name too, also while
// another part of the process still holds it open (a site serving its
// files): with the POSIX semantics of deletion where the system has them,
// otherwise the name goes when the last handle is closed.
bool RemoveEmptyDirectoryNow(const std::wstring& path) {
  const HANDLE directory =
      ::CreateFileW(windows::ApiPath(path), DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                    OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (directory != INVALID_HANDLE_VALUE) {
    // FileDispositionInfoEx and its flags, of Windows 10 on.
    constexpr auto kDispositionEx = static_cast<FILE_INFO_BY_HANDLE_CLASS>(21);
    constexpr DWORD kDelete = 0x1;
    constexpr DWORD kPosixSemantics = 0x2;
    DWORD flags = kDelete | kPosixSemantics;
    const bool removed = ::SetFileInformationByHandle(directory, kDispositionEx, &flags, sizeof flags) != 0;
    ::CloseHandle(directory);
    if (removed) return true;
  }
  return ::RemoveDirectoryW(windows::ApiPath(path)) != 0;
}

bool RemoveEntry(std::wstring& path, DWORD attributes) {
  ClearReadOnly(path, attributes);
  const bool isDirectory = (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
  const bool isLink = (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
  if (!isDirectory) return ::DeleteFileW(windows::ApiPath(path)) != 0 || ::GetLastError() == ERROR_FILE_NOT_FOUND;
  if (isLink) return ::RemoveDirectoryW(windows::ApiPath(path)) != 0;
  return RemoveContents(path) && RemoveEmptyDirectoryNow(path);
}

// The longest path the system takes: the one buffer of a removal is
// reserved for it.
constexpr std::size_t kLongestPath = 32768;

// The directories that CreateHeldDirectory made, by their paths without
// trailing separators, each held by a handle that tells where it is now,
// with the buffer its removal walks with: made with it, so that removing it
// takes no memory.
struct HeldEntry {
  std::shared_ptr<const Folder> folder;
  std::wstring removal;
};

struct HeldDirectories {
  std::mutex lock;
  std::map<std::wstring, HeldEntry, std::less<>> byPath;
};

HeldDirectories& Held() {
  static HeldDirectories* const held = new HeldDirectories;  // never destroyed: a directory may go at exit
  return *held;
}

// The entry of a held directory, taken out of the table; empty for any
// other path. Nothing is allocated.
std::map<std::wstring, HeldEntry, std::less<>>::node_type TakeHeld(std::wstring_view path) {
  HeldDirectories& held = Held();
  const std::lock_guard<std::mutex> guard(held.lock);
  const auto it = held.byPath.find(path);
  if (it == held.byPath.end() || !it->second.folder) return {};
  return held.byPath.extract(it);
}

}  // namespace

CreateDirectoryResult CreateHeldDirectory(const std::wstring& path) {
  const std::wstring directory(WithoutTrailingSeparators(path));
  // Everything it takes to hold and to remove the directory is made before
  // it: once it exists, nothing may fail before the caller has its name.
  const auto folder = std::make_shared<Folder>();
  std::wstring removal;
  removal.reserve(kLongestPath);
  HeldDirectories& held = Held();
  HeldEntry* slot = nullptr;
  {
    const std::lock_guard<std::mutex> guard(held.lock);
    slot = &held.byPath.try_emplace(directory).first->second;
  }
  const auto forget = [&] {
    const DWORD error = ::GetLastError();
    const std::lock_guard<std::mutex> guard(held.lock);
    if (!slot->folder) held.byPath.erase(directory);
    ::SetLastError(error);
  };
  if (!::CreateDirectoryW(windows::ApiPath(directory), nullptr)) {
    forget();
    return ::GetLastError() == ERROR_ALREADY_EXISTS ? CreateDirectoryResult::kExists : CreateDirectoryResult::kFailed;
  }
  const HANDLE handle = ::CreateFileW(windows::ApiPath(directory), FILE_LIST_DIRECTORY | FILE_READ_ATTRIBUTES,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                      FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    forget();
    return CreateDirectoryResult::kFailed;
  }
  folder->Hold(HandleToLong(handle));
  const std::lock_guard<std::mutex> guard(held.lock);
  slot->folder = folder;
  slot->removal = std::move(removal);
  return CreateDirectoryResult::kCreated;
}

std::shared_ptr<const Folder> HeldDirectory(const std::wstring& path) {
  HeldDirectories& held = Held();
  const std::lock_guard<std::mutex> guard(held.lock);
  const auto it = held.byPath.find(WithoutTrailingSeparators(path));
  return it == held.byPath.end() ? nullptr : it->second.folder;
}

CreateDirectoryResult CreateDirectoryExclusive(const std::wstring& path) {
  // The new directory takes the security of the folder it is made in: the
  // user's own temporary folder is the user's alone.
  if (::CreateDirectoryW(windows::ApiPath(std::wstring(WithoutTrailingSeparators(path))), nullptr)) {
    return CreateDirectoryResult::kCreated;
  }
  return ::GetLastError() == ERROR_ALREADY_EXISTS ? CreateDirectoryResult::kExists : CreateDirectoryResult::kFailed;
}

bool PathExistsNoFollow(const std::wstring& path) {
  // The attributes are the entry's own, a link's too: GetFileAttributesW
  // does not follow it.
  return AttributesOf(std::wstring(WithoutTrailingSeparators(path))) != INVALID_FILE_ATTRIBUTES;
}

RemoveTreeResult RemoveTree(const std::wstring& path) {
  const std::wstring_view directory = WithoutTrailingSeparators(path);
  if (directory.empty()) return RemoveTreeResult::kMissing;
  // A held directory is removed where it is now, wherever it was moved, with
  // the buffer it was made with; the system removes it once the last handle
  // of it is closed.
  if (auto held = TakeHeld(directory)) {
    std::wstring& buffer = held.mapped().removal;
    buffer.resize(kLongestPath - 1);
    const DWORD length = ::GetFinalPathNameByHandleW(LongToHandle(held.mapped().folder->Descriptor()), buffer.data(),
                                                     static_cast<DWORD>(buffer.size()), 0);
    if (length == 0 || length >= buffer.size()) return RemoveTreeResult::kMissing;
    buffer.resize(length);
    if (buffer.starts_with(L"\\\\?\\") && !buffer.starts_with(L"\\\\?\\UNC\\")) buffer.erase(0, 4);
    const DWORD attributes = AttributesOf(buffer);
    if (attributes == INVALID_FILE_ATTRIBUTES) return RemoveTreeResult::kMissing;
    return RemoveEntry(buffer, attributes) ? RemoveTreeResult::kRemoved : RemoveTreeResult::kFailed;
  }
  const std::size_t separator = directory.find_last_of(L"\\/");
  const std::wstring_view name = separator == std::wstring_view::npos ? directory : directory.substr(separator + 1);
  if (name.empty() || name == L"." || name == L".." || (directory.size() <= 3 && directory.find(L':') == 1)) {
    return RemoveTreeResult::kFailed;  // a drive, its root, or a relative step
  }
  std::wstring buffer;
  buffer.reserve(kLongestPath);
  buffer = directory;
  const DWORD attributes = AttributesOf(buffer);
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    const DWORD error = ::GetLastError();
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? RemoveTreeResult::kMissing
                                                                          : RemoveTreeResult::kFailed;
  }
  if (!(attributes & FILE_ATTRIBUTE_DIRECTORY) || (attributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
    return RemoveTreeResult::kFailed;
  }
  return RemoveEntry(buffer, attributes) ? RemoveTreeResult::kRemoved : RemoveTreeResult::kFailed;
}

}  // namespace os

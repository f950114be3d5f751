#include "platform/os/name_lookup.h"

#include "platform/os/name_case.h"
#include "platform/os/text.h"
#include "platform/os/windows/windows_api.h"

// The Windows file system is the one that packages were made on: it finds
// a name by its own rule, ignoring letter case and the trailing dots and
// blanks, and a new file takes the name of one already there that is the
// same. What is left here is refusing what is not one plain name, and
// anything but a plain file, and knowing which names were given out. Names come as the bytes of text.h
// (ToNativeName) and go to the wide file API as wide text.

namespace os {
namespace {

// No separator, no drive or stream (':'), no wildcard, no NUL.
bool IsPlainComponent(std::wstring_view name) {
  return !name.empty() && name != L"." && name != L".." &&
         name.find_first_of(std::wstring_view(L"\\/:*?\"<>|\0", 10)) == std::wstring_view::npos &&
         !StoredFileName(name).empty();
}

bool IsPlainFile(const std::wstring& path) {
  const DWORD attributes = ::GetFileAttributesW(windows::ApiPath(path));
  return attributes != INVALID_FILE_ATTRIBUTES &&
         (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DEVICE)) == 0;
}

}  // namespace

std::optional<std::string> FindFileInFolder(const Folder& folder, std::string_view name) {
  // The folder's path as it is now: a held folder cannot be moved.
  const std::wstring path = windows::PathOfHandle(LongToHandle(folder.Descriptor()));
  if (path.empty()) return std::nullopt;
  return FindFileInFolder(ToNativeName(path), name);
}

std::optional<std::string> FindFileInFolder(const std::string& folder, std::string_view name) {
  const std::wstring wideName = FromNativeName(name);
  std::wstring path = FromNativeName(folder);
  if (!path.empty() && path.back() != L'\\' && path.back() != L'/') path += L'\\';
  if (!IsPlainComponent(wideName) || !IsPlainFile(path + wideName)) return std::nullopt;
  return std::string(name);
}

std::string FilePathAsFound(const std::wstring& path) { return ToNativeName(path); }

// The names given out are remembered by the hashes of their keys: the file
// system merges two of the same name itself, but a name met again must
// wait until what was written under it before is there (NameIfNew).

void FolderNames::Use(const std::wstring& folder) {
  if (m_bInUse && folder == m_strFolder) return;
  Forget();
  m_strFolder = folder;
  m_bInUse = true;
}

void FolderNames::Forget() {
  m_strFolder.clear();
  m_bInUse = false;
  m_hashes.clear();
  m_hashes.shrink_to_fit();
  m_uHashCount = 0;
}

std::wstring FolderNames::NameFor(const std::wstring& name) {
  const std::wstring key = FileNameKey(name);
  if (!key.empty()) InsertHash(KeyHash(key));
  return name;
}

std::optional<std::wstring> FolderNames::NameIfNew(const std::wstring& name) {
  const std::wstring key = FileNameKey(name);
  if (key.empty()) return name;
  const std::uint64_t hash = KeyHash(key);
  if (ContainsHash(hash)) return std::nullopt;
  InsertHash(hash);
  return name;
}

}  // namespace os

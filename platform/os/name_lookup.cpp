#include "platform/os/name_lookup.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <iterator>

#include "platform/os/name_case.h"
#include "platform/os/text.h"

namespace os {
namespace {

// A listing is closed however the code that reads it is left (a name's
// key may fail to allocate).
struct ListingCloser {
  void operator()(DIR* listing) const { ::closedir(listing); }
};
using Listing = std::unique_ptr<DIR, ListingCloser>;

// The search set is given with its length, 2, because a plain C string would end at the NUL and
// leave only the slash to look for. The last test rejects names such as "...", whose key would be
// empty.
bool IsPlainComponent(std::string_view name) {
  return !name.empty() && name != "." && name != ".." &&
         name.find_first_of(std::string_view("/\0", 2)) == std::string_view::npos &&
         !StoredFileName(FromNativeName(name)).empty();
}

// What is at `name` in the folder, the link itself when it is one.
enum class Kind { kNothing, kRegularFile, kOther };

Kind KindAt(int folder, const char* name) {
  struct stat st {};
  if (::fstatat(folder, name, &st, AT_SYMLINK_NOFOLLOW) != 0) return Kind::kNothing;
  return S_ISREG(st.st_mode) ? Kind::kRegularFile : Kind::kOther;
}

// The look-up in the folder open at `folder`.
std::optional<std::string> FindIn(int folder, std::string_view name) {
  if (!IsPlainComponent(name)) return std::nullopt;
  const std::string exact(name);
  switch (KindAt(folder, exact.c_str())) {
    case Kind::kRegularFile:
      return exact;
    case Kind::kOther:
      return std::nullopt;
    case Kind::kNothing:
      break;
  }
  // A listing of its own: a descriptor shared with another reader would
  // share its place in the listing too.
  const int fd = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  const Listing listing(::fdopendir(fd));  // owns fd from here on
  if (!listing) {
    ::close(fd);
    return std::nullopt;
  }
  const std::wstring key = FileNameKey(FromNativeName(name));
  std::optional<std::string> found;
  int matches = 0;
  while (const dirent* entry = ::readdir(listing.get())) {
    const std::string_view entryName(entry->d_name);
    if (entryName == "." || entryName == ".." || FileNameKey(FromNativeName(entryName)) != key) continue;
    if (entry->d_type != DT_REG && entry->d_type != DT_UNKNOWN) continue;
    if (KindAt(folder, entry->d_name) != Kind::kRegularFile) continue;
    ++matches;
    found.emplace(entryName);
  }
  if (matches != 1) found.reset();
  return found;
}

}  // namespace

std::optional<std::string> FindFileInFolder(const Folder& folder, std::string_view name) {
  return FindIn(folder.Descriptor(), name);
}

std::optional<std::string> FindFileInFolder(const std::string& folder, std::string_view name) {
  if (!IsPlainComponent(name)) return std::nullopt;
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  const Folder open(fd);
  return FindIn(fd, name);
}

std::string FilePathAsFound(const std::wstring& path) {
  std::string native = ToNativeName(path);
  const std::size_t slash = native.rfind('/');
  // Without a folder part, or with nothing after the last separator, there is no name to look up
  // in a folder.
  if (slash == std::string::npos || slash + 1 == native.size()) return native;
  const std::string folder = slash == 0 ? std::string("/") : native.substr(0, slash);
  if (const std::optional<std::string> found = FindFileInFolder(folder, std::string_view(native).substr(slash + 1))) {
    native.replace(slash + 1, std::string::npos, *found);
  }
  return native;
}

void FolderNames::Use(const std::wstring& folder) {
  // The same folder again keeps the names gathered so far, without a new listing.
  if (m_bInUse && folder == m_strFolder) return;
  Forget();
  m_strFolder = folder;
  m_strNativeFolder = ToNativeName(folder);
  if (m_strNativeFolder.empty() || m_strNativeFolder.back() != '/') m_strNativeFolder += '/';
  m_bInUse = true;
  List([&](std::string_view name) {
    const std::wstring key = FileNameKey(FromNativeName(name));
    if (!key.empty()) InsertHash(KeyHash(key));
  });
}

void FolderNames::Forget() {
  m_strFolder.clear();
  m_strNativeFolder.clear();
  m_bInUse = false;
  m_hashes.clear();
  m_hashes.shrink_to_fit();
  m_uHashCount = 0;
  m_pNames.reset();
}

std::wstring FolderNames::NameFor(const std::wstring& name) {
  const std::wstring key = FileNameKey(name);
  if (key.empty()) return name;
  const std::uint64_t hash = KeyHash(key);
  const bool met = !InsertHash(hash);
  if (!met && !m_pNames) return name;  // the common case: a name new to the folder
  std::string native = ToNativeName(name);
  if (!m_pNames) {
    m_pNames = std::make_unique<std::unordered_multimap<std::uint64_t, std::string>>();
    List([&](std::string_view listed) {
      const std::wstring listedKey = FileNameKey(FromNativeName(listed));
      if (!listedKey.empty()) m_pNames->emplace(KeyHash(listedKey), listed);
    });
  }
  // The known spellings of this name: this one, and the others.
  bool known = false;
  std::vector<std::string> others;
  const auto [first, last] = m_pNames->equal_range(hash);
  for (auto it = first; it != last; ++it) {
    if (it->second == native) {
      known = true;
    } else if (FileNameKey(FromNativeName(it->second)) == key) {
      others.push_back(it->second);
    }
  }
  // What the folder holds now decides: the exact name when it is there,
  // otherwise another spelling that is still there. A spelling whose file
  // is gone (another program removed it) is forgotten, so that the folder
  // never gets two files of one name.
  if (!others.empty() && !Exists(native)) {
    for (const std::string& spelling : others) {
      if (Exists(spelling)) return FromNativeName(spelling);
    }
    auto [it, end] = m_pNames->equal_range(hash);
    while (it != end) {
      const bool gone = std::find(others.begin(), others.end(), it->second) != others.end();
      it = gone ? m_pNames->erase(it) : std::next(it);
    }
  }
  if (!known) m_pNames->emplace(hash, std::move(native));
  return name;
}

std::optional<std::wstring> FolderNames::NameIfNew(const std::wstring& name) {
  const std::wstring key = FileNameKey(name);
  if (key.empty()) return name;
  const std::uint64_t hash = KeyHash(key);
  if (ContainsHash(hash) || (m_pNames && m_pNames->count(hash) > 0)) return std::nullopt;
  return NameFor(name);  // new: decided without the disk
}

bool FolderNames::Exists(const std::string& name) const {
  struct stat st {};
  return ::lstat((m_strNativeFolder + name).c_str(), &st) == 0;
}

template <typename Visit>
void FolderNames::List(Visit&& visit) const {
  const Listing listing(::opendir(m_strNativeFolder.c_str()));
  if (!listing) return;
  while (const dirent* entry = ::readdir(listing.get())) {
    const std::string_view name(entry->d_name);
    if (name != "." && name != "..") visit(name);
  }
}

}  // namespace os

#pragma once
// Finding the file that a package's name stands for, as the Windows file
// system it was made on would find it (the rule is in name_case.h): the
// exact name first, otherwise the one name that is the same by the rule.
//
// Names and folders here are the file system's bytes. Only the folder's own
// entries are looked at; a symbolic link is never followed and never found.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/os/folder.h"

namespace os {

// The name of the regular file directly in `folder` that `name` stands for.
// - When anything is at `name` itself, that decides: a regular file is the
//   answer (`name`), anything else (a directory, a link, a pipe) gives none.
// - Otherwise the one regular file of the folder whose name is the same as
//   `name` by the rule. When several are (a folder written by something
//   other than the viewer's extraction, which never makes two), there is no
//   answer: no file is taken for another on a guess.
// None as well when `name` is not one plain component (empty, "." or "..",
// nothing left once its trailing dots and blanks go, a '/' or a NUL in it)
// or the folder cannot be read.
//
// Open the answer relative to the folder without following a link
// (openat with O_NOFOLLOW): the folder may change after the look-up.
std::optional<std::string> FindFileInFolder(const Folder& folder, std::string_view name);
// The same in the folder at the path `folder`.
std::optional<std::string> FindFileInFolder(const std::string& folder, std::string_view name);

// A path as the core builds it, a folder and a name (extractDir +
// "PXSettings.xml", extractDir + HtmlName), with the name as
// FindFileInFolder finds it there: the path to open, as the file system's
// bytes. The path's own bytes when nothing is found, so that opening it
// fails, or finds what is there, as it would have.
std::string FilePathAsFound(const std::wstring& path);

// The names of one folder that something writes into, by the rule: a new
// file takes the name of one already there that is the same, as it does on
// Windows. Names written are remembered by a hash of their key, 8 bytes
// each; only when a hash meets again is the folder listed and its names
// kept, so that a folder of n files without such a pair costs one listing
// of what was there before. A known name is checked to be still there
// before it is used (nothing followed). A name that something else puts
// into the folder is not known until the folder is listed.
class FolderNames {
 public:
  // Starts on `folder`, listing what is in it, unless it is the folder in
  // use already; a folder that cannot be read lists as empty.
  void Use(const std::wstring& folder);
  void Forget();

  // The name to write `name` under: `name` itself when it is in the folder
  // or new there; otherwise the name in the folder that is the same by the
  // rule (a file, a directory or a link: what is there decides what the
  // writing does). Known from then on.
  std::wstring NameFor(const std::wstring& name);

  // NameFor, decided without looking at the folder, for a name that is new
  // to it: nothing of the same name by the rule known or listed. None, and
  // nothing changed, otherwise: then only NameFor can say, once whatever was
  // to be written before is there. Lets several names be given out while
  // the files of the earlier ones are still being written.
  std::optional<std::wstring> NameIfNew(const std::wstring& name);

 private:
  bool Exists(const std::string& name) const;
  // Calls `visit` with each name in the folder (not "." and "..").
  template <typename Visit>
  void List(Visit&& visit) const;
  // The hashes, open addressing; 0 marks a free slot.
  bool InsertHash(std::uint64_t hash);
  bool ContainsHash(std::uint64_t hash) const;
  // The hash of a name's key; never 0, which marks a free slot.
  static std::uint64_t KeyHash(const std::wstring& key);

  std::wstring m_strFolder;
  std::string m_strNativeFolder;  // with a separator at the end
  bool m_bInUse = false;
  std::vector<std::uint64_t> m_hashes;
  std::size_t m_uHashCount = 0;
  // After the first hash that met again: every name, by the hash of its key.
  std::unique_ptr<std::unordered_multimap<std::uint64_t, std::string>> m_pNames;
};

}  // namespace os

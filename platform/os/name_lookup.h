#pragma once
// Finding the file that a package's name stands for, as the Windows file
// system it was made on would find it (the rule is in name_case.h): the
// exact name first, otherwise the one name that is the same by the rule.
//
// Names and folders here are the file system's bytes. Only the folder's own
// entries are looked at; a symbolic link is never followed and never found.

#include <optional>
#include <string>
#include <string_view>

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
std::optional<std::string> FindFileInFolder(const std::string& folder, std::string_view name);

}  // namespace os

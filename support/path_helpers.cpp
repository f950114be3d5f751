#include "support/path_helpers.h"

namespace qk_std {
namespace {

bool IsSeparator(wchar_t c) { return c == L'\\' || c == L'/'; }

bool IsAsciiLetter(wchar_t c) { return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z'); }

bool HasDrivePrefix(const std::wstring& path) { return path.size() >= 2 && IsAsciiLetter(path[0]) && path[1] == L':'; }

// Where the last component starts. A separator (or the colon of a drive
// prefix) starts a component only when a character other than a separator
// follows it.
std::size_t FileNameStart(const std::wstring& path) {
  std::size_t start = 0;
  const bool drive = HasDrivePrefix(path);
  for (std::size_t i = 0; i + 1 < path.size(); ++i) {
    const bool boundary = IsSeparator(path[i]) || (drive && i == 1);
    if (boundary && !IsSeparator(path[i + 1])) start = i + 1;
  }
  return start;
}

}  // namespace

std::wstring GetPathDirectory(const std::wstring& path) {
  // The root is skipped first: a drive prefix with its separator, or up to
  // two leading separators. What is left is cut at its last separator, or
  // removed whole when it has none.
  std::size_t pos = 0;
  if (HasDrivePrefix(path)) {
    pos = 2;
    if (pos < path.size() && IsSeparator(path[pos])) ++pos;
  } else {
    if (pos < path.size() && IsSeparator(path[pos])) ++pos;
    if (pos < path.size() && IsSeparator(path[pos])) ++pos;
  }
  std::size_t cut = pos;
  for (std::size_t i = pos; i < path.size(); ++i) {
    if (IsSeparator(path[i])) cut = i;
  }
  return path.substr(0, cut);
}

std::wstring GetPathFileName(const std::wstring& path) { return path.substr(FileNameStart(path)); }

std::wstring GetPathFileTitle(const std::wstring& path) {
  std::wstring name = GetPathFileName(path);
  std::size_t dot = std::wstring::npos;
  for (std::size_t i = 0; i < name.size(); ++i) {
    if (name[i] == L'.') {
      dot = i;
    } else if (name[i] == L' ' || IsSeparator(name[i])) {
      dot = std::wstring::npos;
    }
  }
  if (dot != std::wstring::npos) name.erase(dot);
  return name;
}

std::wstring GetPathDriveLetter(const std::wstring& path) {
  std::wstring rest = path;
  if (rest.compare(0, 4, L"\\\\?\\") == 0) rest.erase(0, 4);
  if (!HasDrivePrefix(rest)) return std::wstring();
  wchar_t letter = rest[0];
  if (letter >= L'a' && letter <= L'z') letter = static_cast<wchar_t>(letter - L'a' + L'A');
  return std::wstring(1, letter);
}

}  // namespace qk_std

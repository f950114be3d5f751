#pragma once
// Taking a path apart without touching the file system. Backslash and slash
// both separate components (entry names of packages use either); a drive
// prefix "X:" at the start of a path is a root. The parts follow the rules
// of the Windows shell's path functions, with no length limit.
//
// The archive reader relies on two of them: GetPathFileName gives the name an
// entry is extracted under when its folders are not used, and
// GetPathDirectory gives the parent it creates level by level. A root ("/",
// "\\", "//", "C:", "C:\\", and the empty path) is its own directory, so that
// climbing stops there.

#include <string>

namespace qk_std {

// The path with its last component and the separator before it removed:
// "C:\\a\\b.txt" gives "C:\\a", "/tmp/x" gives "/tmp", "/x" gives "/",
// "C:\\a" gives "C:\\", "name" gives "". A trailing separator counts as the
// last component: "docs\\img\\" gives "docs\\img".
std::wstring GetPathDirectory(const std::wstring& path);

// The last component from its first character to the end of the path, a
// trailing separator included: "docs\\img\\" gives "img\\", "a/b.txt" gives
// "b.txt". A path that is only a root gives itself.
std::wstring GetPathFileName(const std::wstring& path);

// GetPathFileName without its extension: the text from the last dot of the
// component on, unless a blank or a separator follows that dot. "a.tar.gz"
// gives "a.tar", "read me.txt" gives "read me", "v1.0 final" stays whole.
std::wstring GetPathFileTitle(const std::wstring& path);

// The drive letter, upper case and alone ("c:\\x" gives "C"), of a path that
// starts with a letter and a colon (also after the "\\\\?\\" prefix); an
// empty string for every other path.
std::wstring GetPathDriveLetter(const std::wstring& path);

}  // namespace qk_std

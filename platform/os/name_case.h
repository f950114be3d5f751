#pragma once
// When two file names are the same, as the Windows file system decides it.
// Packages are made on Windows, and their pages, settings and entries name
// each other by that rule, so the viewer finds and writes files by it too.
//
// The rule: the trailing dots and blanks of a name do not count (Windows
// drops them when it stores the name), and letters compare without regard to
// case, one character at a time, each lower-case letter of the Basic
// Multilingual Plane taken as its simple Unicode upper case when that upper
// case maps back to it: a, é, σ and ж are A, É, Σ and Ж; ß stays ß (never
// "SS"), the dotless ı, the long ſ and the micro sign stay themselves, and
// the final ς is Σ. Nothing else is normalised: composed and decomposed
// accents, look-alike letters of other scripts, and characters outside the
// Basic Multilingual Plane all stay distinct.

#include <string>
#include <string_view>

namespace os {

// The name without its trailing dots and blanks (U+002E, U+0020): the name a
// Windows file system stores for it. "page.html. " gives "page.html"; "..."
// gives "".
std::wstring_view StoredFileName(std::wstring_view name);

// The stored name with every letter in its upper case as above. Two names
// are one file on a Windows file system exactly when their keys are equal.
std::wstring FileNameKey(std::wstring_view name);

bool IsSameFileName(std::wstring_view a, std::wstring_view b);

}  // namespace os

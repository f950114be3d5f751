#pragma once
// The user's temporary folder, as the core asks for it.

#include <string>

namespace os {

// The value of TMPDIR (not checked for existence, its bytes kept whether or
// not they are UTF-8: see FromNativeName), or "/tmp" when TMPDIR is unset
// or empty; a relative value is joined to the working directory (left
// relative only when that cannot be told). Always ends with the path
// separator. A folder that does not exist shows up when something is
// created in it.
std::wstring TempFolderPath();

}  // namespace os

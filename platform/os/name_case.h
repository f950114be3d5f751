#pragma once
// File names compared as the Windows file system compares them: without
// regard to letter case, character by character through the upper-case
// mapping of Unicode, with no other normalisation.

#include <string>
#include <string_view>

namespace os {

// The name with every character mapped to its simple upper-case form. Two
// names collide on a Windows file system exactly when these are equal.
std::wstring UpcaseName(std::wstring_view name);

}  // namespace os

#pragma once
// Where exception classes that use resource texts find their strings: a
// module by name and a string of its string table. This program has no
// resource modules of that kind (no exception class uses resource texts), so
// the lookup finds none and every string is missing.

#include "platform/win_types.h"

namespace qk_std {

// The module of that name, or null when there is none.
HMODULE FindResourceModule(const wchar_t* name);

// Copies string id of the module's string table into the buffer, cut to
// bufferSize - 1 characters and terminated; returns the number of
// characters copied, 0 when the string (or the module) does not exist.
int LoadResourceString(HMODULE module, UINT id, wchar_t* buffer, int bufferSize);

}  // namespace qk_std

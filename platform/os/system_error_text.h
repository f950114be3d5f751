#pragma once
// The system's own text for an error code, and the calling thread's last
// error: what FormatMessage and GetLastError give on the platform the
// program was written for. Here the codes are errno values.

#include <string>

#include "platform/win_types.h"

namespace os {

// The calling thread's last error (errno), read before anything else.
DWORD LastSystemError();

// Whether the error says that nothing is at the path (ENOENT).
bool IsNotFoundError(DWORD error);

// The C library's text for the error, thread-safe. A code the library does
// not know gives its "Unknown error" text with the number.
std::wstring SystemErrorText(DWORD error);

}  // namespace os

#pragma once
// The system's own text for an error code, and the calling thread's last
// error: what FormatMessage and GetLastError give on the platform the
// program was written for. The codes are the system's own: errno values on
// Linux, GetLastError values on Windows. The interface takes them as plain
// 32-bit numbers (the core's DWORD), so that a Windows source can include
// it beside <windows.h>.

#include <cstdint>
#include <string>

namespace os {

// The calling thread's last error, read before anything else.
std::uint32_t LastSystemError();

// Whether the error says that nothing is at the path (ENOENT on Linux;
// ERROR_FILE_NOT_FOUND or ERROR_PATH_NOT_FOUND on Windows).
bool IsNotFoundError(std::uint32_t error);

// The system's codes for two outcomes that the program finds itself:
// nothing at a path (ENOENT; ERROR_FILE_NOT_FOUND) and a file too large to
// take (EFBIG; ERROR_FILE_TOO_LARGE).
std::uint32_t NotFoundError();
std::uint32_t FileTooLargeError();

// The system's text for the error, thread-safe: strerror_r on Linux,
// FormatMessageW on Windows (without its closing line break). A code the
// system does not know gives an "Unknown error" text with the number.
std::wstring SystemErrorText(std::uint32_t error);

}  // namespace os

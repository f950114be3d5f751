/*
 * Gives errno as a 32-bit code and turns such codes into wide text through strerror_r.
 */
#include "platform/os/system_error_text.h"

#include <cerrno>
#include <cstring>

#include "platform/os/text.h"

namespace os {
namespace {

// strerror_r comes in two forms; overloads pick whichever this C library has.
[[maybe_unused]] const char* ErrorTextFrom(int result, const char* buffer) { return result == 0 ? buffer : ""; }
// The GNU form may return a fixed string and leave the buffer untouched, so its result is used,
// not the buffer; the return type of strerror_r picks the overload.
[[maybe_unused]] const char* ErrorTextFrom(const char* result, const char*) { return result ? result : ""; }

}  // namespace

std::uint32_t LastSystemError() { return static_cast<std::uint32_t>(errno); }

bool IsNotFoundError(std::uint32_t error) { return error == ENOENT; }

std::uint32_t NotFoundError() { return ENOENT; }
std::uint32_t FileTooLargeError() { return EFBIG; }

std::wstring SystemErrorText(std::uint32_t error) {
  char buffer[256] = {};
  const char* text = ErrorTextFrom(::strerror_r(static_cast<int>(error), buffer, sizeof buffer), buffer);
  return FromUtf8(text);
}

}  // namespace os

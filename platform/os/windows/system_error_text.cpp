/*
 * Reads the calling thread's last Win32 error and turns error codes into text that is never empty.
 */
#include "platform/os/system_error_text.h"

#include "platform/os/windows/windows_api.h"

namespace os {

std::uint32_t LastSystemError() { return ::GetLastError(); }

// A missing folder along the path counts as well as a missing file.
bool IsNotFoundError(std::uint32_t error) { return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND; }

std::uint32_t NotFoundError() { return ERROR_FILE_NOT_FOUND; }
std::uint32_t FileTooLargeError() { return ERROR_FILE_TOO_LARGE; }

std::wstring SystemErrorText(std::uint32_t error) {
  wchar_t* text = nullptr;
  // The system allocates the buffer and stores its address in text, hence the cast and the
  // LocalFree; inserts such as %1 stay literal because no arguments are passed.
  const DWORD length =
      ::FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::wstring result = length != 0 && text ? std::wstring(text, length) : std::wstring();
  if (text) ::LocalFree(text);
  // The system's texts end with a line break.
  while (!result.empty() && (result.back() == L'\n' || result.back() == L'\r' || result.back() == L' ')) {
    result.pop_back();
  }
  if (result.empty()) result = L"Unknown error " + std::to_wstring(error);
  return result;
}

}  // namespace os

#include "platform/os/temp_folder.h"

#include <vector>

#include "platform/os/windows/windows_api.h"

namespace os {

std::wstring TempFolderPath() {
  // The length asked first: a folder may be longer than MAX_PATH.
  const DWORD needed = ::GetTempPathW(0, nullptr);
  std::vector<wchar_t> buffer(needed + 1, L'\0');
  const DWORD length = needed == 0 ? 0 : ::GetTempPathW(static_cast<DWORD>(buffer.size()), buffer.data());
  std::wstring folder(buffer.data(), length < buffer.size() ? length : 0);
  if (folder.empty()) folder = L"C:\\Windows\\Temp\\";  // where the system itself would take it last
  if (folder.back() != L'\\') folder += L'\\';
  return folder;
}

}  // namespace os

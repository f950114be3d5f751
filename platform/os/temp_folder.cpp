#include "platform/os/temp_folder.h"

#include <cstdlib>

#include "platform/os/text.h"

namespace os {

std::wstring TempFolderPath() {
  const char* value = std::getenv("TMPDIR");
  // An empty value would make the root the temporary folder.
  std::wstring folder = (value && *value) ? FromNativeName(value) : std::wstring(L"/tmp");
  if (folder.back() != kPathSeparator) folder += kPathSeparator;
  return folder;
}

}  // namespace os

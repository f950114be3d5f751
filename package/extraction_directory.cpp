#include "package/extraction_directory.h"

#include "platform/os/directory_tree.h"
#include "platform/os/system_error_text.h"
#include "platform/os/text.h"

#include <utility>

namespace pkg {

ExtractionDirectory CreateExtractionDirectory(qk_std::TempDirectoryNamer& namer) {
  ExtractionDirectory result;
  while (!namer.Exhausted()) {
    const std::wstring path = namer.Next() + L"MB";
    result.strLastCandidate = path + os::kPathSeparator;
    // Copied before the directory is made: once it exists nothing may fail
    // before its name is in the caller's hands, or it would be left unknown.
    std::wstring directory = result.strLastCandidate;
    const os::CreateDirectoryResult created = os::CreateHeldDirectory(path);
    if (created == os::CreateDirectoryResult::kCreated) {
      result.strDirectory = std::move(directory);
      return result;
    }
    if (created == os::CreateDirectoryResult::kFailed) {
      result.dwError = os::LastSystemError();
      break;
    }
  }
  return result;
}

ExtractionDirectory CreateExtractionDirectory() {
  qk_std::TempDirectoryNamer namer(qk_std::ReadTempNameInputs());
  return CreateExtractionDirectory(namer);
}

HRESULT RemoveDirectoryTree(const std::wstring& directory) {
  try {
    return os::RemoveTree(directory) == os::RemoveTreeResult::kFailed ? E_FAIL : S_OK;
  } catch (...) {
    // Memory ran out on the way: what is left stays, as for any other failure.
    return E_FAIL;
  }
}

}  // namespace pkg

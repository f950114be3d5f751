#include "package/extraction_directory.h"

#include "platform/os/directory_tree.h"
#include "platform/os/text.h"

namespace pkg {

ExtractionDirectory CreateExtractionDirectory(qk_std::TempDirectoryNamer& namer) {
  ExtractionDirectory result;
  for (int attempt = 0; attempt < kExtractionDirectoryAttempts; ++attempt) {
    const std::wstring path = namer.Next() + L"MB";
    result.strLastCandidate = path + os::kPathSeparator;
    const os::CreateDirectoryResult created = os::CreateDirectoryExclusive(path);
    if (created == os::CreateDirectoryResult::kCreated) {
      result.strDirectory = result.strLastCandidate;
      return result;
    }
    if (created == os::CreateDirectoryResult::kFailed) break;
  }
  return result;
}

ExtractionDirectory CreateExtractionDirectory() {
  qk_std::TempDirectoryNamer namer(qk_std::ReadTempNameInputs());
  return CreateExtractionDirectory(namer);
}

HRESULT RemoveDirectoryTree(const std::wstring& directory) {
  return os::RemoveTree(directory) == os::RemoveTreeResult::kFailed ? E_FAIL : S_OK;
}

}  // namespace pkg

#pragma once
// The resources of a Windows program file as the system's resource loader
// reads them, in plain C++ (program_resources_windows.cpp sees the system's
// API), for the test of corvane.exe's resources.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace corvane_test {

struct ProgramDialog {
  std::uint32_t style = 0;
  short cx = 0;
  short cy = 0;
  std::wstring title;
  int items = 0;
};

struct ProgramVersion {
  std::uint32_t fileVersionMs = 0;
  std::uint32_t fileVersionLs = 0;
  std::uint32_t fileType = 0;
  std::wstring productName;
  std::wstring companyName;
};

// Opens the program as a data file; false when it cannot be read.
bool OpenProgram(const std::wstring& path);
// String `id` of language `language` exactly as the table holds it, or
// nothing when the table has none.
std::optional<std::wstring> ProgramString(unsigned id, unsigned language);
std::optional<ProgramDialog> ProgramDialogOf(unsigned id, unsigned language);
// The images' sizes of icon group `id` in `language` (width, bits per pixel).
std::vector<std::pair<int, int>> ProgramIconGroup(unsigned id, unsigned language);
bool ProgramHasBitmap(unsigned id, unsigned language);
bool ProgramHasManifest();
std::optional<ProgramVersion> ProgramVersionOf(const std::wstring& path);

}  // namespace corvane_test

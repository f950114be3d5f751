#pragma once
// The version block (resource 1), the same in every language: the fixed
// part and one string table, "040904b0" (English, United States; Unicode).

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "platform/win_types.h"

namespace res {

struct VersionString {
  std::wstring_view name;
  std::wstring_view value;  // empty for the keys the block leaves blank
};

struct VersionInfo {
  // Most significant part first: 2, 1, 1, 0.
  std::array<WORD, 4> fileVersion;
  std::array<WORD, 4> productVersion;
  DWORD fileFlagsMask;
  DWORD fileFlags;
  DWORD fileOs;    // 0x4: VOS__WINDOWS32
  DWORD fileType;  // 2: VFT_DLL, as the block has it (an application would be 1)
  DWORD fileSubtype;
  std::uint64_t fileDate;
  std::wstring_view stringTableKey;        // "040904b0"
  std::span<const VersionString> strings;  // in the block's order
  WORD translationLanguage;                // 0x0409
  WORD translationCodePage;                // 1200, Unicode
};

// The version block. Valid for the life of the program.
const VersionInfo& GetVersionInfo();

// The entry of string `name` in the block, or null when the block has no
// such key (a key with an empty value is present).
const VersionString* FindVersionString(std::wstring_view name);

}  // namespace res

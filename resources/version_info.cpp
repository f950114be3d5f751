/*
 * Keeps the version block as compile-time constants and answers lookups from them. The block's
 * strings member is a span over the same array that FindVersionString searches, so both functions
 * hand out static storage that callers must not free.
 */
#include "resources/version_info.h"

#include <algorithm>

namespace res {
namespace {

// The two version texts repeat the numbers of kVersionInfo, so a version change has to touch both.
constexpr VersionString kVersionStrings[] = {
    {L"Comments", L""},
    {L"CompanyName", L"Ostrelle"},
    {L"FileDescription", L"Corvane"},
    {L"FileVersion", L"2, 1, 1, 0"},
    {L"InternalName", L"Corvane"},
    {L"LegalTrademarks", L""},
    {L"OriginalFilename", L"Corvane.exe"},
    {L"PrivateBuild", L""},
    {L"ProductName", L"Corvane"},
    {L"ProductVersion", L"2, 1, 1, 0"},
    {L"SpecialBuild", L""},
};

constexpr VersionInfo kVersionInfo = {
    .fileVersion = {2, 1, 1, 0},
    .productVersion = {2, 1, 1, 0},
    .fileFlagsMask = 0x3F,
    .fileFlags = 0,
    .fileOs = 0x4,
    .fileType = 2,
    .fileSubtype = 0,
    .fileDate = 0,
    .stringTableKey = L"040904b0",
    .strings = kVersionStrings,
    .translationLanguage = 0x0409,
    .translationCodePage = 1200,
};

}  // namespace

const VersionInfo& GetVersionInfo() { return kVersionInfo; }

const VersionString* FindVersionString(std::wstring_view name) {
  // The comparison is exact and case-sensitive: "fileversion" finds nothing.
  const auto found = std::find_if(std::begin(kVersionStrings), std::end(kVersionStrings),
                                  [name](const VersionString& entry) { return entry.name == name; });
  return found != std::end(kVersionStrings) ? &*found : nullptr;
}

}  // namespace res

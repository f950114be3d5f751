// Fuzzing the settings document as the viewer reads it: arbitrary bytes are
// written as the extraction directory's "PXSettings.xml", under a spelling
// that the input's first byte chooses, and read with content::ReadSettings
// (the file found by the Windows name rule, parsed by the XML document,
// its numbers read by the decimal reader). The run aborts when the outcome
// contradicts itself, when a file that is not the document's by the rule
// is read or the document's is not, when an entry page name would lead out
// of the directory, or when anything is written on standard error. The
// decimal reader is also checked against a reader of its own on the text.

#include <sanitizer/common_interface_defs.h>
#include <unistd.h>

#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "content/decimal_text.h"
#include "content/settings.h"
#include "fuzz/scratch_area.h"
#include "platform/com/class_registry.h"
#include "platform/os/text.h"

namespace fs = std::filesystem;

namespace {

// How the document's file is called in the directory, and whether Windows
// takes that for "PXSettings.xml".
struct Spelling {
  const char* name;
  bool isTheDocument;
};

constexpr Spelling kSpellings[] = {
    {"PXSettings.xml", true},  {"pxsettings.xml", true},  {"PXSETTINGS.XML", true}, {"PXSettings.xml.", true},
    {"PXSettings.xml ", true}, {"PXSettings.xmI", false}, {"PXSettings.xm", false}, {"PXSettings.xml_", false},
};

ScratchArea* g_pArea = nullptr;
int g_nStandardError = -1;  // a file that stands in for standard error during a read
int g_nSavedStandardError = -1;

[[noreturn]] void Fail(const char* what) {
  ::dup2(g_nSavedStandardError, STDERR_FILENO);
  std::fprintf(stderr, "fuzz_settings: %s\n", what);
  std::abort();
}

void Write(const fs::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// "%d" read as the platform's scanf would (the C locale), the digits
// compared with the limits' as text; none when no number starts the text.
std::optional<int> ExpectedDecimal(std::wstring_view text) {
  std::size_t at = 0;
  while (at < text.size() && (text[at] == L' ' || (text[at] >= L'\t' && text[at] <= L'\r'))) ++at;
  const bool negative = at < text.size() && text[at] == L'-';
  if (at < text.size() && (text[at] == L'-' || text[at] == L'+')) ++at;
  std::string digits;
  for (; at < text.size() && text[at] >= L'0' && text[at] <= L'9'; ++at) {
    if (!digits.empty() || text[at] != L'0') digits += static_cast<char>(text[at]);
  }
  if (digits.empty()) {
    if (at == 0 || text[at - 1] < L'0' || text[at - 1] > L'9') return std::nullopt;
    return 0;
  }
  const std::string limit = negative ? "2147483648" : "2147483647";
  if (digits.size() > limit.size() || (digits.size() == limit.size() && digits > limit)) {
    return negative ? INT_MIN : INT_MAX;
  }
  const long long value = std::stoll(digits);
  return static_cast<int>(negative ? -value : value);
}

void CheckDecimal(std::wstring_view text) {
  int value = 12345;
  const bool read = content::ScanDecimal(text, value);
  const std::optional<int> expected = ExpectedDecimal(text);
  if (read != expected.has_value()) Fail("the decimal reader saw a number where there is none, or none where one is");
  if (read && value != *expected) Fail("the decimal reader read another number");
  if (!read && value != 12345) Fail("the decimal reader wrote without a number");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  g_pArea = new ScratchArea();
  CoInitialize(nullptr);
  g_nStandardError = ::fileno(std::tmpfile());
  g_nSavedStandardError = ::dup(STDERR_FILENO);
  // The sanitizers report on the real standard error, also from a read.
  __sanitizer_set_report_fd(reinterpret_cast<void*>(static_cast<std::intptr_t>(g_nSavedStandardError)));
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  // The first byte: the spelling of the file (bits 0-2), and whether a
  // second file of another spelling beside it holds the same (bit 3).
  const Spelling& spelling = kSpellings[data[0] & 7];
  const bool second = (data[0] & 8) != 0;
  const std::string_view document(reinterpret_cast<const char*>(data + 1), size - 1);

  const fs::path directory = g_pArea->MakeTarget("extracted");
  Write(directory / spelling.name, document);
  if (second) Write(directory / "pxSettings.XML", document);
  // Found by the rule: the exact name, or the one name that is the same.
  const bool exact = spelling.name == std::string_view("PXSettings.xml");
  const bool found = exact || (spelling.isTheDocument != second);

  int flashVersion = 1;
  int width = 2;
  int height = 3;
  CComBSTR htmlName;
  content::SettingsOutcome outcome;
  ::ftruncate(g_nStandardError, 0);
  ::lseek(g_nStandardError, 0, SEEK_SET);
  ::dup2(g_nStandardError, STDERR_FILENO);
  const bool read = content::ReadSettings(os::FromNativeName(directory.string() + "/"), flashVersion, width, height,
                                          htmlName, &outcome);
  std::fflush(stderr);
  ::dup2(g_nSavedStandardError, STDERR_FILENO);
  if (::lseek(g_nStandardError, 0, SEEK_END) != 0) Fail("something was written on standard error");

  if (read != (outcome.failure == content::SettingsFailure::kNone)) Fail("the result and the outcome disagree");
  if (read && !content::IsPlainEntryPageName(htmlName.Text())) Fail("an entry page name that leads elsewhere");
  if ((outcome.missingElement != nullptr) != (outcome.failure == content::SettingsFailure::kMissingElement))
    Fail("a missing element without its failure, or the other way round");
  if (outcome.failure == content::SettingsFailure::kNoXmlDocument) Fail("the XML document class is missing");
  if (!found && outcome.failure != content::SettingsFailure::kNotLoaded)
    Fail("a file that is not the settings document by the name rule was read");
  if (outcome.failure == content::SettingsFailure::kNotLoaded && (flashVersion != 1 || width != 2 || height != 3))
    Fail("a document that did not load wrote a value");
  if ((!outcome.flashVersionRead && flashVersion != 1) || (!outcome.widthRead && width != 2) ||
      (!outcome.heightRead && height != 3))
    Fail("a value was written without a number");
  g_pArea->CheckAndClear(nullptr, 0, {"extracted"});

  // The decimal reader on the document's text, from its start and after
  // each of its first tags' ends.
  const std::wstring text = os::FromUtf8(document);
  CheckDecimal(text);
  std::size_t tags = 0;
  for (std::size_t at = text.find(L'>'); at != std::wstring::npos && tags < 16; at = text.find(L'>', at + 1), ++tags)
    CheckDecimal(std::wstring_view(text).substr(at + 1));
  return 0;
}

#include "platform/os/name_case.h"

#include <gtest/gtest.h>

namespace {

TEST(UpcaseName, FoldsLetterCaseBeyondAscii) {
  struct Case { const wchar_t* a; const wchar_t* b; bool same; };
  const Case cases[] = {
      {L"Index.HTML", L"index.html", true},
      {L"caf\u00E9.txt", L"CAF\u00C9.TXT", true},
      {L"\u0444\u0430\u0439\u043B", L"\u0424\u0410\u0419\u041B", true},  // Cyrillic
      {L"\u03C3", L"\u03A3", true},                                      // Greek sigma
      {L"a.txt", L"b.txt", false},
      {L"stra\u00DFe", L"STRASSE", false},  // no expansion, character by character
      {L"\u65E5\u672C", L"\u65E5\u672C", true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(os::UpcaseName(c.a) == os::UpcaseName(c.b), c.same) << testing::PrintToString(std::wstring(c.a));
  }
}

}  // namespace

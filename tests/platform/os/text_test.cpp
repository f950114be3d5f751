#include "platform/os/text.h"

#include <gtest/gtest.h>

namespace {

TEST(Utf8, RoundTripsEveryPlane) {
  const std::wstring text = L"caf\u00E9 \u65E5\u672C \U0001F600 /tmp";
  EXPECT_EQ(os::ToUtf8(text), "caf\xC3\xA9 \xE6\x97\xA5\xE6\x9C\xAC \xF0\x9F\x98\x80 /tmp");
  EXPECT_EQ(os::FromUtf8(os::ToUtf8(text)), text);
}

TEST(Utf8, InvalidBytesBecomeReplacementCharacters) {
  struct Case { const char* bytes; std::wstring expected; };
  const Case cases[] = {
      {"a\x82z", L"a\uFFFDz"},            // a lone continuation byte
      {"\xC0\xAF", L"\uFFFD\uFFFD"},      // an overlong slash
      {"\xED\xA0\x80", L"\uFFFD\uFFFD\uFFFD"},  // an encoded surrogate
      {"\xE6\x97", L"\uFFFD\uFFFD"},      // cut short at the end
  };
  for (const auto& c : cases) EXPECT_EQ(os::FromUtf8(c.bytes), c.expected) << c.bytes;
}

}  // namespace

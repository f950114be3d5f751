#include "platform/os/text.h"

#include <gtest/gtest.h>

#include "tests/common/temp_dir.h"

namespace {

TEST(Utf8, RoundTripsEveryPlane) {
  const std::wstring text = L"caf\u00E9 \u65E5\u672C \U0001F600 /tmp";
  EXPECT_EQ(os::ToUtf8(text), "caf\xC3\xA9 \xE6\x97\xA5\xE6\x9C\xAC \xF0\x9F\x98\x80 /tmp");
  EXPECT_EQ(os::FromUtf8(os::ToUtf8(text)), text);
}

TEST(Utf8, InvalidBytesBecomeReplacementCharacters) {
  struct Case {
    const char* bytes;
    std::wstring expected;
  };
  const Case cases[] = {
      {"a\x82z", L"a\uFFFDz"},                  // a lone continuation byte
      {"\xC0\xAF", L"\uFFFD\uFFFD"},            // an overlong slash
      {"\xED\xA0\x80", L"\uFFFD\uFFFD\uFFFD"},  // an encoded surrogate
      {"\xE6\x97", L"\uFFFD\uFFFD"},            // cut short at the end
  };
  for (const auto& c : cases) EXPECT_EQ(os::FromUtf8(c.bytes), c.expected) << c.bytes;
}

}  // namespace

namespace {

// Names of the file system are bytes on Linux: every byte string comes
// back as it was, and what is not UTF-8 shows as U+FFFD only when it is
// displayed.
TEST(NativeName, EveryByteStringRoundTrips) {
  if (!corvane_test::kPosix) GTEST_SKIP() << "names are bytes on POSIX systems only";
  const std::string names[] = {
      "caf\xE9.mvk",           // Latin-1, not UTF-8
      "caf\xC3\xA9.mvk",       // the same name in UTF-8
      "\xFF\xFE\x80",          // no sequence at all
      "\xC0\xAF",              // an overlong slash
      "\xED\xA0\x80",          // an encoded surrogate
      "\xE6\x97",              // a sequence cut short
      "\xC3\xA9\xE9\xC3\xA9",  // valid, invalid, valid
      std::string("a\0b", 3),
  };
  for (const std::string& name : names) {
    EXPECT_EQ(os::ToNativeName(os::FromNativeName(name)), name) << testing::PrintToString(name);
  }
}

TEST(NativeName, InvalidBytesAreKeptAsReservedCharacters) {
  if (!corvane_test::kPosix) GTEST_SKIP() << "names are bytes on POSIX systems only";
  EXPECT_EQ(os::FromNativeName("caf\xE9"), std::wstring(L"caf") + static_cast<wchar_t>(0xDCE9));
  EXPECT_EQ(os::FromNativeName("caf\xC3\xA9"), L"caf\u00E9");
  EXPECT_EQ(os::ToUtf8(os::FromNativeName("caf\xE9")), "caf\xEF\xBF\xBD");  // displayed as U+FFFD
  EXPECT_EQ(os::FromUtf8("caf\xE9"), L"caf\uFFFD");                         // text stays as it was
  const std::wstring loneSurrogate = std::wstring(L"a") + static_cast<wchar_t>(0xD800) + L"b";
  EXPECT_EQ(os::ToNativeName(loneSurrogate),
            "a\xEF\xBF\xBD"
            "b");  // no byte stands behind it
}

}  // namespace

namespace {

// Names of the file system are wide text on Windows: every wide string,
// lone surrogates too, comes back from its bytes as it was; and on every
// system a path goes to the library's path and back unchanged.
TEST(NativeName, EveryTextNameRoundTrips) {
  const std::wstring names[] = {L"caf\u00E9.mvk", L"\u65E5\u672C\U0001F600.html", std::wstring(L"a\0b", 3)};
  for (const std::wstring& name : names) {
    EXPECT_EQ(os::FromNativeName(os::ToNativeName(name)), name) << os::ToUtf8(name);
    EXPECT_EQ(os::FromPath(os::ToPath(name)), name) << os::ToUtf8(name);
  }
}

TEST(NativeName, LoneSurrogatesOfWideNamesRoundTrip) {
  if (corvane_test::kPosix) GTEST_SKIP() << "names are wide text on Windows only";
  const auto unit = [](unsigned value) { return std::wstring(1, static_cast<wchar_t>(value)); };
  const std::wstring names[] = {
      L"a" + unit(0xD800) + L"b", L"x" + unit(0xDCE9),
      unit(0xD83D) + L"-" + unit(0xDE00),  // two halves apart stay two
  };
  for (const std::wstring& name : names) {
    EXPECT_EQ(os::FromNativeName(os::ToNativeName(name)), name);
    EXPECT_EQ(os::FromPath(os::ToPath(name)), name);
  }
  // The bytes of two halves that would make a pair are no name's: the
  // second half is not taken.
  EXPECT_EQ(os::FromNativeName("\xED\xA0\xBD\xED\xB8\x80"), unit(0xD83D) + L"\uFFFD\uFFFD\uFFFD");
}

TEST(NativeName, PathSeparatorIsTheSystems) { EXPECT_EQ(os::kPathSeparator, corvane_test::kPosix ? L'/' : L'\\'); }

}  // namespace

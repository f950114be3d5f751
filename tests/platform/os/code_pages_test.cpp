/*
 * Checks which pair of code pages a locale name leads to, and how bytes are converted under a
 * chosen pair. The locale cases only compare what CodePagesForLocale returns. The conversion tests
 * first set a pair with SetUserCodePages, which later calls then read, so that shared state is put
 * back after each test.
 */
#include "platform/os/code_pages.h"

#include <gtest/gtest.h>

#include "tests/common/temp_dir.h"

namespace os {
namespace {

struct LocaleCase {
  const char* szLocale;
  // OEM page first, ANSI page second: {850, 1252} reads a byte in 850 and writes it in 1252.
  CodePages pages;
};

class LocaleCodePages : public testing::TestWithParam<LocaleCase> {};

TEST_P(LocaleCodePages, AreThoseOfAWindowsMachineOfTheLocale) {
  EXPECT_EQ(CodePagesForLocale(GetParam().szLocale), GetParam().pages) << GetParam().szLocale;
}

// The part after the dot does not decide: ja_JP.eucJP still gives 932. The territory can: en_US
// has 437, en_GB 850.
INSTANTIATE_TEST_SUITE_P(Locales, LocaleCodePages,
                         testing::Values(LocaleCase{"de_DE.UTF-8", {850, 1252}}, LocaleCase{"fr_FR@euro", {850, 1252}},
                                         LocaleCase{"en_US.UTF-8", {437, 1252}}, LocaleCase{"en_GB.UTF-8", {850, 1252}},
                                         LocaleCase{"C", {437, 1252}}, LocaleCase{"POSIX", {437, 1252}},
                                         LocaleCase{"", {437, 1252}}, LocaleCase{"C.UTF-8", {437, 1252}},
                                         LocaleCase{"ja_JP.eucJP", {932, 932}}, LocaleCase{"zh_CN.GB18030", {936, 936}},
                                         LocaleCase{"zh_TW.UTF-8", {950, 950}}, LocaleCase{"ko_KR.UTF-8", {949, 949}},
                                         LocaleCase{"ru_RU.KOI8-R", {866, 1251}}, LocaleCase{"pl_PL", {852, 1250}},
                                         LocaleCase{"el_GR", {737, 1253}}, LocaleCase{"xx_YY", {437, 1252}}));

class Conversion : public testing::Test {
 protected:
  void TearDown() override { SetUserCodePages(CodePagesForLocale("C")); }
};

TEST_F(Conversion, OemToAnsiOnAWesternEuropeanMachine) {
  SetUserCodePages({850, 1252});
  EXPECT_EQ(UserCodePages(), (CodePages{850, 1252}));
  EXPECT_EQ(OemToAnsi("plain/ascii.txt"), "plain/ascii.txt");
  EXPECT_EQ(OemToAnsi("\x82\x81\x9C"), "\xE9\xFC\xA3");  // é ü £
  EXPECT_EQ(OemToAnsi("\xC4"), "-");                     // box drawing, not in 1252: its nearest character
  SetUserCodePages({437, 1252});
  // Byte 9B tells the OEM pages apart: ¢ in 437, ø in 850.
  EXPECT_EQ(OemToAnsi("\x82\x9B"), "\xE9\xA2");  // é ¢
}

TEST_F(Conversion, EastAsianPagesKeepTheBytes) {
  SetUserCodePages({932, 932});
  EXPECT_EQ(OemToAnsi("\x93\xFA\x96\x7B"), "\x93\xFA\x96\x7B");
  // 7B alone is '{', but after the lead byte 96 it is a trail byte, so four bytes give two
  // characters.
  EXPECT_EQ(AnsiToWide("\x93\xFA\x96\x7B.txt"), L"\u65E5\u672C.txt");
  // A lead byte without its trail byte: '?' here; on Windows what the
  // system's own conversion makes of it.
  if (corvane_test::kPosix) {
    EXPECT_EQ(AnsiToWide("a\x93"), L"a?");
  }
}

TEST_F(Conversion, AnsiToWideNeverFails) {
  SetUserCodePages({850, 1252});
  EXPECT_EQ(AnsiToWide("\x80\xE9"), L"\u20AC\u00E9");
  EXPECT_EQ(AnsiToWide("\x81"), L"\u0081");  // a hole of 1252 keeps its value
  EXPECT_EQ(AnsiToWide(""), L"");
}

}  // namespace
}  // namespace os

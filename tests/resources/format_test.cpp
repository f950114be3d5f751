// The formatter: the conversions the program's texts use, the limit of
// 1,023 characters, and texts that try to make it read or write memory.

#include <gtest/gtest.h>

#include <climits>
#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "expected_strings.h"
#include "resources/format.h"
#include "resources/language.h"
#include "resources/resource_ids.h"
#include "resources/strings.h"

namespace {

using res::FormatArg;
using res::FormatText;
using res::kMaxFormattedLength;

// Only a wide text and a signed 32-bit number can be arguments.
static_assert(std::is_constructible_v<FormatArg, std::int32_t>);
static_assert(std::is_constructible_v<FormatArg, const wchar_t*>);
static_assert(std::is_constructible_v<FormatArg, std::wstring>);
// A plain constructor from int32_t would accept the wider and unsigned types through implicit
// conversion and cut large values silently, so their rejection has to be asserted.
static_assert(!std::is_constructible_v<FormatArg, std::size_t>);
static_assert(!std::is_constructible_v<FormatArg, std::int64_t>);
static_assert(!std::is_constructible_v<FormatArg, unsigned>);
// bool and wchar_t would otherwise promote to a number: L'x' would print as 120.
static_assert(!std::is_constructible_v<FormatArg, bool>);
static_assert(!std::is_constructible_v<FormatArg, wchar_t>);
static_assert(!std::is_constructible_v<FormatArg, const char*>);

struct FormatCase {
  const char* what;
  std::wstring_view format;
  std::vector<FormatArg> args;
  std::wstring_view expected;
};

// The explicit length keeps the characters behind the NUL; from the pointer alone the string would
// end at "ab". It has to be defined before kCases, which copies it during initialisation in order
// of definition.
const std::wstring kEmbeddedNul(L"ab\0cd", 5);

// Arguments are taken from left to right, one for each text or number conversion, even when the
// kind does not fit. In "[%s][%d]" with 5 and 6, the %s uses up the 5 and prints nothing, so the
// %d still gets the 6. Precision is applied before width: -5 with %6.3i becomes -005, then two
// blanks fill it up to six.
const FormatCase kCases[] = {
    {"text", L"open %s now", {L"C:\\a b"}, L"open C:\\a b now"},
    {"text at the start", L"%s mvk", {L"/tmp/x"}, L"/tmp/x mvk"},
    {"text at the end", L"in %s", {L"dir"}, L"in dir"},
    {"number i", L"Flash %i plugin", {6}, L"Flash 6 plugin"},
    {"number d", L"(i=%d)", {-3}, L"(i=-3)"},
    {"largest number", L"%d", {INT32_MAX}, L"2147483647"},
    {"smallest number", L"%i", {INT32_MIN}, L"-2147483648"},
    {"zero", L"%d", {0}, L"0"},
    {"two arguments in order", L"%s=%d", {L"k", 12}, L"k=12"},
    {"percent", L"100%% sure", {}, L"100% sure"},
    {"percent between conversions", L"%d%%%s", {5, L"x"}, L"5%x"},
    {"empty format", L"", {L"unused"}, L""},
    {"no conversion ignores arguments", L"plain", {L"a", 1}, L"plain"},
    {"long size prefix", L"%ls/%ld/%li", {L"w", 7, 8}, L"w/7/8"},
    // What wvsprintfW does with what it does not know.
    {"percent at the end is dropped", L"50%", {}, L"50"},
    {"unknown conversion gives its character", L"%z%y", {L"a"}, L"zy"},
    {"percent and blank", L"50% off", {}, L"50 off"},
    {"flags before an unknown conversion are dropped", L"[%-08.3q]", {}, L"[q]"},
    {"n writes nothing and takes nothing", L"%n%s", {L"a"}, L"na"},
    {"x takes no argument", L"%x%d", {5}, L"x5"},
    {"u, c and p take no argument", L"%u%c%p%d", {9}, L"ucp9"},
    {"dangling size prefix", L"%l", {L"a"}, L""},
    // Arguments that are missing or of the other kind.
    {"missing text", L"a %s and %s.", {L"one"}, L"a one and ."},
    {"no arguments at all", L"%s|%i|%d", {}, L"||"},
    {"number for text is dropped and used up", L"[%s][%d]", {5, 6}, L"[][6]"},
    {"text for number is dropped and used up", L"[%i][%s]", {L"x", L"y"}, L"[][y]"},
    {"null text", L"<%s>", {static_cast<const wchar_t*>(nullptr)}, L"<(null)>"},
    {"text ends at its first NUL", L"<%s>", {kEmbeddedNul}, L"<ab>"},
    {"format ends at its first NUL", std::wstring_view(L"ab\0%s", 5), {L"x"}, L"ab"},
    // Widths, flags and precisions.
    {"text width", L"[%5s]", {L"ab"}, L"[   ab]"},
    {"text width left", L"[%-5s]", {L"ab"}, L"[ab   ]"},
    {"text narrower than width", L"[%2s]", {L"abcd"}, L"[abcd]"},
    {"text precision", L"[%.2s]", {L"abcd"}, L"[ab]"},
    {"text precision and width", L"[%4.1s]", {L"abcd"}, L"[   a]"},
    {"zero flag pads text with blanks", L"[%03s]", {L"a"}, L"[  a]"},
    {"number width", L"[%4d]", {42}, L"[  42]"},
    {"number width left", L"[%-4d]", {42}, L"[42  ]"},
    {"number zero padding after the sign", L"[%05d]", {-42}, L"[-0042]"},
    {"zero flag with left alignment", L"[%-05d]", {-42}, L"[-42  ]"},
    {"number precision", L"[%.3d]", {5}, L"[005]"},
    {"number precision and width", L"[%6.3i]", {-5}, L"[  -005]"},
};

TEST(FormatText, CaseTable) {
  for (const FormatCase& c : kCases) {
    EXPECT_EQ(FormatText(c.format, c.args), c.expected) << c.what;
  }
}

TEST(FormatText, OutputIsCutAt1023Characters) {
  // One below the limit, the limit itself, one above and far above, each tried as literal text and
  // as an argument, since both have to be cut.
  for (std::size_t length : {std::size_t{1022}, std::size_t{1023}, std::size_t{1024}, std::size_t{5000}}) {
    const std::wstring text(length, L'x');
    const std::size_t expected = std::min(length, kMaxFormattedLength);
    EXPECT_EQ(FormatText(text, {}).size(), expected) << "literal " << length;
    EXPECT_EQ(FormatText(L"%s", {text}).size(), expected) << "argument " << length;
  }
  // The cut falls inside an argument and nothing after it is written.
  const std::wstring half(1000, L'a');
  // 1000 characters of the first argument leave room for 23 of the second; the 7 is dropped.
  const std::wstring result = FormatText(L"%s%s%d", {half, half, 7});
  EXPECT_EQ(result, std::wstring(1000, L'a') + std::wstring(23, L'a'));
}

TEST(FormatText, HugeWidthsAndPrecisionsStayWithinTheLimit) {
  // Twenty nines exceed even 64 bits, so the width has to be capped while its digits are read. The
  // text still ends in the argument, with the padding in front shortened to fit.
  const std::wstring wide = FormatText(L"%99999999999999999999s", {L"a"});
  EXPECT_EQ(wide.size(), kMaxFormattedLength);
  EXPECT_EQ(wide.back(), L'a');
  EXPECT_EQ(FormatText(L"%.99999999999999999999d", {1}).size(), kMaxFormattedLength);
  // Left-aligned, the padding comes after the number and fills the limit, so the bar is lost.
  EXPECT_EQ(FormatText(L"%-4000d|", {1}).size(), kMaxFormattedLength);
}

TEST(FormatText, HostileTextsNeverReadMissingArguments) {
  // Every conversion of wvsprintfW and some it does not have, with no
  // argument: the address sanitizer run makes a stray read fail here.
  const std::wstring hostile = L"%s%S%ls%hs%ws%d%i%u%x%X%c%C%p%n%lln%I64d%*d%.*s%5$s%";
  // Known conversions without an argument vanish; an unknown one leaves its character, and what
  // follows is plain text. So %hs gives "hs", %lln gives "ln" because one l is taken as size
  // prefix, %5$s gives "$s" without its width, and the last percent disappears.
  EXPECT_EQ(FormatText(hostile, {}), L"ShswsuxXcCpnlnI64d*d*s$s");
}

TEST(Format, PlaceholderAtTheStartOfAsianTexts) {
  const std::wstring dir = L"/tmp/ZQ2024010112000012345MB/";
  // In these two languages all three texts begin with the placeholder.
  for (LANGID language : {res::kLangJapanese, res::kLangKorean}) {
    res::SetThreadUILanguage(language);
    for (UINT id : {res::kIdsCannotOpenPackage, res::kIdsCannotCreateDirectory, res::kIdsCannotExtract}) {
      std::wstring expected = resources_test::ExpectedText(language, id);
      // Guards the replacement below, which overwrites the first two characters whatever they are.
      ASSERT_EQ(expected.substr(0, 2), L"%s");
      expected.replace(0, 2, dir);
      EXPECT_EQ(res::Format(id, {dir}), expected) << language << " " << id;
    }
  }
  // The language is state of the thread and would otherwise carry over into later tests.
  res::SetThreadUILanguage(0);
}

TEST(Format, LongPackagePathIsCutAt1023CharactersInEveryLanguage) {
  const std::wstring path(3000, L'p');
  for (LANGID language : res::kLanguages) {
    res::SetThreadUILanguage(language);
    const std::wstring text = res::Format(res::kIdsCannotOpenPackage, {path});
    std::wstring full = resources_test::ExpectedText(language, res::kIdsCannotOpenPackage);
    full.replace(full.find(L"%s"), 2, path);
    // In English 25 characters stand before the path, so 998 of its 3000 remain. Where the path
    // comes first, as in Japanese, the words after it are cut off completely.
    EXPECT_EQ(text, full.substr(0, kMaxFormattedLength)) << language;
  }
  res::SetThreadUILanguage(0);
}

// No string has the id 999; the arguments are ignored and nothing is reported.
TEST(Format, MissingStringFormatsAsEmpty) { EXPECT_EQ(res::Format(999, {L"x", 1}), L""); }

TEST(Format, VersionNumberInThePluginQuestion) {
  res::SetThreadUILanguage(res::kLangChinese);
  std::wstring expected = resources_test::ExpectedText(2052, 130);
  // The placeholder stands in the middle of this text, so its position is searched for. The text
  // also ends in a blank, which formatting must keep.
  expected.replace(expected.find(L"%i"), 2, L"9");
  EXPECT_EQ(res::Format(res::kIdsFlashRequired, {9}), expected);
  res::SetThreadUILanguage(0);
}

}  // namespace

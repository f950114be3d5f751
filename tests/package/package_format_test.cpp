/*
 * Checks the text rules of a package without opening an archive: what its comment says about
 * version and name encoding, which compression methods are supported, and which single file name
 * an entry name comes down to. Each rule is called directly with literal input, mostly from tables
 * of input and expected result. The tests share no state, so they can run in any order.
 */
#include "package/package_format.h"

#include <gtest/gtest.h>

namespace {

// A missing key and the digit 0 both give 0 here, so these numbers cannot tell "Version" from
// "Version0".
struct CommentCase {
  std::wstring comment;
  int version;
  int encoding;
  bool accepted;
};

TEST(ReadCommentFormat, ReadsOneCharacterAfterEachKey) {
  const CommentCase cases[] = {
      {L"", 0, 0, true},
      {L"Version1Encoding1", 1, 1, true},
      {L"Version2 Encoding1", 2, 1, true},
      {L"Encoding1Version2", 2, 1, true},  // any order
      {L"Version0", 0, 0, true},
      {L"Version3", 3, 0, false},
      {L"Version9Encoding1", 9, 1, false},
      {L"Version12", 1, 0, true},  // one character only
      {L"Version=3", 0, 0, true},  // the value is the "="
      {L"Version 3", 0, 0, true},
      {L"Version-3", 0, 0, true},
      {L"version3", 0, 0, true},  // case-sensitive: not found
      {L"VERSION3", 0, 0, true},
      {L"Version", 0, 0, true},           // the key ends the comment
      {L"Version2Version3", 2, 0, true},  // the first occurrence decides
      {L"Version3Version2", 3, 0, false},
      {L"MyVersion3.docx", 3, 0, false},  // inside a longer word
      {L"Encoding=1", 0, 0, true},
      {L"Encoding0", 0, 0, true},
      {L"Encoding1", 0, 1, true},
      {L"Encoding2", 0, 2, true},  // the switch takes the number; only 1 means UTF-8
      {L"Encoding", 0, 0, true},
      {L"encoding1", 0, 0, true},
      {L"Encoding1Encoding0", 0, 1, true},
      {L"Version\uFF13", 0, 0, true},  // a full-width digit is no digit
      {L"Version\u00B3", 0, 0, true},  // nor is a superscript
      {L"Made with care", 0, 0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.comment));
    const pkg::CommentFormat format = pkg::ReadCommentFormat(c.comment);
    // Empty is not the same as having no key: "Made with care" also reads as 0 and 0, but must not
    // count as empty.
    EXPECT_EQ(format.bEmpty, c.comment.empty());
    EXPECT_EQ(format.nVersion, c.version);
    EXPECT_EQ(format.nEncoding, c.encoding);
    // The table puts the limit between 2 and 3: versions 0, 1 and 2 are accepted, 3 and 9 refused.
    EXPECT_EQ(format.VersionAccepted(), c.accepted);
    EXPECT_EQ(format.Utf8Names(), c.encoding == 1);
  }
}

TEST(FindCommentKeyValue, GivesTheValueAsWritten) {
  struct Case {
    const wchar_t* comment;
    // No value means the key is absent; an empty string means the key is there but nothing follows
    // it.
    std::optional<std::wstring> value;
  };
  const Case cases[] = {
      {L"Version3", L"3"},       {L"Version=3", L"="}, {L"Version", L""}, {L"xVersion\u00E9", L"\u00E9"},
      {L"No key", std::nullopt}, {L"", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(pkg::FindCommentKeyValue(c.comment, pkg::kVersionKey), c.value)
        << testing::PrintToString(std::wstring(c.comment));
  }
  // The text is kept beside the number, so a caller can still tell a missing key from one without
  // a value.
  EXPECT_EQ(pkg::ReadCommentFormat(L"Encoding7").encoding, L"7");
  EXPECT_EQ(pkg::ReadCommentFormat(L"Encoding").encoding, L"");
  EXPECT_EQ(pkg::ReadCommentFormat(L"Version1").encoding, std::nullopt);
}

TEST(PackageRules, MethodsAndNames) {
  EXPECT_TRUE(pkg::IsSupportedMethod(0));
  EXPECT_TRUE(pkg::IsSupportedMethod(8));
  // 1 and 6 lie between the two supported numbers, so a plain range check up to 8 would fail here.
  for (std::uint16_t method : {1, 6, 9, 12, 14, 93, 99}) EXPECT_FALSE(pkg::IsSupportedMethod(method)) << method;
}

TEST(FlatEntryName, KeepsTheLastComponentAsWindowsStoresItOrRefusesIt) {
  struct Case {
    const wchar_t* name;
    std::optional<std::wstring> flat;
  };
  const Case cases[] = {
      {L"index.html", L"index.html"}, {L"css\\site.css", L"site.css"}, {L"a/b/c.txt", L"c.txt"},
      {L"docs\\img\\", L"img"},       {L"page.html.", L"page.html"},   {L"docs/img. /", L"img"},
      {L"a/...b", L"...b"},           {L"C:x.txt", L"x.txt"},          {L"", std::nullopt},
      {L"..", std::nullopt},          {L"a\\..", std::nullopt},        {L".\\", std::nullopt},
      {L"x\\.\\", std::nullopt},      {L"x\\ ", std::nullopt},         {L"\\", std::nullopt},
      {L"...", std::nullopt},         {L"a/. .", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(pkg::FlatEntryName(c.name), c.flat) << testing::PrintToString(std::wstring(c.name));
  }
  EXPECT_EQ(pkg::FlatNameKey(L"Index.HTML"), pkg::FlatNameKey(L"index.html"));
  EXPECT_EQ(pkg::FlatNameKey(L"img\\"), pkg::FlatNameKey(L"IMG"));
  EXPECT_NE(pkg::FlatNameKey(L"a.txt"), pkg::FlatNameKey(L"b.txt"));
  // Trailing characters and case are both evened out in one key, so names that differ only in
  // these count as the same file.
  EXPECT_EQ(pkg::FlatNameKey(L"Page.html"), pkg::FlatNameKey(L"page.HTML. "));
}

}  // namespace

#include "content/settings_report.h"

#include <gtest/gtest.h>

#include "platform/os/text.h"
#include "tests/common/temp_dir.h"

namespace {

using Lines = std::vector<content::ReportLine>;
using Kind = content::ReportLine::Kind;

class SettingsReportTest : public ::testing::Test {
 protected:
  void TearDown() override { m_dir.Clear(); }
  content::SettingsReport Inspect(const std::string& xml, const std::vector<std::wstring>& files) {
    corvane_test::WriteFileBytes(m_dir / "PXSettings.xml", xml);
    // The separator is added here because ReadSettings, which takes a directory in the same form,
    // appends the file name without one.
    return content::InspectSettings(os::FromUtf8(m_dir.path().string()) + os::kPathSeparator, files);
  }
  corvane_test::TempDir m_dir;
};

const char kGood[] =
    "<PXSettings><FlashVersion>8</FlashVersion><Width>800</Width><Height>600</Height>"
    "<HtmlName>Index.html</HtmlName></PXSettings>";

TEST_F(SettingsReportTest, ValuesAndTheEntryPageOfAGoodPackage) {
  const auto report = Inspect(kGood, {L"PXSettings.xml", L"Index.html", L"movie.swf"});
  EXPECT_FALSE(report.Refused());
  EXPECT_EQ(content::DescribeSettings(report), (Lines{{Kind::kValue, L"FlashVersion 8"},
                                                      {Kind::kValue, L"Width 800"},
                                                      {Kind::kValue, L"Height 600"},
                                                      {Kind::kValue, L"HtmlName \"Index.html\""}}));
}

TEST_F(SettingsReportTest, EntryPageMissingOrInAnotherCase) {
  auto report = Inspect(kGood, {L"PXSettings.xml", L"index.html"});
  EXPECT_EQ(report.entryPage, content::EntryPageStatus::kSameByRule);
  EXPECT_EQ(report.entryPageFile, L"index.html");
  EXPECT_FALSE(report.Refused());
  EXPECT_EQ(content::DescribeSettings(report).back(),
            (content::ReportLine{Kind::kWarning,
                                 L"the entry page is the file \"index.html\" only as Windows compares names (letter "
                                 L"case, trailing dots and blanks do not count): the viewer finds it, a program "
                                 L"that compares names exactly would not"}));
  report = Inspect(kGood, {L"PXSettings.xml"});
  EXPECT_EQ(report.entryPage, content::EntryPageStatus::kMissing);
  EXPECT_EQ(
      content::DescribeSettings(report).back(),
      (content::ReportLine{Kind::kWarning, L"the entry page is not in the package: the browser shows an error page"}));
}

TEST_F(SettingsReportTest, NumbersNotReadAreNotedWithTheirDefaults) {
  const auto report = Inspect(
      "<PXSettings><FlashVersion>new</FlashVersion><Width>800</Width><Height></Height>"
      "<HtmlName>a.html</HtmlName></PXSettings>",
      {L"a.html"});
  EXPECT_FALSE(report.Refused());
  EXPECT_EQ(content::DescribeSettings(report), (Lines{{Kind::kValue, L"FlashVersion 6"},
                                                      {Kind::kValue, L"Width 800"},
                                                      {Kind::kValue, L"Height 650"},
                                                      {Kind::kValue, L"HtmlName \"a.html\""},
                                                      {Kind::kWarning, L"FlashVersion holds no number; kept at 6"},
                                                      {Kind::kWarning, L"Height holds no number; kept at 650"}}));
}

TEST_F(SettingsReportTest, FailuresNameTheirCause) {
  auto report = Inspect("<PXSettings><FlashVersion>x</FlashVersion><Width>1</Width></PXSettings>", {L"a.html"});
  EXPECT_TRUE(report.Refused());
  EXPECT_EQ(content::DescribeSettings(report), (Lines{{Kind::kValue, L"FlashVersion 6"},
                                                      {Kind::kValue, L"Width 1"},
                                                      {Kind::kValue, L"Height 650"},
                                                      {Kind::kError, L"no element PXSettings/Height"},
                                                      {Kind::kWarning, L"FlashVersion holds no number; kept at 6"}}));
  report = Inspect("<PXSettings>", {});
  // The line is the parser's own report (on Windows the system's).
  if (corvane_test::kPosix) {
    EXPECT_EQ(content::DescribeSettings(report),
              (Lines{{Kind::kError, L"PXSettings.xml is not well-formed XML (line 1)"}}));
  }
  report = Inspect(
      "<PXSettings><FlashVersion>6</FlashVersion><Width>1</Width><Height>1</Height>"
      "<HtmlName>../../etc/passwd</HtmlName></PXSettings>",
      {L"passwd"});
  EXPECT_EQ(report.entryPage, content::EntryPageStatus::kMissing);
  EXPECT_EQ(content::DescribeSettings(report)[4],
            (content::ReportLine{Kind::kError, L"HtmlName is not a plain file name in the package"}));
}

}  // namespace

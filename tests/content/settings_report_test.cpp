#include "content/settings_report.h"

#include <gtest/gtest.h>

#include "platform/os/text.h"
#include "tests/common/temp_dir.h"

namespace {

using Lines = std::vector<std::wstring>;

class SettingsReportTest : public ::testing::Test {
 protected:
  void TearDown() override { m_dir.Clear(); }
  content::SettingsReport Inspect(const std::string& xml, const std::vector<std::wstring>& files) {
    corvane_test::WriteFileBytes(m_dir / "PXSettings.xml", xml);
    return content::InspectSettings(os::FromUtf8(m_dir.path().string()) + os::kPathSeparator, files);
  }
  corvane_test::TempDir m_dir;
};

const char kGood[] =
    "<PXSettings><FlashVersion>8</FlashVersion><Width>800</Width><Height>600</Height>"
    "<HtmlName>Index.html</HtmlName></PXSettings>";

TEST_F(SettingsReportTest, ValuesAndTheEntryPageOfAGoodPackage) {
  const auto report = Inspect(kGood, {L"PXSettings.xml", L"Index.html", L"movie.swf"});
  EXPECT_FALSE(report.HasProblem());
  EXPECT_EQ(content::DescribeSettings(report),
            (Lines{L"FlashVersion 8", L"Width 800", L"Height 600", L"HtmlName \"Index.html\""}));
}

TEST_F(SettingsReportTest, EntryPageMissingOrInAnotherCase) {
  auto report = Inspect(kGood, {L"PXSettings.xml", L"index.html"});
  EXPECT_EQ(report.entryPage, content::EntryPageStatus::kCaseDiffers);
  EXPECT_TRUE(report.HasProblem());
  report = Inspect(kGood, {L"PXSettings.xml"});
  EXPECT_EQ(report.entryPage, content::EntryPageStatus::kMissing);
  EXPECT_EQ(content::DescribeSettings(report).back(), L"problem: the entry page is not in the package");
}

TEST_F(SettingsReportTest, NumbersNotReadAreNotedWithTheirDefaults) {
  const auto report = Inspect(
      "<PXSettings><FlashVersion>new</FlashVersion><Width>800</Width><Height></Height>"
      "<HtmlName>a.html</HtmlName></PXSettings>",
      {L"a.html"});
  EXPECT_FALSE(report.HasProblem());
  EXPECT_EQ(content::DescribeSettings(report),
            (Lines{L"FlashVersion 6", L"Width 800", L"Height 650", L"HtmlName \"a.html\"",
                   L"note: FlashVersion holds no number; kept at 6", L"note: Height holds no number; kept at 650"}));
}

TEST_F(SettingsReportTest, FailuresNameTheirCause) {
  auto report = Inspect("<PXSettings><FlashVersion>x</FlashVersion><Width>1</Width></PXSettings>", {L"a.html"});
  EXPECT_TRUE(report.HasProblem());
  EXPECT_EQ(content::DescribeSettings(report),
            (Lines{L"FlashVersion 6", L"Width 1", L"Height 650", L"problem: no element PXSettings/Height",
                   L"note: FlashVersion holds no number; kept at 6"}));
  report = Inspect("<PXSettings>", {});
  EXPECT_EQ(content::DescribeSettings(report),
            (Lines{L"problem: PXSettings.xml is missing, unreadable, too large or not well-formed XML"}));
  report = Inspect(
      "<PXSettings><FlashVersion>6</FlashVersion><Width>1</Width><Height>1</Height>"
      "<HtmlName>../../etc/passwd</HtmlName></PXSettings>",
      {L"passwd"});
  EXPECT_EQ(report.entryPage, content::EntryPageStatus::kMissing);
  EXPECT_EQ(content::DescribeSettings(report)[4], L"problem: HtmlName is not a plain file name in the package");
}

}  // namespace

// The viewer's opening sequence on its own: which packages it refuses, when
// it sets the entry-name encoding switch, and how far an extraction gets
// before the first entry that fails or raises.

#include "package/package_opening.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "tests/package/zip_test_support.h"

namespace corvane_test {
namespace {

namespace fs = std::filesystem;

// The switch starts from a value the package would not give it, so that an
// opening that leaves it alone shows.
constexpr int kSwitchBefore = 7;

struct OpeningCase {
  const char* szName;
  std::optional<std::string> comment;  // nothing: no package at the path
  pkg::VersionRule rule;
  int nRaised;  // kNoException when the reader raised nothing
  bool bRefused;
  int nSwitch;  // the switch afterwards
};

const OpeningCase kOpeningCases[] = {
    {"Utf8Names", "Version2Encoding1", pkg::VersionRule::kRefuseNewer, kNoException, false, 1},
    {"OemNames", "Version2Encoding0", pkg::VersionRule::kRefuseNewer, kNoException, false, 0},
    {"NoEncodingKey", "Version1", pkg::VersionRule::kRefuseNewer, kNoException, false, 0},
    {"EmptyComment", "", pkg::VersionRule::kRefuseNewer, kNoException, false, 0},
    {"NewerRefused", "Version3Encoding1", pkg::VersionRule::kRefuseNewer, kNoException, true, kSwitchBefore},
    {"NewerAccepted", "Version3Encoding1", pkg::VersionRule::kAcceptAny, kNoException, false, 1},
    {"NoPackage", std::nullopt, pkg::VersionRule::kRefuseNewer, qk_zp::kCodeCannotOpen, false, kSwitchBefore},
};

class OpenPackage : public testing::TestWithParam<OpeningCase> {};

TEST_P(OpenPackage, RefusesAndSetsTheSwitchAsTheViewerDoes) {
  const OpeningCase& c = GetParam();
  TempDir dir;
  const fs::path package = dir / "package.mvk";
  if (c.comment) {
    ZipWriter zip;
    zip.Add("a.txt", "a");
    zip.SetComment(*c.comment);
    zip.WriteTo(package);
  }
  const EncodingSwitch before(kSwitchBefore);
  qk_zp::ZipArchive archive;
  const pkg::OpenedPackage opened = pkg::OpenPackage(archive, Wide(package), c.rule);
  EXPECT_EQ(opened.raised ? opened.raised->GetCode() : kNoException, c.nRaised);
  EXPECT_EQ(opened.bRefused, c.bRefused);
  EXPECT_EQ(opened.Opened(), c.nRaised == kNoException && !c.bRefused);
  EXPECT_EQ(qk_zp::ZipArchive::GetEntryNameEncoding(), c.nSwitch);
  if (c.comment) {
    EXPECT_EQ(opened.strComment, std::wstring(c.comment->begin(), c.comment->end()));
  }
  archive.Close(true);
  dir.Clear();
}

INSTANTIATE_TEST_SUITE_P(Packages, OpenPackage, testing::ValuesIn(kOpeningCases),
                         [](const testing::TestParamInfo<OpeningCase>& info) {
                           return std::string(info.param.szName);
                         });

// Three entries, the middle one as `middle` makes it.
struct ExtractionCase {
  const char* szName;
  std::function<void(ZipWriter&)> middle;
  int nExtracted;
  bool bEntryFailed;
  int nRaised;
  bool bRaisedOnClose;
  std::optional<int> failedEntry;
  bool bClosed;  // the archive is closed afterwards
};

const ExtractionCase kExtractionCases[] = {
    {"AllExtracted", [](ZipWriter& z) { z.Add("b.txt", "b"); }, 3, false, kNoException, false, std::nullopt, true},
    // A name with a separator at its end but no directory attribute is taken
    // for a file that cannot be written.
    {"EntryReturnsFalse", [](ZipWriter& z) { z.Add("b/", "b"); }, 1, true, kNoException, false, 1, true},
    {"EntryRaises",
     [](ZipWriter& z) {
       ZipEntrySpec& b = z.Add("b.txt", "b", kStored);
       b.local.crc32 = 1;
       b.central.crc32 = 1;
     },
     1, false, qk_zp::kCodeBadCrc, false, std::nullopt, false},
    // Closing finishes the entry left open, whose data descriptor is not
    // where it should be.
    {"CloseRaisesAfterAFalseEntry", [](ZipWriter& z) { z.Add("b/", "b").flags = kFlagDataDescriptor; }, 1, true,
     qk_zp::kCodeDamaged, true, std::nullopt, false},
};

ZipWriter ThreeEntries(const std::function<void(ZipWriter&)>& middle) {
  ZipWriter zip;
  zip.Add("a.txt", "a");
  middle(zip);
  zip.Add("c.txt", "c");
  return zip;
}

class ExtractEveryEntry : public testing::TestWithParam<ExtractionCase> {};

TEST_P(ExtractEveryEntry, StopsAtTheFirstThatFailsAndSaysWhere) {
  TempDir dir;
  ArchiveOnDisk archive(dir);
  ASSERT_EQ(archive.Open(ThreeEntries(GetParam().middle)), kNoException);
  const ExtractionCase& c = GetParam();
  const pkg::Extraction extraction = pkg::ExtractEveryEntry(archive.zip, archive.OutText() + L"/");
  EXPECT_EQ(extraction.nEntryCount, 3);
  EXPECT_EQ(extraction.nExtracted, c.nExtracted);
  EXPECT_EQ(extraction.bEntryFailed, c.bEntryFailed);
  EXPECT_EQ(extraction.raised ? extraction.raised->GetCode() : kNoException, c.nRaised);
  EXPECT_EQ(extraction.bRaisedOnClose, c.bRaisedOnClose);
  EXPECT_EQ(extraction.FailedEntry(), c.failedEntry);
  EXPECT_EQ(extraction.AllExtracted(), c.nExtracted == 3);
  if (c.bEntryFailed) {
    EXPECT_EQ(extraction.strFailedName, "b\\");
  }
  EXPECT_EQ(archive.zip.GetEntryCount() == 0, c.bClosed);
  // Nothing after the first failure was tried.
  EXPECT_EQ(fs::exists(archive.Out() / "c.txt"), c.nExtracted == 3);
  EXPECT_TRUE(fs::exists(archive.Out() / "a.txt"));
}

INSTANTIATE_TEST_SUITE_P(Entries, ExtractEveryEntry, testing::ValuesIn(kExtractionCases),
                         [](const testing::TestParamInfo<ExtractionCase>& info) {
                           return std::string(info.param.szName);
                         });

}  // namespace
}  // namespace corvane_test

// The package opening sequence as a user meets it: the version and
// encoding keys of the comment, files that are not packages, an entry that
// cannot be extracted, damaged entry data, and a temporary folder in which
// no directory can be made. Every failure shows the main window and one
// message, and the run ends with 0 and nothing left behind.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "package/zip_archive.h"
#include "platform/os/text.h"
#include "tests/app/scenario.h"
#include "tests/common/case_name.h"

namespace corvane_test {
namespace {

// What is true of every failure of the opening sequence.
void ExpectOneReportedFailure(const ScenarioResult& r) {
  // Fatal, because the checks below index boxes[0], which exists only if a message was shown.
  ASSERT_EQ(r.boxes.size(), 1u);
  EXPECT_EQ(r.boxes[0].box.caption, L"Corvane");
  EXPECT_EQ(r.boxes[0].box.style, 0x10u);
  EXPECT_TRUE(r.boxes[0].mainWindowShown);
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_TRUE(r.windowDestroyed);
  EXPECT_EQ(r.windowsLeft, 0u);
  // The run ended by itself: the stall handler never had to close the main window for it.
  EXPECT_FALSE(r.stalled);
  // Scenario::Run looks on disk only when the program named a directory, so this also holds for
  // failures that come before one is chosen.
  EXPECT_FALSE(r.extractDirLeft);
  // Nothing but the message: the window kept its template size.
  for (const headless::WindowState& state : r.windowStates) {
    // Each recorded state is checked, hidden ones included, so even a brief resize to the size the
    // package asks for would fail here.
    EXPECT_EQ(state.ClientWidth(), 423);
    EXPECT_EQ(state.ClientHeight(), 146);
  }
}

// googletest builds a new fixture for each test, so each gets its own Scenario, with the
// environment set up afresh and put back afterwards. Package() only names the path; a test must
// write something there itself before it runs the program, unless a missing file is what it tests.
class OpeningTest : public ::testing::Test {
 protected:
  std::string Package() const { return m_scenario.File("package.mvk").string(); }
  Scenario m_scenario;
};

// ---------------------------------------------------------------------------
// The "Version" key: one character after its first occurrence, as atol
// reads it.

struct VersionCase {
  const char* name;
  const char* comment;
  const wchar_t* refusedWith;  // the version shown in message 136; null when accepted
};

class VersionKey : public OpeningTest, public ::testing::WithParamInterface<VersionCase> {};

// The comment is the only thing that varies; the content is the same valid package each time. A
// refusal must therefore come from the version alone, and an accepted comment must lead to both
// files being extracted.
TEST_P(VersionKey, AVersionAboveTwoIsRefusedWithTheCharacterAfterTheKey) {
  WritePackage(Package(), ContentFiles(), GetParam().comment);
  const ScenarioResult r = m_scenario.Run({Package()});
  if (GetParam().refusedWith != nullptr) {
    ExpectOneReportedFailure(r);
    EXPECT_EQ(r.boxes[0].box.text,
              std::wstring(L"Corvane must be updated to version ") + GetParam().refusedWith + L".");
    EXPECT_TRUE(r.extractDir.empty());  // refused before anything was made
  } else {
    // Accepted packages are not put through ExpectOneReportedFailure: what the program does after
    // extracting them is not the subject here.
    EXPECT_TRUE(r.extractDirCreated);
    // ListDirectory sorts by byte value, so the upper-case "P" comes before the "i" whatever order
    // the file system returns.
    EXPECT_EQ(r.ExtractedAtFirstSight(), (std::vector<std::string>{"PXSettings.xml", "index.html"}));
    EXPECT_FALSE(r.extractDirLeft);
  }
}

// The limit is "above two". "Version3Encoding1" yields 3 and is refused; "Version12Encoding1"
// yields only the 1 and passes. "Version=3" yields the equals sign, which atol turns into 0, and
// in "Version2Version3" the first key gives 2, which is not above the limit. "Version" has nothing
// after it and also counts as 0.
INSTANTIATE_TEST_SUITE_P(Comments, VersionKey,
                         ::testing::Values(VersionCase{"Three", "Version3Encoding1", L"3"},
                                           VersionCase{"Nine", "Encoding1 Version9", L"9"},
                                           VersionCase{"InsideAWord", "xVersion3x", L"3"},
                                           VersionCase{"OnlyOneCharacterIsRead", "Version12Encoding1", nullptr},
                                           VersionCase{"AnEqualsSignReadsZero", "Version=3", nullptr},
                                           VersionCase{"ABlankReadsZero", "Version 3", nullptr},
                                           VersionCase{"LetterCaseCounts", "version3", nullptr},
                                           VersionCase{"TheFirstOccurrenceDecides", "Version2Version3", nullptr},
                                           VersionCase{"KeyAtTheEnd", "Version", nullptr},
                                           VersionCase{"Two", "Version2", nullptr},
                                           VersionCase{"NoComment", "", nullptr}),
                         corvane_test::CaseName{});

// The "Encoding" key decides how entry names are decoded: 1 for UTF-8. The
// switch is process-wide and is always set, whatever it held before (here
// the opposite of what the package asks for), also to 0 when the key is
// missing or the comment is empty.
struct EncodingCase {
  const char* name;
  const char* comment;
  // Both the setting expected after the run and whether the accented name comes out intact.
  bool utf8;
};

class EncodingKey : public OpeningTest, public ::testing::WithParamInterface<EncodingCase> {};

// Checks the key twice: by the process-wide setting the run leaves behind, and by the name under
// which the accented file lands on disk.
TEST_P(EncodingKey, OneSelectsUtf8Names) {
  auto files = ContentFiles();
  // C3 A9 is the UTF-8 form of one accented letter. WritePackage sets the UTF-8 flag on this entry
  // in every case, so the flag cannot account for a difference between the cases; only the package
  // comment can.
  files.emplace_back("caf\xC3\xA9.txt", "accent");
  WritePackage(Package(), files, GetParam().comment);
  const int before = qk_zp::ZipArchive::GetEntryNameEncoding();
  // Starting from the opposite value shows that the run really sets the switch. With "Version2"
  // the switch starts at 1 and must end at 0; a program that merely left it alone would fail.
  qk_zp::ZipArchive::SetEntryNameEncoding(GetParam().utf8 ? 0 : 1);
  const ScenarioResult r = m_scenario.Run({Package()});
  const int after = qk_zp::ZipArchive::GetEntryNameEncoding();
  // Restored before the first assertion, since a failing ASSERT returns at once and would leave
  // the changed setting to later tests in this process.
  qk_zp::ZipArchive::SetEntryNameEncoding(before);
  EXPECT_EQ(after, GetParam().utf8 ? 1 : 0);
  ASSERT_TRUE(r.extractDirCreated);
  const std::vector<std::string> extracted = r.ExtractedAtFirstSight();
  // The accented entry is extracted in either mode, so three files are expected even when its name
  // comes out differently.
  ASSERT_EQ(extracted.size(), 3u);
  const bool utf8Name = std::find(extracted.begin(), extracted.end(), "caf\xC3\xA9.txt") != extracted.end();
  EXPECT_EQ(utf8Name, GetParam().utf8);
  EXPECT_FALSE(r.extractDirLeft);
}

// As with the version, only the character right after the key counts: "Encoding=1" yields the
// equals sign, not the 1, and so selects 0.
INSTANTIATE_TEST_SUITE_P(Comments, EncodingKey,
                         ::testing::Values(EncodingCase{"One", "Version2Encoding1", true},
                                           EncodingCase{"Zero", "Version2Encoding0", false},
                                           EncodingCase{"EqualsSign", "Encoding=1", false},
                                           EncodingCase{"Missing", "Version2", false},
                                           EncodingCase{"EmptyComment", "", false}),
                         corvane_test::CaseName{});

// ---------------------------------------------------------------------------
// Files that cannot be opened as packages.

struct NotAPackageCase {
  const char* name;
  // Selects what is put at the package path before the run. bytes is read for kBytes only and is
  // null for the other kinds.
  enum { kBytes, kNothing, kFolder } kind;
  const char* bytes;
};

class NotAPackage : public OpeningTest, public ::testing::WithParamInterface<NotAPackageCase> {};

TEST_P(NotAPackage, IsReportedAsCannotOpenWithThePathAsGiven) {
  const std::string path = Package();
  switch (GetParam().kind) {
    case NotAPackageCase::kBytes:
      // The empty case writes a file of zero bytes, which differs from the missing case, where the
      // path does not exist at all.
      WriteFileBytes(path, GetParam().bytes);
      break;
    case NotAPackageCase::kFolder:
      // A directory exists at the path but cannot be read as a file, so a mere existence check in
      // the program would not be enough.
      std::filesystem::create_directory(path);
      break;
    case NotAPackageCase::kNothing:
      break;
  }
  const ScenarioResult r = m_scenario.Run({path});
  ExpectOneReportedFailure(r);
  EXPECT_EQ(r.boxes[0].box.text, L"Cannot open the mvk file " + Wide(path));
  // An empty name means the program never reported an extraction directory: the package is opened
  // before one is chosen.
  EXPECT_TRUE(r.extractDir.empty());
}

INSTANTIATE_TEST_SUITE_P(Files, NotAPackage,
                         ::testing::Values(NotAPackageCase{"Text", NotAPackageCase::kBytes, "not a zip archive\n"},
                                           NotAPackageCase{"Empty", NotAPackageCase::kBytes, ""},
                                           NotAPackageCase{"Missing", NotAPackageCase::kNothing, nullptr},
                                           NotAPackageCase{"Folder", NotAPackageCase::kFolder, nullptr}),
                         corvane_test::CaseName{});

// Here the file does begin as a zip archive. It is built intact first, then four bytes at the
// start of the only central directory header are overwritten, so the failure comes from reading
// the directory and not from a missing file or foreign content.
TEST_F(OpeningTest, ADamagedCentralDirectoryIsCannotOpen) {
  ZipWriter zip;
  zip.Add("a.txt", "a");
  ZipImage image = zip.Build();
  image.Put32(image.entries[0].central.start, 0x12345678);  // the header's signature
  image.WriteTo(Package());
  const ScenarioResult r = m_scenario.Run({Package()});
  ExpectOneReportedFailure(r);
  EXPECT_EQ(r.boxes[0].box.text, L"Cannot open the mvk file " + Wide(Package()));
}

// A valid archive with zero entries is no failure of the opening sequence: the directory is made
// and stays empty.
TEST_F(OpeningTest, APackageWithoutEntriesExtractsNothingAndGoesOn) {
  WritePackage(Package(), {});
  const ScenarioResult r = m_scenario.Run({Package()});
  EXPECT_TRUE(r.extractDirCreated);
  // Other messages may still appear, as the package holds no settings or page; only the extraction
  // message is ruled out.
  for (const BoxSeen& seen : r.boxes) EXPECT_FALSE(seen.box.text.starts_with(L"Cannot extract"));
  EXPECT_TRUE(r.ExtractedAtFirstSight().empty());
  EXPECT_FALSE(r.extractDirLeft);
}

// ---------------------------------------------------------------------------
// Entry 4 of 10 cannot be written: entries 0 to 3 are on disk when the
// message shows, 5 to 9 are never tried, and the directory goes with the
// window.

struct BlockedEntryCase {
  const char* name;
  bool directory;  // entry 1 is a directory named "clash"; else a read-only file of that name
};

class EntryThatCannotBeWritten : public OpeningTest, public ::testing::WithParamInterface<BlockedEntryCase> {};

// "clash" is entry 1 and "sub/clash" entry 4. The folder part is dropped on extraction, so both
// aim at the same name and the later one meets what the earlier one left there.
TEST_P(EntryThatCannotBeWritten, StopsTheExtractionAndNamesItsIndex) {
  ZipWriter zip;
  for (int i = 0; i < 10; ++i) {
    if (i == 1) {
      if (GetParam().directory) {
        zip.AddDirectory("clash/");
      } else {
        // Add returns the entry's own specification, so the attributes can be set before the
        // archive is written. The read-only file must survive, which makes writing entry 4 fail.
        zip.Add("clash", "read-only").externalAttributes = kAttrReadOnly | kAttrArchive;
      }
    } else if (i == 4) {
      zip.Add("sub/clash", "fourth");
    } else {
      zip.Add("e" + std::to_string(i) + ".txt", "entry " + std::to_string(i));
    }
  }
  zip.SetComment("Version2Encoding1");
  zip.WriteTo(Package());
  const ScenarioResult r = m_scenario.Run({Package()});

  ExpectOneReportedFailure(r);
  ASSERT_TRUE(r.extractDirCreated);
  // The index counts from zero over all entries of the archive, the directory entry included.
  EXPECT_EQ(r.boxes[0].box.text, L"Cannot extract files in " + r.extractDir + L" (i=4)");
  // Recorded while the message was up, since the directory is gone by the end of the run. Four
  // names stand for entries 0 to 3; there is no "sub", and nothing from entry 5 on.
  EXPECT_EQ(r.boxes[0].extracted, (std::vector<std::string>{"clash", "e0.txt", "e2.txt", "e3.txt"}));
}

INSTANTIATE_TEST_SUITE_P(Blocks, EntryThatCannotBeWritten,
                         ::testing::Values(BlockedEntryCase{"DirectoryOfTheSameName", true},
                                           BlockedEntryCase{"ReadOnlyEarlierFile", false}),
                         corvane_test::CaseName{});

TEST_F(OpeningTest, TheIndexSuffixFollowsTheLocalizedText) {
  // Replaces the English default of the Scenario constructor and must come before Run, which
  // starts the program.
  m_scenario.SetLocale("ja", nullptr, nullptr, nullptr);
  ZipWriter zip;
  zip.AddDirectory("clash/");
  zip.Add("clash", "blocked");
  zip.WriteTo(Package());
  const ScenarioResult r = m_scenario.Run({Package()});
  ExpectOneReportedFailure(r);
  // In Japanese the directory leads the sentence, yet the suffix still closes it. The index is 1
  // because "clash/" is entry 0.
  EXPECT_EQ(r.boxes[0].box.text, r.extractDir +
                                     L" \u304b\u3089\u30d5\u30a1\u30a4\u30eb\u306e\u30a8\u30af\u30b9\u30c8"
                                     L"\u30e9\u30af\u30c8\u304c\u3067\u304d\u307e\u305b\u3093\u3002 (i=1)");
}

// Damaged entry data raises inside the extraction: the message has no index.
struct DamagedEntryCase {
  const char* name;
  // Changes the entry's specification before the archive is written; a plain function pointer is
  // enough because the lambdas below capture nothing.
  void (*damage)(ZipEntrySpec& entry);
};

class DamagedEntry : public OpeningTest, public ::testing::WithParamInterface<DamagedEntryCase> {};

// Entry 2 of 4 is damaged, with good ones on both sides, so the test can tell that earlier entries
// were extracted and later ones never reached.
TEST_P(DamagedEntry, IsReportedAsCannotExtractWithoutAnIndex) {
  ZipWriter zip;
  zip.Add("e0.txt", "first");
  zip.Add("e1.txt", "second");
  GetParam().damage(zip.Add("e2.txt", std::string(5000, 'x')));
  zip.Add("e3.txt", "never");
  zip.WriteTo(Package());
  const ScenarioResult r = m_scenario.Run({Package()});

  ExpectOneReportedFailure(r);
  ASSERT_TRUE(r.extractDirCreated);
  // Compared as a whole, so a trailing " (i=2)" would fail the test.
  EXPECT_EQ(r.boxes[0].box.text, L"Cannot extract files in " + r.extractDir);
  const std::vector<std::string>& extracted = r.boxes[0].extracted;
  // Nothing is asserted about e2.txt itself: whether part of the damaged entry reaches the disk is
  // left open.
  EXPECT_NE(std::find(extracted.begin(), extracted.end(), "e1.txt"), extracted.end());
  EXPECT_EQ(std::find(extracted.begin(), extracted.end(), "e3.txt"), extracted.end());
}

// Checksum and method are changed in both the local and the central header, so the two agree and
// the fault lies in the entry itself, not in a mismatch between headers. A deflate stream of 0xFF
// bytes starts with block type 3, which the format reserves, so decoding fails at the first block.
INSTANTIATE_TEST_SUITE_P(Damage, DamagedEntry,
                         ::testing::Values(DamagedEntryCase{"WrongCrc",
                                                            [](ZipEntrySpec& e) {
                                                              e.local.crc32 = 0xDEADBEEF;
                                                              e.central.crc32 = 0xDEADBEEF;
                                                            }},
                                           DamagedEntryCase{"UnsupportedMethod",
                                                            [](ZipEntrySpec& e) {
                                                              e.local.method = 12;
                                                              e.central.method = 12;
                                                            }},
                                           DamagedEntryCase{
                                               "BrokenDeflateData",
                                               [](ZipEntrySpec& e) { e.rawData = std::string(64, '\xFF'); }}),
                         corvane_test::CaseName{});

// ---------------------------------------------------------------------------
// No directory can be made in the temporary folder.

struct TempFolderCase {
  const char* name;
  bool regularFile;  // the folder is a file; else it does not exist
};

class UnusableTempFolder : public OpeningTest, public ::testing::WithParamInterface<TempFolderCase> {};

// The package is valid, so the failure can only come from the temporary folder.
TEST_P(UnusableTempFolder, IsReportedWithTheNameTriedAndNothingIsDeleted) {
  WritePackage(Package(), ContentFiles());
  const std::filesystem::path folder = m_scenario.File(GetParam().regularFile ? "plain-file" : "missing");
  if (GetParam().regularFile) WriteFileBytes(folder, "not a folder");
  // Overrides the usable folder set by the Scenario constructor, for this run only; the destructor
  // restores the outer value.
  m_scenario.SetTmpDir(folder);
  const ScenarioResult r = m_scenario.Run({Package()});

  ExpectOneReportedFailure(r);
  EXPECT_FALSE(r.extractDirCreated);
  // Only the beginning and the end of the directory name are fixed; the part between them may
  // differ from run to run.
  const std::wstring prefix = L"Cannot create the directory " + Wide(folder.string()) + os::kPathSeparator + L"ZQ";
  const std::wstring& text = r.boxes[0].box.text;
  EXPECT_TRUE(text.starts_with(prefix)) << os::ToUtf8(text);
  EXPECT_TRUE(text.ends_with(std::wstring(L"MB") + os::kPathSeparator)) << os::ToUtf8(text);
  // The program reports the name it tried even when creation failed, so extractDir is filled
  // although extractDirCreated is false.
  EXPECT_EQ(text, L"Cannot create the directory " + r.extractDir);
  if (GetParam().regularFile) {
    // The file standing in for the folder must keep its content: cleaning up after the failure may
    // not touch it.
    EXPECT_EQ(ReadFileBytes(folder), "not a folder");
  }
}

INSTANTIATE_TEST_SUITE_P(Folders, UnusableTempFolder,
                         ::testing::Values(TempFolderCase{"Missing", false}, TempFolderCase{"RegularFile", true}),
                         corvane_test::CaseName{});

}  // namespace
}  // namespace corvane_test

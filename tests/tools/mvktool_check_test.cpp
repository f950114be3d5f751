#include <gtest/gtest.h>

#include <functional>

#include "tests/common/child_program.h"
#include "tests/common/temp_dir.h"
#include "tests/common/zip_writer.h"

namespace {

using corvane_test::ZipWriter;

struct CheckCase {
  const char* what;
  std::function<void(ZipWriter&)> make;  // on top of a good package
  int exitCode;
  std::vector<std::string> lines;  // each must be in the output
};

// A package the viewer opens: both keys, the settings document, a page.
ZipWriter GoodPackage() {
  // The settings document becomes entry 0 and the page entry 1, so the first entry a case adds is
  // entry 2 in the expected messages.
  ZipWriter zip;
  zip.SetComment("Version2Encoding1");
  zip.Add("PXSettings.xml",
          "<PXSettings><FlashVersion>6</FlashVersion><Width>800</Width><Height>600</Height>"
          "<HtmlName>index.html</HtmlName></PXSettings>");
  zip.Add("index.html", "<html></html>");
  return zip;
}

TEST(MvktoolCheck, ReportsWhatTheViewerWouldDo) {
  const CheckCase cases[] = {
      {"a good package",
       [](ZipWriter&) {},
       0,
       {"version 2", "entry names in UTF-8", "2 entries", "the viewer would open this package"}},
      {"version 3",
       [](ZipWriter& z) { z.SetComment("Version3Encoding1"); },
       1,
       {"error: Version3: newer than the viewer reads", "would not open"}},
      {"a version behind a separator",
       [](ZipWriter& z) { z.SetComment("Version=3 Encoding1"); },
       0,
       {"warning: Version is written with a separator", "\"=\", as version 0, not 3", "would open"}},
      {"an encoding behind a separator",
       [](ZipWriter& z) { z.SetComment("Version2 Encoding=1"); },
       0,
       {"Encoding=: entry names in the OEM code page", "warning: Encoding is written with a separator"}},
      {"an empty comment", [](ZipWriter& z) { z.SetComment(""); }, 0, {"the comment is empty", "would open"}},
      {"no keys",
       [](ZipWriter& z) { z.SetComment("made by hand"); },
       0,
       {"no Version key", "no Encoding key: entry names in the OEM code page"}},
      {"an unsupported method",
       [](ZipWriter& z) {
         z.Add("movie.swf", "data", 12);
         z.Add("late.txt", "x");
       },
       1,
       {"error: entry 2 \"movie.swf\": compression method 12 is not supported", "the extraction stops at entry 2"}},
      {"an encrypted entry",
       [](ZipWriter& z) { z.Add("secret.txt", "x").flags = corvane_test::kFlagEncrypted; },
       1,
       {"entry 2 \"secret.txt\": the entry is encrypted"}},
      {"two files of one name",
       [](ZipWriter& z) {
         z.Add("css/site.css", "a");
         z.Add("print/SITE.css", "b");
       },
       0,
       {"warning: entries 2 and 3 \"print\\SITE.css\" are one file \"site.css\" as Windows compares names "
        "(letter case, trailing dots and blanks do not count): it keeps the name of entry 2 and gets the content "
        "of entry 3",
        "would open"}},
      {"a read-only file replaced",
       [](ZipWriter& z) {
         z.Add("a/x.txt", "a").externalAttributes = corvane_test::kAttrArchive | corvane_test::kAttrReadOnly;
         z.Add("b/x.txt", "b");
       },
       1,
       {"error: entry 3 \"b\\x.txt\"", "is read-only and cannot be replaced"}},
      {"a file after a directory of its name",
       [](ZipWriter& z) {
         z.AddDirectory("images/");
         z.Add("other/images", "x");
       },
       1,
       {"a file cannot replace the directory"}},
      {"a directory after a file of its name",
       [](ZipWriter& z) {
         z.Add("images", "x");
         z.AddDirectory("sub/images/");
       },
       0,
       {"warning: entries 2 and 3 \"sub\\images\\\" are one file \"images\"", "no directory is made"}},
      {"a name without a usable last component",
       [](ZipWriter& z) { z.Add("a/..", "x"); },
       1,
       {"entry 2 \"a\\..\": the name has no usable last component"}},
      {"a file name of dots only",
       [](ZipWriter& z) { z.Add("a/...", "x"); },
       1,
       {"entry 2 \"a\\...\": the name has no usable last component"}},
      {"a directory entry of the directory itself",
       [](ZipWriter& z) { z.AddDirectory("a/./"); },
       0,
       {"entry 2 \"a\\.\\\": a directory entry of the extraction directory itself: nothing is made", "would open"}},
      {"a trailing dot",
       [](ZipWriter& z) { z.Add("notes.txt.", "x"); },
       0,
       {"warning: entry 2 \"notes.txt.\": Windows drops the trailing dots and blanks of a name: it is extracted "
        "as \"notes.txt\""}},
      {"a file named like a directory",
       [](ZipWriter& z) { z.Add("folder/", ""); },
       1,
       {"lacks the directory attribute 0x10"}},
      {"no settings document",
       [](ZipWriter& z) {
         z = ZipWriter();
         z.SetComment("Version2Encoding1");
         z.Add("index.html", "x");
       },
       1,
       {"error: there is no PXSettings.xml"}},
      {"the settings document in other letter case",
       [](ZipWriter& z) {
         z = ZipWriter();
         z.Add("pxsettings.xml",
               "<PXSettings><FlashVersion>6</FlashVersion><Width>800</Width><Height>600</Height>"
               "<HtmlName>Index.HTML</HtmlName></PXSettings>");
         z.Add("index.html", "x");
       },
       0,
       {"warning: the settings document is the file \"pxsettings.xml\" only as Windows compares names (letter "
        "case, trailing dots and blanks do not count): the viewer finds it, a program that "
        "compares names exactly would not",
        "settings: Width 800",
        "warning: settings: the entry page is the file \"index.html\" only as Windows compares names", "would open"}},
      {"the settings document replaced in other letter case",
       [](ZipWriter& z) {
         z.Add("PXSETTINGS.XML",
               "<PXSettings><FlashVersion>6</FlashVersion><Width>1024</Width><Height>600</Height>"
               "<HtmlName>index.html</HtmlName></PXSettings>");
       },
       0,
       {"it keeps the name of entry 0 and gets the content of entry 2", "settings: Width 1024", "would open"}},
      {"a wrong CRC",
       [](ZipWriter& z) {
         z.Entry(1).central.crc32 = 1;
         z.Entry(1).local.crc32 = 1;
       },
       1,
       {"error: entry 1 \"index.html\": the data is damaged: Bad CRC."}},
      {"a UTF-8 flag without Encoding1",
       [](ZipWriter& z) {
         z.SetComment("Version2");
         z.Add("caf\xC3\xA9.txt", "x").flags = corvane_test::kFlagUtf8;
       },
       0,
       {"flagged as a UTF-8 name, but the viewer reads it in the OEM code page"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    corvane_test::TempDir tmp;
    ZipWriter zip = GoodPackage();
    c.make(zip);
    zip.WriteTo(tmp / "p.mvk");
    const auto result = corvane_test::RunTool(MVKTOOL_PATH, {"check", (tmp / "p.mvk").string()});
    EXPECT_EQ(result.nExitCode, c.exitCode) << result.strOut << result.strErr;
    for (const auto& line : c.lines)
      EXPECT_NE(result.strOut.find(line), std::string::npos) << line << "\n" << result.strOut;
    tmp.Clear();
  }
}

// An entry whose data cannot be read to a good end must not leave the
// reader stuck on it: the entries after it and the settings document are
// still judged on their own.
TEST(MvktoolCheck, AFailedEntryDoesNotSpoilTheLaterOnes) {
  const std::function<void(corvane_test::ZipEntrySpec&)> failures[] = {
      [](corvane_test::ZipEntrySpec& e) {  // a data descriptor that disagrees
        // With this flag the CRC and the sizes also follow the data in a descriptor. Its CRC of 1
        // does not match the text, which comes to light only after the data has been read.
        e.flags = corvane_test::kFlagDataDescriptor;
        e.descriptorValues.crc32 = 1;
      },
      [](corvane_test::ZipEntrySpec& e) {  // damaged deflate data, then a descriptor
        e.flags = corvane_test::kFlagDataDescriptor;
        // The length is given because the data contains zero bytes, at which a string built from
        // the pointer alone would end.
        e.rawData = std::string("\x07\x00\x00", 3);
      },
  };
  for (const auto& fail : failures) {
    corvane_test::TempDir tmp;
    ZipWriter zip;
    zip.SetComment("Version2Encoding1");
    // The bad entry comes first, so both good entries are read after the failure, which is where a
    // stuck reader would show.
    fail(zip.Add("bad.txt", "some text to go wrong"));
    zip.Add("PXSettings.xml",
            "<PXSettings><FlashVersion>6</FlashVersion><Width>800</Width><Height>600</Height>"
            "<HtmlName>index.html</HtmlName></PXSettings>");
    zip.Add("index.html", "<html></html>");
    zip.WriteTo(tmp / "p.mvk");
    const auto result = corvane_test::RunTool(MVKTOOL_PATH, {"check", (tmp / "p.mvk").string()});
    EXPECT_EQ(result.nExitCode, 1) << result.strOut << result.strErr;
    EXPECT_NE(result.strOut.find("error: entry 0 \"bad.txt\""), std::string::npos) << result.strOut;
    // Neither later entry may be named in the output, as that would mean the tool found something
    // to say about it.
    EXPECT_EQ(result.strOut.find("entry 1"), std::string::npos) << result.strOut;
    EXPECT_EQ(result.strOut.find("entry 2"), std::string::npos) << result.strOut;
    // The settings document is entry 1, so this line can appear only if it was still read after
    // entry 0 had failed.
    EXPECT_NE(result.strOut.find("settings: "), std::string::npos) << result.strOut;
    EXPECT_NE(result.strOut.find("the extraction stops at entry 0"), std::string::npos) << result.strOut;
    tmp.Clear();
  }
}

TEST(MvktoolCheck, FilesThatAreNoPackage) {
  corvane_test::TempDir tmp;
  corvane_test::WriteFileBytes(tmp / "text.mvk", "not a zip archive");
  // The second file is never written. Content that is no archive and a missing file must end
  // alike, with code 1 and the same message on the standard output.
  for (const std::string& path : {(tmp / "text.mvk").string(), (tmp / "missing.mvk").string()}) {
    const auto result = corvane_test::RunTool(MVKTOOL_PATH, {"check", path});
    EXPECT_EQ(result.nExitCode, 1) << path;
    EXPECT_NE(result.strOut.find("error: the package cannot be opened"), std::string::npos) << result.strOut;
  }
  // No path and two paths are both wrong calls. They have their own code, 64, so a script can tell
  // them from a package that fails the check.
  EXPECT_EQ(corvane_test::RunTool(MVKTOOL_PATH, {"check"}).nExitCode, 64);
  EXPECT_EQ(corvane_test::RunTool(MVKTOOL_PATH, {"check", "a", "b"}).nExitCode, 64);
  tmp.Clear();
}

}  // namespace

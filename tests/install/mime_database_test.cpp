// The MIME type of a package as the desktop learns it: the MIME database
// built from our MIME package alone, and the questions a file manager asks
// of the staged installation (through gio on GNOME and the desktops that
// use GLib, through File::MimeInfo elsewhere) for names in any letter case,
// and the icon that GTK's own look-up finds for a package.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/common/case_name.h"
#include "tests/common/child_program.h"
#include "tests/common/temp_dir.h"
#include "tests/install/installed_tree.h"

namespace corvane_test {
namespace {

namespace fs = std::filesystem;

const std::string kId = kAppId;

// update-mime-database on a data folder that holds nothing but our MIME
// package: it reads it without a complaint, and the database knows a
// package by its name in any letter case and as a kind of ZIP archive.
TEST(MimeDatabase, IsBuiltFromThePackageAlone) {
  TempDir data;
  fs::create_directories(data / "mime" / "packages");
  fs::copy_file(InstalledData() / "mime" / "packages" / (kId + ".xml"), data / "mime" / "packages" / (kId + ".xml"));
  // The folder is one the desktop reads, as /usr/share is (else the tool
  // says that it is not).
  const ScopedEnvironment desktop({{"XDG_DATA_DIRS", data.path().string()}});
  const ToolResult result = RunTool("update-mime-database", {(data / "mime").string()});
  ASSERT_NE(result.nExitCode, -1) << "update-mime-database is missing (shared-mime-info)";
  EXPECT_EQ(result.nExitCode, 0);
  EXPECT_EQ(result.strOut + result.strErr, "");
  // Globs are matched without regard to case unless flagged case-sensitive
  // (a "cs" field).
  EXPECT_NE(ReadFileBytes(data / "mime" / "globs2").find(":application/x-mvk:*.mvk\n"), std::string::npos)
      << ReadFileBytes(data / "mime" / "globs2");
  EXPECT_NE(ReadFileBytes(data / "mime" / "subclasses").find("application/x-mvk application/zip\n"), std::string::npos);
  data.Clear();
}

struct FileTypeCase {
  const char* name;
  const char* desktop;  // XDG_CURRENT_DESKTOP
  const char* file;
  const char* type;
};

void PrintTo(const FileTypeCase& test, std::ostream* out) { *out << test.file; }

class FileTypeTest : public ::testing::TestWithParam<FileTypeCase> {};

TEST_P(FileTypeTest, IsWhatTheFileManagerSees) {
  TempDir home;
  TempDir input;
  fs::copy_file(InstalledData() / "corvane" / "demo.mvk", input / GetParam().file);
  std::map<std::string, std::string> environment = StagedDesktopEnvironment(home.path());
  environment["XDG_CURRENT_DESKTOP"] = GetParam().desktop;
  const ScopedEnvironment desktop(environment);
  const ToolResult result = RunTool("xdg-mime", {"query", "filetype", (input / GetParam().file).string()});
  ASSERT_NE(result.nExitCode, -1) << "xdg-mime is missing (xdg-utils)";
  EXPECT_EQ(result.nExitCode, 0) << result.strErr;
  EXPECT_EQ(result.strOut, std::string(GetParam().type) + "\n");
  input.Clear();
  home.Clear();
}

// A ZIP archive that is no package stays a ZIP archive.
INSTANTIATE_TEST_SUITE_P(
    Names, FileTypeTest,
    ::testing::Values(FileTypeCase{"GnomeLowerCase", "GNOME", "demo.mvk", "application/x-mvk"},
                      FileTypeCase{"GnomeUpperCase", "GNOME", "DEMO.MVK", "application/x-mvk"},
                      FileTypeCase{"GnomeMixedCaseWithBlanks", "GNOME", "Lektion 1 für Ämter.Mvk", "application/x-mvk"},
                      FileTypeCase{"GnomeZipArchive", "GNOME", "demo.zip", "application/zip"},
                      FileTypeCase{"OtherLowerCase", "", "demo.mvk", "application/x-mvk"},
                      FileTypeCase{"OtherUpperCase", "", "DEMO.MVK", "application/x-mvk"},
                      FileTypeCase{"OtherMixedCaseWithBlanks", "", "Lektion 1 für Ämter.Mvk", "application/x-mvk"},
                      FileTypeCase{"OtherZipArchive", "", "demo.zip", "application/zip"}),
    corvane_test::CaseName{});

// The icon a GTK file manager shows for a file, found as it finds it: GIO's
// content type for the name, that type's icon names, and the icon theme's
// choice among them. GTK looks every name up in the current theme before it
// goes on to hicolor, where the package's icon is, so a generic name of the
// type that the theme has (Adwaita's archive icon) would win.
struct FileIconCase {
  const char* name;
  const char* theme;
  int size;
  const char* file;
  const char* type;
  const char* icon;  // the picked file, below the staged data folder; null: a file of the theme's own
};

void PrintTo(const FileIconCase& test, std::ostream* out) { *out << test.file; }

class FileIconTest : public ::testing::TestWithParam<FileIconCase> {};

TEST_P(FileIconTest, IsThePackagesOwn) {
  TempDir home;
  const ScopedEnvironment desktop(StagedDesktopEnvironment(home.path()));
  const FileIconCase& c = GetParam();
  const ToolResult result = RunTool(FILE_ICON_LOOKUP_PATH, {c.theme, std::to_string(c.size), c.file});
  ASSERT_EQ(result.nExitCode, 0) << result.strErr;
  const std::size_t end = result.strOut.find('\n');
  ASSERT_NE(end, std::string::npos) << result.strOut;
  EXPECT_EQ(result.strOut.substr(0, end), c.type);
  const std::string picked = result.strOut.substr(end + 1);
  if (c.icon != nullptr) {
    EXPECT_EQ(picked, (InstalledData() / c.icon).string() + "\n");
  } else {
    EXPECT_FALSE(picked.starts_with(InstalledData().string())) << picked;
    EXPECT_NE(picked, "none\n");
  }
  home.Clear();
}

INSTANTIATE_TEST_SUITE_P(
    Themes, FileIconTest,
    ::testing::Values(FileIconCase{"Adwaita", "Adwaita", 48, "demo.mvk", "application/x-mvk",
                                   "icons/hicolor/48x48/mimetypes/application-x-mvk.png"},
                      FileIconCase{"AdwaitaUpperCase", "Adwaita", 48, "LEKTION.MVK", "application/x-mvk",
                                   "icons/hicolor/48x48/mimetypes/application-x-mvk.png"},
                      FileIconCase{"AdwaitaSmall", "Adwaita", 16, "demo.mvk", "application/x-mvk",
                                   "icons/hicolor/16x16/mimetypes/application-x-mvk.png"},
                      FileIconCase{"AdwaitaLarge", "Adwaita", 256, "demo.mvk", "application/x-mvk",
                                   "icons/hicolor/256x256/mimetypes/application-x-mvk.png"},
                      FileIconCase{"Hicolor", "hicolor", 48, "demo.mvk", "application/x-mvk",
                                   "icons/hicolor/48x48/mimetypes/application-x-mvk.png"},
                      FileIconCase{"AdwaitaZipArchive", "Adwaita", 48, "demo.zip", "application/zip", nullptr}),
    corvane_test::CaseName{});

// The application a double-click starts on a package.
TEST(DefaultApplication, IsCorvane) {
  TempDir home;
  const ScopedEnvironment desktop(StagedDesktopEnvironment(home.path()));
  const ToolResult xdg = RunTool("xdg-mime", {"query", "default", "application/x-mvk"});
  EXPECT_EQ(xdg.strOut, kId + ".desktop\n") << xdg.strErr;
  const ToolResult gio = RunTool("gio", {"mime", "application/x-mvk"});
  ASSERT_NE(gio.nExitCode, -1) << "gio is missing (libglib2.0-bin)";
  EXPECT_NE(gio.strOut.find(": " + kId + ".desktop\n"), std::string::npos) << gio.strOut;
  home.Clear();
}

}  // namespace
}  // namespace corvane_test

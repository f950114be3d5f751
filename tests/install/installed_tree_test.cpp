// What an installation holds: the programs, the player, the desktop's files
// and the manual pages where the desktop, man and the program itself look
// for them, nothing that ties the programs to the build tree, and no
// development tool.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/common/child_program.h"
#include "tests/install/installed_tree.h"

namespace corvane_test {
namespace {

namespace fs = std::filesystem;

const std::string kId = kAppId;
// The sizes that resources/art/make_art.py draws for the icon theme.
constexpr int kIconSizes[] = {16, 24, 32, 48, 64, 128, 256, 512};

TEST(InstalledTree, HoldsEveryFileWhereItIsLookedFor) {
  const fs::path prefix = InstalledPrefix();
  std::vector<std::string> expected = {
      "bin/corvane",
      "bin/mvktool",
      "share/corvane/demo.mvk",
      "share/applications/" + kId + ".desktop",
      "share/mime/packages/" + kId + ".xml",
      "share/metainfo/" + kId + ".metainfo.xml",
      "share/icons/hicolor/scalable/apps/" + kId + ".svg",
      "share/icons/hicolor/scalable/mimetypes/application-x-mvk.svg",
      "share/man/man1/corvane.1.gz",
      "share/man/man1/mvktool.1.gz",
      "share/doc/corvane/copyright",
  };
  for (int size : kIconSizes) {
    const std::string folder = "share/icons/hicolor/" + std::to_string(size) + "x" + std::to_string(size);
    expected.push_back(folder + "/apps/" + kId + ".png");
    expected.push_back(folder + "/mimetypes/application-x-mvk.png");
  }
  // The player comes with the build when npm could install it.
  if (fs::exists(fs::path(CORVANE_BUILD_RUFFLE) / "ruffle.js")) {
    expected.push_back("share/corvane/ruffle/ruffle.js");
    expected.push_back("share/corvane/ruffle/LICENSE_MIT");
  }
  for (const std::string& file : expected) {
    EXPECT_TRUE(fs::is_regular_file(prefix / file)) << file;
  }
  for (const char* program : {"bin/corvane", "bin/mvktool"}) {
    const fs::perms perms = fs::status(prefix / program).permissions();
    EXPECT_NE(perms & fs::perms::others_exec, fs::perms::none) << program << " is not executable for everybody";
  }
}

// corvane-headless is the tests' tool and a developer's, not a user's; the
// player's source maps (a megabyte and a half) serve only a debugger.
TEST(InstalledTree, HoldsNoDevelopmentTool) {
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(CORVANE_STAGE)) {
    const std::string name = entry.path().filename().string();
    EXPECT_EQ(name.find("headless"), std::string::npos) << entry.path();
    EXPECT_FALSE(name.ends_with(".map")) << entry.path();
  }
}

// A run path into the build tree would make the installed programs load
// the build's libraries, or fail once the build tree is gone.
TEST(InstalledTree, ProgramsCarryNoRunPath) {
  for (const char* program : {"bin/corvane", "bin/mvktool"}) {
    const ToolResult dynamic = RunTool("readelf", {"--dynamic", (InstalledPrefix() / program).string()});
    ASSERT_EQ(dynamic.nExitCode, 0) << "readelf (binutils) is needed";
    EXPECT_EQ(dynamic.strOut.find("RPATH"), std::string::npos) << program << "\n" << dynamic.strOut;
    EXPECT_EQ(dynamic.strOut.find("RUNPATH"), std::string::npos) << program << "\n" << dynamic.strOut;
  }
}

}  // namespace
}  // namespace corvane_test

// The Debian package of this build, made by cpack as a packager makes it
// (the prefix /usr): its control fields, what it holds and what it leaves to
// the triggers of other packages, and lintian's verdict. One test, as
// making the package takes most of its time.

#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <string>

#include "tests/common/child_program.h"
#include "tests/common/temp_dir.h"

namespace corvane_test {
namespace {

namespace fs = std::filesystem;

const std::string kId = CORVANE_APP_ID;

std::string Field(const fs::path& deb, const std::string& name) {
  const ToolResult field = RunTool("dpkg-deb", {"--field", deb.string(), name});
  return field.strOut.empty() ? std::string() : field.strOut.substr(0, field.strOut.size() - 1);
}

ToolResult MakePackage(const fs::path& out) {
  const std::string config = std::string(CORVANE_BUILD) + "/CPackConfig.cmake";
  return RunTool("cpack",
                 {"--config", config, "-G", "DEB", "-B", out.string(), "-D", "CPACK_PACKAGING_INSTALL_PREFIX=/usr"});
}

TEST(DebianPackage, IsCompleteAndPassesLintian) {
  TempDir out;
  const ToolResult cpack = MakePackage(out.path());
  // Without the player (npm could not install it) no package is made: it
  // would ask every user for a Flash player.
  if (!fs::exists(CORVANE_BUILD "/tools/corvane/ruffle/ruffle.js")) {
    EXPECT_NE(cpack.nExitCode, 0);
    EXPECT_NE((cpack.strOut + cpack.strErr).find("The build has no Ruffle player"), std::string::npos)
        << cpack.strOut << cpack.strErr;
    for (const fs::directory_entry& entry : fs::directory_iterator(out.path())) {
      EXPECT_NE(entry.path().extension(), ".deb") << entry.path();
    }
    out.Clear();
    GTEST_SKIP() << "the build has no Ruffle player, so only its refusal is tested";
  }
  ASSERT_EQ(cpack.nExitCode, 0) << cpack.strOut << cpack.strErr;
  fs::path made;
  for (const fs::directory_entry& entry : fs::directory_iterator(out.path())) {
    if (entry.path().extension() == ".deb") made = entry.path();
  }
  ASSERT_FALSE(made.empty()) << cpack.strOut;

  EXPECT_EQ(Field(made, "Package"), "corvane");
  EXPECT_EQ(Field(made, "Version"), CORVANE_VERSION);
  // From dpkg-shlibdeps, and what the web view's sandbox runs.
  const std::string depends = Field(made, "Depends");
  for (const char* package :
       {"libwebkit2gtk-4.1-0", "libgtk-3-0", "libglib2.0-0", "libxml2", "zlib1g", "bubblewrap", "xdg-dbus-proxy"}) {
    EXPECT_NE(depends.find(package), std::string::npos) << package << " missing from Depends: " << depends;
  }

  // A font for each of the scripts of the Japanese, Korean and Chinese
  // texts, the one that has all three first.
  const std::string recommends = Field(made, "Recommends");
  for (const char* fonts : {"fonts-noto-cjk | fonts-ipafont-gothic", "fonts-noto-cjk | fonts-nanum",
                            "fonts-noto-cjk | fonts-wqy-microhei"}) {
    EXPECT_NE(recommends.find(fonts), std::string::npos) << fonts << " missing from Recommends: " << recommends;
  }

  const std::string files = RunTool("dpkg-deb", {"--contents", made.string()}).strOut;
  for (const std::string& file :
       {std::string("./usr/bin/corvane"), std::string("./usr/bin/mvktool"),
        "./usr/share/applications/" + kId + ".desktop", "./usr/share/mime/packages/" + kId + ".xml",
        std::string("./usr/share/man/man1/corvane.1.gz"), std::string("./usr/share/doc/corvane/copyright")}) {
    EXPECT_NE(files.find(file + "\n"), std::string::npos) << file;
  }
  // The caches are the triggers' to make: a package that shipped one would
  // replace the system's with a cache of its own files.
  for (const char* cache : {"mime.cache", "mimeinfo.cache", "icon-theme.cache", "/usr/local/"}) {
    EXPECT_EQ(files.find(cache), std::string::npos) << cache;
  }
  // The player's source maps serve only a debugger.
  EXPECT_EQ(files.find(".js.map"), std::string::npos);
  // No maintainer scripts: the control archive holds the fields and the sums.
  const std::string control = RunTool("dpkg-deb", {"--info", made.string()}).strOut;
  for (const char* script : {"postinst", "postrm", "preinst", "prerm", "triggers"}) {
    EXPECT_EQ(control.find(script), std::string::npos) << script;
  }

  const ToolResult lintian = RunTool("lintian", {"--fail-on", "error", "--info", made.string()});
  ASSERT_NE(lintian.nExitCode, -1) << "lintian is missing";
  EXPECT_EQ(lintian.nExitCode, 0) << lintian.strOut << lintian.strErr;
  EXPECT_EQ(("\n" + lintian.strOut).find("\nE: "), std::string::npos) << lintian.strOut;
  // What lintian still says, for whoever reads the test's output.
  std::cout << lintian.strOut;
  out.Clear();
}

}  // namespace
}  // namespace corvane_test

// The package site: which request names a page may ask for, which files it
// gets for them, and the URLs and plain paths of its pages. A page is
// hostile until proven otherwise: every name below is one it could ask for.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <memory>

#include "platform/os/directory_tree.h"
#include "platform/os/text.h"
#include "platform/web/package_site.h"
#include "platform/web/player_site.h"
#include "platform/web/site_uri.h"
#include "tests/common/case_name.h"
#include "tests/common/temp_dir.h"

namespace web {
namespace {

using corvane_test::TempDir;
using corvane_test::WriteFileBytes;

struct NameCase {
  const char* label;
  const char* path;  // as the URI has it, percent-encoded
  const char* name;  // null: no file is meant
};

class RequestedNameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(RequestedNameTest, DecodesOnceAndRefusesAllButPlainNames) {
  const std::optional<std::string> name = RequestedFileName(GetParam().path);
  if (GetParam().name == nullptr) {
    EXPECT_FALSE(name) << *name;
  } else {
    ASSERT_TRUE(name);
    EXPECT_EQ(*name, GetParam().name);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Names, RequestedNameTest,
    ::testing::Values(
        NameCase{"Plain", "/index.html", "index.html"}, NameCase{"Escaped", "/a%20b%23.html", "a b#.html"},
        NameCase{"Utf8", "/caf%C3%A9.html", "caf\xC3\xA9.html"}, NameCase{"HiddenName", "/.settings", ".settings"},
        NameCase{"DecodedOnlyOnce", "/%252e%252e", "%2e%2e"}, NameCase{"Empty", "/", nullptr},
        NameCase{"NoSlash", "index.html", nullptr}, NameCase{"Nothing", "", nullptr}, NameCase{"Dot", "/.", nullptr},
        NameCase{"DotDot", "/..", nullptr}, NameCase{"EscapedDotDot", "/%2e%2E", nullptr},
        NameCase{"Folder", "/sub/x.js", nullptr}, NameCase{"EscapedSlash", "/..%2Fx.js", nullptr},
        NameCase{"Backslash", "/..\\x.js", nullptr}, NameCase{"EscapedBackslash", "/..%5Cx.js", nullptr},
        NameCase{"RootedPath", "//etc/passwd", nullptr}, NameCase{"Nul", "/a%00.html", nullptr},
        NameCase{"StrayPercent", "/100%.html", nullptr}),
    corvane_test::CaseName{});

TEST(SchemeUriTest, SplitsHostAndPathWithoutQueryOrFragment) {
  const auto parts = SplitSchemeUri("corvane-package://abc/x%20y.xml?nocache=1#top", kPackageScheme);
  ASSERT_TRUE(parts);
  EXPECT_EQ(parts->host, "abc");
  EXPECT_EQ(parts->path, "/x%20y.xml");
  // A fragment ends the path also before any query, or without one.
  for (const char* uri :
       {"corvane-package://abc/x.xml#top?a=1", "corvane-package://abc/x.xml#a/b", "corvane-package://abc/x.xml?#"}) {
    const auto cut = SplitSchemeUri(uri, kPackageScheme);
    ASSERT_TRUE(cut) << uri;
    EXPECT_EQ(cut->path, "/x.xml") << uri;
  }
  const auto hostOnly = SplitSchemeUri("corvane-package://abc#/x.xml", kPackageScheme);
  ASSERT_TRUE(hostOnly);
  EXPECT_EQ(hostOnly->host, "abc");
  EXPECT_EQ(hostOnly->path, "");
  EXPECT_TRUE(SplitSchemeUri("CORVANE-PACKAGE://abc/x", kPackageScheme));
  const auto bare = SplitSchemeUri("corvane-package://abc", kPackageScheme);
  ASSERT_TRUE(bare);
  EXPECT_EQ(bare->path, "");
  EXPECT_FALSE(SplitSchemeUri("corvane-packages://abc/x", kPackageScheme));
  EXPECT_FALSE(SplitSchemeUri("corvane-package:abc/x", kPackageScheme));
  EXPECT_FALSE(SplitSchemeUri("file:///etc/passwd", kPackageScheme));
}

class PackageSiteTest : public ::testing::Test {
 protected:
  std::wstring Folder() const { return m_dir.path().wstring() + L"/"; }
  std::string Read(std::optional<ServedFile> file) {
    if (!file) return "(none)";
    std::string bytes(static_cast<std::size_t>(file->file.Length()), '\0');
    bytes.resize(file->file.ReadAt(0, bytes.data(), bytes.size()));
    return bytes;
  }
  void TearDown() override { m_dir.Clear(); }

  TempDir m_dir;
  PackageSite m_site;
};

TEST_F(PackageSiteTest, EachSiteHasAnOriginOfItsOwn) {
  PackageSite other;
  EXPECT_EQ(m_site.Origin().rfind("corvane-package://", 0), 0u);
  EXPECT_GE(m_site.Origin().size(), std::string("corvane-package://").size() + 32);
  EXPECT_NE(m_site.Origin(), other.Origin());
}

TEST_F(PackageSiteTest, ServesTheLocationsFolderUnderItsOrigin) {
  const std::optional<std::string> url = m_site.Serve(Folder() + L"my page #1.html");
  ASSERT_TRUE(url);
  EXPECT_EQ(*url, m_site.Origin() + "/my%20page%20%231.html");
  EXPECT_EQ(m_site.PlainPathOf(m_site.Origin() + "/frame%201.html?x=1"), Folder() + L"frame 1.html");
  // What is not a page of the site stays as it is.
  EXPECT_EQ(m_site.PlainPathOf("about:blank"), L"about:blank");
  PackageSite other;
  EXPECT_EQ(m_site.PlainPathOf(other.Origin() + "/a.html"), os::FromUtf8(other.Origin() + "/a.html"));
}

// A location that is not an absolute folder followed by a name gives no URL.
TEST_F(PackageSiteTest, RefusesLocationsWithoutAnAbsoluteFolderAndName) {
  for (const wchar_t* location : {L"", L"index.html", L"reltmp/ZQ1MB/index.html", L"/tmp/ZQ1MB/"}) {
    EXPECT_FALSE(m_site.Serve(location)) << os::ToUtf8(location);
  }
  WriteFileBytes(m_dir / "index.html", "page");
  EXPECT_FALSE(m_site.FileFor(m_site.Origin() + "/index.html")) << "a site that serves nothing serves no file";
}

TEST_F(PackageSiteTest, ServesOnlyRegularFilesDirectlyInTheFolder) {
  const std::filesystem::path outside = m_dir / "outside";
  std::filesystem::create_directory(outside);
  std::filesystem::create_directory(m_dir / "pages");
  WriteFileBytes(m_dir / "pages" / "index.html", "page");
  WriteFileBytes(m_dir / "pages" / "data.xml", "<data/>");
  WriteFileBytes(outside / "secret.txt", "secret");
  std::filesystem::create_directory(m_dir / "pages" / "sub");
  WriteFileBytes(m_dir / "pages" / "sub" / "x.js", "x");
  std::filesystem::create_symlink(outside / "secret.txt", m_dir / "pages" / "link.txt");
  ASSERT_EQ(::mkfifo((m_dir / "pages" / "pipe").c_str(), 0600), 0);
  ASSERT_TRUE(m_site.Serve((m_dir / "pages").wstring() + L"/index.html"));

  const std::string& origin = m_site.Origin();
  EXPECT_EQ(Read(m_site.FileFor(origin + "/index.html")), "page");
  EXPECT_EQ(Read(m_site.FileFor(origin + "/data.xml?x=1")), "<data/>");
  EXPECT_EQ(Read(m_site.FileFor(origin + "/data.xml#part?x=1")), "<data/>");
  EXPECT_EQ(m_site.FileFor(origin + "/data.xml")->name, "data.xml");
  // Names as Windows matches them: the file is the one of the folder.
  EXPECT_EQ(Read(m_site.FileFor(origin + "/Index.HTML")), "page");
  EXPECT_EQ(m_site.FileFor(origin + "/DATA.XML.")->name, "data.xml");
  for (const char* path : {"/missing.html", "/sub", "/sub/x.js", "/sub%2Fx.js", "/..%2Foutside%2Fsecret.txt",
                           "/..\\outside\\secret.txt", "/link.txt", "/LINK.TXT", "/pipe", "/", "/.", "/..."}) {
    EXPECT_EQ(Read(m_site.FileFor(origin + path)), "(none)") << path;
  }
  PackageSite other;
  EXPECT_FALSE(m_site.FileFor(other.Origin() + "/index.html")) << "another origin's request";
  EXPECT_FALSE(m_site.FileFor("corvane-ruffle://player/index.html"));
}

// While the folder is written, a file is served once it is whole: a request
// for one still to come waits for it, one for a name nothing writes there
// gets nothing at once, even when something else put a file of that name
// there.
TEST_F(PackageSiteTest, ServesAFolderBeingWrittenFileByFileAsEachIsWhole) {
  auto writing = std::make_shared<os::FilesInWriting>(
      std::vector<std::optional<std::wstring>>{L"index.html", L"movie.swf"}, std::function<void()>());
  os::AnnounceWriting(Folder(), writing);
  ASSERT_TRUE(m_site.Serve(Folder() + L"index.html"));
  os::AnnounceWriting(Folder(), nullptr);  // the site holds it from its start
  const std::string& origin = m_site.Origin();
  WriteFileBytes(m_dir / "index.html", "page");
  WriteFileBytes(m_dir / "movie.swf", "half a mov");
  WriteFileBytes(m_dir / "planted.txt", "not the package's");

  EXPECT_EQ(Read(m_site.FileFor(origin + "/movie.swf")), "(none)") << "not whole yet";
  int ready = 0;
  EXPECT_TRUE(m_site.AnswerLater(origin + "/Movie.SWF", [&] { ++ready; }));
  EXPECT_FALSE(m_site.AnswerLater(origin + "/planted.txt", [&] { ++ready; }));
  EXPECT_EQ(Read(m_site.FileFor(origin + "/planted.txt")), "(none)");
  EXPECT_FALSE(m_site.AnswerLater(origin + "/../index.html", [&] { ++ready; })) << "no file is meant";

  writing->Written(1);
  writing->Deliver([](int) { return true; });
  EXPECT_EQ(ready, 1);
  EXPECT_EQ(Read(m_site.FileFor(origin + "/movie.swf")), "half a mov");
  EXPECT_FALSE(m_site.AnswerLater(origin + "/movie.swf", [&] { ++ready; }));

  // Once the folder is complete it is served as it is.
  writing->End(true);
  EXPECT_EQ(Read(m_site.FileFor(origin + "/index.html")), "page");
  EXPECT_EQ(Read(m_site.FileFor(origin + "/planted.txt")), "not the package's");
}

TEST_F(PackageSiteTest, EscapesEveryByteOfTheNameButTheUnreservedOnes) {
  const std::optional<std::string> url = m_site.Serve(Folder() + L"caf\u00E9 [1]~_-.html");
  ASSERT_TRUE(url);
  EXPECT_EQ(*url, m_site.Origin() + "/caf%C3%A9%20%5B1%5D~_-.html");
  EXPECT_EQ(m_site.PlainPathOf(*url), Folder() + L"caf\u00E9 [1]~_-.html");
}

// The last wall before a file's bytes: what is opened is what is directly
// in the folder, even when the folder changed after the name was looked up.
TEST_F(PackageSiteTest, OpensOnlyRegularFilesAndNeverALinksTarget) {
  WriteFileBytes(m_dir / "page.html", "page");
  WriteFileBytes(m_dir / "secret.txt", "secret");
  std::filesystem::create_symlink(m_dir / "secret.txt", m_dir / "link.txt");
  std::filesystem::create_directory(m_dir / "folder");
  ASSERT_EQ(::mkfifo((m_dir / "pipe").c_str(), 0600), 0);
  const std::shared_ptr<const os::Folder> folder = os::Folder::Open(m_dir.path().string());
  ASSERT_TRUE(folder);
  EXPECT_EQ(Read(OpenServedFile(*folder, "page.html")), "page");
  EXPECT_EQ(OpenServedFile(*folder, "page.html")->name, "page.html");
  for (const char* name : {"link.txt", "folder", "pipe", "missing", "folder/../page.html"}) {
    EXPECT_EQ(Read(OpenServedFile(*folder, name)), "(none)") << name;
  }
}

struct PlayerCase {
  const char* uri;
  const char* served;  // the file's bytes, or "(none)"
};

TEST_F(PackageSiteTest, ServesThePlayersOwnFilesOnly) {
  const std::filesystem::path player = m_dir / "player";
  std::filesystem::create_directory(player);
  WriteFileBytes(player / "ruffle.js", "player");
  WriteFileBytes(player / ".hidden", "hidden");
  WriteFileBytes(m_dir / "corvane", "beside");
  std::filesystem::create_symlink(m_dir / "corvane", player / "linked.js");
  ASSERT_EQ(::mkfifo((player / "pipe.js").c_str(), 0600), 0);
  const PlayerCase cases[] = {
      {"corvane-ruffle://player/ruffle.js", "player"},
      {"CORVANE-RUFFLE://player/ruffle.js?v=1", "player"},
      {"corvane-ruffle://player/ruffle.js#top?v=1", "player"},
      {"corvane-ruffle://player/pipe.js", "(none)"},    // nothing that could block, nor of no length
      {"corvane-ruffle://player/RUFFLE.JS", "(none)"},  // the player's names are its own
      {"corvane-ruffle://player/.hidden", "(none)"},
      {"corvane-ruffle://player/%2Ehidden", "(none)"},
      {"corvane-ruffle://player/..%2Fcorvane", "(none)"},
      {"corvane-ruffle://player/linked.js", "(none)"},
      {"corvane-ruffle://other/ruffle.js", "(none)"},
      {"corvane-ruffle://player", "(none)"},
      {"corvane-package://player/ruffle.js", "(none)"},
  };
  for (const PlayerCase& c : cases) EXPECT_EQ(Read(PlayerFileFor(player.string(), c.uri)), c.served) << c.uri;
  // Devices neither, were the player's folder the system's.
  for (const char* device : {"null", "zero"}) {
    EXPECT_EQ(Read(PlayerFileFor("/dev", std::string("corvane-ruffle://player/") + device)), "(none)") << device;
  }
}

// Another program of the user's moves the extraction directory away and
// puts a link at its name, or in place of a folder above it, to a folder of
// the user's: the site goes on serving the package's files from the
// directory it holds, and nothing of the link's.
struct SwapCase {
  const char* label;
  const char* moved;  // what is moved away, relative to the test's folder
  bool made;          // the directory was made by this process and is held from its creation
  bool beforeServe;   // moved before the site serves it, while the package is extracted
};

class PackageSiteSwapTest : public PackageSiteTest, public ::testing::WithParamInterface<SwapCase> {};

TEST_P(PackageSiteSwapTest, ServesOnlyTheFolderItHolds) {
  const std::filesystem::path made = m_dir / "tmp" / "ZQ1MB";
  std::filesystem::create_directories(made.parent_path());
  if (GetParam().made) {
    ASSERT_EQ(os::CreateHeldDirectory(made.wstring()), os::CreateDirectoryResult::kCreated);
  } else {
    std::filesystem::create_directory(made);
  }
  WriteFileBytes(made / "index.html", "page");
  if (!GetParam().beforeServe) {
    ASSERT_TRUE(m_site.Serve(made.wstring() + L"/index.html"));
  }
  const std::filesystem::path moved = m_dir / GetParam().moved;
  const std::filesystem::path users = m_dir / "users";
  const std::filesystem::path usersCopy = (users / std::filesystem::relative(made, moved)).lexically_normal();
  std::filesystem::create_directories(usersCopy);
  WriteFileBytes(usersCopy / "index.html", "the user's page");
  WriteFileBytes(usersCopy / "secret.txt", "the user's secret");
  std::filesystem::rename(moved, m_dir / "moved");
  std::filesystem::create_directory_symlink(users, moved);
  if (GetParam().beforeServe) {
    ASSERT_TRUE(m_site.Serve(made.wstring() + L"/index.html"));
  }

  const std::string& origin = m_site.Origin();
  EXPECT_EQ(Read(m_site.FileFor(origin + "/index.html")), "page");
  EXPECT_EQ(Read(m_site.FileFor(origin + "/secret.txt")), "(none)");
  EXPECT_EQ(Read(m_site.FileFor(origin + "/SECRET.TXT")), "(none)");
  if (GetParam().made) {
    EXPECT_EQ(os::RemoveTree(made.wstring()), os::RemoveTreeResult::kRemoved);
  }
}

INSTANTIATE_TEST_SUITE_P(Swaps, PackageSiteSwapTest,
                         ::testing::Values(SwapCase{"MadeDirectory", "tmp/ZQ1MB", true, false},
                                           SwapCase{"MadeDirectorysFolder", "tmp", true, false},
                                           SwapCase{"MadeDirectoryBeforeItIsServed", "tmp/ZQ1MB", true, true},
                                           SwapCase{"MadeDirectorysFolderBeforeItIsServed", "tmp", true, true},
                                           SwapCase{"ServedDirectory", "tmp/ZQ1MB", false, false},
                                           SwapCase{"ServedDirectorysFolder", "tmp", false, false}),
                         corvane_test::CaseName{});

// A hard link put into the folder stands for a file that may be anywhere,
// under any name: a file with more than one name is never served, either
// way round.
TEST_F(PackageSiteTest, ServesNoFileWithHardLinks) {
  const std::filesystem::path package = m_dir / "package";
  std::filesystem::create_directory(package);
  WriteFileBytes(m_dir / "secret.txt", "secret");
  WriteFileBytes(package / "page.html", "page");
  WriteFileBytes(package / "own.txt", "own");
  std::filesystem::create_hard_link(m_dir / "secret.txt", package / "linked.txt");
  std::filesystem::create_hard_link(package / "page.html", m_dir / "copy.html");
  ASSERT_TRUE(m_site.Serve(package.wstring() + L"/page.html"));
  EXPECT_EQ(Read(m_site.FileFor(m_site.Origin() + "/own.txt")), "own");
  EXPECT_EQ(Read(m_site.FileFor(m_site.Origin() + "/linked.txt")), "(none)");
  EXPECT_EQ(Read(m_site.FileFor(m_site.Origin() + "/page.html")), "(none)");
}

}  // namespace
}  // namespace web

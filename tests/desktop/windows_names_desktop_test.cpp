// A package made on Windows, shown by the real corvane: its settings
// document, entry page, style sheet, script, pictures, frame, movie and
// link all name their files in another letter case or with a trailing dot
// than the entries have, and two entries are one file there. Everything
// shows, as it did on the Windows file system the package was made on. The
// page paints itself one colour when every check has passed and another
// when one has failed, and the test reads that colour from a screenshot.

#include "tests/desktop/desktop_fixture.h"
#include "tests/desktop/page_fixtures.h"
#include "tests/desktop/screenshot.h"

namespace corvane_test {
namespace {

constexpr Rgb kMovieStage{0x90, 0x10, 0xE0};

// Every name below differs from its entry's: see the package in the test.
constexpr char kHead[] = R"html(<link rel="stylesheet" href="SITE.CSS">
<script src="App.JS"></script>
<script>
function FromSide(title) { Mark('frame', title === 'side'); }
function RunChecks() {
  Mark('style', getComputedStyle(document.getElementById('probe')).width === '77px');
  Mark('script', typeof AppScript === 'function' && AppScript() === 'app');
}
</script>)html";

constexpr char kChecks[] = "['style', 'script', 'picture', 'oneFile', 'frame']";

constexpr char kBody[] =
    R"html(<img src="LOGO.png" onload="Mark('picture', this.naturalWidth === 4)" onerror="Mark('picture', false)">
<img src="dup.png" onload="Mark('oneFile', this.naturalWidth === 5)" onerror="Mark('oneFile', false)">
<embed id="movie" src="Movie.SWF" type="application/x-shockwave-flash" width="240" height="180">
<iframe id="side" src="Side.HTML"></iframe>
<a id="next" href="NEXT.html">next page</a>)html";

class WindowsNamesDesktopTest : public DesktopTest {};

TEST_F(WindowsNamesDesktopTest, NamesInAnotherLetterCaseShowEverything) {
  if (!RuffleInstalled()) GTEST_SKIP() << "the Ruffle player is not installed beside corvane";
  TempDir input;
  const std::filesystem::path package = input / "windows.mvk";
  PackageFile settings = Settings("Index.HTML", kPageWidth, kPageHeight);
  settings.name = "pxsettings.xml";
  WritePackage(package, {settings,
                         {"index.html", SelfCheckingPage(kHead, kChecks, kBody)},
                         {"Site.css", "#probe { width: 77px; height: 1px; }\n"},
                         {"app.js", "function AppScript() { return 'app'; }\n"},
                         {"logo.PNG", PngPicture(4, 3, {0x10, 0x80, 0xF0})},
                         {"Dup.png", PngPicture(2, 2, {0xF0, 0xF0, 0x10})},
                         {"art/DUP.PNG", PngPicture(5, 5, {0xF0, 0x10, 0xF0})},  // the same file, later content
                         {"side.html", SidePage()},
                         {"movie.swf", SwfMovie(240, 180, kMovieStage)},
                         {"next.html.", LinkedPage()}});
  const auto [program, windows] = StartAndWait(package.string());
  ASSERT_EQ(windows.size(), 1u);
  const std::optional<WindowGeometry> geometry = GeometryOf(windows[0]);
  ASSERT_TRUE(geometry);
  EXPECT_EQ(geometry->width, kPageWidth);  // the settings were read
  EXPECT_EQ(geometry->height, kPageHeight);

  ExpectPageAndMovie(windows[0], "windows_names_page", kPageWaiting, kPagePassed, kMovieStage);
  ExpectLinkLeadsTo(windows[0], kLinkX, kLinkY, kLinkedPage, "windows_names_next");
  ExpectEscapeClosesCleanly(windows[0], *program);
  std::filesystem::remove(package);
}

}  // namespace
}  // namespace corvane_test

// A package page that uses what real packages use, shown by the real
// corvane: inline and evaluated script, its own script, style sheet,
// picture, font and XML data (read with XMLHttpRequest, synchronously and
// not, and with fetch), a frame whose script it calls and which calls it
// back, a link to another of its pages, and a Flash movie. The page paints
// itself one colour when every check has passed and another when one has
// failed, and the test reads that colour from a screenshot. Some of its
// names differ in letter case from the files, as on Windows, where the
// packages were made.

#include "tests/desktop/desktop_fixture.h"
#include "tests/desktop/page_fixtures.h"
#include "tests/desktop/screenshot.h"

namespace corvane_test {
namespace {

constexpr Rgb kMovieStage{0xE0, 0x90, 0x10};

constexpr char kHead[] = R"html(<link rel="stylesheet" href="Style.css">
<style>@font-face { font-family: PackageFont; src: url(face.ttf); }</style>
<script src="app.js"></script>
<script>
function Answer(xml) {
  return xml && xml.documentElement && xml.documentElement.getAttribute('answer') === '42';
}
// The frame calls this when it has loaded.
function FromSide(title) { Mark('frameToPage', title === 'side'); }
function RunChecks() {
  Mark('inline', true);
  Mark('eval', eval('6 * 7') === 42);
  Mark('script', typeof AppScript === 'function' && AppScript() === 'app');
  Mark('style', getComputedStyle(document.getElementById('probe')).width === '123px');
  try {
    var sync = new XMLHttpRequest();
    sync.open('GET', 'data.xml', false);
    sync.send();
    Mark('xhrSync', sync.status === 200 && Answer(sync.responseXML));
  } catch (e) { Mark('xhrSync', false); }
  var async = new XMLHttpRequest();
  async.open('GET', 'data.xml');
  async.onload = function () { Mark('xhrAsync', async.status === 200 && Answer(async.responseXML)); };
  async.onerror = function () { Mark('xhrAsync', false); };
  async.send();
  fetch('data.xml').then(function (r) { return r.text(); }).then(function (text) {
    Mark('fetch', Answer(new DOMParser().parseFromString(text, 'text/xml')));
  }).catch(function () { Mark('fetch', false); });
  document.fonts.load('20px PackageFont').then(function (faces) { Mark('font', faces.length > 0); },
                                               function () { Mark('font', false); });
}
</script>)html";

constexpr char kChecks[] =
    "['inline', 'eval', 'script', 'style', 'image', 'font', 'xhrSync', 'xhrAsync', 'fetch', "
    "'frameToPage', 'pageToFrame']";

constexpr char kBody[] =
    R"html(<img id="logo" src="Logo.PNG" onload="Mark('image', this.naturalWidth === 4 &amp;&amp; this.naturalHeight === 3)"
     onerror="Mark('image', false)">
<embed id="movie" src="movie.swf" type="application/x-shockwave-flash" width="240" height="180">
<iframe id="side" name="side" src="side.html"
        onload="try { Mark('pageToFrame', frames['side'].Go() === 'side'); } catch (e) { Mark('pageToFrame', false); }"></iframe>
<a id="next" href="second.html">next page</a>)html";

class PackagePageTest : public DesktopTest {
 protected:
  // The system's own sans-serif face, a TrueType file, as the package's
  // font; empty when there is none.
  static std::string TrueTypeFace() {
    const std::string file = RunCommand("fc-match -f '%{file}' 'sans:fontformat=TrueType'");
    if (file.size() < 4 || file.compare(file.size() - 4, 4, ".ttf") != 0) return {};
    return ReadFileBytes(file);
  }
};

TEST_F(PackagePageTest, EverythingAPageUsesWorksInsideThePackage) {
  if (!RuffleInstalled()) GTEST_SKIP() << "the Ruffle player is not installed beside corvane";
  const std::string face = TrueTypeFace();
  if (face.empty()) GTEST_SKIP() << "no TrueType font on this machine to put into the package";
  TempDir input;
  const std::filesystem::path package = input / "page.mvk";
  WritePackage(package, {Settings("index.html", kPageWidth, kPageHeight),
                         {"index.html", SelfCheckingPage(kHead, kChecks, kBody)},
                         {"side.html", SidePage()},
                         {"second.html", LinkedPage()},
                         {"app.js", "function AppScript() { return 'app'; }\n"},
                         {"style.css", "#probe { width: 123px; height: 1px; }\n"},
                         {"logo.png", PngPicture(4, 3, {0x10, 0x80, 0xF0})},
                         {"face.ttf", face},
                         {"data.xml", "<?xml version=\"1.0\"?>\n<quiz answer=\"42\"><question/></quiz>\n"},
                         {"movie.swf", SwfMovie(240, 180, kMovieStage)}});
  const auto [program, windows] = StartAndWait(package.string());
  ASSERT_EQ(windows.size(), 1u);

  // The checks have passed, and the movie's stage is on the screen.
  ExpectPageAndMovie(windows[0], "package_page", kPageWaiting, kPagePassed, kMovieStage);
  // The link leads to the other page, in the same window.
  ExpectLinkLeadsTo(windows[0], kLinkX, kLinkY, kLinkedPage, "package_page_second");
  ExpectEscapeClosesCleanly(windows[0], *program);
  std::filesystem::remove(package);
}

// An entry page that is not in the package is answered "not found", and
// that page completes all the same: the window is shown at the settings'
// size and closes as usual.
TEST_F(PackagePageTest, MissingEntryPageStillCompletes) {
  if (!RuffleInstalled()) GTEST_SKIP() << "the Ruffle player is not installed beside corvane";
  TempDir input;
  const std::filesystem::path package = input / "missing.mvk";
  WritePackage(package, {Settings("missing.html", kPageWidth, kPageHeight), {"other.html", "<p>other</p>"}});
  const auto [program, windows] = StartAndWait(package.string());
  ASSERT_EQ(windows.size(), 1u);
  const std::optional<WindowGeometry> geometry = GeometryOf(windows[0]);
  ASSERT_TRUE(geometry);
  EXPECT_EQ(geometry->width, kPageWidth);
  EXPECT_EQ(geometry->height, kPageHeight);
  ExpectEscapeClosesCleanly(windows[0], *program);
  std::filesystem::remove(package);
}

}  // namespace
}  // namespace corvane_test

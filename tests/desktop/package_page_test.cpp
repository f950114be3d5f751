// A package page that uses what real packages use, shown by the real
// corvane: inline and evaluated script, its own script, style sheet,
// picture, font and XML data (read with XMLHttpRequest, synchronously and
// not, and with fetch), a frame whose script it calls and which calls it
// back, a link to another of its pages, and a Flash movie. The page paints
// itself one colour when every check has passed and another when one has
// failed, and the test reads that colour from a screenshot. Some of its
// names differ in letter case from the files, as on Windows, where the
// packages were made.

#include <thread>

#include "tests/desktop/desktop_fixture.h"
#include "tests/desktop/page_fixtures.h"
#include "tests/desktop/screenshot.h"

namespace corvane_test {
namespace {

constexpr Rgb kPassed{0x20, 0xC0, 0x40};
constexpr Rgb kFailed{0xC0, 0x20, 0x20};
constexpr Rgb kSecondPage{0x20, 0x40, 0xC0};
constexpr Rgb kMovieStage{0xE0, 0x90, 0x10};
constexpr int kWidth = 640;
constexpr int kHeight = 480;
// The link to the second page: a block at this place of the page.
constexpr int kLinkX = 120;
constexpr int kLinkY = 400;
constexpr std::chrono::seconds kPaintTimeout{40};

constexpr char kEntryPage[] = R"html(<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>Package page</title>
<link rel="stylesheet" href="Style.css">
<style>
@font-face { font-family: PackageFont; src: url(face.ttf); }
html, body { margin: 0; height: 100%; background: #808080; font: 14px sans-serif; }
#movie { position: absolute; left: 20px; top: 60px; }
#side { position: absolute; left: 300px; top: 60px; width: 200px; height: 150px; border: 0; }
#next { position: absolute; left: 20px; top: 360px; width: 200px; height: 80px; display: block; background: #f0f0f0; }
</style>
<script src="app.js"></script>
<script>
var expected = ['inline', 'eval', 'script', 'style', 'image', 'font', 'xhrSync', 'xhrAsync', 'fetch',
                'frameToPage', 'pageToFrame'];
var results = {};
function Mark(name, passed) {
  if (!(name in results)) results[name] = !!passed;
  var failed = expected.filter(function (n) { return results[n] === false; });
  var waiting = expected.filter(function (n) { return !(n in results); });
  document.getElementById('status').textContent =
      failed.length ? 'failed: ' + failed.join(' ') : waiting.length ? 'waiting: ' + waiting.join(' ') : 'passed';
  document.body.style.background = failed.length ? '#c02020' : waiting.length ? '#808080' : '#20c040';
}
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
</script>
</head>
<body onload="RunChecks()">
<div id="status">waiting</div>
<div id="probe"></div>
<img id="logo" src="Logo.PNG" onload="Mark('image', this.naturalWidth === 4 &amp;&amp; this.naturalHeight === 3)"
     onerror="Mark('image', false)">
<embed id="movie" src="movie.swf" type="application/x-shockwave-flash" width="240" height="180">
<iframe id="side" name="side" src="side.html"
        onload="try { Mark('pageToFrame', frames['side'].Go() === 'side'); } catch (e) { Mark('pageToFrame', false); }"></iframe>
<a id="next" href="second.html">next page</a>
</body></html>
)html";

constexpr char kSidePage[] = R"html(<!DOCTYPE html>
<html><head><title>side</title><script>
function Go() { return document.title; }
window.onload = function () { parent.FromSide(document.title); };
</script></head><body style="background: #e0e0e0">side</body></html>
)html";

constexpr char kSecondPageHtml[] = R"html(<!DOCTYPE html>
<html><head><title>second</title></head><body style="margin: 0; background: #2040c0"></body></html>
)html";

class PackagePageTest : public DesktopTest {
 protected:
  // The system's own sans-serif face, a TrueType file, as the package's
  // font; empty when there is none.
  static std::string TrueTypeFace() {
    const std::string file = RunCommand("fc-match -f '%{file}' 'sans:fontformat=TrueType'");
    if (file.size() < 4 || file.compare(file.size() - 4, 4, ".ttf") != 0) return {};
    return ReadFileBytes(file);
  }

  // Screenshots of `window` until `done` says yes or the time is up; the
  // last one, also kept as `name`.png.
  template <typename Done>
  static std::optional<Screenshot> WaitForPicture(const std::string& window, const std::string& name, Done done) {
    const auto deadline = std::chrono::steady_clock::now() + kPaintTimeout;
    std::optional<Screenshot> shot;
    while (std::chrono::steady_clock::now() < deadline) {
      shot = Screenshot::Take(window, ScreenshotPath(name));
      if (shot && done(*shot)) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(500));
    }
    return shot;
  }
};

TEST_F(PackagePageTest, EverythingAPageUsesWorksInsideThePackage) {
  if (!RuffleInstalled()) GTEST_SKIP() << "the Ruffle player is not installed beside corvane";
  const std::string face = TrueTypeFace();
  if (face.empty()) GTEST_SKIP() << "no TrueType font on this machine to put into the package";
  TempDir input;
  const std::filesystem::path package = input / "page.mvk";
  WritePackage(package, {Settings("index.html", kWidth, kHeight),
                         {"index.html", kEntryPage},
                         {"side.html", kSidePage},
                         {"second.html", kSecondPageHtml},
                         {"app.js", "function AppScript() { return 'app'; }\n"},
                         {"style.css", "#probe { width: 123px; height: 1px; }\n"},
                         {"logo.png", PngPicture(4, 3, {0x10, 0x80, 0xF0})},
                         {"face.ttf", face},
                         {"data.xml", "<?xml version=\"1.0\"?>\n<quiz answer=\"42\"><question/></quiz>\n"},
                         {"movie.swf", SwfMovie(240, 180, kMovieStage)}});
  auto program = Start(package.string());
  const std::vector<std::string> windows = WaitForWindows(kWindowName, 1, kShowTimeout);
  ASSERT_EQ(windows.size(), 1u);

  // The checks have passed, and the movie's stage is on the screen.
  const std::optional<Screenshot> page = WaitForPicture(windows[0], "package_page", [](const Screenshot& shot) {
    return !(shot.Pixel(5, 5) == Rgb{0x80, 0x80, 0x80}) && shot.Count(kMovieStage, 8) > 240 * 180 / 2;
  });
  ASSERT_TRUE(page);
  EXPECT_EQ(ToText(page->Pixel(5, 5)), ToText(kPassed)) << "see " << ScreenshotPath("package_page");
  EXPECT_GT(page->Count(kMovieStage, 8), 240u * 180u / 2) << "the movie does not play";

  // The link leads to the other page, in the same window.
  ClickAt(windows[0], kLinkX, kLinkY);
  const std::optional<Screenshot> second = WaitForPicture(
      windows[0], "package_page_second", [](const Screenshot& shot) { return shot.Pixel(5, 5) == kSecondPage; });
  ASSERT_TRUE(second);
  EXPECT_EQ(ToText(second->Pixel(5, 5)), ToText(kSecondPage)) << "see " << ScreenshotPath("package_page_second");

  SendKey(windows[0], "Escape");
  EXPECT_EQ(program->WaitForExit(kExitTimeout), 2);
  EXPECT_TRUE(m_temp.Entries().empty());
  std::filesystem::remove(package);
}

}  // namespace
}  // namespace corvane_test

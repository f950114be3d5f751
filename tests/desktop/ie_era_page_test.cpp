// A package written for the original's web browser control, an IE 7 mode
// engine, shown by the real corvane: its only movie sits in an "[if IE]"
// conditional comment, its quiz data is read with Microsoft.XMLDOM, its
// score with Microsoft.XMLHTTP, it looks for Flash through ActiveXObject,
// its click handler is attached with attachEvent and reads
// window.event.srcElement, its layout script reads currentStyle, and its
// frame does the same. Each check paints its own box on the page; the test
// reads the boxes from a screenshot, clicks the button, and sees the movie
// play.

#include "tests/desktop/desktop_fixture.h"
#include "tests/desktop/page_fixtures.h"
#include "tests/desktop/screenshot.h"

namespace corvane_test {
namespace {

// The demo's movie: a square that slides over this stage.
constexpr Rgb kMovieStage{0x12, 0x34, 0x5A};
constexpr int kWidth = 800;
constexpr int kHeight = 600;
constexpr int kMovieLeft = 300, kMovieTop = 40, kMovieWidth = 400, kMovieHeight = 300;
constexpr int kButtonX = 400, kButtonY = 420;  // the middle of the button

// The checks in the order of their boxes, a box of 30 pixels every 40 from
// the top of the page.
constexpr const char* kChecks[] = {"conditional", "xmldom", "parseerror", "xmlhttp",
                                   "flash",       "style",  "frame",      "click"};
constexpr int kBoxX = 250;  // right of each box's label
int BoxY(std::size_t index) { return 35 + 40 * static_cast<int>(index); }

// windows-1252, as such pages were saved: "Leçon" has the byte E7.
constexpr char kEntryPage[] = R"html(<!DOCTYPE HTML PUBLIC "-//W3C//DTD HTML 4.01 Transitional//EN">
<HTML>
<HEAD>
<META http-equiv="Content-Type" content="text/html; charset=windows-1252">
<TITLE>Le)html"
                              "\xE7"
                              R"html(on 1</TITLE>
<STYLE type="text/css">
BODY { margin: 0; background: #ffffff; font: 12px Arial, sans-serif; }
.check { position: absolute; left: 20px; width: 240px; height: 30px; background: #808080; color: #ffffff; }
#probe { width: 123px; height: 1px; display: none; }
#movie { position: absolute; left: 300px; top: 40px; }
#go { position: absolute; left: 300px; top: 390px; width: 200px; height: 60px; }
#lesson { position: absolute; left: 520px; top: 390px; width: 200px; height: 60px; border: 0; }
</STYLE>
<SCRIPT type="text/javascript">
var seen = {};
var results = {};
var ignoredRan = false;
function Mark(name, passed) {
  if (results[name] !== undefined) return;
  results[name] = !!passed;
  var box = document.getElementById(name);
  box.style.backgroundColor = passed ? '#20c040' : '#c02020';
  box.innerText = name + (passed ? ' passed' : ' failed');
}
// A test answers true or false, or nothing when it answers later.
function Check(name, test) {
  var passed;
  try { passed = test(); } catch (e) { passed = false; }
  if (passed !== undefined) Mark(name, passed);
}
function FlashMajor() {
  var control;
  try { control = new ActiveXObject('ShockwaveFlash.ShockwaveFlash.7'); } catch (e) {
    try { control = new ActiveXObject('ShockwaveFlash.ShockwaveFlash'); } catch (e2) { return 0; }
  }
  var version = control.GetVariable('$version');  // "WIN 32,0,0,0"
  return parseInt(version.split(' ')[1].split(',')[0], 10);
}
function RunChecks() {
  Check('conditional', function () { return Boolean(seen.ie && seen.lt8) && !seen.gte8 && !seen.notIe; });
  Check('xmldom', function () {
    var quiz = new ActiveXObject('Microsoft.XMLDOM');
    quiz.async = false;
    quiz.load('quiz.xml');
    var question = quiz.selectSingleNode("/quiz/question[@id='2']");
    return quiz.parseError.errorCode == 0 && question.selectSingleNode('text').text == 'Which colour is the grass?' &&
           quiz.documentElement.firstChild.nodeName == 'question' &&
           quiz.selectNodes("//answer[@correct='yes']").length == 2 &&
           quiz.documentElement.getAttribute('title') == 'Le\u00e7on 1';
  });
  Check('parseerror', function () {
    var broken = new ActiveXObject('Msxml2.DOMDocument.3.0');
    return broken.loadXML('<quiz><question></quiz>') == false && broken.parseError.errorCode != 0 &&
           broken.parseError.reason.length > 0 && broken.documentElement == null;
  });
  Check('xmlhttp', function () {
    var score = new ActiveXObject('Microsoft.XMLHTTP');
    score.open('GET', 'score.txt', false);
    score.send(null);
    var syncRead = score.status == 200 && score.responseText == 'score: 7';
    var later = new ActiveXObject('Msxml2.XMLHTTP');
    later.onreadystatechange = function () {
      if (later.readyState != 4) return;
      Check('xmlhttp', function () {
        return syncRead && later.status == 200 &&
               later.responseXML.selectSingleNode('//question/text').text == 'Which colour is the sky?';
      });
    };
    later.open('GET', 'quiz.xml', true);
    later.send(null);
    return undefined;  // answered when the second reply is there
  });
  Check('flash', function () {
    var refused = false;
    try {
      new ActiveXObject('WScript.Shell');
    } catch (e) {
      refused = e.message == "Automation server can't create object";
    }
    return FlashMajor() >= 6 && refused;
  });
  Check('style', function () { return document.getElementById('probe').currentStyle.width == '123px'; });
  var button = document.getElementById('go');
  button.attachEvent('onclick', function () {
    var clicked = window.event.srcElement == button && window.event.type == 'click' && this == window;
    window.setTimeout(function () { Mark('click', clicked && !ignoredRan); }, 0);
  });
  function Ignored() { ignoredRan = true; }
  button.attachEvent('onclick', Ignored);
  button.detachEvent('onclick', Ignored);
}
if (window.attachEvent) {
  window.attachEvent('onload', RunChecks);
} else {
  window.onload = function () { document.body.style.backgroundColor = '#c02020'; };
}
</SCRIPT>
<!--[if IE]><SCRIPT type="text/javascript">seen.ie = true;</SCRIPT><![endif]-->
<!--[if lt IE 8]><SCRIPT type="text/javascript">seen.lt8 = true;</SCRIPT><![endif]-->
<!--[if gte IE 8]><SCRIPT type="text/javascript">seen.gte8 = true;</SCRIPT><![endif]-->
<!--[if !IE]>--><SCRIPT type="text/javascript">seen.notIe = true;</SCRIPT><!--<![endif]-->
</HEAD>
<BODY>
<DIV class="check" id="conditional" style="top: 20px">conditional</DIV>
<DIV class="check" id="xmldom" style="top: 60px">xmldom</DIV>
<DIV class="check" id="parseerror" style="top: 100px">parseerror</DIV>
<DIV class="check" id="xmlhttp" style="top: 140px">xmlhttp</DIV>
<DIV class="check" id="flash" style="top: 180px">flash</DIV>
<DIV class="check" id="style" style="top: 220px">style</DIV>
<DIV class="check" id="frame" style="top: 260px">frame</DIV>
<DIV class="check" id="click" style="top: 300px">click</DIV>
<DIV id="probe"></DIV>
<!--[if IE]>
<OBJECT id="movie" classid="clsid:D27CDB6E-AE6D-11cf-96B8-444553540000" width="400" height="300">
<PARAM name="movie" value="movie.swf">
<PARAM name="quality" value="high">
</OBJECT>
<![endif]-->
<BUTTON id="go" type="button">Next question</BUTTON>
<IFRAME id="lesson" src="lesson.html" frameborder="0"></IFRAME>
</BODY>
</HTML>
)html";

// The frame: a package page of its own, with its own conditional comment.
constexpr char kLessonPage[] = R"html(<HTML><HEAD><TITLE>lesson</TITLE></HEAD>
<BODY style="background: #e0e0e0">
<!--[if IE]><SCRIPT type="text/javascript">
window.attachEvent('onload', function () {
  parent.Check('frame', function () {
    var data = new ActiveXObject('Microsoft.XMLDOM');
    return typeof document.body.attachEvent == 'function' && data.loadXML('<a><b/></a>') &&
           data.documentElement.firstChild.nodeName == 'b';
  });
});
</SCRIPT><![endif]-->
lesson
</BODY></HTML>
)html";

class IeEraPageTest : public DesktopTest {
 protected:
  static bool Answered(const Screenshot& shot, std::size_t check) {
    return !(shot.Pixel(kBoxX, BoxY(check)) == kPageWaiting);
  }

  // How many pixels of the movie's box show its stage.
  static std::size_t StagePixels(const Screenshot& shot) {
    std::size_t count = 0;
    for (int y = kMovieTop; y < kMovieTop + kMovieHeight; ++y) {
      for (int x = kMovieLeft; x < kMovieLeft + kMovieWidth; ++x) count += shot.Pixel(x, y) == kMovieStage;
    }
    return count;
  }

  // Whether the movie's box differs between two pictures: the square moves.
  static bool MovieMoved(const Screenshot& before, const Screenshot& after) {
    for (int y = kMovieTop; y < kMovieTop + kMovieHeight; ++y) {
      for (int x = kMovieLeft; x < kMovieLeft + kMovieWidth; ++x) {
        if (!(before.Pixel(x, y) == after.Pixel(x, y))) return true;
      }
    }
    return false;
  }
};

TEST_F(IeEraPageTest, PageWrittenForTheOriginalsEngineWorks) {
  if (!RuffleInstalled()) GTEST_SKIP() << "the Ruffle player is not installed beside corvane";
  TempDir input;
  const std::filesystem::path package = input / "lesson.mvk";
  WritePackage(package, {Settings("index.html", kWidth, kHeight),
                         {"index.html", kEntryPage},
                         {"lesson.html", kLessonPage},
                         {"quiz.xml", kQuizXml},
                         {"score.txt", "score: 7"},
                         {"movie.swf", ReadFileBytes(DEMO_MOVIE)}});
  const auto [program, windows] = StartAndWait(package.string());
  ASSERT_EQ(windows.size(), 1u);

  // Every check but the click answers by itself; then the button is clicked.
  constexpr std::size_t kClick = std::size(kChecks) - 1;
  const auto selfAnswered = [](const Screenshot& shot) {
    for (std::size_t i = 0; i < kClick; ++i) {
      if (!Answered(shot, i)) return false;
    }
    return StagePixels(shot) > 0;
  };
  const std::optional<Screenshot> loaded = WaitForPicture(windows[0], "ie_era_page_loaded", selfAnswered);
  ASSERT_TRUE(loaded);
  ClickAt(windows[0], kButtonX, kButtonY);
  const std::optional<Screenshot> page =
      WaitForPicture(windows[0], "ie_era_page", [](const Screenshot& shot) { return Answered(shot, kClick); });
  ASSERT_TRUE(page);
  for (std::size_t i = 0; i < std::size(kChecks); ++i) {
    EXPECT_EQ(ToText(page->Pixel(kBoxX, BoxY(i))), ToText(kPagePassed))
        << kChecks[i] << (page->Pixel(kBoxX, BoxY(i)) == kPageFailed ? " failed" : " did not answer") << "; see "
        << ScreenshotPath("ie_era_page");
  }

  // The movie of the "[if IE]" branch is on the screen, and it moves.
  EXPECT_GT(StagePixels(*page), static_cast<std::size_t>(kMovieWidth * kMovieHeight / 2))
      << "the movie is not shown; see " << ScreenshotPath("ie_era_page");
  // A loaded machine may draw the next frame late: the square is waited for.
  const std::optional<Screenshot> later =
      WaitForPicture(windows[0], "ie_era_page_later", [&](const Screenshot& shot) { return MovieMoved(*page, shot); });
  ASSERT_TRUE(later);
  EXPECT_TRUE(MovieMoved(*page, *later)) << "the movie does not play; see " << ScreenshotPath("ie_era_page_later");

  ExpectEscapeClosesCleanly(windows[0], *program);
  std::filesystem::remove(package);
}

}  // namespace
}  // namespace corvane_test

// A package written for the original's web browser control, an IE 7 mode
// engine, shown by the real corvane: a page that mixes the idioms of its
// time, each of which has its own page-script test (page_scripts/). Its
// only movie sits in an "[if IE]" conditional comment; its quiz data is
// read with Microsoft.XMLDOM and from a data island, its score with
// Microsoft.XMLHTTP; it looks for Flash through ActiveXObject and takes
// the document.all branch; its click handler is attached with attachEvent;
// its layout reads currentStyle, sizes a bar by expression() and paints a
// box with a gradient filter; a MIDI song plays as its background sound; a
// modal dialog answers it; and it measures its viewport. Each check paints
// its own box green on the page (the filter's and the expression's boxes
// are green only by their effect); the test reads the boxes from a
// screenshot, clicks the button, and with the player sees the movie play.

#include "tests/common/midi_writer.h"
#include "tests/desktop/desktop_fixture.h"
#include "tests/desktop/page_fixtures.h"
#include "tests/desktop/screenshot.h"

namespace corvane_test {
namespace {

// The demo's movie: a square that slides over this stage.
constexpr Rgb kMovieStage{0x12, 0x34, 0x5A};
// The page's viewport is the client area less the host's static edge.
constexpr int kWidth = 1000;
constexpr int kHeight = 720;
constexpr int kMovieLeft = 300, kMovieTop = 40, kMovieWidth = 400, kMovieHeight = 300;
constexpr int kButtonX = 400, kButtonY = 420;  // the middle of the button

// The checks in the order of their boxes (page_fixtures.h).
const std::vector<std::string> kChecks = {"conditional", "xmldom", "parseerror", "xmlhttp", "flash",  "style",
                                          "frame",       "all",    "members",    "island",  "filter", "expression",
                                          "viewport",    "dialog", "sound",      "click"};

// windows-1252, as such pages were saved: "Leçon" has the byte E7.
std::string EntryPage() {
  return std::string(R"html(<!DOCTYPE HTML PUBLIC "-//W3C//DTD HTML 4.01 Transitional//EN">
<HTML>
<HEAD>
<META http-equiv="Content-Type" content="text/html; charset=windows-1252">
<TITLE>Le)html") +
         "\xE7" + R"html(on 1</TITLE>
<STYLE type="text/css">
BODY { margin: 0; background: #ffffff; font: 12px Arial, sans-serif; }
)html" + kCheckBoxStyle +
         R"html(#probe { width: 123px; height: 1px; display: none; }
#movie { position: absolute; left: 300px; top: 40px; }
#go { position: absolute; left: 300px; top: 390px; width: 200px; height: 60px; }
#lesson { position: absolute; left: 520px; top: 390px; width: 200px; height: 60px; border: 0; }
#filter { background: #c02020; filter: progid:DXImageTransform.Microsoft.gradient(startColorstr='#FF20C040', endColorstr='#FF20C040'); }
#expression { width: 10px; background: #20c040; width: expression(document.getElementById('probe').currentStyle.width == '123px' ? '240px' : '20px'); }
</STYLE>
<SCRIPT type="text/javascript">
)html" + kCheckBoxScript +
         R"html(var seen = {};
var ignoredRan = false;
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
  // The other browsers' branch paints nothing.
  if (document.all) {
    Check('all', function () {
      return document.all.tags('DIV').length >= 16 && document.all('conditional') == document.all.conditional &&
             document.all.item('go').nodeName == 'BUTTON';
    });
  }
  Check('members', function () {
    var fired = 0;
    var button = document.getElementById('go');
    button.attachEvent('onmouseover', function () { fired++; });
    button.fireEvent('onmouseover');
    document.all.answer.style.pixelLeft = 612;
    return fired == 1 && document.getElementById('answer') == document.all.answer &&
           document.all.answer.style.left == '612px' && typeof window.external.AddFavorite == 'function' &&
           clipboardData.setData('Text', 'x') && clipboardData.getData('Text') == 'x';
  });
  Check('island', function () {
    var data = document.getElementById('answers').XMLDocument;
    return data.selectNodes('//Answer').length == 2 && data.documentElement.getAttribute('right') == 'B';
  });
  Check('viewport', function () {
    return document.body.clientWidth == )html" +
         std::to_string(kWidth - 2) + " && document.body.clientHeight == " + std::to_string(kHeight - 2) +
         R"html(;
  });
  setTimeout(function () {
    Check('dialog', function () { return showModalDialog('question.html', {asked: 'colour'}) == 'colour: green'; });
  }, 0);
  var music = document.getElementById('music').nextSibling;
  music.addEventListener('timeupdate', function () {
    if (music.currentTime > 0.5) Mark('sound', /^blob:/.test(music.currentSrc) && !music.paused);
  });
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
<BGSOUND id="music" src="theme.mid" loop="-1">
<XML id="answers"><Quiz right="B"><Answer id="A">blue</Answer><Answer id="B">green</Answer></Quiz></XML>
<DIV class="check" id="conditional" style="top: 20px">conditional</DIV>
<DIV class="check" id="xmldom" style="top: 60px">xmldom</DIV>
<DIV class="check" id="parseerror" style="top: 100px">parseerror</DIV>
<DIV class="check" id="xmlhttp" style="top: 140px">xmlhttp</DIV>
<DIV class="check" id="flash" style="top: 180px">flash</DIV>
<DIV class="check" id="style" style="top: 220px">style</DIV>
<DIV class="check" id="frame" style="top: 260px">frame</DIV>
<DIV class="check" id="all" style="top: 300px">all</DIV>
<DIV class="check" id="members" style="top: 340px">members</DIV>
<DIV class="check" id="island" style="top: 380px">island</DIV>
<DIV class="check" id="filter" style="top: 420px">filter</DIV>
<DIV class="check" id="expression" style="top: 460px">&nbsp;</DIV>
<DIV class="check" id="viewport" style="top: 500px">viewport</DIV>
<DIV class="check" id="dialog" style="top: 540px">dialog</DIV>
<DIV class="check" id="sound" style="top: 580px">sound</DIV>
<DIV class="check" id="click" style="top: 620px">click</DIV>
<DIV id="probe"></DIV>
<FORM name="quiz"><INPUT name="answer" style="position: absolute; left: 600px; top: 500px" value="green"></FORM>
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
}

// The modal dialog: it answers with the colour it was asked for.
constexpr char kQuestionPage[] = R"html(<HTML><HEAD><TITLE>Question</TITLE></HEAD>
<BODY onload="window.returnValue = window.dialogArguments.asked + ': green'; window.close();">green</BODY></HTML>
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
  // Without a player the program shows no page at all (its Flash check
  // fails when the document completes); the page-script tests check these
  // idioms without one.
  if (!RuffleInstalled()) GTEST_SKIP() << "the Ruffle player is not installed beside corvane";
  TempDir input;
  const std::filesystem::path package = input / "lesson.mvk";
  // A theme of four notes, looped.
  std::vector<MidiNote> theme;
  for (int i = 0; i < 4; ++i) theme.push_back({60 + 2 * i, 100, i * kMidiTicksPerBeat, kMidiTicksPerBeat});
  WritePackage(package, {Settings("index.html", kWidth, kHeight),
                         {"index.html", EntryPage()},
                         {"lesson.html", kLessonPage},
                         {"question.html", kQuestionPage},
                         {"quiz.xml", kQuizXml},
                         {"score.txt", "score: 7"},
                         {"theme.mid", MidiFile(theme)},
                         {"movie.swf", ReadFileBytes(DEMO_MOVIE)}});
  const auto [program, windows] = StartAndWait(package.string());
  ASSERT_EQ(windows.size(), 1u);

  // Every check but the click answers by itself; then the button is clicked.
  const std::size_t kClick = kChecks.size() - 1;
  const auto selfAnswered = [&](const Screenshot& shot) {
    for (std::size_t i = 0; i < kClick; ++i) {
      if (!CheckAnswered(shot, i)) return false;
    }
    return StagePixels(shot) > 0;
  };
  const std::optional<Screenshot> loaded = WaitForPicture(windows[0], "ie_era_page_loaded", selfAnswered);
  ASSERT_TRUE(loaded);
  ClickAt(windows[0], kButtonX, kButtonY);
  const std::optional<Screenshot> page =
      WaitForPicture(windows[0], "ie_era_page", [&](const Screenshot& shot) { return CheckAnswered(shot, kClick); });
  ASSERT_TRUE(page);
  ExpectChecksPassed(*page, kChecks, "ie_era_page");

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

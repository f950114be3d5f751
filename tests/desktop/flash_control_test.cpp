// The Flash control's scripting interface, as pages of the original's
// engine drive it, on the real corvane: a page calls each method and reads
// each property of the control on a movie of our own, and checks what the
// movie does by the movie's own replies (its FSCommands, its frames'
// scripts) as well as by what the control answers; the screenshot then
// shows the movie where the page left it.

#include <functional>
#include <string>
#include <vector>

#include "tests/common/temp_dir.h"
#include "tests/desktop/desktop_fixture.h"
#include "tests/desktop/flash_movies.h"
#include "tests/desktop/flash_pages.h"
#include "tests/desktop/page_fixtures.h"

namespace corvane_test {
namespace {

// The publish template's control: an <object> for the original's engine
// with an <embed> inside for other browsers.
const std::string kTemplateMarkup = R"html(<object id="movie" classid="clsid:D27CDB6E-AE6D-11cf-96B8-444553540000"
  codebase="http://download.macromedia.com/pub/shockwave/cabs/flash/swflash.cab#version=6,0,0,0" width="400" height="300">
<param name="movie" value="movie.swf"><param name="quality" value="high"><param name="bgcolor" value="#203060">
<embed src="movie.swf" quality="high" bgcolor="#203060" width="400" height="300" name="movie"
  type="application/x-shockwave-flash" pluginspage="http://www.macromedia.com/go/getflashplayer"></embed>
</object>)html";

// Every method and property of the control, in an order in which each
// case starts where the one before left the movie (stopped at its first
// frame).
const std::vector<PageCase> kMethods = {
    {"ReadyState", "done(movie.ReadyState === 4 && movie.readyState === 4, movie.ReadyState);"},
    {"PercentLoaded", "done(movie.PercentLoaded() === 100, movie.PercentLoaded());"},
    {"Events", "done(events.join() === 'OnProgress:100,OnReadyStateChange:3,OnReadyStateChange:4', events.join());"},
    {"TotalFrames", "done(movie.TotalFrames() === 10 && movie.TotalFrames == 10, movie.TotalFrames());"},
    {"CurrentFrame", "done(movie.CurrentFrame() === 0, movie.CurrentFrame());"},
    {"IsPlaying", "done(movie.IsPlaying() === false && movie.Playing === false, movie.IsPlaying());"},
    {"GetVariable",
     "var got = [movie.GetVariable('score'), movie.GetVariable('/:score'), movie.GetVariable('_root.score'),"
     "  movie.GetVariable('_level0.score'), movie.GetVariable('/Clip:label'), movie.GetVariable('Clip.label'),"
     "  movie.GetVariable('nothing'), movie.GetVariable('$version')];"
     "done(got.join('|') === '7|7|7|7|in clip|in clip||WIN 29,0,0,0' && got[6] === null, got.join('|'));"},
    {"SetVariable",
     "movie.SetVariable('request', 'asked by the page');"
     "waitFor(function () { return heard('reply:asked by the page'); }, function () {"
     "  movie.SetVariable('/Clip:label', 'set'); movie.SetVariable('Clip.other', 2);"
     "  done(movie.GetVariable('request') === '' && movie.GetVariable('Clip.label') === 'set' &&"
     "       movie.GetVariable('/Clip:other') === '2');"
     "}, 'the movie\\'s reply');"},
    {"GotoFrame",
     "movie.GotoFrame(4); var now = movie.CurrentFrame();"
     "waitFor(function () { return heard('entered:5'); }, function () {"
     "  later(300, function () { done(now === 4 && movie.CurrentFrame() === 4 && !movie.IsPlaying(), now); });"
     "}, 'frame 5');"},
    {"Play",
     "movie.Play(); var from = movie.CurrentFrame(); var playing = movie.IsPlaying();"
     "waitFor(function () { return movie.CurrentFrame() >= from + 2; }, function () {"
     "  done(playing && movie.IsPlaying(), playing);"
     "}, 'the movie to move on');"},
    {"StopPlay",
     "movie.StopPlay(); var at = movie.CurrentFrame();"
     "later(400, function () { done(!movie.IsPlaying() && movie.CurrentFrame() === at, at + ' ' + "
     "movie.CurrentFrame()); });"},
    {"Rewind",
     "movie.Rewind();"
     "waitFor(function () { return heard('entered:1'); }, function () { done(movie.CurrentFrame() === 0); }, 'frame "
     "1');"},
    {"Forward",
     "movie.Forward(); var one = movie.CurrentFrame(); movie.Forward();"
     "waitFor(function () { return heard('entered:3'); }, function () {"
     "  done(one === 1 && movie.CurrentFrame() === 2 && !movie.IsPlaying(), one);"
     "}, 'frame 3');"},
    {"Back",
     "movie.Back();"
     "waitFor(function () { return heard('entered:2'); }, function () { done(movie.CurrentFrame() === 1); }, 'frame "
     "2');"},
    {"FrameLoaded", "done(movie.FrameLoaded(9) === true && movie.FrameLoaded(10) === false);"},
    {"FrameNum",
     "movie.FrameNum = 3; var at = movie.FrameNum;"
     "waitFor(function () { return heard('entered:4'); }, function () { done(at === 3 && movie.CurrentFrame() === 3, "
     "at); },"
     "  'frame 4');"},
    {"Playing",
     "movie.Playing = true; var playing = movie.IsPlaying(); movie.Playing = false;"
     "done(playing && !movie.IsPlaying() && movie.Playing === false, playing);"},
    {"TGotoFrame",
     "movie.TGotoFrame('/Clip', 2); var at = movie.TCurrentFrame('/Clip');"
     "waitFor(function () { return heard('clip:3'); }, function () { done(at === 2 && movie.TCurrentFrame('/Clip') === "
     "2, at); },"
     "  'the clip\\'s frame 3');"},
    {"TGotoLabel",
     "movie.TGotoLabel('/Clip', 'two');"
     "done(movie.TCurrentFrame('/Clip') === 1 && movie.TCurrentLabel('/Clip') === 'two', "
     "movie.TCurrentFrame('/Clip'));"},
    {"TCurrentLabel",
     "movie.GotoFrame(4); var middle = movie.TCurrentLabel('/'); movie.GotoFrame(5); var none = "
     "movie.TCurrentLabel('/');"
     "movie.GotoFrame(9); var end = movie.TCurrentLabel('_level0');"
     "done(middle === 'middle' && none === '' && end === 'end', middle + '|' + none + '|' + end);"},
    {"TCallFrame",
     "var at = movie.TCurrentFrame('/Clip'); movie.TCallFrame('/Clip', 3);"
     "waitFor(function () { return movie.GetVariable('called') === 'clip frame 4'; }, function () {"
     "  done(movie.TCurrentFrame('/Clip') === at);"
     "}, 'the clip\\'s frame 4 to run');"},
    {"TCallLabel",
     "movie.SetVariable('frame', 'none'); var at = movie.CurrentFrame(); movie.TCallLabel('/', 'middle');"
     "waitFor(function () { return movie.GetVariable('frame') === '5'; }, function () {"
     "  done(movie.CurrentFrame() === at, at);"
     "}, 'frame 5\\'s script');"},
    // From the clip's second frame: its first stops it.
    {"TPlay",
     "movie.TGotoFrame('/Clip', 1); movie.TPlay('/Clip');"
     "waitFor(function () { return movie.TCurrentFrame('/Clip') > 1; }, function () { done(true); }, 'the clip to "
     "play');"},
    {"TStopPlay",
     "movie.TGotoFrame('/Clip', 1); movie.TPlay('/Clip'); movie.TStopPlay('/Clip'); var at = "
     "movie.TCurrentFrame('/Clip');"
     "later(400, function () { done(at === 1 && movie.TCurrentFrame('/Clip') === 1, at); });"},
    {"TGetProperty",
     "var got = [movie.TGetProperty('/Clip', 0), movie.TGetProperty('/Clip', 13), movie.TGetProperty('/Clip', 11),"
     "  movie.TGetPropertyAsNumber('/Clip', 5), movie.TGetProperty('/Clip/inner', 7)];"
     "done(got.join('|') === '50|Clip|/Clip|4|true', got.join('|'));"},
    {"TSetProperty",
     "movie.TSetProperty('/Clip', 0, 250); movie.TSetProperty('/Clip/inner', 7, false);"
     "done(movie.TGetPropertyAsNumber('/Clip', 0) === 250 && movie.TGetProperty('/Clip/inner', 7) === 'false',"
     "  movie.TGetProperty('/Clip', 0));"},
    {"Movie", "done(movie.Movie === 'movie.swf', movie.Movie);"},
    {"LoadMovie",
     "movie.LoadMovie(5, 'other.swf');"
     "waitFor(function () { return heard('other:loaded'); }, function () {"
     "  done(movie.GetVariable('_level5:loaded') === 'yes');"
     "}, 'the other movie');"},
    // Where the screenshot is to find the movie: at frame 7.
    {"Leave",
     "movie.GotoFrame(6); waitFor(function () { return heard('entered:7'); }, function () { done(true); }, 'frame "
     "7');"},
};

// The events that the control fired before the window's load.
constexpr char kEventHandlers[] = R"html(<script type="text/javascript">var events = [];</script>
<script for="movie" event="OnReadyStateChange(state)">events.push('OnReadyStateChange:' + state);</script>
<script for="movie" event="OnProgress(percent)">events.push('OnProgress:' + percent);</script>
)html";

class FlashControlTest : public DesktopTest {
 protected:
  void SetUp() override {
    DesktopTest::SetUp();
    if (IsSkipped()) return;
    if (!RuffleInstalled()) GTEST_SKIP() << "the Ruffle player is not installed beside corvane";
  }

  // The page of `files` in a package, shown by corvane until its cases have
  // answered (the screenshot kept as `name`.png); every case must have
  // passed. Then `settled`, when given, is waited for on the screen: what
  // the cases left the movie showing.
  void RunCases(const std::string& name, std::vector<PackageFile> files, const std::vector<PageCase>& cases,
                const std::function<bool(const Screenshot&)>& settled = {}) {
    const std::filesystem::path package = m_input / (name + ".mvk");
    files.push_back(Settings("index.html", kCheckPageWidth, kCheckPageHeight));
    WritePackage(package, files);
    const auto [program, windows] = StartAndWait(package.string());
    ASSERT_EQ(windows.size(), 1u);
    const std::optional<Screenshot> shot = WaitForPicture(windows[0], name, AllCasesAnswered);
    EXPECT_TRUE(shot && AllCasesAnswered(*shot)) << "the cases did not all answer; see " << ScreenshotPath(name);
    if (shot) {
      for (const std::string& left : CasesNotPassed(*shot, cases))
        ADD_FAILURE() << left << "; see " << ScreenshotPath(name);
    }
    if (settled) {
      const std::optional<Screenshot> last = WaitForPicture(windows[0], name + "_settled", settled);
      EXPECT_TRUE(last && settled(*last)) << "see " << ScreenshotPath(name + "_settled");
    }
    ExpectEscapeClosesCleanly(windows[0], *program);
    std::filesystem::remove(package);
  }

  TempDir m_input;
};

TEST_F(FlashControlTest, EveryMethodAndPropertyDrivesTheMovie) {
  CounterMovieOptions options;
  options.stopAtFirstFrame = true;
  // Where the page left it: at frame 7, its clip moved, the other movie in
  // level 5 over it.
  RunCases("flash_methods",
           {{"index.html", CheckingPage(kTemplateMarkup, "document.getElementById('movie')", kMethods, kEventHandlers)},
            {"movie.swf", CounterMovie(options)},
            {"other.swf", OtherMovie()}},
           kMethods, [](const Screenshot& shot) {
             return CounterFrameShown(shot, kStageLeft, kStageTop) == 7 &&
                    shot.Pixel(kStageLeft + 250 + 5, kStageTop + 60 + 5) == kClipSquare &&
                    shot.Pixel(kStageLeft + 330, kStageTop + 230) == kOtherSquare;
           });
}

// Every SWF version of ActionScript 1 and 2 movies: names and paths
// resolve as the movie's own code of that version resolves them, letter
// case ignored up to SWF 6; compressed movies as well as plain ones.
class FlashVersionsTest : public FlashControlTest, public ::testing::WithParamInterface<int> {};

std::vector<PageCase> VersionCases(int version) {
  const bool folds = version <= 6;
  const std::string clip = folds ? "/clip" : "/Clip";
  return {
      {"GotoFrame",
       "movie.GotoFrame(4);"
       "waitFor(function () { return heard('entered:5'); }, function () { done(movie.CurrentFrame() === 4); }, 'frame "
       "5');"},
      {"GetVariable", "done(movie.GetVariable('score') === '7' && movie.GetVariable('/Clip:label') === 'in clip');"},
      {"LetterCase",
       std::string(
           "var got = [movie.GetVariable('SCORE'), movie.GetVariable('/clip:label'), movie.GetVariable('greeting')];"
           "done(got.join('|') === '") +
           (folds ? "7|in clip|hello" : "||") + "', got.join('|'));"},
      {"SetVariable", "movie.SetVariable('/Clip:label', 'set'); done(movie.GetVariable('/Clip:label') === 'set');"},
      {"TGotoFrame", "movie.TGotoFrame('" + clip +
                         "', 2); waitFor(function () { return heard('clip:3'); }, function () {"
                         "  done(movie.TCurrentFrame('/Clip') === 2); }, 'the clip\\'s frame 3');"},
      {"Play",
       "movie.Play(); waitFor(function () { return heard('entered:7'); }, function () { movie.StopPlay(); done(true); "
       "},"
       "  'frame 7');"},
  };
}

TEST_P(FlashVersionsTest, MethodsActAsTheMoviesOwnCodeOfItsVersion) {
  CounterMovieOptions options;
  options.version = GetParam();
  options.stopAtFirstFrame = true;
  options.compressed = options.version >= 6 && options.version % 2 == 0;
  const std::vector<PageCase> cases = VersionCases(options.version);
  RunCases("flash_swf" + std::to_string(options.version),
           {{"index.html", CheckingPage(kTemplateMarkup, "document.getElementById('movie')", cases)},
            {"movie.swf", CounterMovie(options)}},
           cases);
}

INSTANTIATE_TEST_SUITE_P(SwfVersions, FlashVersionsTest, ::testing::Values(4, 5, 6, 7, 8, 9, 10),
                         [](const auto& info) { return "Swf" + std::to_string(info.param); });

// The movie's FSCommands reach the page's handlers of every kind, each
// command in the order the movie gave them and, for each, in the
// control's order: <script for event>, attachEvent, the VBScript stub's
// global function (which calls the template's DoFSCommand), never the
// DoFSCommand a second time. The standalone player's commands are
// delivered as any other and do nothing else: the movie plays on. A
// handler can ask the movie (GetVariable), and what it sets (SetVariable)
// the movie sees.
constexpr char kFsCommandHandlers[] = R"html(<script type="text/javascript">
var order = [];
var answered = null;
// What the VBScript translation of "Sub movie_FSCommand(ByVal command, ByVal args)" is.
function movie_FSCommand(command, args) { order.push('stub:' + command); movie_DoFSCommand(command, args); }
function movie_DoFSCommand(command, args) {
  order.push('do:' + command);
  heardCommands.push(command + ':' + args);
}
</script>
<script for="movie" event="FSCommand(command, args)" language="JavaScript">
order.push('for:' + command + '=' + args);
if (command == 'ask') {
  answered = document.getElementById('movie').GetVariable('question');
  document.getElementById('movie').SetVariable('answer', '42');
}
</script>
)html";

TEST_F(FlashControlTest, FsCommandsReachEveryHandlerInTheControlsOrder) {
  std::string expected;
  for (const FsCommand& command : kMovieCommands) {
    const std::string c = command.command;
    expected += (expected.empty() ? "" : ",") + ("for:" + c + "=" + command.args) + ",attached:" + c + ",stub:" + c +
                ",do:" + c;
  }
  const std::vector<PageCase> cases = {
      {"Order", "var count = " + std::to_string(4 * std::size(kMovieCommands)) +
                    "; waitFor(function () { return order.length >= count; }, function () {"
                    "  var first = order.slice(0, count).join(); done(first === '" +
                    expected + "', first); }, 'every command');"},
      {"AskedInTheHandler", "done(answered === '42?', answered);"},
      {"SetInTheHandler",
       "waitFor(function () { return heardCommands.indexOf('seen:42') >= 0; }, function () { done(true); }, "
       "'the movie to see it');"},
  };
  const std::string attach =
      "<script type=\"text/javascript\">document.getElementById('movie').attachEvent('FSCommand',"
      " function (command, args) { order.push('attached:' + command); });</script>";
  RunCases("flash_fscommand",
           {{"index.html",
             CheckingPage(kTemplateMarkup + attach, "document.getElementById('movie')", cases, kFsCommandHandlers)},
            {"movie.swf", FsCommandMovie()}},
           cases);
}

}  // namespace
}  // namespace corvane_test

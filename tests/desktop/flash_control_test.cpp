// The Flash control's scripting interface, as pages of the original's
// engine drive it, on the real corvane: a page calls each method and reads
// each property of the control on a movie of our own, and checks what the
// movie does by the movie's own replies (its FSCommands, its frames'
// scripts) as well as by what the control answers; the screenshot then
// shows the movie where the page left it.

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/common/case_name.h"
#include "tests/desktop/flash_movies.h"
#include "tests/desktop/flash_page_test.h"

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
    // The window's load waited for the movie, a while at most.
    {"LoadWaited", "done(atLoad.readyState === 4 || atLoad.heldFor >= 9500, JSON.stringify(atLoad));"},
    EveryMovieAnswers(),
    {"ReadyState", "done(movie.ReadyState === 4 && movie.readyState === 4, movie.ReadyState);"},
    // What a script right after the <object> saw and asked for, before the
    // movie had loaded: the control as it answers then, and the calls made
    // once it had.
    {"BeforeLoad",
     "done(early.join('|') === 'function|0|0|0||false' && movie.GetVariable('early') === 'set' &&"
     " movie.GetVariable('Clip.early') === 'too', early.join('|'));"},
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
    // From frame 3: a movie that played on may have come round to its
    // first frame, which stops it, and a Rewind there runs nothing.
    {"Rewind",
     "movie.GotoFrame(2); movie.Rewind();"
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
    {"MM_controlShockwave",
     "MM_controlShockwave('movie', '', 'GotoFrame', '5'); var at = movie.CurrentFrame();"
     "MM_controlShockwave('movie', '', 'Play'); var playing = movie.IsPlaying(); MM_controlShockwave('movie', '', "
     "'StopPlay');"
     "done(at === 5 && playing && !movie.IsPlaying(), at);"},
    // Where the screenshot is to find the movie: at frame 7.
    {"Leave",
     "movie.GotoFrame(6); waitFor(function () { return heard('entered:7'); }, function () { done(true); }, 'frame "
     "7');"},
};

// The events that the control fired before the window's load, and
// Dreamweaver's behaviour that course pages drove their movies with.
constexpr char kEventHandlers[] = R"html(<script type="text/javascript">var events = [];
function MM_findObj(n, d) {
  var p, i, x;
  if (!d) d = document;
  if ((p = n.indexOf("?")) > 0 && parent.frames.length) { d = parent.frames[n.substring(p + 1)].document; n = n.substring(0, p); }
  if (!(x = d[n]) && d.all) x = d.all[n];
  for (i = 0; !x && i < d.forms.length; i++) x = d.forms[i][n];
  if (!x && d.getElementById) x = d.getElementById(n);
  return x;
}
function MM_controlShockwave(objStr, x, cmdName, frameNum) {
  var obj = MM_findObj(objStr);
  if (obj) eval('obj.' + cmdName + '(' + ((cmdName == 'GotoFrame') ? frameNum : '') + ')');
}
</script>
<script for="movie" event="OnReadyStateChange(state)">events.push('OnReadyStateChange:' + state);</script>
<script for="movie" event="OnProgress(percent)">events.push('OnProgress:' + percent);</script>
)html";

using FlashControlTest = FlashPageTest;

TEST_F(FlashControlTest, EveryMethodAndPropertyDrivesTheMovie) {
  CounterMovieOptions options;
  options.stopAtFirstFrame = true;
  // Where the page left it: at frame 7, its clip moved, the other movie in
  // level 5 over it.
  const std::string early =
      "<script type=\"text/javascript\">var control = document.getElementById('movie');"
      " var early = [typeof control.GotoFrame, control.ReadyState, control.CurrentFrame(), control.TotalFrames(),"
      " control.GetVariable('score'), control.IsPlaying()];"
      " control.SetVariable('early', 'set'); control.SetVariable('/Clip:early', 'too');</script>";
  RunCases("flash_methods",
           {{"index.html",
             FlashCasesPage(kTemplateMarkup + early, "document.getElementById('movie')", kMethods, kEventHandlers)},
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
           {{"index.html", FlashCasesPage(kTemplateMarkup, "document.getElementById('movie')", cases)},
            {"movie.swf", CounterMovie(options)}},
           cases);
}

INSTANTIATE_TEST_SUITE_P(SwfVersions, FlashVersionsTest, ::testing::Values(4, 5, 6, 7, 8, 9, 10),
                         [](const auto& info) { return "Swf" + std::to_string(info.param); });

// The movie's FSCommands reach the page's handlers of every kind, each
// command in the order the movie gave them and, for each, in the
// control's order: <script for event>, attachEvent, the VBScript stub
// (which calls the template's DoFSCommand), never the DoFSCommand a
// second time. The standalone player's commands are delivered as any
// other and do nothing else: the movie plays on. A
// handler can ask the movie (GetVariable), and what it sets (SetVariable)
// the movie sees.
constexpr char kFsCommandHandlers[] = R"html(<script type="text/javascript">
var order = [];
var answered = null;
function noteStub(command) { order.push('stub:' + command); }
function movie_DoFSCommand(command, args) {
  order.push('do:' + command);
  heardCommands.push(command + ':' + args);
}
</script>
<script language="VBScript">
' The publish template's stub, bound to the control "movie" whatever the letter case.
Sub Movie_FSCommand(ByVal command, ByVal args)
  call noteStub(command)
  call movie_DoFSCommand(command, args)
End Sub
</script>
<script for="Movie" event="FSCommand(command, args)" language="JavaScript">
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
  // The cases may start before the movie's commands have reached the page
  // (the window's load waits for the movies for a bounded time only): each
  // waits for what it checks, and the other movie takes the first one's
  // place only once all of its commands have come.
  const std::string count = std::to_string(4 * std::size(kMovieCommands));
  const std::string allHeard =
      "function () { return order.length >= " + count + " && heardCommands.indexOf('seen:42') >= 0; }";
  const std::vector<PageCase> cases = {
      {"Order", "waitFor(function () { return order.length >= " + count +
                    "; }, function () {"
                    "  var first = order.slice(0, " +
                    count + ").join(); done(first === '" + expected + "', first); }, 'every command');"},
      {"AskedInTheHandler",
       "waitFor(function () { return answered !== null; }, function () { done(answered === '42?', answered); }, "
       "'the handler to ask');"},
      {"SetInTheHandler",
       "waitFor(function () { return heardCommands.indexOf('seen:42') >= 0; }, function () { done(true); }, "
       "'the movie to see it');"},
      // Movie = url: the control plays another movie in its place, whose
      // FSCommands reach the same handlers.
      {"MovieProperty",
       "waitFor(" + allHeard +
           ", function () {"
           "  movie.Movie = 'other.swf';"
           "  waitFor(function () { return heardCommands.indexOf('other:loaded') >= 0 && movie.ReadyState === 4; },"
           "    function () {"
           "      done(movie.Movie === 'other.swf' && movie.GetVariable('loaded') === 'yes' &&"
           "        movie.TotalFrames() === 1);"
           "    }, 'the other movie');"
           "}, 'the first movie to send its commands');"},
  };
  const std::string attach =
      "<script type=\"text/javascript\">document.getElementById('movie').attachEvent('FSCommand',"
      " function (command, args) { order.push('attached:' + command); });</script>";
  RunCases("flash_fscommand",
           {{"index.html",
             FlashCasesPage(kTemplateMarkup + attach, "document.getElementById('movie')", cases, kFsCommandHandlers)},
            {"movie.swf", FsCommandMovie()},
            {"other.swf", OtherMovie()}},
           cases, [](const Screenshot& shot) { return shot.Pixel(kStageLeft + 330, kStageTop + 230) == kOtherSquare; });
}

// The params of the <object> and the attributes of the <embed> that the
// control took: play=false holds the movie at its first frame until the
// page plays it, loop=false stops it at its last frame, bgcolor is its
// stage's colour, FlashVars its variables, scale=exactfit stretches it
// into a box of another shape, wmode=transparent lets the page show
// through its stage, base is where LoadMovie's addresses start, salign=l
// puts the whole movie at the left of a box wider than its shape, and
// menu=false leaves the movie's own items out of its context menu. Five
// movies on one page, each shown where its box is.
struct ParamsForm {
  const char* name;
  const char* markup;  // five movies: held, once, coloured, stretched, aligned
};

constexpr char kParamObjects[] =
    R"html(<div id="boxes" style="position: relative; width: 400px; height: 300px; background: #e000e0">
<object id="held" classid="clsid:D27CDB6E-AE6D-11cf-96B8-444553540000" width="200" height="150"
 style="position: absolute; left: 0; top: 0"><param name="movie" value="movie.swf"><param name="play" value="false">
<param name="base" value="."></object>
<object id="once" classid="clsid:D27CDB6E-AE6D-11cf-96B8-444553540000" width="200" height="150"
 style="position: absolute; left: 200px; top: 0"><param name="movie" value="movie.swf"><param name="LOOP" value="false"></object>
<object id="coloured" classid="clsid:D27CDB6E-AE6D-11cf-96B8-444553540000" width="200" height="150"
 style="position: absolute; left: 0; top: 150px"><param name="movie" value="movie.swf"><param name="bgcolor" value="#008000">
<param name="FlashVars" value="from=page&amp;text=a%20b"></object>
<object id="stretched" classid="clsid:D27CDB6E-AE6D-11cf-96B8-444553540000" width="200" height="100"
 style="position: absolute; left: 200px; top: 150px"><param name="movie" value="movie.swf">
<param name="scale" value="exactfit"><param name="wmode" value="transparent"><param name="quality" value="low"></object>
<object id="aligned" classid="clsid:D27CDB6E-AE6D-11cf-96B8-444553540000" width="200" height="100"
 style="position: absolute; left: 0; top: 300px"><param name="movie" value="movie.swf"><param name="salign" value="l">
<param name="menu" value="false"></object>
</div>)html";

constexpr char kParamEmbeds[] =
    R"html(<div id="boxes" style="position: relative; width: 400px; height: 300px; background: #e000e0">
<embed name="held" src="movie.swf" type="application/x-shockwave-flash" width="200" height="150" play="false" base="."
 style="position: absolute; left: 0; top: 0">
<embed name="once" src="movie.swf" type="application/x-shockwave-flash" width="200" height="150" loop="false"
 style="position: absolute; left: 200px; top: 0">
<embed name="coloured" src="movie.swf" type="application/x-shockwave-flash" width="200" height="150" bgcolor="#008000"
 flashvars="from=page&amp;text=a%20b" style="position: absolute; left: 0; top: 150px">
<embed name="stretched" src="movie.swf" type="application/x-shockwave-flash" width="200" height="100" scale="exactfit"
 wmode="transparent" quality="low" style="position: absolute; left: 200px; top: 150px">
<embed name="aligned" src="movie.swf" type="application/x-shockwave-flash" width="200" height="100" salign="l"
 menu="false" style="position: absolute; left: 0; top: 300px">
</div>)html";

const std::vector<PageCase> kParamCases = {
    EveryMovieAnswers(),
    {"Play",
     "var m = document.getElementById('held'); var at = m.CurrentFrame();"
     "later(600, function () {"
     "  var still = m.CurrentFrame(); var playing = m.IsPlaying(); m.Play();"
     "  waitFor(function () { return m.CurrentFrame() > 1; }, function () {"
     "    m.GotoFrame(2); done(at === 0 && still === 0 && !playing, at + ' ' + still + ' ' + playing);"
     "  }, 'the movie to play once asked');"
     "});"},
    {"Loop",
     "var m = document.getElementById('once');"
     "waitFor(function () { return m.CurrentFrame() === 9; }, function () {"
     "  later(600, function () { done(m.CurrentFrame() === 9 && !m.IsPlaying() && m.Loop === false); });"
     "}, 'the last frame');"},
    {"FlashVars",
     "var m = document.getElementById('coloured');"
     "done(m.GetVariable('from') === 'page' && m.GetVariable('text') === 'a b', m.GetVariable('text'));"},
    {"Base",
     "var m = document.getElementById('held'); m.LoadMovie(5, 'other.swf');"
     "waitFor(function () { return m.GetVariable('_level5:loaded') === 'yes'; }, function () {"
     "  done(m.Base === '.'); }, 'the other movie');"},
    {"Reflected",
     "var m = document.getElementById('stretched');"
     "done(m.Scale === 'exactfit' && m.WMode === 'transparent' && m.Quality2 === 'low' &&"
     " document.getElementById('coloured').BGColor === '#008000' && document.getElementById('aligned').SAlign === 'l',"
     " m.Scale);"},
    // The movie's context menu, as a right click opens it: without the
    // movie's own items (Play, Loop, Rewind, Quality...) where menu=false.
    {"Menu",
     "function items(id) {"
     "  var control = document.getElementById(id);"
     "  var player = (control.tagName === 'EMBED' ? control.nextElementSibling : control).querySelector('span > *');"
     "  player.dispatchEvent(new MouseEvent('contextmenu', {bubbles: true, cancelable: true, clientX: 30, clientY: "
     "30}));"
     "  var count = player.shadowRoot.querySelectorAll('#context-menu .menu-item').length;"
     "  document.documentElement.click(); return count;"
     "}"
     "var full = items('coloured'); var short = items('aligned');"
     "done(short > 0 && full > short && document.getElementById('aligned').Menu === false, full + ' ' + short);"},
};

// The counter's block, a shade off as the engine draws a scaled movie.
bool IsCounterBlock(const Rgb& colour) {
  return std::abs(colour.red - kCounterBlock.red) < 24 && std::abs(colour.green - kCounterBlock.green) < 24;
}

class FlashParamsTest : public FlashControlTest, public ::testing::WithParamInterface<ParamsForm> {};

TEST_P(FlashParamsTest, ParamsAndAttributesActAsTheControlsDid) {
  const std::string name = std::string("flash_params_") + GetParam().name;
  const int left = kStageLeft;
  const int top = kStageTop;
  RunCases(name,
           {{"index.html", FlashCasesPage(GetParam().markup, "null", kParamCases)},
            {"movie.swf", CounterMovie({})},
            {"other.swf", OtherMovie()}},
           kParamCases, [=](const Screenshot& shot) {
             // Held at frame 3 by the page, half size; played once to its
             // last frame; green; stretched over the page's magenta.
             const bool held = CounterFrameShown(shot, left, top, 0.5) == 3;
             const bool once = CounterFrameShown(shot, left + 200, top, 0.5) == 10;
             const bool coloured = shot.Pixel(left + 100, top + 150 + 50) == Rgb{0x00, 0x80, 0x00};
             const Rgb corner = shot.Pixel(left + 200 + 1, top + 150 + 1);
             const bool transparent = corner == Rgb{0xE0, 0x00, 0xE0};
             // Block 1 at (10..40, 240..280) of 400 by 300, to 200 by 100.
             const bool stretched = IsCounterBlock(shot.Pixel(left + 200 + 12, top + 150 + 87));
             // The same block at a third of its size, 133 by 100 at the
             // box's left (in its middle it would start 33 pixels in).
             const bool aligned = IsCounterBlock(shot.Pixel(left + 8, top + 300 + 87));
             return held && once && coloured && transparent && stretched && aligned;
           });
}

INSTANTIATE_TEST_SUITE_P(Forms, FlashParamsTest,
                         ::testing::Values(ParamsForm{"ObjectParams", kParamObjects},
                                           ParamsForm{"EmbedAttributes", kParamEmbeds}),
                         corvane_test::CaseName{});

// Zoom, Pan and SetZoomRect change the view of the movie, as the control's
// did, not the movie: its _level0 keeps its scale. Four boxes of 200 by
// 150 pixels show the same movie of 400 by 300 at half its size: zoomed in
// twice, zoomed and panned by a quarter of the box, zoomed to the stage's
// top left quarter, and zoomed and zoomed back.
constexpr char kZoomMarkup[] = R"html(<div style="position: relative; width: 400px; height: 300px">
<object id="zoomed" classid="clsid:D27CDB6E-AE6D-11cf-96B8-444553540000" width="200" height="150"
 style="position: absolute; left: 0; top: 0"><param name="movie" value="movie.swf"></object>
<object id="panned" classid="clsid:D27CDB6E-AE6D-11cf-96B8-444553540000" width="200" height="150"
 style="position: absolute; left: 200px; top: 0"><param name="movie" value="movie.swf"></object>
<object id="rectangle" classid="clsid:D27CDB6E-AE6D-11cf-96B8-444553540000" width="200" height="150"
 style="position: absolute; left: 0; top: 150px"><param name="movie" value="movie.swf"></object>
<object id="back" classid="clsid:D27CDB6E-AE6D-11cf-96B8-444553540000" width="200" height="150"
 style="position: absolute; left: 200px; top: 150px"><param name="movie" value="movie.swf"></object>
</div>)html";

const std::vector<PageCase> kZoomCases = {
    EveryMovieAnswers(),
    {"Zoom",
     "var m = document.getElementById('zoomed'); m.Zoom(50);"
     "done(m.TGetProperty('/', 2) === '100' && m.TGetProperty('/', 0) === '0', m.TGetProperty('/', 2));"},
    {"Pan",
     "var m = document.getElementById('panned'); m.Zoom(50); m.Pan(25, 0, 1); m.Pan(-10000, 0, 0);"
     "m.Pan(50, 0, 0); done(true);"},
    {"SetZoomRect", "document.getElementById('rectangle').SetZoomRect(0, 0, 4000, 3000); done(true);"},
    {"ZoomBack", "var m = document.getElementById('back'); m.Zoom(50); m.Zoom(0); done(true);"},
};

// How many pixels of `colour` (near enough: the engine draws the movie's
// colours a shade off) the box at (left, top), 200 by 150, shows, and
// where the first of them is.
struct Seen {
  int count = 0;
  int x = -1;
  int y = -1;
  // Within a pixel or two, and a twentieth: the page sits a pixel into the
  // window, and the edges of a square drawn at half its size blend.
  bool Is(int wantedCount, int wantedX, int wantedY) const {
    return std::abs(count - wantedCount) <= wantedCount / 20 && std::abs(x - wantedX) <= 2 &&
           std::abs(y - wantedY) <= 2;
  }
};
bool Near(const Rgb& a, const Rgb& b) {
  return std::abs(a.red - b.red) < 16 && std::abs(a.green - b.green) < 16 && std::abs(a.blue - b.blue) < 16;
}
Seen SeenIn(const Screenshot& shot, int left, int top, const Rgb& colour) {
  Seen seen;
  for (int y = 0; y < 150; ++y) {
    for (int x = 0; x < 200; ++x) {
      if (!Near(shot.Pixel(left + x, top + y), colour)) continue;
      if (seen.count++ == 0) {
        seen.x = x;
        seen.y = y;
      }
    }
  }
  return seen;
}

TEST_F(FlashControlTest, ZoomPanAndZoomRectChangeTheView) {
  const int left = kStageLeft;
  const int top = kStageTop;
  RunCases(
      "flash_zoom", {{"index.html", FlashCasesPage(kZoomMarkup, "null", kZoomCases)}, {"movie.swf", TargetMovie()}},
      kZoomCases, [=](const Screenshot& shot) {
        // At half size the middle square is 20 pixels at (90, 65).
        // Zoomed in twice: 40 at (80, 55), the view 100 pixels into
        // the zoomed movie; panned by a quarter of the box, then as
        // far left as it goes (0) and 50 pixels on: 40 at (130, 55);
        // the top left quarter of the stage fills the box: the blue
        // square 40 at (20, 20); zoomed back: 20 at (90, 65).
        const Seen zoomed = SeenIn(shot, left, top, kTargetMiddle);
        const Seen panned = SeenIn(shot, left + 200, top, kTargetMiddle);
        const Seen corner = SeenIn(shot, left, top + 150, kTargetCorner);
        const Seen back = SeenIn(shot, left + 200, top + 150, kTargetMiddle);
        return zoomed.Is(1600, 80, 55) && panned.Is(1600, 130, 55) && corner.Is(1600, 20, 20) && back.Is(400, 90, 65);
      });
}

// An ActionScript 3 movie has no bridge (AVM1 cannot reach its root): the
// control answers what it knows without one, plays and stops the whole
// movie, and has no variables for the page, as the control had none for
// such movies.
TEST_F(FlashControlTest, ActionScript3MovieAnswersWithoutTheBridge) {
  CounterMovieOptions options;
  options.version = 9;
  options.actionScript3 = true;
  const std::vector<PageCase> cases = {
      EveryMovieAnswers(),
      {"ReadyState", "done(movie.ReadyState === 4 && movie.PercentLoaded() === 100, movie.ReadyState);"},
      {"TotalFrames", "done(movie.TotalFrames() === 10, movie.TotalFrames());"},
      {"StopPlay", "movie.StopPlay(); done(movie.IsPlaying() === false);"},
      {"Play", "movie.Play(); done(movie.IsPlaying());"},
      {"GetVariable",
       "movie.SetVariable('x', 'y'); done(movie.GetVariable('x') === null &&"
       " movie.GetVariable('$version') === 'WIN 29,0,0,0');"},
  };
  RunCases("flash_as3",
           {{"index.html", FlashCasesPage(kTemplateMarkup, "document.getElementById('movie')", cases)},
            {"movie.swf", CounterMovie(options)}},
           cases, [](const Screenshot& shot) { return CounterFrameShown(shot, kStageLeft, kStageTop) > 0; });
}

// The movie's own ExternalInterface: its callbacks are on the element the
// page holds, and its calls reach the page.
TEST_F(FlashControlTest, MoviesOwnExternalInterfaceReachesThePage) {
  const std::vector<PageCase> cases = {
      {"Call",
       "waitFor(function () { return fromMovieGot !== null; }, function () {"
       "  done(fromMovieGot === 'hello', fromMovieGot); }, 'the movie\\'s call');"},
      {"Callback",
       "var held = document.getElementById('movie');"
       "done(held.ping('a') === 'pong:a' && document.movie.ping('b') === 'pong:b' &&"
       " typeof held.GotoFrame === 'function');"},
  };
  RunCases("flash_external_interface",
           {{"index.html", FlashCasesPage(kTemplateMarkup, "document.getElementById('movie')", cases,
                                          "<script type=\"text/javascript\">var fromMovieGot = null;"
                                          " function fromMovie(id) { fromMovieGot = id; }</script>")},
            {"movie.swf", ExternalInterfaceMovie()}},
           cases);
}

}  // namespace
}  // namespace corvane_test

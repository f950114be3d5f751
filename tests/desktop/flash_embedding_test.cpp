// Every way a page of the time put its movie on the page, on the real
// corvane: the publish template's <object> with its <embed>, the same
// written with document.write, AC_RunActiveContent 1.0 and 1.7, SWFObject
// 1.5, 2.1 and 2.2 (made by script, and 2.x's static <object>), UFO 3.20,
// FlashObject 1.1 and a page that asks fpi first. In each the script's own
// detection lets the movie be written, every way the page reaches its
// movie (getElementById, document[name], window[id], document.all,
// document.embeds, the technote's thisMovie, the script's own reference,
// the element held before the player started) reaches one element with
// the control's interface, and the page drives the movie through it and
// hears its FSCommands; the screenshot shows the movie where the page left
// it.

#include <string>
#include <vector>

#include "tests/common/case_name.h"
#include "tests/desktop/embedding_scripts.h"
#include "tests/desktop/flash_movies.h"
#include "tests/desktop/flash_page_test.h"

namespace corvane_test {
namespace {

struct EmbeddingForm {
  const char* name;
  const char* script;  // the script file the page loads; null: none
  std::string head;    // the page's own script, in its head
  std::string markup;  // at the movie's place
  const char* movie;   // how the page reaches its movie
  // [label, reference] pairs of every other way it has: each must be the
  // same element.
  const char* references;
};

// The flash technote's way to the movie in any browser.
constexpr char kThisMovie[] = R"html(<script type="text/javascript">
function thisMovie(movieName) {
  if (navigator.appName.indexOf("Microsoft") != -1) return window[movieName];
  return document[movieName];
}
var held = null;
</script>
)html";

const std::string kTemplate =
    "<object classid=\"clsid:d27cdb6e-ae6d-11cf-96b8-444553540000\" "
    "codebase=\"http://fpdownload.macromedia.com/pub/shockwave/cabs/flash/swflash.cab#version=8,0,0,0\" "
    "width=\"400\" height=\"300\" id=\"movie\" align=\"middle\">"
    "<param name=\"allowScriptAccess\" value=\"sameDomain\" /><param name=\"movie\" value=\"movie.swf\" />"
    "<param name=\"quality\" value=\"high\" /><param name=\"bgcolor\" value=\"#203060\" />"
    "<embed src=\"movie.swf\" quality=\"high\" bgcolor=\"#203060\" width=\"400\" height=\"300\" name=\"movie\" "
    "align=\"middle\" allowScriptAccess=\"sameDomain\" type=\"application/x-shockwave-flash\" "
    "pluginspage=\"http://www.macromedia.com/go/getflashplayer\" /></object>";

// The element a script held right after the movie's markup: the template's
// <object> and its inner <embed>.
const std::string kHeldAfter =
    "<script type=\"text/javascript\">held = document.getElementById('movie'); var heldByName = document.movie;"
    " var heldEmbed = document.getElementsByTagName('embed')[0];</script>";

constexpr char kTemplateReferences[] =
    "[['getElementById', document.getElementById('movie')], ['document.movie', document.movie],"
    " ['window.movie', window.movie], ['document.all', document.all.movie], ['document.all()', document.all('movie')],"
    " ['embeds', document.embeds.movie], ['embeds[0]', document.embeds[0]], ['thisMovie', thisMovie('movie')]]";

constexpr char kEmbedReferences[] =
    "[['getElementById', document.getElementById('movie')], ['document.movie', document.movie],"
    " ['window.movie', window.movie], ['document.all', document.all.movie], ['embeds', document.embeds.movie],"
    " ['thisMovie', thisMovie('movie')]]";

constexpr char kScriptedObjectReferences[] =
    "[['getElementById', document.getElementById('movie')], ['getObjectById', swfobject.getObjectById('movie')],"
    " ['document.movie', document.movie], ['window.movie', window.movie], ['document.all', document.all.movie],"
    " ['thisMovie', thisMovie('movie')]]";

// What AC_FL_RunContent is given by the publish template of its time.
constexpr char kActiveContentCall[] = R"html(<script type="text/javascript">
if (DetectFlashVer(8, 0, 0)) {
  AC_FL_RunContent('codebase', 'http://download.macromedia.com/pub/shockwave/cabs/flash/swflash.cab#version=8,0,0,0',
                   'width', '400', 'height', '300', 'src', 'movie', 'quality', 'high',
                   'pluginspage', 'http://www.macromedia.com/go/getflashplayer', 'align', 'middle', 'play', 'true',
                   'loop', 'true', 'scale', 'showall', 'wmode', 'window', 'devicefont', 'false', 'id', 'movie',
                   'bgcolor', '#203060', 'name', 'movie', 'menu', 'true', 'allowScriptAccess', 'sameDomain',
                   'movie', 'movie', 'salign', '');
} else {
  document.write('<p>Flash is needed</p>');
}
held = document.getElementById('movie') || document.movie;
</script>)html";

const std::vector<EmbeddingForm> kForms = {
    {"PublishTemplate", nullptr, "", kTemplate + kHeldAfter, "document.getElementById('movie')", kTemplateReferences},
    {"DocumentWrite", nullptr, "",
     "<script type=\"text/javascript\">document.write('" + kTemplate + "');</script>" + kHeldAfter,
     "document.getElementById('movie')", kTemplateReferences},
    {"ActiveContent10", kActiveContent10Script, "", kActiveContentCall, "document.getElementById('movie')",
     kTemplateReferences},
    // 1.7 writes an <embed> that has a name and no id: the original's
    // engine found it by its name with getElementById.
    {"ActiveContent17", kActiveContent17Script, "", kActiveContentCall, "document.movie", kEmbedReferences},
    {"SwfObject15", kSwfObject15Script, "",
     "<div id=\"flashcontent\">Flash is needed</div><script type=\"text/javascript\">"
     "var so = new SWFObject('movie.swf', 'movie', '400', '300', '8', '#203060'); so.addParam('quality', 'high');"
     " so.addVariable('from', 'page'); so.write('flashcontent'); held = document.getElementById('movie');</script>",
     "document.getElementById('movie')", kEmbedReferences},
    {"SwfObject21", kSwfObject21Script,
     "<script type=\"text/javascript\">swfobject.embedSWF('movie.swf', 'flashcontent', '400', '300', '8.0.0', false,"
     " {from: 'page'}, {bgcolor: '#203060'}, {id: 'movie', name: 'movie'});"
     " document.addEventListener('DOMContentLoaded', function () { held = document.getElementById('movie'); });"
     "</script>",
     "<div id=\"flashcontent\">Flash is needed</div>", "swfobject.getObjectById('movie')", kScriptedObjectReferences},
    {"SwfObject22", kSwfObject22Script,
     "<script type=\"text/javascript\">var reference = null;"
     " swfobject.embedSWF('movie.swf', 'flashcontent', '400', '300', '8.0.0', false, {from: 'page'},"
     " {bgcolor: '#203060'}, {id: 'movie', name: 'movie'}, function (e) { if (e.success) held = reference = e.ref; });"
     "</script>",
     "<div id=\"flashcontent\">Flash is needed</div>", "reference", kScriptedObjectReferences},
    // SWFObject 2's static publishing: the inner <object> is for other
    // browsers, behind conditional comments that the original's engine
    // read; its alternative content is not shown.
    {"SwfObject2Static", kSwfObject22Script,
     "<script type=\"text/javascript\">swfobject.registerObject('movie', '8.0.0');</script>",
     "<object id=\"movie\" classid=\"clsid:D27CDB6E-AE6D-11cf-96B8-444553540000\" width=\"400\" height=\"300\">"
     "<param name=\"movie\" value=\"movie.swf\" /><param name=\"bgcolor\" value=\"#203060\" />"
     "<!--[if !IE]>--><object type=\"application/x-shockwave-flash\" data=\"movie.swf\" width=\"400\" height=\"300\">"
     "<!--<![endif]--><p id=\"alternative\">Get Flash</p><!--[if !IE]>--></object><!--<![endif]--></object>" +
         kHeldAfter,
     "document.getElementById('movie')", kScriptedObjectReferences},
    {"Ufo", kUfoScript,
     "<script type=\"text/javascript\">var FO = { movie: 'movie.swf', width: '400', height: '300', majorversion: '8',"
     " build: '0', id: 'movie', name: 'movie', bgcolor: '#203060' }; UFO.create(FO, 'flashcontent');</script>",
     "<div id=\"flashcontent\">Flash is needed</div>", "document.getElementById('movie')", kEmbedReferences},
    {"FlashObject11", kFlashObjectScript, "",
     "<div id=\"flashcontent\">Flash is needed</div><script type=\"text/javascript\">"
     "var fo = new FlashObject('movie.swf', 'movie', '400', '300', 6, '#203060'); fo.write('flashcontent');"
     " held = document.getElementById('movie');</script>",
     "document.getElementById('movie')", kEmbedReferences},
    {"Fpi", kFpiScript, "",
     "<script type=\"text/javascript\">if (FpiMajor() >= 6) { document.write('" + kTemplate +
         "'); } else { document.write('<p>Flash is needed</p>'); }</script>" + kHeldAfter,
     "document.getElementById('movie')", kTemplateReferences},
};

std::vector<PageCase> FormCases(const EmbeddingForm& form) {
  return {
      // UFO writes its movie a while after the page's load.
      {"Shown",
       "waitFor(function () { var m = currentMovie(); return m && m.ReadyState === 4; }, function () {"
       "  movie = currentMovie(); done(movie.TotalFrames() === 10 && document.body.innerText.indexOf('Flash is needed')"
       " < 0 && document.body.innerText.indexOf('Get Flash') < 0, document.body.innerText);"
       "}, 'the movie');"},
      {"OneElement", std::string("var references = ") + form.references +
                         "; var other = references.filter(function (r) { return r[1] !== movie; })"
                         ".map(function (r) { return r[0] + '=' + r[1]; }); done(other.length === 0, other.join());"},
      {"Held",
       "done((held === null || held === movie) && (typeof heldByName === 'undefined' || heldByName === movie) &&"
       " (typeof heldEmbed === 'undefined' || !heldEmbed || heldEmbed.TotalFrames() === 10), held);"},
      {"Drive",
       "movie.GotoFrame(4); waitFor(function () { return heard('entered:5'); }, function () {"
       "  done(movie.CurrentFrame() === 4, movie.CurrentFrame()); }, 'frame 5');"},
      {"Variables",
       "movie.SetVariable('fresh', 'set'); done(movie.GetVariable('fresh') === 'set' && movie.GetVariable('score') === "
       "'7');"},
  };
}

class FlashEmbeddingTest : public FlashPageTest, public ::testing::WithParamInterface<EmbeddingForm> {};

TEST_P(FlashEmbeddingTest, PageReachesItsMovieAndDrivesIt) {
  const EmbeddingForm& form = GetParam();
  const std::vector<PageCase> cases = FormCases(form);
  std::string head = kThisMovie;
  if (form.script != nullptr)
    head += std::string("<script type=\"text/javascript\" src=\"") + form.script + "\"></script>\n";
  head += form.head;
  CounterMovieOptions options;
  options.version = 8;
  options.stopAtFirstFrame = true;
  std::vector<PackageFile> files = {{"index.html", FlashCasesPage(form.markup, form.movie, cases, head)},
                                    {"movie.swf", CounterMovie(options)}};
  if (form.script != nullptr) files.push_back({form.script, EmbeddingScript(form.script)});
  // The movie is on the screen, at frame 5 where the page left it.
  RunCases(
      std::string("flash_form_") + form.name, files, cases,
      [](const Screenshot& shot) { return CounterFrameShown(shot, kStageLeft, kStageTop) == 5; }, 8);
}

INSTANTIATE_TEST_SUITE_P(Forms, FlashEmbeddingTest, ::testing::ValuesIn(kForms), corvane_test::CaseName{});

// The detection scripts of every era read the version that pages are told
// of as enough: Flash 29 for content that needs up to 29 (the scripts of
// 2005, which read one digit, read 9), the player's 32 for content that
// needs more (they then read 2: such content was not made for them).
struct DetectionCase {
  int contentVersion;
  const char* told;  // the major
  int oneDigit;      // what FlashObject 1.1 and fpi read
};

class FlashDetectionTest : public FlashPageTest, public ::testing::WithParamInterface<DetectionCase> {};

TEST_P(FlashDetectionTest, EveryErasScriptReadsAVersionThatWillDo) {
  const DetectionCase& c = GetParam();
  const std::string told = c.told;
  const std::string oneDigit = std::to_string(c.oneDigit);
  const std::vector<PageCase> cases = {
      {"Description",
       "var d = navigator.plugins['Shockwave Flash'].description;"
       "var m = navigator.mimeTypes['application/x-shockwave-flash'].enabledPlugin.description;"
       "done(d === 'Shockwave Flash " +
           told + ".0 r0' && m === d, d);"},
      {"Version",
       "var v = new ActiveXObject('ShockwaveFlash.ShockwaveFlash').GetVariable('$version');"
       "done(v === 'WIN " +
           told + ",0,0,0', v);"},
      {"ProgIds",
       "var made = function (n) { try { new ActiveXObject('ShockwaveFlash.ShockwaveFlash.' + n);"
       " return true; } catch (e) { return false; } };"
       "done(made(3) && made(9) && made(" +
           told + ") && !made(" + told + " + 1));"},
      {"FlashObject11", "done(FlashObjectMajor() === " + oneDigit + ", FlashObjectMajor());"},
      {"Fpi135", "done(FpiMajor() === " + oneDigit + ", FpiMajor());"},
      {"SwfObject15", "done(SwfObject15Major() === " + told + ", SwfObject15Major());"},
      {"SwfObject2", "done(SwfObject2Major() === " + told + " && swfobject.hasFlashPlayerVersion('" +
                         std::to_string(c.contentVersion) + ".0.0'), SwfObject2Major());"},
      {"Ufo320", "done(UfoMajor() === " + told + ", UfoMajor());"},
      {"ActiveContent", "done(ActiveContentMajor() === " + told + " && DetectFlashVer(" +
                            std::to_string(c.contentVersion) + ", 0, 0), ActiveContentMajor());"},
  };
  std::string head;
  std::vector<PackageFile> files;
  for (const char* script :
       {kFlashObjectScript, kFpiScript, kSwfObject15Script, kSwfObject22Script, kUfoScript, kActiveContent17Script}) {
    head += std::string("<script type=\"text/javascript\" src=\"") + script + "\"></script>\n";
    files.push_back({script, EmbeddingScript(script)});
  }
  files.push_back({"index.html", FlashCasesPage("", "null", cases, head)});
  RunCases("flash_detection_" + std::to_string(c.contentVersion), files, cases, {}, c.contentVersion);
}

INSTANTIATE_TEST_SUITE_P(ContentVersions, FlashDetectionTest,
                         ::testing::Values(DetectionCase{6, "29", 9}, DetectionCase{10, "29", 9},
                                           DetectionCase{29, "29", 9}, DetectionCase{30, "32", 2}),
                         [](const auto& info) { return "Flash" + std::to_string(info.param.contentVersion); });

}  // namespace
}  // namespace corvane_test

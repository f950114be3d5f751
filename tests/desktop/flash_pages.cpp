/*
 * Builds an HTML page that runs JavaScript test cases against a movie one after another, and reads
 * their results back from a screenshot. Each case gets a box whose place follows from its index,
 * and the C++ side samples one pixel of that box, so index, layout and pixel arithmetic must
 * agree. In the page, each case's answer paints its box and starts the next case. The corner mark
 * is coloured after the last one, so wait for the mark before reading the boxes.
 */
#include "tests/desktop/flash_pages.h"

namespace corvane_test {
namespace {

// The boxes: two columns of rows right of the movie.
constexpr int kBoxLeft = 440;
constexpr int kBoxWidth = 170;
constexpr int kBoxTop = 30;
// A box is 15 pixels high (11 of line height, 4 of bottom padding), which leaves a gap of 2
// between rows.
constexpr int kRowHeight = 17;
// The last row ends at 30 + 31 * 17 + 15 = 572, within the page's 600. Two columns hold 64 cases;
// a third would be sampled at x = 877, outside the 800 pixel width.
constexpr int kRows = 32;

// A pixel of the box's bottom edge, which its text leaves free.
int BoxX(std::size_t index) { return kBoxLeft + static_cast<int>(index / kRows) * (kBoxWidth + 6) + kBoxWidth / 2; }
// 13 falls in the padding, rows 11 to 14 of the box. Case 33 is column 1, row 1: its box starts at
// (616, 47) and is read at (701, 60).
int BoxY(std::size_t index) { return kBoxTop + static_cast<int>(index % kRows) * kRowHeight + 13; }

// A JavaScript string literal of `text`.
std::string Quoted(const std::string& text) {
  std::string out = "'";
  for (const char c : text) {
    if (c == '\'' || c == '\\') out += '\\';
    // A raw line break would end the literal with a syntax error.
    out += c == '\n' ? ' ' : c;
  }
  return out + "'";
}

}  // namespace

std::string FlashCasesPage(const std::string& markup, const std::string& movieRef, const std::vector<PageCase>& cases,
                           const std::string& head, const std::string& hearing) {
  std::string list;
  for (const PageCase& c : cases) {
    // The script goes in unescaped, so a syntax error in one case keeps the whole block, and so
    // every case, from running. The line break after it keeps a closing // comment from swallowing
    // the brace.
    list += "  [" + Quoted(c.name) + ", function (movie, done) {\n" + c.script + "\n  }],\n";
  }
  std::string boxes;
  for (std::size_t i = 0; i < cases.size(); ++i) {
    // The same arithmetic as in BoxX and BoxY, without their offsets into the box; change them
    // together.
    boxes += "<div class=\"case\" id=\"case" + std::to_string(i) +
             "\" style=\"left: " + std::to_string(kBoxLeft + static_cast<int>(i / kRows) * (kBoxWidth + 6)) +
             "px; top: " + std::to_string(kBoxTop + static_cast<int>(i % kRows) * kRowHeight) + "px\">" +
             cases[i].name + "</div>\n";
  }
  // `finished` lets only a case's first answer count, so a late timer cannot start the next case
  // twice. waitFor is made anew for each case to bind it to that case's done; its 60 seconds lie
  // within the 90 allowed for the case, so the failure can name what was awaited. Moving caseStart
  // before the script runs hides earlier commands from heard(). A `head` that defines the hearing
  // function itself must push 'command:args' to heardCommands, or heard() finds nothing.
  return R"html(<!DOCTYPE HTML PUBLIC "-//W3C//DTD HTML 4.01 Transitional//EN">
<html><head><meta http-equiv="Content-Type" content="text/html; charset=utf-8"><title>Flash control</title>
<style type="text/css">
body { margin: 0; background: #ffffff; font: 11px sans-serif; }
#mark { position: absolute; left: 0; top: 0; width: 14px; height: 14px; background: #808080; }
#stage { position: absolute; left: )html" +
         std::to_string(kStageLeft) + "px; top: " + std::to_string(kStageTop) + R"html(px; }
.case { position: absolute; width: 167px; height: 11px; line-height: 11px; padding-bottom: 4px; overflow: hidden;
        white-space: nowrap; background: #808080; color: #ffffff; text-indent: 3px; }
</style>
<script type="text/javascript">
var heardCommands = [];
var caseStart = 0;
function heard(entry) { return heardCommands.slice(caseStart).indexOf(entry) >= 0; }
function heardInOrder() { return heardCommands.slice(caseStart); }
function later(ms, then) { setTimeout(then, ms); }
)html" +
         (head.find("function " + hearing + "(") == std::string::npos
              ? "function " + hearing + "(command, args) { heardCommands.push(command + ':' + args); }\n"
              : std::string()) +
         R"html(var cases = [
)html" + list +
         R"html(];
function markCase(index, passed, why) {
  var box = document.getElementById('case' + index);
  box.style.background = passed ? '#20c040' : '#c02020';
  if (!passed) box.innerHTML = cases[index][0] + ': ' + String(why);
  if (!passed && window.console) console.log('FAILED ' + cases[index][0] + ': ' + why);
}
var failures = 0;
function currentMovie() { return )html" +
         movieRef + R"html(; }
function runCase(index) {
  var movie = currentMovie();
  if (index == cases.length) {
    document.getElementById('mark').style.background = failures ? '#c02020' : '#20c040';
    return;
  }
  var finished = false;
  var timers = [];
  function done(passed, why) {
    if (finished) return;
    finished = true;
    timers.forEach(clearTimeout);
    if (!passed) ++failures;
    markCase(index, Boolean(passed), why);
    setTimeout(function () { runCase(index + 1); }, 0);
  }
  window.waitFor = function (test, then, what) {
    var until = new Date().getTime() + 60000;
    (function poll() {
      if (finished) return;
      var met = false;
      try { met = test(); } catch (e) { done(false, e); return; }
      if (met) { try { then(); } catch (e) { done(false, e); } return; }
      if (new Date().getTime() > until) { done(false, 'waited for ' + what); return; }
      timers.push(setTimeout(poll, 40));
    })();
  };
  timers.push(setTimeout(function () { done(false, 'did not answer'); }, 90000));
  caseStart = heardCommands.length;
  try { cases[index][1](movie, done); } catch (e) { done(false, e); }
}
// What the page's load saw: the movie's ready state, and how long the
// load had been held since the document's own load.
var atLoad = null;
window.onload = function () {
  var movie = currentMovie();
  var navigation = performance.getEntriesByType('navigation')[0];
  atLoad = { readyState: movie ? movie.ReadyState : null,
             heldFor: navigation ? performance.now() - navigation.loadEventStart : 0 };
  runCase(0);
};
</script>
)html" + head +
         R"html(
</head><body>
<div id="mark"></div>
<div id="stage">
)html" + markup +
         R"html(
</div>
)html" + boxes +
         R"html(</body></html>
)html";
}

PageCase EveryMovieAnswers() {
  // An element without a ReadyState counts as ready, and a page without such elements passes at
  // once.
  return {"Answers",
          "waitFor(function () {"
          "  return Array.prototype.every.call(document.querySelectorAll('object, embed'), function (e) {"
          "    return e.ReadyState === undefined || e.ReadyState === 4; });"
          "}, function () { done(true); }, 'every movie to answer');"};
}

std::vector<std::string> CasesNotPassed(const Screenshot& shot, const std::vector<PageCase>& cases) {
  std::vector<std::string> left;
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const Rgb box = shot.Pixel(BoxX(i), BoxY(i));
    if (box == kPagePassed) continue;
    // A colour that is neither passed nor failed, such as the waiting grey, counts as unanswered.
    left.push_back(cases[i].name + (box == kPageFailed ? " failed" : " did not answer"));
  }
  return left;
}

// Green or red: grey while they run, and the window's own before the page
// has painted.
bool AllCasesAnswered(const Screenshot& shot) {
  // The middle of the mark, which is 14 pixels square at the page's origin.
  const Rgb mark = shot.Pixel(7, 7);
  return mark == kPagePassed || mark == kPageFailed;
}

}  // namespace corvane_test

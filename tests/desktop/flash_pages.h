#pragma once
// Pages that drive a movie through the Flash control and check what it
// does, one case after another, each painting its own box: grey while it
// waits, green when it passed, red when it failed (its reason is written in
// the box and on the console). A mark at the page's top left turns from grey
// to green once every case has passed, or red once all have answered and one
// failed; the test waits for it and then reads the boxes.

#include <optional>
#include <string>
#include <vector>

#include "tests/desktop/page_fixtures.h"
#include "tests/desktop/screenshot.h"

namespace corvane_test {

// A case: its name, and the body of a function (movie, done) that checks
// it and calls done(passed, why) once it knows. The body may use:
//   waitFor(test, then, what)  then() once test() is true; fails the case
//                              after a minute as waiting for `what`
//   later(ms, then)            then() after ms milliseconds
//   heard('command:args')      whether the page has heard that FSCommand
//                              since the case began
//   heardInOrder()             the FSCommands heard since the case began
//   atLoad                     what the window's load saw: {readyState} of
//                              the movie, and {heldFor}, the milliseconds
//                              the control held the load
struct PageCase {
  std::string name;
  std::string script;
};

// Where the movie's box is on such a page, and the window's size.
inline constexpr int kStageLeft = 20;
inline constexpr int kStageTop = 30;
inline constexpr int kCheckPageWidth = 800;
inline constexpr int kCheckPageHeight = 600;

// A page that runs `cases` in their order, once the window has loaded, on
// the element that `movieRef` (an expression, evaluated as each case
// starts) gives; `markup` puts the movie
// at the stage's place, `head` goes into the page's head. Every FSCommand
// that reaches `hearing` (a function name: the page defines
// <name>(command, args) for it, unless `head` does) is heard.
std::string FlashCasesPage(const std::string& markup, const std::string& movieRef, const std::vector<PageCase>& cases,
                           const std::string& head = {}, const std::string& hearing = "movie_DoFSCommand");

// A first case that waits until every movie of the page answers: the
// window's load waits for them a while only, and a busy machine starts the
// player later.
PageCase EveryMovieAnswers();

// Every case's box on `shot`: the names of those that did not pass, with
// what they show ("failed", "did not answer").
std::vector<std::string> CasesNotPassed(const Screenshot& shot, const std::vector<PageCase>& cases);

// Whether the page's mark says that every case has answered.
bool AllCasesAnswered(const Screenshot& shot);

}  // namespace corvane_test

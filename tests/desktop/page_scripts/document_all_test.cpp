// document.all as pages of the original's engine used it: true in a test,
// by index, id and name, called, with its collections' members, and
// elements' own .all.

#include "tests/desktop/page_scripts/page_script_fixture.h"

namespace corvane_test {
namespace {

// A small body with deliberate clashes of id and name is queried through document.all in its
// several forms: as a property, by index, by call and by its methods. Results are mostly compared
// with those of the standard DOM calls, so elements that the surrounding page adds do not upset
// them. The live check adds a paragraph to the document, and the collection has to follow.
constexpr char kBody[] = R"html(<div id="menu"><a id="first" name="entry" href="#a">a</a>
<a name="entry" href="#b">b</a><span id="Label">label</span></div>
<form name="quiz"><input name="answer" value="blue"></form>
<div id="movie"></div><span name="movie"></span><p name="answer">not a named element</p>)html";

// Modern engines make document.all falsy with a typeof of undefined, so the first check fails on
// their built-in object. For movie and answer a single element is expected, not a collection,
// because a name on a span or a p does not count. Two links share the name entry, so that lookup
// gives a collection of two. In the live check the id is set after the paragraph is inserted, so
// lookups must follow id changes as well as insertions. The menu's own collection counts its two
// links and the span, but not the menu itself, hence 3.
constexpr char kScript[] = R"js(
check('true in a test', function () {
  expectTrue(document.all, 'document.all');
  expect(!document.all, false, '!document.all');
  expect(typeof document.all === 'undefined', false, 'typeof document.all is undefined');
  expect(document.all, document.all, 'the same collection twice');
});
check('by id and name', function () {
  expect(document.all['menu'], document.getElementById('menu'), 'document.all["menu"]');
  expect(document.all.menu, document.getElementById('menu'), 'document.all.menu');
  expect(document.all.Label.innerText, 'label', 'document.all.Label');
  expect(document.all.quiz.nodeName, 'FORM', 'a form by its name');
  expect(document.all.answer.value, 'blue', 'a control by its name');
  expect(document.all.nothing, undefined, 'an id that is not there');
  expect('menu' in document.all, true, '"menu" in document.all');
  // By a name only the elements that had names: not a <p> or a <param>.
  expect(document.all.movie, document.getElementById('movie'), 'an id that a span\'s name is too');
  expect(document.all.answer.nodeName, 'INPUT', 'a name that a <p> has too');
});
check('several of a name', function () {
  var entries = document.all.entry;
  expect(entries.length, 2, 'the collection\'s length');
  expect(entries[1].getAttribute('href'), '#b', 'its second');
  expect(entries.item(0).id, 'first', 'item(0)');
  expect(document.all('entry', 1), entries[1], 'document.all("entry", 1)');
});
check('by index and call', function () {
  var elements = document.getElementsByTagName('*');
  expect(document.all.length, elements.length, 'length');
  expect(document.all[0], document.documentElement, 'document.all[0]');
  expect(document.all(0), document.documentElement, 'document.all(0)');
  expect(document.all('menu'), document.getElementById('menu'), 'document.all("menu")');
  expect(document.all.item('menu'), document.getElementById('menu'), 'item("menu")');
  expect(document.all.namedItem('quiz').nodeName, 'FORM', 'namedItem("quiz")');
});
check('tags', function () {
  var links = document.all.tags('A');
  expect(links.length, 2, 'tags("A").length');
  expect(links[0].id, 'first', 'the first');
  expect(document.all.tags('a').length, 2, 'tags("a")');
  expect(document.all.tags('marquee').length, 0, 'tags of none');
});
check('live', function () {
  var before = document.all.length;
  document.body.appendChild(document.createElement('p')).id = 'late';
  expect(document.all.length, before + 1, 'length after an element came');
  expect(document.all.late.nodeName, 'P', 'the new element');
});
check('of an element', function () {
  var menu = document.all.menu;
  expect(menu.all.length, 3, 'menu.all.length');
  expect(menu.all.tags('span')[0].id, 'Label', 'menu.all.tags("span")');
  expect(menu.all.quiz, undefined, 'an element outside');
});
)js";

TEST_F(PageScriptTest, DocumentAll) {
  // The names repeat those given to check() in the script and have to change together with them.
  ExpectChecksPass(CheckingPage(kBody, kScript), {"true in a test", "by id and name", "several of a name",
                                                  "by index and call", "tags", "live", "of an element"});
}

}  // namespace
}  // namespace corvane_test

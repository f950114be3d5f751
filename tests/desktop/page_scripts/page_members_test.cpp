// The members of the original's engine that pages called and this engine
// lacks, each with its own page: fireEvent, window.external,
// execScript, createStyleSheet, clipboardData, document.selection,
// style.pixelLeft and its kin, getElementById by name and in any letter
// case.

#include "tests/desktop/page_scripts/page_script_fixture.h"

namespace corvane_test {
namespace {

// Each test builds a page of its own from a body and a script, and tries one older member or
// family of members in it. The script reports under names that the test lists again, so both
// places have to change together. Checks within a page share its elements and run in the order
// written, and some depend on what earlier ones left behind.
TEST_F(PageScriptTest, FireEvent) {
  // The click must reach the button before its parent, hence "click go,bubbled,over". fireEvent
  // gives true unless a handler cancels, which returning false does. A name without "on" has to
  // throw: the catch returns and so passes, while falling through reaches the throw.
  ExpectChecksPass(CheckingPage(R"html(<div id="outer"><button id="go">go</button></div>)html", R"js(
var button = document.getElementById('go');
check('runs the handlers', function () {
  var seen = [];
  button.attachEvent('onclick', function () { seen.push(window.event.type + ' ' + window.event.srcElement.id); });
  button.onmouseover = function () { seen.push('over'); };
  document.getElementById('outer').attachEvent('onclick', function () { seen.push('bubbled'); });
  expect(button.fireEvent('onclick'), true, 'fireEvent("onclick")');
  button.fireEvent('onmouseover');
  expect(seen.join(), 'click go,bubbled,over', 'what ran');
});
check('with an event object', function () {
  var event = document.createEventObject();
  event.keyCode = 13;
  var heard = 0;
  button.attachEvent('onkeydown', function () { heard = window.event.keyCode; });
  button.fireEvent('onkeydown', event);
  expect(heard, 13, 'the key code');
});
check('cancelled', function () {
  button.attachEvent('onfocus', function () { return false; });
  expect(button.fireEvent('onfocus'), false, 'fireEvent of a cancelled event');
});
check('a name without on', function () {
  try { button.fireEvent('click'); } catch (e) { return; }
  throw new Error('no failure');
});
)js"),
                   {"runs the handlers", "with an event object", "cancelled", "a name without on"});
}

TEST_F(PageScriptTest, External) {
  // The location is read last, after NavigateAndFind, to show that none of these calls took the
  // page elsewhere.
  ExpectChecksPass(CheckingPage("", R"js(
check('harmless', function () {
  expectTrue(window.external, 'window.external');
  expect(window.external.AddFavorite('http://example.com/', 'Course'), undefined, 'AddFavorite()');
  window.external.AddSearchProvider('http://example.com/search.xml');
  expect(window.external.IsSearchProviderInstalled('http://example.com/'), 0, 'IsSearchProviderInstalled()');
  window.external.NavigateAndFind('http://example.com/', 'x', 'y');
  expect(location.protocol, 'corvane-package:', 'where the page is');
});
)js"),
                   {"harmless"});
}

TEST_F(PageScriptTest, ExecScript) {
  // The call is made inside a function on purpose. A plain eval there would keep madeByExec and
  // FromExec local, while execScript has to define them on window.
  ExpectChecksPass(CheckingPage("", R"js(
check('global', function () {
  (function () { execScript('var madeByExec = 42; function FromExec() { return madeByExec; }'); })();
  expect(window.madeByExec, 42, 'the variable');
  expect(FromExec(), 42, 'the function');
  execScript('window.second = 1', 'JavaScript');
  expect(window.second, 1, 'in another language name');
});
check('unknown language', function () {
  try { execScript('x', 'Perl'); } catch (e) { return; }
  throw new Error('no failure');
});
)js"),
                   {"global", "unknown language"});
}

TEST_F(PageScriptTest, CreateStyleSheet) {
  // The sheet for wide.css has to be returned at once, although its rule applies only after the
  // file has loaded, so the check polls every 50 ms for the 9px margin. The cssText is matched by
  // a pattern because an engine may write the rule back with other spacing.
  ExpectChecksPass(CheckingPage(R"html(<div id="box" class="big">box</div>)html", R"js(
check('rules', function () {
  var sheet = document.createStyleSheet();
  sheet.addRule('.big', 'width: 150px');
  expect(document.getElementById('box').currentStyle.width, '150px', 'the rule\'s width');
  expect(sheet.rules.length, 1, 'rules.length');
  sheet.removeRule(0);
  expect(sheet.rules.length, 0, 'after removeRule');
});
check('cssText', function () {
  var sheet = document.createStyleSheet();
  sheet.cssText = '#box { height: 33px; }';
  expect(document.getElementById('box').currentStyle.height, '33px', 'the height');
  expectTrue(/height: 33px/.test(sheet.cssText), 'cssText read back');
  expect(sheet.owningElement.nodeName, 'STYLE', 'owningElement');
});
checkLater('a file', function (done) {
  var sheet = document.createStyleSheet('wide.css');
  expectTrue(sheet, 'the sheet, at once');
  (function wait() {
    if (document.getElementById('box').currentStyle.marginLeft === '9px') return done();
    setTimeout(wait, 50);
  })();
});
)js"),
                   {"rules", "cssText", "a file"}, {{"wide.css", "#box { margin-left: 9px; }"}});
}

TEST_F(PageScriptTest, ClipboardData) {
  // The null at the start means that text from outside the page must not show through. Text and
  // text name the same format, and an unsupported kind gives false instead of throwing.
  ExpectChecksPass(CheckingPage("", R"js(
check('what the page set', function () {
  expect(clipboardData.getData('Text'), null, 'before anything was set');
  expect(clipboardData.setData('Text', 'answer 42'), true, 'setData()');
  expect(clipboardData.getData('text'), 'answer 42', 'getData()');
  expect(clipboardData.setData('Bitmap', 'x'), false, 'setData() of another kind');
  clipboardData.clearData('Text');
  expect(clipboardData.getData('Text'), null, 'after clearData()');
});
)js"),
                   {"what the page set"});
}

TEST_F(PageScriptTest, Selection) {
  // The first check empties the selection itself, so it does not rely on the initial state. The
  // htmlText expected is the content of the paragraph without its own tag, although
  // parentElement() is that paragraph.
  ExpectChecksPass(CheckingPage(R"html(<p id="text">Hello <b>there</b> world</p>)html", R"js(
check('none', function () {
  document.selection.empty();
  expect(document.selection.type, 'None', 'type');
  expect(document.selection.createRange().text, '', 'the empty range');
});
check('text', function () {
  var range = document.body.createTextRange();
  range.moveToElementText(document.getElementById('text'));
  range.select();
  expect(document.selection.type, 'Text', 'type');
  var selected = document.selection.createRange();
  expect(selected.text, 'Hello there world', 'text');
  expect(selected.htmlText, 'Hello <b>there</b> world', 'htmlText');
  expect(selected.parentElement().id, 'text', 'parentElement()');
  document.selection.empty();
  expect(document.selection.type, 'None', 'type after empty()');
});
)js"),
                   {"none", "text"});
}

TEST_F(PageScriptTest, PixelStyle) {
  // The pixel members work in whole pixels: 10 plus 5 gives 15px, and 30.4 is stored as 30px. The
  // pos members keep the unit in place. That is why posTop = 3 gives 3px once pixelTop has
  // replaced the em value, while posWidth = 6 turns 4em into 6em. The read check has to come
  // first, since it expects the values of the markup.
  ExpectChecksPass(CheckingPage(R"html(<div id="box" style="position: absolute; left: 10px; top: 2em"></div>)html",
                                R"js(
var style = document.getElementById('box').style;
check('read', function () {
  expect(style.pixelLeft, 10, 'pixelLeft');
  expect(style.posTop, 2, 'posTop');
  expect(style.pixelWidth, 0, 'pixelWidth of none');
});
check('moved', function () {
  style.pixelLeft += 5;
  style.pixelTop = 30.4;
  expect(style.left, '15px', 'left');
  expect(style.top, '30px', 'top');
  style.posTop = 3;
  expect(style.top, '3px', 'top after posTop');
  style.width = '4em';
  style.posWidth = 6;
  expect(style.width, '6em', 'width keeps its unit');
});
)js"),
                   {"read", "moved"});
}

TEST_F(PageScriptTest, GetElementById) {
  // The input has a name but no id, so finding it shows the fallback to names. A miss must give
  // null, not the undefined that document.all gives.
  ExpectChecksPass(CheckingPage(R"html(<form><input name="score" value="7"></form><div id="Panel"></div>)html", R"js(
check('by name', function () {
  expect(document.getElementById('score').value, '7', 'the control of the name');
});
check('in other letters', function () {
  expect(document.getElementById('panel'), document.getElementById('Panel'), 'the id in lower case');
});
check('none', function () {
  expect(document.getElementById('nothing'), null, 'an id nobody has');
});
)js"),
                   {"by name", "in other letters", "none"});
}

}  // namespace
}  // namespace corvane_test

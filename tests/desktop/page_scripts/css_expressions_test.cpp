// expression() and behavior: url(x.htc) of the original's engine: values
// worked out by script from a style sheet, style="" and setExpression,
// again when the layout changes; and a package's HTML component attached
// to the elements of a rule, with its events, properties and methods.

#include "tests/desktop/page_scripts/page_script_fixture.h"

namespace corvane_test {
namespace {

// Two tests load pages whose own scripts check style-driven behaviour and report under a name. In
// the first page, sizes are worked out by script from rules, from a style attribute and from
// setExpression. The first three checks poll once a frame, since the values may arrive after
// parsing, and give up after about a hundred tries with the size they saw. The second test pairs a
// component with a page whose .hot rule attaches it. That page drives the component by mouse
// events and reads its state back through the element.
constexpr char kExpressionPage[] = R"html(<html><head><script src="checks.js"></script>
<style>
#bar { height: 10px; width: expression(document.body.clientWidth / 2 + 'px'); background: green; }
.tall { height: expression(window.barHeight); }
</style></head><body style="margin: 0">
<div id="bar" class="tall"></div>
<div id="inline" style="width: expression(this.id.length * 10)">x</div>
<div id="scripted">y</div>
<script>
var barHeight = 12;
checkLater('from a style sheet', function (done) {
  var bar = document.getElementById('bar');
  (function wait(tries) {
    if (bar.offsetWidth === Math.floor(document.body.clientWidth / 2) && bar.offsetHeight === 12) return done();
    if (tries > 100) return done('the bar is ' + bar.offsetWidth + ' by ' + bar.offsetHeight);
    requestAnimationFrame(function () { wait(tries + 1); });
  })(0);
});
checkLater('again on a change', function (done) {
  var bar = document.getElementById('bar');
  setTimeout(function () {
    barHeight = 30;
    document.body.appendChild(document.createElement('span'));  // a change of the document
    (function wait(tries) {
      if (bar.offsetHeight === 30) return done();
      if (tries > 100) return done('the bar is ' + bar.offsetHeight + ' high');
      requestAnimationFrame(function () { wait(tries + 1); });
    })(0);
  }, 200);
});
checkLater('style attribute, with this', function (done) {
  var element = document.getElementById('inline');
  (function wait(tries) {
    if (element.offsetWidth === 60) return done();
    if (tries > 100) return done('the width is ' + element.offsetWidth);
    requestAnimationFrame(function () { wait(tries + 1); });
  })(0);
});
checkLater('setExpression', function (done) {
  var element = document.getElementById('scripted');
  element.style.setExpression('width', '7 * 11');
  expect(element.style.getExpression('width'), '7 * 11', 'getExpression()');
  document.recalc();
  expect(element.offsetWidth, 77, 'the width after recalc()');
  expect(element.style.removeExpression('width'), true, 'removeExpression()');
  done();
});
</script></body></html>
)html";

// The bar has to become 12 high although #bar says 10px and is more specific than .tall, so the
// expression's value must win over a plain declaration. The second check sets barHeight to 30 for
// good, so the check for 12 cannot pass after that. The inline box is 60 wide: six letters in its
// id times 10, a bare number taken as pixels.
TEST_F(PageScriptTest, CssExpressions) {
  ExpectChecksPass(kExpressionPage,
                   {"from a style sheet", "again on a change", "style attribute, with this", "setExpression"});
}

// The htc delimiter is needed because ONEVENT="Hilite()" holds a parenthesis followed by a quote,
// which would end a raw string without one. Hilite() saves the inline colour before changing it,
// so Restore() has to run before the next Hilite(), or the highlight would be saved as the normal
// colour.
constexpr char kComponent[] = R"htc(<PUBLIC:COMPONENT>
<PUBLIC:ATTACH EVENT="onmouseover" ONEVENT="Hilite()" />
<PUBLIC:ATTACH EVENT="onmouseout" ONEVENT="Restore()" />
<PUBLIC:ATTACH EVENT="oncontentready" ONEVENT="Ready()" />
<PUBLIC:PROPERTY NAME="hiliteColor" VALUE="red" />
<PUBLIC:PROPERTY NAME="count" GET="GetCount" PUT="PutCount" />
<PUBLIC:METHOD NAME="flash" />
<PUBLIC:EVENT NAME="onhilite" ID="hiliteEvent" />
<SCRIPT LANGUAGE="JScript">
var normal;
var times = 0;
function Hilite() {
  normal = element.style.color;
  element.style.color = element.hiliteColor;
  times++;
  hiliteEvent.fire();
}
function Restore() { element.style.color = normal; }
function Ready() { element.setAttribute('data-ready', 'yes'); }
function GetCount() { return times; }
function PutCount(value) { times = value; }
function flash() { return 'flashed ' + element.id; }
</SCRIPT>
</PUBLIC:COMPONENT>
)htc";

// The 100 ms wait gives the component time to attach and run Ready(). The first mouseover gives
// red and a count of 1. The mouseout then puts the old colour back, so the second mouseover shows
// that hiliteColor is read afresh and gives blue.
constexpr char kBehaviorPage[] = R"html(<html><head><script src="checks.js"></script>
<style>.hot { behavior: url(hilite.htc); color: black; }</style>
</head><body>
<span id="one" class="hot">one</span> <span id="two">two</span>
<script>
function Over(element) {
  var event = document.createEvent('MouseEvents');
  event.initEvent('mouseover', true, true);
  element.dispatchEvent(event);
}
window.onload = function () {
  checkLater('attached', function (done) {
    var one = document.getElementById('one');
    setTimeout(function () {
      expect(one.getAttribute('data-ready'), 'yes', 'oncontentready ran');
      var heard = 0;
      one.onhilite = function () { heard++; };
      Over(one);
      expect(one.style.color, 'red', 'the colour on mouseover');
      expect(heard, 1, 'the component\'s event');
      expect(one.count, 1, 'a property by get');
      one.count = 5;
      expect(one.count, 5, 'a property by put');
      one.hiliteColor = 'blue';
      var event = document.createEvent('MouseEvents');
      event.initEvent('mouseout', true, true);
      one.dispatchEvent(event);
      Over(one);
      expect(one.style.color, 'blue', 'a property\'s new value');
      expect(one.flash(), 'flashed one', 'a method');
      done();
    }, 100);
  });
  check('not elsewhere', function () {
    var two = document.getElementById('two');
    expect(two.flash, undefined, 'an element of no rule');
  });
};
</script></body></html>
)html";

TEST_F(PageScriptTest, CssBehaviors) {
  // The file name has to match the url() in the .hot rule.
  ExpectChecksPass(kBehaviorPage, {"attached", "not elsewhere"}, {{"hilite.htc", kComponent}});
}

}  // namespace
}  // namespace corvane_test

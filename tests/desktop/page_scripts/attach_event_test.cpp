// attachEvent and detachEvent as the original's engine had them, on the
// window, the document and elements: the "on" names, the window as `this`,
// window.event and its srcElement meanwhile, false cancelling the default,
// one handler attached once, and a detached one that no longer runs.

#include "tests/desktop/page_scripts/page_script_fixture.h"

namespace corvane_test {
namespace {

// The script runs in the head, before the button and link exist, so the checks that need them wait
// in the second onload handler; "window load" also proves that handlers run in the order they were
// attached. In "click", a second run of Count would give 'first,count,count', and Ignored would
// add its own word. 'first' is pushed after that handler's own expects, so if one throws, the word
// is missing from the list read after click(). The made events pass true twice to initEvent: the
// mouseup must bubble to reach the document, and the click must be cancelable for dispatchEvent()
// to return false.
constexpr char kEventPage[] = R"html(<html><head>
<script src="checks.js"></script>
<script>
var loaded = false;
window.attachEvent('onload', function () { loaded = true; });
check('on every target', function () {
  [window, document, document.documentElement].forEach(function (target, i) {
    expect(typeof target.attachEvent, 'function', 'attachEvent of target ' + i);
    expect(typeof target.detachEvent, 'function', 'detachEvent of target ' + i);
  });
});
window.attachEvent('onload', function () {
  check('window load', function () { expectTrue(loaded, 'the first handler ran'); });
  var button = document.getElementById('go');
  check('click', function () {
    var seen = [];
    function Count() { seen.push('count'); }
    function Ignored() { seen.push('ignored'); }
    button.attachEvent('onclick', function () {
      expect(this, window, 'this');
      expect(window.event.srcElement, button, 'window.event.srcElement');
      expect(window.event.type, 'click', 'window.event.type');
      seen.push('first');
    });
    expect(button.attachEvent('onclick', Count), true, 'attachEvent()');
    button.attachEvent('onclick', Count);  // attached once only
    button.attachEvent('onclick', Ignored);
    button.detachEvent('onclick', Ignored);
    button.detachEvent('onclick', function () {});  // never attached: nothing happens
    expect(button.attachEvent('click', Count), false, 'a name without "on"');
    button.click();
    expect(seen.join(), 'first,count', 'the handlers that ran');
  });
  check('false cancels', function () {
    var link = document.getElementById('link');
    link.attachEvent('onclick', function () { return false; });
    var event = document.createEvent('MouseEvents');
    event.initEvent('click', true, true);
    expect(link.dispatchEvent(event), false, 'dispatchEvent() of a cancelled click');
  });
  check('document', function () {
    var heard = null;
    document.attachEvent('onmouseup', function () { heard = window.event.srcElement; });
    var event = document.createEvent('MouseEvents');
    event.initEvent('mouseup', true, true);
    button.dispatchEvent(event);
    expect(heard, button, 'the element the event came from');
  });
});
</script></head><body>
<button id="go" type="button">Next</button>
<a id="link" href="#gone">link</a>
</body></html>
)html";

TEST_F(PageScriptTest, AttachEvent) {
  // These names must match the strings the page gives check(), here in the order it calls them:
  // the first while the head is parsed, the other four once the window has loaded.
  ExpectChecksPass(kEventPage, {"on every target", "window load", "click", "false cancels", "document"});
}

}  // namespace
}  // namespace corvane_test

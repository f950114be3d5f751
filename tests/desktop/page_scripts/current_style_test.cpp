// element.currentStyle, as layout scripts of the original's engine read
// it: the style in effect from the page's style sheets, and in a frame.

#include "tests/desktop/page_scripts/page_script_fixture.h"

namespace corvane_test {
namespace {

// The page compares currentStyle with values set by a rule, by script and inside a frame. The
// checks run in window.onload, because the script stands before the body and the frame's document
// must have loaded too. The probe is not displayed, so its 123px comes from the style and not from
// a laid-out box. The inline height of 7px then wins over the 1px of its rule.
constexpr char kStylePage[] = R"html(<html><head>
<script src="checks.js"></script>
<style>
#probe { width: 123px; height: 1px; display: none; }
.wide { width: 50%; }
</style>
<script>
window.onload = function () {
  check('from the style sheet', function () {
    var probe = document.getElementById('probe');
    expect(probe.currentStyle.width, '123px', 'currentStyle.width');
    expect(probe.currentStyle.display, 'none', 'currentStyle.display');
  });
  check('follows changes', function () {
    var probe = document.getElementById('probe');
    probe.style.height = '7px';
    expect(probe.currentStyle.height, '7px', 'currentStyle.height after a change');
  });
  check('in a frame', function () {
    var doc = document.getElementById('side').contentWindow.document;
    expect(doc.body.currentStyle.backgroundColor, 'rgb(224, 224, 224)', 'the frame\'s background');
  });
};
</script></head><body>
<div id="probe"></div>
<iframe id="side" src="side.html"></iframe>
</body></html>
)html";

TEST_F(PageScriptTest, CurrentStyle) {
  // The frame's #e0e0e0 is 224 in each channel, hence the rgb() text expected.
  ExpectChecksPass(kStylePage, {"from the style sheet", "follows changes", "in a frame"},
                   {{"side.html", "<html><body style=\"background: #e0e0e0\">side</body></html>"}});
}

}  // namespace
}  // namespace corvane_test

// Conditional comments, as the package's pages are served: the branches
// for the original's engine (IE 7) are taken, the others not, in the page
// and in its frame.

#include "tests/desktop/page_scripts/page_script_fixture.h"

namespace corvane_test {
namespace {

constexpr char kConditionalPage[] = R"html(<html><head>
<script src="checks.js"></script>
<script>var seen = {};</script>
<!--[if IE]><script>seen.ie = true;</script><![endif]-->
<!--[if IE 7]><script>seen.ie7 = true;</script><![endif]-->
<!--[if lt IE 8]><script>seen.lt8 = true;</script><![endif]-->
<!--[if gte IE 8]><script>seen.gte8 = true;</script><![endif]-->
<!--[if !IE]>--><script>seen.notIe = true;</script><!--<![endif]-->
<![if !IE]><script>seen.bareNotIe = true;</script><![endif]>
<script>
check('the engine\'s branches', function () {
  expect(JSON.stringify(seen), '{"ie":true,"ie7":true,"lt8":true}', 'the branches taken');
});
window.onload = function () {
  check('in a frame', function () {
    expect(document.getElementById('side').contentWindow.seenInFrame, true, 'the frame\'s branch');
  });
};
</script></head><body>
<!--[if IE]><p id="shown">for the engine</p><![endif]-->
<iframe id="side" src="side.html"></iframe>
<script>check('markup', function () { expectTrue(document.getElementById('shown'), 'the element of the branch'); });</script>
</body></html>
)html";

TEST_F(PageScriptTest, ConditionalComments) {
  ExpectChecksPass(
      kConditionalPage, {"the engine's branches", "markup", "in a frame"},
      {{"side.html", "<html><body><!--[if IE]><script>window.seenInFrame = true;</script><![endif]--></body></html>"}});
}

}  // namespace
}  // namespace corvane_test

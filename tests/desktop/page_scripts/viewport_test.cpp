// The page's viewport as the original's control gave it: the browser
// filled the client area of its host window, which has a static edge of a
// pixel on each side, and drew no border and no scroll bars of its own
// (its host's defaults), so a page of a 1000 by 720 window had 998 by 718
// pixels, in quirks mode and in standards mode, however long the page.

#include "tests/desktop/page_scripts/page_script_fixture.h"

namespace corvane_test {
namespace {

constexpr char kChecks[] = R"js(
window.onload = function () {
  check('size', function () {
    var root = document.compatMode === 'BackCompat' ? document.body : document.documentElement;
    expect(root.clientWidth, 998, 'the width');
    expect(root.clientHeight, 718, 'the height');
    expect(window.innerWidth, 998, 'innerWidth');
    expect(window.innerHeight, 718, 'innerHeight');
  });
  check('no scroll bars', function () {
    expectTrue(document.documentElement.scrollHeight > 718, 'a page longer than the view');
    expect(window.innerWidth - document.documentElement.clientWidth, 0, 'the width of a scroll bar');
  });
};
)js";

constexpr char kLong[] = R"html(<div style="height: 3000px; width: 2000px">long</div>)html";

TEST_F(PageScriptTest, ViewportInQuirksMode) {
  ExpectChecksPass(CheckingPage(kLong, kChecks), {"size", "no scroll bars"}, {}, {1000, 720});
}

TEST_F(PageScriptTest, ViewportInStandardsMode) {
  ExpectChecksPass("<!DOCTYPE html>" + CheckingPage(kLong, kChecks), {"size", "no scroll bars"}, {}, {1000, 720});
}

}  // namespace
}  // namespace corvane_test

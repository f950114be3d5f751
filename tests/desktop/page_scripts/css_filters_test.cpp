// The filters of the original's engine as today's CSS, from each place
// pages wrote them: a style sheet of the package, a <style> element (in
// a media block too), a style="" attribute and script; and element.filters
// with the settings scripts faded things by.

#include "tests/desktop/page_scripts/page_script_fixture.h"

namespace corvane_test {
namespace {

// The page is joined from three texts: a head with the filters in rules, a body with an element
// for each case, and a script that compares computed styles with the CSS expected of each filter.
// Two small style sheets and a picture go with it as package files. The checks share the elements
// and some of them change styles, so their order matters. The check of the filters collection uses
// what the script check left on one element, and changes an opacity that the alpha check read
// earlier.
constexpr char kHead[] = R"html(<html><head><script src="checks.js"></script>
<link rel="stylesheet" href="look.css">
<style>
.half { filter: alpha(opacity=50); color: #123456; }
.ms { -ms-filter: "progid:DXImageTransform.Microsoft.Alpha(Opacity=30)"; }
#banner { filter: progid:DXImageTransform.Microsoft.gradient(startColorstr='#80FF0000', endColorstr='#FF0000FF', GradientType=1); }
#logo { width: 40px; height: 20px; filter: progid:DXImageTransform.Microsoft.AlphaImageLoader(src='logo.png', sizingMethod='scale'); }
#turned { filter: progid:DXImageTransform.Microsoft.BasicImage(rotation=1, grayScale=1) FlipH; }
#shade { filter: progid:DXImageTransform.Microsoft.DropShadow(OffX=3, OffY=4, Color='#000000'); }
#later { filter: alpha(opacity=60) !important; }
@media screen { .media { filter: alpha(opacity=20); } }
.star { *display: inline; }
</style></head><body>
)html";

// The ids tie each element to its check, and the classes tie it to the way its filter was written.
// Element f starts with no filter, because script sets it later. Element g is a div, a block by
// default, so a computed display of inline shows that the *display declaration was taken.
constexpr char kBody[] = R"html(<div id="a" class="half">half</div>
<div id="b" class="ms">ms</div>
<div id="banner">banner</div>
<div id="logo"></div>
<div id="turned">turned</div>
<div id="shade">shade</div>
<div id="c" class="media">media</div>
<div id="d" class="sheet">sheet</div>
<div id="e" style="filter: alpha(opacity=40); width: 10px">attribute</div>
<div id="f">script</div>
<div id="g" class="star">star</div>
<div id="later" class="half">later</div>
)html";

// An alpha setting is a percentage, so opacity=50 becomes 0.5. Gradient colours put alpha first:
// #80FF0000 is red at 0x80 of 0xFF, which reads back as 0.5, and #FF0000FF is opaque blue. In the
// filters check, element a goes from 50 to 80 and, after += 10, to 90, so its computed opacity
// ends at 0.9. The last expectation there finds one filter on f because the script check ended
// with cssText holding alpha(opacity=35), so that check has to run first.
constexpr char kScript[] = R"js(
function style(id) { return getComputedStyle(document.getElementById(id)); }
check('alpha', function () {
  expect(style('a').opacity, '0.5', 'the opacity of alpha(opacity=50)');
  expect(style('a').color, 'rgb(18, 52, 86)', 'the rule\'s other declarations');
  expect(style('b').opacity, '0.3', 'the opacity of -ms-filter');
  expect(style('c').opacity, '0.2', 'in a media block');
  expect(style('later').opacity, '0.6', 'an important one');
});
check('a style sheet file', function () {
  expect(style('d').opacity, '0.7', 'from look.css');
  expect(style('d').marginTop, '3px', 'from the sheet it imports');
});
check('gradient', function () {
  expect(style('banner').backgroundImage,
         'linear-gradient(to right, rgba(255, 0, 0, 0.5), rgb(0, 0, 255))', 'background-image');
});
check('AlphaImageLoader', function () {
  expectTrue(/^url\(".*\/logo\.png"\)$/.test(style('logo').backgroundImage), 'the picture: ' + style('logo').backgroundImage);
  expect(style('logo').backgroundSize, '100% 100%', 'scaled');
  expect(style('logo').backgroundRepeat, 'no-repeat', 'once');
});
check('other effects', function () {
  expect(style('turned').getPropertyValue('filter'), 'grayscale(1)', 'BasicImage grayScale');
  // The style in effect tells the filter as it was written, as currentStyle.filter did.
  expectTrue(/^progid:/.test(document.getElementById('turned').currentStyle.filter), 'currentStyle.filter');
  expectTrue(style('turned').transform !== 'none', 'rotated and flipped');
  expect(style('shade').getPropertyValue('filter'), 'drop-shadow(rgb(0, 0, 0) 3px 4px 0px)', 'DropShadow');
});
check('style attribute', function () {
  expect(style('e').opacity, '0.4', 'the opacity');
  expect(style('e').width, '10px', 'the attribute\'s other declarations');
});
check('script', function () {
  var element = document.getElementById('f');
  element.style.filter = 'alpha(opacity=25)';
  expect(style('f').opacity, '0.25', 'after style.filter');
  expect(element.style.filter, 'alpha(opacity=25)', 'style.filter read back');
  element.style.filter = '';
  expect(style('f').opacity, '1', 'after an empty filter');
  element.style.filter = 'blur(2px)';
  expect(style('f').getPropertyValue('filter'), 'blur(2px)', 'a filter of today');
  element.style.filter = '';
  element.style.cssText = 'filter: alpha(opacity=35); height: 5px';
  expect(style('f').opacity, '0.35', 'after style.cssText');
  expect(style('f').height, '5px', 'cssText\'s other declarations');
});
check('filters collection', function () {
  var element = document.getElementById('a');
  expect(element.filters.length, 1, 'filters.length');
  expect(element.filters.alpha.opacity, 50, 'filters.alpha.opacity');
  expect(element.filters.item('DXImageTransform.Microsoft.Alpha').Opacity, 50, 'by its full name');
  expect(element.filters[0].opacity, 50, 'by index');
  element.filters.alpha.opacity = 80;
  expect(style('a').opacity, '0.8', 'after filters.alpha.opacity = 80');
  element.filters.alpha.opacity += 10;
  expect(style('a').opacity, '0.9', 'after += 10');
  expect(document.getElementById('banner').filters.item(0).GradientType, 1, 'a gradient\'s setting');
  expect(document.getElementById('f').filters.length, 1, 'a filter set by script');
});
check('star hack', function () {
  expect(style('g').display, 'inline', '*display');
});
)js";

TEST_F(PageScriptTest, CssFilters) {
  // The first operand has to be a std::string, since two character arrays cannot be joined with +.
  // The braces inside the comment in look.css test that rules are still found after it, and its
  // @import brings the margin of 3px from more.css. The checks look at the CSS that refers to
  // logo.png, not at its pixels.
  ExpectChecksPass(
      std::string(kHead) + kBody + "<script>" + kScript + "</script></body></html>",
      {"alpha", "a style sheet file", "gradient", "AlphaImageLoader", "other effects", "style attribute", "script",
       "filters collection", "star hack"},
      {{"look.css", "@import url(\"more.css\");\n/* a comment { } */\n.sheet { filter: alpha(opacity=70); }"},
       {"more.css", ".sheet { margin-top: 3px; }"},
       {"logo.png", PngPicture(4, 2, {0xFF, 0, 0})}});
}

}  // namespace
}  // namespace corvane_test

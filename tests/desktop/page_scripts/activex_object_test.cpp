// ActiveXObject as pages of the original's engine called it: the ProgIDs
// it knew create their objects, any other fails as that engine failed, and
// the Flash control of detection scripts answers the version that pages
// are told of (web/pages_flash_version.h: no content version is known
// here, as for content of any version up to 29), or is not there without a
// player.

#include "tests/desktop/page_scripts/page_script_fixture.h"

#include "platform/gtk/gtk_flash.h"
#include "platform/web/pages_flash_version.h"

namespace corvane_test {
namespace {

constexpr char kProgIdPage[] = R"html(<html><head>
<script src="checks.js"></script>
<script>
check('refused', function () {
  ['WScript.Shell', 'Scripting.FileSystemObject', 'Shell.Application', 'Msxml2.ServerXMLHTTP', ''].forEach(
      function (progId) {
    try {
      new ActiveXObject(progId);
    } catch (e) {
      expect(e.message, "Automation server can't create object", progId + ': the message');
      expect(e.number, -2146827859, progId + ': the number');
      expect(e.description, e.message, progId + ': the description');
      return;
    }
    throw new Error(progId + ' was created');
  });
});
check('detected as the engine', function () {
  // Scripts of the time told the engines apart by this.
  expectTrue(window.ActiveXObject, 'window.ActiveXObject');
  expect(typeof ActiveXObject, 'function', 'typeof ActiveXObject');
});
</script></head><body>objects</body></html>
)html";

TEST_F(PageScriptTest, ActiveXObjectRefusesUnknownProgIds) {
  ExpectChecksPass(kProgIdPage, {"refused", "detected as the engine"});
}

// `major` is the version the page expects to find (0: none).
std::string FlashPage(int major) {
  return R"html(<html><head>
<script src="checks.js"></script>
<script>
var major = )html" +
         std::to_string(major) + R"html(;
function Detect(progId) {
  try {
    return new ActiveXObject(progId).GetVariable('$version');
  } catch (e) {
    return null;
  }
}
check('version', function () {
  expect(Detect('ShockwaveFlash.ShockwaveFlash'), major ? 'WIN ' + major + ',0,0,0' : null, '$version');
  var control = major ? new ActiveXObject('ShockwaveFlash.ShockwaveFlash') : null;
  if (control) expect(control.GetVariable('$Version'), 'WIN ' + major + ',0,0,0', '$Version');
  if (control) expect(control.GetVariable('other'), null, 'another variable');
});
check('versioned ProgIDs', function () {
  // A player registers the ProgIDs of its own version and those before.
  expect(Detect('ShockwaveFlash.ShockwaveFlash.7') !== null, major >= 7, 'version 7');
  expect(Detect('ShockwaveFlash.ShockwaveFlash.' + major) !== null, major > 0, 'its own version');
  expect(Detect('ShockwaveFlash.ShockwaveFlash.' + (major + 1)), null, 'the next version');
});
</script></head><body>flash</body></html>
)html";
}

TEST_F(PageScriptTest, FlashDetectionFindsTheVersionPagesAreToldOf) {
  if (!PlayerInstalled()) GTEST_SKIP() << "the Ruffle player is not installed";
  ExpectChecksPass(FlashPage(web::PagesFlashMajor(gtk_backend::kRuffleFlashMajor, 0)),
                   {"version", "versioned ProgIDs"});
}

TEST_F(PageScriptTest, FlashDetectionFindsNoControlWithoutAPlayer) {
  if (PlayerInstalled()) GTEST_SKIP() << "the Ruffle player is installed";
  ExpectChecksPass(FlashPage(0), {"version", "versioned ProgIDs"});
}

}  // namespace
}  // namespace corvane_test

// A package page that speaks VBScript, shown by the real corvane: the
// publish templates' FSCommand stub, the detection kits' loop over the
// Flash control's ProgIDs setting a variable that JavaScript reads, a
// block the translator refuses beside one that runs, a VBScript block in
// an "[if IE]" comment, procedures bound to the window's load and a
// button's click, a VBScript procedure that paints its box through the
// DOM, and conditional compilation in an inline script and in a script
// file of the package. Each idiom paints its own box; the test reads the
// boxes from a screenshot, clicks the button, and names the idiom that
// failed.

#include "tests/desktop/desktop_fixture.h"
#include "tests/desktop/page_fixtures.h"
#include "tests/desktop/screenshot.h"

namespace corvane_test {
namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;
constexpr int kButtonX = 400, kButtonY = 50;  // the middle of the button

// The idioms in the order of their boxes.
const std::vector<std::string> kChecks = {"window-onload", "fscommand", "detection",    "refused", "conditional",
                                          "cc-inline",     "cc-file",   "vbscript-dom", "click"};

const std::string kEntryPage = std::string(R"html(<!DOCTYPE HTML PUBLIC "-//W3C//DTD HTML 4.01 Transitional//EN">
<HTML>
<HEAD>
<META http-equiv="Content-Type" content="text/html; charset=windows-1252">
<TITLE>VBScript</TITLE>
<STYLE type="text/css">
BODY { margin: 0; background: #ffffff; font: 12px Arial, sans-serif; }
#go { position: absolute; left: 300px; top: 20px; width: 200px; height: 60px; }
)html") + kCheckBoxStyle + R"html(</STYLE>
<SCRIPT type="text/javascript">
)html" + kCheckBoxScript + R"html(var fsCalls = [];
function movie_DoFSCommand(command, args) { fsCalls.push(command + '=' + args); }
var flashinstalled = 0, flashversion = 0;
function FlashMajor() {
  var control;
  try { control = new ActiveXObject('ShockwaveFlash.ShockwaveFlash'); } catch (e) { return 0; }
  return parseInt(control.GetVariable('$version').split(' ')[1].split(',')[0], 10);
}
var jscriptVersion = 0;
/*@cc_on @if (@_jscript_version >= 5.7) jscriptVersion = @_jscript_version; @end @*/
</SCRIPT>
<SCRIPT type="text/javascript" src="detect.js"></SCRIPT>
<SCRIPT LANGUAGE="VBScript">
)html" + kFsCommandStubVbscript +
                               R"html(</SCRIPT>
<SCRIPT LANGUAGE="VBScript">
)html" + kFlashDetectionVbscript +
                               R"html(</SCRIPT>
<SCRIPT LANGUAGE="VBScript">
Class Refused
End Class
Sub RefusedSub : End Sub
</SCRIPT>
<SCRIPT LANGUAGE="VBScript">
Dim afterRefused
afterRefused = True
Sub Window_OnLoad
  Mark "window-onload", True
  RunChecks
End Sub
Sub go_OnClick
  Mark "click", window.event.srcElement.id = "go"
End Sub
</SCRIPT>
<!--[if IE]><SCRIPT type="text/vbscript">
Dim inConditionalComment
inConditionalComment = ScriptEngine() & " " & ScriptEngineMajorVersion()
</SCRIPT><![endif]-->
<SCRIPT type="text/javascript">
function RunChecks() {
  Check('fscommand', function () {
    movie_FSCommand('next', 'page 2');
    Movie_FSCommand('quit', '');
    return fsCalls.join('|') == 'next=page 2|quit=';
  });
  Check('detection', function () { return flashversion == FlashMajor() && (flashversion == 0 || flashinstalled == 2); });
  Check('refused', function () { return typeof RefusedSub == 'undefined' && afterRefused === true; });
  Check('conditional', function () { return inConditionalComment == 'VBScript 5'; });
  Check('cc-inline', function () { return jscriptVersion == 5.7; });
  Check('cc-file', function () { return detectedFromFile === 'JScript 5.7 on 32-bit Windows'; });
  paintFromVBScript();
}
</SCRIPT>
<SCRIPT LANGUAGE="VBScript">
Sub PaintFromVBScript
  Dim box
  Set box = Document.getElementById("vbscript-dom")
  box.Style.BackgroundColor = "#20c040"
  box.innerText = LCase("VBSCRIPT-DOM") & " passed"
End Sub
</SCRIPT>
</HEAD>
<BODY>
)html" + CheckBoxes(kChecks) + R"html(<BUTTON id="go" type="button">Go</BUTTON>
</BODY>
</HTML>
)html";

// A script file of the package, compiled as the original's engine did.
constexpr char kDetectScript[] =
    "var detectedFromFile = 'other';\n"
    "/*@cc_on\n"
    "@if (@_win32 && @_x86)\n"
    "detectedFromFile = 'JScript ' + @_jscript_version + ' on 32-bit Windows';\n"
    "@end\n"
    "@*/\n";

using VbscriptPageTest = DesktopTest;

TEST_F(VbscriptPageTest, PageInVbscriptRunsAsInTheOriginalsEngine) {
  TempDir input;
  const std::filesystem::path package = input / "vbscript.mvk";
  WritePackage(package,
               {Settings("index.html", kWidth, kHeight), {"index.html", kEntryPage}, {"detect.js", kDetectScript}});
  const auto [program, windows] = StartAndWait(package.string());
  ASSERT_EQ(windows.size(), 1u);

  // Every check but the click answers by itself; then the button is clicked.
  const std::size_t kClick = kChecks.size() - 1;
  const std::optional<Screenshot> loaded =
      WaitForPicture(windows[0], "vbscript_page_loaded", [&](const Screenshot& shot) {
        for (std::size_t i = 0; i < kClick; ++i) {
          if (!CheckAnswered(shot, i)) return false;
        }
        return true;
      });
  ASSERT_TRUE(loaded);
  ClickAt(windows[0], kButtonX, kButtonY);
  const std::optional<Screenshot> page =
      WaitForPicture(windows[0], "vbscript_page", [&](const Screenshot& shot) { return CheckAnswered(shot, kClick); });
  ASSERT_TRUE(page);
  ExpectChecksPassed(*page, kChecks, "vbscript_page");

  ExpectEscapeClosesCleanly(windows[0], *program);
  std::filesystem::remove(package);
}

}  // namespace
}  // namespace corvane_test

// VBScript and conditional compilation, as the package's pages are served:
// the publish templates' FSCommand stub and the detection kits' VBScript,
// VBScript's hold on the page (document.write, the DOM, its forms and
// events), its errors (a refused block, On Error Resume Next, a block that
// fails) and JScript's conditional compilation, inline and in a script
// file of the package, each checked in the real engine.

#include "tests/desktop/page_scripts/page_script_fixture.h"

namespace corvane_test {
namespace {

// The script block with movie_DoFSCommand and the two flash variables comes first, as the VBScript
// blocks call and set them as globals shared by both languages. The detection text has to end with
// a line break, because "Function VBGetSwfVer" is joined straight to it. The all-capital
// MOVIE_FSCOMMAND reaches the same stub, since VBScript names ignore case, and its empty argument
// gives "quit=". The detection check asks ActiveXObject for the version itself and takes 0 if that
// throws, so its expectations follow from whether a player is there.
const std::string kTemplatesPage = std::string(R"html(<html><head><script src="checks.js"></script>
<script>
var commands = [];
function movie_DoFSCommand(command, args) { commands.push(command + '=' + args); }
var flashinstalled = 0, flashversion = 0;
</script>
<script language="VBScript">
)html") + kFsCommandStubVbscript + R"html(</script>
<script language="VBScript">
)html" + kFlashDetectionVbscript + R"html(Function VBGetSwfVer(i)
  on error resume next
  Dim swControl, swVersion
  swVersion = 0
  set swControl = CreateObject("ShockwaveFlash.ShockwaveFlash." + CStr(i))
  if (IsObject(swControl)) then
    swVersion = swControl.GetVariable("$version")
  end if
  VBGetSwfVer = swVersion
End Function
</script>
</head><body><script>
check('the FSCommand stub', function () {
  movie_FSCommand('next', 'page 2');
  MOVIE_FSCOMMAND('quit', '');
  expect(commands.join('|'), 'next=page 2|quit=', 'the commands the page heard');
});
check('detection', function () {
  var major = 0;
  try {
    major = parseInt(new ActiveXObject('ShockwaveFlash.ShockwaveFlash').GetVariable('$version').split(' ')[1], 10);
  } catch (e) {}
  expect(flashversion, major, 'the version VBScript found');
  expect(flashinstalled, major ? 2 : 0, 'flashinstalled');
  expect(String(VBGetSwfVer(7)).indexOf(major ? 'WIN ' : '0'), 0, 'VBGetSwfVer(7) ' + VBGetSwfVer(7));
});
</script></body></html>
)html";

// Where the player object can be made, a version such as "WIN 10,0,0,0" gives a major of 10:
// parseInt stops at the comma. The page then expects flashversion 10, flashinstalled 2 and a
// VBGetSwfVer(7) that begins with "WIN ".
TEST_F(PageScriptTest, VbscriptOfThePublishTemplates) {
  ExpectChecksPass(kTemplatesPage, {"the FSCommand stub", "detection"});
}

// The same page serves here because a major of 0 turns its expectations round: flashversion 0,
// flashinstalled 0, and a VBGetSwfVer(7) of 0, the value it keeps when CreateObject fails under
// "on error resume next".
TEST_F(PageScriptTest, VbscriptOfThePublishTemplatesWithoutAPlayer) {
  ExpectChecksPass(kTemplatesPage, {"the FSCommand stub", "detection"});
}

// The handlers are bound by name or by the for attribute to a button that is parsed after them, so
// the binding can't be settled when their blocks are read. The page's own load listener is added
// with addEventListener, which leaves Window_OnLoad in place, and it expects that Sub to have run
// before it. Describe('box') joins the tag name, the five letters of "three" and the form's value
// into "DIV 5 blue". The mouseover is sent apart from the click, so clicks must stay at 1.
constexpr char kPagePage[] = R"html(<html><head><script src="checks.js"></script>
<script language="VBScript">
Dim clicks, clickedOn, hovered, loadedBy
clicks = 0
Document.Write "<p id=""written"">from VBScript</p>"
Sub Window_OnLoad
  loadedBy = "Window_OnLoad"
End Sub
Sub go_OnClick
  clicks = clicks + 1
  clickedOn = window.event.srcElement.id
End Sub
Function Describe(name)
  Set e = Document.getElementById(name)
  e.Style.Color = "rgb(0, 128, 0)"
  Describe = UCase(e.tagName) & " " & Len(e.innerText) & " " & document.forms(0).elements("answer").value
End Function
</script>
<script for="go" event="onmouseover" language="VBScript">
hovered = True
</script>
</head><body>
<form><input name="answer" value="blue"></form>
<button id="go">go</button>
<div id="box">three</div>
<script>
check('document.write', function () {
  expect(document.getElementById('written').innerText, 'from VBScript', 'the paragraph VBScript wrote');
});
check('the DOM', function () {
  expect(Describe('box'), 'DIV 5 blue', 'what VBScript read');
  expect(getComputedStyle(document.getElementById('box')).color, 'rgb(0, 128, 0)', 'the colour VBScript set');
});
window.addEventListener('load', function () {
  check('events', function () {
    var go = document.getElementById('go');
    go.click();
    go.dispatchEvent(new MouseEvent('mouseover'));
    expect(loadedBy, 'Window_OnLoad', 'the load');
    expect(clicks, 1, 'the clicks');
    expect(clickedOn, 'go', 'window.event.srcElement');
    expect(hovered, true, 'the handler of <script for event>');
  });
});
</script></body></html>
)html";

TEST_F(PageScriptTest, VbscriptAndThePage) { ExpectChecksPass(kPagePage, {"document.write", "the DOM", "events"}); }

// The first block is refused as a whole for its Class, so even the plain Sub after it must not
// exist; typeof lets the page ask for it without an error. In the second, Err.Number and
// Err.Description are copied before Err.Clear resets them. The third has no On Error line and
// stops at the multiplication, which also shows that the second block's Resume Next does not carry
// over. Its afterFailure is declared but not set, and the page sees that as undefined.
constexpr char kErrorsPage[] = R"html(<html><head><script src="checks.js"></script>
<script language="VBScript">
Class Refused
End Class
Sub RefusedSub : End Sub
</script>
<script language="VBScript">
Dim afterRefused, errNumber, errText, resumed
afterRefused = True
On Error Resume Next
x = 1 / 0
errNumber = Err.Number : errText = Err.Description
Err.Clear
resumed = (Err.Number = 0)
</script>
<script language="VBScript">
Dim beforeFailure, afterFailure
beforeFailure = True
y = "a" * 2
afterFailure = True
</script>
<script language="VBScript">
Dim nextBlock
nextBlock = True
</script>
</head><body><script>
check('a refused block', function () {
  expect(typeof RefusedSub, 'undefined', 'the refused block\'s procedure');
  expect(afterRefused, true, 'the next block');
});
check('On Error Resume Next', function () {
  expect(errNumber, 11, 'Err.Number');
  expect(errText, 'Division by zero', 'Err.Description');
  expect(resumed, true, 'Err.Number after Err.Clear is 0');
});
check('a failing block', function () {
  expect(beforeFailure, true, 'what ran before the error');
  expect(afterFailure, undefined, 'what comes after it');
  expect(nextBlock, true, 'the next block');
});
</script></body></html>
)html";

TEST_F(PageScriptTest, VbscriptErrors) {
  ExpectChecksPass(kErrorsPage, {"a refused block", "On Error Resume Next", "a failing block"});
}

// With conditional compilation the text inside the @cc_on comments runs as code: the @if branch
// sets inline to "JScript 5.7", and isIE becomes !false, which is true. An engine that takes them
// for plain comments leaves "other" and false, so both values show whether the page was handled.
constexpr char kCompiledPage[] = R"html(<html><head><script src="checks.js"></script>
<script>
var inline = 'other';
/*@cc_on
@if (@_jscript_version >= 5.7 && @_win32)
inline = 'JScript ' + @_jscript_version;
@end
@*/
var isIE = /*@cc_on!@*/false;
</script>
<script src="detect.js"></script>
</head><body><script>
check('inline', function () {
  expect(inline, 'JScript 5.7', 'the branch taken');
  expect(isIE, true, 'isIE');
});
check('a script file', function () { expect(fromFile, 5730, '@_jscript_build'); });
</script></body></html>
)html";

// With conditional compilation the file reads "5730 + 0 || -1", and since + binds before || the
// result is 5730. As a plain comment, or with a build number that is not a number, it would give
// -1.
TEST_F(PageScriptTest, ConditionalCompilation) {
  ExpectChecksPass(kCompiledPage, {"inline", "a script file"},
                   {{"detect.js", "var fromFile = /*@cc_on @_jscript_build + 0 || @*/ -1;\n"}});
}

}  // namespace
}  // namespace corvane_test

// VBScript of pages of the time, translated and run with the page's
// runtime (vbscript_runtime.js) in node, checked against what the
// original's engine did with it. Each case is a page: its scripts in order,
// VBScript blocks, JavaScript and handlers of <script for event>.
// Skipped where the machine has no node.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "platform/web/vbscript_translator.h"
#include "tests/common/case_name.h"

namespace {

// One step in the life of a page. ServedScripts walks these in order with one translator, so the
// place of a step in the list matters as much as its text. Only a handler fills `object` and
// `event`; the other kinds leave both empty, and a loaded step has no text either.
struct PageScript {
  enum class Kind { kVbscript, kJavaScript, kHandler, kLoaded };
  Kind kind;
  std::string text;
  std::string object;  // of a handler
  // May carry a parameter list, as in "FSCommand(command, args)"; it is handed whole to
  // TranslateHandler.
  std::string event;
};

PageScript Vb(std::string text) { return {PageScript::Kind::kVbscript, std::move(text), "", ""}; }
PageScript Js(std::string text) { return {PageScript::Kind::kJavaScript, std::move(text), "", ""}; }
// Takes its arguments in the order of the attributes and the body of a <script for event>, while
// the struct holds the text first; the initializer below swaps them, so a new field must be placed
// by the struct's order.
PageScript Handler(std::string object, std::string event, std::string text) {
  return {PageScript::Kind::kHandler, std::move(text), std::move(object), std::move(event)};
}
// Marks the moment when the page has loaded. EventProcedures puts it after the block that defines
// Window_OnLoad and before the script that fires the clicks, which is why "loaded" comes first in
// its output.
PageScript Loaded() { return {PageScript::Kind::kLoaded, "", "", ""}; }

// A page and all that is expected of it. The name is also the key under which the page's output
// comes back from node, so it must be unique and hold no tab or line break: a second page of the
// same name would overwrite the first one's output.
struct RuntimeCase {
  const char* name;
  std::vector<PageScript> scripts;
  // Compared exactly, with line breaks between entries and none after the last. Alerts, questions
  // and console messages stand in brackets among the written text, in the order they happened.
  const char* output;  // what the page wrote, alerted and logged, a line each
};

const RuntimeCase kCases[] = {
    // The publish templates' and detection kits' VBScript.
    {"FlashDetectionLoop",
     {Js("var flashinstalled = 0; var flashversion = 0;"),
      Vb("on error resume next\n"
         "For i = 2 to 9\n"
         "  If Not(IsObject(CreateObject(\"ShockwaveFlash.ShockwaveFlash.\" & i))) Then\n"
         "  Else\n"
         "    flashinstalled = 2\n"
         "    flashversion = i\n"
         "  End If\n"
         "Next\n"),
      Js("document.write(flashinstalled + ' ' + flashversion + ' ' + i);")},
     "2 8 10"},
    {"FlashDetectionFunction",
     {Vb("Function VBGetSwfVer(i)\n"
         "  on error resume next\n"
         "  Dim swControl, swVersion\n"
         "  swVersion = 0\n"
         "  set swControl = CreateObject(\"ShockwaveFlash.ShockwaveFlash.\" + CStr(i))\n"
         "  if (IsObject(swControl)) then\n"
         "    swVersion = swControl.GetVariable(\"$version\")\n"
         "  end if\n"
         "  VBGetSwfVer = swVersion\n"
         "End Function\n"),
      Js("document.write(VBGetSwfVer(8) + '|' + VBGetSwfVer(9));")},
     "WIN 8,0,22,0|0"},
    {"FsCommandStub",
     {Js("function movie_DoFSCommand(command, args) { document.write(command + '=' + args + ';'); }"),
      Vb("Sub movie_FSCommand(ByVal command, ByVal args) : call movie_DoFSCommand(command, args) : end sub"),
      Js("movie_FSCommand('play', '1'); Movie_FSCommand('stop', ''); movie_fscommand('quit', 'x');")},
     "play=1;\nstop=;\nquit=x;"},
    {"FsCommandStubOfTheTemplate",
     {Js("function flashmovie_DoFSCommand(command, args) { document.write(command + ':' + args); }"),
      Vb("\n<!-- \n// Catch FS Commands in IE, and pass them to the corresponding JavaScript function.\n\n"
         "Sub flashmovie_FSCommand(ByVal command, ByVal args)\n"
         "    call flashmovie_DoFSCommand(command, args)\nend sub\n\n// -->\n"),
      Js("flashmovie_FSCommand('next', 'page2');")},
     "next:page2"},
    // Procedures.
    {"ByReferenceAndByValue",
     {Vb("Sub Twice(x, ByVal y)\n  x = x * 2\n  y = y * 2\nEnd Sub\n"
         "Dim a, b\na = 3 : b = 4\nTwice a, b\ndocument.write a & \" \" & b\n"
         "Twice (a), b\ndocument.write a\nCall Twice(a, b)\ndocument.write a\n")},
     "6 4\n6\n12"},
    {"ReturnAndExit",
     {Vb("Function Fact(n)\n  If n <= 1 Then\n    Fact = 1\n    Exit Function\n  End If\n  Fact = n * Fact(n - 1)\n"
         "End Function\n"
         "Function Twice(v) : Twice = v : Twice = Twice * 2 : End Function\n"
         "Sub Show(v)\n  If v = \"\" Then Exit Sub\n  document.write \"[\" & v & \"]\"\nEnd Sub\n"
         "document.write Fact(5) & \" \" & Twice(21)\nShow \"\"\nShow \"x\"\n")},
     "120 42\n[x]"},
    {"LocalsAndTheWindow",
     {Js("var shared = 0;"), Vb("Sub SetIt\n  localOnly = 5\n  shared = 7\nEnd Sub\nSetIt\n"),
      Js("document.write(typeof localOnly + ' ' + shared);")},
     "undefined 7"},
    {"NamesThatJavaScriptReserves",
     {Vb("Sub delete(x) : document.write \"del \" & x : End Sub\ndelete 1\n"
         "Dim this, typeof\nthis = 1 : typeof = 2\ndocument.write this + typeof\n")},
     "del 1\n3"},
    {"ConstantsAndOptionExplicit",
     {Vb("Option Explicit\nConst Greeting = \"hi\", Count = 2\nFunction Repeat()\n  Const Sep = \"-\"\n  Dim i, s\n"
         "  For i = 1 To Count : s = s & Greeting & Sep : Next\n  Repeat = s\nEnd Function\n"
         "document.write Repeat()\n")},
     "hi-hi-"},
    // Arrays, as values.
    {"Arrays",
     {Vb("Dim a(2), m(1, 2), d()\na(0) = \"x\" : a(2) = \"z\"\n"
         "document.write UBound(a) & LBound(a) & IsEmpty(a(1)) & IsArray(a) & IsArray(d)\n"
         "m(1, 2) = 5\ndocument.write UBound(m, 1) & UBound(m, 2) & m(1, 2)\n"
         "ReDim d(1)\nd(0) = 1 : d(1) = 2\nReDim Preserve d(3)\nd(3) = 4\ndocument.write Join(d, \",\")\n"
         "b = a\nb(0) = \"changed\"\ndocument.write a(0) & b(0)\n"
         "For Each item In Array(1, \"two\", 3.5)\n  document.write TypeName(item)\nNext\n"
         "parts = Split(\"a,b,,c\", \",\")\ndocument.write UBound(parts) & Join(parts, \"|\") & "
         "UBound(Split(\"\"))\n")},
     "20TrueTrueTrue\n125\n1,2,,4\nxchanged\nInteger\nString\nDouble\n3a|b||c-1"},
    // Statements.
    {"SelectCase",
     {Vb("Function Kind(v)\n  Select Case v\n    Case 1, 2, 3\n      Kind = \"small\"\n    Case \"a\", \"b\"\n"
         "      Kind = \"letter\"\n    Case Else\n      Kind = \"other\"\n  End Select\nEnd Function\n"
         "document.write Kind(2) & Kind(\"b\") & Kind(7) & Kind(\"2\")\n")},
     "smallletterothersmall"},
    {"Loops",
     {Vb("Dim s, i, n\nFor i = 10 To 1 Step -3 : s = s & i & \" \" : Next\ndocument.write s\ns = \"\"\n"
         "For i = 1 To 10\n  If i = 4 Then Exit For\n  s = s & i\nNext\ndocument.write s & \" after \" & i\n"
         "n = 0\nDo While n < 3 : n = n + 1 : Loop\ndocument.write n\n"
         "Do Until n = 0 : n = n - 1 : Loop\ndocument.write n\n"
         "Do : n = n + 1 : If n = 5 Then Exit Do\nLoop\ndocument.write n\n"
         "Do : n = n + 1 : Loop While n < 8\ndocument.write n\n"
         "Do : n = n - 1 : Loop Until n < 0\ndocument.write n\n"
         "While n < 2 : n = n + 1 : Wend\ndocument.write n\n"
         "For i = 1 To 0 : document.write \"never\" : Next\ndocument.write i\n")},
     "10 7 4 1 \n123 after 4\n3\n0\n5\n8\n-1\n2\n1"},
    {"OnErrorResumeNext",
     {Vb("On Error Resume Next\nx = 1 / 0\ndocument.write Err.Number & \" \" & Err.Description\nErr.Clear\n"
         "document.write Err.Number\ny = CInt(\"abc\")\ndocument.write Err.Number\n"
         "If 1 / 0 = 5 Then document.write \"entered\"\n"
         "Err.Raise vbObjectError + 7, \"mine\", \"custom\"\n"
         "document.write Err.Number - vbObjectError & \" \" & Err.Source & \" \" & Err.Description\n"
         "On Error GoTo 0\ndocument.write Err.Number\nz = \"a\" * 2\ndocument.write \"not reached\"\n")},
     "11 Division by zero\n0\n13\nentered\n7 mine custom\n0\n"
     "[console VBScript runtime error, line 13: Type mismatch]"},
    {"ErrorsStopOnlyTheirBlock",
     {Vb("document.write \"a\"\nx = \"a\" * 2\ndocument.write \"b\"\n"), Vb("document.write \"c\"")},
     "a\n[console VBScript runtime error, line 2: Type mismatch]\nc"},
    {"ErrorsOfCalledProcedures",
     {Vb("Sub Fails\n  x = 1 / 0\n  document.write \"not reached\"\nEnd Sub\n"
         "On Error Resume Next\nFails\ndocument.write \"resumed \" & Err.Number\n")},
     "resumed 11"},
    {"RefusedBlock",
     {Vb("Class Foo\nEnd Class\n"), Vb("document.write \"next block ran\"")},
     "[console VBScript, line 1: 'Class' is not supported. The script block that starts on line 1 did not run.]\n"
     "next block ran"},
    {"With",
     {Vb("Set box = document.getElementById(\"box\")\nbox.Style.BackgroundColor = \"green\"\n"
         "document.write box.style.backgroundColor & \" \" & box.ID\n"
         "With document.getElementById(\"box\")\n  .Title = \"t\"\n  document.write .title\nEnd With\n")},
     "green box\nt"},
    // Expressions.
    {"Operators",
     {Vb("document.write 1 & 2 + 3\n"
         "document.write \"1\" + 2 & \"|\" & \"a\" + \"b\" & \"|\" & 7 Mod 3 & -7 Mod 3 & \"|\" & 7 \\ 2 & 7.6 \\ 2 & "
         "\"|\" & 2 ^ 3 ^ 2 & -2 ^ 2\n"
         "document.write (5 = \"5\") & (CStr(5) = 5) & (\"10\" < \"9\") & (10 < 9) & (Null = Null) & "
         "IsNull(Null + 1) & (Null & \"x\")\n"
         "document.write (True And False) & (True Or False) & (Not True) & (True Xor True) & (6 And 3) & (6 Or 3) & "
         "(Not 0) & (5 Xor 1)\n")},
     "15\n3|ab|1-1|34|64-4\nTrueTrueTrueFalseTruex\nFalseTrueFalseFalse27-14"},
    {"Literals",
     {Vb("<!--\n' a comment\nRem another\nx = &HFF + &H10 _\n    + &O17 : y = &HFFFF\n"
         "document.write x & \" \" & y & \" \" & [my var] & \"a\"\"b\" & .5\n' -->\n")},
     "286 -1 a\"b0.5"},
    {"StringFunctions",
     {Vb("s = \"  Hello World  \"\n"
         "document.write \"[\" & Trim(s) & \"][\" & LTrim(s) & \"][\" & RTrim(s) & \"]\" & Len(s)\n"
         "document.write Left(\"abcdef\", 2) & Right(\"abcdef\", 2) & Mid(\"abcdef\", 2, 3) & Mid(\"abcdef\", 4) & "
         "LCase(\"AbC\") & UCase(\"AbC\")\n"
         "document.write InStr(\"abcabc\", \"c\") & InStr(4, \"abcabc\", \"c\") & InStr(\"ABC\", \"b\") & "
         "InStr(1, \"ABC\", \"b\", vbTextCompare) & InStrRev(\"abcabc\", \"b\") & InStr(\"abc\", \"\")\n"
         "document.write Replace(\"aXbXc\", \"X\", \"-\") & \" \" & Replace(\"aXbXc\", \"x\", \"-\", 1, -1, 1) & "
         "\" \" & Replace(\"aXbXcX\", \"X\", \"-\", 3, 1)\n"
         "document.write Space(2) & \"|\" & String(3, \"ab\") & String(2, 65) & \"|\" & StrComp(\"a\", \"B\") & "
         "StrComp(\"a\", \"B\", 1) & StrComp(\"b\", \"b\")\n"
         "document.write Chr(65) & Asc(\"A\") & Asc(Chr(128)) & AscW(Chr(128)) & Hex(255) & Hex(-1) & "
         "StrReverse(\"abc\")\n")},
     "[Hello World][Hello World  ][  Hello World]15\nabefbcddefabcABC\n360251\na-b-c a-b-c b-cX\n  |aaaAA|1-10\n"
     "A651288364FFFFFFcba"},
    {"Conversions",
     {Vb("document.write CInt(2.5) & CInt(3.5) & CInt(-2.5) & \"|\" & CLng(\"12\") + 1 & \"|\" & CDbl(\"1.5\") * 2 & "
         "\"|\" & CBool(\"true\") & CBool(0) & \"|\" & Round(2.567, 2) & Round(2.5) & \"|\" & Int(-1.5) & "
         "Fix(-1.5) & Abs(-3)\n"
         "document.write IsNumeric(\"12.5\") & IsNumeric(\"abc\") & IsNumeric(Empty) & IsEmpty(undefinedThing) & "
         "IsNull(Null) & IsObject(Nothing) & IsObject(document)\n"
         "document.write TypeName(1) & TypeName(100000) & TypeName(1.5) & TypeName(\"s\") & TypeName(True) & "
         "TypeName(Empty) & TypeName(Null) & VarType(\"s\") & VarType(1)\n"
         "document.write CStr(1/4) & \" \" & CStr(1E21) & \" \" & CStr(-0.000012) & \" \" & CStr(100) & \" \" & "
         "1.10\n")},
     "24-2|13|3|TrueFalse|2.572|-2-13\nTrueFalseTrueTrueTrueTrueTrue\nIntegerLongDoubleStringBooleanEmptyNull82\n"
     "0.25 1E+21 -1.2E-05 100 1.1"},
    {"Dates",
     {Vb("d = DateSerial(2009, 1, 31)\n"
         "document.write d & \" \" & Year(d) & Month(d) & Day(d) & \" \" & Weekday(d) & \" \" & "
         "WeekdayName(Weekday(d))\n"
         "document.write DateAdd(\"m\", 1, d) & \" \" & DateAdd(\"d\", 1, d) & \" \" & DateDiff(\"d\", d, #3/1/2009#) "
         "& "
         "\" \" & IsDate(\"2009-02-01\")\n"
         "document.write CDate(\"2009-02-01 14:05\") & \" \" & MonthName(2) & \" \" & TimeSerial(13, 5, 0)\n")},
     "1/31/2009 2009131 7 Saturday\n2/28/2009 2/1/2009 29 True\n2/1/2009 2:05:00 PM February 1:05:00 PM"},
    {"Eval",
     {Vb("x = 5\ndocument.write Eval(\"1 + 2 * 3\") & Eval(\"\"\"a\"\" & \"\"b\"\"\") & Eval(\"Len(\"\"abc\"\") = 3\") "
         "& "
         "Eval(\"x * 2\")\n")},
     "7abTrue10"},
    {"DefaultMembersAndTimers",
     {Vb("Set f = document.forms(0)\ndocument.write f.Action & \" \" & document.Forms(\"main\").name\n"
         "Sub Tick(n) : document.write \"tick \" & n : End Sub\n"
         "window.setTimeout \"Tick 5\", 10, \"VBScript\"\nsetTimeout \"Tick(6)\", 20, \"vbscript\"\n")},
     "next.html main\n[timer function 10]\ntick 5\n[timer function 20]\ntick 6"},
    // Dialogs.
    {"MsgBoxAndInputBox",
     {Vb("r = MsgBox(\"Go on?\", vbYesNo + vbQuestion, \"Title\")\ndocument.write r\n"
         "r = MsgBox(\"Again?\", vbOKCancel)\ndocument.write r\nMsgBox \"done\"\n"
         "document.write InputBox(\"name?\", \"t\", \"def\") & \"|\" & InputBox(\"cancel?\") & \"|\"\n"
         "document.write (MsgBox(\"x\") = vbOK)\n")},
     "[confirm Go on? true]\n6\n[confirm Again? false]\n2\n[alert done]\n[prompt name? (def)]\n[prompt cancel? ()]\n"
     "typed||\n[alert x]\nTrue"},
    // One namespace with the page's JavaScript, letter case aside.
    {"SharedNames",
     {Js("var Counter = 1; function jsTwice(v) { return v * 2; } function later() { return GETIT(); }"),
      Vb("Dim MyValue\nmyvalue = JSTWICE(21)\ncounter = COUNTER + 1\nDocument.Write MYVALUE & \" \" & Counter\n"
         "Function GetIt : GetIt = \"got\" : End Function\n"),
      Js("document.write(myvalue + ' ' + MyValue + ' ' + Counter + ' ' + later());")},
     "42 2\n42 42 2 got"},
    // Events.
    {"EventProcedures",
     {Vb("Sub box_onclick\n  document.write \"clicked\"\nEnd Sub\nSub Window_OnLoad\n  document.write \"loaded\"\nEnd "
         "Sub\n"
         "Function Button1_OnClick\n  document.write \"button\"\n  Button1_OnClick = False\nEnd Function\n"),
      Loaded(), Js("fire('box', 'click'); fire('Button1', 'click');")},
     "loaded\nclicked\nbutton\n[default prevented]"},
    {"ScriptForEvent",
     {Handler("box", "onclick", "document.write \"for-event \" & 1"),
      Handler("movie", "FSCommand(command, args)", "document.write command & \"/\" & args"), Loaded(),
      Js("fire('box', 'click'); movie_FSCommand('a', 'b');")},
     "for-event 1\na/b"},
    {"GetRefHandler",
     {Vb("Sub Clicked : document.write \"via GetRef\" : End Sub\n"
         "Set document.getElementById(\"box\").onclick = GetRef(\"Clicked\")\n"),
      Loaded(), Js("fire('box', 'click');")},
     "via GetRef"},
};

// GoogleTest finds this by the argument's type and prints the name of a failing case, not the
// bytes of the struct.
void PrintTo(const RuntimeCase& c, std::ostream* os) { *os << c.name; }

// Writes text as a JSON string literal. Quotes, backslashes and control characters are escaped, so
// the result never holds a raw tab or line break; the cases file relies on that, with its one line
// a page and a tab after the name. Bytes from 0x80 up are copied as they are, which keeps UTF-8
// intact.
std::string JsonString(std::string_view text) {
  std::string json = "\"";
  for (const char c : text) {
    // Where char is signed, a byte of a UTF-8 sequence is negative and would pass the test for
    // control characters below without this cast.
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      json += '\\';
      json += c;
    } else if (byte < 0x20) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04x", byte);
      json += escape;
    } else {
      json += c;
    }
  }
  return json + "\"";
}

// The string that a JSON string literal at the start of `json` stands for.
std::string FromJsonString(std::string_view json) {
  std::string text;
  // Starts behind the opening quote and stops at the first quote that is not escaped; an escaped
  // one is consumed inside the loop and never reaches this condition. Whatever follows the closing
  // quote is ignored.
  for (std::size_t i = 1; i < json.size() && json[i] != '"'; ++i) {
    if (json[i] != '\\') {
      text += json[i];
      continue;
    }
    const char e = json[++i];
    if (e == 'n') {
      text += '\n';
    } else if (e == 't') {
      text += '\t';
    } else if (e == 'r') {
      text += '\r';
    } else if (e == 'u') {
      // Here `i` is at the 'u', and the four hex digits follow it. Moving on by four leaves `i` at
      // the last digit, and the loop's own step then goes past it.
      const unsigned code = static_cast<unsigned>(std::stoul(std::string(json.substr(i + 1, 4)), nullptr, 16));
      i += 4;
      // The code is written out as UTF-8, since the expected outputs are compared as bytes. Below
      // 0x80 the code is the byte itself.
      if (code < 0x80) {
        text += static_cast<char>(code);
      } else if (code < 0x800) {
        // Two bytes, the upper five bits and then the lower six: 0xE9 becomes 0xC3 0xA9.
        text += static_cast<char>(0xC0 | (code >> 6));
        text += static_cast<char>(0x80 | (code & 0x3F));
      } else {
        // Three bytes, of four, six and six bits: 0x20AC becomes 0xE2 0x82 0xAC.
        text += static_cast<char>(0xE0 | (code >> 12));
        text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (code & 0x3F));
      }
    } else {
      // An escaped quote, backslash or slash stands for itself.
      text += e;
    }
  }
  return text;
}

// The page's scripts as the page scheme serves them, as a JSON list.
std::string ServedScripts(const RuntimeCase& c) {
  // One translator serves the whole page, because its blocks share one namespace: in SharedNames a
  // script calls GETIT for a function that an earlier VBScript block declared as GetIt. A
  // translator for each script would know nothing of the blocks before it.
  web::VbscriptTranslator translator;
  std::string list = "[";
  for (const PageScript& script : c.scripts) {
    std::string served;
    switch (script.kind) {
      case PageScript::Kind::kVbscript:
        served = translator.TranslateBlock(script.text, 1);
        break;
      case PageScript::Kind::kJavaScript:
        // The aliases go in front of the script's text, so they are in place before its first
        // statement runs.
        served = translator.AliasesFor(script.text) + script.text;
        break;
      case PageScript::Kind::kHandler:
        served = translator.TranslateHandler(script.text, script.object, script.event, 1);
        break;
      case PageScript::Kind::kLoaded:
        // No script but a marker in the list, put there without asking the translator.
        served = "@loaded";
        break;
    }
    // The list holds only its opening bracket before the first script, so a size above one means
    // that a comma is due.
    list += (list.size() > 1 ? "," : "") + JsonString(served);
  }
  return list + "]";
}

// The suite starts node once, before its first case, and keeps every page's output in a map; the
// cases only look theirs up. That spares a process for each page, and one page's failure still
// shows under its own name.
class VbscriptRuntime : public ::testing::TestWithParam<RuntimeCase> {
 protected:
  // All pages run in one node process; each case reads its output.
  static void SetUpTestSuite() {
    // Made before the return below, so that the pointer is valid in every case even when node is
    // never started.
    s_outputs = new std::map<std::string, std::string>();
    if (std::string(CORVANE_NODE).empty()) return;
    std::random_device random;
    // The random number keeps test processes that run at the same time from writing to one
    // another's folder.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("corvane-vbscript-" + std::to_string(random()));
    std::filesystem::create_directory(folder);
    const std::filesystem::path cases = folder / "cases.txt";
    {
      // The block around this stream closes the file, and so flushes it, before node is started to
      // read it. Binary mode keeps the line breaks as written.
      std::ofstream file(cases, std::ios::binary);
      for (const RuntimeCase& c : kCases) file << c.name << '\t' << ServedScripts(c) << '\n';
    }
    // The harness script comes first, then the page's runtime, then the cases file. The quotes
    // keep a path with spaces together in the shell.
    const std::string command = std::string("'") + CORVANE_NODE + "' '" + CORVANE_VBSCRIPT_HARNESS + "' '" +
                                CORVANE_VBSCRIPT_RUNTIME + "' '" + cases.string() + "'";
    // Reads what node writes to its standard output. If the process can't be started the map stays
    // empty, and each case then fails for want of its output.
    if (FILE* node = popen(command.c_str(), "r")) {
      std::string line;
      // `c` is an int so that EOF stays distinct from a byte of 0xFF. A line is stored only when
      // its line break arrives.
      for (int c; (c = std::fgetc(node)) != EOF;) {
        if (c != '\n') {
          line += static_cast<char>(c);
          continue;
        }
        const std::size_t tab = line.find('\t');
        // Splits at the first tab into the page's name and its output as a JSON string. Lines
        // without a tab are passed over.
        if (tab != std::string::npos) (*s_outputs)[line.substr(0, tab)] = FromJsonString(line.substr(tab + 1));
        line.clear();
      }
      // Waits for node to end, so the folder is removed only when nothing reads from it any more.
      // The exit status isn't looked at: a page that node did not get to is missing from the map,
      // and its case fails for that.
      pclose(node);
    }
    std::filesystem::remove_all(folder);
  }
  static void TearDownTestSuite() {
    delete s_outputs;
    s_outputs = nullptr;
  }
  // Owned by the suite: filled in SetUpTestSuite, only read by the cases, deleted in
  // TearDownTestSuite.
  static std::map<std::string, std::string>* s_outputs;
};

std::map<std::string, std::string>* VbscriptRuntime::s_outputs = nullptr;

TEST_P(VbscriptRuntime, RunsAsTheOriginalEngineDid) {
  // Must come before the lookup: without node the map is empty, and every case would fail instead
  // of being skipped.
  if (std::string(CORVANE_NODE).empty()) GTEST_SKIP() << "no node on this machine";
  const RuntimeCase& c = GetParam();
  const auto output = s_outputs->find(c.name);
  // Has to be an assertion that ends the test, since the next line reads through the iterator.
  ASSERT_NE(output, s_outputs->end()) << "node gave no output for the page";
  EXPECT_EQ(output->second, c.output);
}

INSTANTIATE_TEST_SUITE_P(Pages, VbscriptRuntime, ::testing::ValuesIn(kCases), corvane_test::CaseName{});

// Each translation keeps the lines of its source.
TEST(VbscriptTranslation, KeepsTheLinesOfEveryBlock) {
  // Needs no node, so it runs on every machine. A runtime error is reported by line, and that line
  // is the source's only if the translation neither adds nor drops a line break.
  for (const RuntimeCase& c : kCases) {
    // A fresh translator for each page, as in ServedScripts, so names of one page don't reach the
    // next.
    web::VbscriptTranslator translator;
    for (const PageScript& script : c.scripts) {
      // Handlers and JavaScript are left out; only whole VBScript blocks are counted here.
      if (script.kind == PageScript::Kind::kVbscript) {
        const std::string translated = translator.TranslateBlock(script.text, 1);
        EXPECT_EQ(std::count(translated.begin(), translated.end(), '\n'),
                  std::count(script.text.begin(), script.text.end(), '\n'))
            << c.name;
      }
    }
  }
}

}  // namespace

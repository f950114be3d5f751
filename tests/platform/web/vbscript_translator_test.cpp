// What the VBScript translator makes of a block: the JavaScript of the
// publish templates' stub, written out; and for a block it cannot read, the
// one console line that names the line of the page and the construct, with
// the block's lines kept.

#include "platform/web/vbscript_translator.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "platform/web/vbscript_builtins.h"
#include "tests/common/case_name.h"

namespace {

using web::VbscriptTranslator;

// Counts newline characters, not lines: "a\nb" gives 1, and a last line without a newline adds
// nothing.
std::size_t LineBreaks(const std::string& text) {
  return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

// Compares the whole output as one string, so a changed space or helper name fails it too. Both
// ByVal parameters pass through $.cp before the body runs. No procedure movie_DoFSCommand is
// declared to this translator, so the call is a $.callr whose callback puts back only the
// arguments whose index is present in $_o.
TEST(VbscriptTranslator, WritesTheFsCommandStub) {
  VbscriptTranslator translator;
  EXPECT_EQ(translator.TranslateBlock(
                "Sub movie_FSCommand(ByVal command, ByVal args) : call movie_DoFSCommand(command, args) : end sub", 1),
            "$vbs.block(function ($) { var $_oe = false; $.defp(\"movie_FSCommand\", movie_FSCommand$); "
            "function movie_FSCommand$($command, $args) { var $_r, $_oe = false; $command = $.cp($command); "
            "$args = $.cp($args); try { $.callr(\"movie_DoFSCommand\", [$command, $args], function ($_o) { "
            "if (0 in $_o) $command = $_o[0]; if (1 in $_o) $args = $_o[1]; }); } finally { $._out = null; } "
            "return $_r; } });");
}

// One block the translator must refuse. The message is only the middle of the expected line; the
// test adds the console.error call and the closing sentence around it.
struct RefusalCase {
  const char* name;
  // Null where the test builds the source itself, as for TooDeep.
  const char* source;
  const char* message;  // for a block that starts on line 10 of the page
};

const RefusalCase kRefusals[] = {
    {"Class", "x = 1\nClass Point\n  Public X\nEnd Class\n", "VBScript, line 11: 'Class' is not supported"},
    {"Execute", "Execute \"x = 1\"", "VBScript, line 10: 'Execute' is not supported"},
    {"ExecuteGlobal", "If a Then\n  ExecuteGlobal code\nEnd If", "VBScript, line 11: 'ExecuteGlobal' is not supported"},
    {"New", "Set d = New RegExp", "VBScript, line 10: 'New' is not supported"},
    {"GoToLabel", "On Error GoTo Handler", "VBScript, line 10: 'GoTo' is not supported"},
    {"PropertyInAProcedure", "Sub A\n  Exit Property\nEnd Sub", "VBScript, line 11: 'Property' is not supported"},
    {"Me", "x = Me.Name", "VBScript, line 10: 'Me' is not supported"},
    {"CaseIs", "Select Case x\nCase Is > 5\nEnd Select", "VBScript, line 11: 'Case Is' is not supported"},
    {"CaseRange", "Select Case x\nCase 1 To 5\nEnd Select", "VBScript, line 11: 'Case ... To' is not supported"},
    {"MissingEndIf", "If x Then\n  y = 1\n", "VBScript, line 12: Expected 'End If' instead of the end of the script"},
    {"MissingThen", "If x\n  y = 1\nEnd If", "VBScript, line 10: Expected 'Then' instead of the end of the statement"},
    {"MissingExpression", "x = (1 +\n)", "VBScript, line 10: Expected expression instead of the end of the statement"},
    {"Unterminated", "x = \"abc\ny = 2", "VBScript, line 10: Unterminated string constant"},
    {"InvalidCharacter", "x = 1 ; y = 2", "VBScript, line 10: Invalid character ';'"},
    {"DimOfAKeyword", "Dim Loop", "VBScript, line 10: Expected identifier instead of 'Loop'"},
    {"ExitOutsideItsLoop", "Sub A\n  Exit For\nEnd Sub", "VBScript, line 11: Invalid 'Exit' statement"},
    {"ExitSubInAFunction", "Function F\n  Exit Sub\nEnd Function", "VBScript, line 11: Invalid 'Exit' statement"},
    {"MemberOutsideWith", "With a\nEnd With\n.b = 1", "VBScript, line 12: Invalid or unqualified reference"},
    {"ProcedureInAProcedure", "Sub A\n  Sub B\n  End Sub\nEnd Sub",
     "VBScript, line 11: A procedure cannot be declared here"},
    {"Redefined", "Sub A\nEnd Sub\nSub a\nEnd Sub", "VBScript, line 12: Name redefined: 'a'"},
    {"AssignToAConstant", "vbCrLf = 1", "VBScript, line 10: Illegal assignment: 'vbCrLf'"},
    {"TooDeep", nullptr, "VBScript, line 10: Too deeply nested"},
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in place of the
// struct's raw bytes.
void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

class RefusalTest : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(RefusalTest, SaysWhatAndWhereAndRunsNothing) {
  const RefusalCase& c = GetParam();
  // The null source becomes 500 nested parentheses.
  const std::string source = c.source != nullptr ? c.source : "x = " + std::string(500, '(') + std::string(500, ')');
  VbscriptTranslator translator;
  const std::string translated = translator.TranslateBlock(source, 10);
  const std::string expected =
      std::string("console.error(\"") + c.message + ". The script block that starts on line 10 did not run.\");";
  // Without a newline find gives npos, and substr then takes the whole text, so one-line blocks
  // compare as well.
  EXPECT_EQ(translated.substr(0, translated.find('\n')), expected);
  // Equal counts keep the script after the block on its own page lines; the Class case must give
  // back four breaks.
  EXPECT_EQ(LineBreaks(translated), LineBreaks(source));
  // Not even the statements before the refused one may be translated, such as the x = 1 ahead of
  // Class.
  EXPECT_EQ(translated.find("$vbs"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Blocks, RefusalTest, ::testing::ValuesIn(kRefusals), corvane_test::CaseName{});

// A block that is refused declares nothing for the blocks after it: its
// procedure's parameter by value is not known, so a variable given for it
// may get back what the procedure left, as for any procedure not known.
TEST(VbscriptTranslator, RefusedBlocksDeclareNothing) {
  VbscriptTranslator translator;
  translator.TranslateBlock("Sub Later(ByVal x)\nEnd Sub\nClass C\nEnd Class", 1);
  EXPECT_NE(translator.TranslateBlock("Later y", 5).find("$.callr(\"Later\""), std::string::npos);
  // A fresh translator, so that the accepted declaration is the only difference from the calls
  // above.
  VbscriptTranslator accepted;
  accepted.TranslateBlock("Sub Later(ByVal x)\nEnd Sub", 1);
  // The declaration carries over from one TranslateBlock call to the next, and its ByVal parameter
  // needs nothing written back, hence callg and not callr.
  EXPECT_NE(accepted.TranslateBlock("Later y", 5).find("$.callg(\"Later\""), std::string::npos);
}

TEST(VbscriptTranslator, RefusesHandlersOfMalformedEvents) {
  VbscriptTranslator translator;
  // In turn: an unclosed parameter list, two names without a comma, a leading digit, an empty
  // name, and text after the list.
  for (const char* event : {"FSCommand(command", "FSCommand(a b)", "1click", "", "onclick() x"}) {
    const std::string translated = translator.TranslateHandler("x = 1", "movie", event, 3);
    // Searching backwards from position 0 can match only there, which makes this a test of the
    // prefix.
    EXPECT_EQ(translated.rfind("console.error(\"VBScript, line 3: the handler of event", 0), 0u) << event;
  }
  // Here the event is well formed and the body is at fault: a handler's code cannot declare a
  // procedure.
  EXPECT_EQ(translator.TranslateHandler("Sub A\nEnd Sub", "b", "onclick", 3)
                .rfind("console.error(\"VBScript, line 3: A "
                       "procedure cannot be declared here",
                       0),
            0u);
}

// No text of a block can end its script element or open a comment of the
// page, whatever its strings hold.
TEST(VbscriptTranslator, WritesNoEndTagOrCommentOfThePage) {
  VbscriptTranslator translator;
  const std::string translated =
      translator.TranslateBlock("document.write \"</script><!-- x\" & \"</SCRIPT>\"\nMsgBox \"a\"\"b\\c\" & Chr(9)", 1);
  EXPECT_EQ(translated.find("</"), std::string::npos);
  EXPECT_EQ(translated.find("<!--"), std::string::npos);
  // JavaScript reads \x3c back as the less-than sign, so the string keeps its value.
  EXPECT_NE(translated.find("\"\\x3c/script>\\x3c!-- x\""), std::string::npos) << translated;
  // A doubled quote in VBScript is one quote in the value; JavaScript needs it, and the backslash,
  // escaped.
  EXPECT_NE(translated.find("\"a\\\"b\\\\c\""), std::string::npos) << translated;
}

// The functions the translator calls are those the runtime defines.
TEST(VbscriptTranslator, CallsOnlyFunctionsThatTheRuntimeDefines) {
  std::ifstream file(CORVANE_VBSCRIPT_RUNTIME);
  std::stringstream text;
  text << file.rdbuf();
  const std::string runtime = text.str();
  const std::size_t start = runtime.find("var builtins = {");
  // Both positions must be asserted before the substr below, which throws when start is npos; a
  // runtime file that cannot be opened leaves the text empty and stops there.
  const std::size_t end = runtime.find("\n  };", start);
  ASSERT_NE(start, std::string::npos);
  ASSERT_NE(end, std::string::npos);
  const std::string builtins = runtime.substr(start, end - start);
  std::set<std::string> defined;
  // Relies on the runtime's layout: a key counts only at the start of a line, indented by exactly
  // four spaces and in lowercase letters.
  const std::regex key(R"(\n    ([a-z]+): function)");
  for (std::sregex_iterator it(builtins.begin(), builtins.end(), key), last; it != last; ++it) {
    defined.insert((*it)[1]);
  }
  std::set<std::string> called;
  for (const std::string_view name : web::vbscript::BuiltinFunctions()) called.emplace(name);
  // Equality checks both directions: a name the runtime lacks fails, and so does one only the
  // runtime has.
  EXPECT_EQ(called, defined);
}

}  // namespace

// Conditional compilation resolved as IE 7's script engine resolved it
// while a script streams through, and every other script left as it came.

#include "platform/web/conditional_compilation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/web/cc_expression.h"
#include "tests/common/case_name.h"

namespace {

using web::CompileConditionally;
using web::ConditionalCompilation;

// Runs one pass over the pieces in order, so whatever state a cut leaves open is carried into the
// next piece. Feed may hold back bytes that it cannot judge yet, such as a "/" at the end of a
// piece; Finish says that no more input comes and lets them out, so the output is whole only after
// it. A null variables pointer stands for a script that shares nothing with others.
std::string CompileInPieces(const std::vector<std::string_view>& pieces, web::CcVariables* variables = nullptr) {
  std::string output;
  ConditionalCompilation pass(variables);
  for (const std::string_view piece : pieces) pass.Feed(piece, output);
  pass.Finish(output);
  return output;
}

struct CompileCase {
  const char* name;
  const char* input;
  const char* output;
};

// Outputs are compared byte for byte, blanks included. Line breaks survive even where a directive
// or a branch is dropped, while the other text there goes: VersionTest has six line breaks in its
// input and six in its output, two before "modern();" and four after it, though "old();" is gone.
const CompileCase kCompiles[] = {
    // Detection idioms of the time.
    {"NegatedComment", "var isIE = /*@cc_on!@*/false;", "var isIE = !false;"},
    {"VersionTest", "/*@cc_on\n@if (@_jscript_version >= 5.7)\nmodern();\n@else\nold();\n@end\n@*/",
     "\n\nmodern();\n\n\n\n"},
    {"OlderVersion", "/*@cc_on @if (@_jscript_version < 5.7) old(); @else new7(); @end @*/", "  new7();  "},
    {"ElseBranchShownToOthers", "/*@cc_on @if (@_jscript) ie(); @else @*/ other(); /*@end @*/", "  ie();  "},
    {"ElifChain", "/*@cc_on @if (@_win16) a(); @elif (@_mac) b(); @elif (@_win32 && @_x86) c(); @else d(); @end @*/",
     "  c();  "},
    {"NestedIf", "/*@cc_on @if (@_win32) @if (@_jscript_version == 5.7) x=7; @else x=0; @end @end @*/", "   x=7;   "},
    {"SkippedNestedIf", "/*@cc_on @if (@_mac) @if (@_win32) a(); @end b(); @else c(); @end @*/", "  c();  "},
    {"ValueAsCode", "var v = /*@cc_on @_jscript_version @*/;", "var v =  5.7 ;"},
    {"Build", "/*@cc_on b = @_jscript_build; @*/", " b = 5730; "},
    {"Booleans", "/*@cc_on w = [@_win32, @_x86, @_microsoft, @_jscript]; @*/", " w = [true, true, true, true]; "},
    {"UnknownIsNaN", "/*@cc_on m = [@_mac, @_win64, @_alpha, @_PowerPC, @_mc680x0, @_win16, @nobody]; @*/",
     " m = [NaN, NaN, NaN, NaN, NaN, NaN, NaN]; "},
    {"LineComment", "//@cc_on\n//@if (@_jscript) ie = 1;\n//@end\nx();", "\n ie = 1;\n\nx();"},
    {"SetAndRead", "/*@cc_on @set @ie = true @set @n = @_jscript_version * 10 @if (@ie) v = @n; @end @*/",
     "  v = 57;  "},
    {"SetNegative", "/*@cc_on @set @d = 1 - 3 x = 2-@d; @*/", " x = 2-(-2); "},
    {"SetActivates", "/*@set @a = 2 @*/ /*@if (@a == 2) y(); @end @*/", "  y();  "},
    {"IfActivates", "/*@if (@_jscript) y(); @end @*/", " y();  "},
    {"CommentsAfterActivationAreCode", "/*@cc_on @*/ /*@ a(); @*/ /* plain */", "   a();  /* plain */"},
    {"DirectivesInCodeAfterActivation", "/*@cc_on @*/\n@if (@_win32)\nwin();\n@end", " \n\nwin();\n"},
    {"OperatorsAsJavaScript",
     "/*@cc_on @if (!@_mac && (@_jscript_version | 0) === 5 && 0x10 == 16 && ~~2.5 == 2 && -@_jscript_build < 0 && "
     "(@_x86 || @_mac) === true && 7 % 4 == 3 && 1 << 3 == 8 && -16 >> 2 == -4 && -1 >>> 28 == 15 && "
     "(true + 1) == 2 && true == 1 && !(true === 1) && (5 ^ 1) == 4 && (5 & 4) == 4 && @_mac != @_mac && "
     "!(@_mac >= 0) && 1e1 == 10 && .5 == 0.5) ok(); @else bad(); @end @*/",
     "  ok();  "},
    {"LineBreaksKept", "/*@cc_on @if (@_mac)\n\nmac();\n@end\n@*/after();", " \n\n\n\nafter();"},
    {"CommentEndsAtPlainCloser", "/*@cc_on a(); */ b();", " a();  b();"},
    // Not conditional compilation: left as it came.
    {"PlainComments", "/* @if (x) */ // @cc_on\nx = a @ b;", "/* @if (x) */ // @cc_on\nx = a @ b;"},
    {"OtherWordAfterOpener", "/*@license MIT */ /*@preserve*/ f();", "/*@license MIT */ /*@preserve*/ f();"},
    {"InStrings", "s = '/*@cc_on'; t = \"//@if (@_win32)\"; u = `/*@set`;",
     "s = '/*@cc_on'; t = \"//@if (@_win32)\"; u = `/*@set`;"},
    {"EscapedQuote", "s = 'it\\'s /*@cc_on'; x();", "s = 'it\\'s /*@cc_on'; x();"},
    {"InRegex", "r = /\\/*@cc_on/; q = /[/*@]/g; z = a / b /*@cc_on@*/;",
     "r = /\\/*@cc_on/; q = /[/*@]/g; z = a / b ;"},
    {"RegexAfterKeyword", "function f() { return /*@cc_on 1 + @*/ 2; }", "function f() { return  1 +  2; }"},
    // "delete" is a keyword after which "/" starts a regular expression,
    // also when the input was cut after the long word before it.
    {"KeywordAfterALongWord", "x = averylongidentifier/delete/ /*@cc_on a @*/ 1;",
     "x = averylongidentifier/delete/ /*@cc_on a @*/ 1;"},
    {"AtInStringsWhenActive", "/*@cc_on @*/ mail = 'a@b.com'; // @end", "  mail = 'a@b.com'; // @end"},
    // Malformed: the "@" stays, and this engine refuses the script as the
    // original's did.
    {"IfWithoutCondition", "/*@cc_on @if @_win32 x(); @end @*/", " @if true x(); @end "},
    {"EndWithoutIf", "/*@cc_on @end @*/", " @end "},
    {"ElseTwice", "/*@cc_on @if (@_mac) a @else b @else c @end @*/", "  b @else c  "},
    {"SetWithoutValue", "/*@cc_on @set @x @*/", " @set NaN "},
    {"StringInCondition", "/*@cc_on @if ('a') y(); @end @*/", " @if ('a') y(); @end "},
    {"LoneAt", "/*@cc_on a @ b @*/", " a @ b "},
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of CompileCase. Without it a failing parameter would be printed as raw bytes.
void PrintTo(const CompileCase& c, std::ostream* os) { *os << c.name; }

class CompileTest : public ::testing::TestWithParam<CompileCase> {};

TEST_P(CompileTest, ResolvesForJScript57) {
  const CompileCase& c = GetParam();
  EXPECT_EQ(CompileConditionally(c.input), c.output);
}

TEST_P(CompileTest, GivesTheSameOutputForEveryCut) {
  const std::string_view input = GetParam().input;
  const std::string whole = CompileConditionally(input);
  // Both ends are included: cut 0 and cut input.size() give an empty first or second piece, which
  // must change nothing.
  for (std::size_t cut = 0; cut <= input.size(); ++cut) {
    EXPECT_EQ(CompileInPieces({input.substr(0, cut), input.substr(cut)}), whole) << "cut at " << cut;
  }
  // One byte per piece is the hardest case, as each token longer than a byte is then split at
  // every place. The views point into the case's string literal, so they stay valid.
  std::vector<std::string_view> bytes;
  for (std::size_t i = 0; i < input.size(); ++i) bytes.push_back(input.substr(i, 1));
  EXPECT_EQ(CompileInPieces(bytes), whole);
}

INSTANTIATE_TEST_SUITE_P(Scripts, CompileTest, ::testing::ValuesIn(kCompiles), corvane_test::CaseName{});

TEST(ConditionalCompilation, PassesScriptsWithoutItByteForByte) {
  // Several of these end in the middle of something: an opener, a string, an escape. They show
  // that Finish gives back held bytes unchanged. The bytes that are not valid UTF-8 must pass too,
  // and the long runs exceed 64 KiB each.
  const std::string scripts[] = {
      "",
      "/",
      "/*",
      "/*@",
      "//@",
      "'\\",
      "a = b / c / d; e = /x\\/y[/]/.test(s) ? 1 : 2; // done\n/* multi\nline */ `t${x}` + \"\\\"\"",
      "if (a) { } /re/g.exec(x); x++ / 2; y = z-- /3/ 4;",
      "caf\xC3\xA9 = '\xE9'; \x80\xFF",
      std::string(70000, 'a') + " /* " + std::string(70000, '*') + " */ '" + std::string(70000, '\\') + "'",
  };
  for (const std::string& script : scripts) {
    EXPECT_EQ(CompileConditionally(script), script);
    // For the longest script, of 210010 bytes, the cut at 105005 falls within the run of
    // asterisks, so the second piece starts inside an open comment.
    EXPECT_EQ(CompileInPieces({std::string_view(script).substr(0, script.size() / 2),
                               std::string_view(script).substr(script.size() / 2)}),
              script);
  }
}

// Variables set in one script of a page are read in the next.
TEST(ConditionalCompilation, SharesThePagesVariables) {
  // It outlives the three passes below. Each call of CompileInPieces makes a new pass, so only
  // what is stored here reaches the next script.
  web::CcVariables page;
  EXPECT_EQ(CompileInPieces({"/*@cc_on @set @level = 3 @*/"}, &page), " ");
  EXPECT_EQ(CompileInPieces({"/*@cc_on x = @level; @*/"}, &page), " x = 3; ");
  // Activation is the script's own.
  EXPECT_EQ(CompileInPieces({"/*@ y = @level; @*/"}, &page), "/*@ y = @level; @*/");
}

// A directive is read to kMaxDirective; a longer one is left as written.
TEST(ConditionalCompilation, BoundsWhatItHolds) {
  // The parentheses alone fill the bound and the condition never closes, so a pass that waited for
  // its end would hold ever more.
  const std::string longCondition = "/*@cc_on @if (" + std::string(ConditionalCompilation::kMaxDirective, '(') + "1";
  std::string output;
  ConditionalCompilation pass;
  pass.Feed(longCondition, output);
  EXPECT_LE(pass.HeldBytes(), ConditionalCompilation::kMaxDirective);
  pass.Feed(")", output);
  pass.Finish(output);
  EXPECT_EQ(output.substr(0, 5), " @if ");

  // One word of 1048576 bytes, with no Finish before the check: what is held must not grow with
  // the length of a word.
  ConditionalCompilation words;
  output.clear();
  words.Feed(std::string(1 << 20, 'w'), output);
  EXPECT_LE(words.HeldBytes(), 16u);
}

TEST(CcExpression, ReadsConditionsAsJavaScript) {
  const web::CcVariables none;
  struct Case {
    const char* text;
    const char* value;
  };
  // Negative values come in parentheses so that they can stand after an operator: 2-@d with @d at
  // -2 becomes 2-(-2), where 2--2 would not parse. Bitwise operators wrap to 32 signed bits:
  // 4294967297 is 2^32 + 1 and gives 1, 2147483648 is 2^31 and gives -2^31.
  const Case cases[] = {
      {"1 + 2 * 3", "7"},
      {"(1 + 2) * 3", "9"},
      {"10 / 4", "2.5"},
      {"1 / 0", "Infinity"},
      {"-1 / 0", "(-Infinity)"},
      {"0 / 0", "NaN"},
      {"!0", "true"},
      {"!@_mac", "true"},
      {"true && 5", "5"},
      {"0 || false", "false"},
      {"@_jscript_version", "5.7"},
      {"-0", "0"},
      {"4294967297 | 0", "1"},
      {"2147483648 | 0", "(-2147483648)"},
      {"0xff", "255"},
      {"1e3", "1000"},
  };
  for (const Case& c : cases) {
    const web::CcParse parse = web::ParseCcExpression(c.text, none, true);
    // Stops the test at the first text without a value, since the value read next would mean
    // nothing.
    ASSERT_EQ(parse.outcome, web::CcParse::Outcome::kValue) << c.text;
    EXPECT_EQ(web::CcValueAsCode(parse.value), c.value) << c.text;
  }
  // The last argument says whether the text is complete. The same unfinished "1 +" asks for more
  // while input may follow, and is malformed once none can.
  EXPECT_EQ(web::ParseCcExpression("1 +", none, false).outcome, web::CcParse::Outcome::kNeedMore);
  EXPECT_EQ(web::ParseCcExpression("1 +", none, true).outcome, web::CcParse::Outcome::kMalformed);
  // Balanced and complete, yet refused: 200 levels are more than the parser takes.
  EXPECT_EQ(web::ParseCcExpression(std::string(200, '(') + "1" + std::string(200, ')'), none, true).outcome,
            web::CcParse::Outcome::kMalformed);
}

}  // namespace

// The script elements of package pages as the page rewriter serves them:
// VBScript translated where it stands, JavaScript's conditional compilation
// resolved, every other script as it came, whatever the cuts of the stream.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/web/conditional_comment_rewriter.h"
#include "tests/common/case_name.h"

namespace {

using web::ConditionalCommentRewriter;
using web::RewriteConditionalComments;

// The cut may be anything from 0 to the document's size, and at either end one of the two pieces
// is empty. A larger cut makes substr throw. One rewriter takes both pieces, because what it holds
// back from the first may only be decided by the second.
std::string RewriteInTwo(std::string_view document, std::size_t cut) {
  std::string output;
  ConditionalCommentRewriter rewriter;
  rewriter.Feed(document.substr(0, cut), output);
  rewriter.Feed(document.substr(cut), output);
  // Comes after the last piece: a script that never ends, as in UnterminatedAtTheEnd, has no end
  // tag to complete it.
  rewriter.Finish(output);
  return output;
}

// Makes every boundary between two bytes a cut at once, so tags, attribute names and comment marks
// all arrive in fragments, which a single cut cannot do.
std::string RewriteByteByByte(std::string_view document) {
  std::string output;
  ConditionalCommentRewriter rewriter;
  for (std::size_t i = 0; i < document.size(); ++i) rewriter.Feed(document.substr(i, 1), output);
  rewriter.Finish(output);
  return output;
}

// The match is exact and case-sensitive, so "LANGUAGE" and "language" are different parts to look
// for.
bool Contains(const std::string& text, std::string_view part) { return text.find(part) != std::string::npos; }

// One page and what its rewritten form must and must not contain. Parts are matched instead of the
// whole output, so a case pins down only the text it is about.
struct ScriptCase {
  const char* name;
  const char* page;
  // Each part is searched for from the start on its own: neither the order of the parts nor how
  // often they occur is checked.
  std::vector<const char*> present;  // in the page as served
  std::vector<const char*> absent;
};

const ScriptCase kCases[] = {
    {"VbscriptByLanguage",
     "<html><SCRIPT LANGUAGE=\"VBScript\" id=\"s\">\nMsgBox \"hi\"\n</SCRIPT></html>",
     {"<SCRIPT  id=\"s\">$vbs.block(function ($) {", "$.b.msgbox(\"hi\")", "</SCRIPT></html>"},
     {"LANGUAGE", "VBScript\""}},
    {"VbscriptByType", "<script type='text/vbscript'>x = 1</script>", {"<script >$vbs.block(", "$.set(\"x\", 1)"}, {}},
    {"VbscriptShortNames",
     "<script language=vbs>x = 1</script><script type=\"TEXT/VBS\">y = 2</script>",
     {"$.set(\"x\", 1)", "$.set(\"y\", 2)"},
     {"language", "TEXT/VBS"}},
    {"TypeComesFirst",
     "<script type=\"text/javascript\" language=\"VBScript\">var a = 1;</script>",
     {"<script type=\"text/javascript\" language=\"VBScript\">var a = 1;</script>"},
     {"$vbs"}},
    {"HandlerOfAnEvent",
     "<script for=\"movie\" event=\"FSCommand(command, args)\" language=\"VBScript\">\n"
     "call movie_DoFSCommand(command, args)\n</script>",
     {"$.defp(\"movie_FSCommand\"", "function movie_FSCommand$($command, $args)"},
     {"event=", "for="}},
    {"VbscriptFile",
     "<script language=\"VBScript\" src=\"detect.vbs\"></script>",
     {"console.error(\"VBScript, line 1: the VBScript file \\\"detect.vbs\\\" is not supported; it did not run.\")"},
     {"src="}},
    {"RefusedVbscriptNamesThePageLine",
     "<html>\n<head>\n<script language=\"VBScript\">\nx = 1\nSet o = New Thing\n</script>",
     {"console.error(\"VBScript, line 5: 'New' is not supported. The script block that starts on line 3 did not "
      "run.\");\n\n\n</script>"},
     {"$vbs.block"}},
    {"ConditionalCompilation",
     "<script>var isIE = /*@cc_on!@*/false;</script>",
     {"<script>var isIE = !false;</script>"},
     {"cc_on"}},
    {"ConditionalCompilationVariablesOfThePage",
     "<script>/*@cc_on @set @level = 7 @*/</script><script>/*@cc_on v = @level; @*/</script>",
     {" v = 7; "},
     {}},
    {"ScriptInARevealedComment",
     "<!--[if IE]><script language=\"VBScript\">x = 1</script><![endif]--><!--[if !IE]><script>y()</script>"
     "<![endif]-->",
     {"<script >$vbs.block(", "$.set(\"x\", 1)"},
     {"y()", "[if"}},
    {"ScriptOfRevealedShownToOthers",
     "<!--[if gte IE 7]><!--><script>/*@cc_on z = @_win32; @*/</script><!--<![endif]-->",
     {"<script> z = true; </script>"},
     {"[if", "endif"}},
    {"OtherScriptsAsTheyCame",
     "<script type=\"text/template\">MsgBox \"x\" /*@cc_on @*/</script><script "
     "language=\"JScript.Encode\">#@~^x</script>",
     {"<script type=\"text/template\">MsgBox \"x\" /*@cc_on @*/</script>",
      "<script language=\"JScript.Encode\">#@~^x</script>"},
     {"$vbs"}},
    {"NamesOfVbscriptInAnotherCase",
     "<script language=vbscript>Sub ShowIt : End Sub</script><script>function f() { SHOWIT(); }</script>",
     {"<script>window.$vbs && $vbs.want([\"SHOWIT\"]);function f() { SHOWIT(); }</script>"},
     {}},
    {"NamesSpelledBeforeTheVbscript",
     "<script>function f() { showit(); }</script><script language=vbscript>Sub ShowIt : End Sub</script>",
     {"$.want([\"showit\"]);"},
     {}},
    {"UnterminatedAtTheEnd", "<script language=\"VBScript\">x = 1", {"$.set(\"x\", 1)"}, {"VBScript"}},
    {"ScriptNamesOnly", "<scripts language=\"VBScript\">x = 1</scripts><scriptx>", {"language=\"VBScript\">x = 1"}, {}},
    {"NotInOtherRawText",
     "<textarea><script language=\"VBScript\">x</script></textarea>",
     {"<textarea><script language=\"VBScript\">x</script></textarea>"},
     {"$vbs"}},
    {"QuotedGreaterThanInTheTag",
     "<script language=\"VBScript\" title=\"a>b\">x = 1</script>",
     {"<script  title=\"a>b\">$vbs.block("},
     {}},
};

// GoogleTest finds this by the argument's type, so it has to stay in the namespace of ScriptCase.
// Without it a failing case would be printed as raw bytes.
void PrintTo(const ScriptCase& c, std::ostream* os) { *os << c.name; }

class ScriptElementTest : public ::testing::TestWithParam<ScriptCase> {};

// The page goes through in one call here; the failure message carries the whole served page, since
// a missing part says little by itself.
TEST_P(ScriptElementTest, ServesTheScriptAsTheOriginalEngineRanIt) {
  const ScriptCase& c = GetParam();
  const std::string served = RewriteConditionalComments(c.page);
  for (const char* part : c.present) EXPECT_TRUE(Contains(served, part)) << part << "\nin\n" << served;
  for (const char* part : c.absent) EXPECT_FALSE(Contains(served, part)) << part << "\nin\n" << served;
}

// The output of the single call is the reference. The loop includes the page's size, so a page of
// 43 bytes is tried with 44 cuts, the first and last having an empty piece. Each cut rewrites the
// whole page again, so the cost grows with the square of its length: keep the pages in kCases
// short.
TEST_P(ScriptElementTest, GivesTheSameOutputForEveryCut) {
  const std::string_view page = GetParam().page;
  const std::string whole = RewriteConditionalComments(page);
  for (std::size_t cut = 0; cut <= page.size(); ++cut) EXPECT_EQ(RewriteInTwo(page, cut), whole) << "cut at " << cut;
  EXPECT_EQ(RewriteByteByByte(page), whole);
}

INSTANTIATE_TEST_SUITE_P(Pages, ScriptElementTest, ::testing::ValuesIn(kCases), corvane_test::CaseName{});

// A script element longer than the bound is passed as it came, as is the
// rest of the page.
TEST(PageScripts, PassesAnElementLongerThanTheBound) {
  // The text alone is as long as the bound, so the tags around it take the element past it.
  const std::string text(ConditionalCommentRewriter::kMaxBlock, 'x');
  // The short second script shows that the rewriter goes back to work after the long element: its
  // conditional compilation is still resolved.
  const std::string page = "<script language=\"VBScript\">" + text + "</script><script>/*@cc_on a(); @*/</script>";
  std::string output;
  ConditionalCommentRewriter rewriter;
  for (std::size_t at = 0; at < page.size(); at += 4096) {
    rewriter.Feed(std::string_view(page).substr(at, 4096), output);
    // Checked after every piece, not just at the end, since the output alone would not show a
    // rewriter that gathers the whole element first. The allowance above the bound is 65536 bytes,
    // or 16 of these pieces.
    EXPECT_LE(rewriter.HeldBytes(), ConditionalCommentRewriter::kMaxBlock + 64 * 1024);
  }
  rewriter.Finish(output);
  EXPECT_EQ(output, "<script language=\"VBScript\">" + text + "</script><script> a(); </script>");
}

// Scripts of the page without VBScript, conditional compilation or
// conditional comments come out byte for byte.
TEST(PageScripts, LeavesPlainPagesAsTheyCame) {
  // Holds near misses on purpose: an @ in a string, "@if" in a line comment, an ordinary block
  // comment and an HTML comment opened inside a script.
  const std::string page =
      "<html><head><script type=\"text/javascript\">\n<!--\nvar a = 'x@y' /* c */; // @if\n//-->\n</script>"
      "<script src=\"lib.js\"></script><script>\n</script></head><body onload=\"init()\"></body></html>";
  // Compares the whole page, so a single byte added, dropped or changed fails, which a search for
  // parts could miss.
  EXPECT_EQ(RewriteConditionalComments(page), page);
}

}  // namespace

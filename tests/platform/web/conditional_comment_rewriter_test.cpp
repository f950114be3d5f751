// Conditional comments resolved for the IE 7 engine while a document
// streams through, and every other byte left as it came.

#include "platform/web/conditional_comment_rewriter.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/web/conditional_comment.h"
#include "tests/common/case_name.h"

namespace {

using namespace std::string_literals;
using web::ConditionalCommentRewriter;
using web::RewriteConditionalComments;

// The document fed in the given pieces.
std::string RewriteInPieces(const std::vector<std::string_view>& pieces) {
  // Feed appends to the output whatever is already decided, and Finish has to come last: it lets
  // out what was still held, such as an opener whose closer did not come.
  std::string output;
  ConditionalCommentRewriter rewriter;
  for (const std::string_view piece : pieces) rewriter.Feed(piece, output);
  rewriter.Finish(output);
  return output;
}

// Each piece is a one-byte view into the document, so nothing is copied. An empty document gives
// no pieces at all, and then only Finish runs.
std::string RewriteByteByByte(std::string_view document) {
  std::vector<std::string_view> pieces;
  for (std::size_t i = 0; i < document.size(); ++i) pieces.push_back(document.substr(i, 1));
  return RewriteInPieces(pieces);
}

struct RewriteCase {
  const char* name;
  // Both texts are C strings and would end at a NUL, so documents that contain one belong in
  // kUnchanged, whose entries are std::string.
  const char* input;
  const char* output;
};

// Conditions are judged as IE 7 would judge them. In ClassesOnTheRoot "lt IE 7" and "gt IE 7" are
// false and go with their bodies, which leaves the IE 7 body between the two newlines. In Nested
// the outer opener starts an ordinary comment that runs to the first "-->", so the inner opener is
// only comment text. In NestedBare the outer opener alone is passed on and the inner block is
// still resolved: "a", "b" and "c" remain between the outer marks.
const RewriteCase kRewrites[] = {
    // Hidden from other browsers: the body when true, nothing when false.
    {"HiddenTrue", "a<!--[if IE]><p>IE</p><![endif]-->b", "a<p>IE</p>b"},
    {"HiddenFalse", "a<!--[if !IE]><p>other</p><![endif]-->b", "ab"},
    {"HiddenVersion", "<!--[if lt IE 8]><script src=\"fix.js\"></script><![endif]-->",
     "<script src=\"fix.js\"></script>"},
    {"HiddenOtherVersion", "<!--[if IE 6]>six<![endif]--><!--[if IE 8]>eight<![endif]-->", ""},
    {"LetterCase", "<!--[IF ie 7]>y<![ENDIF]-->", "y"},
    {"BlanksInCondition", "<!--[if\n\tgte  IE  5.5 ]>y<![endif]-->", "y"},
    {"EmptyBody", "a<!--[if IE]><![endif]-->b", "ab"},
    {"CommentInBody", "<!--[if IE]>x<!-- note -->y<![endif]-->", "x<!-- note -->y"},
    {"BareCloser", "<!--[if IE]>y<![endif]>z", "yz"},
    // Shown to other browsers, in both ways of writing it.
    {"ShownFalse", "a<!--[if !IE]>--><p>other</p><!--<![endif]-->b", "ab"},
    {"ShownFalseEmptyComment", "a<!--[if !IE]><!--><p>other</p><!--<![endif]-->b", "ab"},
    {"ShownTrue", "a<!--[if IE 7]>--><p>seven</p><!--<![endif]-->b", "a<p>seven</p>b"},
    {"ShownTrueEmptyComment", "<!--[if gte IE 7]><!--><p>y</p><!--<![endif]-->", "<p>y</p>"},
    {"ShownEmpty", "a<!--[if IE]><!--><!--<![endif]-->b", "ab"},
    {"ShownEmptyFalse", "a<!--[if !IE]>--><!--<![endif]-->b", "ab"},
    {"ShownCloserWithBlank", "<!--[if !IE]>-->\n<p>n</p>\n<!-- <![endif]-->!", "!"},
    {"BareShownTrue", "a<![if IE]><p>y</p><![endif]>b", "a<p>y</p>b"},
    {"BareShownFalse", "a<![if !IE]><p>n</p><![endif]>b", "ab"},
    {"WordDocument", "<![if !supportLists]>&middot;<![endif]><!--[if gte mso 9]><xml>o</xml><![endif]-->", "&middot;"},
    // Pages as they were published.
    {"SwfObjectStatic",
     "<object classid=\"clsid:D27CDB6E-AE6D-11cf-96B8-444553540000\" width=\"8\" height=\"6\">\n"
     "<param name=\"movie\" value=\"m.swf\">\n"
     "<!--[if !IE]>-->\n<object type=\"application/x-shockwave-flash\" data=\"m.swf\" width=\"8\" height=\"6\">\n"
     "<!--<![endif]-->\n<p>Flash needed</p>\n<!--[if !IE]>-->\n</object>\n<!--<![endif]-->\n</object>",
     "<object classid=\"clsid:D27CDB6E-AE6D-11cf-96B8-444553540000\" width=\"8\" height=\"6\">\n"
     "<param name=\"movie\" value=\"m.swf\">\n\n<p>Flash needed</p>\n\n</object>"},
    {"ClassesOnTheRoot",
     "<!--[if lt IE 7]> <html class=\"ie6\"> <![endif]-->\n<!--[if IE 7]> <html class=\"ie7\"> <![endif]-->\n"
     "<!--[if gt IE 7]><!--> <html> <!--<![endif]-->",
     "\n <html class=\"ie7\"> \n"},
    {"AfterOtherMarkup",
     "<!DOCTYPE html><!-- c --><!--><!---><?php x ?><a title=\"a>b\" b='c>d' e=f>t</a>"
     "<script>s</script ><!--[if IE]>y<![endif]-->",
     "<!DOCTYPE html><!-- c --><!--><!---><?php x ?><a title=\"a>b\" b='c>d' e=f>t</a><script>s</script >y"},
    {"AfterBangComment", "<!-- x --!><!--[if IE]>y<![endif]-->", "<!-- x --!>y"},
    {"AfterRawTextThatOnlyLooksLikeItsEnd", "<SCRIPT>\"</scriptx>\"</Script\n><!--[if IE]>y<![endif]-->",
     "<SCRIPT>\"</scriptx>\"</Script\n>y"},
    {"TwoInARow", "<!--[if IE]>1<![endif]--><!--[if !IE]>2<![endif]--><![if IE]>3<![endif]>", "13"},
    // Kept as written: not a whole block, or not where a comment can be.
    {"Nested", "<!--[if IE]>a<!--[if IE 7]>b<![endif]-->c<![endif]-->",
     "<!--[if IE]>a<!--[if IE 7]>b<![endif]-->c<![endif]-->"},
    {"NestedBare", "<![if IE]>a<![if IE 7]>b<![endif]>c<![endif]>", "<![if IE]>abc<![endif]>"},
    {"MalformedCondition", "<!--[if IE 7 8]>x<![endif]-->", "<!--[if IE 7 8]>x<![endif]-->"},
    {"NoBlankAfterIf", "<!--[ifIE]>x<![endif]-->", "<!--[ifIE]>x<![endif]-->"},
    {"NoBracketClose", "<!--[if IE>x<![endif]-->", "<!--[if IE>x<![endif]-->"},
    {"BracketWithoutAngle", "<!--[if IE] >x<![endif]-->", "<!--[if IE] >x<![endif]-->"},
    {"Unterminated", "<!--[if IE]>x", "<!--[if IE]>x"},
    {"UnterminatedThenComment", "<!--[if IE]>x-->y", "<!--[if IE]>x-->y"},
    {"CloserAlone", "a<![endif]-->b<![endif]>c", "a<![endif]-->b<![endif]>c"},
    {"CloserWithoutEnd", "<!--[if IE]>x<![endif]y", "<!--[if IE]>x<![endif]y"},
    {"InComment", "<!-- <!--[if IE]>x<![endif]--> -->", "<!-- <!--[if IE]>x<![endif]--> -->"},
    {"InScript", "<script>var s = '<!--[if IE]>x<![endif]-->';</script>",
     "<script>var s = '<!--[if IE]>x<![endif]-->';</script>"},
    {"InStyle", "<style>/* <!--[if IE]> */ a{} /* <![endif]--> */</style>",
     "<style>/* <!--[if IE]> */ a{} /* <![endif]--> */</style>"},
    {"InTextarea", "<textarea><![if IE]>x<![endif]></textarea>", "<textarea><![if IE]>x<![endif]></textarea>"},
    {"InTitle", "<title><!--[if IE]>x<![endif]--></title>", "<title><!--[if IE]>x<![endif]--></title>"},
    {"InPlaintext", "<plaintext></plaintext><!--[if IE]>x<![endif]-->",
     "<plaintext></plaintext><!--[if IE]>x<![endif]-->"},
    {"InAttribute", "<a title=\"<!--[if IE]>x<![endif]-->\" alt='<![if IE]>'>y</a>",
     "<a title=\"<!--[if IE]>x<![endif]-->\" alt='<![if IE]>'>y</a>"},
    {"InUnterminatedTag", "<a title=\"<!--[if IE]>x<![endif]-->", "<a title=\"<!--[if IE]>x<![endif]-->"},
};

// googletest finds this overload through the namespace of its argument and shows the case's name
// where it would otherwise dump the bytes of the struct.
void PrintTo(const RewriteCase& c, std::ostream* os) { *os << c.name; }

// The fixture only carries the parameter; every TEST_P below runs once for each entry of
// kRewrites.
class RewriteTest : public ::testing::TestWithParam<RewriteCase> {};

// This test settles what the right output is, with the document given in one call. The next one
// only compares ways of cutting, so it would not notice an output that is wrong in the same way
// for all of them.
TEST_P(RewriteTest, ResolvesForIe7) {
  const RewriteCase& c = GetParam();
  EXPECT_EQ(RewriteConditionalComments(c.input), c.output);
}

// The output does not depend on where the input was cut.
TEST_P(RewriteTest, GivesTheSameOutputForEveryCut) {
  const std::string_view input = GetParam().input;
  const std::string whole = RewriteConditionalComments(input);
  // The bound is inclusive: a document of n bytes is cut in n + 1 ways, and the first and last of
  // them feed an empty piece, which must change nothing.
  for (std::size_t cut = 0; cut <= input.size(); ++cut) {
    EXPECT_EQ(RewriteInPieces({input.substr(0, cut), input.substr(cut)}), whole) << "cut at " << cut;
  }
  // Two pieces break a marker in one place at most; single bytes break it everywhere at once, so
  // what was read so far has to survive many calls in a row.
  EXPECT_EQ(RewriteByteByByte(input), whole);
}

// The last argument makes each test's name from its case. googletest accepts only unique names of
// letters, digits and underscores there.
INSTANTIATE_TEST_SUITE_P(Documents, RewriteTest, ::testing::ValuesIn(kRewrites), corvane_test::CaseName{});

// Documents without conditional comments, odd ones among them.
const std::string kUnchanged[] = {
    "",
    "<",
    "<!",
    "<!-",
    "<!--",
    "<!--[",
    "<!--[if",
    "<!--[if ",
    "<![if IE",
    "</",
    "</>",
    "<a",
    "<a b=\"",
    "<script>",
    "<script></scr",
    "plain text without markup",
    // NOLINTNEXTLINE(bugprone-suspicious-missing-comma): one page, written in lines
    "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>Corvane demo</title>\n"
    "<link rel=\"stylesheet\" href=\"demo.css\">\n</head>\n<body>\n<main>\n  <h1>Corvane demo package</h1>\n"
    "  <object class=\"movie\" type=\"application/x-shockwave-flash\" data=\"movie.swf\" width=\"320\" "
    "height=\"240\">\n    <param name=\"movie\" value=\"movie.swf\">\n  </object>\n</main>\n</body>\n</html>\n",
    "<html><head><script type=\"text/javascript\">\n<!--\nif (a < b && c > d) document.write('<p>--></p>');\n"
    "//-->\n</script><style><!-- p { color: red } --></style></head>"
    "<body onload=\"init()\"><!-- comment -- with -- dashes ---><p>caf\xC3\xA9 \x82\xA0\x93\xFA</p>"
    "<img src=x alt=a\"b><br/><textarea></textarea ></body></html>",
    "\xEF\xBB\xBF<p>\0\x01\xFF</p><!---->--><![CDATA[ x ]]><?xml version=\"1.0\"?><!DOCTYPE x [ <!ENTITY a 'b'> ]>"s,
};

// The input is its own expected output. Many entries stop in the middle of a marker, a tag or a
// script, so bytes held back while waiting for more must still come out at Finish. The last entry
// has a NUL inside, which its "s" suffix keeps in the string.
TEST(RewriteUnchanged, PassesDocumentsWithoutConditionalCommentsByteForByte) {
  for (const std::string& input : kUnchanged) {
    EXPECT_EQ(RewriteConditionalComments(input), input) << input;
    for (std::size_t cut = 0; cut <= input.size(); ++cut) {
      EXPECT_EQ(RewriteInPieces({std::string_view(input).substr(0, cut), std::string_view(input).substr(cut)}), input)
          << input << " cut at " << cut;
    }
    EXPECT_EQ(RewriteByteByByte(input), input) << input;
  }
}

// Random documents made of markup fragments: cut anywhere, the output is
// the same; without "[if" anywhere, it is the input.
TEST(RewriteUnchanged, RandomDocumentsDoNotDependOnTheirCuts) {
  // The fragments open and close comments, tags, quotes and raw text, and the short ones can join
  // into new markers: "<!", "-" and "-" make "<!--". None ends in "[" or "[i", so "[if" is in a
  // document only when one of the four opener fragments was drawn; the check at the end of the
  // loop relies on this.
  const char* const fragments[] = {
      "<!--[if IE]>",
      "<!--[if !IE]>",
      "<!--[if !IE]>-->",
      "<![if IE 7]>",
      "<![endif]-->",
      "<!--<![endif]-->",
      "<![endif]>",
      "<!--",
      "-->",
      "--!>",
      "<!-->",
      "<script>",
      "</script>",
      "<title>",
      "</title >",
      "<a href=\"",
      "\"",
      "'",
      "=",
      ">",
      "<",
      "</",
      "<!",
      "-",
      "!",
      "text ",
      "\n",
      "<p class=x>",
      "<?",
      "]>",
      "<plaintext>",
  };
  // The seed is fixed and the standard defines the sequence of mt19937, so a failing document
  // comes again on each run. Adding or reordering fragments changes all the documents.
  std::mt19937 random(13);
  for (int round = 0; round < 2000; ++round) {
    std::string input;
    // From 0 to 23 fragments; with none the document is empty and no piece is fed.
    const int count = static_cast<int>(random() % 24);
    for (int i = 0; i < count; ++i) input += fragments[random() % std::size(fragments)];
    const std::string whole = RewriteConditionalComments(input);
    std::vector<std::string_view> pieces;
    for (std::size_t at = 0; at < input.size();) {
      // Pieces are 1 to 7 bytes long, so a 12-byte marker such as "<![endif]-->" is split at least
      // once. The last piece is clipped by substr: in a document of 10 bytes, lengths 7 and 5 give
      // pieces of 7 and 3 bytes, and the position 12 ends the loop.
      const std::size_t length = 1 + random() % 7;
      pieces.push_back(std::string_view(input).substr(at, length));
      at += length;
    }
    ASSERT_EQ(RewriteInPieces(pieces), whole) << input;
    if (input.find("[if") == std::string::npos) {
      ASSERT_EQ(whole, input);
    }
  }
}

// Inside each element whose text is no markup, a block is text like any
// other, up to the element's end tag; after it, blocks are read again.
TEST(RewriteRawText, LeavesBlocksInsideEveryRawTextElement) {
  const char* const elements[] = {"script", "style",   "textarea", "title",   "xmp",
                                  "iframe", "noembed", "noframes", "noscript"};
  // Each name is turned into a std::string, since two C strings cannot be joined with "+".
  for (const std::string element : elements) {
    const std::string inside = "<" + element + "><!--[if IE]>x<![endif]--><![if !IE]>y<![endif]></" + element + ">";
    EXPECT_EQ(RewriteConditionalComments(inside + "<!--[if IE]>z<![endif]-->"), inside + "z") << element;
    std::string upper = element;
    // This arithmetic holds for the letters a to z only; an element name with a digit in it would
    // come out garbled.
    for (char& c : upper) c = static_cast<char>(c - 'a' + 'A');
    // The start tag has capitals and an attribute here. Were it not known as the same element, the
    // block inside would be resolved to "x".
    const std::string shouting = "<" + upper + " id=a><!--[if IE]>x<![endif]--></" + upper + " >";
    EXPECT_EQ(RewriteConditionalComments(shouting), shouting) << upper;
  }
  // Everything after <plaintext> is text, its own end tag too.
  const std::string plain = "<plaintext><!--[if IE]>x<![endif]--></plaintext><!--[if IE]>z<![endif]-->";
  EXPECT_EQ(RewriteConditionalComments(plain), plain);
  // Elements of names that only begin like theirs hold markup.
  EXPECT_EQ(RewriteConditionalComments("<scripts><!--[if IE]>x<![endif]--></scripts>"), "<scripts>x</scripts>");
}

// The longest condition is read as a block's, one character more is not.
TEST(RewriteLimits, ResolvesConditionsUpToTheirLimit) {
  // The limit counts every character between "if" and "]", blanks too: 3 for " IE" and
  // kMaxConditionLength - 3 blanks make exactly the limit.
  const std::string longest = " IE" + std::string(web::kMaxConditionLength - 3, ' ');
  EXPECT_EQ(RewriteConditionalComments("<!--[if" + longest + "]>x<![endif]-->"), "x");
  // The added blank does not alter what the condition means, so its length alone is the reason
  // that the block is left as written.
  const std::string tooLong = "<!--[if" + longest + " ]>x<![endif]-->";
  EXPECT_EQ(RewriteConditionalComments(tooLong), tooLong);
}

// A block's body is held until its closer comes, up to kMaxBlock bytes;
// past that, the opener is a comment like any other and the bytes flow on.
TEST(RewriteLimits, ResolvesBlocksUpToTheLimitAndPassesLongerOnes) {
  const std::string opener = "<!--[if IE]>";
  const std::string closer = "<![endif]-->";
  // The limit covers the whole block and not just its body: opener and closer take 12 bytes each,
  // which leaves kMaxBlock - 24 for the body. One more "x" makes the block kMaxBlock + 1 bytes
  // long.
  const std::string fits(ConditionalCommentRewriter::kMaxBlock - opener.size() - closer.size(), 'x');
  // The strings are compared inside EXPECT_TRUE so that a failure does not print them both in
  // full.
  EXPECT_TRUE(RewriteConditionalComments(opener + fits + closer) == fits);
  const std::string tooLong = opener + fits + "x" + closer;
  EXPECT_TRUE(RewriteConditionalComments(tooLong) == tooLong);

  // Without a closer, output starts before the document ends.
  std::string output;
  ConditionalCommentRewriter rewriter;
  rewriter.Feed(opener, output);
  // The length is that of the limit, whatever its value, so the opener and the first of these
  // pieces together are already 12 bytes past it.
  const std::string megabyte(ConditionalCommentRewriter::kMaxBlock, 'y');
  for (int i = 0; i < 4; ++i) {
    rewriter.Feed(megabyte, output);
    // Memory stays bounded however long the document is: the limit holds after every piece, not
    // only at the end.
    EXPECT_LE(rewriter.HeldBytes(), ConditionalCommentRewriter::kMaxBlock);
  }
  // By now 4 * kMaxBlock + 12 bytes are in and at most kMaxBlock are held, so at least 3 *
  // kMaxBlock + 12 must be out; the test asks for a little less.
  EXPECT_GT(output.size(), 2 * ConditionalCommentRewriter::kMaxBlock);
  rewriter.Finish(output);
  // Giving up on the block loses nothing and repeats nothing: the opener and all four pieces come
  // out once, in order.
  EXPECT_TRUE(output == opener + megabyte + megabyte + megabyte + megabyte);
}

}  // namespace

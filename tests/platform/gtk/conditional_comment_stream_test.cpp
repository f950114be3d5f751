// A package page read through the stream that resolves its conditional
// comments: what WebKit reads, in any read sizes, synchronously or not.

#include "platform/gtk/gtk_conditional_comment_stream.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/web/conditional_comment_rewriter.h"
#include "tests/platform/gtk/stream_reading.h"

namespace gtk_backend {
namespace {

const std::string kPage =
    "<!DOCTYPE html><html><head><!--[if lt IE 8]><script src=\"ie.js\"></script><![endif]--></head><body>\n"
    "<!--[if IE]><object classid=\"clsid:D27CDB6E-AE6D-11cf-96B8-444553540000\"></object><![endif]-->\n"
    "<!--[if !IE]>--><p>not IE</p><!--<![endif]--><script>var s = '<!--[if IE]>';</script></body></html>\n";

TEST(ConditionalCommentStream, GivesThePageAsRewrittenInAnyReadSize) {
  // The expected text comes from the rewriter itself, so this test covers only the streaming
  // around it. The check below makes sure the page really changes; otherwise a stream that merely
  // copied its input would pass.
  const std::string expected = web::RewriteConditionalComments(kPage);
  ASSERT_NE(expected, kPage);
  // One byte a read splits every marker across reads, while 4096 is more than the whole page.
  for (const gsize size : {1, 7, 64, 4096}) {
    // The new stream takes over the memory stream's only reference, so releasing the outer one is
    // enough.
    GInputStream* stream = NewConditionalCommentStream(MemoryStream(kPage));
    EXPECT_EQ(ReadAll(stream, size), expected) << size << " bytes a read";
    g_object_unref(stream);
  }
  GInputStream* stream = NewConditionalCommentStream(MemoryStream(kPage));
  EXPECT_EQ(ReadAllAsync(stream), expected);
  g_object_unref(stream);
}

// Several chunks of a page without conditional comments, byte for byte.
TEST(ConditionalCommentStream, PassesAPageWithoutConditionalCommentsUnchanged) {
  std::string page = "<!DOCTYPE html><html><body>";
  // Grows the page past 307200 bytes. The running number makes each line different, so a chunk
  // lost, repeated or out of order changes the result.
  for (int i = 0; page.size() < 300 * 1024; ++i) {
    page += "<p class=\"c" + std::to_string(i) + "\">caf\xC3\xA9 <!-- note " + std::to_string(i) + " --> & more</p>\n";
  }
  page += "</body></html>";
  GInputStream* stream = NewConditionalCommentStream(MemoryStream(page));
  // Compared as a bool so that a mismatch does not print both pages in full.
  EXPECT_TRUE(ReadAllAsync(stream) == page);
  g_object_unref(stream);
}

// Skipping goes over the page as rewritten, as reading does: what is left
// to read after a skip is the rest of the rewritten page.
TEST(ConditionalCommentStream, SkipsOverThePageAsRewritten) {
  const std::string expected = web::RewriteConditionalComments(kPage);
  for (const gsize skip : {1, 40, 150}) {
    GInputStream* stream = NewConditionalCommentStream(MemoryStream(kPage));
    gsize done = 0;
    while (done < skip) {
      const gssize gone = g_input_stream_skip(stream, skip - done, nullptr, nullptr);
      ASSERT_GT(gone, 0);
      done += static_cast<gsize>(gone);
    }
    EXPECT_EQ(ReadAll(stream, 64), expected.substr(skip)) << "after skipping " << skip;
    g_object_unref(stream);
  }
}

// A package script with its conditional compilation resolved, whatever the
// read sizes; and a page's own scripts too.
TEST(ConditionalCompilationStream, GivesTheScriptAsCompiled) {
  const std::string script = std::string(70000, ' ') + "var ie = /*@cc_on @_jscript_version >= 5.7 && @*/ 0;\n";
  const std::string expected = std::string(70000, ' ') + "var ie =  5.7 >= 5.7 &&  0;\n";
  for (const gsize size : {1, 4096}) {
    GInputStream* stream = NewConditionalCompilationStream(MemoryStream(script));
    EXPECT_TRUE(ReadAll(stream, size) == expected) << size << " bytes a read";
    g_object_unref(stream);
  }
  GInputStream* page = NewConditionalCommentStream(MemoryStream("<script>/*@cc_on a = @_win32; @*/</script>"));
  EXPECT_EQ(ReadAllAsync(page), "<script> a = true; </script>");
  g_object_unref(page);
}

TEST(ConditionalCommentStream, ClosesThePageWithItself) {
  GInputStream* page = MemoryStream(kPage);
  // The wrapper consumes one reference; this second one keeps the page valid for the closed check
  // and is dropped at the end.
  g_object_ref(page);
  GInputStream* stream = NewConditionalCommentStream(page);
  ASSERT_TRUE(g_input_stream_close(stream, nullptr, nullptr));
  EXPECT_TRUE(g_input_stream_is_closed(page));
  g_object_unref(stream);
  g_object_unref(page);
}

}  // namespace
}  // namespace gtk_backend

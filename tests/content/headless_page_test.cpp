/*
 * Checks how the frames of a page are found and located: FrameSources takes the src values out of
 * the HTML text, ResolveFrameSource places each against the page's own path, and IsPlainPath tells
 * file paths from URLs.
 */
#include "platform/headless/headless_page.h"

#include <gtest/gtest.h>

namespace {

using headless::FrameSources;
using Sources = std::vector<std::string>;

// Element names count as a whole and in any letter case, so <FRAME> matches but <frames> does not.
// A missing or empty src adds no entry, and a value cut off by the end of the text is still taken.
TEST(HeadlessPage, FindsFrameAndIframeSourcesInDocumentOrder) {
  const struct {
    const char* html;
    Sources sources;
  } cases[] = {
      {"<frameset cols=\"50%,*\"><frame src=\"left.html\"><FRAME SRC='right.html' name=r></frameset>",
       {"left.html", "right.html"}},
      {"<p>x</p><iframe width=10 src=inner.html></iframe><IFrame\nsrc = \"b c.html\"/>", {"inner.html", "b c.html"}},
      {"<frame name=\"src\" src=\"a.html\" src=\"b.html\">", {"a.html"}},  // the first src counts
      {"<!-- <frame src=\"hidden.html\"> --><frame src=\"shown.html\">", {"shown.html"}},
      {"<frameset><frames src=\"no.html\"><framework src=\"no.html\">", {}},
      {"<frame><frame src=\"\"><frame srcdoc=\"x\">", {}},
      {"<frame src=\"unterminated", {"unterminated"}},
      {"<iframe src=x.html", {"x.html"}},
      {"<", {}},
      {"", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(FrameSources(c.html), c.sources) << c.html;
}

TEST(HeadlessPage, ResolvesFramesAgainstThePageDirectory) {
  using headless::ResolveFrameSource;
  // A relative source replaces what follows the page's last slash; absolute paths and URLs pass
  // through unchanged.
  EXPECT_EQ(ResolveFrameSource(L"/tmp/ZQxMB/index.html", L"left.html"), L"/tmp/ZQxMB/left.html");
  EXPECT_EQ(ResolveFrameSource(L"/tmp/ZQxMB/index.html", L"sub/a.html"), L"/tmp/ZQxMB/sub/a.html");
  EXPECT_EQ(ResolveFrameSource(L"/tmp/ZQxMB/index.html", L"/abs/a.html"), L"/abs/a.html");
  EXPECT_EQ(ResolveFrameSource(L"/tmp/ZQxMB/index.html", L"http://example.invalid/a"), L"http://example.invalid/a");
  EXPECT_EQ(ResolveFrameSource(L"index.html", L"a.html"), L"a.html");
  // A colon after a slash or after a single drive letter does not make a URL.
  EXPECT_TRUE(headless::IsPlainPath(L"/tmp/a:b.html"));
  EXPECT_TRUE(headless::IsPlainPath(L"C:\\x.html"));
  EXPECT_FALSE(headless::IsPlainPath(L"file:///tmp/x.html"));
  EXPECT_FALSE(headless::IsPlainPath(L"about:blank"));
}

}  // namespace

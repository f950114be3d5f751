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

// Frames resolve as a browser resolves them against their page's URL: a
// source may name anything, and what it names is the site's to serve or
// the policy's to refuse.
TEST(HeadlessPage, ResolvesFramesAgainstThePageUrl) {
  using headless::ResolveFrameSource;
  constexpr char kPage[] = "corvane-package://site/index.html?x=1#top";
  const struct {
    const char* source;
    const char* url;
  } cases[] = {
      {"left.html", "corvane-package://site/left.html"},
      {" left.html\n", "corvane-package://site/left.html"},
      {"b c.html?q=1#f", "corvane-package://site/b c.html?q=1#f"},
      {"sub/a.html", "corvane-package://site/sub/a.html"},
      {"./a.html", "corvane-package://site/a.html"},
      {"../a.html", "corvane-package://site/a.html"},
      {"sub/../../x/./a.html", "corvane-package://site/x/a.html"},
      {"/abs/a.html", "corvane-package://site/abs/a.html"},
      {"..%2Fa.html", "corvane-package://site/..%2Fa.html"},
      {"..\\a.html", "corvane-package://site/..\\a.html"},
      {"#part", "corvane-package://site/index.html#part"},
      {"//other/a.html", "corvane-package://other/a.html"},
      {"http://example.invalid/a", "http://example.invalid/a"},
      {"FILE:///etc/passwd", "FILE:///etc/passwd"},
      {"about:blank", "about:blank"},
      {"data:text/html,<p>x", "data:text/html,<p>x"},
  };
  for (const auto& c : cases) EXPECT_EQ(ResolveFrameSource(kPage, c.source), c.url) << c.source;
  EXPECT_EQ(ResolveFrameSource("corvane-package://site/sub/page.html", "a.html"), "corvane-package://site/sub/a.html");
  EXPECT_EQ(ResolveFrameSource("corvane-package://site", "a.html"), "corvane-package://site/a.html");
}

}  // namespace

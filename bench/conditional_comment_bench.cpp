// The rewriter of package pages (conditional comments, scripts) on
// generated pages: how fast it reads them, in the read sizes the web view
// asks for and in small ones, and how much of a page it holds back at most. Prints a table; run by hand on an optimised
// build:
//   build-bench/bench/conditional_comment_bench

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/web/conditional_comment_rewriter.h"

namespace {

constexpr std::size_t kPageSize = 32u << 20;

// Markup of an ordinary page: text, tags with attributes, comments, scripts.
const std::string kUnit =
    "<tr><td class=\"q\" onclick=\"Show(3)\">Question 3 &ndash; caf\xC3\xA9</td><td><a href=\"p3.html\">next</a>"
    "</td></tr>\n<!-- answer block -->\n<script type=\"text/javascript\">var a = '<b>' + x + '</b>';</script>\n"
    "<p>Lorem ipsum dolor sit amet, consectetur adipiscing elit, sed do eiusmod tempor incididunt.</p>\n";

std::string PlainPage() {
  std::string page;
  while (page.size() < kPageSize) page += kUnit;
  return page;
}

// The same with a conditional block every 4 KiB or so, true and false in turn.
std::string PageWithBlocks() {
  std::string plain;
  while (plain.size() < 4096) plain += kUnit;
  std::string page;
  for (int i = 0; page.size() < kPageSize; ++i) {
    page += plain;
    page += i % 2 == 0 ? "<!--[if lt IE 8]><link rel=\"stylesheet\" href=\"ie.css\"><![endif]-->"
                       : "<!--[if !IE]>--><p>other browsers</p><!--<![endif]-->";
  }
  return page;
}

// Openers without closers, as a hostile page could have them.
std::string OpenersWithoutClosers() {
  std::string page;
  while (page.size() < kPageSize) page += "<![if IE]>xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx\n";
  return page;
}

// One opener, then the whole page: it is held up to the block limit.
std::string OneOpenBlock() { return "<!--[if IE]>" + std::string(kPageSize, 'x'); }

// The ordinary page with a VBScript block every 4 KiB or so, translated.
std::string PageWithVbscript() {
  std::string plain;
  while (plain.size() < 4096) plain += kUnit;
  std::string page;
  for (int i = 0; page.size() < kPageSize; ++i) {
    page += plain;
    page += "<script language=\"VBScript\">\nSub Button" + std::to_string(i) +
            "_OnClick\n  If Len(answer) > 0 Then MsgBox \"Answer: \" & answer\nEnd Sub\n</script>\n";
  }
  return page;
}

// One script's start, then the whole page: it is held up to the limit.
std::string OneOpenScript() { return "<script>" + std::string(kPageSize, 'x'); }

struct Result {
  double megabytesPerSecond;
  std::size_t heldAtMost;
  bool unchanged;
};

Result Measure(const std::string& page, std::size_t readSize) {
  std::string output;
  output.reserve(page.size());
  web::ConditionalCommentRewriter rewriter;
  std::size_t held = 0;
  const auto start = std::chrono::steady_clock::now();
  for (std::size_t at = 0; at < page.size(); at += readSize) {
    rewriter.Feed(std::string_view(page).substr(at, readSize), output);
    held = std::max(held, rewriter.HeldBytes());
  }
  rewriter.Finish(output);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return {static_cast<double>(page.size()) / (1 << 20) / seconds, held, output == page};
}

}  // namespace

int main() {
  struct Page {
    const char* name;
    std::string bytes;
  };
  const std::vector<Page> pages = {{"ordinary page", PlainPage()},
                                   {"a block every 4 KiB", PageWithBlocks()},
                                   {"openers without closers", OpenersWithoutClosers()},
                                   {"one open block", OneOpenBlock()},
                                   {"a VBScript block every 4 KiB", PageWithVbscript()},
                                   {"one open script", OneOpenScript()}};
  std::printf("| page (32 MiB) | read size | MiB/s | held at most | unchanged |\n|---|---|---|---|---|\n");
  for (const Page& page : pages) {
    for (const std::size_t readSize : {std::size_t{64} << 10, std::size_t{512}}) {
      Result best{0, 0, false};
      for (int round = 0; round < 3; ++round) {
        const Result result = Measure(page.bytes, readSize);
        if (result.megabytesPerSecond > best.megabytesPerSecond) best = result;
      }
      std::printf("| %s | %zu B | %.0f | %zu B | %s |\n", page.name, readSize, best.megabytesPerSecond, best.heldAtMost,
                  best.unchanged ? "yes" : "no");
    }
  }
  return 0;
}

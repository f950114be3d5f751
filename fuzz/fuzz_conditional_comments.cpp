// Fuzzing the conditional-comment rewriter: arbitrary bytes, cut into
// pieces at places that the input's first bytes choose, must give the same
// output as the whole document at once, and a document without "[if"
// must come out byte for byte as it went in.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/web/conditional_comment_rewriter.h"

namespace {

bool HoldsCondition(std::string_view text) {
  for (std::size_t at = text.find('['); at != std::string_view::npos; at = text.find('[', at + 1)) {
    if (at + 2 < text.size() && (text[at + 1] | 0x20) == 'i' && (text[at + 2] | 0x20) == 'f') return true;
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  // The first two bytes give the seed of the cuts; the rest is the document.
  unsigned seed = data[0] | (data[1] << 8);
  const std::string_view document(reinterpret_cast<const char*>(data + 2), size - 2);

  const std::string whole = web::RewriteConditionalComments(document);
  if (!HoldsCondition(document) && whole != document) std::abort();
  if (whole.size() > document.size()) std::abort();

  std::string pieces;
  web::ConditionalCommentRewriter rewriter;
  for (std::size_t at = 0; at < document.size();) {
    seed = seed * 1103515245u + 12345u;
    const std::size_t length = 1 + (seed >> 16) % 97;
    rewriter.Feed(document.substr(at, length), pieces);
    at += length;
  }
  rewriter.Finish(pieces);
  if (pieces != whole) std::abort();
  return 0;
}

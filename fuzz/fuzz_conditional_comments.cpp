// Fuzzing the rewriter of package pages: arbitrary bytes, cut into pieces
// at places that the input's first bytes choose, must give the same output
// as the whole document at once; a document without "[if", "vbs" (no
// VBScript) and "@" (no conditional compilation) must come out byte for
// byte as it went in, and one without the last two no longer.
//
// Pages may be far larger than a fuzzer's inputs, and a block is resolved
// only up to ConditionalCommentRewriter::kMaxBlock: every byte 0x01 of the
// input stands for a run of filler whose length the input gives, mostly
// within a few kilobytes of that bound, so that blocks just inside and just
// beyond it are tried.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/web/conditional_comment_rewriter.h"

namespace {

using web::ConditionalCommentRewriter;

// The input's layout: two bytes for the cuts, three for the filler, then
// the document.
constexpr std::size_t kHeader = 5;
constexpr char kFillerMark = '\x01';
// Every filler together stays below this, so that one run stays short.
constexpr std::size_t kMaxDocument = 4 * ConditionalCommentRewriter::kMaxBlock;

// Whether `text` holds `word` (lower case) in any letter case.
bool Holds(std::string_view text, std::string_view word) {
  const char lower = word[0];
  const char upper = lower >= 'a' && lower <= 'z' ? static_cast<char>(lower - 32) : lower;
  for (const char first : {lower, upper}) {
    for (std::size_t at = text.find(first); at != std::string_view::npos; at = text.find(first, at + 1)) {
      std::size_t i = 1;
      while (i < word.size() && at + i < text.size() &&
             (text[at + i] >= 'A' && text[at + i] <= 'Z' ? text[at + i] | 0x20 : text[at + i]) == word[i]) {
        ++i;
      }
      if (i == word.size()) return true;
    }
    if (upper == lower) break;
  }
  return false;
}

// The filler's length from its three bytes: with the top bit clear, within
// 4 KiB below or above the block bound; with the top two bits set, short,
// so that the markup around it is explored fast; otherwise up to 4 MiB.
std::size_t FillerLength(const std::uint8_t* bytes) {
  const std::size_t value = bytes[0] | (bytes[1] << 8) | (static_cast<std::size_t>(bytes[2] & 0x3F) << 16);
  if ((bytes[2] & 0x80) == 0) return ConditionalCommentRewriter::kMaxBlock - 4096 + value % 8192;
  if ((bytes[2] & 0x40) != 0) return value % 4096;
  return value * 1024 / 0x400000 * 4096 + value % 4096;
}

// The document with each filler mark replaced by `length` bytes of text
// that no markup begins in (the filler's own byte is the mark's position's
// parity: blanks or letters, both of which a block's body may hold).
std::string Expand(std::string_view input, std::size_t length) {
  std::string document;
  for (std::size_t at = 0; at < input.size(); ++at) {
    if (input[at] != kFillerMark) {
      document += input[at];
    } else if (document.size() + length <= kMaxDocument) {
      document.append(length, at % 2 == 0 ? 'x' : ' ');
    }
  }
  return document;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < kHeader) return 0;
  unsigned seed = data[0] | (data[1] << 8);
  const std::string document =
      Expand(std::string_view(reinterpret_cast<const char*>(data + kHeader), size - kHeader), FillerLength(data + 2));

  const std::string whole = web::RewriteConditionalComments(document);
  const bool scriptsAsTheyCame = !Holds(document, "vbs") && document.find('@') == std::string_view::npos;
  if (scriptsAsTheyCame && !Holds(document, "[if") && whole != document) std::abort();
  if (scriptsAsTheyCame && whole.size() > document.size()) std::abort();

  // Small pieces, as a network gives them; in a large document mostly large
  // ones, some beyond the rewriter's own slices, and small ones now and
  // then (small ones all through would take most of the run).
  std::string pieces;
  ConditionalCommentRewriter rewriter;
  for (std::size_t at = 0; at < document.size();) {
    seed = seed * 1103515245u + 12345u;
    const bool large = document.size() > 65536 && (seed >> 29) != 0;
    const std::size_t length = 1 + (seed >> 16) % (large ? 200000 : 97);
    rewriter.Feed(std::string_view(document).substr(at, length), pieces);
    at += length;
    // What is held never exceeds one block and one slice.
    if (rewriter.HeldBytes() > ConditionalCommentRewriter::kMaxBlock + 65536) std::abort();
  }
  rewriter.Finish(pieces);
  if (pieces != whole) std::abort();
  return 0;
}

#pragma once
// A look at the header of the first block of raw deflate data, before it is
// inflated. ISA-L and zlib read every header alike except one whose Huffman
// codes are incomplete or over-subscribed, which zlib refuses at once and
// ISA-L decodes with; a header that passes this check has none of those.

#include <cstddef>

#include "platform/win_types.h"

namespace qk_zp {

// True when the data starts with a stored or fixed block, or with a dynamic
// block whose header lies within the data and is plain: at most 286
// literal/length and 30 distance codes, the code-length code and both codes
// complete, repeats within the lengths, an end-of-block code. False for
// anything else, damage included.
bool IsPlainFirstBlockHeader(const BYTE* data, std::size_t size);

}  // namespace qk_zp

/*
 * Reads raw deflate data just far enough to judge the header of its first block. Stored and fixed
 * blocks pass on their type bits alone. For a dynamic block the code-length code is read and
 * tested first, then used to decode the lengths of the other two codes, which are tested last.
 * Running out of data at any step gives false.
 */
#include "package/deflate_header_check.h"

#include <cstdint>

namespace qk_zp {
namespace {

// Bits in the order deflate packs them: from the lowest bit of each byte.
class BitReader {
 public:
  BitReader(const BYTE* data, std::size_t size) : m_pData(data), m_nSize(size) {}

  bool Take(unsigned count, unsigned& value) {
    value = 0;
    for (unsigned i = 0; i < count; ++i) {
      if (m_nBit / 8 >= m_nSize) return false;
      value |= ((m_pData[m_nBit / 8] >> (m_nBit % 8)) & 1u) << i;
      ++m_nBit;
    }
    return true;
  }

 private:
  const BYTE* m_pData;
  std::size_t m_nSize;
  std::size_t m_nBit = 0;
};

constexpr unsigned kMaxBits = 15;

// Kraft's sum of the code lengths: complete exactly when nothing is left.
bool IsComplete(const BYTE* lengths, unsigned count) {
  unsigned counts[kMaxBits + 1] = {};
  // Each length must be at most kMaxBits. The callers pass 3-bit fields or symbols below 16.
  for (unsigned i = 0; i < count; ++i) ++counts[lengths[i]];
  std::int32_t left = 1;
  for (unsigned length = 1; length <= kMaxBits; ++length) {
    // Lengths 1, 2, 2 leave 1 and then 0: complete. Lengths 1, 1, 1 give 2 - 3 = -1:
    // over-subscribed. A lone length 1 leaves 1, which doubles to the end: incomplete.
    left = left * 2 - static_cast<std::int32_t>(counts[length]);
    if (left < 0) return false;
  }
  return left == 0;
}

// The code that codes the code lengths, decoded bit by bit (canonical
// codes: the shorter first, in symbol order within a length).
class CodeLengthCode {
 public:
  static constexpr unsigned kSymbols = 19;

  explicit CodeLengthCode(const BYTE* lengths) {
    for (unsigned s = 0; s < kSymbols; ++s) ++m_count[lengths[s]];
    unsigned offset[8] = {};
    for (unsigned length = 1; length < 7; ++length) offset[length + 1] = offset[length] + m_count[length];
    for (unsigned s = 0; s < kSymbols; ++s)
      if (lengths[s] != 0) m_symbol[offset[lengths[s]]++] = static_cast<BYTE>(s);
  }

  int Decode(BitReader& bits) const {
    int code = 0;
    int first = 0;
    int index = 0;
    for (unsigned length = 1; length <= 7; ++length) {
      unsigned bit = 0;
      if (!bits.Take(1, bit)) return -1;
      code |= static_cast<int>(bit);
      const int count = static_cast<int>(m_count[length]);
      // first is the lowest code of this length and index the place of its symbol. If symbol 0 has
      // length 1 and symbols 17 and 18 length 2, the bits 1, 1 reach length 2 with code 3, first 2
      // and index 1, so the result is m_symbol[2], which is 18.
      if (code - count < first) return m_symbol[index + (code - first)];
      index += count;
      first = (first + count) << 1;
      code <<= 1;
    }
    return -1;
  }

 private:
  unsigned m_count[8] = {};
  BYTE m_symbol[kSymbols] = {};
};

}  // namespace

bool IsPlainFirstBlockHeader(const BYTE* data, std::size_t size) {
  BitReader bits(data, size);
  unsigned value = 0;
  if (!bits.Take(3, value)) return false;
  // The lowest bit only marks the last block. A first byte of 0x05 gives value 5 and type 2.
  const unsigned type = value >> 1;
  if (type == 0 || type == 1) return true;
  if (type != 2) return false;
  unsigned hlit = 0, hdist = 0, hclen = 0;
  if (!bits.Take(5, hlit) || !bits.Take(5, hdist) || !bits.Take(4, hclen)) return false;
  const unsigned lengthCodes = hlit + 257;
  const unsigned distanceCodes = hdist + 1;
  if (lengthCodes > 286 || distanceCodes > 30) return false;

  static const BYTE kOrder[CodeLengthCode::kSymbols] = {16, 17, 18, 0, 8,  7, 9,  6, 10, 5,
                                                        11, 4,  12, 3, 13, 2, 14, 1, 15};
  BYTE codeLengths[CodeLengthCode::kSymbols] = {};
  // hclen is at most 15, so at most 19 lengths are read, as many as kOrder has. Those not sent
  // stay 0.
  for (unsigned i = 0; i < hclen + 4; ++i) {
    if (!bits.Take(3, value)) return false;
    codeLengths[kOrder[i]] = static_cast<BYTE>(value);
  }
  if (!IsComplete(codeLengths, CodeLengthCode::kSymbols)) return false;
  const CodeLengthCode code(codeLengths);

  // Both codes share one array because a repeat may run from the literal/length lengths into the
  // distance lengths.
  BYTE lengths[286 + 30] = {};
  const unsigned total = lengthCodes + distanceCodes;
  for (unsigned i = 0; i < total;) {
    const int symbol = code.Decode(bits);
    if (symbol < 0) return false;
    if (symbol < 16) {
      lengths[i++] = static_cast<BYTE>(symbol);
      continue;
    }
    unsigned repeat = 0;
    BYTE repeated = 0;
    if (symbol == 16) {
      if (i == 0 || !bits.Take(2, repeat)) return false;
      repeated = lengths[i - 1];
      repeat += 3;
    } else if (symbol == 17) {
      if (!bits.Take(3, repeat)) return false;
      repeat += 3;
    } else {
      if (!bits.Take(7, repeat)) return false;
      repeat += 11;
    }
    // Keeps the writes inside the array: symbol 18 alone can ask for up to 127 + 11 = 138 lengths.
    if (repeat > total - i) return false;
    while (repeat-- > 0) lengths[i++] = repeated;
  }
  return lengths[256] != 0 && IsComplete(lengths, lengthCodes) && IsComplete(lengths + lengthCodes, distanceCodes);
}

}  // namespace qk_zp

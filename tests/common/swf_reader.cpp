/*
 * Walks over the bytes of a movie and splits them into header fields, tags and action records.
 * Whole-byte reads go through a bounds-checked take that moves the byte position, while bit fields
 * count their bits from that position without moving it. EndBits therefore has to come between bit
 * fields and the next whole-byte read. ReadSwf inflates a compressed body first and then reads
 * both forms in the same way.
 */
#include "tests/common/swf_reader.h"

#include <zlib.h>

#include <stdexcept>

namespace corvane_test {

unsigned SwfReader::U8() { return static_cast<unsigned char>(Take(1)[0]); }

unsigned SwfReader::U16() { return U8() | U8() << 8; }

std::uint32_t SwfReader::U32() { return U16() | static_cast<std::uint32_t>(U16()) << 16; }

std::string SwfReader::Take(std::size_t count) {
  // Checked before the position moves, so a failed read leaves the reader where it was.
  if (m_nAt + count > m_bytes.size()) throw std::out_of_range("read past the end");
  std::string part = m_bytes.substr(m_nAt, count);
  m_nAt += count;
  return part;
}

std::string SwfReader::String() {
  const std::size_t end = m_bytes.find('\0', m_nAt);
  if (end == std::string::npos) throw std::out_of_range("a string without its NUL");
  std::string text = m_bytes.substr(m_nAt, end - m_nAt);
  m_nAt = end + 1;
  return text;
}

std::uint32_t SwfReader::Bits(int count) {
  std::uint32_t value = 0;
  for (int i = 0; i < count; ++i, ++m_nBit) {
    // With ten bits read, the next is in the second byte, shifted down by 5. Past the end, at()
    // throws the same exception type as Take.
    const auto byte = static_cast<unsigned char>(m_bytes.at(m_nAt + m_nBit / 8));
    value = value << 1 | ((byte >> (7 - m_nBit % 8)) & 1);
  }
  return value;
}

int SwfReader::SignedBits(int count) {
  const std::uint32_t value = Bits(count);
  // Two's complement: five bits 11101 are 29, and 29 - 32 gives -3. The 64-bit one keeps the shift
  // defined for a count of 32, and a count of 0 gives 0.
  return count > 0 && (value >> (count - 1)) != 0 ? static_cast<int>(value - (std::uint64_t{1} << count))
                                                  : static_cast<int>(value);
}

void SwfReader::EndBits() {
  // Rounds up to whole bytes: 65 bits take nine.
  m_nAt += (m_nBit + 7) / 8;
  m_nBit = 0;
}

SwfTag SwfReader::NextTag() {
  const unsigned header = U16();
  SwfTag tag;
  // The upper ten bits are the code, the lower six the length: 0x0243 is code 9 with three bytes.
  // A length of 0x3F means that the real one follows in 32 bits.
  tag.code = static_cast<int>(header >> 6);
  std::size_t length = header & 0x3F;
  if (length == 0x3F) length = U32();
  tag.body = Take(length);
  return tag;
}

namespace {

std::string Inflate(const std::string& packed) {
  std::string out;
  z_stream z{};
  if (inflateInit(&z) != Z_OK) throw std::runtime_error("inflateInit");
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
  z.avail_in = static_cast<uInt>(packed.size());
  char buffer[16384];
  int status = Z_OK;
  while (status == Z_OK) {
    z.next_out = reinterpret_cast<Bytef*>(buffer);
    z.avail_out = sizeof buffer;
    status = inflate(&z, Z_NO_FLUSH);
    out.append(buffer, sizeof buffer - z.avail_out);
  }
  inflateEnd(&z);
  // Input that runs out or is damaged ends the loop with another status, and is reported like any
  // other cut record.
  if (status != Z_STREAM_END) throw std::out_of_range("a compressed body cut short");
  return out;
}

}  // namespace

SwfHeader ReadSwf(const std::string& bytes) {
  SwfReader file(bytes);
  SwfHeader h;
  h.signature = file.Take(3);
  h.version = static_cast<int>(file.U8());
  h.length = file.U32();
  // The first eight bytes are never compressed, and the length in the header counts them too,
  // hence the 8 added below.
  const std::string rest = bytes.substr(8);
  const std::string body = h.signature == "CWS" ? Inflate(rest) : rest;
  h.fileSize = 8 + body.size();
  SwfReader in(body);
  const int bits = static_cast<int>(in.Bits(5));
  h.xMin = in.SignedBits(bits);
  h.xMax = in.SignedBits(bits);
  h.yMin = in.SignedBits(bits);
  h.yMax = in.SignedBits(bits);
  in.EndBits();
  // Fixed point with eight fraction bits: 0x1800 is 24 frames a second.
  h.frameRate = in.U16() / 256.0;
  h.frames = static_cast<int>(in.U16());
  while (!in.AtEnd()) {
    try {
      h.tags.push_back(in.NextTag());
    } catch (const std::out_of_range&) {
      h.cutShort = true;
      break;
    }
    // Code 0 is the End tag. Whatever follows it is not read, only noted in bytesAfterEnd.
    if (h.tags.back().code == 0) break;
  }
  h.bytesAfterEnd = !h.cutShort && !in.AtEnd();
  return h;
}

std::vector<int> TagCodes(const std::vector<SwfTag>& tags) {
  std::vector<int> codes;
  for (const SwfTag& tag : tags) codes.push_back(tag.code);
  return codes;
}

std::vector<SwfAction> ReadSwfActions(const std::string& bytes) {
  SwfReader in(bytes);
  std::vector<SwfAction> actions;
  while (!in.AtEnd()) {
    SwfAction a;
    a.code = in.U8();
    // Only codes from 0x80 up carry a length and a body; lower ones are a single byte.
    if (a.code >= 0x80) a.body = in.Take(in.U16());
    a.end = in.At();
    actions.push_back(a);
  }
  return actions;
}

}  // namespace corvane_test

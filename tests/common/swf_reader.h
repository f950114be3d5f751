#pragma once
// A reader of SWF files of the tests' own, to read back what our writer and
// the movie bridge write: the header, the tags in their order, the action
// records. It throws std::out_of_range where a header or a record is cut
// short, so that a test sees a bad file as a failure rather than as
// garbage; a movie's tags that end in a cut one are read up to it.

#include <cstdint>
#include <string>
#include <vector>

namespace corvane_test {

struct SwfTag {
  int code = -1;
  std::string body;
};

class SwfReader {
 public:
  explicit SwfReader(std::string bytes) : m_bytes(std::move(bytes)) {}
  bool AtEnd() const { return m_nAt >= m_bytes.size(); }
  std::size_t At() const { return m_nAt; }
  unsigned U8();
  unsigned U16();
  std::uint32_t U32();
  std::string Take(std::size_t count);
  // A NUL-terminated string.
  std::string String();
  // Bit fields, most significant bit first, from the current byte on.
  std::uint32_t Bits(int count);
  int SignedBits(int count);
  // To the next whole byte after bit fields.
  void EndBits();
  SwfTag NextTag();

 private:
  std::string m_bytes;
  std::size_t m_nAt = 0;
  int m_nBit = 0;
};

struct SwfHeader {
  std::string signature;
  int version = 0;
  std::uint32_t length = 0;  // as the header says
  std::size_t fileSize = 0;  // the length it has, inflated
  int xMin = 0, xMax = 0, yMin = 0, yMax = 0;
  double frameRate = 0;
  int frames = 0;
  std::vector<SwfTag> tags;  // End included
  bool bytesAfterEnd = false;
  bool cutShort = false;  // the last tag runs past the end
};

// A whole movie, "FWS" or "CWS".
SwfHeader ReadSwf(const std::string& bytes);
std::vector<int> TagCodes(const std::vector<SwfTag>& tags);

struct SwfAction {
  unsigned code = 0;
  std::string body;
  std::size_t end = 0;  // where the next action starts
};

std::vector<SwfAction> ReadSwfActions(const std::string& bytes);

}  // namespace corvane_test

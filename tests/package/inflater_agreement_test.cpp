// The two decompressors against each other: every stream here is extracted
// through the whole reader once with zlib and once with ISA-L, and the
// outcomes must be the same: the code raised, the result, what Close(false)
// then says, and every byte of the file left behind. The streams are valid
// ones of every block type, the same cut short, damaged bit by bit, with
// stated sizes that disagree with the data, hand-made headers that break
// the format's rules, and random bytes.

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "package/entry_inflater.h"
#include "tests/common/raw_deflate.h"
#include "tests/package/zip_test_support.h"

namespace corvane_test {
namespace {

using qk_zp::InflaterKind;

struct Outcome {
  int nCode = kNoException;
  bool bResult = false;
  int nCloseCode = kNoException;
  bool bFile = false;
  std::string file;
  bool operator==(const Outcome&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Outcome& o) {
  return os << "code " << o.nCode << ", result " << o.bResult << ", close code " << o.nCloseCode << ", "
            << (o.bFile ? std::to_string(o.file.size()) + " bytes written" : std::string("no file"));
}

// The process-wide decompressor for the lifetime of the object.
class InflaterSwitch {
 public:
  explicit InflaterSwitch(InflaterKind kind) : m_previous(qk_zp::GetEntryInflaterKind()) {
    qk_zp::SetEntryInflaterKind(kind);
  }
  ~InflaterSwitch() { qk_zp::SetEntryInflaterKind(m_previous); }

 private:
  InflaterKind m_previous;
};

// One deflated entry whose data is `stream` and which says it holds
// `content` (its size and CRC-32).
Outcome ExtractWith(InflaterKind kind, const std::string& stream, const std::string& content) {
  InflaterSwitch use(kind);
  TempDir dir;
  ArchiveOnDisk archive(dir);
  ZipWriter zip;
  zip.Add("s.bin", content).rawData = stream;
  Outcome o;
  if (archive.Open(zip) != kNoException) {
    ADD_FAILURE() << "the fixture does not open";
    return o;
  }
  o.nCode = archive.Extract(0, &o.bResult);
  o.nCloseCode = RaisedCode([&] { archive.zip.Close(false); });
  const auto file = archive.Out() / "s.bin";
  o.bFile = std::filesystem::exists(file);
  if (o.bFile) o.file = ReadFileBytes(file);
  return o;
}

struct StreamCase {
  std::string name;
  std::string stream;
  std::string content;
};

// The one known difference: zlib refuses a block whose Huffman code is
// incomplete or over-subscribed as soon as it reads the block's header;
// ISA-L decodes with such a code until a symbol it cannot decode, or to the
// end. Both fail such an entry, in different ways (kCodeDataError or
// kCodeBufferError, or false).
bool IsBadCodeSet(const std::string& zlibMessage) {
  return zlibMessage == "invalid code lengths set" || zlibMessage == "invalid literal/lengths set" ||
         zlibMessage == "invalid distances set" || zlibMessage == "invalid code -- missing end-of-block";
}

bool Failed(const Outcome& o) { return o.nCode != kNoException || !o.bResult; }

void ExpectAgreement(const std::vector<StreamCase>& cases) {
  for (const StreamCase& c : cases) {
    const Outcome zlib = ExtractWith(InflaterKind::kZlib, c.stream, c.content);
    const Outcome isal = ExtractWith(InflaterKind::kIsal, c.stream, c.content);
    const std::string trace = c.name + " (stream of " + std::to_string(c.stream.size()) + " bytes, stated " +
                              std::to_string(c.content.size()) + ")";
    if (zlib != isal && IsBadCodeSet(ZlibMessage(c.stream))) {
      EXPECT_TRUE(Failed(zlib) && Failed(isal)) << trace << ": zlib " << zlib << "; ISA-L " << isal;
      continue;
    }
    EXPECT_EQ(zlib, isal) << trace;
  }
}

std::string Text(std::size_t size, unsigned seed) {
  static const char* const kWords[] = {"movie ", "frame ", "the ", "flash ", "page ", "settings ", "of ", "a "};
  std::mt19937 rng(seed);
  std::string s;
  while (s.size() < size) s += kWords[rng() % 8];
  s.resize(size);
  return s;
}

std::string Random(std::size_t size, unsigned seed) {
  std::mt19937 rng(seed);
  std::string s(size, '\0');
  for (char& c : s) c = static_cast<char>(rng());
  return s;
}

// BFINAL 1 with BTYPE 11, a block type that does not exist.
const std::string kReservedBlock("\x07", 1);

struct Content {
  const char* szName;
  std::string data;
};

std::vector<Content> Contents() {
  return {{"empty", ""},
          {"one", "a"},
          {"text", Text(3000, 1)},
          {"buffer", Text(65535, 2)},
          {"bufferPlusOne", Text(65536, 3)},
          {"threeBuffers", Text(3 * 65535, 4)},
          {"random", Random(70000, 5)},
          {"zeros", std::string(300000, '\0')}};
}

struct Strategy {
  const char* szName;
  int nLevel;
  int nStrategy;
};

const Strategy kStrategies[] = {{"stored", 0, Z_DEFAULT_STRATEGY},
                                {"fast", 1, Z_DEFAULT_STRATEGY},
                                {"default", 6, Z_DEFAULT_STRATEGY},
                                {"best", 9, Z_DEFAULT_STRATEGY},
                                {"fixed", 6, Z_FIXED},
                                {"huffman", 6, Z_HUFFMAN_ONLY},
                                {"rle", 6, Z_RLE}};

TEST(InflaterAgreement, ValidStreamsOfEveryKind) {
  if (!qk_zp::IsInflaterAvailable(InflaterKind::kIsal)) GTEST_SKIP() << "this build has zlib only";
  std::vector<StreamCase> cases;
  for (const Content& content : Contents()) {
    for (const Strategy& s : kStrategies)
      cases.push_back({std::string(content.szName) + "/" + s.szName, RawDeflate(content.data, s.nLevel, s.nStrategy),
                       content.data});
  }
  ExpectAgreement(cases);
}

TEST(InflaterAgreement, StatedSizesThatDisagreeWithTheData) {
  if (!qk_zp::IsInflaterAvailable(InflaterKind::kIsal)) GTEST_SKIP() << "this build has zlib only";
  std::vector<StreamCase> cases;
  for (const Content& content : Contents()) {
    for (const Strategy& s : kStrategies) {
      const std::string stream = RawDeflate(content.data, s.nLevel, s.nStrategy);
      const std::string name = std::string(content.szName) + "/" + s.szName;
      // Shorter than the data, with the CRC-32 of what it states: the
      // reader stops at the stated size, exactly at a buffer's end or not.
      for (std::size_t k : {std::size_t{0}, std::size_t{1}, std::size_t{65534}, std::size_t{65535}, std::size_t{65536},
                            std::size_t{131070}, content.data.size() - 1}) {
        if (k < content.data.size())
          cases.push_back({name + " stated " + std::to_string(k), stream, content.data.substr(0, k)});
      }
      cases.push_back({name + " stated longer", stream, content.data + "x"});
      cases.push_back({name + " stated much longer", stream, content.data + std::string(70000, 'y')});
      // Bytes after the end of the stream.
      cases.push_back({name + " trailing bytes", stream + std::string(20000, '\x5a'), content.data});
    }
  }
  ExpectAgreement(cases);
}

TEST(InflaterAgreement, StreamsCutShort) {
  if (!qk_zp::IsInflaterAvailable(InflaterKind::kIsal)) GTEST_SKIP() << "this build has zlib only";
  std::vector<StreamCase> cases;
  for (const Content& content : Contents()) {
    for (const Strategy& s : kStrategies) {
      const std::string stream = RawDeflate(content.data, s.nLevel, s.nStrategy);
      std::vector<std::size_t> cuts;
      for (std::size_t i = 0; i < 6; ++i) cuts.push_back(stream.size() * i / 6);
      for (std::size_t back = 1; back <= 3; ++back) cuts.push_back(stream.size() > back ? stream.size() - back : 0);
      if (stream.size() > 16385) cuts.push_back(16385);
      for (std::size_t cut : cuts)
        cases.push_back({std::string(content.szName) + "/" + s.szName + " cut at " + std::to_string(cut),
                         stream.substr(0, cut), content.data});
    }
  }
  ExpectAgreement(cases);
}

TEST(InflaterAgreement, StreamsDamagedBitByBit) {
  if (!qk_zp::IsInflaterAvailable(InflaterKind::kIsal)) GTEST_SKIP() << "this build has zlib only";
  std::vector<StreamCase> cases;
  const std::string text = Text(5000, 7);
  const struct {
    const char* szName;
    std::string stream;
    std::size_t nHeaderBytes;  // the block header and the first codes
  } bases[] = {{"dynamic", RawDeflate(text, 9, Z_DEFAULT_STRATEGY), 40},
               {"fixed", RawDeflate(text, 6, Z_FIXED), 12},
               {"stored", RawDeflate(text.substr(0, 300), 0, Z_DEFAULT_STRATEGY), 6}};
  std::mt19937 rng(11);
  for (const auto& base : bases) {
    // Every bit of the block header and the first codes, then bits anywhere.
    std::vector<std::size_t> bits;
    for (std::size_t bit = 0; bit < std::min<std::size_t>(base.stream.size(), base.nHeaderBytes) * 8; ++bit)
      bits.push_back(bit);
    for (int i = 0; i < 40; ++i) bits.push_back(rng() % (base.stream.size() * 8));
    for (std::size_t bit : bits) {
      std::string damaged = base.stream;
      damaged[bit / 8] = static_cast<char>(damaged[bit / 8] ^ (1 << (bit % 8)));
      cases.push_back({std::string(base.szName) + " bit " + std::to_string(bit), damaged, text});
    }
  }
  ExpectAgreement(cases);
}

// A short stream with a match that reaches back before its start (found by
// fuzzing): ISA-L reports the damage with its input count run below zero.
TEST(InflaterAgreement, ADistanceTooFarBackInAShortStream) {
  if (!qk_zp::IsInflaterAvailable(InflaterKind::kIsal)) GTEST_SKIP() << "this build has zlib only";
  const std::string stream(
      "\xb3\x09\x88\x08\x4e\x2d\x29\xc9\xcc\x4b\x2f\xb6\xb3\xf1\x28\xc9\xcd\xf1\x4b\xcc"
      "\x4d\x4b\x39\xcc\x4b\x49\xad\xd0\xcb\x00\x72\x6d\xf4\xe1\x82\x36\xfa\x48\x6a\x01",
      40);
  ASSERT_EQ(ZlibMessage(stream), "invalid distance too far back");
  ExpectAgreement({{"too far back", stream, Text(56, 31)}});
  // The reader's own outcome, with ISA-L as with zlib: damaged data.
  EXPECT_EQ(ExtractWith(InflaterKind::kIsal, stream, Text(56, 31)).nCode, qk_zp::kCodeDataError);
}

// ISA-L buffers up to eight bytes of input; at the end of a stream it gives
// back what it did not use, more than the last call passed it when that
// call had only the stream's last few bytes (a tail just past a 16384-byte
// chunk of the reader's input).
TEST(InflaterAgreement, StreamsEndingJustPastAnInputChunk) {
  if (!qk_zp::IsInflaterAvailable(InflaterKind::kIsal)) GTEST_SKIP() << "this build has zlib only";
  // Sixteen letters at random deflate to about half their size, so that
  // each added byte lengthens the stream by a byte at most.
  std::string letters = Random(40000, 29);
  for (char& c : letters) c = static_cast<char>('a' + (static_cast<unsigned char>(c) & 15));
  std::vector<StreamCase> cases;
  std::set<std::size_t> tails;
  for (std::size_t size = 20000; size < letters.size() && tails.size() < 7; ++size) {
    const std::string stream = RawDeflate(letters.substr(0, size), 6, Z_DEFAULT_STRATEGY);
    const std::size_t tail = stream.size() - 16384;
    if (stream.size() < 16384 + 1) {
      size += (16384 - stream.size()) / 2;  // far below: close in
      continue;
    }
    if (tail > 7) break;
    if (tails.insert(tail).second)
      cases.push_back({"tail of " + std::to_string(tail), stream, letters.substr(0, size)});
  }
  EXPECT_EQ(tails.size(), 7u);
  ExpectAgreement(cases);
}

// Good data up to a point, then a block of the reserved type 3: the damage
// stands at a known place in the output, around the reader's buffers and
// the stated size. Text keeps the damage within the first 128 KiB of
// compressed data, where zlib takes over at the damage; random letters put
// it beyond, where ISA-L's answers follow zlib's by themselves.
struct DamagePlace {
  std::size_t nAt;                  // bytes of good data before the damage
  std::vector<std::size_t> stated;  // the sizes the entry states
};

std::vector<StreamCase> DamagedStreams(const std::string& data, const std::vector<DamagePlace>& places,
                                       const std::string& what) {
  std::vector<StreamCase> cases;
  for (const DamagePlace& place : places) {
    z_stream s{};
    EXPECT_EQ(deflateInit2(&s, 6, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY), Z_OK);
    std::string stream(deflateBound(&s, place.nAt) + 64, '\0');
    s.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    s.avail_in = static_cast<uInt>(place.nAt);
    s.next_out = reinterpret_cast<Bytef*>(stream.data());
    s.avail_out = static_cast<uInt>(stream.size());
    EXPECT_EQ(deflate(&s, Z_FULL_FLUSH), Z_OK);
    stream.resize(s.total_out);
    deflateEnd(&s);
    stream += kReservedBlock;
    for (std::size_t stated : place.stated)
      cases.push_back({what + " damaged after " + std::to_string(place.nAt) + ", stated " + std::to_string(stated),
                       stream, data.substr(0, stated)});
  }
  return cases;
}

TEST(InflaterAgreement, DamageAtAKnownPlace) {
  if (!qk_zp::IsInflaterAvailable(InflaterKind::kIsal)) GTEST_SKIP() << "this build has zlib only";
  std::vector<DamagePlace> early;
  for (std::size_t at : {std::size_t{1}, std::size_t{1000}, std::size_t{65534}, std::size_t{65535}, std::size_t{65536},
                         std::size_t{66535}, std::size_t{131070}, std::size_t{140000}})
    early.push_back({at, {at, at + 1, at + 5000, 65535, 131070, 200000}});
  ExpectAgreement(DamagedStreams(Text(200000, 17), early, "text"));

  std::string letters = Random(600000, 37);
  for (char& c : letters) c = static_cast<char>('a' + (static_cast<unsigned char>(c) & 15));
  std::vector<DamagePlace> late;
  for (std::size_t at : {std::size_t{65535 * 5 - 1}, std::size_t{65535 * 5}, std::size_t{65535 * 5 + 1},
                         std::size_t{65535 * 5 + 300}, std::size_t{400000}})
    late.push_back({at, {at, at + 1, at + 5000, 65535 * 5, 65535 * 6, 600000}});
  ExpectAgreement(DamagedStreams(letters, late, "letters"));
}

TEST(InflaterAgreement, RandomBytes) {
  if (!qk_zp::IsInflaterAvailable(InflaterKind::kIsal)) GTEST_SKIP() << "this build has zlib only";
  std::vector<StreamCase> cases;
  std::mt19937 rng(13);
  for (int i = 0; i < 400; ++i) {
    const std::string stream = Random(1 + rng() % 300, rng());
    cases.push_back({"random " + std::to_string(i), stream, Text(rng() % 2000, i)});
  }
  ExpectAgreement(cases);
}

}  // namespace
}  // namespace corvane_test

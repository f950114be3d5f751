// The SWF writer, read back by a reader of the test's own: the header
// (signature, version, length, stage, frame rate and count), the tags in
// their order with the frames of movie clips, and the action records with
// their branches; and what it refuses.

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/swf/swf_movie.h"

namespace {

struct Tag {
  int code = -1;
  std::string body;
};

// Reads what the writer writes, and checks as it goes.
class Reader {
 public:
  explicit Reader(std::string bytes) : m_bytes(std::move(bytes)) {}
  bool AtEnd() const { return m_nAt >= m_bytes.size(); }
  std::size_t At() const { return m_nAt; }
  unsigned U8() { return static_cast<unsigned char>(Take(1)[0]); }
  unsigned U16() { return U8() | U8() << 8; }
  std::uint32_t U32() { return U16() | static_cast<std::uint32_t>(U16()) << 16; }
  std::string Take(std::size_t count) {
    if (m_nAt + count > m_bytes.size()) throw std::out_of_range("read past the end");
    std::string part = m_bytes.substr(m_nAt, count);
    m_nAt += count;
    return part;
  }
  std::string String() {
    const std::size_t end = m_bytes.find('\0', m_nAt);
    if (end == std::string::npos) throw std::out_of_range("a string without its NUL");
    std::string text = m_bytes.substr(m_nAt, end - m_nAt);
    m_nAt = end + 1;
    return text;
  }
  // Bit fields, most significant bit first, from the current byte on.
  std::uint32_t Bits(int count) {
    std::uint32_t value = 0;
    for (int i = 0; i < count; ++i, ++m_nBit) {
      const auto byte = static_cast<unsigned char>(m_bytes.at(m_nAt + m_nBit / 8));
      value = value << 1 | ((byte >> (7 - m_nBit % 8)) & 1);
    }
    return value;
  }
  int SignedBits(int count) {
    const std::uint32_t value = Bits(count);
    return count > 0 && (value >> (count - 1)) != 0 ? static_cast<int>(value - (std::uint64_t{1} << count))
                                                    : static_cast<int>(value);
  }
  void EndBits() {
    m_nAt += (m_nBit + 7) / 8;
    m_nBit = 0;
  }
  Tag NextTag() {
    const unsigned header = U16();
    Tag tag;
    tag.code = static_cast<int>(header >> 6);
    std::size_t length = header & 0x3F;
    if (length == 0x3F) length = U32();
    tag.body = Take(length);
    return tag;
  }

 private:
  std::string m_bytes;
  std::size_t m_nAt = 0;
  int m_nBit = 0;
};

struct Header {
  std::string signature;
  int version = 0;
  std::uint32_t length = 0;
  int xMin = 0, xMax = 0, yMin = 0, yMax = 0;
  double frameRate = 0;
  int frames = 0;
  std::vector<Tag> tags;  // End included
};

std::string Inflate(const std::string& packed, std::size_t size) {
  std::string out(size, '\0');
  uLongf got = static_cast<uLongf>(size);
  EXPECT_EQ(uncompress(reinterpret_cast<Bytef*>(out.data()), &got, reinterpret_cast<const Bytef*>(packed.data()),
                       static_cast<uLong>(packed.size())),
            Z_OK);
  out.resize(got);
  return out;
}

std::vector<Tag> ReadTags(Reader& in) {
  std::vector<Tag> tags;
  while (!in.AtEnd()) {
    tags.push_back(in.NextTag());
    if (tags.back().code == swf::kTagEnd) break;
  }
  EXPECT_TRUE(in.AtEnd()) << "bytes after the End tag";
  return tags;
}

Header ReadMovie(const std::string& bytes) {
  Reader file(bytes);
  Header h;
  h.signature = file.Take(3);
  h.version = static_cast<int>(file.U8());
  h.length = file.U32();
  const std::string rest = bytes.substr(8);
  Reader in(h.signature == "CWS" ? Inflate(rest, h.length - 8) : rest);
  EXPECT_EQ(8 + (h.signature == "CWS" ? Inflate(rest, h.length - 8).size() : rest.size()), h.length);
  const int bits = static_cast<int>(in.Bits(5));
  h.xMin = in.SignedBits(bits);
  h.xMax = in.SignedBits(bits);
  h.yMin = in.SignedBits(bits);
  h.yMax = in.SignedBits(bits);
  in.EndBits();
  h.frameRate = in.U16() / 256.0;
  h.frames = static_cast<int>(in.U16());
  h.tags = ReadTags(in);
  return h;
}

std::vector<int> Codes(const std::vector<Tag>& tags) {
  std::vector<int> codes;
  for (const Tag& tag : tags) codes.push_back(tag.code);
  return codes;
}

struct Action {
  unsigned code = 0;
  std::string body;
  std::size_t end = 0;  // where the next action starts
};

std::vector<Action> ReadActions(const std::string& bytes) {
  Reader in(bytes);
  std::vector<Action> actions;
  while (!in.AtEnd()) {
    Action a;
    a.code = in.U8();
    if (a.code >= 0x80) a.body = in.Take(in.U16());
    a.end = in.At();
    actions.push_back(a);
  }
  return actions;
}

int BranchOffset(const Action& a) {
  return static_cast<std::int16_t>(static_cast<unsigned char>(a.body[0]) | static_cast<unsigned char>(a.body[1]) << 8);
}

TEST(SwfWriter, HeaderOfEveryVersionFromFourToTen) {
  for (int version = 4; version <= 10; ++version) {
    swf::Movie movie(version, 240, 180);
    movie.FrameRate(12.5);
    movie.Background(0x010203);
    movie.ShowFrame().ShowFrame();
    movie.Do(swf::Actions().Stop());  // a third frame, not ended by the movie itself
    const Header h = ReadMovie(movie.Bytes());
    EXPECT_EQ(h.signature, "FWS");
    EXPECT_EQ(h.version, version);
    EXPECT_EQ(h.xMin, 0);
    EXPECT_EQ(h.xMax, 240 * 20);
    EXPECT_EQ(h.yMin, 0);
    EXPECT_EQ(h.yMax, 180 * 20);
    EXPECT_EQ(h.frameRate, 12.5);
    EXPECT_EQ(h.frames, 3);
    EXPECT_EQ(Codes(h.tags), (std::vector<int>{9, 1, 1, 12, 1, 0})) << "SWF " << version;
    EXPECT_EQ(h.tags[0].body, std::string("\1\2\3", 3));
  }
}

TEST(SwfWriter, CompressedMovieReadsAsTheSameTags) {
  swf::Movie plain(8, 100, 100);
  swf::Movie packed(8, 100, 100);
  for (swf::Movie* movie : {&plain, &packed}) {
    movie->FileAttributes(0);
    movie->Label("start");
    movie->Do(swf::Actions().SetVariable("answer", 42));
    movie->ShowFrame();
  }
  packed.Compressed();
  const Header a = ReadMovie(plain.Bytes());
  const Header b = ReadMovie(packed.Bytes());
  EXPECT_EQ(b.signature, "CWS");
  EXPECT_EQ(b.length, a.length);
  ASSERT_EQ(Codes(b.tags), Codes(a.tags));
  EXPECT_EQ(Codes(a.tags), (std::vector<int>{69, 43, 12, 1, 0}));  // FileAttributes first
  for (std::size_t i = 0; i < a.tags.size(); ++i) EXPECT_EQ(a.tags[i].body, b.tags[i].body);
}

// A movie as the page tests of the Flash control's scripting use them: a
// counter drawn per frame, labels, a named clip with frames of its own that
// stops at its second, and FSCommands.
TEST(SwfWriter, ClipsLabelsAndPlacementsStandWhereTheyWereWritten) {
  swf::Movie movie(6, 200, 100);
  const swf::CharacterId bar = movie.DefineRectangle(0xFF0000, 10, 20);
  swf::Timeline clip;
  clip.Place(1, bar, {0, 0}).ShowFrame();
  clip.Do(swf::Actions().Stop().FsCommand("clip", "stopped")).ShowFrame();
  const swf::CharacterId counter = movie.DefineSprite(clip);
  movie.Place(1, counter, {5, 5}, "counter");
  for (int frame = 0; frame < 3; ++frame) {
    movie.Label("frame" + std::to_string(frame));
    movie.Place(10 + frame, bar, {20.0 + 12 * frame, 50});  // one more bar each frame
    movie.ShowFrame();
  }
  movie.Remove(10).ShowFrame();
  const Header h = ReadMovie(movie.Bytes());
  EXPECT_EQ(h.frames, 4);
  EXPECT_EQ(Codes(h.tags), (std::vector<int>{2, 39, 26, 43, 26, 1, 43, 26, 1, 43, 26, 1, 28, 1, 0}));

  // DefineShape: id 1. DefineSprite: id 2, two frames, its own tags.
  EXPECT_EQ(Reader(h.tags[0].body).U16(), 1u);
  Reader sprite(h.tags[1].body);
  EXPECT_EQ(sprite.U16(), 2u);
  EXPECT_EQ(sprite.U16(), 2u);
  std::vector<Tag> clipTags;
  while (!sprite.AtEnd()) clipTags.push_back(sprite.NextTag());
  EXPECT_EQ(Codes(clipTags), (std::vector<int>{26, 1, 12, 1, 0}));
  const std::vector<Action> clipActions = ReadActions(clipTags[2].body);
  ASSERT_EQ(clipActions.size(), 3u);  // Stop, GetUrl, End
  EXPECT_EQ(clipActions[0].code, 0x07u);
  EXPECT_EQ(clipActions[1].code, 0x83u);
  EXPECT_EQ(clipActions[1].body, std::string("FSCommand:clip\0stopped\0", 23));
  EXPECT_EQ(clipActions[2].code, 0x00u);

  // PlaceObject2 of the clip: character and matrix and name, at depth 1,
  // moved by (100, 100) twips.
  Reader place(h.tags[2].body);
  EXPECT_EQ(place.U8(), 0x26u);
  EXPECT_EQ(place.U16(), 1u);
  EXPECT_EQ(place.U16(), 2u);
  EXPECT_EQ(place.Bits(2), 0u);  // no scale, no rotation
  const int bits = static_cast<int>(place.Bits(5));
  EXPECT_EQ(place.SignedBits(bits), 100);
  EXPECT_EQ(place.SignedBits(bits), 100);
  place.EndBits();
  EXPECT_EQ(place.String(), "counter");
  EXPECT_TRUE(place.AtEnd());

  EXPECT_EQ(Reader(h.tags[3].body).String(), "frame0");
  EXPECT_EQ(Reader(h.tags[9].body).String(), "frame2");
  EXPECT_EQ(Reader(h.tags[12].body).U16(), 10u);  // RemoveObject2 at depth 10
}

// A counter that the movie draws: a text field in a font of the machine
// that shows a variable of the timeline it is placed in.
TEST(SwfWriter, TextFieldShowsAVariableInAFontOfTheMachine) {
  swf::Movie movie(5, 200, 100);
  const swf::CharacterId font = movie.DefineDeviceFont("_sans");
  swf::TextField field;
  field.width = 150;
  field.height = 30;
  field.variable = "shown";
  field.text = "-";
  field.font = font;
  field.size = 20;
  field.colour = 0xFFEE00;
  const swf::CharacterId text = movie.DefineTextField(field);
  movie.Place(1, text, {10, 10});
  movie.Do(swf::Actions().SetVariable("shown", "frame 1")).ShowFrame();
  const Header h = ReadMovie(movie.Bytes());
  EXPECT_EQ(Codes(h.tags), (std::vector<int>{48, 37, 26, 12, 1, 0}));

  // DefineFont2: id 1, wide codes, no language, the name, no glyphs.
  EXPECT_EQ(h.tags[0].body, std::string("\1\0\4\0\5_sans\0\0\0\0", 14));

  // DefineEditText: id 2, its bounds, HasText ReadOnly HasTextColor HasFont
  // then NoSelect, font 1 at 400 twips, the colour, the variable, the text.
  Reader edit(h.tags[1].body);
  EXPECT_EQ(edit.U16(), 2u);
  const int bits = static_cast<int>(edit.Bits(5));
  EXPECT_EQ(edit.SignedBits(bits), 0);
  EXPECT_EQ(edit.SignedBits(bits), 150 * 20);
  EXPECT_EQ(edit.SignedBits(bits), 0);
  EXPECT_EQ(edit.SignedBits(bits), 30 * 20);
  edit.EndBits();
  EXPECT_EQ(edit.U8(), 0x8Du);
  EXPECT_EQ(edit.U8(), 0x10u);
  EXPECT_EQ(edit.U16(), 1u);
  EXPECT_EQ(edit.U16(), 400u);
  EXPECT_EQ(edit.Take(4), std::string("\xFF\xEE\x00\xFF", 4));
  EXPECT_EQ(edit.String(), "shown");
  EXPECT_EQ(edit.String(), "-");
  EXPECT_TRUE(edit.AtEnd());

  // Without a font or text, neither is written.
  swf::Movie bare(4, 10, 10);
  bare.DefineTextField(swf::TextField{});
  Reader plain(ReadMovie(bare.Bytes()).tags[0].body);
  plain.Take(2);
  plain.Take(static_cast<std::size_t>((5 + 4 * plain.Bits(5) + 7) / 8));
  EXPECT_EQ(plain.U8(), 0x0Cu);
  EXPECT_EQ(plain.U8(), 0x10u);
  EXPECT_EQ(plain.Take(4), std::string("\0\0\0\xFF", 4));
  EXPECT_EQ(plain.String(), "");
  EXPECT_TRUE(plain.AtEnd());
  EXPECT_THROW(swf::Movie(6, 10, 10).DefineDeviceFont(""), std::invalid_argument);
}

TEST(SwfWriter, ActionsCarryTheirValuesAndResolveTheirBranches) {
  swf::Actions body;
  body.Push({swf::Value::Register(1)}).Return();
  swf::Actions a;
  const swf::Label top = a.NewLabel();
  const swf::Label done = a.NewLabel();
  a.Mark(top);
  a.Push({"s", swf::Value::Float(1.5f), 7, 2.0, true, swf::Value::Null(), swf::Value::Undefined(),
          swf::Value::Constant(3), swf::Value::Constant(300)});
  a.If(done).GotoFrame(4).Jump(top);
  a.Mark(done).DefineFunction2("twice", 2, swf::kSuppressThis, {{1, "x"}}, body).GotoFrame2(true).GoToLabel("end");
  const std::vector<Action> actions = ReadActions(a.Bytes());
  ASSERT_EQ(actions.size(), 9u);
  EXPECT_EQ(actions[0].code, 0x96u);
  EXPECT_EQ(actions[0].body, std::string("\0s\0"                 // string
                                         "\1\0\0\xC0\x3F"        // float 1.5
                                         "\7\7\0\0\0"            // integer 7
                                         "\6\0\0\0\x40\0\0\0\0"  // double 2.0: high word first
                                         "\5\1"                  // true
                                         "\2\3"                  // null, undefined
                                         "\x08\3"                // constant 3
                                         "\x09\x2C\1",           // constant 300
                                         3 + 5 + 5 + 9 + 2 + 2 + 2 + 3));
  // If skips to `done`: past GotoFrame and Jump, 5 bytes each.
  EXPECT_EQ(actions[1].code, 0x9Du);
  EXPECT_EQ(BranchOffset(actions[1]), 5 + 5);
  EXPECT_EQ(actions[2].code, 0x81u);
  EXPECT_EQ(actions[2].body, std::string("\4\0", 2));
  // Jump goes back to the first action.
  EXPECT_EQ(actions[3].code, 0x99u);
  EXPECT_EQ(static_cast<int>(actions[3].end) + BranchOffset(actions[3]), 0);
  // DefineFunction2: name, one parameter, two registers, the flags, x in
  // register 1, and the size of the body that follows it (6 bytes).
  EXPECT_EQ(actions[4].code, 0x8Eu);
  EXPECT_EQ(actions[4].body, std::string("twice\0\1\0\2\2\0\1x\0\6\0", 16));
  EXPECT_EQ(actions[5].code, 0x96u);  // the body: Push register 1, Return
  EXPECT_EQ(actions[5].body, std::string("\4\1", 2));
  EXPECT_EQ(actions[6].code, 0x3Eu);
  EXPECT_EQ(actions[7].code, 0x9Fu);
  EXPECT_EQ(actions[7].body, std::string("\1", 1));  // play, no scene bias
  EXPECT_EQ(actions[8].body, std::string("end\0", 4));
  EXPECT_EQ(a.Version(), 7);
  EXPECT_EQ(a.NewestAction(), "DefineFunction2");
}

TEST(SwfWriter, RefusesWhatTheMovieVersionDoesNotHave) {
  struct Case {
    const char* label;
    int version;
    swf::Actions actions;
    const char* needs;  // empty: accepted
  };
  const Case cases[] = {
      {"strings and floats in SWF 4", 4, swf::Actions().Push({"x", swf::Value::Float(2)}).SetVariable(), ""},
      {"an integer in SWF 4", 4, swf::Actions().SetVariable("x", 2), "needs SWF 5"},
      {"GetMember in SWF 4", 4, swf::Actions().GetMember(), "GetMember needs SWF 5"},
      {"StrictEquals in SWF 5", 5, swf::Actions().StrictEquals(), "StrictEquals needs SWF 6"},
      {"DefineFunction2 in SWF 6", 6, swf::Actions().DefineFunction2("f", 0, 0, {}, {}), "needs SWF 7"},
      {"DefineFunction2 in SWF 7", 7, swf::Actions().DefineFunction2("f", 0, 0, {}, {}), ""},
  };
  for (const Case& c : cases) {
    swf::Movie movie(c.version, 10, 10);
    swf::Timeline clip;
    clip.Do(c.actions);  // in a clip: what it needs counts for the movie
    movie.DefineSprite(clip);
    if (*c.needs == '\0') {
      EXPECT_NO_THROW(movie.Bytes()) << c.label;
      continue;
    }
    try {
      movie.Bytes();
      ADD_FAILURE() << c.label << ": accepted";
    } catch (const std::invalid_argument& e) {
      EXPECT_NE(std::string(e.what()).find(c.needs), std::string::npos) << c.label << ": " << e.what();
    }
  }
  EXPECT_THROW(swf::Movie(5, 10, 10).Compressed().Bytes(), std::invalid_argument);
  EXPECT_THROW(swf::Movie(7, 10, 10).FileAttributes(0).Bytes(), std::invalid_argument);
  swf::Actions unmarked;
  unmarked.Jump(unmarked.NewLabel());
  EXPECT_THROW(unmarked.Bytes(), std::logic_error);
  EXPECT_THROW(swf::Actions().SetTarget(std::string("a\0b", 3)), std::invalid_argument);
}

}  // namespace

// The SWF writer, read back by a reader of the test's own: the header
// (signature, version, length, stage, frame rate and count), the tags in
// their order with the frames of movie clips, and the action records with
// their branches; and what it refuses.

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/common/swf_reader.h"
#include "tools/swf/swf_movie.h"

namespace {

using corvane_test::ReadSwfActions;
using corvane_test::SwfAction;
using corvane_test::SwfHeader;
using corvane_test::SwfReader;
using corvane_test::SwfTag;
using corvane_test::TagCodes;

// The movie, with what every written movie must be: as long as its header
// says, and nothing after its End tag.
SwfHeader ReadMovie(const std::string& bytes) {
  SwfHeader h = corvane_test::ReadSwf(bytes);
  EXPECT_EQ(h.fileSize, h.length);
  EXPECT_FALSE(h.bytesAfterEnd) << "bytes after the End tag";
  EXPECT_FALSE(h.cutShort);
  return h;
}

int BranchOffset(const SwfAction& a) {
  return static_cast<std::int16_t>(static_cast<unsigned char>(a.body[0]) | static_cast<unsigned char>(a.body[1]) << 8);
}

TEST(SwfWriter, HeaderOfEveryVersionFromFourToTen) {
  for (int version = 4; version <= 10; ++version) {
    swf::Movie movie(version, 240, 180);
    movie.FrameRate(12.5);
    movie.Background(0x010203);
    movie.ShowFrame().ShowFrame();
    movie.Do(swf::Actions().Stop());  // a third frame, not ended by the movie itself
    const SwfHeader h = ReadMovie(movie.Bytes());
    EXPECT_EQ(h.signature, "FWS");
    EXPECT_EQ(h.version, version);
    EXPECT_EQ(h.xMin, 0);
    EXPECT_EQ(h.xMax, 240 * 20);
    EXPECT_EQ(h.yMin, 0);
    EXPECT_EQ(h.yMax, 180 * 20);
    EXPECT_EQ(h.frameRate, 12.5);
    EXPECT_EQ(h.frames, 3);
    EXPECT_EQ(TagCodes(h.tags), (std::vector<int>{9, 1, 1, 12, 1, 0})) << "SWF " << version;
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
  const SwfHeader a = ReadMovie(plain.Bytes());
  const SwfHeader b = ReadMovie(packed.Bytes());
  EXPECT_EQ(b.signature, "CWS");
  EXPECT_EQ(b.length, a.length);
  ASSERT_EQ(TagCodes(b.tags), TagCodes(a.tags));
  EXPECT_EQ(TagCodes(a.tags), (std::vector<int>{69, 43, 12, 1, 0}));  // FileAttributes first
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
  const SwfHeader h = ReadMovie(movie.Bytes());
  EXPECT_EQ(h.frames, 4);
  EXPECT_EQ(TagCodes(h.tags), (std::vector<int>{2, 39, 26, 43, 26, 1, 43, 26, 1, 43, 26, 1, 28, 1, 0}));

  // DefineShape: id 1. DefineSprite: id 2, two frames, its own tags.
  EXPECT_EQ(SwfReader(h.tags[0].body).U16(), 1u);
  SwfReader sprite(h.tags[1].body);
  EXPECT_EQ(sprite.U16(), 2u);
  EXPECT_EQ(sprite.U16(), 2u);
  std::vector<SwfTag> clipTags;
  while (!sprite.AtEnd()) clipTags.push_back(sprite.NextTag());
  EXPECT_EQ(TagCodes(clipTags), (std::vector<int>{26, 1, 12, 1, 0}));
  const std::vector<SwfAction> clipActions = ReadSwfActions(clipTags[2].body);
  ASSERT_EQ(clipActions.size(), 3u);  // Stop, GetUrl, End
  EXPECT_EQ(clipActions[0].code, 0x07u);
  EXPECT_EQ(clipActions[1].code, 0x83u);
  EXPECT_EQ(clipActions[1].body, std::string("FSCommand:clip\0stopped\0", 23));
  EXPECT_EQ(clipActions[2].code, 0x00u);

  // PlaceObject2 of the clip: character and matrix and name, at depth 1,
  // moved by (100, 100) twips.
  SwfReader place(h.tags[2].body);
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

  EXPECT_EQ(SwfReader(h.tags[3].body).String(), "frame0");
  EXPECT_EQ(SwfReader(h.tags[9].body).String(), "frame2");
  EXPECT_EQ(SwfReader(h.tags[12].body).U16(), 10u);  // RemoveObject2 at depth 10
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
  const SwfHeader h = ReadMovie(movie.Bytes());
  EXPECT_EQ(TagCodes(h.tags), (std::vector<int>{48, 37, 26, 12, 1, 0}));

  // DefineFont2: id 1, wide codes, no language, the name, no glyphs.
  EXPECT_EQ(h.tags[0].body, std::string("\1\0\4\0\5_sans\0\0\0\0", 14));

  // DefineEditText: id 2, its bounds, HasText ReadOnly HasTextColor HasFont
  // then NoSelect, font 1 at 400 twips, the colour, the variable, the text.
  SwfReader edit(h.tags[1].body);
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
  SwfReader plain(ReadMovie(bare.Bytes()).tags[0].body);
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
  const std::vector<SwfAction> actions = ReadSwfActions(a.Bytes());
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

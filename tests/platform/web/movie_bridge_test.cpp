// The bridge's actions in a package's movie, read back from what the page
// is served: where they stand, what they load, which movies are left as
// they are. The movies are our SWF writer's, cut or changed where a case
// needs a bad one.

#include "platform/web/movie_bridge.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/common/swf_reader.h"
#include "tools/swf/swf_movie.h"

namespace {

using corvane_test::ReadSwf;
using corvane_test::ReadSwfActions;
using corvane_test::SwfAction;
using corvane_test::SwfHeader;
using corvane_test::TagCodes;

constexpr int kDoAction = swf::kTagDoAction;
constexpr int kShowFrame = swf::kTagShowFrame;

// A movie of `frames` frames, each with a rectangle moved and an action of
// its own; labels at the first and last frames.
swf::Movie Frames(int version, int frames) {
  swf::Movie movie(version, 100, 80);
  const swf::CharacterId box = movie.DefineRectangle(0x336699, 10, 10);
  for (int frame = 0; frame < frames; ++frame) {
    if (frame == 0) movie.Label("intro");
    if (frame == frames - 1 && frame > 0) movie.Label("the end, 100%");
    if (frame == 0) {
      movie.Place(1, box, {0, 0});
    } else {
      movie.Move(1, {10.0 * frame, 0});
    }
    movie.Do(swf::Actions().SetVariable("frame", std::to_string(frame))).ShowFrame();
  }
  return movie;
}

// The loads (GetUrl: address, target) of a DoAction's body.
std::vector<std::pair<std::string, std::string>> Loads(const std::string& doAction) {
  std::vector<std::pair<std::string, std::string>> loads;
  for (const SwfAction& action : ReadSwfActions(doAction)) {
    if (action.code != 0x83) continue;
    const std::size_t nul = action.body.find('\0');
    loads.emplace_back(action.body.substr(0, nul), action.body.substr(nul + 1, action.body.size() - nul - 2));
  }
  return loads;
}

// The strings that a DoAction's body pushes.
std::vector<std::string> Pushed(const std::string& doAction) {
  std::vector<std::string> texts;
  for (const SwfAction& action : ReadSwfActions(doAction)) {
    if (action.code != 0x96 || action.body.empty() || action.body[0] != 0) continue;
    texts.push_back(action.body.substr(1, action.body.find('\0', 1) - 1));
  }
  return texts;
}

SwfHeader Bridged(const std::string& movie) {
  const std::optional<std::string> bridged = web::AddMovieBridge(movie);
  EXPECT_TRUE(bridged);
  if (!bridged) return {};
  const SwfHeader h = ReadSwf(*bridged);
  EXPECT_EQ(h.signature, "FWS");
  EXPECT_EQ(h.length, bridged->size()) << "the header's length is the file's";
  EXPECT_FALSE(h.bytesAfterEnd);
  return h;
}

constexpr char kBridge[] = "corvane-ruffle://player/corvane-bridge.swf";

TEST(MovieBridge, LoadsComeFirstInTheFirstFrameAndTheLoopCheckFirstInTheLast) {
  const std::string movie = Frames(6, 3).Bytes();
  const SwfHeader original = ReadSwf(movie);
  const SwfHeader h = Bridged(movie);
  EXPECT_EQ(h.version, 6);
  EXPECT_EQ(h.frames, 3);
  EXPECT_EQ(h.frameRate, original.frameRate);
  EXPECT_EQ(h.xMax, original.xMax);
  // DefineShape, FrameLabel, PlaceObject2, [ours], DoAction, ShowFrame, ...
  // PlaceObject2 (moved), [ours] DoAction ShowFrame in the last frame.
  EXPECT_EQ(TagCodes(h.tags), (std::vector<int>{2, 43, 26, kDoAction, kDoAction, kShowFrame, 26, kDoAction, kShowFrame,
                                                43, 26, kDoAction, kDoAction, kShowFrame, 0}));
  // Every tag of the movie is there as it was, in its order.
  std::vector<std::string> theirs;
  for (const auto& tag : h.tags) theirs.push_back(tag.body);
  theirs.erase(theirs.begin() + 11);
  theirs.erase(theirs.begin() + 3);
  ASSERT_EQ(theirs.size(), original.tags.size());
  for (std::size_t i = 0; i < theirs.size(); ++i) EXPECT_EQ(theirs[i], original.tags[i].body) << "tag " << i;

  // The bridge with the movie's labels, frames counted from 0, then the
  // helper of its version, each unless its level is there.
  const std::string& first = h.tags[3].body;
  EXPECT_EQ(Loads(first),
            (std::vector<std::pair<std::string, std::string>>{
                {std::string(kBridge) + "?labels=0%3Aintro%2C2%3Athe%2520end%252C%2520100%2525", "_level31999"},
                {"corvane-ruffle://player/corvane-helper6.swf", "_level31998"}}));
  const std::vector<std::string> firstPushes = Pushed(first);
  EXPECT_EQ(firstPushes, (std::vector<std::string>{"_level31999", "_level31998", "$corvaneHold", "$corvaneHold"}));
  EXPECT_EQ(Pushed(h.tags[11].body), (std::vector<std::string>{"$corvaneNoLoop"}));
  EXPECT_TRUE(Loads(h.tags[11].body).empty());
}

// The guard and the holds as actions: a level that is there skips its
// load; the hold stops the movie once and is forgotten (Delete2 from SWF
// 5, an empty value in SWF 4).
TEST(MovieBridge, GuardsEachLoadAndHoldsOnce) {
  for (const int version : {4, 5}) {
    const SwfHeader h = Bridged(Frames(version, 2).Bytes());
    const std::vector<SwfAction> actions = ReadSwfActions(h.tags[3].body);
    std::vector<unsigned> codes;
    for (const SwfAction& a : actions) codes.push_back(a.code);
    const std::vector<unsigned> forget =
        version >= 5 ? std::vector<unsigned>{0x96, 0x3B, 0x17} : std::vector<unsigned>{0x96, 0x1D};
    std::vector<unsigned> expected{0x96, 0x1C, 0x9D, 0x83, 0x96, 0x1C, 0x9D, 0x83, 0x96, 0x1C, 0x12, 0x9D, 0x07};
    expected.insert(expected.end(), forget.begin(), forget.end());
    expected.push_back(0);  // the end of the list
    EXPECT_EQ(codes, expected) << "SWF " << version;
    // Each If goes past what it guards: the load, or the stop and the forgetting.
    EXPECT_EQ(
        static_cast<int>(actions[2].end) + static_cast<std::int16_t>(actions[2].body[0] | actions[2].body[1] << 8),
        static_cast<int>(actions[3].end));
    const std::size_t last = actions.size() - 2;
    EXPECT_EQ(
        static_cast<int>(actions[11].end) + static_cast<std::int16_t>(actions[11].body[0] | actions[11].body[1] << 8),
        static_cast<int>(actions[last].end));
  }
}

TEST(MovieBridge, CompressedMovieComesInflatedWithTheSameTags) {
  swf::Movie plain = Frames(8, 4);
  swf::Movie packed = Frames(8, 4);
  plain.FileAttributes(0);
  packed.FileAttributes(0).Compressed();
  const SwfHeader a = Bridged(plain.Bytes());
  const SwfHeader b = Bridged(packed.Bytes());
  ASSERT_EQ(TagCodes(a.tags), TagCodes(b.tags));
  for (std::size_t i = 0; i < a.tags.size(); ++i) EXPECT_EQ(a.tags[i].body, b.tags[i].body);
  // FileAttributes stays first, as a player requires.
  EXPECT_EQ(a.tags[0].code, swf::kTagFileAttributes);
  EXPECT_EQ(Loads(b.tags[4].body).at(1).first, "corvane-ruffle://player/corvane-helper8.swf");
}

TEST(MovieBridge, OneFrameMovieHasBothChecksInOneAction) {
  swf::Movie movie(7, 50, 50);
  movie.ShowFrame();  // nothing but its ShowFrame
  const SwfHeader h = Bridged(movie.Bytes());
  EXPECT_EQ(TagCodes(h.tags), (std::vector<int>{kDoAction, kShowFrame, 0}));
  EXPECT_EQ(Pushed(h.tags[0].body),
            (std::vector<std::string>{"_level31999", "_level31998", "$corvaneHold", "$corvaneHold", "$corvaneNoLoop"}));
  // No labels: the bridge's address has no query.
  EXPECT_EQ(Loads(h.tags[0].body).at(0).first, kBridge);
}

TEST(MovieBridge, HelperIsOfTheNearestVersionMade) {
  const std::pair<int, int> cases[] = {{1, 5}, {4, 5}, {5, 5}, {6, 6}, {7, 7}, {10, 10}, {11, 10}, {255, 10}};
  for (const auto& [version, helper] : cases) {
    EXPECT_EQ(web::HelperVersionFor(version), helper) << version;
    EXPECT_EQ(web::HelperMovieName(version), "corvane-helper" + std::to_string(helper) + ".swf");
  }
  const SwfHeader h = Bridged(Frames(12, 2).Bytes());
  EXPECT_EQ(h.version, 12);
  EXPECT_EQ(Loads(h.tags[3].body).at(1).first, "corvane-ruffle://player/corvane-helper10.swf");
}

// A first frame that its End tag ends, and a movie cut after its first
// frame: the loads go in; the last frame is not known, so no loop check.
TEST(MovieBridge, FirstFrameThatCanBeWalkedIsEnough) {
  swf::Movie unended(6, 50, 50);
  unended.Do(swf::Actions().Stop());
  std::string movie = unended.Bytes();
  // Drop the ShowFrame that Bytes() ends the open frame with: DoAction, End.
  const SwfHeader full = ReadSwf(movie);
  ASSERT_EQ(TagCodes(full.tags), (std::vector<int>{kDoAction, kShowFrame, 0}));
  movie.erase(movie.size() - 4, 2);
  movie[4] = static_cast<char>(movie.size());
  EXPECT_EQ(TagCodes(Bridged(movie).tags), (std::vector<int>{kDoAction, kDoAction, 0}));

  std::string cut = Frames(6, 3).Bytes();
  cut.resize(cut.size() - 12);  // into the last frame
  const SwfHeader h = Bridged(cut);
  ASSERT_GE(h.tags.size(), 5u);
  EXPECT_EQ(TagCodes(h.tags).at(3), kDoAction);
  EXPECT_TRUE(h.cutShort);
  for (std::size_t i = 5; i < h.tags.size(); ++i) {
    if (h.tags[i].code != kDoAction) continue;
    EXPECT_EQ(Pushed(h.tags[i].body), (std::vector<std::string>{"frame"})) << "tag " << i;
  }
  EXPECT_EQ(TagCodes(h.tags).size(), TagCodes(ReadSwf(cut).tags).size() + 1);
}

TEST(MovieBridge, MoviesThatCannotTakeTheBridgeAreLeftAsTheyAre) {
  swf::Movie as3 = Frames(9, 2);
  as3.FileAttributes(0x08);  // ActionScript 3
  std::string lzma = Frames(6, 2).Bytes();
  lzma[0] = 'Z';
  std::string cutFirstFrame = Frames(6, 2).Bytes();
  cutFirstFrame.resize(30);  // inside the first frame's tags
  std::string badLength = Frames(6, 2).Bytes();
  // The first tag's short length becomes "long", past the end: its header
  // follows the stage's RECT (7 bytes for 100 by 80 pixels) and 4 bytes.
  badLength[8 + 7 + 4] |= 0x3F;
  std::string garbled = Frames(6, 2).Compressed().Bytes();
  garbled[12] ^= 0x55;
  std::string compressedCut = Frames(6, 2).Compressed().Bytes();
  compressedCut.resize(compressedCut.size() - 6);
  const std::pair<const char*, std::string> cases[] = {
      {"ActionScript 3", as3.Bytes()},
      {"LZMA", lzma},
      {"not a movie", "GIF89a........"},
      {"header only", std::string("FWS\6\x08\0\0\0", 8)},
      {"no room for the stage", std::string("FWS\6\x0A\0\0\0\x78\0", 10)},
      {"first frame cut", cutFirstFrame},
      {"a tag longer than the file", badLength},
      {"compressed body garbled", garbled},
      {"compressed body cut short", compressedCut},
      {"empty", ""},
  };
  for (const auto& [label, movie] : cases) EXPECT_FALSE(web::AddMovieBridge(movie)) << label;
}

// The labels that the address carries are cut where they would pass the
// bound; the movie is served with the loads all the same.
TEST(MovieBridge, LabelsPastTheBoundAreLeftOut) {
  swf::Movie movie(6, 50, 50);
  for (int frame = 0; frame < 3000; ++frame) movie.Label("label" + std::to_string(frame)).ShowFrame();
  const SwfHeader h = Bridged(movie.Bytes());
  std::string address;
  for (const auto& tag : h.tags) {
    if (tag.code == kDoAction && !Loads(tag.body).empty()) address = Loads(tag.body)[0].first;
  }
  ASSERT_NE(address.find("?labels=0%3Alabel0%2C1%3Alabel1"), std::string::npos);
  EXPECT_LE(address.size(), std::string(kBridge).size() + 8 + 3 * web::kMaxLabelText);
  EXPECT_EQ(address.find("2999%3Alabel2999"), std::string::npos);
}

}  // namespace

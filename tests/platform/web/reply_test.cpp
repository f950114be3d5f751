// What a request for a file of our sites gets: its status, its headers in
// the order they are sent, and which bytes of the file go with them. Media
// players read a file's length before they play and seek with ranges;
// pages always come whole, rewritten, and so do a package's movies, with
// the Flash control's bridge.

#include "platform/web/reply.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/web/content_type.h"
#include "platform/web/movie_bridge.h"
#include "tests/common/case_name.h"

namespace web {
namespace {

using Body = Reply::Body;

struct ReplyCase {
  const char* label;
  const char* name;  // null: no file is served for the request
  std::uint64_t size;
  const char* range;
  bool shared;
  int status;
  Body body;
  std::uint64_t offset;
  std::uint64_t length;
  std::vector<std::string> headers;  // "Name: value", the policy's last
  bool bridged = false;              // the site's movies come with the bridge
};

class ReplyTest : public ::testing::TestWithParam<ReplyCase> {};

TEST_P(ReplyTest, StatusHeadersAndBytes) {
  const ReplyCase& c = GetParam();
  std::optional<RequestedFile> file;
  if (c.name != nullptr) file = RequestedFile{c.name, c.size};
  const Reply reply = ReplyToRequest(file, c.range, {"policy", c.shared, false, c.bridged});
  EXPECT_EQ(reply.status, c.status);
  EXPECT_EQ(reply.body, c.body);
  if (c.body == Body::kFilePart) {
    EXPECT_EQ(reply.offset, c.offset);
    EXPECT_EQ(reply.length, c.length);
  }
  std::vector<std::string> headers;
  for (const Header& header : reply.headers) headers.push_back(header.name + ": " + header.value);
  std::vector<std::string> expected = c.headers;
  if (c.shared) expected.push_back("Access-Control-Allow-Origin: *");
  expected.push_back("Content-Security-Policy: policy");
  EXPECT_EQ(headers, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Requests, ReplyTest,
    ::testing::Values(
        ReplyCase{"NoFile",
                  nullptr,
                  0,
                  "",
                  false,
                  404,
                  Body::kEmpty,
                  0,
                  0,
                  {"Content-Type: text/plain", "Content-Length: 0"}},
        ReplyCase{"NoFileOfThePlayer",
                  nullptr,
                  0,
                  "bytes=0-1",
                  true,
                  404,
                  Body::kEmpty,
                  0,
                  0,
                  {"Content-Type: text/plain", "Content-Length: 0"}},
        ReplyCase{"WholeFile",
                  "movie.swf",
                  10,
                  "",
                  false,
                  200,
                  Body::kFilePart,
                  0,
                  10,
                  {"Content-Type: application/x-shockwave-flash", "Content-Length: 10", "Accept-Ranges: bytes"}},
        ReplyCase{
            "PartOfAFile",
            "sound.mp3",
            10,
            "bytes=2-5",
            false,
            206,
            Body::kFilePart,
            2,
            4,
            {"Content-Type: audio/mpeg", "Content-Length: 4", "Accept-Ranges: bytes", "Content-Range: bytes 2-5/10"}},
        ReplyCase{
            "ItsEnd",
            "video.mp4",
            10,
            "bytes=-3",
            false,
            206,
            Body::kFilePart,
            7,
            3,
            {"Content-Type: video/mp4", "Content-Length: 3", "Accept-Ranges: bytes", "Content-Range: bytes 7-9/10"}},
        ReplyCase{
            "PastTheEnd",
            "sound.mp3",
            10,
            "bytes=10-",
            false,
            416,
            Body::kEmpty,
            0,
            0,
            {"Content-Type: audio/mpeg", "Content-Length: 0", "Accept-Ranges: bytes", "Content-Range: bytes */10"}},
        ReplyCase{"ListOfRangesGetsTheWhole",
                  "sound.mp3",
                  10,
                  "bytes=0-1,4-5",
                  false,
                  200,
                  Body::kFilePart,
                  0,
                  10,
                  {"Content-Type: audio/mpeg", "Content-Length: 10", "Accept-Ranges: bytes"}},
        ReplyCase{"PlayersScript",
                  "ruffle.js",
                  5,
                  "",
                  true,
                  200,
                  Body::kFilePart,
                  0,
                  5,
                  {"Content-Type: text/javascript", "Content-Length: 5", "Accept-Ranges: bytes"}},
        // A page is rewritten: whole, whatever the range, of a length told
        // by its end.
        ReplyCase{"Page", "index.html", 100, "", false, 200, Body::kRewrittenPage, 0, 0, {"Content-Type: text/html"}},
        ReplyCase{"PartOfAPage",
                  "INDEX.HTM",
                  100,
                  "bytes=0-3",
                  false,
                  200,
                  Body::kRewrittenPage,
                  0,
                  0,
                  {"Content-Type: text/html"}},
        // A MIDI file is sent as the sound it makes, whole, of a length told
        // once it is made.
        ReplyCase{"Midi", "Song.MID", 100, "", false, 200, Body::kMidiSound, 0, 0, {"Content-Type: audio/wav"}},
        ReplyCase{"PartOfAMidiFile",
                  "song.rmi",
                  100,
                  "bytes=0-3",
                  false,
                  200,
                  Body::kMidiSound,
                  0,
                  0,
                  {"Content-Type: audio/wav"}},
        // A package's movie is the player's whole, with the bridge's loads:
        // of a length told by its end, never in parts.
        ReplyCase{"Movie",
                  "movie.swf",
                  100,
                  "",
                  false,
                  200,
                  Body::kBridgedMovie,
                  0,
                  0,
                  {"Content-Type: application/x-shockwave-flash"},
                  true},
        ReplyCase{"PartOfAMovie",
                  "Movie.SWF",
                  100,
                  "bytes=10-20",
                  false,
                  200,
                  Body::kBridgedMovie,
                  0,
                  0,
                  {"Content-Type: application/x-shockwave-flash"},
                  true},
        ReplyCase{"MovieTooLargeToBeReadWhole",
                  "movie.swf",
                  kMaxBridgedMovie + std::uint64_t{1},
                  "bytes=0-9",
                  false,
                  206,
                  Body::kFilePart,
                  0,
                  10,
                  {"Content-Type: application/x-shockwave-flash", "Content-Length: 10", "Accept-Ranges: bytes",
                   "Content-Range: bytes 0-9/268435457"},
                  true},
        ReplyCase{
            "OtherFilesOfASiteWithBridgedMovies",
            "sound.mp3",
            10,
            "bytes=2-5",
            false,
            206,
            Body::kFilePart,
            2,
            4,
            {"Content-Type: audio/mpeg", "Content-Length: 4", "Accept-Ranges: bytes", "Content-Range: bytes 2-5/10"},
            true}),
    corvane_test::CaseName{});

// The package's scripts are compiled as the original's engine compiled
// them, and so come whole whatever the range; without that, a script is a
// file like any other (the player's).
TEST(ScriptReplyTest, PackageScriptsComeWholeToBeCompiled) {
  ReplyPolicy package{"policy", false, true};
  const Reply compiled = ReplyToRequest(RequestedFile{"Detect.JS", 50}, "bytes=0-9", package);
  EXPECT_EQ(compiled.status, 200);
  EXPECT_EQ(compiled.body, Body::kRewrittenScript);
  EXPECT_EQ(compiled.length, 50u);
  EXPECT_EQ(compiled.BodyLength(), std::nullopt);
  ASSERT_EQ(compiled.headers.size(), 2u);
  EXPECT_EQ(compiled.headers[0].value, "text/javascript");
  const Reply plain = ReplyToRequest(RequestedFile{"Detect.JS", 50}, "bytes=0-9", {"policy", false, false});
  EXPECT_EQ(plain.status, 206);
  EXPECT_EQ(plain.body, Body::kFilePart);
  // Pages are rewritten either way; other files are not compiled.
  EXPECT_EQ(ReplyToRequest(RequestedFile{"a.html", 5}, "", package).body, Body::kRewrittenPage);
  EXPECT_EQ(ReplyToRequest(RequestedFile{"a.css", 5}, "", package).body, Body::kFilePart);
}

TEST(ContentTypeTest, ByExtensionWithoutRegardToCase) {
  EXPECT_STREQ(ContentTypeOf("index.html"), "text/html");
  EXPECT_STREQ(ContentTypeOf("LOGO.PNG"), "image/png");
  EXPECT_STREQ(ContentTypeOf("Movie.Swf"), "application/x-shockwave-flash");
  EXPECT_STREQ(ContentTypeOf("data.xml"), "text/xml");
  EXPECT_STREQ(ContentTypeOf("core.wasm"), "application/wasm");
  EXPECT_STREQ(ContentTypeOf("setup.exe"), "application/octet-stream");
  EXPECT_STREQ(ContentTypeOf("README"), "application/octet-stream");
}

}  // namespace
}  // namespace web

// Sound and video files of a package, shown by the real corvane. Media
// players read their files as a web server serves them: they need the
// length up front and ask for the part that they seek to. The page asks
// for parts of its files as they do and checks each answer, by the file's
// own name and by one in another letter case, as on Windows, where the
// packages were made. It paints itself one colour when every check has
// passed and another when one has failed, and the test reads that colour
// from a screenshot.

#include <string>

#include "tests/desktop/desktop_fixture.h"
#include "tests/desktop/page_fixtures.h"
#include "tests/desktop/screenshot.h"

namespace corvane_test {
namespace {

constexpr int kSoundSeconds = 2;

// {SIZE} is the sound file's size in bytes.
constexpr char kRangesHead[] = R"html(<script>
var size = {SIZE};
function Note(text) { document.getElementById('notes').textContent += text + '\n'; }
function Fail(name, why) { Note(name + ': ' + why); Mark(name, false); }
// Each request, and the answer a web server gives: its status, its body
// (or how it starts, and its length) and its headers.
var requests = [
  {file: 'sound.wav', range: null, status: 200, length: size},
  {file: 'sound.wav', range: 'bytes=0-3', status: 206, body: 'RIFF', contentRange: 'bytes 0-3/' + size},
  {file: 'sound.wav', range: 'bytes=8-11', status: 206, body: 'WAVE', contentRange: 'bytes 8-11/' + size},
  {file: 'Sound.WAV', range: 'bytes=-' + (size - 36), status: 206, prefix: 'data', length: size - 36,
   contentRange: 'bytes 36-' + (size - 1) + '/' + size},
  {file: 'sound.wav', range: 'bytes=' + (size - 2) + '-', status: 206, length: 2,
   contentRange: 'bytes ' + (size - 2) + '-' + (size - 1) + '/' + size},
  {file: 'sound.wav', range: 'bytes=' + size + '-', status: 416, length: 0, contentRange: 'bytes */' + size},
  // Ignored: the whole file.
  {file: 'sound.wav', range: 'bytes=3-1', status: 200, length: size},
  {file: 'sound.wav', range: 'bytes=0-1,4-5', status: 200, length: size},
  {file: 'sound.wav', range: 'items=0-3', status: 200, length: size},
  // An empty file has no part to give.
  {file: 'empty.wav', range: null, status: 200, length: 0},
  {file: 'empty.wav', range: 'bytes=0-', status: 416, length: 0, contentRange: 'bytes */0'},
  // Pages are rewritten as they are served, so they always come whole,
  // of a length told only by their end.
  {file: 'index.html', range: 'bytes=0-3', status: 200, prefix: '<!DO', whole: true},
];
function Check(c) {
  var what = c.file + ' ' + c.range;
  return fetch(c.file, c.range ? {headers: {Range: c.range}} : {}).then(function (response) {
    return response.arrayBuffer().then(function (buffer) {
      var body = String.fromCharCode.apply(null, new Uint8Array(buffer));
      var header = function (name) { return response.headers.get(name); };
      var wrong = [];
      if (response.status !== c.status) wrong.push('status ' + response.status);
      if (c.body !== undefined && body !== c.body) wrong.push('body ' + JSON.stringify(body.slice(0, 8)));
      if (c.prefix !== undefined && body.slice(0, c.prefix.length) !== c.prefix) wrong.push('starts ' + body.slice(0, 8));
      var length = c.body !== undefined ? c.body.length : c.length;
      if (length !== undefined && body.length !== length) wrong.push('length ' + body.length);
      if (length !== undefined && header('Content-Length') !== String(length))
        wrong.push('Content-Length ' + header('Content-Length'));
      if (header('Content-Range') !== (c.contentRange || null)) wrong.push('Content-Range ' + header('Content-Range'));
      if (header('Accept-Ranges') !== (c.whole ? null : 'bytes')) wrong.push('Accept-Ranges ' + header('Accept-Ranges'));
      if (c.whole && header('Content-Length') !== null) wrong.push('Content-Length ' + header('Content-Length'));
      if (!header('Content-Security-Policy')) wrong.push('no policy');
      if (wrong.length) throw new Error(wrong.join(', '));
    });
  }).catch(function (e) { Fail('parts', what + ': ' + e.message); });
}
function RunChecks() {
  Promise.all(requests.map(Check)).then(function () { Mark('parts', true); });
}
</script>)html";

constexpr char kNotes[] =
    R"html(<pre id="notes" style="position: absolute; left: 20px; top: 220px; font-size: 11px"></pre>)html";

std::string Replaced(std::string text, const std::string& key, const std::string& value) {
  for (std::size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + value.size())) {
    text.replace(at, key.size(), value);
  }
  return text;
}

class PackageMediaTest : public DesktopTest {
 protected:
  // Shows `files` with the page `head` that checks `checks`, and expects
  // every check to pass (kept as `name`.png).
  void ExpectChecksPass(const std::string& name, const std::string& head, const std::string& checks,
                        std::vector<PackageFile> files) {
    TempDir input;
    const std::filesystem::path package = input / (name + ".mvk");
    files.push_back(Settings("index.html", kPageWidth, kPageHeight));
    files.push_back({"index.html", SelfCheckingPage(head, checks, kNotes)});
    WritePackage(package, files);
    auto program = Start(package.string());
    const std::vector<std::string> windows = WaitForWindows(kWindowName, 1, kShowTimeout);
    ASSERT_EQ(windows.size(), 1u);
    const std::optional<Screenshot> page = WaitForPicture(windows[0], name, [](const Screenshot& shot) {
      return shot.Pixel(5, 5) == kPagePassed || shot.Pixel(5, 5) == kPageFailed;
    });
    ASSERT_TRUE(page);
    EXPECT_EQ(ToText(page->Pixel(5, 5)), ToText(kPagePassed)) << "see " << ScreenshotPath(name);
    ExpectEscapeClosesCleanly(windows[0], *program);
    std::filesystem::remove(package);
  }
};

TEST_F(PackageMediaTest, FilesAreServedInParts) {
  if (!RuffleInstalled()) GTEST_SKIP() << "the Ruffle player is not installed beside corvane";
  const std::string sound = WavSound(kSoundSeconds);
  ExpectChecksPass("package_media_parts", Replaced(kRangesHead, "{SIZE}", std::to_string(sound.size())), "['parts']",
                   {{"sound.wav", sound}, {"empty.wav", ""}});
}

}  // namespace
}  // namespace corvane_test

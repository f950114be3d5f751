// Sound and video files of a package, shown by the real corvane: pages play
// them and seek in them, started at load or by script, named by the file's
// own name or by one in another letter case, as on Windows, where the
// packages were made; a file that is not there fails as it would. And the
// files are served as a web server serves them: with their length, and in
// parts, which the page asks for as media players do. The page
// paints itself one colour when every check has passed and another when
// one has failed, and the test reads that colour from a screenshot.

#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "tests/desktop/desktop_fixture.h"
#include "tests/desktop/page_fixtures.h"
#include "tests/desktop/screenshot.h"

namespace corvane_test {
namespace {

constexpr int kSoundSeconds = 2;

// What went wrong goes on the page, for the screenshot.
constexpr char kReportScript[] = R"html(<script>
function Note(text) { document.getElementById('notes').textContent += text + '\n'; }
function Fail(name, why) { Note(name + ': ' + why); Mark(name, false); }
</script>)html";
constexpr char kNotes[] =
    R"html(<pre id="notes" style="position: absolute; left: 20px; top: 40px; font-size: 11px"></pre>
<pre id="log" style="position: absolute; left: 10px; top: 190px; width: 620px; height: 285px; margin: 0;
  font-size: 8px; column-count: 3; column-fill: auto"></pre>)html";

// `size` is the sound file's size in bytes.
constexpr char kRangesHead[] = R"html(<script>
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

// Plays; once past 1.2 s pauses and seeks back to 0.5 s, which takes the
// file's start again; there plays on, and passes when it does. Paused, the
// check does not depend on how soon the page hears of the media: a busy
// machine can hold the page up until the sound has ended, and a sound that
// has ended stays paused after a seek. What each element did goes into the
// page's log, for the screenshot.
constexpr char kSoundHead[] = R"html(<script>
var started = Date.now();
function Log(name, media, what) {
  document.getElementById('log').textContent += ((Date.now() - started) / 1000).toFixed(2) + ' ' + name + ' ' +
      what + ' ' + media.currentTime.toFixed(2) + (media.paused ? ' paused' : '') + (media.ended ? ' ended' : '') +
      '\n';
}
// The page holds its media: a paused element that nothing holds may be
// collected, and the events it still owes the page with it.
var held = [];
function Watch(name, media) {
  held.push(media);
  ['play', 'playing', 'pause', 'waiting', 'seeking', 'seeked', 'ended', 'stalled', 'error'].forEach(function (what) {
    media.addEventListener(what, function () { Log(name, media, what); });
  });
  var first = true;
  media.addEventListener('timeupdate', function () {
    if (first) Log(name, media, 'timeupdate');
    first = false;
  });
  return media;
}
function PlayAndSeek(name, media) {
  Watch(name, media);
  var stage = 'play';
  media.addEventListener('error', function () {
    Fail(name, 'media error ' + (media.error ? media.error.code : '?'));
  });
  media.addEventListener('timeupdate', function () {
    if (stage === 'play' && media.currentTime > 1.2) {
      Log(name, media, 'seeks');
      stage = 'seek';
      media.pause();
      media.currentTime = 0.5;
    } else if (stage === 'again' && media.currentTime > 0.5) {
      Log(name, media, 'passes');
      stage = 'done';
      Mark(name, true);
    }
  });
  media.addEventListener('seeked', function () {
    if (stage !== 'seek') return;
    var seekable = media.seekable.length === 1 && media.seekable.end(0) > 1.9;
    if (Math.abs(media.currentTime - 0.5) < 0.05 && seekable) {
      stage = 'again';
      media.play().catch(function (e) { Fail(name, 'play after the seek: ' + e.name); });
    } else Fail(name, 'seeked to ' + media.currentTime + ', seekable ' + seekable);
  });
  return media;
}
function RunChecks() {
  // Made by script and played at once, never in the document.
  var sound = PlayAndSeek('script', new Audio('sound.wav'));
  sound.play().catch(function (e) { Fail('script', 'play: ' + e.name); });
  // A file that is not there fails as it always has.
  var missing = document.createElement('audio');
  missing.onerror = function () { Mark('missing', missing.error.code === MediaError.MEDIA_ERR_SRC_NOT_SUPPORTED); };
  missing.oncanplay = function () { Fail('missing', 'plays'); };
  missing.src = 'missing.wav';
}
</script>)html";

constexpr char kSoundChecks[] = "['script', 'atLoad', 'missing', 'video']";

// Started by the page itself, from the <source> it names in another
// letter case; and a video, which plays on the page.
constexpr char kSoundBody[] = R"html(<audio id="atLoad" autoplay>
<source src="Sound.WAV" type="audio/wav" onerror="Fail('atLoad', 'source error')"></audio>
<video id="clip" src="clip.mkv" autoplay style="position: absolute; left: 300px; top: 60px; width: 160px; height: 120px"
       onerror="Fail('video', 'media error ' + this.error.code)"></video>
<script>
PlayAndSeek('atLoad', document.getElementById('atLoad'));
var clip = Watch('video', document.getElementById('clip'));
clip.addEventListener('timeupdate', function () {
  if (clip.currentTime > 0.5) Mark('video', clip.videoWidth === 16 && clip.videoHeight === 12);
});
</script>
)html";

constexpr Rgb kVideoColour{0xE0, 0x90, 0x10};

class PackageMediaTest : public DesktopTest {
 protected:
  // Shows `files` with the page of `head` and `body` that checks `checks`,
  // and expects every check to pass; the screenshot then (kept as
  // `name`.png).
  std::optional<Screenshot> ExpectChecksPass(const std::string& name, const std::string& head,
                                             const std::string& checks, const std::string& body,
                                             std::vector<PackageFile> files) {
    TempDir input;
    const std::filesystem::path package = input / (name + ".mvk");
    files.push_back(Settings("index.html", kPageWidth, kPageHeight));
    files.push_back({"index.html", SelfCheckingPage(kReportScript + head, checks, kNotes + body)});
    WritePackage(package, files);
    const auto [program, windows] = StartAndWait(package.string());
    EXPECT_EQ(windows.size(), 1u);
    if (windows.size() != 1) return std::nullopt;
    const std::optional<Screenshot> page = WaitForPicture(windows[0], name, [](const Screenshot& shot) {
      return shot.Pixel(5, 5) == kPagePassed || shot.Pixel(5, 5) == kPageFailed;
    });
    if (!page || !(page->Pixel(5, 5) == kPagePassed)) {
      // Kept apart from the next run's: the page's log is on it.
      const std::filesystem::path kept = ScreenshotPath(name + "-failed-" + std::to_string(::getpid()));
      std::error_code ignored;
      std::filesystem::copy_file(ScreenshotPath(name), kept, std::filesystem::copy_options::overwrite_existing,
                                 ignored);
      ADD_FAILURE() << "the page did not pass; see " << kept;
    }
    ExpectEscapeClosesCleanly(windows[0], *program);
    std::filesystem::remove(package);
    return page;
  }
};

TEST_F(PackageMediaTest, FilesAreServedInParts) {
  if (!RuffleInstalled()) GTEST_SKIP() << "the Ruffle player is not installed beside corvane";
  const std::string sound = WavSound(kSoundSeconds);
  const std::string head = "<script>var size = " + std::to_string(sound.size()) + ";</script>" + kRangesHead;
  ExpectChecksPass("package_media_parts", head, "['parts']", "", {{"sound.wav", sound}, {"empty.wav", ""}});
}

TEST_F(PackageMediaTest, SoundAndVideoPlay) {
  if (!RuffleInstalled()) GTEST_SKIP() << "the Ruffle player is not installed beside corvane";
  const std::optional<Screenshot> page =
      ExpectChecksPass("package_media_play", kSoundHead, kSoundChecks, kSoundBody,
                       {{"sound.wav", WavSound(kSoundSeconds)}, {"clip.mkv", MatroskaVideo(16, 12, 2, kVideoColour)}});
  ASSERT_TRUE(page);
  EXPECT_GT(page->Count(kVideoColour, 12), 160u * 120u / 2)
      << "no video on the page; see " << ScreenshotPath("package_media_play");
}

}  // namespace
}  // namespace corvane_test

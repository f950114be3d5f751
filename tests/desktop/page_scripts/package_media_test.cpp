// The package's sound and video files in each state that package_media.js
// knows, checked by the media elements' own state (playing on, the time
// passing, the errors a page hears): a file the engine's media framework
// refuses by its scheme, given to the element whole and played; from a
// <source> in another letter case; by an element never in the document;
// play() before the file is there; pause() meanwhile; a new source
// meanwhile; a file that is not there; a source of another scheme, which
// is left alone; a video.

#include "tests/desktop/page_scripts/page_script_fixture.h"

namespace corvane_test {
namespace {

// One page plays package files through audio and video elements in many states at once and judges
// them by the events and properties a page can see. PlaysGiven is the shared test: it waits until
// playback passes 0.3 seconds, then requires that no error was heard and that the source is a
// blob: address. The head script uses elements it creates itself, while the checks of elements in
// the markup stand after them in the body so that they can be found. Each check reports through
// done(), with a reason when it fails.
constexpr char kMediaPage[] = R"html(<html><head>
<script src="checks.js"></script>
<script>
// Passes once `media` has played on for a while from a file it was given
// whole, with no error heard.
function PlaysGiven(media, done) {
  var heard = null;
  media.addEventListener('error', function () { heard = 'error ' + (media.error && media.error.code); });
  media.addEventListener('timeupdate', function check() {
    if (media.currentTime < 0.3) return;
    media.removeEventListener('timeupdate', check);
    if (heard) return done(heard);
    if (media.currentSrc.slice(0, 5) !== 'blob:') return done('plays from ' + media.currentSrc);
    if (media.paused && !media.ended) return done('paused');  // a busy machine may tell of it only at the end
    media.pause();
    done();
  });
}
checkLater('never in the document', function (done) {
  var sound = new Audio('sound.wav');
  PlaysGiven(sound, done);
  sound.play().catch(function (e) { done('play(): ' + e.name); });
});
checkLater('play before the file', function (done) {
  var sound = document.createElement('audio');
  sound.src = 'sound.wav';
  var played = false;
  sound.play().then(function () { played = true; }, function (e) { done('play(): ' + e.name); });
  PlaysGiven(sound, function (reason) { done(reason || (played ? undefined : 'play() never settled')); });
});
checkLater('pause meanwhile', function (done) {
  var sound = new Audio('sound.wav');
  sound.play().then(function () { done('play() resolved'); }, function (e) {
    if (e.name !== 'AbortError') return done('play(): ' + e.name);
    // Given the file later, the element stays paused.
    setTimeout(function () {
      done(sound.paused && sound.currentTime === 0 ? undefined : 'plays: ' + sound.currentTime);
    }, 1500);
  });
  sound.pause();
});
checkLater('new source meanwhile', function (done) {
  var sound = new Audio('sound.wav');
  var first = sound.play();
  sound.src = 'other.wav';
  first.then(function () {
    // Either ends well: what counts is that the new file plays.
  }, function () {});
  sound.play().catch(function (e) { done('second play(): ' + e.name); });
  PlaysGiven(sound, function (reason) {
    if (reason) return done(reason);
    done(/other\.wav$/.test(sound.src) || sound.src.slice(0, 5) === 'blob:' ? undefined : 'plays ' + sound.src);
  });
});
checkLater('missing file', function (done) {
  var missing = document.createElement('audio');
  missing.oncanplay = function () { done('plays'); };
  missing.onerror = function () {
    expect(missing.error.code, MediaError.MEDIA_ERR_SRC_NOT_SUPPORTED, 'the error heard');
    missing.play().then(function () { done('play() resolved'); }, function (e) {
      done(e.name === 'NotSupportedError' ? undefined : 'play(): ' + e.name);
    });
  };
  missing.src = 'missing.wav';
});
checkLater('other scheme', function (done) {
  // One second of a quiet tone, 8000 samples of 8 bits.
  var header = [82, 73, 70, 70, 36, 31, 0, 0, 87, 65, 86, 69, 102, 109, 116, 32, 16, 0, 0, 0, 1, 0, 1, 0,
                64, 31, 0, 0, 64, 31, 0, 0, 1, 0, 8, 0, 100, 97, 116, 97, 64, 31, 0, 0];
  var wav = new Uint8Array(header.length + 8000);
  wav.set(header);
  for (var i = 0; i < 8000; ++i) wav[header.length + i] = 128 + Math.round(20 * Math.sin(i / 3));
  var url = URL.createObjectURL(new Blob([wav], {type: 'audio/wav'}));
  var sound = new Audio(url);
  sound.addEventListener('timeupdate', function check() {
    if (sound.currentTime < 0.3) return;
    sound.removeEventListener('timeupdate', check);
    done(sound.currentSrc === url ? undefined : 'given another source: ' + sound.currentSrc);
    sound.pause();
  });
  sound.play().catch(function (e) { done('play(): ' + e.name); });
});
</script></head><body>
<audio id="autoplay" src="sound.wav" autoplay></audio>
<audio id="chosen" autoplay><source src="Sound.WAV" type="audio/wav"></audio>
<video id="clip" src="clip.mkv" autoplay></video>
<script>
checkLater('autoplay', function (done) { PlaysGiven(document.getElementById('autoplay'), done); });
checkLater('source in other letters', function (done) { PlaysGiven(document.getElementById('chosen'), done); });
checkLater('video', function (done) {
  var clip = document.getElementById('clip');
  clip.addEventListener('timeupdate', function check() {
    if (clip.currentTime < 0.3) return;
    clip.removeEventListener('timeupdate', check);
    done(clip.videoWidth === 16 && clip.videoHeight === 12 ? undefined :
         'a picture of ' + clip.videoWidth + ' by ' + clip.videoHeight);
  });
});
</script>
</body></html>
)html";

// In the pause check, pause() runs right after play(), so the promise must be rejected with
// AbortError. The 1500 ms wait then gives the file time to arrive and shows that its arrival does
// not start the sound. In the new source check the first play() may end either way, but the second
// must not be rejected. The missing file has its handlers set before src, so that no event is
// missed, and a later play() must fail with NotSupportedError. The blob: source made by the page
// itself must keep its exact address, which shows that it was not replaced.
TEST_F(PageScriptTest, PackageMediaStates) {
  // One sound serves both names, so the new source check can tell the files apart by address but
  // not by content.
  const std::string sound = WavSound(4);
  // The page asks for Sound.WAV while the package holds sound.wav, so that lookup has to ignore
  // letter case. No missing.wav is supplied, on purpose. The video's 16 and 12 are the width and
  // height that its check expects from videoWidth and videoHeight. That check looks at the time
  // and the picture size, not at the kind of source.
  ExpectChecksPass(kMediaPage,
                   {"never in the document", "play before the file", "pause meanwhile", "new source meanwhile",
                    "missing file", "other scheme", "autoplay", "source in other letters", "video"},
                   {{"sound.wav", sound}, {"other.wav", sound}, {"clip.mkv", MatroskaVideo(16, 12, 2, {0, 0x80, 0})}});
}

}  // namespace
}  // namespace corvane_test

// Sound as pages of the original's engine made it, checked by the state
// of the media elements that play it: <bgsound> with its loop and a new
// src from script, <embed> of a sound (hidden, autostart, loop), an
// <object> of the Windows Media Player with its params, and the scripting
// members pages used (URL, controls, settings.volume, playState).

#include "tests/desktop/page_scripts/page_script_fixture.h"

#include <filesystem>

#include "tests/common/midi_writer.h"

namespace corvane_test {
namespace {

// The ids tie each tag to the check in kScript that looks for an AUDIO element among its later
// siblings, so a renamed or moved tag changes what that check finds. "Sound.WAV" differs in case
// from the "sound.wav" the test writes, so the second tag plays just when names are matched
// without regard to case. The object's volume of 40 and autoStart of false are what the script
// reads back as settings.volume 40 and playState 10 before it changes anything.
constexpr char kBody[] = R"html(
<bgsound id="music" src="sound.wav" loop="-1">
<embed id="click" src="Sound.WAV" autostart="true" hidden="true" loop="false">
<embed id="waiting" src="sound.wav" autostart="false" width="200" height="20">
<object id="player" classid="CLSID:6BF52A52-394A-11D3-B153-00C04F79FAA6" width="0" height="0">
<param name="URL" value="sound.wav"><param name="autoStart" value="false"><param name="volume" value="40">
</object>
<embed id="movie" src="movie.swf" width="10" height="10">
)html";

// A check passes when done() gets no argument and fails with the text it is given. Plays drops its
// listener before it goes on, so later timeupdate events can't answer a second time. The bgsound
// check, after it sets the new src, also wants a blob: address in currentSrc, as the time alone
// wouldn't tell the new source from the old. The 500 ms before play() give a sound that wrongly
// starts by itself time to show it. Volume runs from 0 to 100 for the player and from 0 to 1 for
// the element, so 70 has to arrive as 0.7, give or take 0.01.
constexpr char kScript[] = R"js(
function audioAfter(id) {
  var next = document.getElementById(id).nextSibling;
  while (next && next.nodeName !== 'AUDIO') next = next.nextSibling;
  return next;
}
// Passes once `audio` plays on past 0.3 s (a busy machine may tell of it
// only at its end).
function Plays(audio, done, then) {
  if (!audio) return done('no sound element');
  audio.addEventListener('timeupdate', function check() {
    if (audio.currentTime < 0.3) return;
    audio.removeEventListener('timeupdate', check);
    if (audio.paused && !audio.ended) return done('paused');
    (then || done)();
  });
}
window.onload = function () {
  checkLater('bgsound', function (done) {
    var audio = audioAfter('music');
    expect(audio.loop, true, 'loop for ever');
    expect(document.all.music.loop, -1, 'bgsound.loop');
    Plays(audio, done, function () {
      document.all.music.src = 'other.wav';
      expectTrue(/other\.wav$/.test(document.all.music.src), 'the new src');
      audio.addEventListener('timeupdate', function check() {
        if (audio.currentTime < 0.3 || !/^blob:/.test(audio.currentSrc)) return;
        audio.removeEventListener('timeupdate', check);
        audio.pause();
        done();
      });
    });
  });
  checkLater('embed autostart', function (done) {
    var audio = audioAfter('click');
    expect(audio.style.display, 'none', 'hidden');
    expect(audio.loop, false, 'not looped');
    Plays(audio, function (reason) { audio.pause(); done(reason); });
  });
  checkLater('embed play', function (done) {
    var audio = audioAfter('waiting');
    expect(audio.controls, true, 'a player\'s bar');
    expect(audio.paused, true, 'waits');
    setTimeout(function () {
      if (!audio.paused) return done('played by itself');
      document.getElementById('waiting').play();
      Plays(audio, function (reason) {
        document.getElementById('waiting').stop();
        done(reason || (audio.paused ? undefined : 'stop() did not stop it'));
      });
    }, 500);
  });
  checkLater('media player', function (done) {
    var player = document.getElementById('player');
    var audio = audioAfter('player');
    expect(audio.style.display, 'none', 'hidden as 0 by 0');
    expect(player.settings.volume, 40, 'settings.volume');
    expect(player.URL.split('/').pop(), 'sound.wav', 'URL');
    expect(player.playState, 10, 'playState ready');
    player.settings.volume = 70;
    expectTrue(Math.abs(audio.volume - 0.7) < 0.01, 'the element\'s volume at 0.7: ' + audio.volume);
    player.controls.play();
    Plays(audio, function (reason) {
      if (reason) return done(reason);
      expect(player.playState, 3, 'playState playing');
      player.controls.pause();
      expect(player.playState, 2, 'playState paused');
      player.controls.stop();
      expect(player.playState, 1, 'playState stopped');
      expect(audio.currentTime, 0, 'back at the start');
      player.URL = 'other.wav';
      expectTrue(/other\.wav$/.test(player.URL), 'a new URL');
      done();
    });
  });
  check('not a sound', function () {
    expect(document.getElementById('movie').playState, undefined, 'a movie\'s playState');
  });
};
)js";

// Both files hold the same bytes, so the change to other.wav is seen by its address and not by its
// sound. The names stand in the order in which kScript begins the checks, since the whole list is
// compared in order: a check that is missing, added or moved fails the test even if the others
// passed. No movie.swf is written, as the last check reads just the tag's playState.
TEST_F(PageScriptTest, Sound) {
  const std::string sound = WavSound(4);
  ExpectChecksPass(CheckingPage(kBody, kScript),
                   {"bgsound", "embed autostart", "embed play", "media player", "not a sound"},
                   {{"sound.wav", sound}, {"other.wav", sound}});
}

// The package's MIDI files sound: a song of three seconds (two notes of a
// second, a second apart) by <embed> and by <bgsound>, looped.
constexpr char kMidiBody[] = R"html(
<embed id="song" src="song.mid" hidden="true" autostart="true">
<bgsound id="music" src="Song.MID" loop="2">
<embed id="broken" src="broken.mid" hidden="true" autostart="true">
)html";

// The duration tells whether the song was rendered whole: three seconds must give a value between
// 2.9 and 3.5, which leaves half a second for the last note to die away. The loop of 2 on "music"
// must not lengthen it, as two passes in one sound would last about six seconds. Both sounds are
// paused once they pass one second, so the second pass is not waited for. For the broken file,
// audio.error is read before the listeners are added, because an error event that has already
// fired would not come again.
constexpr char kMidiScript[] = R"js(
window.onload = function () {
  ['song', 'music'].forEach(function (id) {
    checkLater(id, function (done) {
      var audio = audioAfter(id);
      audio.addEventListener('timeupdate', function check() {
        if (audio.currentTime < 1) return;
        audio.removeEventListener('timeupdate', check);
        audio.pause();
        done(audio.duration > 2.9 && audio.duration < 3.5 ? undefined : 'a sound of ' + audio.duration + ' s');
      });
    });
  });
  checkLater('no sound', function (done) {
    var audio = audioAfter('broken');
    // On a busy machine the file may have failed before the page's load.
    if (audio.error) return done();
    audio.addEventListener('error', function () { done(); });
    audio.addEventListener('playing', function () { done('a broken file plays'); });
  });
};
function audioAfter(id) {
  var next = document.getElementById(id).nextSibling;
  while (next && next.nodeName !== 'AUDIO') next = next.nextSibling;
  return next;
}
)js";

// The first note starts at tick 0 and lasts two beats, a second; the other starts at four beats,
// so at two seconds, and ends at three, the length the script expects. The 960 is a plain number
// of ticks: a change of kMidiTicksPerBeat would move that note's start but not its length. The
// broken file has the four letters that open a MIDI header and then ordinary text in place of the
// header's fields, so it has to fail when it is read and not by its name.
TEST_F(PageScriptTest, MidiSound) {
  if (!std::filesystem::exists("/usr/share/sounds/sf2/default-GM.sf2")) GTEST_SKIP() << "no General MIDI sound font";
  const std::string song = MidiFile({{60, 110, 0, 2 * kMidiTicksPerBeat}, {67, 110, 4 * kMidiTicksPerBeat, 960}});
  ExpectChecksPass(CheckingPage(kMidiBody, kMidiScript), {"song", "music", "no sound"},
                   {{"song.mid", song}, {"broken.mid", "MThd but nothing more"}});
}

}  // namespace
}  // namespace corvane_test

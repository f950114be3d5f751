#pragma once
// The sound of a package's MIDI file, which the web engine cannot play:
// played by a General MIDI synthesiser (FluidSynth, with the system's
// General MIDI sound font) into a WAV file that it can. A MIDI file is
// package content: its bytes are untrusted, checked by the synthesiser's
// reader, and what they make is bounded (kMaxMidiBytes in, kMaxSeconds of
// sound out, however the file's tempo runs). Standard MIDI files (MThd)
// and RIFF MIDI files (.rmi, an RMID form holding one) are read.
//
// Each call makes a synthesiser of its own: calls may run on any thread,
// at the same time.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace sound {

// What the WAV file is: 16-bit stereo PCM.
inline constexpr int kSampleRate = 22050;
inline constexpr int kChannels = 2;
// The longest sound made of one file; the pages of the time played
// songs of a few minutes, and looped them.
inline constexpr int kMaxSeconds = 600;
// The largest MIDI file read.
inline constexpr std::size_t kMaxMidiBytes = 4 * 1024 * 1024;

// The Standard MIDI file inside `bytes` (itself, or the data of an RMID
// form); nothing when `bytes` are neither.
std::optional<std::string_view> StandardMidiOf(std::string_view bytes);

// The system's General MIDI sound font; nothing when there is none.
const std::optional<std::string>& GeneralMidiSoundFont();

// The WAV file of the sound that `midi` makes, to its end or `maxSeconds`;
// nothing when it is no MIDI file the synthesiser reads, when it is larger
// than kMaxMidiBytes, or when there is no sound font.
std::optional<std::string> MidiToWav(std::string_view midi, int maxSeconds = kMaxSeconds);

}  // namespace sound

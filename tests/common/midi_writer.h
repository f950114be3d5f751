#pragma once
// Standard MIDI files for the tests, written byte by byte: one track of
// notes on a General MIDI instrument at 120 beats a minute (a beat is 480
// ticks, half a second), and the RIFF MIDI form (.rmi) around one.

#include <string>
#include <vector>

namespace corvane_test {

struct MidiNote {
  int key = 60;  // middle C
  int velocity = 100;
  int startTicks = 0;
  int lengthTicks = 480;
};

inline constexpr int kMidiTicksPerBeat = 480;

// A format-0 file of `notes` (in the order of their starts, none
// overlapping) on `program`; `tempo` microseconds a beat.
std::string MidiFile(const std::vector<MidiNote>& notes, int program = 0, int tempo = 500000);

// `midi` in a RIFF RMID form, as .rmi files hold it.
std::string RiffMidi(const std::string& midi);

}  // namespace corvane_test

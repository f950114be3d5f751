/*
 * Puts a MIDI file together in a string, the track's events first, because the chunk header in
 * front of them states their length. Numbers go in big-endian for MIDI and little-endian for the
 * RIFF form, and the times between events in the variable-length form. The RIFF form wraps the
 * finished bytes unchanged.
 */
#include "tests/common/midi_writer.h"

#include <cstdint>

namespace corvane_test {
namespace {

void Put32Big(std::string& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((value >> shift) & 0xFF);
}

void Put32Little(std::string& out, std::uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) out += static_cast<char>((value >> shift) & 0xFF);
}

// A variable-length quantity: seven bits a byte, the high bit on all but
// the last.
void PutDelta(std::string& out, std::uint32_t value) {
  // Built from the last byte to the first: 480 leaves 0x60, then 3 becomes 0x83 in front of it,
  // giving 83 60. Zero still gives one byte.
  std::string bytes(1, static_cast<char>(value & 0x7F));
  for (value >>= 7; value != 0; value >>= 7) bytes.insert(bytes.begin(), static_cast<char>(0x80 | (value & 0x7F)));
  out += bytes;
}

}  // namespace

std::string MidiFile(const std::vector<MidiNote>& notes, int program, int tempo) {
  std::string track;
  PutDelta(track, 0);
  track += "\xFF\x51\x03";  // set tempo, three bytes
  // High byte first: 500000 is 0x07A120, written 07 A1 20.
  track += static_cast<char>((tempo >> 16) & 0xFF);
  track += static_cast<char>((tempo >> 8) & 0xFF);
  track += static_cast<char>(tempo & 0xFF);
  PutDelta(track, 0);
  track += '\xC0';  // program change, channel 1
  track += static_cast<char>(program);
  int now = 0;
  for (const MidiNote& note : notes) {
    // Times count from the event before, here the end of the last note. An overlapping note would
    // make the difference negative and the cast turn it into a huge delay.
    PutDelta(track, static_cast<std::uint32_t>(note.startTicks - now));
    track += '\x90';  // note on
    track += static_cast<char>(note.key);
    track += static_cast<char>(note.velocity);
    PutDelta(track, static_cast<std::uint32_t>(note.lengthTicks));
    track += '\x80';  // note off
    track += static_cast<char>(note.key);
    track += '\x40';
    now = note.startTicks + note.lengthTicks;
  }
  PutDelta(track, 0);
  // The length is given because the literal ends in a NUL, which a plain append would drop.
  track += std::string("\xFF\x2F\x00", 3);  // end of track

  std::string file = "MThd";
  Put32Big(file, 6);
  file += std::string("\x00\x00\x00\x01", 4);  // format 0, one track
  file += static_cast<char>(kMidiTicksPerBeat >> 8);
  file += static_cast<char>(kMidiTicksPerBeat & 0xFF);
  file += "MTrk";
  Put32Big(file, static_cast<std::uint32_t>(track.size()));
  return file + track;
}

std::string RiffMidi(const std::string& midi) {
  std::string data = "data";
  Put32Little(data, static_cast<std::uint32_t>(midi.size()));
  data += midi;
  // RIFF chunks start at even offsets. The padding byte counts in the outer size but not in the
  // data chunk's own.
  if (midi.size() % 2 != 0) data += '\0';
  std::string file = "RIFF";
  Put32Little(file, static_cast<std::uint32_t>(4 + data.size()));
  return file + "RMID" + data;
}

}  // namespace corvane_test

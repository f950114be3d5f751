// A package's MIDI file made into a WAV file: its sound is there for as
// long as its notes, loud while they sound; the RIFF form of .rmi files is
// read too; what is no MIDI file gives nothing; and the sound of a file
// that would play for hours stops at the bound.

#include "platform/sound/midi_sound.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "tests/common/midi_writer.h"

namespace corvane_test {
namespace {

struct Wav {
  int channels = 0;
  int rate = 0;
  int bits = 0;
  std::vector<std::int16_t> samples;  // interleaved
  double Seconds() const { return channels ? static_cast<double>(samples.size()) / channels / rate : 0; }
  // The loudness of the seconds from `from` to `to`, as the root of the
  // mean square of their samples.
  double Loudness(double from, double to) const {
    const std::size_t first = static_cast<std::size_t>(from * rate) * channels;
    const std::size_t last = std::min(samples.size(), static_cast<std::size_t>(to * rate) * channels);
    double sum = 0;
    for (std::size_t i = first; i < last; ++i) sum += static_cast<double>(samples[i]) * samples[i];
    return last > first ? std::sqrt(sum / static_cast<double>(last - first)) : 0;
  }
};

std::uint32_t Little(const std::string& bytes, std::size_t at, int width) {
  std::uint32_t value = 0;
  for (int i = width - 1; i >= 0; --i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

// The canonical 44-byte header and its data, which must run to the end.
Wav ReadWav(const std::string& bytes) {
  Wav wav;
  EXPECT_GE(bytes.size(), 44u);
  if (bytes.size() < 44) return wav;
  EXPECT_EQ(bytes.substr(0, 4), "RIFF");
  EXPECT_EQ(Little(bytes, 4, 4), bytes.size() - 8);
  EXPECT_EQ(bytes.substr(8, 8), "WAVEfmt ");
  EXPECT_EQ(Little(bytes, 20, 2), 1u);  // PCM
  wav.channels = static_cast<int>(Little(bytes, 22, 2));
  wav.rate = static_cast<int>(Little(bytes, 24, 4));
  wav.bits = static_cast<int>(Little(bytes, 34, 2));
  EXPECT_EQ(bytes.substr(36, 4), "data");
  EXPECT_EQ(Little(bytes, 40, 4), bytes.size() - 44);
  for (std::size_t at = 44; at + 1 < bytes.size(); at += 2) {
    wav.samples.push_back(static_cast<std::int16_t>(Little(bytes, at, 2)));
  }
  return wav;
}

class MidiSoundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!sound::GeneralMidiSoundFont()) GTEST_SKIP() << "no General MIDI sound font is installed";
  }
};

// Two notes of a second each, with a second of rest between them.
const std::vector<MidiNote> kTwoNotes = {{60, 110, 0, 2 * kMidiTicksPerBeat},
                                         {67, 110, 4 * kMidiTicksPerBeat, 2 * kMidiTicksPerBeat}};

TEST_F(MidiSoundTest, PlaysTheNotesForTheirTime) {
  const std::optional<std::string> made = sound::MidiToWav(MidiFile(kTwoNotes));
  ASSERT_TRUE(made);
  const Wav wav = ReadWav(*made);
  EXPECT_EQ(wav.channels, sound::kChannels);
  EXPECT_EQ(wav.rate, sound::kSampleRate);
  EXPECT_EQ(wav.bits, 16);
  // Three seconds of song, to its last event; a looped sound starts again
  // there.
  EXPECT_GT(wav.Seconds(), 2.9);
  EXPECT_LT(wav.Seconds(), 3.5);
  const double note = wav.Loudness(0.1, 0.9);
  const double rest = wav.Loudness(1.6, 1.95);
  const double second = wav.Loudness(2.1, 2.9);
  EXPECT_GT(note, 300) << "the first note is silent";
  EXPECT_GT(second, 300) << "the second note is silent";
  EXPECT_LT(rest, note / 4) << "the rest is not quieter than the notes";
}

TEST_F(MidiSoundTest, ReadsTheRiffForm) {
  const std::string midi = MidiFile(kTwoNotes);
  const std::optional<std::string> plain = sound::MidiToWav(midi);
  const std::optional<std::string> riff = sound::MidiToWav(RiffMidi(midi));
  ASSERT_TRUE(plain && riff);
  EXPECT_EQ(riff->size(), plain->size());
}

TEST_F(MidiSoundTest, GivesNothingForWhatIsNoMidiFile) {
  const std::string midi = MidiFile(kTwoNotes);
  const std::string cases[] = {
      "",
      "MThd",
      "MThd but nothing more",
      std::string("RIFF\x04\x00\x00\x00RMID", 12),  // a form without chunks
      RiffMidi("not a midi file at all"),
      std::string("RIFF\xff\xff\xff\xffRMIDdata\xff\xff\xff\x7f", 20) + midi,  // a data chunk past the end
      std::string("ID3\x03\x00 an mp3 file", 16),
      std::string(sound::kMaxMidiBytes + 1, 'x').replace(0, midi.size(), midi),
  };
  for (const std::string& bytes : cases) {
    EXPECT_FALSE(sound::MidiToWav(bytes)) << bytes.substr(0, 24);
  }
}

TEST_F(MidiSoundTest, StopsAtTheBound) {
  // A note held for ten minutes at the slowest tempo there is.
  const std::string endless = MidiFile({{60, 100, 0, 0x0FFFFFFF}}, 0, 0xFFFFFF);
  const std::optional<std::string> made = sound::MidiToWav(endless, 3);
  ASSERT_TRUE(made);
  const Wav wav = ReadWav(*made);
  EXPECT_NEAR(wav.Seconds(), 3.0, 0.1);
}

}  // namespace
}  // namespace corvane_test

// Fuzzing what a package's MIDI file reaches: the RIFF form taken apart
// and the synthesiser's reader and player on arbitrary bytes, with a short
// bound on the sound. What comes out is a well-formed WAV file of no more
// than the bound, or nothing.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/sound/midi_sound.h"

namespace {

constexpr int kMaxSeconds = 2;

void Check(bool condition) {
  if (!condition) std::abort();
}

std::uint32_t Little32(const std::string& bytes, std::size_t at) {
  return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at])) |
         static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 1])) << 8 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 2])) << 16 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 3])) << 24;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  if (const std::optional<std::string_view> midi = sound::StandardMidiOf(bytes)) {
    Check(midi->data() >= bytes.data() && midi->data() + midi->size() <= bytes.data() + bytes.size());
  }
  const std::optional<std::string> wav = sound::MidiToWav(bytes, kMaxSeconds);
  if (!wav) return 0;
  Check(wav->size() >= 44 && wav->compare(0, 4, "RIFF") == 0 && Little32(*wav, 4) == wav->size() - 8);
  Check(Little32(*wav, 40) == wav->size() - 44);
  // The bound, and the blocks of the last one, rung out.
  const std::size_t frameBytes = sound::kChannels * 2;
  Check(wav->size() - 44 <= (static_cast<std::size_t>(kMaxSeconds) * sound::kSampleRate + 2048) * frameBytes);
  return 0;
}

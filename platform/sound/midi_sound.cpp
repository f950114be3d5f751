#include "platform/sound/midi_sound.h"

#include <fluidsynth.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <system_error>

namespace sound {
namespace {

// Where Debian's sound fonts are: the General MIDI alternative first.
constexpr const char* kSoundFonts[] = {"/usr/share/sounds/sf2/default-GM.sf2", "/usr/share/sounds/sf2/FluidR3_GM.sf2",
                                       "/usr/share/sounds/sf2/TimGM6mb.sf2", "/usr/share/sounds/sf3/default-GM.sf3"};
// Samples made at a time.
constexpr int kBlock = 1024;
// The synthesiser's voices; more than the songs of the time used.
constexpr int kPolyphony = 128;
// Its loudness: the system's MIDI player of the time was as loud as its
// other sounds; the synthesiser's own default is far quieter.
constexpr double kGain = 0.6;
constexpr int kRingOutFrames = kSampleRate / 5;

std::uint32_t Read32Little(std::string_view bytes, std::size_t at) {
  return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at])) |
         static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 1])) << 8 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 2])) << 16 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 3])) << 24;
}

void Put16(std::string& out, std::uint16_t value) {
  out += static_cast<char>(value & 0xFF);
  out += static_cast<char>(value >> 8);
}

void Put32(std::string& out, std::uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) out += static_cast<char>((value >> shift) & 0xFF);
}

std::string WavHeader(std::size_t dataBytes) {
  constexpr std::uint32_t kBytesPerFrame = kChannels * 2;
  std::string header = "RIFF";
  Put32(header, static_cast<std::uint32_t>(36 + dataBytes));
  header += "WAVEfmt ";
  Put32(header, 16);
  Put16(header, 1);  // PCM
  Put16(header, kChannels);
  Put32(header, kSampleRate);
  Put32(header, kSampleRate * kBytesPerFrame);
  Put16(header, kBytesPerFrame);
  Put16(header, 16);
  header += "data";
  Put32(header, static_cast<std::uint32_t>(dataBytes));
  return header;
}

// The synthesiser says nothing on the program's standard error.
void QuietLog() {
  static const bool quiet = [] {
    for (int level = 0; level < LAST_LOG_LEVEL; ++level) fluid_set_log_function(level, nullptr, nullptr);
    return true;
  }();
  (void)quiet;
}

struct SettingsDeleter {
  void operator()(fluid_settings_t* settings) const { delete_fluid_settings(settings); }
};
struct SynthDeleter {
  void operator()(fluid_synth_t* synth) const { delete_fluid_synth(synth); }
};
struct PlayerDeleter {
  void operator()(fluid_player_t* player) const { delete_fluid_player(player); }
};

}  // namespace

std::optional<std::string_view> StandardMidiOf(std::string_view bytes) {
  if (bytes.size() >= 14 && bytes.substr(0, 4) == "MThd") return bytes;
  // RIFF, size, "RMID", then chunks: "data" holds the Standard MIDI file.
  if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "RMID") return std::nullopt;
  std::size_t at = 12;
  while (at + 8 <= bytes.size()) {
    const std::uint64_t size = Read32Little(bytes, at + 4);
    if (bytes.substr(at, 4) == "data") {
      if (size > bytes.size() - at - 8) return std::nullopt;
      const std::string_view inner = bytes.substr(at + 8, size);
      return inner.size() >= 14 && inner.substr(0, 4) == "MThd" ? std::optional(inner) : std::nullopt;
    }
    at += 8 + size + (size & 1);  // chunks are padded to an even size
  }
  return std::nullopt;
}

const std::optional<std::string>& GeneralMidiSoundFont() {
  static const std::optional<std::string> font = []() -> std::optional<std::string> {
    for (const char* path : kSoundFonts) {
      std::error_code error;
      if (std::filesystem::is_regular_file(path, error)) return std::string(path);
    }
    return std::nullopt;
  }();
  return font;
}

std::optional<std::string> MidiToWav(std::string_view bytes, int maxSeconds) {
  if (bytes.size() > kMaxMidiBytes) return std::nullopt;
  const std::optional<std::string_view> midi = StandardMidiOf(bytes);
  const std::optional<std::string>& font = GeneralMidiSoundFont();
  if (!midi || !font) return std::nullopt;
  QuietLog();

  std::unique_ptr<fluid_settings_t, SettingsDeleter> settings(new_fluid_settings());
  if (!settings) return std::nullopt;
  fluid_settings_setnum(settings.get(), "synth.sample-rate", kSampleRate);
  fluid_settings_setint(settings.get(), "synth.polyphony", kPolyphony);
  fluid_settings_setnum(settings.get(), "synth.gain", kGain);
  // The player follows the samples made, not a clock: the song is played
  // as fast as it can be made.
  fluid_settings_setstr(settings.get(), "player.timing-source", "sample");
  fluid_settings_setint(settings.get(), "synth.lock-memory", 0);
  // One thread: the caller's.
  fluid_settings_setint(settings.get(), "synth.cpu-cores", 1);
  std::unique_ptr<fluid_synth_t, SynthDeleter> synth(new_fluid_synth(settings.get()));
  if (!synth || fluid_synth_sfload(synth.get(), font->c_str(), 1) == FLUID_FAILED) return std::nullopt;
  std::unique_ptr<fluid_player_t, PlayerDeleter> player(new_fluid_player(synth.get()));
  if (!player || fluid_player_add_mem(player.get(), midi->data(), midi->size()) != FLUID_OK ||
      fluid_player_play(player.get()) != FLUID_OK) {
    return std::nullopt;
  }

  const std::size_t maxFrames = static_cast<std::size_t>(std::max(maxSeconds, 0)) * kSampleRate;
  std::string wav = WavHeader(0);  // its sizes are written at the end
  const std::size_t headerBytes = wav.size();
  std::array<std::int16_t, kBlock * kChannels> block{};
  std::size_t frames = 0;
  const auto write = [&] {
    if (fluid_synth_write_s16(synth.get(), kBlock, block.data(), 0, 2, block.data(), 1, 2) != FLUID_OK) return false;
    for (const std::int16_t sample : block) Put16(wav, static_cast<std::uint16_t>(sample));
    frames += kBlock;
    return true;
  };
  // The song ends at its last event, as the system's MIDI player ended it
  // (a looped sound starts again there), not when its last notes have
  // faded, which the synthesiser would wait for.
  // The player reads the file, and so knows its length, as it starts.
  const auto atLastEvent = [&] {
    const int last = fluid_player_get_total_ticks(player.get());
    return last > 0 && fluid_player_get_current_tick(player.get()) >= last;
  };
  while (fluid_player_get_status(player.get()) == FLUID_PLAYER_PLAYING && !atLastEvent() && frames < maxFrames &&
         write()) {
  }
  // A file that the player could not read has no length: no sound.
  if (fluid_player_get_total_ticks(player.get()) <= 0) return std::nullopt;
  fluid_player_stop(player.get());
  // The notes that were cut off ring out for a moment.
  for (int tail = 0; tail < kRingOutFrames / kBlock && frames < maxFrames && write(); ++tail) {
  }
  wav.replace(0, headerBytes, WavHeader(wav.size() - headerBytes));
  return wav;
}

}  // namespace sound

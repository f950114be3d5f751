#pragma once
// The picture files of resources/art as linked into the program; the build
// generates their definitions (art/embed.cmake). Use art.h, which finds them
// by resource ID.

#include <cstdint>
#include <span>

namespace res::art_data {

std::span<const std::uint8_t> BadgeBmp();
std::span<const std::uint8_t> BadgePng();
std::span<const std::uint8_t> IconIco();
std::span<const std::uint8_t> Icon16Png();
std::span<const std::uint8_t> Icon24Png();
std::span<const std::uint8_t> Icon32Png();
std::span<const std::uint8_t> Icon48Png();

}  // namespace res::art_data

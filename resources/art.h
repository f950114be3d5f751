#pragma once
// The program's pictures by resource ID: bitmap 203, the badge that asks the
// user to install the Flash player, and icon group 128, the program's icon.
// Each is given as the bytes of a complete file in a common format, so that
// a backend can hand it to its toolkit's image loader as it is. The bytes
// live as long as the program.

#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "platform/win_types.h"

namespace res {

using ResourceBytes = std::span<const std::uint8_t>;

// Bitmap `id` as a .bmp file: file header, BITMAPINFOHEADER, a palette of
// 256 colours and the 8-bit pixels, bottom row first, uncompressed. Bitmap
// 203 is 88 by 31 pixels. Empty for an ID without a bitmap.
ResourceBytes LoadBitmapFile(UINT id);

// The same picture as a PNG file (8-bit RGB), for loaders that prefer PNG.
ResourceBytes LoadBitmapPng(UINT id);

// The sizes in pixels that the icon exists in.
inline constexpr std::array<int, 4> kIconSizes = {16, 24, 32, 48};

// Icon group `id` as an .ico file holding its eight images, in this order:
// 16 x 16 at 8 and 32 bits per pixel, 24 x 24 at 8 and 32, 32 x 32 at 8 and
// 24, 48 x 48 at 8 and 32 (8-bit ones with a 256-colour palette, all with a
// transparency mask). Empty for an ID without an icon.
ResourceBytes LoadIconFile(UINT id);

// One image of an icon group, as the group lists it.
struct IconImageFormat {
  int width;
  int height;
  int bitsPerPixel;
};

// The images of icon group `id` in the order of the group and of the .ico
// file; empty for an ID without an icon.
std::span<const IconImageFormat> IconGroupImages(UINT id);

struct BitmapDimensions {
  int width;
  int height;
};

// The size in pixels of bitmap `id`; nothing for an ID without a bitmap.
std::optional<BitmapDimensions> BitmapSize(UINT id);

// One size of icon group `id` as an RGBA PNG file; `size` is one of
// kIconSizes. Empty for any other size or ID.
ResourceBytes LoadIconPng(UINT id, int size);

}  // namespace res

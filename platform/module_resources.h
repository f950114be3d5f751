#pragma once
// What a module handle (HINSTANCE) leads to: the resources that the window
// system loads from a module by ID, its dialog templates, icon groups and
// bitmaps. The program implements this over its resource tables and hands
// its handle to the entry function; the window system and the ATL/WTL layer
// look resources up through it. A null handle has no resources.

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <span>
#include <vector>

#include "platform/dialog_template.h"
#include "platform/win_types.h"

// The bytes of a picture as a complete PNG file, which a backend that draws
// hands to its toolkit's image loader as they are. They live as long as the
// module.
using PngBytes = std::span<const std::uint8_t>;

// One image of an icon group: its size and colour depth, and its picture.
struct IconImageInfo {
  int width = 0;
  int height = 0;
  int bitsPerPixel = 0;
  PngBytes png;
};

struct BitmapInfo {
  int width = 0;
  int height = 0;
  PngBytes png;
};

class ModuleResources {
 public:
  virtual ~ModuleResources() = default;
  // Dialog template `id` in the thread's resource language.
  virtual std::optional<DialogTemplate> FindDialog(UINT id) const = 0;
  // The images of icon group `id`; empty when there is no such group.
  virtual std::vector<IconImageInfo> FindIconGroup(UINT id) const = 0;
  virtual std::optional<BitmapInfo> FindBitmap(UINT id) const = 0;
};

// The image of an icon group that LoadImageW takes for a width and height:
// the nearest in size, the deepest colours among equals, the first of the
// group among those. Null for an empty group.
inline const IconImageInfo* BestIconImage(const std::vector<IconImageInfo>& images, int width, int height) {
  const IconImageInfo* best = nullptr;
  long bestDistance = 0;
  for (const IconImageInfo& image : images) {
    const long distance = std::labs(long{image.width} - width) + std::labs(long{image.height} - height);
    if (best == nullptr || distance < bestDistance ||
        (distance == bestDistance && image.bitsPerPixel > best->bitsPerPixel)) {
      best = &image;
      bestDistance = distance;
    }
  }
  return best;
}

// The handle of a module is the address of its resources.
inline HINSTANCE ModuleHandleOf(const ModuleResources& resources) {
  return reinterpret_cast<HINSTANCE>(const_cast<ModuleResources*>(&resources));
}
inline const ModuleResources* ResourcesOfModule(HINSTANCE instance) {
  return reinterpret_cast<const ModuleResources*>(instance);
}

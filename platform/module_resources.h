#pragma once
// What a module handle (HINSTANCE) leads to: the resources that the window
// system loads from a module by ID, its dialog templates, icon groups and
// bitmaps. The program implements this over its resource tables and hands
// its handle to the entry function; the window system and the ATL/WTL layer
// look resources up through it. A null handle has no resources.

#include <optional>
#include <vector>

#include "platform/dialog_template.h"
#include "platform/win_types.h"

// One image of an icon group: its size and colour depth. The pixels stay
// with the module; a backend that draws asks for them by this description.
struct IconImageInfo {
  int width = 0;
  int height = 0;
  int bitsPerPixel = 0;
};

struct BitmapInfo {
  int width = 0;
  int height = 0;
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

// The handle of a module is the address of its resources.
inline HINSTANCE ModuleHandleOf(const ModuleResources& resources) {
  return reinterpret_cast<HINSTANCE>(const_cast<ModuleResources*>(&resources));
}
inline const ModuleResources* ResourcesOfModule(HINSTANCE instance) {
  return reinterpret_cast<const ModuleResources*>(instance);
}

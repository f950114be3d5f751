/*
 * Answers each lookup afresh from the resource library and keeps nothing between calls.
 */
#include "app/program_resources.h"

#include "resources/art.h"
#include "resources/dialog_template.h"

namespace app {

std::optional<DialogTemplate> ProgramResources::FindDialog(UINT id) const { return res::LoadDialogTemplate(id); }

std::vector<IconImageInfo> ProgramResources::FindIconGroup(UINT id) const {
  std::vector<IconImageInfo> images;
  for (const res::IconImageFormat& image : res::IconGroupImages(id)) {
    // Within a group the width alone selects the PNG; height and depth only describe it.
    images.push_back({image.width, image.height, image.bitsPerPixel, res::LoadIconPng(id, image.width)});
  }
  return images;
}

std::optional<BitmapInfo> ProgramResources::FindBitmap(UINT id) const {
  const std::optional<res::BitmapDimensions> size = res::BitmapSize(id);
  // An ID without dimensions ends here, before its PNG is asked for.
  if (!size) return std::nullopt;
  return BitmapInfo{size->width, size->height, res::LoadBitmapPng(id)};
}

}  // namespace app

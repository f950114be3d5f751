#include "resources/art.h"

#include "resources/art_data.h"
#include "resources/resource_ids.h"

namespace res {
namespace {

// IconGroupImages hands out a span over this array, which its static storage keeps valid.
constexpr IconImageFormat kMainIconImages[] = {
    {16, 16, 8}, {16, 16, 32}, {24, 24, 8}, {24, 24, 32}, {32, 32, 8}, {32, 32, 24}, {48, 48, 8}, {48, 48, 32},
};

}  // namespace

ResourceBytes LoadBitmapFile(UINT id) { return id == kIdbInstallBadge ? art_data::BadgeBmp() : ResourceBytes(); }

ResourceBytes LoadBitmapPng(UINT id) { return id == kIdbInstallBadge ? art_data::BadgePng() : ResourceBytes(); }

ResourceBytes LoadIconFile(UINT id) { return id == kIdiMainIcon ? art_data::IconIco() : ResourceBytes(); }

std::span<const IconImageFormat> IconGroupImages(UINT id) {
  return id == kIdiMainIcon ? std::span<const IconImageFormat>(kMainIconImages) : std::span<const IconImageFormat>();
}

std::optional<BitmapDimensions> BitmapSize(UINT id) {
  if (id != kIdbInstallBadge) return std::nullopt;
  return BitmapDimensions{88, 31};
}

ResourceBytes LoadIconPng(UINT id, int size) {
  if (id != kIdiMainIcon) return {};
  switch (size) {
    case 16:
      return art_data::Icon16Png();
    case 24:
      return art_data::Icon24Png();
    case 32:
      return art_data::Icon32Png();
    case 48:
      return art_data::Icon48Png();
    default:
      return {};
  }
}

}  // namespace res

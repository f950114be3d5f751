#include "resources/art.h"

#include "resources/art_data.h"
#include "resources/resource_ids.h"

namespace res {

ResourceBytes LoadBitmapFile(UINT id) { return id == kIdbInstallBadge ? art_data::BadgeBmp() : ResourceBytes(); }

ResourceBytes LoadBitmapPng(UINT id) { return id == kIdbInstallBadge ? art_data::BadgePng() : ResourceBytes(); }

ResourceBytes LoadIconFile(UINT id) { return id == kIdiMainIcon ? art_data::IconIco() : ResourceBytes(); }

ResourceBytes LoadIconPng(UINT id, int size) {
  if (id != kIdiMainIcon) return {};
  switch (size) {
    case 16: return art_data::Icon16Png();
    case 24: return art_data::Icon24Png();
    case 32: return art_data::Icon32Png();
    case 48: return art_data::Icon48Png();
    default: return {};
  }
}

}  // namespace res

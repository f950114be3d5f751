#include "app/program_resources.h"

#include "resources/art.h"
#include "resources/dialog_template.h"

namespace app {

std::optional<DialogTemplate> ProgramResources::FindDialog(UINT id) const {
  const std::optional<res::DialogTemplate> source = res::LoadDialogTemplate(id);
  if (!source) return std::nullopt;
  DialogTemplate result;
  result.helpId = source->helpId;
  result.exStyle = source->exStyle;
  result.style = source->style;
  result.x = source->x;
  result.y = source->y;
  result.cx = source->cx;
  result.cy = source->cy;
  result.title = source->title;
  result.pointSize = source->pointSize;
  result.weight = source->weight;
  result.italic = source->italic;
  result.charset = source->charset;
  result.typeface = std::wstring(source->typeface);
  for (const res::DialogControl& control : source->controls) {
    DialogItemTemplate item;
    item.helpId = control.helpId;
    item.exStyle = control.exStyle;
    item.style = control.style;
    item.x = control.x;
    item.y = control.y;
    item.cx = control.cx;
    item.cy = control.cy;
    item.id = control.id;
    switch (control.windowClass) {
      case res::ControlClass::kStatic:
        item.classOrdinal = kDialogClassStatic;
        break;
    }
    if (control.textOrdinal != 0) {
      item.textOrdinal = static_cast<WORD>(control.textOrdinal);
    } else {
      item.text = std::wstring(control.text);
    }
    result.items.push_back(std::move(item));
  }
  return result;
}

std::vector<IconImageInfo> ProgramResources::FindIconGroup(UINT id) const {
  std::vector<IconImageInfo> images;
  for (const res::IconImageFormat& image : res::IconGroupImages(id)) {
    images.push_back({image.width, image.height, image.bitsPerPixel});
  }
  return images;
}

std::optional<BitmapInfo> ProgramResources::FindBitmap(UINT id) const {
  const std::optional<res::BitmapDimensions> size = res::BitmapSize(id);
  if (!size) return std::nullopt;
  return BitmapInfo{size->width, size->height};
}

}  // namespace app

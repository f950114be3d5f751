#pragma once
// Dialog base units of a template font: one horizontal dialog unit is x / 4
// pixels, one vertical unit y / 8. 8-point "MS Sans Serif" (the program's
// font) measures 6 x 13; every face is taken to measure as it does, other
// sizes scale with the point size; a template without a font (no
// DS_SETFONT) uses the system font's 8 x 16.

#include <string>

namespace window_core {

struct BaseUnits {
  int x = 0;
  int y = 0;
};

BaseUnits DialogBaseUnits(const std::wstring& typeface, int pointSize);

}  // namespace window_core

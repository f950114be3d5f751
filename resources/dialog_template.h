#pragma once
// Dialog template 129, the main window, as data for the platform layer's
// dialog creation. It is the same in every language but for its title, which
// is that language's string 128.
//
// Coordinates are dialog units of the template's font. The styles are the
// window-system bits the template carries:
//
//   dialog  0x00CF0040 = WS_CAPTION | WS_SYSMENU | WS_THICKFRAME |
//           WS_MINIMIZEBOX | WS_MAXIMIZEBOX | DS_SETFONT: an overlapped top-level
//           window, created invisible (no WS_VISIBLE, WS_POPUP or WS_CHILD).
//   1002    0x40020001 = WS_CHILD | WS_GROUP | SS_CENTER, hidden.
//   1003    0x4000000E = WS_CHILD | SS_BITMAP, hidden; ex style 0x20 =
//           WS_EX_TRANSPARENT. Its text is the ordinal of bitmap 203.
//
// The control-host child window (ID 200) is not in the template; the main
// window creates it itself.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/win_types.h"
#include "resources/language.h"

namespace res {

// The predefined window classes a template control can name.
enum class ControlClass { kStatic };

struct DialogControl {
  UINT id;
  ControlClass windowClass;
  // The control's text; unused when `textOrdinal` is not 0.
  std::wstring_view text;
  // A resource ordinal in place of the text (the bitmap a static shows).
  UINT textOrdinal;
  DWORD style;
  DWORD exStyle;
  DWORD helpId;
  std::int16_t x, y, cx, cy;
};

struct DialogTemplate {
  DWORD style;
  DWORD exStyle;
  DWORD helpId;
  std::int16_t x, y, cx, cy;
  std::wstring title;
  // The font (DS_SETFONT): size in points, weight, italic, character set.
  WORD pointSize;
  WORD weight;
  bool italic;
  BYTE charset;
  std::wstring_view typeface;
  std::array<DialogControl, 2> controls;
};

// Template `id` in `language` (English for a language without a copy), or
// nothing when there is no template `id`; the only one is kIddMainDialog.
std::optional<DialogTemplate> LoadDialogTemplate(UINT id, LANGID language);
// The same in the thread's resource language.
std::optional<DialogTemplate> LoadDialogTemplate(UINT id);

}  // namespace res

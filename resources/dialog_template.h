#pragma once
// Dialog template 129, the main window, as the window system's dialog
// creation reads it. It is the same in every language but for its title,
// which is that language's string 128.
//
// Coordinates are dialog units of the template's font. The styles:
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

#include <optional>

#include "platform/dialog_template.h"
#include "platform/win_types.h"
#include "resources/language.h"

namespace res {

// Template `id` in `language` (English for a language without a copy), or
// nothing when there is no template `id`; the only one is kIddMainDialog.
std::optional<DialogTemplate> LoadDialogTemplate(UINT id, LANGID language);
// The same in the thread's resource language.
std::optional<DialogTemplate> LoadDialogTemplate(UINT id);

}  // namespace res

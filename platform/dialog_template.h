#pragma once
// A dialog template as the window system reads it: the fields of an
// extended dialog template (DLGTEMPLATEEX and its DLGITEMTEMPLATEEX items),
// already taken apart. Positions and sizes are in dialog units; the window
// system converts them with the base units of the template's font.

#include <optional>
#include <string>
#include <vector>

#include "platform/win_types.h"

// The predefined control class of a template item given by ordinal.
inline constexpr WORD kDialogClassStatic = 0x0082;

struct DialogItemTemplate {
  DWORD helpId = 0;
  DWORD exStyle = 0;
  DWORD style = 0;
  short x = 0;
  short y = 0;
  short cx = 0;
  short cy = 0;
  DWORD id = 0;
  // The class: a name, or a predefined class by ordinal (kDialogClassStatic).
  std::wstring className;
  WORD classOrdinal = 0;
  // The text, or a resource by ordinal (a static picture's bitmap).
  std::wstring text;
  std::optional<WORD> textOrdinal;
};

struct DialogTemplate {
  DWORD helpId = 0;
  DWORD exStyle = 0;
  DWORD style = 0;
  short x = 0;
  short y = 0;
  short cx = 0;
  short cy = 0;
  std::wstring title;
  // The font (DS_SETFONT).
  WORD pointSize = 0;
  WORD weight = 0;
  bool italic = false;
  BYTE charset = 0;
  std::wstring typeface;
  std::vector<DialogItemTemplate> items;
};

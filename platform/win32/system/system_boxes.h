#pragma once
// What the system side's boxes share (system_boxes.cpp, system_line_box.cpp).

#include "platform/win32/system/system_api.h"

namespace win32_backend::sys::detail {

// One box that is up: its window once it is made, and whether it was taken
// away rather than answered.
struct RunningBox {
  const BoxSpec* spec = nullptr;
  HWND window = nullptr;
  bool taskDialog = false;
  bool dismissed = false;
};

// A box with an input line, a dialog of ours; `running` is in the list of
// boxes that are up while it runs.
BoxResult RunLineBox(const BoxSpec& spec, RunningBox& running);

}  // namespace win32_backend::sys::detail

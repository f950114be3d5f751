#pragma once
// The content side of corvane-headless: which Flash control the machine has
// (--flash), and the browser's events as JSON lines:
//
//   {"event":"navigate","path":"..."}           the browser starts loading a location
//   {"event":"document-complete","url":"..."}   a frame's or the page's document completed;
//                                               printed before the program handles it

#include <string_view>

#include "platform/win_types.h"
#include "tools/headless/event_printer.h"

namespace headless_tool {

struct FlashSetting {
  enum class Kind { kNone, kVersion, kFailingQuery };
  Kind kind = Kind::kNone;
  LONG version = 0;  // major in the upper 16 bits, minor in the lower
};

// "none", "fail", "MAJOR" or "MAJOR.MINOR" (each 0 to 65535); false for
// anything else.
bool ParseFlashSetting(std::string_view text, FlashSetting& setting);

// Registers the Flash control that `setting` describes (nothing for none).
void InstallFlash(const FlashSetting& setting);

// Prints the browser's events through `printer` until StopBrowserEvents.
void PrintBrowserEvents(EventPrinter& printer);
void StopBrowserEvents();

}  // namespace headless_tool

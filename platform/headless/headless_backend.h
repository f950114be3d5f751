#pragma once
// The headless backend: a real window system without a display, with a
// screen of the metrics tests set, a scripted user (headless_control.h),
// and the headless browser, whose pages come from the package site as the
// desktop's do (headless_browser.h). Nothing runs while file work waits.
// The Flash control is what a test installs (headless_flash.h); none is
// there at first. For tests and corvane-headless.

#include "platform/backend.h"

namespace headless {

// The backend, to install (platform::InstallBackend).
platform::Backend& Backend();

}  // namespace headless

#pragma once
// The system's Flash control, asked in plain C++ (system_flash.cpp sees the
// system's COM).

#include <optional>

namespace win32_backend::sys {

// The FlashVersion of the control that the system makes for the ProgID
// "ShockwaveFlash.ShockwaveFlash" (major version in the upper 16 bits);
// nothing when it has none, or it does not answer.
std::optional<long> InstalledFlashVersion();

}  // namespace win32_backend::sys

#pragma once
// The machine's Flash control on Windows: the system's own, found by its
// ProgID "ShockwaveFlash.ShockwaveFlash" and asked for its FlashVersion
// each time the program asks, so that a player installed while the program
// waits for it is found when the page completes.

namespace win32_backend {

// Registers the class; making an object of it fails while the system has
// no Flash control.
void RegisterFlashClass();

}  // namespace win32_backend

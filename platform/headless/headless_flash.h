#pragma once
// The headless backend's Flash control: tests decide what the machine has
// installed (no control, a control reporting a version, or a control whose
// version query fails), and may change it between two checks.

#include <optional>

#include "platform/com/shockwave_flash.h"

namespace headless {

// The reported number for a version: the major in the upper 16 bits.
constexpr LONG MakeFlashVersion(int major, int minor) {
  return static_cast<LONG>((static_cast<DWORD>(major) << 16) | (static_cast<DWORD>(minor) & 0xFFFF));
}

// Registers "ShockwaveFlash.ShockwaveFlash"; objects created from now on
// report `version`.
void InstallFlash(LONG version);
// Registers it with a version query that fails (E_FAIL).
void InstallFailingFlash();
// Removes the control from the registry.
void UninstallFlash();

// Objects that exist now, and all ever created; to see that every check
// releases its object.
int FlashObjectsAlive();
int FlashObjectsCreated();

// Installs a control (a version, or std::nullopt for a failing query) for
// the lifetime of this object; uninstalls it afterwards.
class ScopedFlash {
 public:
  explicit ScopedFlash(std::optional<LONG> version);
  ~ScopedFlash();
  ScopedFlash(const ScopedFlash&) = delete;
  ScopedFlash& operator=(const ScopedFlash&) = delete;
};

}  // namespace headless

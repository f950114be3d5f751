/*
 * Offers the installed Flash player to the program as a small object that knows only its version.
 * The registered factory looks the version up at each creation and hands it to the object.
 */
#include "platform/win32/win32_flash.h"

#include <optional>

#include "platform/com/class_registry.h"
#include "platform/com/dispatch_object.h"
#include "platform/com/shockwave_flash.h"
#include "platform/win32/system/system_flash.h"

namespace win32_backend {
namespace {

// The class is not registered on the machine (REGDB_E_CLASSNOTREG).
constexpr HRESULT kClassNotRegistered = static_cast<HRESULT>(0x80040154);

class FlashControl final : public com::DispatchObject<IShockwaveFlash, &IID_IShockwaveFlash> {
 public:
  explicit FlashControl(long version) : m_version(version) {}
  HRESULT FlashVersion(LONG* version) override {
    // The caller's pointer is checked before it is written through.
    if (!version) return E_POINTER;
    *version = static_cast<LONG>(m_version);
    return S_OK;
  }

 private:
  long m_version;
};

HRESULT CreateFlash(REFIID iid, void** object) {
  if (object == nullptr) return E_POINTER;
  *object = nullptr;
  // The version read here stays fixed in the object, so a player installed later is seen only by
  // creating another one.
  const std::optional<long> version = sys::InstalledFlashVersion();
  if (!version) return kClassNotRegistered;
  return com::CreateObject<FlashControl>(iid, object, *version);
}

}  // namespace

void RegisterFlashClass() { com::RegisterClass({kFlashProgId, CLSID_ShockwaveFlash, CLSCTX_ALL, CreateFlash}); }

}  // namespace win32_backend

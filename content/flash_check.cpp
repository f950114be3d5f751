#include "content/flash_check.h"

#include "platform/com/class_registry.h"
#include "platform/com/com_ptr.h"
#include "platform/com/shockwave_flash.h"

namespace content {

bool CheckFlashPlugin(int requiredMajor) {
  CLSID clsid{};
  if (FAILED(CLSIDFromProgID(kFlashProgId, &clsid))) return false;
  CComPtr<IShockwaveFlash> flash;  // released on every way out
  if (FAILED(CoCreateInstance(clsid, nullptr, CLSCTX_ALL, IID_IShockwaveFlash, reinterpret_cast<void**>(&flash))) ||
      !flash) {
    return false;
  }
  LONG version = 0;
  if (FAILED(flash->FlashVersion(&version))) return false;
  const int major = static_cast<int>(version) >> 16;  // arithmetic: a top bit set gives a negative major
  return major >= requiredMajor;
}

}  // namespace content

#include "platform/win32/system/system_flash.h"

#include "platform/win32/system/system_api.h"
// After <windows.h>, which they build on.
#include <objbase.h>
#include <oleauto.h>

namespace win32_backend::sys {

// The control is asked through its automation interface, by the name of
// the property, so that nothing here depends on the layout of its own.
std::optional<long> InstalledFlashVersion() {
  detail::EnterApartment();
  CLSID clsid;
  if (FAILED(::CLSIDFromProgID(L"ShockwaveFlash.ShockwaveFlash", &clsid))) return std::nullopt;
  IDispatch* flash = nullptr;
  if (FAILED(
          ::CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch, reinterpret_cast<void**>(&flash))) ||
      flash == nullptr) {
    return std::nullopt;
  }
  std::optional<long> version;
  wchar_t name[] = L"FlashVersion";
  LPOLESTR names[] = {name};
  DISPID id = 0;
  if (SUCCEEDED(flash->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id))) {
    DISPPARAMS none{};
    VARIANT result;
    ::VariantInit(&result);
    if (SUCCEEDED(flash->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD | DISPATCH_PROPERTYGET, &none,
                                &result, nullptr, nullptr)) &&
        SUCCEEDED(::VariantChangeType(&result, &result, 0, VT_I4))) {
      version = result.lVal;
    }
    ::VariantClear(&result);
  }
  flash->Release();
  return version;
}

}  // namespace win32_backend::sys

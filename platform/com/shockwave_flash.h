#pragma once
// The Flash control, for the one question the program asks it.

#include "platform/com/dispatch.h"

inline constexpr wchar_t kFlashProgId[] = L"ShockwaveFlash.ShockwaveFlash";
inline constexpr CLSID CLSID_ShockwaveFlash = MakeGuid("D27CDB6E-AE6D-11CF-96B8-444553540000");

struct IShockwaveFlash : IDispatch {
  static constexpr const IID& kIid = IID_IShockwaveFlash;

  // The installed version: the major version in the upper 16 bits, the
  // minor version in the lower 16.
  virtual HRESULT FlashVersion(LONG* version) = 0;

 protected:
  ~IShockwaveFlash() = default;
};

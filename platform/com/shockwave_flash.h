#pragma once
// The Flash control, for the one question the program asks it.

#include "platform/com/dispatch.h"

inline constexpr wchar_t kFlashProgId[] = L"ShockwaveFlash.ShockwaveFlash";

struct IShockwaveFlash : IDispatch {
  static constexpr const IID& kIid = IID_IShockwaveFlash;

  // The installed version: the major version in the upper 16 bits, the
  // minor version in the lower 16.
  virtual HRESULT FlashVersion(LONG* version) = 0;

 protected:
  ~IShockwaveFlash() = default;
};

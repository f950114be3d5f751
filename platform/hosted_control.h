#pragma once
// How a control host window puts a control into itself: a control with a
// window of its own (the web browser) answers this interface, and the host
// calls it once the control is created. Shared by the backends; nothing in
// the core uses it.

#include "platform/com/guid.h"
#include "platform/com/unknown.h"
#include "platform/window_system.h"

inline constexpr IID IID_IHostedControl = MakeGuid("6C6F7276-616E-4500-8000-686F73746564");

struct IHostedControl : IUnknown {
  static constexpr const IID& kIid = IID_IHostedControl;
  // Creates the control's own child window in `host`, visible.
  virtual HRESULT AttachToHost(HWND host) = 0;

 protected:
  ~IHostedControl() = default;
};

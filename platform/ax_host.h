#pragma once
// The control host behind the "AtlAxWin" window class: what a host child
// window does with the control it holds. Each backend provides these; the
// ATL/WTL layer's CAxWindow forwards to them.

#include <initializer_list>  // for guid.h, which uses it without including it

#include "platform/com/guid.h"
#include "platform/window_system.h"

// Creates the control that `text` names in the host window `host`. A plain
// file path yields the web browser control, made visible and navigated to
// that path; it shows no scroll bars when the host window has no scroll-bar
// style. A failure status when nothing could be created.
HRESULT AxHostCreateControl(HWND host, const wchar_t* text);

// Asks the control hosted in `host` for interface `iid`: S_OK with an
// AddRef'ed pointer in *object, E_NOINTERFACE (or E_FAIL when the host holds
// no control) with null, E_POINTER when `object` is null.
HRESULT AxHostQueryControl(HWND host, const IID& iid, void** object);

// The host window is being destroyed (its WM_DESTROY): the control it holds
// is released.
void AxHostWindowDestroyed(HWND host);

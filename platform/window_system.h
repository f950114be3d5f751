#pragma once
// The window-system calls that the core makes, in the vocabulary of the
// facilities they stand in for. A backend (headless for tests, GTK for the
// desktop) implements them; the build links exactly one.

#include "platform/win_types.h"

struct HWND__;
using HWND = HWND__*;

// ShowWindow commands.
inline constexpr int SW_HIDE = 0;
inline constexpr int SW_SHOWNORMAL = 1;
inline constexpr int SW_SHOW = 5;

// Message box styles and results.
inline constexpr UINT MB_OK = 0x00;
inline constexpr UINT MB_OKCANCEL = 0x01;
inline constexpr UINT MB_ICONERROR = 0x10;
inline constexpr UINT MB_ICONQUESTION = 0x20;
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;

// Shows, hides or restores a window. Returns whether it was visible before.
BOOL ShowWindow(HWND window, int command);

// The active top-level window of this thread, or null.
HWND GetActiveWindow();

// A modal message box owned by `owner`. Returns the button chosen (IDOK,
// IDCANCEL), or 0 when the box could not be shown.
int MessageBoxW(HWND owner, const wchar_t* text, const wchar_t* caption, UINT style);

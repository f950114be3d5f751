#pragma once
// The window-system calls that the core makes, in the vocabulary of the
// facilities they stand in for. A backend (headless for tests, GTK for the
// desktop) implements them; the build links exactly one.
//
// This is not a general emulation of the system: it offers what the program
// and its ATL/WTL layer use (top-level and child windows with their styles
// and rectangles, dialogs from an in-memory template, the thread's message
// queue, message boxes, cursors, icons, the work area and frame metrics),
// with the behaviour they rely on. Everything runs on the thread that owns
// the windows.

#include <cstdint>
#include <string>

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
// MessageBoxW with `detail` under the text, in smaller type: what a failure
// came from (a toolkit's secondary text; a system without one puts it after
// an empty line). A null or empty detail makes it MessageBoxW.
int MessageBoxWithDetailW(HWND owner, const wchar_t* text, const wchar_t* detail, const wchar_t* caption, UINT style);

// The other ShowWindow commands.
inline constexpr int SW_SHOWMINIMIZED = 2;
inline constexpr int SW_SHOWMAXIMIZED = 3;
inline constexpr int SW_MAXIMIZE = 3;
inline constexpr int SW_SHOWNOACTIVATE = 4;
inline constexpr int SW_MINIMIZE = 6;
inline constexpr int SW_SHOWMINNOACTIVE = 7;
inline constexpr int SW_SHOWNA = 8;
inline constexpr int SW_RESTORE = 9;

// ---------------------------------------------------------------------------
// Value types.

struct HMENU__;
using HMENU = HMENU__*;
struct HICON__;
using HICON = HICON__*;
using HCURSOR = HICON;  // as the system has it: a cursor is an icon
using HANDLE = void*;
using ATOM = WORD;
using LONG_PTR = std::intptr_t;
using INT_PTR = std::intptr_t;

struct POINT {
  LONG x = 0;
  LONG y = 0;
};

struct RECT {
  LONG left = 0;
  LONG top = 0;
  LONG right = 0;
  LONG bottom = 0;
};

struct MSG {
  HWND hwnd = nullptr;
  UINT message = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
  DWORD time = 0;
  POINT pt;
};

using WNDPROC = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);
using DLGPROC = INT_PTR (*)(HWND, UINT, WPARAM, LPARAM);

inline constexpr WORD LOWORD(std::uintptr_t value) { return static_cast<WORD>(value & 0xFFFF); }
inline constexpr WORD HIWORD(std::uintptr_t value) { return static_cast<WORD>((value >> 16) & 0xFFFF); }
inline constexpr WPARAM MAKEWPARAM(WORD low, WORD high) {
  return static_cast<WPARAM>(low) | (static_cast<WPARAM>(high) << 16);
}
inline constexpr LPARAM MAKELPARAM(WORD low, WORD high) {
  return static_cast<LPARAM>(static_cast<DWORD>(low) | (static_cast<DWORD>(high) << 16));
}

// A child window's control ID travels in the menu argument of CreateWindowExW.
inline HMENU ControlIdAsMenu(int id) { return reinterpret_cast<HMENU>(static_cast<std::intptr_t>(id)); }

// ---------------------------------------------------------------------------
// Task dialogs: message boxes with buttons of the caller's own texts, a check
// box under the text and, which the system's task dialog does not have, a
// line that the user can type into (a page's prompt).

struct TASKDIALOG_BUTTON {
  int nButtonID = 0;
  const wchar_t* pszButtonText = nullptr;
};

// Asked a few times a second while a task dialog is up, with the config's
// lpCallbackData: FALSE takes the dialog away, as if it had been closed.
using PFTASKDIALOGKEEPOPEN = BOOL (*)(LONG_PTR data);

struct TASKDIALOGCONFIG {
  HWND hwndParent = nullptr;
  const wchar_t* pszWindowTitle = nullptr;
  // The icon as a message box's style names it (MB_ICONERROR,
  // MB_ICONQUESTION, ...); 0 for none.
  UINT uIcon = 0;
  const wchar_t* pszMainInstruction = nullptr;
  // Under the main instruction, in smaller type; null for nothing.
  const wchar_t* pszContent = nullptr;
  UINT cButtons = 0;
  const TASKDIALOG_BUTTON* pButtons = nullptr;
  // The button that Enter chooses; 0 for the first.
  int nDefaultButton = 0;
  // The check box's text, the box unchecked at first; null for none.
  const wchar_t* pszVerificationText = nullptr;
  // The input line, not in the system's task dialog: it starts with the
  // text here, and holds what the user left in it once the dialog returns.
  // Null for none.
  std::wstring* pInput = nullptr;
  PFTASKDIALOGKEEPOPEN pfKeepOpen = nullptr;
  LONG_PTR lpCallbackData = 0;
};

// A modal task dialog owned by `config->hwndParent` (null for none): S_OK
// once the user chose a button, with its ID in *button, or closed the
// dialog (Esc, its close button), with IDCANCEL; *verificationChecked says
// whether the check box was checked. E_INVALIDARG without buttons or with an
// owner that is not a window, E_FAIL when the dialog cannot be shown.
// `radioButton` is always 0: there are no radio buttons.
HRESULT TaskDialogIndirect(const TASKDIALOGCONFIG* config, int* button, int* radioButton, BOOL* verificationChecked);

// ---------------------------------------------------------------------------
// Messages.

inline constexpr UINT WM_NULL = 0x0000;
inline constexpr UINT WM_CREATE = 0x0001;
inline constexpr UINT WM_DESTROY = 0x0002;
inline constexpr UINT WM_MOVE = 0x0003;
inline constexpr UINT WM_SIZE = 0x0005;
inline constexpr UINT WM_SETTEXT = 0x000C;
inline constexpr UINT WM_GETTEXT = 0x000D;
inline constexpr UINT WM_GETTEXTLENGTH = 0x000E;
inline constexpr UINT WM_PAINT = 0x000F;
inline constexpr UINT WM_CLOSE = 0x0010;
inline constexpr UINT WM_QUIT = 0x0012;
inline constexpr UINT WM_SHOWWINDOW = 0x0018;
inline constexpr UINT WM_SETFONT = 0x0030;
inline constexpr UINT WM_SETICON = 0x0080;
inline constexpr UINT WM_NCCREATE = 0x0081;
inline constexpr UINT WM_NCDESTROY = 0x0082;
inline constexpr UINT WM_GETDLGCODE = 0x0087;
inline constexpr UINT WM_NCMOUSEMOVE = 0x00A0;
inline constexpr UINT WM_NCLBUTTONDOWN = 0x00A1;
inline constexpr UINT WM_KEYDOWN = 0x0100;
inline constexpr UINT WM_KEYUP = 0x0101;
inline constexpr UINT WM_CHAR = 0x0102;
inline constexpr UINT WM_SYSKEYDOWN = 0x0104;
inline constexpr UINT WM_INITDIALOG = 0x0110;
inline constexpr UINT WM_COMMAND = 0x0111;
inline constexpr UINT WM_SYSCOMMAND = 0x0112;
inline constexpr UINT WM_TIMER = 0x0113;
inline constexpr UINT WM_SYSTIMER = 0x0118;  // the system's own timer (caret blinking)
inline constexpr UINT WM_MOUSEMOVE = 0x0200;
inline constexpr UINT WM_USER = 0x0400;
inline constexpr UINT WM_APP = 0x8000;  // a program's own messages from here on

// WM_SIZE types.
inline constexpr WPARAM SIZE_RESTORED = 0;
inline constexpr WPARAM SIZE_MINIMIZED = 1;
inline constexpr WPARAM SIZE_MAXIMIZED = 2;

// WM_SYSCOMMAND commands.
inline constexpr WPARAM SC_MINIMIZE = 0xF020;
inline constexpr WPARAM SC_MAXIMIZE = 0xF030;
inline constexpr WPARAM SC_CLOSE = 0xF060;
inline constexpr WPARAM SC_RESTORE = 0xF120;

// WM_NCLBUTTONDOWN hit-test codes of the caption buttons.
inline constexpr WPARAM HTMINBUTTON = 8;
inline constexpr WPARAM HTMAXBUTTON = 9;
inline constexpr WPARAM HTCLOSE = 20;

// WM_SETICON kinds.
inline constexpr WPARAM ICON_SMALL = 0;
inline constexpr WPARAM ICON_BIG = 1;

// Notification code of a button click in WM_COMMAND.
inline constexpr WORD BN_CLICKED = 0;

// Virtual keys.
inline constexpr WPARAM VK_TAB = 0x09;
inline constexpr WPARAM VK_RETURN = 0x0D;
inline constexpr WPARAM VK_ESCAPE = 0x1B;
inline constexpr WPARAM VK_LEFT = 0x25;
inline constexpr WPARAM VK_UP = 0x26;
inline constexpr WPARAM VK_RIGHT = 0x27;
inline constexpr WPARAM VK_DOWN = 0x28;
inline constexpr WPARAM VK_F4 = 0x73;

// What a control answers to WM_GETDLGCODE (wParam the key, lParam the MSG
// of the key message, or 0): the keys it takes itself, which the dialog
// manager then gives it instead of acting on them.
inline constexpr LRESULT DLGC_WANTARROWS = 0x0001;
inline constexpr LRESULT DLGC_WANTTAB = 0x0002;
inline constexpr LRESULT DLGC_WANTALLKEYS = 0x0004;
inline constexpr LRESULT DLGC_WANTMESSAGE = 0x0004;  // this one key message; the same bit
inline constexpr LRESULT DLGC_WANTCHARS = 0x0080;

// ---------------------------------------------------------------------------
// Styles.

inline constexpr DWORD WS_OVERLAPPED = 0x00000000;
inline constexpr DWORD WS_POPUP = 0x80000000;
inline constexpr DWORD WS_CHILD = 0x40000000;
inline constexpr DWORD WS_MINIMIZE = 0x20000000;
inline constexpr DWORD WS_VISIBLE = 0x10000000;
inline constexpr DWORD WS_MAXIMIZE = 0x01000000;
inline constexpr DWORD WS_BORDER = 0x00800000;
inline constexpr DWORD WS_DLGFRAME = 0x00400000;
inline constexpr DWORD WS_CAPTION = 0x00C00000;  // WS_BORDER | WS_DLGFRAME
inline constexpr DWORD WS_VSCROLL = 0x00200000;
inline constexpr DWORD WS_HSCROLL = 0x00100000;
inline constexpr DWORD WS_SYSMENU = 0x00080000;
inline constexpr DWORD WS_THICKFRAME = 0x00040000;
inline constexpr DWORD WS_GROUP = 0x00020000;
inline constexpr DWORD WS_TABSTOP = 0x00010000;
inline constexpr DWORD WS_MINIMIZEBOX = 0x00020000;
inline constexpr DWORD WS_MAXIMIZEBOX = 0x00010000;

inline constexpr DWORD WS_EX_DLGMODALFRAME = 0x00000001;
inline constexpr DWORD WS_EX_TRANSPARENT = 0x00000020;
inline constexpr DWORD WS_EX_CLIENTEDGE = 0x00000200;
inline constexpr DWORD WS_EX_STATICEDGE = 0x00020000;

inline constexpr DWORD DS_SETFONT = 0x40;

inline constexpr DWORD SS_CENTER = 0x01;
inline constexpr DWORD SS_BITMAP = 0x0E;
inline constexpr DWORD SS_TYPEMASK = 0x1F;

// ---------------------------------------------------------------------------
// Window classes and windows.

// The parts of a window class that this layer uses.
struct WNDCLASSEXW {
  UINT cbSize = sizeof(WNDCLASSEXW);
  UINT style = 0;
  WNDPROC lpfnWndProc = nullptr;
  HINSTANCE hInstance = nullptr;
  const wchar_t* lpszClassName = nullptr;
};

// Registers a window class by name (names compare without regard to case).
// Returns 0 when the name is taken or the description is incomplete.
ATOM RegisterClassExW(const WNDCLASSEXW* windowClass);

// Creates a window of a registered class or of the predefined class
// "Static". A child (WS_CHILD) needs a parent window and takes `menu` as its
// control ID (ControlIdAsMenu); a top-level window takes `parent` as its
// owner. The window gets WM_NCCREATE, WM_CREATE (-1 refuses the creation),
// WM_SIZE and WM_MOVE before this returns, and is shown when the style has
// WS_VISIBLE. Null when the class is unknown or creation is refused.
HWND CreateWindowExW(DWORD exStyle, const wchar_t* className, const wchar_t* windowName, DWORD style, int x, int y,
                     int width, int height, HWND parent, HMENU menu, HINSTANCE instance, void* param);

// Hides the window, sends WM_DESTROY to it and then to its children, then
// WM_NCDESTROY to the children and to the window, and forgets them all.
BOOL DestroyWindow(HWND window);
BOOL IsWindow(HWND window);
// The window and all its ancestors have WS_VISIBLE.
BOOL IsWindowVisible(HWND window);
// The window has WS_MINIMIZE.
BOOL IsIconic(HWND window);

inline constexpr int GWL_STYLE = -16;
inline constexpr int GWL_EXSTYLE = -20;
inline constexpr int GWLP_ID = -12;
inline constexpr int GWLP_USERDATA = -21;
// Dialog windows also keep these.
inline constexpr int DWLP_MSGRESULT = 0;
inline constexpr int DWLP_DLGPROC = static_cast<int>(sizeof(LRESULT));
inline constexpr int DWLP_USER = static_cast<int>(2 * sizeof(LRESULT));

LONG GetWindowLongW(HWND window, int index);
LONG_PTR GetWindowLongPtrW(HWND window, int index);
// Returns the previous value.
LONG_PTR SetWindowLongPtrW(HWND window, int index, LONG_PTR value);

// The parent of a child window; null for a top-level window.
HWND GetParent(HWND window);
inline constexpr UINT GW_OWNER = 4;
inline constexpr UINT GW_CHILD = 5;
// GW_OWNER: the owner of a top-level window. GW_CHILD: the first of the
// window's children, in the order they were made.
HWND GetWindow(HWND window, UINT relation);
// Windows of this layer have no menus: always null.
HMENU GetMenu(HWND window);

// The window rectangle in screen coordinates.
BOOL GetWindowRect(HWND window, RECT* rect);
// The client rectangle in client coordinates: left and top are 0.
BOOL GetClientRect(HWND window, RECT* rect);
// Converts points from the client coordinates of `from` to those of `to`
// (null stands for the screen). Returns the horizontal offset in the low
// word and the vertical in the high word, as the system does.
int MapWindowPoints(HWND from, HWND to, POINT* points, UINT count);

inline HWND const HWND_TOP = nullptr;
inline constexpr UINT SWP_NOSIZE = 0x0001;
inline constexpr UINT SWP_NOMOVE = 0x0002;
inline constexpr UINT SWP_NOZORDER = 0x0004;
inline constexpr UINT SWP_NOREDRAW = 0x0008;
inline constexpr UINT SWP_NOACTIVATE = 0x0010;
inline constexpr UINT SWP_SHOWWINDOW = 0x0040;
inline constexpr UINT SWP_HIDEWINDOW = 0x0080;

// Moves and sizes a window: x and y in the parent's client coordinates (the
// screen's for a top-level window), width and height of the whole window.
// Sends WM_MOVE when the client area moved and WM_SIZE when its size
// changed.
BOOL SetWindowPos(HWND window, HWND insertAfter, int x, int y, int width, int height, UINT flags);
BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint);

// Grows a client rectangle to the window rectangle that a window of these
// styles (and a menu bar when `menu` is true) needs around it.
BOOL AdjustWindowRectEx(RECT* rect, DWORD style, BOOL menu, DWORD exStyle);

BOOL SetWindowTextW(HWND window, const wchar_t* text);
// Copies at most maxCount - 1 characters and a terminator; returns the
// number copied.
int GetWindowTextW(HWND window, wchar_t* buffer, int maxCount);
int GetWindowTextLengthW(HWND window);

// ---------------------------------------------------------------------------
// Dialogs.

struct DialogTemplate;  // platform/dialog_template.h

// Creates a modeless dialog from an in-memory template: the dialog window
// (style, extended style and title of the template; its client area the
// template's size converted from dialog units with the template font's base
// units), then its controls; then WM_INITDIALOG with `initParam` to
// `dialogProc`; then shows it when the template's style has WS_VISIBLE.
// `owner` becomes the owner of the dialog. Static controls with SS_BITMAP
// show the bitmap of `instance` that their text names by ordinal. Null
// when the window cannot be made or the dialog destroyed itself during
// WM_INITDIALOG.
HWND CreateDialogIndirectParamW(HINSTANCE instance, const DialogTemplate* dialogTemplate, HWND owner,
                                DLGPROC dialogProc, LPARAM initParam);

// The default handling of a dialog's messages, for what its dialog
// procedure leaves unhandled. WM_CLOSE posts WM_COMMAND with IDCANCEL.
LRESULT DefDlgProcW(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// The dialog manager's keyboard handling. When `message` is for `dialog` or
// one of its descendants, handles it and returns TRUE. A key message first
// asks its window what it takes (WM_GETDLGCODE); a key the window takes is
// translated and dispatched to it. Of the others, Enter sends WM_COMMAND
// with IDOK and Esc with IDCANCEL; Tab and the arrows, which would move the
// focus to another control, do nothing, as the program's dialogs have no
// other control to move it to. Every other message is translated and
// dispatched. FALSE for a null dialog and for messages of other windows.
BOOL IsDialogMessageW(HWND dialog, MSG* message);

HWND GetDlgItem(HWND dialog, int id);
int GetDlgCtrlID(HWND window);
BOOL SetDlgItemTextW(HWND dialog, int id, const wchar_t* text);

// ---------------------------------------------------------------------------
// Messages and the thread's queue.

LRESULT SendMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Null `window` posts a message to the thread itself.
BOOL PostMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Marks the queue so that WM_QUIT with `exitCode` as wParam is retrieved
// once no posted message is left ahead of it.
void PostQuitMessage(int exitCode);

inline constexpr UINT PM_NOREMOVE = 0x0000;
inline constexpr UINT PM_REMOVE = 0x0001;

// Whether a message is waiting (filters: null window, 0 and 0 take all).
BOOL PeekMessageW(MSG* message, HWND window, UINT filterMin, UINT filterMax, UINT removeFlags);
// Waits for the next message: > 0 for a message, 0 for WM_QUIT, -1 when
// the call fails.
BOOL GetMessageW(MSG* message, HWND window, UINT filterMin, UINT filterMax);
// Posts WM_CHAR for the character keys that the program's windows know.
BOOL TranslateMessage(const MSG* message);
// Calls the window procedure of the message's window; nothing for a null
// or destroyed window.
LRESULT DispatchMessageW(const MSG* message);
LRESULT DefWindowProcW(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// The identity of the calling thread, as the message queue knows it.
DWORD GetCurrentThreadId();

// ---------------------------------------------------------------------------
// Messages that other threads raise.
//
// A worker thread tells a window something through a signal that the
// window's thread made for it. Raising one takes no lock that the window
// thread holds and allocates nothing, so it cannot fail. The queue makes the
// signal's message (wParam and lParam 0) when the window thread next takes a
// message and no posted one is waiting ahead of it, once however often it
// was raised meanwhile, as the system makes a timer's message. A signal
// whose window is gone by then makes nothing.

struct ThreadSignal;

// Made and destroyed on the windows' thread; null when memory runs out.
// Precondition of the destruction: no other thread raises it any more.
ThreadSignal* CreateThreadSignal(HWND window, UINT message);
void DestroyThreadSignal(ThreadSignal* signal);
// The one call of this header that any thread may make.
void RaiseThreadSignal(ThreadSignal* signal);

// ---------------------------------------------------------------------------
// Cursors and icons.

inline constexpr WORD IDC_ARROW = 32512;
inline constexpr WORD IDC_WAIT = 32514;

// A system cursor (instance null) by its ID; null for an unknown ID.
HCURSOR LoadCursorW(HINSTANCE instance, WORD cursorId);
// Makes `cursor` current; returns the cursor that was current before.
HCURSOR SetCursor(HCURSOR cursor);
HCURSOR GetCursor();

inline constexpr UINT IMAGE_ICON = 1;
inline constexpr UINT LR_DEFAULTCOLOR = 0;

// IMAGE_ICON: the image of icon group `id` of `instance` that fits width by
// height best (0 for either: the system size). Null when there is none.
HANDLE LoadImageW(HINSTANCE instance, WORD id, UINT type, int width, int height, UINT flags);

// ---------------------------------------------------------------------------
// The screen.

inline constexpr int SM_CXSCREEN = 0;
inline constexpr int SM_CYSCREEN = 1;
inline constexpr int SM_CYCAPTION = 4;
inline constexpr int SM_CXBORDER = 5;
inline constexpr int SM_CYBORDER = 6;
inline constexpr int SM_CXDLGFRAME = 7;
inline constexpr int SM_CYDLGFRAME = 8;
inline constexpr int SM_CXICON = 11;
inline constexpr int SM_CYICON = 12;
inline constexpr int SM_CYMENU = 15;
inline constexpr int SM_CXFRAME = 32;
inline constexpr int SM_CYFRAME = 33;
inline constexpr int SM_CXEDGE = 45;
inline constexpr int SM_CYEDGE = 46;
inline constexpr int SM_CXSMICON = 49;
inline constexpr int SM_CYSMICON = 50;

int GetSystemMetrics(int index);

inline constexpr UINT SPI_GETWORKAREA = 0x0030;
// SPI_GETWORKAREA: the primary display's work area into the RECT at `value`.
BOOL SystemParametersInfoW(UINT action, UINT param, void* value, UINT winIni);

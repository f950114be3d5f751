#pragma once
// What a backend does for the window system: the hooks the window core
// (window_table.h) calls. The core keeps every window's record and does all
// that the program's calls ask (the window table, geometry, the message
// queue, dialogs, the message-box rules); a backend only says what its
// screen is like, follows the records with what it shows, waits for input,
// and runs a message box. Exactly one backend is linked, and it defines
// Backend(); the core has no other way to it.

#include <optional>
#include <string>

#include "platform/module_resources.h"
#include "platform/window_system.h"

namespace window_core {

struct Window;

// Sizes of the screen and of window frames, as GetSystemMetrics gives them.
struct ScreenMetrics {
  int screenWidth = 0;
  int screenHeight = 0;
  int caption = 0;      // SM_CYCAPTION
  int border = 0;       // SM_CXBORDER, SM_CYBORDER
  int dialogFrame = 0;  // SM_CXDLGFRAME, SM_CYDLGFRAME
  int frame = 0;        // SM_CXFRAME, SM_CYFRAME
  int edge = 0;         // SM_CXEDGE, SM_CYEDGE
  int menu = 0;         // SM_CYMENU
};

// How a window's rectangle came to change.
enum class RectChange {
  kByProgram,  // SetWindowPos and the calls built on it
  kPlacement,  // minimized, maximized or restored
  kBySystem,   // the backend's screen moved or sized it (ApplyRect from a backend)
};

// What a person did with a message box.
enum class BoxAnswer {
  kOk,      // the OK button
  kCancel,  // the Cancel button
  kClose,   // the box's close button (or Esc)
  kFail,    // the box cannot be shown: MessageBoxW returns 0
};

struct MessageBoxRequest {
  HWND owner = nullptr;
  std::wstring text;
  std::wstring detail;  // shown under the text in smaller type; empty for none
  std::wstring caption;
  UINT style = 0;
  bool hasCancel = false;  // the style has a Cancel button
};

enum class CursorKind { kArrow, kWait, kOther };

class WindowBackend {
 public:
  // Opens the display on first use; false when there is none, and then no
  // window is made.
  virtual bool OpenDisplay() = 0;

  // How far the client area of a window of these styles is inset from its
  // window rectangle on each side (menu bars apart).
  virtual RECT FrameInsets(DWORD style, DWORD exStyle) = 0;
  virtual ScreenMetrics Metrics() = 0;
  // The primary display's work area; nothing when it is not known.
  virtual std::optional<RECT> WorkArea() = 0;

  // The record is made and in the table; no message has been sent yet.
  virtual void WindowCreated(const Window& window) = 0;
  // Its creation messages went through (it is not shown yet).
  virtual void WindowMade(const Window& window) = 0;
  // It is out of the table, its messages and its activation gone.
  virtual void WindowDestroyed(HWND window) = 0;
  // Its rectangle or its minimized or maximized state changed; the
  // messages that tell it follow.
  virtual void WindowPlaced(const Window& window, RectChange change) = 0;
  // ShowWindow with a command it knows; the record's WS_VISIBLE says
  // whether it is visible now, `visibilityChanged` whether that is new.
  // Its placement follows.
  virtual void WindowShown(const Window& window, int command, bool visibilityChanged) = 0;
  // ShowWindow made it the active window.
  virtual void WindowActivated(const Window& window) = 0;
  virtual void TextChanged(const Window& window) = 0;
  virtual void IconsChanged(const Window& window) = 0;
  // A static picture of a dialog shows this bitmap (it is sized to it next).
  virtual void BitmapShown(const Window& window, const BitmapInfo& bitmap) = 0;
  virtual void CursorChanged(CursorKind cursor) = 0;

  // Waits until something may be pending: input turned into posted
  // messages, or a wake.
  virtual void WaitForInput() = 0;
  // A message was posted: a wait ends to take it.
  virtual void Wake() = 0;
  // Whether the next GetMessageW fails (-1) without looking at the queue.
  virtual bool RefusesGetMessage() = 0;
  // The time a posted message carries, in milliseconds.
  virtual DWORD Now() = 0;

  // Shows a modal box and waits for the answer.
  virtual BoxAnswer RunMessageBox(const MessageBoxRequest& box) = 0;
  // The box was answered and MessageBoxW returns `result`.
  virtual void MessageBoxAnswered(const MessageBoxRequest& box, BoxAnswer answer, int result) = 0;

 protected:
  ~WindowBackend() = default;
};

// The linked backend.
WindowBackend& Backend();

}  // namespace window_core

#pragma once
// What a backend does for the window system, and what the window core
// offers it back. The core keeps every window's record and does all that
// the program's calls ask (the window table, geometry, the message queue,
// dialogs, the message-box rules); a backend only says what its screen is
// like, follows the records with what it shows, waits for input, and runs
// a message box: the hooks of WindowBackend, which the installed backend
// (platform/backend.h) implements. A backend reads the records that the
// hooks and the calls at the end of this file give it, and changes windows
// only through the program's own calls (window_system.h) and the two
// reports of what its screen did. It never includes the core's table.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/module_resources.h"
#include "platform/window_system.h"

namespace window_core {

// The record of one window. A window procedure may create or destroy
// windows while it runs, so code that calls one looks its window up again
// afterwards instead of keeping a reference.
struct Window {
  HWND handle = nullptr;
  std::wstring className;
  WNDPROC proc = nullptr;
  DWORD style = 0;
  DWORD exStyle = 0;
  int id = 0;
  HWND parent = nullptr;
  HWND owner = nullptr;
  HINSTANCE instance = nullptr;
  // Relative to the parent's client area; the screen's for a top-level window.
  RECT rect;
  // The rectangle to go back to from minimized or maximized.
  RECT normalRect;
  std::wstring text;
  std::map<int, LONG_PTR> longs;  // GWLP_USERDATA, DWLP_* of dialogs
  bool dialog = false;
  bool destroying = false;
  HICON bigIcon = nullptr;
  HICON smallIcon = nullptr;
  // A static picture: the bitmap it shows, by resource ID.
  std::optional<WORD> imageId;
  std::uint64_t order = 0;  // creation order
};

// What an icon handle made by LoadImageW stands for: one image of a group.
struct Icon {
  IconImageInfo image;
  WORD groupId = 0;
};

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
  kBySystem,   // the backend's screen moved or sized it (PlacedBySystem)
};

// What a person did with a message box.
enum class BoxAnswer {
  kOk,         // the OK button; of a task dialog, its default button
  kCancel,     // the Cancel button (a task dialog's button with IDCANCEL)
  kClose,      // the box's close button (or Esc)
  kFail,       // the box cannot be shown: MessageBoxW returns 0
  kButton,     // a task dialog's button: BoxReply::button
  kDismissed,  // the box was no longer wanted and went away (as if closed)
};

// A task dialog's button.
struct BoxButton {
  int id = 0;
  std::wstring text;
};

struct MessageBoxRequest {
  HWND owner = nullptr;
  std::wstring text;
  std::wstring detail;  // shown under the text in smaller type; empty for none
  std::wstring caption;
  UINT style = 0;
  bool hasCancel = false;  // the style has a Cancel button, or a button has IDCANCEL
  // A task dialog's own: its buttons (none: the style's, with the backend's
  // own texts) and the one Enter chooses, the check box's text (none when
  // empty), the input line with its first text (none without), and, asked
  // a few times a second while the box is up, whether it is still wanted.
  std::vector<BoxButton> buttons;
  int defaultButton = 0;
  std::wstring checkText;
  std::optional<std::wstring> input;
  std::function<bool()> stillWanted;
};

// What the person did, and left in the box.
struct BoxReply {
  BoxAnswer answer = BoxAnswer::kOk;
  int button = 0;  // for kButton
  bool checked = false;
  // What the input line holds; nothing leaves its first text.
  std::optional<std::wstring> input;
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
  // Called on another thread: a thread signal was raised, or file work
  // beside the window thread ended (platform/file_work.h). A wait ends to
  // look. Takes no lock that the window thread holds while it calls the
  // program.
  virtual void WakeFromThread() = 0;
  // Whether the next GetMessageW fails (-1) without looking at the queue.
  virtual bool RefusesGetMessage() = 0;
  // The time a posted message carries, in milliseconds.
  virtual DWORD Now() = 0;

  // Shows a modal box and waits for the answer. The close box and the end
  // of the session must still end the program while it is up.
  virtual BoxReply RunMessageBox(const MessageBoxRequest& box) = 0;
  // The box was answered and MessageBoxW returns `result` (a task dialog:
  // the ID of the button chosen, 0 when it could not be shown).
  virtual void MessageBoxAnswered(const MessageBoxRequest& box, const BoxReply& reply, int result) = 0;

 protected:
  ~WindowBackend() = default;
};

// --- What the window core offers its backend. ------------------------------

// The record of a live window, or null.
const Window* WindowRecord(HWND window);
// The live windows whose parent is `parent` (null: the top-level ones), in
// the order they were made.
std::vector<HWND> WindowsUnder(HWND parent);

// The client area's size (0 x 0 while minimized).
POINT ClientSize(const Window& window);
// The client area's top-left corner on the screen; a minimized window's has
// no frame around it: it is the window's own corner.
POINT ClientOriginOnScreen(const Window& window);
// The window rectangle on the screen.
RECT ScreenRect(const Window& window);

// The icon behind a handle from LoadImageW; null for null.
const Icon* IconOf(HICON icon);
CursorKind KindOfCursor(HCURSOR cursor);

// The backend's screen moved or sized a top-level window (the window
// manager, a user's drag): its record takes `rect`, in screen coordinates,
// and the window hears of it as of any change.
void PlacedBySystem(HWND window, const RECT& rect);
// The backend's screen made `window` the active window, or nobody when
// null (a click, the focus given back after a box).
void ActivatedBySystem(HWND window);

// Whether a thread signal of a live window was raised and not yet taken.
bool ThreadSignalRaised();

// Forgets every window, posted message, class, icon and the activation,
// without messages, and makes the arrow the cursor: a fresh start for a
// backend whose runs follow each other in one process (the tests').
void Reset();

}  // namespace window_core

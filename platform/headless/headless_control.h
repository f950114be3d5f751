#pragma once
// The headless window system's side for tests and tools: what it keeps of
// every window and message box, the scripted user who answers boxes and acts
// on windows, its screen settings, and a hook that reports each change.
//
// The backend is a real window system without a display: windows, their
// styles and rectangles, dialogs made from templates, the thread's message
// queue and message boxes behave as the program expects of the system. What
// a person would do (press Enter, click the close box, answer a box) comes
// from the script below; when the program waits for input and nothing is
// pending, the next scripted action happens. Main thread only, but for
// QueueUserActionFromThread.

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/page_ui.h"
#include "platform/web/page_keys.h"
#include "platform/window_core/dialog_units.h"
#include "platform/window_core/window_backend.h"
#include "platform/window_system.h"

namespace headless {

// Forgets every window, posted message, class, message box record, scripted
// answer and action, the observer and the stall handler, and puts the screen
// settings back to their defaults. Windows are dropped without messages.
void Reset();

// ---------------------------------------------------------------------------
// Screen settings. Defaults: a 1280 x 1024 screen whose work area is all of
// it; sizing frames of 4 pixels, fixed dialog frames of 3, borders of 1,
// client edges of 2; captions and menu bars of 19.

struct Metrics {
  RECT screen{0, 0, 1280, 1024};
  RECT workArea{0, 0, 1280, 1024};
  int frame = 4;        // each side of a window with WS_THICKFRAME
  int dialogFrame = 3;  // each side of a captioned or WS_DLGFRAME window without one
  int border = 1;       // each side of a WS_BORDER window; also WS_EX_STATICEDGE
  int edge = 2;         // each side, WS_EX_CLIENTEDGE
  int caption = 19;     // WS_CAPTION
  int menu = 19;        // a menu bar (AdjustWindowRectEx with menu)
};

Metrics GetMetrics();
void SetMetrics(const Metrics& metrics);
// A work area of width by height at the origin; the screen grows to hold it.
void SetWorkArea(int width, int height);

// Dialog base units of a template font, as dialogs are made with them.
using window_core::BaseUnits;
using window_core::DialogBaseUnits;

// ---------------------------------------------------------------------------
// Windows as they are now.

struct IconState {
  int width = 0;
  int height = 0;
  int bitsPerPixel = 0;
  WORD groupId = 0;
};

struct WindowState {
  HWND handle = nullptr;
  std::wstring className;
  std::wstring text;
  DWORD style = 0;
  DWORD exStyle = 0;
  int id = 0;
  HWND parent = nullptr;
  HWND owner = nullptr;
  RECT windowRect;       // screen coordinates
  RECT clientRect;       // client coordinates (left and top 0)
  POINT clientOrigin;    // the client area's top-left corner on the screen
  bool visible = false;  // WS_VISIBLE on the window itself
  bool shown = false;    // visible, and so are all its ancestors
  bool minimized = false;
  bool maximized = false;
  std::optional<IconState> bigIcon;
  std::optional<IconState> smallIcon;
  // A static picture: the bitmap it shows, by resource ID.
  std::optional<WORD> imageId;

  int ClientWidth() const { return clientRect.right - clientRect.left; }
  int ClientHeight() const { return clientRect.bottom - clientRect.top; }
  int WindowWidth() const { return windowRect.right - windowRect.left; }
  int WindowHeight() const { return windowRect.bottom - windowRect.top; }
};

// Nothing for a handle that is not (or no longer) a window.
std::optional<WindowState> GetWindowState(HWND window);
// Existing top-level windows, in the order they were made.
std::vector<HWND> TopLevelWindows();
// Existing children of a window, in the order they were made.
std::vector<HWND> ChildWindows(HWND parent);
// Every window that exists, children included.
std::size_t WindowCount();

// ---------------------------------------------------------------------------
// Message boxes and the answers of the scripted user.

// kOk, kCancel, kClose (the box's close button or Esc), kFail (the box
// cannot be shown: MessageBoxW returns 0); for task dialogs kOk is the
// default button, kButton the button that BoxReply names; kDismissed, the
// program took the box away itself (a box that was no longer wanted gets
// it, whatever the script says).
using window_core::BoxAnswer;
using window_core::BoxButton;
using window_core::BoxReply;

// "ok", "cancel", "close", "fail", "button", "dismissed".
const char* BoxAnswerName(BoxAnswer answer);

using window_core::CursorKind;

// A box as it was asked for (owner, text, detail under it, caption, style,
// and a task dialog's buttons, default button, check box and input line),
// and what became of it.
struct MessageBoxRecord : window_core::MessageBoxRequest {
  BoxAnswer answer = BoxAnswer::kOk;
  // What MessageBoxW returned. Cancel and the close button give IDCANCEL on
  // a box with a Cancel button and IDOK on an OK-only box, whose close
  // button and Esc mean OK, as the system has it. A task dialog's: the ID
  // of the button chosen.
  int result = 0;
  // The cursor that was current while the box was up.
  CursorKind cursor = CursorKind::kArrow;
  // What the person left checked, and in the input line.
  bool checked = false;
  std::optional<std::wstring> typed = {};
};

// The answer to the next box that has none yet; a box without a scripted
// answer gets kOk.
void QueueBoxAnswer(BoxAnswer answer);
// The same with what the person leaves in a task dialog.
void QueueBoxReply(BoxReply reply);
// Every box shown since Reset, in order.
const std::vector<MessageBoxRecord>& MessageBoxes();

// A page or frame a browser showed: its content (`found`), or an error page
// when the package site serves no file for it or the navigation policy
// refused the frame. `location` is the plain path of a package file, any
// other URL as it is.
struct PageRecord {
  std::wstring location;
  bool found = false;
  // A document of the program's own that was shown (browser_control.h's
  // ShowDocument); empty for a page read from its location.
  std::wstring document = {};

  bool operator==(const PageRecord&) const = default;
};
// Every page and frame shown since Reset, in order.
const std::vector<PageRecord>& PagesShown();

// ---------------------------------------------------------------------------
// The scripted user. Actions on "the window" address the active window, or
// when none is active the last made visible top-level window. An action
// that the window does not allow (no close box, hidden, nothing active for
// a key) has no effect.

enum class ActionKind {
  kPressEnter,   // WM_KEYDOWN / WM_KEYUP VK_RETURN to the active window, or
                 // to the page it shows first (the scripted page below)
  kPressEscape,  // the same with VK_ESCAPE
  kPressTab,     // the same with VK_TAB, which a shown page takes itself
  kAltF4,        // WM_SYSKEYDOWN VK_F4 to the active window
  kClickClose,   // a click on the close box (needs WS_SYSMENU)
  kMinimize,     // a click on the minimize box (needs WS_MINIMIZEBOX)
  kMaximize,     // a click on the maximize box (needs WS_MAXIMIZEBOX)
  kRestore,      // the taskbar button of a minimized or maximized window
  kResize,       // dragging the sizing border: the window becomes width x height
  kCall,         // runs `call` (a test's own step)
};

struct UserAction {
  ActionKind kind = ActionKind::kPressEnter;
  int width = 0;
  int height = 0;
  std::function<void()> call;
};

inline UserAction Act(ActionKind kind) { return UserAction{kind, 0, 0, {}}; }
inline UserAction ResizeTo(int width, int height) { return UserAction{ActionKind::kResize, width, height, {}}; }
inline UserAction Call(std::function<void()> call) { return UserAction{ActionKind::kCall, 0, 0, std::move(call)}; }

// "enter", "esc", "tab", "alt-f4", "close", "minimize", "maximize",
// "restore", "resize", "call".
const char* ActionName(ActionKind kind);

// Appends an action for when the program next waits with nothing pending.
// While file work runs beside the window thread (platform/file_work.h), the
// program is not waiting for its user but for the work: queued actions
// wait for its end.
void QueueUserAction(UserAction action);
// From any thread (a test's step on the thread that extracts a package):
// an action for the window thread's next wait, also while file work runs.
void QueueUserActionFromThread(UserAction action);
// Does it now; returns whether it had an effect. Input goes to the queue as
// the system's would (a key or a click is a posted message); a resize
// happens at once.
bool PerformUserAction(const UserAction& action);

// Raised by the default stall handler: the program waits for input, nothing
// is pending, and the user has nothing more to do, so it would wait forever.
// Not a std::exception, so that the program's own handlers, which end a run
// cleanly after a failure, let it pass to the driver of the run.
class Stalled {
 public:
  const char* what() const noexcept { return "the program waits for input that will never come"; }
};
// Called at a stall. It may queue a message or an action to go on; if it
// returns without doing so, Stalled is raised. Null restores the default.
void SetStallHandler(std::function<void()> handler);

// ---------------------------------------------------------------------------
// The scripted page: what every page that a browser shows does, as its
// script would. A key the user presses while the active window shows a page
// (a browser's window is visible in it) goes to the page first, as on the
// desktop: the page has it with `focused` as its focused element and
// cancels it where it says so, and the browser tells the window's dialog
// manager what the page did (browser_control.h). While it loads (after its
// frames, before its own DocumentComplete) the page takes its steps in
// order: its script's dialogs, which the browser brings to the host's UI
// handler (page_ui.h), and a script that keeps it from answering until the
// user has been asked about it.

struct PageStep {
  enum class Kind { kAlert, kConfirm, kPrompt, kBusy };
  Kind kind = Kind::kAlert;
  std::wstring text;         // the dialog's message
  std::wstring defaultText;  // a prompt's first text
  int repeat = 1;            // a loop: the same step this many times in a row
};

struct ScriptedPage {
  web::FocusedElement focused = web::FocusedElement::kNone;
  bool cancelsEnter = false;
  bool cancelsEscape = false;
  std::vector<PageStep> whileLoading = {};
};

// For the pages from now on, until Reset (which brings back a page that
// has nothing focused, cancels nothing and takes no steps).
void SetScriptedPage(ScriptedPage page);

// Whether the browser's pages wait for the package's files still being
// written, as the desktop's do (true until Reset), or are to be given only
// a whole package, as a browser that reads the folder itself is.
void SetPagesWaitForFilesInWriting(bool wait);

// What the page's script got from each step it took: a dialog's answer
// (a dismissed one is not accepted), and for a busy script whether it was
// stopped. A page that was stopped takes no more steps.
struct PageStepRecord {
  PageStep::Kind kind = PageStep::Kind::kAlert;
  std::wstring text;
  ScriptDialogAnswer answer;
  bool stopped = false;
};
// Every step taken since Reset, in order.
const std::vector<PageStepRecord>& PageStepsTaken();

// ---------------------------------------------------------------------------
// Faults and the cursor.

// The next `count` calls of GetMessageW fail with -1.
void FailNextGetMessage(int count);
CursorKind CurrentCursor();

// ---------------------------------------------------------------------------
// The observer: told of every change, in order, on the thread that made it.

class Observer {
 public:
  virtual ~Observer() = default;
  // A window was made, or its visibility, rectangle or minimized or
  // maximized state changed.
  virtual void OnWindowChanged(const WindowState&) {}
  virtual void OnWindowDestroyed(HWND) {}
  // A box was shown and answered (`record.result` is what it returns).
  virtual void OnMessageBox(const MessageBoxRecord&) {}
  virtual void OnUserAction(const UserAction&, bool /*effective*/) {}
  virtual void OnCursorChanged(CursorKind) {}
};
// One observer at a time; null for none. The observer must outlive its
// registration.
void SetObserver(Observer* observer);

}  // namespace headless

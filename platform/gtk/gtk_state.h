#pragma once
// The GTK backend's state, shared by its source files. Nothing outside
// platform/gtk includes this.
//
// Every window is a record of the window core (window_core/window_backend.h),
// and the record is what the program's calls read and write; the GTK
// widgets follow it. A top-level window is a GtkWindow holding a GtkLayout
// as its client area; a child window is a GtkLayout placed in its parent's
// client area, optionally filled by one content widget (a label, a picture,
// the web view). What GTK reports back (the window manager moved or sized a
// window, a key, the close button) comes in as window messages.

// The system's types come before GLib's, whose TRUE and FALSE are macros.
#include "platform/window_core/window_backend.h"
#include "platform/window_system.h"

#include <gtk/gtk.h>

#include <map>
#include <optional>
#include <vector>

namespace gtk_backend::detail {

// The widgets of one window.
struct Widgets {
  GtkWidget* widget = nullptr;   // GtkWindow (top level) or GtkLayout (child)
  GtkWidget* layout = nullptr;   // where children go
  GtkWidget* content = nullptr;  // fills a child's area, or null
};

struct State {
  std::map<HWND, Widgets> widgets;
  // The frame the window manager puts around a captioned window, once the
  // manager has told it (asked before the first such window is shown, and
  // again on every mapped window). Asked once only.
  bool frameMeasured = false;
  bool frameAsked = false;
  RECT measuredFrame;

  // The boxes being shown, the last one on top (a box may come up while
  // another waits for its answer), and whether the program is being ended
  // (the session's signals, or the close button of one of its windows while
  // a box was up): from then on every box is answered at once, as if
  // closed, and a page prints nothing.
  std::vector<GtkWidget*> runningBoxes;
  bool terminating = false;
};

State& GetState();

// Opens the display on first use, and sets up what the run needs from
// then on (gtk_startup.cpp). False when there is none.
bool EnsureGtk();

// Ends the program as a user's close does when the session asks it to end
// (SIGTERM, SIGHUP, SIGINT), and lets the close box end it while a modal
// dialog runs a loop of its own. Called once the display is open.
void HandleTerminationSignals();

// Makes a run whose display goes away end as the program's failures end:
// its windows are destroyed (their destroy handling runs), one line goes to
// standard error, and the process ends with 0. Called once the display is
// open.
void WatchForDisplayLoss();

// Notes which of the web engine's sandbox folders exist before any web
// process starts, and removes those this run made since. Removing is safe
// at any time after noting, and again.
void NoteSandboxFolders();
void RemoveSandboxFolders();

// Removes what the web engine made for this run beside the extraction
// directory: the sandbox folders and the network filter's folder. Run at
// the process's end, whichever way it ends.
void RemoveEngineFolders();

// The widgets of a live window, or null.
Widgets* WidgetsOf(HWND window);

// How far the client area is inset from the window rectangle on each side.
RECT FrameInsets(DWORD style, DWORD exStyle);
// The frame the window manager would put around a captioned window, asked
// with _NET_REQUEST_FRAME_EXTENTS on a window that is never shown. Nothing
// when the manager does not offer the request or does not answer soon.
std::optional<RECT> AskFrameExtents(bool resizable);

// The GtkWindow of a window's top-level ancestor, or null.
GtkWindow* TopLevelWidget(HWND window);

// Makes the widgets of a window that was just made, and puts them where
// its record says; destroys them again.
void MakeWidgets(const window_core::Window& window);
void DestroyWidgets(HWND window);
// Puts a window's widgets where its record says.
void PlaceWidgets(const window_core::Window& window);
// Shows or hides a window's widgets, and minimizes, maximizes or restores
// a top-level window, as the ShowWindow command asks.
void ShowWidgets(const window_core::Window& window, int command);
// Gives a child window a widget that fills its area (the window keeps a
// reference to it).
void SetWindowContent(HWND window, GtkWidget* content);
// Marks a widget that has Enter and Escape before the window's dialog
// manager, when it has the focus (the web view): its window leaves them to
// it instead of making them the window's key messages.
void LetWidgetTakeKeysFirst(GtkWidget* widget);
// Shows a window's text: a top-level window's title, a static's label.
void ShowText(const window_core::Window& window);

// The primary monitor's rectangle or work area; empty without one.
RECT MonitorRect(bool workArea);

// Applies the current cursor to every mapped top-level window.
void ApplyCursor();
// Shows the icons of a top-level window.
void ApplyIcons(const window_core::Window& window);
// Shows a static picture's bitmap.
void ShowBitmap(const window_core::Window& window, const BitmapInfo& bitmap);

// Shows a modal box over the owner's window and waits for the answer.
window_core::BoxReply RunMessageBox(const window_core::MessageBoxRequest& request);
// Answers every modal dialog being shown (a box, the engine's print
// dialog) as if it had been closed; each one's loop then ends, and the
// program's own messages come next.
void EndModalDialogs();

}  // namespace gtk_backend::detail

// The GTK backend: to the window core the display and its frames, the
// widgets that follow the records, the GLib main loop as the wait for input
// (from the program and from file work beside it), and GtkMessageDialog as the message box; the web view
// and the player as the machine's browser and Flash control.

#include "platform/gtk/gtk_backend.h"

#include "platform/gtk/gtk_browser.h"
#include "platform/gtk/gtk_flash.h"
#include "platform/gtk/gtk_state.h"

namespace gtk_backend {
namespace {

using namespace detail;

class GtkBackend final : public platform::Backend {
 public:
  bool OpenDisplay() override { return EnsureGtk(); }

  // Whether a window manager draws frames is known once the display is open,
  // also for the first window's size, which is worked out before it is made.
  RECT FrameInsets(DWORD style, DWORD exStyle) override {
    EnsureGtk();
    return detail::FrameInsets(style, exStyle);
  }

  window_core::ScreenMetrics Metrics() override {
    const RECT screen = MonitorRect(false);
    const RECT frame = detail::FrameInsets(WS_CAPTION | WS_THICKFRAME, 0);
    const LONG border = detail::FrameInsets(WS_CHILD | WS_BORDER, 0).left;
    const LONG edge = detail::FrameInsets(WS_CHILD, WS_EX_CLIENTEDGE).left;
    // No window here has a menu bar.
    return {screen.right - screen.left,
            screen.bottom - screen.top,
            frame.top - frame.bottom,
            border,
            frame.left,
            frame.left,
            edge,
            0};
  }

  std::optional<RECT> WorkArea() override {
    const RECT area = MonitorRect(true);
    if (area.right <= area.left) return std::nullopt;
    return area;
  }

  void WindowCreated(const window_core::Window& window) override { MakeWidgets(window); }
  void WindowMade(const window_core::Window&) override {}
  void WindowDestroyed(HWND window) override { DestroyWidgets(window); }
  void WindowPlaced(const window_core::Window& window, window_core::RectChange change) override {
    // What the window manager did is shown already.
    if (change != window_core::RectChange::kBySystem) PlaceWidgets(window);
  }
  void WindowShown(const window_core::Window& window, int command, bool) override { ShowWidgets(window, command); }
  void WindowActivated(const window_core::Window& window) override {
    const Widgets* widgets = WidgetsOf(window.handle);
    if (widgets != nullptr && window.parent == nullptr) gtk_window_present(GTK_WINDOW(widgets->widget));
  }
  void TextChanged(const window_core::Window& window) override { ShowText(window); }
  void IconsChanged(const window_core::Window& window) override { ApplyIcons(window); }
  void BitmapShown(const window_core::Window& window, const BitmapInfo& bitmap) override { ShowBitmap(window, bitmap); }
  void CursorChanged(window_core::CursorKind) override { ApplyCursor(); }

  // GTK's events and WebKit's callbacks run while the thread waits; they
  // post what the program is to see.
  void WaitForInput() override { g_main_context_iteration(nullptr, TRUE); }
  void Wake() override { g_main_context_wakeup(nullptr); }
  // A wakeup before the wait blocks makes its next iteration return at once.
  void WakeFromThread() override { g_main_context_wakeup(nullptr); }
  bool RefusesGetMessage() override { return false; }
  DWORD Now() override { return static_cast<DWORD>(g_get_monotonic_time() / 1000); }

  window_core::BoxReply RunMessageBox(const window_core::MessageBoxRequest& box) override {
    return detail::RunMessageBox(box);
  }
  void MessageBoxAnswered(const window_core::MessageBoxRequest&, const window_core::BoxReply&, int) override {}

  void RegisterClasses() override {
    RegisterBrowserClass();
    RegisterFlashClass();
  }
  // The view's page scheme serves through the package site.
  bool PagesWaitForFilesInWriting() const override { return true; }
};

}  // namespace

platform::Backend& Backend() {
  static GtkBackend backend;
  return backend;
}

}  // namespace gtk_backend

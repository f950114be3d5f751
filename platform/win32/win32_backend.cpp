// The Win32 backend: to the window core the system's metrics, frames and
// work area, the system's windows that follow the records, the system's
// message queue as the wait for input and for file work, MessageBoxW and the
// task dialog as the boxes; the system's browser and Flash controls as the
// machine's.

#include "platform/win32/win32_backend.h"

#include "platform/win32/win32_browser.h"
#include "platform/win32/win32_flash.h"
#include "platform/win32/win32_state.h"

namespace win32_backend {
namespace {

using namespace detail;
using window_core::BoxAnswer;

RECT RectOf(const sys::Box& box) { return {box.left, box.top, box.right, box.bottom}; }

// The top-level window of `window` with a window of the system, or 0.
sys::Handle RealOwnerOf(HWND window) {
  for (const window_core::Window* record = window_core::WindowRecord(window); record != nullptr;
       record = window_core::WindowRecord(record->parent)) {
    if (record->parent == nullptr) return RealWindowOf(record->handle);
  }
  return 0;
}

window_core::BoxReply ReplyOf(const window_core::MessageBoxRequest& box, const sys::BoxResult& result) {
  window_core::BoxReply reply;
  reply.checked = result.checked;
  reply.input = result.input;
  if (result.dismissed) {
    reply.answer = BoxAnswer::kDismissed;
  } else if (result.result == 0) {
    reply.answer = BoxAnswer::kFail;
  } else if (!box.buttons.empty()) {
    reply.answer = result.result == IDCANCEL ? BoxAnswer::kClose : BoxAnswer::kButton;
    reply.button = result.result;
  } else {
    reply.answer = result.result == IDCANCEL ? BoxAnswer::kCancel : BoxAnswer::kOk;
  }
  return reply;
}

class Win32Backend final : public platform::Backend {
 public:
  bool OpenDisplay() override {
    static const bool opened = [] {
      ConnectReports();
      return sys::OpenDisplay();
    }();
    return opened;
  }

  RECT FrameInsets(DWORD style, DWORD exStyle) override { return RectOf(sys::FrameInsets(style, exStyle)); }

  window_core::ScreenMetrics Metrics() override {
    const sys::ScreenMetrics m = sys::Metrics();
    return {m.screenWidth, m.screenHeight, m.caption, m.border, m.dialogFrame, m.frame, m.edge, m.menu};
  }

  std::optional<RECT> WorkArea() override {
    const std::optional<sys::Box> area = sys::WorkArea();
    if (!area) return std::nullopt;
    return RectOf(*area);
  }

  void WindowCreated(const window_core::Window& window) override { MakeRealWindow(window); }
  void WindowMade(const window_core::Window&) override {}
  void WindowDestroyed(HWND window) override { DestroyRealWindowOf(window); }
  void WindowPlaced(const window_core::Window& window, window_core::RectChange change) override {
    // What the system did is shown already.
    if (change != window_core::RectChange::kBySystem) PlaceRealWindowOf(window);
  }
  void WindowShown(const window_core::Window& window, int command, bool) override {
    if (const sys::Handle real = RealWindowOf(window.handle)) {
      sys::ShowRealWindow(real, (window.style & WS_VISIBLE) ? command : SW_HIDE);
    }
  }
  void WindowActivated(const window_core::Window& window) override {
    if (const sys::Handle real = RealWindowOf(window.handle); real != 0 && window.parent == nullptr) {
      sys::ActivateRealWindow(real);
    }
  }
  void TextChanged(const window_core::Window& window) override {
    if (const sys::Handle real = RealWindowOf(window.handle)) sys::SetRealText(real, window.text);
  }
  void IconsChanged(const window_core::Window& window) override {
    const sys::Handle real = RealWindowOf(window.handle);
    if (real == 0 || window.parent != nullptr) return;
    const window_core::Icon* big = window_core::IconOf(window.bigIcon);
    const window_core::Icon* small = window_core::IconOf(window.smallIcon);
    sys::SetRealIcons(real, big != nullptr ? big->image.png : sys::Bytes{},
                      small != nullptr ? small->image.png : sys::Bytes{});
  }
  void BitmapShown(const window_core::Window& window, const BitmapInfo& bitmap) override {
    if (const sys::Handle real = RealWindowOf(window.handle)) sys::SetRealPicture(real, bitmap.png);
  }
  void CursorChanged(window_core::CursorKind cursor) override {
    sys::SetWaitCursor(cursor == window_core::CursorKind::kWait);
  }

  // The system's messages are dispatched while the thread waits; its
  // windows post what the program is to see.
  void WaitForInput() override { sys::WaitForInput(); }
  void Wake() override { sys::WakeWait(); }
  // The same event, which any thread may set: a wake before the wait makes
  // it return at once.
  void WakeFromThread() override { sys::WakeWait(); }
  bool RefusesGetMessage() override { return false; }
  DWORD Now() override { return sys::Milliseconds(); }

  window_core::BoxReply RunMessageBox(const window_core::MessageBoxRequest& box) override {
    if (Terminating()) return {BoxAnswer::kDismissed, 0, false, std::nullopt};
    sys::BoxSpec spec;
    spec.owner = RealOwnerOf(box.owner);
    spec.text = box.text;
    spec.detail = box.detail;
    spec.caption = box.caption;
    spec.style = box.style;
    for (const window_core::BoxButton& button : box.buttons) spec.buttons.push_back({button.id, button.text});
    spec.defaultButton = box.defaultButton;
    spec.checkText = box.checkText;
    spec.input = box.input;
    spec.stillWanted = box.stillWanted;
    return ReplyOf(box, sys::RunBox(spec));
  }
  void MessageBoxAnswered(const window_core::MessageBoxRequest&, const window_core::BoxReply&, int) override {}

  void RegisterClasses() override {
    RegisterBrowserClass();
    RegisterFlashClass();
  }
  // The system's browser reads the page's files from the folder itself.
  bool PagesWaitForFilesInWriting() const override { return false; }
};

}  // namespace

platform::Backend& Backend() {
  static Win32Backend backend;
  return backend;
}

std::wstring WholeCommandLine() { return sys::WholeCommandLine(); }

}  // namespace win32_backend

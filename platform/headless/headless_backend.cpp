// The headless backend: to the window core a screen of the metrics tests
// set, an observer told of every change, the scripted user as its input,
// and message boxes answered by the script; the headless browser as the
// machine's browser.

#include "platform/headless/headless_backend.h"

#include "platform/headless/headless_browser.h"
#include "platform/headless/headless_state.h"

namespace headless {
namespace {

using detail::GetState;

class HeadlessBackend final : public platform::Backend {
 public:
  bool OpenDisplay() override { return true; }

  RECT FrameInsets(DWORD style, DWORD exStyle) override {
    const headless::Metrics& m = GetState().metrics;
    int side = 0;
    // The widest style is tested first, because WS_CAPTION includes the bits of WS_DLGFRAME and
    // WS_BORDER. With the default metrics, a captioned sizing window with WS_EX_CLIENTEDGE gets 4
    // + 2 = 6 on each side and 6 + 19 = 25 at the top.
    if (style & WS_THICKFRAME) {
      side = m.frame;
    } else if ((style & WS_DLGFRAME) || (exStyle & WS_EX_DLGMODALFRAME)) {
      side = m.dialogFrame;
    } else if (style & WS_BORDER) {
      side = m.border;
    }
    if (exStyle & WS_EX_CLIENTEDGE) side += m.edge;
    if (exStyle & WS_EX_STATICEDGE) side += m.border;
    RECT insets{side, side, side, side};
    if ((style & WS_CAPTION) == WS_CAPTION) insets.top += m.caption;
    return insets;
  }

  window_core::ScreenMetrics Metrics() override {
    const headless::Metrics& m = GetState().metrics;
    return {m.screen.right - m.screen.left,
            m.screen.bottom - m.screen.top,
            m.caption,
            m.border,
            m.dialogFrame,
            m.frame,
            m.edge,
            m.menu};
  }

  std::optional<RECT> WorkArea() override { return GetState().metrics.workArea; }

  void WindowCreated(const window_core::Window&) override {}
  void WindowMade(const window_core::Window& window) override { detail::NotifyWindowChanged(window.handle); }
  void WindowDestroyed(HWND window) override {
    if (Observer* observer = GetState().observer) observer->OnWindowDestroyed(window);
  }
  void WindowPlaced(const window_core::Window& window, window_core::RectChange) override {
    detail::NotifyWindowChanged(window.handle);
  }
  void WindowShown(const window_core::Window& window, int, bool visibilityChanged) override {
    // Showing a window that is already visible, or hiding a hidden one, reports nothing.
    if (visibilityChanged) detail::NotifyWindowChanged(window.handle);
  }
  void WindowActivated(const window_core::Window&) override {}
  void TextChanged(const window_core::Window&) override {}
  void IconsChanged(const window_core::Window&) override {}
  void BitmapShown(const window_core::Window&, const BitmapInfo&) override {}
  void CursorChanged(CursorKind cursor) override {
    if (Observer* observer = GetState().observer) observer->OnCursorChanged(cursor);
  }

  void WaitForInput() override { detail::WaitForInput(); }
  void WakeFromThread() override { detail::WakeFromThread(); }
  // Every post wakes: the scripted user tells by the count whether a stall
  // handler posted something.
  void Wake() override { ++GetState().wakes; }
  bool RefusesGetMessage() override {
    detail::State& state = GetState();
    if (state.getMessageFailures == 0) return false;
    --state.getMessageFailures;
    return true;
  }
  // A tick for every message: the order of messages is all that counts.
  DWORD Now() override { return ++GetState().clock; }

  BoxReply RunMessageBox(const window_core::MessageBoxRequest& box) override {
    detail::State& state = GetState();
    // A box that is no longer wanted goes away before anyone answers it.
    if (box.stillWanted && !box.stillWanted()) return {BoxAnswer::kDismissed, 0, false, std::nullopt};
    if (state.answers.empty()) return {};
    BoxReply reply = std::move(state.answers.front());
    state.answers.pop_front();
    return reply;
  }

  void MessageBoxAnswered(const window_core::MessageBoxRequest& box, const BoxReply& reply, int result) override {
    detail::State& state = GetState();
    MessageBoxRecord record;
    static_cast<window_core::MessageBoxRequest&>(record) = box;
    record.stillWanted = nullptr;  // it is answered
    record.answer = reply.answer;
    record.result = result;
    record.cursor = CurrentCursor();
    record.checked = reply.checked;
    record.typed = reply.input;
    state.boxes.push_back(record);
    if (state.observer != nullptr) state.observer->OnMessageBox(record);
  }

  // The system's browser is installed on every machine.
  void RegisterClasses() override { RegisterBrowserClass(); }
  // Its browser serves through the package site; a test may have it read
  // the folder itself.
  bool PagesWaitForFilesInWriting() const override { return GetState().pagesWaitForFilesInWriting; }
};

}  // namespace

platform::Backend& Backend() {
  static HeadlessBackend backend;
  return backend;
}

}  // namespace headless

#pragma once
// What every backend's web browser control shares: the COM object with its
// DWebBrowserEvents2 connection point, a child window of its own that covers
// its host, and DocumentComplete events delivered through the thread's
// message queue, one posted message each, so that the program's message
// loop delivers them as a real browser's arrive. A new navigation drops the
// events still pending; so does the window's destruction.
//
// A backend's browser derives from this and says what is its own: what it
// shows in its window (AttachView), how it goes to a location (NavigateTo),
// what it lets go when its window goes (ViewGone). It queues an event with
// QueueDocumentComplete when a frame or the page has completed.
//
// A page's alert, confirm and prompt, and the question about a page whose
// script keeps it from answering, go through the same queue, in order with
// the events: QueueScriptDialog and QueuePageBusy; the UI handler of the
// host shows them (page_ui.h).
//
// Keys reach the page before the window's dialog manager: a backend gives
// its page the keys the user presses in it, and tells PageHadKey what the
// page did with Enter and Escape. The key then goes on as a key message of
// the browser's window, and when the dialog manager asks the window whether
// it takes the key (WM_GETDLGCODE), the browser answers from that report
// (web/page_keys.h): a key the page used is the browser's, so that only an
// unused one becomes the dialog's OK or Cancel. Tab and the arrows are the
// page's own.

#include <cstdint>
#include <deque>
#include <functional>
#include <string>

#include "platform/com/com_ptr.h"
#include "platform/com/connection_point.h"
#include "platform/com/dispatch_object.h"
#include "platform/com/web_browser.h"
#include "platform/hosted_control.h"
#include "platform/page_ui.h"
#include "platform/web/page_keys.h"
#include "platform/window_system.h"

namespace browser {

// Where a document of the program's own is shown.
inline constexpr wchar_t kDocumentLocation[] = L"about:blank";

// The dispatch object of one frame, passed with its DocumentComplete.
class Frame final : public com::DispatchObject<IWebBrowser2, &IID_IWebBrowser2> {
 public:
  explicit Frame(std::wstring location) : m_location(std::move(location)) {}
  HRESULT Navigate(BSTR) override { return E_NOTIMPL; }
  HRESULT get_LocationURL(BSTR* url) override;
  HRESULT Stop() override { return E_NOTIMPL; }
  HRESULT ExecWB(OLECMDID, OLECMDEXECOPT, VARIANT*, VARIANT*) override { return E_NOTIMPL; }

 private:
  std::wstring m_location;
};

class BrowserControl : public com::DispatchObject<IWebBrowser2, &IID_IWebBrowser2>,
                       public IConnectionPointContainer,
                       public IHostedControl {
  using Base = com::DispatchObject<IWebBrowser2, &IID_IWebBrowser2>;

 public:
  HRESULT QueryInterface(REFIID iid, void** object) override;
  ULONG AddRef() override { return Base::AddRef(); }
  ULONG Release() override { return Base::Release(); }

  HRESULT FindConnectionPoint(REFIID iid, IConnectionPoint** point) override;

  // Creates the browser's window in `host`, visible, covering the host's
  // client area, then the view in it. Once only.
  HRESULT AttachToHost(HWND host) override;
  // Drops what is pending and goes to the location the text names, or
  // shows the document a text of kHtmlDocumentPrefix holds (ax_host.h);
  // fails without a window.
  HRESULT Navigate(BSTR url) override;
  HRESULT get_LocationURL(BSTR* url) override;
  // Stops the page's script: the page stays as it is, and nothing of it
  // runs any more. Fails without a window.
  HRESULT Stop() override;
  // The page's zoom (OLECMDID_OPTICAL_ZOOM); fails without a window.
  HRESULT ExecWB(OLECMDID command, OLECMDEXECOPT option, VARIANT* in, VARIANT* out) override;

  // The range of the page's zoom, in percent.
  static constexpr LONG kMinZoom = 10;
  static constexpr LONG kMaxZoom = 1000;

 protected:
  BrowserControl() = default;
  ~BrowserControl() override;

  // Puts the view into the browser's new window.
  virtual HRESULT AttachView(HWND window) = 0;
  // Goes to `location`; a failure status when it cannot be shown.
  // Memory running out is a failure of the navigation.
  virtual HRESULT NavigateTo(const std::wstring& location) = 0;
  // Shows `html`, a whole document of the program's own (no script, no
  // file of its own), in place of a page, at kDocumentLocation; its
  // DocumentComplete as for a page. The same failures.
  virtual HRESULT ShowDocument(const std::wstring& html) = 0;
  // Zooms the page to `percent` (kMinZoom to kMaxZoom), its later documents
  // too.
  virtual void ZoomPage(int percent) = 0;
  // Stops the page: no script of it runs any more.
  virtual void StopPage() = 0;
  // Whether the page has still not answered since the backend queued
  // QueuePageBusy; and that the user has been asked about it.
  virtual bool PageIsBusy() { return false; }
  virtual void PageBusyAsked() {}
  // A dialog of the page goes to the user, and was answered, `shown` when
  // it was up for the user to answer: the page waited for the user then.
  virtual void ScriptDialogShowing() {}
  virtual void ScriptDialogDone(bool /*shown*/) {}
  // The window is being destroyed: nothing more is shown or delivered.
  virtual void ViewGone() {}
  // A DocumentComplete event is about to reach the connected sinks, and has
  // just reached them.
  virtual void BeforeDocumentComplete(IDispatch* /*frame*/, const std::wstring& /*url*/) {}
  virtual void AfterDocumentComplete(IDispatch* /*frame*/, const std::wstring& /*url*/) {}

  // DocumentComplete for `frame`, or for the browser itself when null, with
  // `url`, once the message loop comes to it. Nothing without a window.
  void QueueDocumentComplete(CComPtr<IDispatch> frame, std::wstring url);
  // The page had Enter or Escape, which the user pressed in it, and did what
  // `report` says with it: the key goes on to the window's dialog manager.
  // Nothing without a window.
  void PageHadKey(const web::PageKeyReport& report);

  // A new top-level document begins: the page's dialogs from now on are
  // this document's (ScriptDialog::document).
  void DocumentStarted() { ++m_document; }
  // The page asks its user: the dialog is shown when the message loop comes
  // to it, in order with the events, and `done` gets the answer. `done` is
  // called once whatever happens: a dialog that is dropped (by a new
  // navigation, by the window's end, by the browser's own end, when `done`
  // must not need the browser) or that nothing shows is answered as
  // dismissed. Without a window it is answered at once.
  void QueueScriptDialog(ScriptDialog dialog, std::function<void(const ScriptDialogAnswer&)> done);
  // The page has not answered for a while: the host's UI handler asks the
  // user what to do when the message loop comes to it, unless the page has
  // answered by then (PageIsBusy).
  void QueuePageBusy();

  // How many events of this navigation are still pending.
  std::size_t PendingEvents() const { return m_pending.size(); }

  void SetLocation(std::wstring location) { m_location = std::move(location); }
  const std::wstring& Location() const { return m_location; }
  HWND Host() const { return m_host; }
  HWND Window() const { return m_window; }

 private:
  // One event to deliver. A null target stands for the browser itself: the
  // queue holds no reference to its own owner, which would keep it alive
  // forever or free it in the middle of clearing the queue.
  struct Pending {
    enum class Kind { kDocumentComplete, kScriptDialog, kPageBusy };
    Kind kind = Kind::kDocumentComplete;
    CComPtr<IDispatch> target;
    std::wstring url;
    ScriptDialog dialog;
    std::function<void(const ScriptDialogAnswer&)> done;
  };

  static LRESULT WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  void Queue(Pending event);
  void DeliverNext(WPARAM navigation);
  void FireDocumentComplete(const Pending& event);
  void RunScriptDialog(Pending& event);
  void AskAboutBusyPage();
  // Drops every pending event; its dialogs are answered as dismissed.
  void DropPending();
  // The top-level window of the host, which owns the page's dialogs.
  HWND DialogOwner() const;
  // The answer to WM_GETDLGCODE for the key message `message` (or none).
  LRESULT DialogCode(const MSG* message);

  com::ConnectionPoint m_events{static_cast<IWebBrowser2&>(*this), DIID_DWebBrowserEvents2};
  HWND m_host = nullptr;
  HWND m_window = nullptr;
  std::wstring m_location;
  WPARAM m_navigation = 0;
  std::uint64_t m_document = 0;
  std::deque<Pending> m_pending;
  // What the page did with the keys that went on to the dialog manager and
  // that it has not asked about yet, oldest first.
  std::deque<web::PageKeyReport> m_keyReports;
};

}  // namespace browser

#pragma once
// The main window: the program's only window, a dialog made hidden from
// template 129 that later holds the web browser control over its whole
// client area. The object is also the record in which the package loading
// sequence keeps its results, the message filter and idle handler of the
// message loop, and the sink for the browser's events.
//
// Life: Run constructs it, creates the window, hides it, calls
// ProcessPackage once and runs the loop. ProcessPackage opens the package
// and starts its extraction beside the window thread; the settings, the
// Flash check and the browser on the entry page follow as their files are
// on disk, from the loop (kExtractionMessage). The window goes in
// CloseDialog (after a failure, or by the user's OK or Cancel), whose
// destroy handling releases the browser, stops an extraction still under
// way and deletes the extraction directory. The object outlives its window
// until Run returns. Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/page_dialogs.h"
#include "app/window_fit.h"
#include "content/settings.h"
#include "platform/com/bstr.h"
#include "platform/com/com_ptr.h"
#include "platform/com/web_browser.h"
#include "platform/wtl/ax_window.h"
#include "platform/wtl/dialog_impl.h"
#include "platform/wtl/disp_event.h"
#include "platform/wtl/message_loop.h"
#include "resources/resource_ids.h"

namespace app {
class PackageLoading;
}

// The control ID of the control-host child window.
inline constexpr int kIdcHost = 200;

class CMainDlg : public CAxDialogImpl<CMainDlg>,
                 public CMessageFilter,
                 public CIdleHandler,
                 public IDispEventSimpleImpl<kIdcHost, CMainDlg, &DIID_DWebBrowserEvents2> {
 public:
  static constexpr UINT IDD = res::kIddMainDialog;

  // The record's initial values; the window does not exist yet.
  CMainDlg();
  // Releases the record's fields in the reverse order of their declaration,
  // after disconnecting the event sink if the browser is still held.
  // Destroys no window and deletes no directory: OnDestroy does both.
  ~CMainDlg() override;

  // The message filter: the dialog manager's keyboard handling for this
  // window (a null window once it is destroyed).
  BOOL PreTranslateMessage(MSG* message) override;
  // The idle handler: nothing to do.
  BOOL OnIdle() override;

  // The message map: WM_INITDIALOG, WM_DESTROY, WM_SIZE, WM_COMMAND with
  // IDOK or IDCANCEL, and the extraction's message; everything else gets the
  // default dialog handling.
  BOOL ProcessWindowMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result,
                            DWORD mapId) override;

  LRESULT OnInitDialog(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled);
  LRESULT OnDestroy(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled);
  LRESULT OnSize(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled);
  LRESULT OnOK(WORD notifyCode, WORD id, HWND control, BOOL& handled);
  LRESULT OnCancel(WORD notifyCode, WORD id, HWND control, BOOL& handled);
  // The extraction beside the window thread wrote entries, or ended.
  LRESULT OnExtractionReport(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled);

  // Destroys the window, then posts the quit message with `exitCode`.
  void CloseDialog(int exitCode);
  // The client area to m_nWidth by m_nHeight (redrawn), then centred. A
  // window of that size that the work area cannot hold takes the largest
  // client area of the same shape that fits, and the page is zoomed to
  // fill it (app/window_fit.h).
  void SizeToSettings();

  // The package loading sequence, on the command line's text as the
  // package path: it returns once the extraction is under way, which the
  // loop then follows. Every failure is reported in one message box and
  // ends in CloseDialog(0). Precondition: the window exists and is hidden;
  // called once, before the message loop runs.
  void ProcessPackage(const std::wstring& path);

  // Ends the run after an exception that the loading sequence does not
  // handle (memory exhaustion): closes the window without a message, or,
  // when it is gone already, makes sure the quit message with 0 is posted.
  void EndAfterException();

  // The event sink's map (DWebBrowserEvents2 of control 200): calls it has
  // no entry for are answered with S_OK.
  HRESULT InvokeSinkMap(UINT controlId, const IID& events, DISPID member, DISPPARAMS* params);

  // The settings document in `extractDir` into m_nFlashVersion, m_nWidth,
  // m_nHeight and m_bstrHtmlName (content/settings.h). False, without a
  // message, when it cannot be read or names no plain file; `outcome` says
  // why.
  bool ReadSettings(const std::wstring& extractDir, content::SettingsOutcome* outcome = nullptr);
  // Whether a Flash control of at least m_nFlashVersion is installed; asked
  // anew at every call.
  bool CheckFlashPlugin();
  // The browser or one of its frames completed a document (both arguments
  // unused): with the plugin present the content is shown at the settings'
  // size, centred; without it the window closes without a message. Repeated
  // at every completed document.
  void OnDocumentComplete(IDispatch* pDisp, VARIANT* url);

  // --- The record, in its order of declaration. ---
  // The control-host child window ("AtlAxWin", ID 200); null until
  // OnInitDialog.
  CAxWindow m_wndHost;
  // The extraction directory, ending with a separator; empty until this
  // run has created it. OnDestroy deletes what it names.
  std::wstring m_strExtractDir;
  // The web browser control, one reference; null until the content starts.
  CComPtr<IWebBrowser2> m_pWebBrowser;
  // The Flash major version the content needs.
  int m_nFlashVersion = content::kDefaultFlashVersion;
  // The client area the content wants, in pixels.
  int m_nWidth = content::kDefaultWidth;
  int m_nHeight = content::kDefaultHeight;
  // The entry page's file name; null until the settings are read.
  CComBSTR m_bstrHtmlName;

 private:
  // The first phase: open and check the package, with the browser's class
  // locked from the opening on, and start its extraction. False once a
  // failure has been reported.
  bool StartExtraction(app::PackageLoading& loading, const std::wstring& packagePath);
  // The extraction's end: a failure is reported, or the content start-up
  // goes on.
  void OnExtractionEnded();
  // The second phase as far as the files on disk allow: settings, Flash
  // check, the browser on the entry page.
  void AdvanceContent();
  void StartBrowser();
  // The client area of the settings as it fits the work area.
  app::FittedClient FitSettingsToWorkArea();
  // The page's zoom to `percent`, when the browser has another.
  void ZoomContent(int percent);
  // Shows the window and the message with its cause under it (none when
  // empty), then closes the window with 0.
  void ReportFailure(UINT messageId, const std::wstring& argument, const std::wstring& cause,
                     std::optional<std::int32_t> entryIndex = std::nullopt);

  // The zoom that the page was last given, in percent.
  int m_nZoomPercent = 100;
  // The page's dialogs, which its host shows through it.
  app::CPageDialogs m_pageDialogs;
  // The loading sequence's state while the package is extracted and its
  // content starts; null before and after.
  std::unique_ptr<app::PackageLoading> m_pLoading;
};

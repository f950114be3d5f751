#include "app/main_dlg.h"

#include "app/package_loading.h"
#include "app/window_fit.h"
#include "package/extraction_directory.h"
#include "platform/window_system.h"
#include "platform/wtl/app_module.h"
#include "resources/strings.h"

CMainDlg::CMainDlg() = default;

CMainDlg::~CMainDlg() {
  // Normally OnDestroy has let the browser go. If the object goes first (a
  // run stopped while its window is up), the browser must not keep calling
  // a sink that no longer exists.
  if (m_pWebBrowser && m_dwEventCookie != kSinkNotConnected) DispEventUnadvise(m_pWebBrowser);
  // Nor may the host keep the page's dialogs, which go with the object.
  if (::IsWindow(m_wndHost)) m_wndHost.SetExternalUIHandler(nullptr);
}

BOOL CMainDlg::PreTranslateMessage(MSG* message) { return ::IsDialogMessageW(m_hWnd, message); }

BOOL CMainDlg::OnIdle() { return FALSE; }

BOOL CMainDlg::ProcessWindowMessage(HWND, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result, DWORD mapId) {
  if (mapId != 0) return FALSE;
  BOOL handled = TRUE;
  switch (message) {
    case WM_INITDIALOG:
      result = OnInitDialog(message, wParam, lParam, handled);
      return handled;
    case WM_DESTROY:
      result = OnDestroy(message, wParam, lParam, handled);
      return handled;
    case WM_SIZE:
      result = OnSize(message, wParam, lParam, handled);
      return handled;
    case app::kExtractionMessage:
      result = OnExtractionReport(message, wParam, lParam, handled);
      return handled;
    case WM_COMMAND: {
      const WORD id = LOWORD(wParam);
      const auto control = reinterpret_cast<HWND>(lParam);
      if (id == IDOK) {
        result = OnOK(HIWORD(wParam), id, control, handled);
        return handled;
      }
      if (id == IDCANCEL) {
        result = OnCancel(HIWORD(wParam), id, control, handled);
        return handled;
      }
      return FALSE;
    }
    default:
      return FALSE;
  }
}

LRESULT CMainDlg::OnInitDialog(UINT, WPARAM, LPARAM, BOOL&) {
  CenterWindow();

  const HINSTANCE resources = g_appModule.GetResourceInstance();
  const HANDLE bigIcon = ::LoadImageW(resources, static_cast<WORD>(res::kIdiMainIcon), IMAGE_ICON,
                                      ::GetSystemMetrics(SM_CXICON), ::GetSystemMetrics(SM_CYICON), LR_DEFAULTCOLOR);
  SendMessage(WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(bigIcon));
  const HANDLE smallIcon =
      ::LoadImageW(resources, static_cast<WORD>(res::kIdiMainIcon), IMAGE_ICON, ::GetSystemMetrics(SM_CXSMICON),
                   ::GetSystemMetrics(SM_CYSMICON), LR_DEFAULTCOLOR);
  SendMessage(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(smallIcon));

  SetDlgItemText(static_cast<int>(res::kIdcWaitText), res::LoadString(res::kIdsWaitForInstall).c_str());

  // Run registered the loop before it created the window.
  if (CMessageLoop* loop = g_appModule.GetMessageLoop(::GetCurrentThreadId())) {
    loop->AddMessageFilter(this);
    loop->AddIdleHandler(this);
  }

  AtlAxWinInit();
  // The host's creation is not checked: without it OnSize does nothing and
  // the browser cannot be made.
  m_wndHost.m_hWnd =
      ::CreateWindowExW(WS_EX_STATICEDGE, kAxWinClassName, nullptr, WS_CHILD | WS_VISIBLE, 0, 0, 120, 120, m_hWnd,
                        ControlIdAsMenu(kIdcHost), g_appModule.GetModuleInstance(), nullptr);
  return TRUE;
}

LRESULT CMainDlg::OnDestroy(UINT, WPARAM, LPARAM, BOOL&) {
  // The children still exist here: the browser is let go while its host
  // window is alive.
  if (m_pWebBrowser) {
    DispEventUnadvise(m_pWebBrowser);
    m_pWebBrowser.Release();
  }
  // Nothing may be written into the directory once it is deleted.
  if (m_pLoading) m_pLoading->Stop();
  if (!m_strExtractDir.empty()) {
    // Tried once; a failure is not reported. Nothing may stop the window's
    // destruction half-way, not even memory running out during the delete.
    try {
      pkg::RemoveDirectoryTree(m_strExtractDir);
    } catch (...) {
    }
  }
  return 0;
}

LRESULT CMainDlg::OnSize(UINT, WPARAM, LPARAM, BOOL&) {
  if (::IsWindow(m_wndHost)) {
    RECT client;
    GetClientRect(&client);
    m_wndHost.MoveWindow(client.left, client.top, client.right - client.left, client.bottom - client.top, TRUE);
  }
  return 0;
}

LRESULT CMainDlg::OnOK(WORD, WORD id, HWND, BOOL&) {
  CloseDialog(id);
  return 0;
}

LRESULT CMainDlg::OnCancel(WORD, WORD id, HWND, BOOL&) {
  CloseDialog(id);
  return 0;
}

void CMainDlg::CloseDialog(int exitCode) {
  DestroyWindow();
  ::PostQuitMessage(exitCode);
}

void CMainDlg::SizeToSettings() {
  const app::FittedClient fit = FitSettingsToWorkArea();
  if (fit.zoomPercent == 100) {
    ResizeClient(m_nWidth, m_nHeight, TRUE);
  } else {
    ResizeClient(fit.width, fit.height, TRUE);
  }
  ZoomContent(fit.zoomPercent);
  CenterWindow();
}

app::FittedClient CMainDlg::FitSettingsToWorkArea() {
  RECT client{};
  GetClientRect(&client);
  // -1 keeps the client area's width or height as it is.
  const int width = m_nWidth == -1 ? client.right : m_nWidth;
  const int height = m_nHeight == -1 ? client.bottom : m_nHeight;
  RECT frame{};
  RECT work{};
  if (width <= 0 || height <= 0 || !::AdjustWindowRectEx(&frame, GetStyle(), FALSE, GetExStyle()) ||
      !::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0)) {
    return {width, height, 100};
  }
  return app::FitClientToWorkArea(width, height, frame.right - frame.left, frame.bottom - frame.top,
                                  work.right - work.left, work.bottom - work.top);
}

void CMainDlg::ZoomContent(int percent) {
  if (!m_pWebBrowser || percent == m_nZoomPercent) return;
  VARIANT zoom;
  zoom.vt = VT_I4;
  zoom.lVal = percent;
  if (SUCCEEDED(m_pWebBrowser->ExecWB(OLECMDID_OPTICAL_ZOOM, OLECMDEXECOPT_DONTPROMPTUSER, &zoom, nullptr))) {
    m_nZoomPercent = percent;
  }
}

void CMainDlg::EndAfterException() {
  // Nothing is shown: a message may be up already or be the very thing
  // that failed, and the user learns nothing from a second one.
  if (IsWindow()) {
    CloseDialog(0);
  } else {
    ::PostQuitMessage(0);
  }
}

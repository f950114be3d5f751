// The second phase of the package loading sequence and the browser's
// events: the settings, the Flash check and its install prompt, the browser
// on the entry page, each as soon as its file is on disk, and the window
// shown at each completed document.

#include "app/failure_causes.h"
#include "app/main_dlg.h"
#include "app/package_loading.h"
#include "app/pages_of_our_own.h"
#include "app/run_observer.h"
#include "content/flash_check.h"
#include "content/settings.h"
#include "platform/backend.h"
#include "platform/content_flash_version.h"
#include "resources/message_box.h"

bool CMainDlg::ReadSettings(const std::wstring& extractDir, content::SettingsOutcome* outcome) {
  return content::ReadSettings(extractDir, m_nFlashVersion, m_nWidth, m_nHeight, m_bstrHtmlName, outcome);
}

bool CMainDlg::CheckFlashPlugin() { return content::CheckFlashPlugin(m_nFlashVersion); }

void CMainDlg::AdvanceContent() {
  using Stage = app::ContentProgress::Stage;
  if (!m_pLoading || !IsWindow()) return;
  app::PackageLoading& loading = *m_pLoading;
  app::ContentProgress& progress = loading.Content();
  // A message waits for the whole package: a failed extraction is
  // reported first, and alone.
  const bool extracted = loading.Extracted();

  if (progress.stage == Stage::kSettings) {
    if (!extracted && !loading.Settled(content::kSettingsFileName)) return;
    if (!progress.bSettingsRead) {
      progress.bSettingsValid = ReadSettings(m_strExtractDir, &progress.settings);
      progress.bSettingsRead = true;
    }
    if (!progress.bSettingsValid) {
      if (!extracted) {
        loading.Resume();
        return;
      }
      progress.stage = Stage::kDone;
      res::ShowMessage(m_hWnd, res::kErrorBoxStyle, res::kIdsCannotReadSettings, {}, std::nullopt,
                       app::SettingsCause(progress.settings, m_bstrHtmlName));
      CloseDialog(0);
      return;
    }
    // The pages' detection scripts are told of a player that they take for
    // enough.
    browser::SetContentFlashVersion(m_nFlashVersion);
    loading.Prefer(m_bstrHtmlName.Text());
    progress.stage = Stage::kPlugin;
  }

  if (progress.stage == Stage::kPlugin) {
    if (!progress.bPluginChecked) {
      progress.bPluginPresent = CheckFlashPlugin();
      progress.bPluginChecked = true;
    }
    if (!progress.bPluginPresent) {
      if (!extracted) {
        loading.Resume();
        return;
      }
      // The window asks with the host out of the way; on OK it shows the
      // waiting text and the plugin's picture while the page loads hidden.
      m_wndHost.ShowWindow(SW_HIDE);
      const int answer = res::ShowMessage(m_hWnd, res::kQuestionBoxStyle, res::kIdsFlashRequired,
                                          {static_cast<std::int32_t>(m_nFlashVersion)});
      if (answer == IDCANCEL) {
        progress.stage = Stage::kDone;
        CloseDialog(0);
        return;
      }
      GetDlgItem(static_cast<int>(res::kIdcWaitText)).ShowWindow(SW_SHOW);
      GetDlgItem(static_cast<int>(res::kIdcInstallBadge)).ShowWindow(SW_SHOW);
    }
    progress.stage = Stage::kPage;
  }

  if (progress.stage == Stage::kPage) {
    if (!extracted) {
      // A browser that reads the folder itself gets the page once the whole
      // package is there, and nothing is held back for it meanwhile.
      if (!platform::InstalledBackend().PagesWaitForFilesInWriting()) {
        loading.Resume();
        return;
      }
      if (!loading.Settled(m_bstrHtmlName.Text())) return;
    }
    progress.stage = Stage::kDone;
    StartBrowser();
    // The view made ahead is taken, or not wanted.
    loading.BrowserClass().Unlock();
  }
}

void CMainDlg::StartBrowser() {
  // The directory ends in a separator and the name is a plain file name
  // (ReadSettings refuses any other), so the page lies inside the directory.
  // A page that is not there would show as an empty view: the browser shows
  // a page of ours instead, which names it.
  std::wstring location = m_strExtractDir + m_bstrHtmlName.Text();
  if (!content::EntryPageExists(m_strExtractDir, m_bstrHtmlName.Text())) {
    if (app::RunObserver* observer = app::GetRunObserver()) observer->OnMissingEntryPage(m_bstrHtmlName.Text());
    location = kHtmlDocumentPrefix + app::MissingEntryPage(m_bstrHtmlName.Text());
  }
  // The page's dialogs are the program's own.
  m_wndHost.SetExternalUIHandler(&m_pageDialogs);
  m_wndHost.CreateControl(location.c_str());  // a failure shows in the query below

  if (FAILED(m_wndHost.QueryControl(&m_pWebBrowser)) || !m_pWebBrowser) {
    m_pWebBrowser.Release();
    CloseDialog(0);
    return;
  }
  DispEventAdvise(m_pWebBrowser);  // not checked: without events the window stays hidden
}

HRESULT CMainDlg::InvokeSinkMap(UINT controlId, const IID& events, DISPID member, DISPPARAMS* params) {
  if (controlId != kIdcHost || !(events == DIID_DWebBrowserEvents2) || member != DISPID_DOCUMENTCOMPLETE) {
    return S_OK;
  }
  // DocumentComplete(IDispatch* pDisp, VARIANT* URL): arguments arrive last
  // first.
  if (!params || params->cArgs != 2 || !params->rgvarg) return DISP_E_BADPARAMCOUNT;
  VARIANT& disp = params->rgvarg[1];
  VARIANT& url = params->rgvarg[0];
  if (disp.vt != VT_DISPATCH || url.vt != (VT_VARIANT | VT_BYREF)) return DISP_E_TYPEMISMATCH;
  // Nothing may leave through the browser's event call: whatever the
  // handler cannot finish ends the run, as it would have at start-up.
  try {
    OnDocumentComplete(disp.pdispVal, url.pvarVal);
  } catch (...) {
    EndAfterException();
  }
  return S_OK;
}

void CMainDlg::OnDocumentComplete(IDispatch*, VARIANT*) {
  // The page has what it needs: the rest of the package goes on.
  if (m_pLoading) m_pLoading->Resume();
  if (!CheckFlashPlugin()) {
    CloseDialog(0);
    return;
  }
  m_wndHost.ShowWindow(SW_SHOW);
  SizeToSettings();
  ShowWindow(SW_SHOWNORMAL);
}

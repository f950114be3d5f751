// The second phase of the package loading sequence and the browser's
// events.

#include "app/main_dlg.h"

void CMainDlg::StartContent() {
  // The content start-up comes here: the settings document, the Flash
  // check, and the browser on the entry page. Until then a package that
  // extracts completely leaves the window hidden with the loop running.
}

HRESULT CMainDlg::InvokeSinkMap(UINT, const IID&, DISPID, DISPPARAMS*) { return S_OK; }

/*
 * Puts a page's script dialogs and the question about a busy page on screen as task dialogs. Both
 * paths load their texts, fill a TASKDIALOGCONFIG with pointers to locals, block in
 * TaskDialogIndirect and then act on the button that came back. Script dialogs share a count and a
 * silenced flag that belong to one document and start afresh when the document number changes. The
 * busy question uses neither; its answer acts on the browser or the owner window instead.
 */
#include "app/page_dialogs.h"

#include <string>

#include "app/pages_of_our_own.h"
#include "platform/ax_host.h"
#include "platform/com/sys_string.h"
#include "platform/com/web_browser.h"
#include "resources/resource_ids.h"
#include "resources/strings.h"

namespace app {
namespace {

inline constexpr UINT kIconWarning = 0x30;  // MB_ICONWARNING

// The page's message as the dialog shows it: cut after kMaxShownMessage
// characters or kMaxShownLines lines, with an ellipsis where it was cut.
std::wstring ShownMessage(const std::wstring& message) {
  std::size_t lines = 1;
  std::size_t end = 0;
  while (end < message.size() && end < kMaxShownMessage) {
    if (message[end] == L'\n' && ++lines > kMaxShownLines) break;
    ++end;
  }
  if (end == message.size()) return message;
  return message.substr(0, end) + L"\u2026";
}

UINT IconOf(ScriptDialog::Kind kind) {
  switch (kind) {
    case ScriptDialog::Kind::kAlert:
      return kIconWarning;
    case ScriptDialog::Kind::kConfirm:
      return MB_ICONQUESTION;
    case ScriptDialog::Kind::kPrompt:
      return 0;
  }
  return 0;
}

// `data` is the address of AskAboutBusyPage's stillBusy argument, which stays valid because that
// method waits in the dialog call.
BOOL StillBusy(LONG_PTR data) { return (*reinterpret_cast<const std::function<bool()>*>(data))() ? TRUE : FALSE; }

}  // namespace

HRESULT CPageDialogs::QueryInterface(REFIID iid, void** object) {
  if (!object) return E_POINTER;
  if (iid == IID_IUnknown || iid == IID_IPageUI) {
    *object = static_cast<IPageUI*>(this);
    // The pointer is handed out without AddRef, as the count is a constant 1.
    return S_OK;
  }
  *object = nullptr;
  return E_NOINTERFACE;
}

HRESULT CPageDialogs::ShowScriptDialog(HWND owner, const ScriptDialog& dialog, ScriptDialogAnswer* answer) {
  if (!answer) return E_POINTER;
  *answer = {};
  if (dialog.document != m_nDocument) {
    m_nDocument = dialog.document;
    m_nShown = 0;
    m_bSilenced = false;
  }
  // The user wants no more of this page's dialogs: dismissed at once.
  if (m_bSilenced) return S_FALSE;

  // The config keeps bare pointers into these strings, so they have to stay alive until
  // TaskDialogIndirect returns.
  const std::wstring caption = res::LoadString(res::kIdsPageDialogCaption);
  const std::wstring message = ShownMessage(dialog.message);
  const std::wstring ok = res::LoadString(res::kIdsButtonOk);
  const std::wstring cancel = res::LoadString(res::kIdsButtonCancel);
  const std::wstring noMore = res::LoadString(res::kIdsNoMoreDialogs);
  const TASKDIALOG_BUTTON buttons[] = {{IDOK, ok.c_str()}, {IDCANCEL, cancel.c_str()}};
  std::wstring text = dialog.defaultText;
  TASKDIALOGCONFIG config;
  config.hwndParent = ::IsWindow(owner) ? owner : nullptr;
  config.pszWindowTitle = caption.c_str();
  config.uIcon = IconOf(dialog.kind);
  config.pszMainInstruction = message.c_str();
  // An alert uses just the first array element, so OK has to stay ahead of Cancel.
  config.cButtons = dialog.kind == ScriptDialog::Kind::kAlert ? 1 : 2;
  config.pButtons = buttons;
  config.nDefaultButton = IDOK;
  // Counted before showing: a document's first dialog makes this 1 and gets no check box, the
  // second makes it 2 and gets one.
  if (++m_nShown >= 2) config.pszVerificationText = noMore.c_str();
  if (dialog.kind == ScriptDialog::Kind::kPrompt) config.pInput = &text;

  int button = 0;
  BOOL silence = FALSE;
  const HRESULT hr = ::TaskDialogIndirect(&config, &button, nullptr, &silence);
  if (FAILED(hr)) return hr;  // not shown: dismissed
  // Takes effect from the document's next dialog; the button pressed in this one still counts.
  if (silence) m_bSilenced = true;
  if (dialog.kind != ScriptDialog::Kind::kAlert && button == IDOK) {
    answer->accepted = true;
    if (dialog.kind == ScriptDialog::Kind::kPrompt) answer->text = text;
  }
  return S_OK;
}

HRESULT CPageDialogs::AskAboutBusyPage(HWND owner, IWebBrowser2* browser, const std::function<bool()>& stillBusy) {
  if (!browser) return E_POINTER;
  const std::wstring caption = res::LoadString(res::kIdsCaption);
  const std::wstring question = res::LoadString(res::kIdsPageBusy);
  const std::wstring choices = res::LoadString(res::kIdsPageBusyChoices);
  const std::wstring stop = res::LoadString(res::kIdsButtonStopScript);
  const std::wstring end = res::LoadString(res::kIdsButtonEndProgram);
  const std::wstring wait = res::LoadString(res::kIdsButtonWait);
  const TASKDIALOG_BUTTON buttons[] = {
      {kIdStopScript, stop.c_str()}, {kIdEndProgram, end.c_str()}, {IDCANCEL, wait.c_str()}};
  TASKDIALOGCONFIG config;
  config.hwndParent = ::IsWindow(owner) ? owner : nullptr;
  config.pszWindowTitle = caption.c_str();
  config.uIcon = kIconWarning;
  config.pszMainInstruction = question.c_str();
  config.pszContent = choices.c_str();
  config.cButtons = 3;
  config.pButtons = buttons;
  config.nDefaultButton = kIdStopScript;
  config.pfKeepOpen = &StillBusy;
  config.lpCallbackData = reinterpret_cast<LONG_PTR>(&stillBusy);

  int button = 0;
  const HRESULT hr = ::TaskDialogIndirect(&config, &button, nullptr, nullptr);
  if (FAILED(hr)) return hr;
  // Wait matches neither branch and leaves the page as it is.
  if (button == kIdStopScript) {
    browser->Stop();
    const com::ScopedBstr stopped(com::AllocBstr(kHtmlDocumentPrefix + StoppedPage()));
    browser->Navigate(stopped.Get());
  } else if (button == kIdEndProgram && ::IsWindow(owner)) {
    // As the close box ends it, before anything more of the page.
    ::SendMessageW(owner, WM_CLOSE, 0, 0);
  }
  return S_OK;
}

}  // namespace app

#pragma once
// What a page asks of its user, and who shows it: a page's alert, confirm
// and prompt, and the question about a page whose script keeps it from
// answering. The browser control brings both to the UI handler that the
// program gave its host (CAxWindow::SetExternalUIHandler), which shows them
// as the program's own dialogs (the window system's task dialogs), in the
// user's language and with its own rules. Without a handler a page's dialog
// is answered at once as if the user had dismissed it, and a busy page is
// left to itself.

#include <cstdint>
#include <functional>
#include <string>

#include "platform/com/guid.h"
#include "platform/com/unknown.h"
#include "platform/window_system.h"

struct IWebBrowser2;

struct ScriptDialog {
  enum class Kind { kAlert, kConfirm, kPrompt };
  Kind kind = Kind::kAlert;
  std::wstring message;
  std::wstring defaultText;  // a prompt's first text
  // Which of the browser's top-level documents asks: one number for each
  // page it shows, counted from 1.
  std::uint64_t document = 0;
};

// What the page's call returns: confirm true (accepted), prompt the text
// (accepted) or null; alert nothing. Dismissed is not accepted.
struct ScriptDialogAnswer {
  bool accepted = false;
  std::wstring text;
};

inline constexpr IID IID_IPageUI = MakeGuid("6C6F7276-616E-4500-8000-706167657569");

struct IPageUI : IUnknown {
  static constexpr const IID& kIid = IID_IPageUI;
  // Shows the page's dialog modal to `owner` (the top-level window of the
  // browser's host) until the user answers it: S_OK. S_FALSE when it was
  // answered without being shown (the user wants no more of the page's
  // dialogs): the page did not wait for the user then.
  virtual HRESULT ShowScriptDialog(HWND owner, const ScriptDialog& dialog, ScriptDialogAnswer* answer) = 0;
  // The page of `browser` has not answered for a while: asks the user
  // whether to stop its script (IWebBrowser2::Stop) or end the program, for
  // as long as `stillBusy` says that the page has not answered since.
  virtual HRESULT AskAboutBusyPage(HWND owner, IWebBrowser2* browser, const std::function<bool()>& stillBusy) = 0;

 protected:
  ~IPageUI() = default;
};

#pragma once
// The program's dialogs for its pages (platform/page_ui.h), the UI handler
// of the main window's host: a page's alert, confirm and prompt as task
// dialogs with the texts of the string tables, captioned as the page's
// message rather than the program's, and answered as the page expects
// (confirm true or false, prompt its text or null); and the question about
// a page whose script keeps it from answering: stop the script (the page is
// replaced by a page of ours that says so), end the program (the close
// box's Cancel, 2), or wait, which the question itself does when the page
// answers again meanwhile.
//
// A page that shows dialog after dialog (alert() in a loop) is let go by
// the user: from a page's second dialog on, the dialog has a check box
// "Prevent this page from creating more dialogs", and once it is checked
// the page's further dialogs are answered at once, as if dismissed, until
// the next page. A loop that goes on without dialogs then makes the page
// busy, and the busy question follows.

#include <cstdint>

#include "platform/page_ui.h"

namespace app {

// The busy question's buttons of its own; Wait is IDCANCEL.
inline constexpr int kIdStopScript = 100;
inline constexpr int kIdEndProgram = 101;

// Messages longer than these are cut, so that the dialog fits the screen
// with its buttons: characters, and lines.
inline constexpr std::size_t kMaxShownMessage = 2000;
inline constexpr std::size_t kMaxShownLines = 30;

class CPageDialogs final : public IPageUI {
 public:
  // The object lives as long as the main window's: its reference count
  // counts nothing, as the event sink's does.
  HRESULT QueryInterface(REFIID iid, void** object) override;
  ULONG AddRef() override { return 1; }
  ULONG Release() override { return 1; }

  HRESULT ShowScriptDialog(HWND owner, const ScriptDialog& dialog, ScriptDialogAnswer* answer) override;
  HRESULT AskAboutBusyPage(HWND owner, IWebBrowser2* browser, const std::function<bool()>& stillBusy) override;

 private:
  // The document whose dialogs are counted, how many of them were shown,
  // and whether the user wants no more of them.
  std::uint64_t m_nDocument = 0;
  int m_nShown = 0;
  bool m_bSilenced = false;
};

}  // namespace app

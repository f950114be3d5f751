// A box with a line to type into, which neither MessageBoxW nor the
// system's task dialog has: a dialog of ours from a template made in
// memory, with the text, the detail under it, the line, the check box and
// the caller's buttons, in the system's dialog font.

#include <algorithm>
#include <vector>

#include "platform/win32/system/system_boxes.h"

namespace win32_backend::sys::detail {
namespace {

constexpr WORD kLineId = 0x7F00;
constexpr WORD kCheckId = 0x7F01;
constexpr WORD kStaticClass = 0x0082;
constexpr WORD kEditClass = 0x0081;
constexpr WORD kButtonClass = 0x0080;

// Sizes in dialog units.
constexpr short kWidth = 260;
constexpr short kMargin = 7;
constexpr short kLineHeight = 8;
constexpr short kCharsPerLine = 60;
constexpr short kButtonWidth = 64;
constexpr short kButtonHeight = 14;
constexpr short kGap = 6;

// A dialog template (DLGTEMPLATE and its items), word by word.
class Template {
 public:
  Template(DWORD style, short cx, short cy, const std::wstring& title) {
    Long(style);
    Long(0);              // extended style
    m_countAt = Word(0);  // items, counted as they come
    Word(0);
    Word(0);
    Word(static_cast<WORD>(cx));
    Word(static_cast<WORD>(cy));
    Word(0);  // no menu
    Word(0);  // the dialog class
    Text(title);
    Word(8);  // DS_SETFONT: the point size and the typeface
    Text(L"MS Shell Dlg");
  }

  void Item(DWORD style, short x, short y, short cx, short cy, WORD id, WORD ordinalClass, const std::wstring& text) {
    if (m_words.size() % 2 != 0) Word(0);  // items start on a DWORD boundary
    Long(style | WS_CHILD | WS_VISIBLE);
    Long(0);
    Word(static_cast<WORD>(x));
    Word(static_cast<WORD>(y));
    Word(static_cast<WORD>(cx));
    Word(static_cast<WORD>(cy));
    Word(id);
    Word(0xFFFF);
    Word(ordinalClass);
    Text(text);
    Word(0);  // no creation data
    ++m_words[m_countAt];
  }

  const DLGTEMPLATE* Get() const { return reinterpret_cast<const DLGTEMPLATE*>(m_words.data()); }

 private:
  std::size_t Word(WORD value) {
    m_words.push_back(value);
    return m_words.size() - 1;
  }
  void Long(DWORD value) {
    Word(static_cast<WORD>(value & 0xFFFF));
    Word(static_cast<WORD>(value >> 16));
  }
  void Text(const std::wstring& text) {
    for (const wchar_t c : text) Word(static_cast<WORD>(c));
    Word(0);
  }

  std::vector<WORD> m_words;
  std::size_t m_countAt = 0;
};

// The height a text takes at the dialog's width: its lines, each wrapped
// at about the characters that fit.
short TextHeight(const std::wstring& text) {
  if (text.empty()) return 0;
  int lines = 0;
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t end = std::min(text.find(L'\n', start), text.size());
    lines += 1 + static_cast<int>(end - start) / kCharsPerLine;
    start = end + 1;
  }
  return static_cast<short>(lines * kLineHeight);
}

struct LineBox {
  const BoxSpec* spec;
  RunningBox* running;
  BoxResult result;
};

INT_PTR CALLBACK LineBoxProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* box = reinterpret_cast<LineBox*>(::GetWindowLongPtrW(window, DWLP_USER));
  switch (message) {
    case WM_INITDIALOG: {
      box = reinterpret_cast<LineBox*>(lParam);
      ::SetWindowLongPtrW(window, DWLP_USER, lParam);
      box->running->window = window;
      ::SetDlgItemTextW(window, kLineId, box->spec->input->c_str());
      ::SetFocus(::GetDlgItem(window, kLineId));
      ::SendDlgItemMessageW(window, kLineId, EM_SETSEL, 0, -1);
      return FALSE;  // the focus is set
    }
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      if (id == kLineId || id == kCheckId) return FALSE;
      const int length = ::GetWindowTextLengthW(::GetDlgItem(window, kLineId));
      std::wstring line(static_cast<std::size_t>(length) + 1, L'\0');
      ::GetDlgItemTextW(window, kLineId, line.data(), length + 1);
      line.resize(static_cast<std::size_t>(length));
      box->result.input = line;
      box->result.checked = ::IsDlgButtonChecked(window, kCheckId) == BST_CHECKED;
      ::EndDialog(window, id);
      return TRUE;
    }
    default:
      return FALSE;
  }
}

}  // namespace

BoxResult RunLineBox(const BoxSpec& spec, RunningBox& running) {
  const short inner = kWidth - 2 * kMargin;
  short y = kMargin;
  const short textHeight = TextHeight(spec.text);
  const short detailHeight = TextHeight(spec.detail);
  const short textY = y;
  y = static_cast<short>(y + textHeight + kGap);
  const short detailY = y;
  if (detailHeight > 0) y = static_cast<short>(y + detailHeight + kGap);
  const short lineY = y;
  y = static_cast<short>(y + 14 + kGap);
  const short checkY = y;
  if (!spec.checkText.empty()) y = static_cast<short>(y + 10 + kGap);
  const short buttonsY = y;
  y = static_cast<short>(y + kButtonHeight + kMargin);

  Template dialog(DS_MODALFRAME | DS_SETFONT | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU, kWidth, y, spec.caption);
  dialog.Item(SS_LEFT, kMargin, textY, inner, textHeight, 0xFFFF, kStaticClass, spec.text);
  if (detailHeight > 0) dialog.Item(SS_LEFT, kMargin, detailY, inner, detailHeight, 0xFFFF, kStaticClass, spec.detail);
  dialog.Item(ES_LEFT | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, kMargin, lineY, inner, 14, kLineId, kEditClass, L"");
  if (!spec.checkText.empty()) {
    dialog.Item(BS_AUTOCHECKBOX | WS_TABSTOP, kMargin, checkY, inner, 10, kCheckId, kButtonClass, spec.checkText);
  }
  const int defaultButton = spec.defaultButton != 0 ? spec.defaultButton : spec.buttons.front().id;
  short x =
      static_cast<short>(kWidth - kMargin - static_cast<short>(spec.buttons.size()) * (kButtonWidth + kGap) + kGap);
  for (const BoxButton& button : spec.buttons) {
    const DWORD kind = button.id == defaultButton ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
    dialog.Item(kind | WS_TABSTOP, x, buttonsY, kButtonWidth, kButtonHeight, static_cast<WORD>(button.id), kButtonClass,
                button.text);
    x = static_cast<short>(x + kButtonWidth + kGap);
  }

  LineBox box{&spec, &running, {}};
  const INT_PTR chosen =
      ::DialogBoxIndirectParamW(::GetModuleHandleW(nullptr), dialog.Get(), reinterpret_cast<HWND>(spec.owner),
                                LineBoxProc, reinterpret_cast<LPARAM>(&box));
  if (chosen <= 0) return {0, false, false, std::nullopt};
  box.result.result = static_cast<int>(chosen);
  box.result.dismissed = running.dismissed;
  return box.result;
}

}  // namespace win32_backend::sys::detail

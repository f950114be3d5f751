// Window classes, the making and destroying of windows, their styles, text
// and relations.

#include <algorithm>
#include <cwctype>
#include <utility>

#include "platform/window_core/core_state.h"

using window_core::Find;
using window_core::Window;
using window_core::detail::GetState;

namespace {

// Finds window classes by name, makes windows of them, and answers for their styles, text and
// relations until they are destroyed. Creation runs from CreateWindowExW through the class lookup
// to CreateWindowRecord, which stores the record, and SendCreationMessages, which lets the window
// procedure accept or refuse it. DestroyWindow takes owned windows down first, then sends
// WM_DESTROY from the top down and frees records from the bottom up. A window procedure may
// destroy windows while it handles a message, so code that needs a record after sending looks it
// up again by handle.
constexpr const wchar_t* kStaticClass = L"Static";

std::wstring LowerCase(std::wstring text) {
  for (wchar_t& c : text) c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
  return text;
}

LRESULT StaticWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcW(window, message, wParam, lParam);
}

// Classes are keyed by lower-case name. The predefined class is tested first, so no registered
// class can replace it, and `canonicalName` is written only when a class is found.
WNDPROC FindClass(const wchar_t* className, std::wstring* canonicalName) {
  if (className == nullptr) return nullptr;
  const std::wstring key = LowerCase(className);
  if (key == LowerCase(kStaticClass)) {
    *canonicalName = kStaticClass;
    return &StaticWindowProc;
  }
  auto& classes = GetState().classes;
  auto it = classes.find(key);
  if (it == classes.end()) return nullptr;
  *canonicalName = className;
  return it->second;
}

// The first window after creation number `after` that `select` takes, in
// creation order. Destruction walks the windows with this rather than with
// a list, so that it needs no memory and cannot stop half-way.
template <class Select>
HWND NextInOrder(Select select, std::uint64_t after) {
  const Window* next = nullptr;
  for (const auto& [handle, window] : GetState().windows) {
    // The map is sorted by handle, so the whole of it is scanned for the smallest order number
    // above `after`: with 3, 7 and 9 and `after` 3, the result is 7.
    if (window.order > after && select(window) && (next == nullptr || window.order < next->order)) next = &window;
  }
  return next == nullptr ? nullptr : next->handle;
}

HWND NextChild(HWND parent, std::uint64_t after) {
  return NextInOrder([parent](const Window& w) { return w.parent == parent; }, after);
}

void SendDestroy(HWND window) {
  SendMessageW(window, WM_DESTROY, 0, 0);
  std::uint64_t after = 0;
  while (HWND child = NextChild(window, after)) {
    // Read before the recursion, because the child may be gone when it returns. Moving past its
    // number also keeps the loop from visiting it twice, since WM_DESTROY leaves the record in the
    // table.
    after = Find(child)->order;
    SendDestroy(child);
  }
}

// Children are freed before their parent, so the parent's record can still be found while they
// handle WM_NCDESTROY. The search restarts from 0 each time because every round removes the child
// it found.
void FreeWindow(HWND window) {
  while (HWND child = NextChild(window, 0)) FreeWindow(child);
  SendMessageW(window, WM_NCDESTROY, 0, 0);
  auto& state = GetState();
  // The handler of WM_NCDESTROY may have destroyed the parent, whose teardown frees this window
  // too. The nested call has then done the cleanup, and the backend must not be told twice.
  if (state.windows.erase(window) == 0) return;
  // Messages still waiting for the window go with it.
  std::erase_if(state.posted, [window](const MSG& m) { return m.hwnd == window; });
  if (state.active == window) state.active = nullptr;
  window_core::Backend().WindowDestroyed(window);
}

}  // namespace

namespace window_core::detail {

HWND SendCreationMessages(HWND handle, DWORD style, void* param);

// Creates a window record and sends the creation messages. Used by
// CreateWindowExW and by dialog creation, which names the dialog class.
HWND CreateWindowRecord(DWORD exStyle, const std::wstring& className, WNDPROC proc, const wchar_t* windowName,
                        DWORD style, int x, int y, int width, int height, HWND parent, HMENU menu, HINSTANCE instance,
                        void* param, bool dialog) {
  if (!Backend().OpenDisplay()) return nullptr;
  State& state = GetState();
  Window window;
  window.handle = reinterpret_cast<HWND>(state.nextHandle);
  state.nextHandle += 4;
  window.order = state.nextOrder++;
  window.className = className;
  window.proc = proc;
  // The window starts hidden whatever the caller asked for; SendCreationMessages gets the original
  // style and shows the window at the end.
  window.style = style & ~WS_VISIBLE;
  window.exStyle = exStyle;
  window.instance = instance;
  window.dialog = dialog;
  if (style & WS_CHILD) {
    // Nothing has been stored yet, so a child without a live parent can be refused without
    // cleaning up.
    if (Find(parent) == nullptr) return nullptr;
    window.parent = parent;
    window.id = static_cast<int>(reinterpret_cast<std::intptr_t>(menu));
  } else if (Find(parent) != nullptr) {
    // A top-level window is owned by the top-level window of `parent`.
    HWND owner = parent;
    // Climbs to the window that has no parent: if `parent` is a button inside a dialog, the dialog
    // becomes the owner.
    while (const Window* w = Find(owner)) {
      if (w->parent == nullptr) break;
      owner = w->parent;
    }
    window.owner = owner;
  }
  // A negative size counts as zero: x 10 with width -5 gives right 10. A sum beyond the range of a
  // LONG stops at its end.
  window.rect = {x, y, ClampCoordinate(std::int64_t{x} + std::max(width, 0)),
                 ClampCoordinate(std::int64_t{y} + std::max(height, 0))};
  window.normalRect = window.rect;
  if (windowName != nullptr) window.text = windowName;
  // Copied out first, since the record is moved from on the next line.
  const HWND handle = window.handle;
  state.windows.emplace(handle, std::move(window));
  Backend().WindowCreated(*Find(handle));
  // A creation that fails half-way (its procedure raises, memory runs out)
  // leaves no window behind.
  try {
    return SendCreationMessages(handle, style, param);
  } catch (...) {
    if (Find(handle) != nullptr) DestroyWindow(handle);
    throw;
  }
}

HWND SendCreationMessages(HWND handle, DWORD style, void* param) {
  // A zero answer refuses the window. The procedure may also have destroyed it itself, hence the
  // lookup before DestroyWindow.
  if (!SendMessageW(handle, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(param))) {
    if (Find(handle) != nullptr) DestroyWindow(handle);
    return nullptr;
  }
  // The lookup comes first so that WM_CREATE is not sent to a window that went away during
  // WM_NCCREATE.
  if (Find(handle) == nullptr || SendMessageW(handle, WM_CREATE, 0, reinterpret_cast<LPARAM>(param)) == -1) {
    if (Find(handle) != nullptr) DestroyWindow(handle);
    return nullptr;
  }
  if (const Window* w = Find(handle)) {
    const POINT size = ClientSize(*w);
    SendMessageW(handle, WM_SIZE, SIZE_RESTORED, MAKELPARAM(static_cast<WORD>(size.x), static_cast<WORD>(size.y)));
  }
  if (const Window* w = Find(handle)) {
    POINT origin = ClientOriginOnScreen(*w);
    // WM_MOVE carries the client origin in the parent's client coordinates; for a top-level window
    // the null parent stands for the screen, so the point stays in screen coordinates.
    MapWindowPoints(nullptr, w->parent, &origin, 1);
    SendMessageW(handle, WM_MOVE, 0, MAKELPARAM(static_cast<WORD>(origin.x), static_cast<WORD>(origin.y)));
  }
  const Window* made = Find(handle);
  if (made == nullptr) return nullptr;
  // The backend hears that the window is made only after the creation messages have been handled,
  // and before the window is shown.
  Backend().WindowMade(*made);
  if (style & WS_VISIBLE) ShowWindow(handle, (style & WS_CHILD) ? SW_SHOW : SW_SHOWNORMAL);
  return Find(handle) != nullptr ? handle : nullptr;
}

}  // namespace window_core::detail

ATOM RegisterClassExW(const WNDCLASSEXW* windowClass) {
  if (windowClass == nullptr || windowClass->cbSize != sizeof(WNDCLASSEXW) || windowClass->lpfnWndProc == nullptr ||
      windowClass->lpszClassName == nullptr || *windowClass->lpszClassName == L'\0') {
    return 0;
  }
  std::wstring existing;
  // Compares without regard to case and includes the predefined class, so "STATIC" is refused as
  // taken.
  if (FindClass(windowClass->lpszClassName, &existing) != nullptr) return 0;
  auto& state = GetState();
  state.classes.emplace(LowerCase(windowClass->lpszClassName), windowClass->lpfnWndProc);
  return state.nextAtom++;
}

HWND CreateWindowExW(DWORD exStyle, const wchar_t* className, const wchar_t* windowName, DWORD style, int x, int y,
                     int width, int height, HWND parent, HMENU menu, HINSTANCE instance, void* param) {
  std::wstring name;
  const WNDPROC proc = FindClass(className, &name);
  if (proc == nullptr) return nullptr;
  return window_core::detail::CreateWindowRecord(exStyle, name, proc, windowName, style, x, y, width, height, parent,
                                                 menu, instance, param, false);
}

BOOL DestroyWindow(HWND window) {
  Window* record = Find(window);
  if (record == nullptr) return FALSE;
  // A procedure that calls DestroyWindow again while its window is being torn down gets TRUE, and
  // the outer call finishes the work.
  if (record->destroying) return TRUE;
  record->destroying = true;
  // Owned windows go first, then the window itself is hidden and torn down.
  std::uint64_t after = 0;
  while (HWND owned = NextInOrder([window](const Window& w) { return w.owner == window; }, after)) {
    // An owned window that is already being destroyed stays in the table when DestroyWindow
    // returns at once; stepping past its number keeps this loop from finding it forever.
    after = Find(owned)->order;
    DestroyWindow(owned);
  }
  if (Find(window) != nullptr && (Find(window)->style & WS_VISIBLE)) ShowWindow(window, SW_HIDE);
  if (Find(window) == nullptr) return TRUE;
  SendDestroy(window);
  if (Find(window) != nullptr) FreeWindow(window);
  return TRUE;
}

BOOL IsWindow(HWND window) { return Find(window) != nullptr ? TRUE : FALSE; }

BOOL IsWindowVisible(HWND window) {
  const Window* w = Find(window);
  if (w == nullptr) return FALSE;
  // Follows parents, not owners: a hidden parent makes its children invisible, a hidden owner has
  // no effect here.
  for (; w != nullptr; w = Find(w->parent)) {
    if (!(w->style & WS_VISIBLE)) return FALSE;
  }
  return TRUE;
}

BOOL IsIconic(HWND window) {
  const Window* w = Find(window);
  return w != nullptr && (w->style & WS_MINIMIZE) ? TRUE : FALSE;
}

LONG GetWindowLongW(HWND window, int index) {
  const Window* w = Find(window);
  if (w == nullptr) return 0;
  switch (index) {
    case GWL_STYLE:
      return static_cast<LONG>(w->style);
    case GWL_EXSTYLE:
      return static_cast<LONG>(w->exStyle);
    case GWLP_ID:
      return w->id;
    default:
      // Other indexes go to GetWindowLongPtrW and are cut to 32 bits. That function sends only the
      // three indexes handled above back here, so the two do not call each other endlessly.
      return static_cast<LONG>(GetWindowLongPtrW(window, index));
  }
}

LONG_PTR GetWindowLongPtrW(HWND window, int index) {
  const Window* w = Find(window);
  if (w == nullptr) return 0;
  if (index == GWL_STYLE || index == GWL_EXSTYLE || index == GWLP_ID) return GetWindowLongW(window, index);
  // The dialog slots exist only on dialogs.
  if (index >= 0 && !w->dialog) return 0;
  auto it = w->longs.find(index);
  // A slot that was never set reads as 0, the same answer as for an unknown window.
  return it == w->longs.end() ? 0 : it->second;
}

// Swaps the stored value and nothing more: no message is sent, the rectangle stays as it is and
// the backend is not called.
LONG_PTR SetWindowLongPtrW(HWND window, int index, LONG_PTR value) {
  Window* w = Find(window);
  if (w == nullptr) return 0;
  switch (index) {
    case GWL_STYLE:
      return static_cast<LONG_PTR>(std::exchange(w->style, static_cast<DWORD>(value)));
    case GWL_EXSTYLE:
      return static_cast<LONG_PTR>(std::exchange(w->exStyle, static_cast<DWORD>(value)));
    case GWLP_ID:
      return std::exchange(w->id, static_cast<int>(value));
    default:
      if (index >= 0 && !w->dialog) return 0;
      // Only these slots can be stored. With an 8-byte LRESULT the dialog slots are 0, 8 and 16,
      // so index 4 returns 0 and stores nothing.
      if (index != GWLP_USERDATA && index != DWLP_MSGRESULT && index != DWLP_DLGPROC && index != DWLP_USER) return 0;
      return std::exchange(w->longs[index], value);
  }
}

HWND GetParent(HWND window) {
  const Window* w = Find(window);
  return w == nullptr ? nullptr : w->parent;
}

HWND GetWindow(HWND window, UINT relation) {
  const Window* w = Find(window);
  if (w == nullptr) return nullptr;
  switch (relation) {
    case GW_OWNER:
      return w->owner;
    case GW_CHILD:
      return NextChild(window, 0);
    default:
      return nullptr;
  }
}

HMENU GetMenu(HWND) { return nullptr; }

BOOL SetWindowTextW(HWND window, const wchar_t* text) {
  if (Find(window) == nullptr) return FALSE;
  // The text goes through the window procedure, so a class can act on WM_SETTEXT or refuse it by
  // answering zero.
  return SendMessageW(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)) ? TRUE : FALSE;
}

int GetWindowTextW(HWND window, wchar_t* buffer, int maxCount) {
  // Must come before the subtraction below: with maxCount 0, maxCount - 1 would turn into a huge
  // unsigned count.
  if (buffer == nullptr || maxCount <= 0) return 0;
  const Window* w = Find(window);
  if (w == nullptr) {
    buffer[0] = L'\0';
    return 0;
  }
  // With maxCount 4 the text "Hello" is cut to "Hel" and 3 is returned. The text is read from the
  // record, without sending WM_GETTEXT.
  const std::size_t count = std::min(w->text.size(), static_cast<std::size_t>(maxCount - 1));
  std::copy_n(w->text.begin(), count, buffer);
  buffer[count] = L'\0';
  return static_cast<int>(count);
}

// The terminator is not counted, so a buffer for GetWindowTextW needs one character more than
// this.
int GetWindowTextLengthW(HWND window) {
  const Window* w = Find(window);
  return w == nullptr ? 0 : static_cast<int>(w->text.size());
}

// Window classes, the making and destroying of windows and their widgets,
// their styles, text and relations, and what GTK tells about top-level
// windows.

#include <algorithm>
#include <cwctype>
#include <utility>

#include "platform/gtk/gtk_state.h"
#include "platform/os/text.h"

using gtk_backend::detail::Find;
using gtk_backend::detail::GetState;
using gtk_backend::detail::Window;

namespace {

constexpr const wchar_t* kStaticClass = L"Static";

std::wstring LowerCase(std::wstring text) {
  for (wchar_t& c : text) c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
  return text;
}

LRESULT StaticWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcW(window, message, wParam, lParam);
}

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

HWND HandleOf(gpointer data) { return static_cast<HWND>(data); }

// --- What GTK reports about a top-level window. ---------------------------

// The window manager's frame, measured on a mapped window: the extents of
// the frame around the client area's origin and size.
void MeasureFrame(GtkWidget* widget) {
  GdkWindow* gdkWindow = gtk_widget_get_window(widget);
  if (gdkWindow == nullptr || !gtk_widget_get_mapped(widget)) return;
  GdkRectangle frame;
  gdk_window_get_frame_extents(gdkWindow, &frame);
  int x = 0;
  int y = 0;
  gdk_window_get_origin(gdkWindow, &x, &y);
  const int width = gdk_window_get_width(gdkWindow);
  const int height = gdk_window_get_height(gdkWindow);
  const RECT insets{x - frame.x, y - frame.y, frame.x + frame.width - (x + width),
                    frame.y + frame.height - (y + height)};
  if (insets.left < 0 || insets.top < 0 || insets.right < 0 || insets.bottom < 0) return;
  auto& state = GetState();
  state.frameMeasured = true;
  state.measuredFrame = insets;
}

// The system moved or sized the window: the record follows.
void TakeSystemRect(HWND handle, GtkWidget* widget) {
  Window* w = Find(handle);
  GdkWindow* gdkWindow = gtk_widget_get_window(widget);
  if (w == nullptr || gdkWindow == nullptr || (w->style & WS_MINIMIZE)) return;
  MeasureFrame(widget);
  int x = 0;
  int y = 0;
  gdk_window_get_origin(gdkWindow, &x, &y);
  const int width = gdk_window_get_width(gdkWindow);
  const int height = gdk_window_get_height(gdkWindow);
  const RECT insets = gtk_backend::detail::FrameInsets(w->style, w->exStyle);
  const RECT rect{x - insets.left, y - insets.top, x + width + insets.right, y + height + insets.bottom};
  gtk_backend::detail::ApplyRect(handle, rect, true);
}

gboolean OnConfigure(GtkWidget* widget, GdkEventConfigure*, gpointer data) {
  TakeSystemRect(HandleOf(data), widget);
  return FALSE;
}

gboolean OnMap(GtkWidget* widget, GdkEvent*, gpointer data) {
  TakeSystemRect(HandleOf(data), widget);
  gtk_backend::detail::ApplyCursor();
  return FALSE;
}

// The close button: the system menu's Close command, through the queue.
gboolean OnDelete(GtkWidget*, GdkEvent*, gpointer data) {
  const Window* w = Find(HandleOf(data));
  if (w != nullptr && (w->style & WS_SYSMENU)) PostMessageW(w->handle, WM_SYSCOMMAND, SC_CLOSE, 0);
  return TRUE;  // the window goes when the program destroys it
}

// The keys the dialog manager knows become key messages of the window; the
// others go to the focused widget (the page) as usual.
gboolean OnKeyPress(GtkWidget*, GdkEventKey* event, gpointer data) {
  const HWND handle = HandleOf(data);
  if (Find(handle) == nullptr) return FALSE;
  switch (event->keyval) {
    case GDK_KEY_Return:
    case GDK_KEY_KP_Enter:
      PostMessageW(handle, WM_KEYDOWN, VK_RETURN, 0);
      return TRUE;
    case GDK_KEY_Escape:
      PostMessageW(handle, WM_KEYDOWN, VK_ESCAPE, 0);
      return TRUE;
    case GDK_KEY_F4:
      if (event->state & GDK_MOD1_MASK) {
        PostMessageW(handle, WM_SYSKEYDOWN, VK_F4, 0);
        return TRUE;
      }
      return FALSE;
    default:
      return FALSE;
  }
}

gboolean OnFocusIn(GtkWidget*, GdkEvent*, gpointer data) {
  if (Find(HandleOf(data)) != nullptr) GetState().active = HandleOf(data);
  return FALSE;
}

void MakeTopLevelWidgets(Window& window) {
  GtkWidget* widget = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  GtkWindow* gtkWindow = GTK_WINDOW(widget);
  gtk_window_set_title(gtkWindow, os::ToUtf8(window.text).c_str());
  gtk_window_set_decorated(gtkWindow, (window.style & WS_CAPTION) == WS_CAPTION);
  gtk_window_set_resizable(gtkWindow, (window.style & WS_THICKFRAME) != 0);
  if (GtkWindow* owner = gtk_backend::detail::TopLevelWidget(window.owner)) {
    gtk_window_set_transient_for(gtkWindow, owner);
  }
  GtkWidget* layout = gtk_layout_new(nullptr, nullptr);
  gtk_container_add(GTK_CONTAINER(widget), layout);
  gtk_widget_show(layout);
  gpointer data = window.handle;
  g_signal_connect(widget, "configure-event", G_CALLBACK(OnConfigure), data);
  g_signal_connect(widget, "map-event", G_CALLBACK(OnMap), data);
  g_signal_connect(widget, "delete-event", G_CALLBACK(OnDelete), data);
  g_signal_connect(widget, "key-press-event", G_CALLBACK(OnKeyPress), data);
  g_signal_connect(widget, "focus-in-event", G_CALLBACK(OnFocusIn), data);
  window.widget = widget;
  window.layout = layout;
}

void MakeChildWidgets(Window& window) {
  GtkWidget* layout = gtk_layout_new(nullptr, nullptr);
  window.widget = layout;
  window.layout = layout;
  const Window* parent = Find(window.parent);
  gtk_layout_put(GTK_LAYOUT(parent->layout), layout, 0, 0);
  if (window.className == kStaticClass) {
    GtkWidget* content = nullptr;
    if ((window.style & SS_TYPEMASK) == SS_BITMAP) {
      content = gtk_image_new();
    } else {
      content = gtk_label_new(os::ToUtf8(window.text).c_str());
      gtk_label_set_line_wrap(GTK_LABEL(content), TRUE);
      gtk_label_set_justify(GTK_LABEL(content), (window.style & SS_CENTER) ? GTK_JUSTIFY_CENTER : GTK_JUSTIFY_LEFT);
    }
    gtk_widget_show(content);
    gtk_layout_put(GTK_LAYOUT(layout), content, 0, 0);
    window.content = content;
  }
}

// The first window after creation number `after` that `select` takes, in
// creation order.
template <class Select>
HWND NextInOrder(Select select, std::uint64_t after) {
  const Window* next = nullptr;
  for (const auto& [handle, window] : GetState().windows) {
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
    after = Find(child)->order;
    SendDestroy(child);
  }
}

void FreeWindow(HWND window) {
  while (HWND child = NextChild(window, 0)) FreeWindow(child);
  SendMessageW(window, WM_NCDESTROY, 0, 0);
  auto& state = GetState();
  auto it = state.windows.find(window);
  if (it == state.windows.end()) return;
  GtkWidget* widget = it->second.widget;
  state.windows.erase(it);
  if (widget != nullptr) gtk_widget_destroy(widget);
  // Messages still waiting for the window go with it.
  std::erase_if(state.posted, [window](const MSG& m) { return m.hwnd == window; });
  if (state.active == window) state.active = nullptr;
}

}  // namespace

namespace gtk_backend::detail {

HWND SendCreationMessages(HWND handle, DWORD style, void* param);

HWND CreateWindowRecord(DWORD exStyle, const std::wstring& className, WNDPROC proc, const wchar_t* windowName,
                        DWORD style, int x, int y, int width, int height, HWND parent, HMENU menu,
                        HINSTANCE instance, void* param, bool dialog) {
  if (!EnsureGtk()) return nullptr;
  State& state = GetState();
  Window window;
  window.handle = reinterpret_cast<HWND>(state.nextHandle);
  state.nextHandle += 4;
  window.order = state.nextOrder++;
  window.className = className;
  window.proc = proc;
  window.style = style & ~WS_VISIBLE;
  window.exStyle = exStyle;
  window.instance = instance;
  window.dialog = dialog;
  if (style & WS_CHILD) {
    if (Find(parent) == nullptr) return nullptr;
    window.parent = parent;
    window.id = static_cast<int>(reinterpret_cast<std::intptr_t>(menu));
  } else if (Find(parent) != nullptr) {
    HWND owner = parent;
    while (const Window* w = Find(owner)) {
      if (w->parent == nullptr) break;
      owner = w->parent;
    }
    window.owner = owner;
  }
  window.rect = {x, y, ClampCoordinate(std::int64_t{x} + std::max(width, 0)),
                 ClampCoordinate(std::int64_t{y} + std::max(height, 0))};
  if (windowName != nullptr) window.text = windowName;
  if (window.parent != nullptr) {
    MakeChildWidgets(window);
  } else {
    MakeTopLevelWidgets(window);
  }
  const HWND handle = window.handle;
  state.windows.emplace(handle, std::move(window));
  const Window& made = *Find(handle);
  if (made.parent != nullptr) {
    PlaceWidgets(made);
  } else {
    const POINT size = ClientSize(made);
    gtk_window_set_default_size(GTK_WINDOW(made.widget), std::max<LONG>(size.x, 1), std::max<LONG>(size.y, 1));
    gtk_window_move(GTK_WINDOW(made.widget), made.rect.left, made.rect.top);
  }
  try {
    return SendCreationMessages(handle, style, param);
  } catch (...) {
    if (Find(handle) != nullptr) DestroyWindow(handle);
    throw;
  }
}

HWND SendCreationMessages(HWND handle, DWORD style, void* param) {
  if (!SendMessageW(handle, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(param))) {
    if (Find(handle) != nullptr) DestroyWindow(handle);
    return nullptr;
  }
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
    MapWindowPoints(nullptr, w->parent, &origin, 1);
    SendMessageW(handle, WM_MOVE, 0, MAKELPARAM(static_cast<WORD>(origin.x), static_cast<WORD>(origin.y)));
  }
  if (Find(handle) == nullptr) return nullptr;
  if (style & WS_VISIBLE) ShowWindow(handle, (style & WS_CHILD) ? SW_SHOW : SW_SHOWNORMAL);
  return Find(handle) != nullptr ? handle : nullptr;
}

void SetWindowContent(HWND window, GtkWidget* content) {
  Window* w = Find(window);
  if (w == nullptr || w->parent == nullptr || content == nullptr) return;
  if (w->content != nullptr) gtk_widget_destroy(w->content);
  w->content = content;
  gtk_layout_put(GTK_LAYOUT(w->layout), content, 0, 0);
  gtk_widget_show(content);
  PlaceWidgets(*w);
}

}  // namespace gtk_backend::detail

ATOM RegisterClassExW(const WNDCLASSEXW* windowClass) {
  if (windowClass == nullptr || windowClass->cbSize != sizeof(WNDCLASSEXW) || windowClass->lpfnWndProc == nullptr ||
      windowClass->lpszClassName == nullptr || *windowClass->lpszClassName == L'\0') {
    return 0;
  }
  std::wstring existing;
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
  return gtk_backend::detail::CreateWindowRecord(exStyle, name, proc, windowName, style, x, y, width, height, parent,
                                                 menu, instance, param, false);
}

BOOL DestroyWindow(HWND window) {
  Window* record = Find(window);
  if (record == nullptr) return FALSE;
  if (record->destroying) return TRUE;
  record->destroying = true;
  std::uint64_t after = 0;
  while (HWND owned = NextInOrder([window](const Window& w) { return w.owner == window; }, after)) {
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
      return static_cast<LONG>(GetWindowLongPtrW(window, index));
  }
}

LONG_PTR GetWindowLongPtrW(HWND window, int index) {
  const Window* w = Find(window);
  if (w == nullptr) return 0;
  if (index == GWL_STYLE || index == GWL_EXSTYLE || index == GWLP_ID) return GetWindowLongW(window, index);
  if (index >= 0 && !w->dialog) return 0;
  auto it = w->longs.find(index);
  return it == w->longs.end() ? 0 : it->second;
}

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
  if (w == nullptr || relation != GW_OWNER) return nullptr;
  return w->owner;
}

HMENU GetMenu(HWND) { return nullptr; }

BOOL SetWindowTextW(HWND window, const wchar_t* text) {
  if (Find(window) == nullptr) return FALSE;
  return SendMessageW(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)) ? TRUE : FALSE;
}

int GetWindowTextW(HWND window, wchar_t* buffer, int maxCount) {
  if (buffer == nullptr || maxCount <= 0) return 0;
  const Window* w = Find(window);
  if (w == nullptr) {
    buffer[0] = L'\0';
    return 0;
  }
  const std::size_t count = std::min(w->text.size(), static_cast<std::size_t>(maxCount - 1));
  std::copy_n(w->text.begin(), count, buffer);
  buffer[count] = L'\0';
  return static_cast<int>(count);
}

int GetWindowTextLengthW(HWND window) {
  const Window* w = Find(window);
  return w == nullptr ? 0 : static_cast<int>(w->text.size());
}

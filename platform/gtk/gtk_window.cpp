// The widgets of windows: made and destroyed with them, and what GTK tells
// about top-level windows, turned into the records' rectangles and into
// posted messages.

#include <algorithm>

#include "platform/gtk/gtk_state.h"
#include "platform/os/text.h"

using gtk_backend::detail::Widgets;
using window_core::Window;

namespace {

constexpr const wchar_t* kStaticClass = L"Static";
// The mark of a widget that has Enter and Escape first.
constexpr char kTakesKeysFirst[] = "corvane-takes-keys-first";

// Signals carry the handle, not a pointer to the record, so a handler looks the window up again
// with Find and ignores a signal for one that is gone.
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
  // Right and bottom are what remains of the frame past the client area. A frame at 100,100 of 648
  // x 510 around a client area at 104,126 of 640 x 480 gives left 4, top 26, right 748 - 744 = 4
  // and bottom 610 - 606 = 4.
  const RECT insets{x - frame.x, y - frame.y, frame.x + frame.width - (x + width),
                    frame.y + frame.height - (y + height)};
  // A negative inset would put the client area outside its own frame, so such a reading is dropped
  // and the earlier measurement stays.
  if (insets.left < 0 || insets.top < 0 || insets.right < 0 || insets.bottom < 0) return;
  auto& state = gtk_backend::detail::GetState();
  state.frameMeasured = true;
  state.measuredFrame = insets;
}

// The system moved or sized the window: the record follows.
void TakeSystemRect(HWND handle, GtkWidget* widget) {
  const Window* w = window_core::WindowRecord(handle);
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
  window_core::PlacedBySystem(handle, rect);
}

gboolean OnConfigure(GtkWidget* widget, GdkEventConfigure*, gpointer data) {
  TakeSystemRect(HandleOf(data), widget);
  // FALSE lets GtkWindow's own configure handler run, which lays out the contents at the new size.
  return FALSE;
}

gboolean OnMap(GtkWidget* widget, GdkEvent*, gpointer data) {
  TakeSystemRect(HandleOf(data), widget);
  // The cursor is applied to mapped windows only, so one that has just been mapped still needs it.
  gtk_backend::detail::ApplyCursor();
  return FALSE;
}

// The close button (or Alt+F4 while a box is up): the system menu's Close
// command, through the queue. Boxes that are up would hold the queue back:
// they are answered as if closed, and so is every box after them, as the
// program is being ended.
void CloseEvenUnderABox(HWND handle) {
  const Window* w = window_core::WindowRecord(handle);
  if (w == nullptr || !(w->style & WS_SYSMENU)) return;
  auto& state = gtk_backend::detail::GetState();
  if (!state.runningBoxes.empty()) {
    state.terminating = true;
    gtk_backend::detail::EndModalDialogs();
  }
  PostMessageW(w->handle, WM_SYSCOMMAND, SC_CLOSE, 0);
}

gboolean OnDelete(GtkWidget*, GdkEvent*, gpointer data) {
  CloseEvenUnderABox(HandleOf(data));
  return TRUE;  // the window goes when the program destroys it
}

// Whether the window's focused widget has Enter and Escape first.
bool FocusTakesKeysFirst(GtkWidget* window) {
  GtkWidget* focus = gtk_window_get_focus(GTK_WINDOW(window));
  return focus != nullptr && gtk_widget_is_drawable(focus) && g_object_get_data(G_OBJECT(focus), kTakesKeysFirst);
}

// The keys the dialog manager knows become key messages of the window,
// unless the focused widget (the page) has them first; the others go to
// the focused widget as usual.
gboolean OnKeyPress(GtkWidget* widget, GdkEventKey* event, gpointer data) {
  const HWND handle = HandleOf(data);
  if (window_core::WindowRecord(handle) == nullptr) return FALSE;
  const bool altF4 = event->keyval == GDK_KEY_F4 && (event->state & GDK_MOD1_MASK);
  // While a box is up, the program's windows take no keys but Alt+F4, which
  // closes them as their close button does.
  if (!gtk_backend::detail::GetState().runningBoxes.empty()) {
    if (altF4) CloseEvenUnderABox(handle);
    return TRUE;
  }
  switch (event->keyval) {
    case GDK_KEY_Return:
    case GDK_KEY_KP_Enter:
    case GDK_KEY_ISO_Enter:
      if (FocusTakesKeysFirst(widget)) return FALSE;
      PostMessageW(handle, WM_KEYDOWN, VK_RETURN, 0);
      return TRUE;
    case GDK_KEY_Escape:
      if (FocusTakesKeysFirst(widget)) return FALSE;
      PostMessageW(handle, WM_KEYDOWN, VK_ESCAPE, 0);
      return TRUE;
    case GDK_KEY_F4:
      if (!altF4) return FALSE;
      PostMessageW(handle, WM_SYSKEYDOWN, VK_F4, 0);
      return TRUE;
    default:
      return FALSE;
  }
}

gboolean OnFocusIn(GtkWidget*, GdkEvent*, gpointer data) {
  if (window_core::WindowRecord(HandleOf(data)) != nullptr) window_core::ActivatedBySystem(HandleOf(data));
  return FALSE;
}

Widgets MakeTopLevelWidgets(const Window& window) {
  GtkWidget* widget = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  GtkWindow* gtkWindow = GTK_WINDOW(widget);
  gtk_window_set_title(gtkWindow, os::ToUtf8(window.text).c_str());
  // WS_CAPTION is two bits, WS_BORDER and WS_DLGFRAME together, so the whole mask is compared; a
  // window with only WS_BORDER gets no decoration.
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
  return {widget, layout, nullptr};
}

Widgets MakeChildWidgets(const Window& window) {
  GtkWidget* layout = gtk_layout_new(nullptr, nullptr);
  // For a child, the widget and the layout are the same GtkLayout, so destroying the one removes
  // the content with it.
  Widgets widgets{layout, layout, nullptr};
  if (const Widgets* parent = gtk_backend::detail::WidgetsOf(window.parent)) {
    gtk_layout_put(GTK_LAYOUT(parent->layout), layout, 0, 0);
  }
  if (window.className == kStaticClass) {
    GtkWidget* content = nullptr;
    // The static's type is a number in the low bits, not a set of flags, so it is compared under
    // the mask.
    if ((window.style & SS_TYPEMASK) == SS_BITMAP) {
      content = gtk_image_new();
    } else {
      content = gtk_label_new(os::ToUtf8(window.text).c_str());
      gtk_label_set_line_wrap(GTK_LABEL(content), TRUE);
      gtk_label_set_justify(GTK_LABEL(content), (window.style & SS_CENTER) ? GTK_JUSTIFY_CENTER : GTK_JUSTIFY_LEFT);
    }
    gtk_widget_show(content);
    gtk_layout_put(GTK_LAYOUT(layout), content, 0, 0);
    widgets.content = content;
  }
  return widgets;
}

}  // namespace

namespace gtk_backend::detail {

void MakeWidgets(const Window& window) {
  const Widgets widgets = window.parent != nullptr ? MakeChildWidgets(window) : MakeTopLevelWidgets(window);
  // Stored before PlaceWidgets runs, which is handed only the record.
  GetState().widgets[window.handle] = widgets;
  if (window.parent != nullptr) {
    PlaceWidgets(window);
  } else {
    const POINT size = window_core::ClientSize(window);
    // The size is the client area's, without the frame. It is held to at least 1, since GTK takes
    // -1 to mean no default size.
    gtk_window_set_default_size(GTK_WINDOW(widgets.widget), std::max<LONG>(size.x, 1), std::max<LONG>(size.y, 1));
    gtk_window_move(GTK_WINDOW(widgets.widget), window.rect.left, window.rect.top);
  }
}

void DestroyWidgets(HWND window) {
  auto& widgets = GetState().widgets;
  auto it = widgets.find(window);
  if (it == widgets.end()) return;
  GtkWidget* widget = it->second.widget;
  // The entry goes before the widget, so code that runs during the destruction no longer finds it
  // through the map. A second call for the same window does nothing.
  widgets.erase(it);
  if (widget != nullptr) gtk_widget_destroy(widget);
}

void SetWindowContent(HWND window, GtkWidget* content) {
  const Window* w = window_core::WindowRecord(window);
  Widgets* widgets = WidgetsOf(window);
  if (w == nullptr || widgets == nullptr || w->parent == nullptr || content == nullptr) return;
  if (widgets->content != nullptr) gtk_widget_destroy(widgets->content);
  widgets->content = content;
  gtk_layout_put(GTK_LAYOUT(widgets->layout), content, 0, 0);
  gtk_widget_show(content);
  PlaceWidgets(*w);
}

void LetWidgetTakeKeysFirst(GtkWidget* widget) {
  g_object_set_data(G_OBJECT(widget), kTakesKeysFirst, GINT_TO_POINTER(1));
}

// A child's text shows only if its content is a label; pictures and other content are left alone.
void ShowText(const Window& window) {
  const Widgets* widgets = WidgetsOf(window.handle);
  if (widgets == nullptr) return;
  const std::string text = os::ToUtf8(window.text);
  if (window.parent == nullptr) {
    gtk_window_set_title(GTK_WINDOW(widgets->widget), text.c_str());
  } else if (widgets->content != nullptr && GTK_IS_LABEL(widgets->content)) {
    gtk_label_set_text(GTK_LABEL(widgets->content), text.c_str());
  }
}

}  // namespace gtk_backend::detail

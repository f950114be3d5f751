// The system's types come before GLib's, whose TRUE and FALSE are macros.
#include "platform/gtk/gtk_state.h"
// After them:
#include "platform/gtk/gtk_user_acts.h"

#include <dlfcn.h>

namespace gtk_backend {

using Clock = web::UserActs::Clock;

namespace {

// The handlers only note what the user did: the view handles it as ever.
gboolean OnButtonPress(GtkWidget*, GdkEventButton* event, gpointer) {
  if (event->type == GDK_BUTTON_PRESS) UserActs().ButtonPressed(Clock::now());
  return FALSE;
}

gboolean OnButtonRelease(GtkWidget*, GdkEventButton*, gpointer) {
  UserActs().ButtonReleased(Clock::now());
  return FALSE;
}

gboolean OnKeyPress(GtkWidget*, GdkEventKey*, gpointer) {
  UserActs().KeyPressed(Clock::now());
  return FALSE;
}

// A confirmation the page shows; the player asks so before a movie opens a
// URL. The view shows it as ever.
gboolean OnScriptDialog(WebKitWebView*, WebKitScriptDialog* dialog, gpointer) {
  if (webkit_script_dialog_get_dialog_type(dialog) == WEBKIT_SCRIPT_DIALOG_CONFIRM) {
    const char* text = webkit_script_dialog_get_message(dialog);
    UserActs().QuestionAsked(text != nullptr ? text : "", Clock::now());
  }
  return FALSE;
}

// The engine's print dialog (returning FALSE), or nothing (TRUE).
gboolean OnPrint(WebKitWebView*, WebKitPrintOperation*, gpointer) {
  if (detail::GetState().terminating) return TRUE;
  return UserActs().TakeDialog(Clock::now()) ? FALSE : TRUE;
}

gboolean OnEnterFullScreen(WebKitWebView*, gpointer) { return TRUE; }

}  // namespace

web::UserActs& UserActs() {
  static web::UserActs acts;
  return acts;
}

void HoldToUserActs(WebKitWebView* view) {
  gtk_widget_add_events(GTK_WIDGET(view), GDK_BUTTON_PRESS_MASK | GDK_BUTTON_RELEASE_MASK | GDK_KEY_PRESS_MASK);
  g_signal_connect(view, "button-press-event", G_CALLBACK(OnButtonPress), nullptr);
  g_signal_connect(view, "button-release-event", G_CALLBACK(OnButtonRelease), nullptr);
  g_signal_connect(view, "key-press-event", G_CALLBACK(OnKeyPress), nullptr);
  g_signal_connect(view, "script-dialog", G_CALLBACK(OnScriptDialog), nullptr);
  g_signal_connect(view, "print", G_CALLBACK(OnPrint), nullptr);
  g_signal_connect(view, "enter-fullscreen", G_CALLBACK(OnEnterFullScreen), nullptr);
}

}  // namespace gtk_backend

// The desktop's selection (X's PRIMARY, which a middle click pastes) is
// taken by the web view whenever its page has a selection, and a page's
// script can select text itself: it would replace what the user selected
// in another program with text of the page's choosing. The engine has no
// setting for it, and takes the selection by one call of the toolkit's.
// That call comes here first: the program exports this definition of it
// (CMakeLists.txt), which comes before the toolkit's for every library of
// the process. The primary selection is taken only while the user selects
// in the view; every other call goes on to the toolkit's own.
extern "C" gboolean gtk_clipboard_set_with_data(GtkClipboard* clipboard, const GtkTargetEntry* targets, guint count,
                                                GtkClipboardGetFunc get, GtkClipboardClearFunc clear, gpointer data) {
  using SetWithData =
      gboolean (*)(GtkClipboard*, const GtkTargetEntry*, guint, GtkClipboardGetFunc, GtkClipboardClearFunc, gpointer);
  static const auto toolkits = reinterpret_cast<SetWithData>(::dlsym(RTLD_NEXT, "gtk_clipboard_set_with_data"));
  const bool primary =
      clipboard == gtk_clipboard_get_for_display(gtk_clipboard_get_display(clipboard), GDK_SELECTION_PRIMARY);
  if (toolkits == nullptr || (primary && !gtk_backend::UserActs().IsUserSelecting(gtk_backend::Clock::now()))) {
    return FALSE;
  }
  return toolkits(clipboard, targets, count, get, clear, data);
}

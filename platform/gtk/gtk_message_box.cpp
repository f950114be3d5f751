// Message boxes and task dialogs: a GTK message dialog over the owner's
// window, with a task dialog's own buttons, check box and input line.
//
// A box is modal as the system's are: while it is up, the program's windows
// take no input (their insides are insensitive, their keys go nowhere). It
// has a window group of its own, so that its modality does not hold back
// the window manager's close button of the program's windows: that close,
// as the session's end does, answers every modal dialog as closed and ends
// the program (gtk_window.cpp, gtk_session_end.cpp).

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/gtk/gtk_state.h"
#include "platform/os/text.h"

namespace {

using window_core::BoxAnswer;
using window_core::BoxReply;

// The mask keeps only bits 4 to 7, so button flags in the low bits do not disturb the choice: 0x31
// & 0xF0 is 0x30, a warning. A style with no icon bits gives GTK_MESSAGE_OTHER.
GtkMessageType TypeOf(UINT style) {
  switch (style & 0xF0) {
    case MB_ICONERROR:
      return GTK_MESSAGE_ERROR;
    case MB_ICONQUESTION:
      return GTK_MESSAGE_QUESTION;
    case 0x30:  // MB_ICONWARNING
      return GTK_MESSAGE_WARNING;
    case 0x40:  // MB_ICONINFORMATION
      return GTK_MESSAGE_INFO;
    default:
      return GTK_MESSAGE_OTHER;
  }
}

// The response of a box that the program took away.
constexpr gint kDismissedResponse = GTK_RESPONSE_NONE;
// How often a box asks whether it is still wanted.
constexpr guint kStillWantedInterval = 200;

// The insides of the program's top-level windows, insensitive while a box
// is up, as the system disables a message box's owner.
class InsensitiveWindows {
 public:
  InsensitiveWindows() {
    for (HWND handle : window_core::WindowsUnder(nullptr)) {
      const gtk_backend::detail::Widgets* widgets = gtk_backend::detail::WidgetsOf(handle);
      if (widgets == nullptr || !gtk_widget_get_sensitive(widgets->layout)) continue;
      gtk_widget_set_sensitive(widgets->layout, FALSE);
      m_windows.push_back(handle);
    }
  }
  ~InsensitiveWindows() {
    for (HWND handle : m_windows) {
      if (const gtk_backend::detail::Widgets* widgets = gtk_backend::detail::WidgetsOf(handle)) {
        gtk_widget_set_sensitive(widgets->layout, TRUE);
      }
    }
  }
  InsensitiveWindows(const InsensitiveWindows&) = delete;
  InsensitiveWindows& operator=(const InsensitiveWindows&) = delete;

 private:
  std::vector<HWND> m_windows;
};

struct StillWanted {
  GtkWidget* box;
  const std::function<bool()>* ask;
};

gboolean AskStillWanted(gpointer data) {
  const auto* wanted = static_cast<const StillWanted*>(data);
  if ((*wanted->ask)()) return G_SOURCE_CONTINUE;
  gtk_dialog_response(GTK_DIALOG(wanted->box), kDismissedResponse);
  return G_SOURCE_REMOVE;
}

GtkWidget* MakeBox(const window_core::MessageBoxRequest& request, GtkWindow* parent) {
  GtkButtonsType stock = GTK_BUTTONS_NONE;
  if (request.buttons.empty()) stock = request.hasCancel ? GTK_BUTTONS_OK_CANCEL : GTK_BUTTONS_OK;
  GtkWidget* box = gtk_message_dialog_new(parent, GTK_DIALOG_DESTROY_WITH_PARENT, TypeOf(request.style), stock, "%s",
                                          os::ToUtf8(request.text).c_str());
  if (box == nullptr) return nullptr;
  for (const window_core::BoxButton& button : request.buttons) {
    GtkWidget* made = gtk_dialog_add_button(GTK_DIALOG(box), os::ToUtf8(button.text).c_str(), button.id);
    // A text of the program's or a page's own: an underscore is a letter.
    gtk_button_set_use_underline(GTK_BUTTON(made), FALSE);
  }
  if (!request.detail.empty()) {
    gtk_message_dialog_format_secondary_text(GTK_MESSAGE_DIALOG(box), "%s", os::ToUtf8(request.detail).c_str());
  }
  GtkWidget* area = gtk_message_dialog_get_message_area(GTK_MESSAGE_DIALOG(box));
  if (request.input) {
    GtkWidget* entry = gtk_entry_new();
    gtk_entry_set_text(GTK_ENTRY(entry), os::ToUtf8(*request.input).c_str());
    gtk_entry_set_activates_default(GTK_ENTRY(entry), TRUE);
    gtk_widget_show(entry);
    gtk_box_pack_start(GTK_BOX(area), entry, FALSE, FALSE, 0);
    g_object_set_data(G_OBJECT(box), "corvane-input", entry);
  }
  if (!request.checkText.empty()) {
    GtkWidget* check = gtk_check_button_new_with_label(os::ToUtf8(request.checkText).c_str());
    gtk_widget_show(check);
    gtk_box_pack_start(GTK_BOX(area), check, FALSE, FALSE, 0);
    g_object_set_data(G_OBJECT(box), "corvane-check", check);
  }
  gtk_window_set_title(GTK_WINDOW(box), os::ToUtf8(request.caption).c_str());
  gtk_dialog_set_default_response(GTK_DIALOG(box), request.buttons.empty() ? GTK_RESPONSE_OK : request.defaultButton);
  if (parent == nullptr) gtk_window_set_position(GTK_WINDOW(box), GTK_WIN_POS_CENTER);
  return box;
}

BoxReply ReplyOf(const window_core::MessageBoxRequest& request, gint response) {
  BoxReply reply;
  if (!request.buttons.empty() && response > 0) {
    reply.answer = BoxAnswer::kButton;
    reply.button = response;
    return reply;
  }
  switch (response) {
    case GTK_RESPONSE_OK:
      reply.answer = BoxAnswer::kOk;
      break;
    case GTK_RESPONSE_CANCEL:
      reply.answer = BoxAnswer::kCancel;
      break;
    case kDismissedResponse:
      reply.answer = BoxAnswer::kDismissed;
      break;
    default:
      reply.answer = BoxAnswer::kClose;  // Esc and the close button
      break;
  }
  return reply;
}

}  // namespace

namespace gtk_backend::detail {

BoxReply RunMessageBox(const window_core::MessageBoxRequest& request) {
  if (!EnsureGtk()) return {BoxAnswer::kFail, 0, false, std::nullopt};
  State& state = GetState();
  // The program is being ended: nobody is there to answer.
  if (state.terminating) return {BoxAnswer::kClose, 0, false, std::nullopt};
  // A box of a window that is not shown stands on its own, in the middle of
  // the screen, so that it is seen.
  GtkWindow* parent = IsWindowVisible(request.owner) ? TopLevelWidget(request.owner) : nullptr;
  GtkWidget* box = MakeBox(request, parent);
  if (box == nullptr) return {BoxAnswer::kFail, 0, false, std::nullopt};
  // Held to the end: the box may be destroyed under its loop (its owner
  // gone with the display), and is read after it.
  g_object_ref(box);
  GtkWindowGroup* group = gtk_window_group_new();
  gtk_window_group_add_window(group, GTK_WINDOW(box));
  const HWND active = GetActiveWindow();
  const StillWanted wanted{box, &request.stillWanted};
  const guint asking =
      request.stillWanted ? g_timeout_add(kStillWantedInterval, AskStillWanted, const_cast<StillWanted*>(&wanted)) : 0;
  gint response = GTK_RESPONSE_DELETE_EVENT;
  {
    const InsensitiveWindows quiet;
    state.runningBoxes.push_back(box);
    response = gtk_dialog_run(GTK_DIALOG(box));
    std::erase(state.runningBoxes, box);
  }
  if (asking != 0 && response != kDismissedResponse) g_source_remove(asking);
  BoxReply reply = ReplyOf(request, response);
  if (auto* check = static_cast<GtkWidget*>(g_object_get_data(G_OBJECT(box), "corvane-check"))) {
    reply.checked = gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(check)) != FALSE;
  }
  if (auto* entry = static_cast<GtkWidget*>(g_object_get_data(G_OBJECT(box), "corvane-input"))) {
    reply.input = os::FromUtf8(gtk_entry_get_text(GTK_ENTRY(entry)));
  }
  gtk_widget_destroy(box);
  g_object_unref(box);
  g_object_unref(group);
  if (IsWindow(active)) window_core::ActivatedBySystem(active);
  return reply;
}

}  // namespace gtk_backend::detail

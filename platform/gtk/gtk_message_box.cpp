// Message boxes: a modal GTK message dialog over the owner's window.

#include "platform/gtk/gtk_state.h"
#include "platform/os/text.h"

namespace {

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

}  // namespace

namespace gtk_backend::detail {

window_core::BoxAnswer RunMessageBox(const window_core::MessageBoxRequest& request) {
  if (!EnsureGtk()) return window_core::BoxAnswer::kFail;
  State& state = GetState();
  // The program is being ended: nobody is there to answer.
  if (state.terminating) return window_core::BoxAnswer::kClose;
  GtkWindow* parent = TopLevelWidget(request.owner);
  GtkWidget* box = gtk_message_dialog_new(
      parent, static_cast<GtkDialogFlags>(GTK_DIALOG_MODAL | GTK_DIALOG_DESTROY_WITH_PARENT), TypeOf(request.style),
      request.hasCancel ? GTK_BUTTONS_OK_CANCEL : GTK_BUTTONS_OK, "%s", os::ToUtf8(request.text).c_str());
  if (box == nullptr) return window_core::BoxAnswer::kFail;
  if (!request.detail.empty()) {
    gtk_message_dialog_format_secondary_text(GTK_MESSAGE_DIALOG(box), "%s", os::ToUtf8(request.detail).c_str());
  }
  gtk_window_set_title(GTK_WINDOW(box), os::ToUtf8(request.caption).c_str());
  gtk_dialog_set_default_response(GTK_DIALOG(box), GTK_RESPONSE_OK);
  if (parent == nullptr) gtk_window_set_position(GTK_WINDOW(box), GTK_WIN_POS_CENTER);
  const HWND active = GetActiveWindow();
  const gint response = gtk_dialog_run(GTK_DIALOG(box));
  gtk_widget_destroy(box);
  if (IsWindow(active)) window_core::ActivatedBySystem(active);
  switch (response) {
    case GTK_RESPONSE_OK:
      return window_core::BoxAnswer::kOk;
    case GTK_RESPONSE_CANCEL:
      return window_core::BoxAnswer::kCancel;
    default:
      return window_core::BoxAnswer::kClose;  // Esc and the close button
  }
}

}  // namespace gtk_backend::detail

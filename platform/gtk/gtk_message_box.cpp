// Message boxes: a modal GTK message dialog over the owner's window.

#include "platform/gtk/gtk_state.h"
#include "platform/os/text.h"

namespace {

bool HasCancelButton(UINT style) {
  switch (style & 0x0F) {
    case MB_OKCANCEL:
    case 0x03:  // MB_YESNOCANCEL
    case 0x05:  // MB_RETRYCANCEL
    case 0x06:  // MB_CANCELTRYCONTINUE
      return true;
    default:
      return false;
  }
}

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

int MessageBoxW(HWND owner, const wchar_t* text, const wchar_t* caption, UINT style) {
  if (owner != nullptr && !IsWindow(owner)) return 0;
  if (!gtk_backend::detail::EnsureGtk()) return 0;
  GtkWindow* parent = gtk_backend::detail::TopLevelWidget(owner);
  const bool cancel = HasCancelButton(style);
  gtk_backend::detail::State& state = gtk_backend::detail::GetState();
  // The program is being ended: nobody is there to answer.
  if (state.terminating) return cancel ? IDCANCEL : IDOK;
  GtkWidget* box = gtk_message_dialog_new(parent, static_cast<GtkDialogFlags>(GTK_DIALOG_MODAL | GTK_DIALOG_DESTROY_WITH_PARENT), TypeOf(style),
                                          cancel ? GTK_BUTTONS_OK_CANCEL : GTK_BUTTONS_OK, "%s",
                                          os::ToUtf8(text != nullptr ? text : L"").c_str());
  if (box == nullptr) return 0;
  gtk_window_set_title(GTK_WINDOW(box), os::ToUtf8(caption != nullptr ? caption : L"Error").c_str());
  gtk_dialog_set_default_response(GTK_DIALOG(box), GTK_RESPONSE_OK);
  if (parent == nullptr) gtk_window_set_position(GTK_WINDOW(box), GTK_WIN_POS_CENTER);
  const HWND active = GetActiveWindow();
  state.runningBox = box;
  const gint response = gtk_dialog_run(GTK_DIALOG(box));
  state.runningBox = nullptr;
  gtk_widget_destroy(box);
  if (IsWindow(active)) gtk_backend::detail::GetState().active = active;
  switch (response) {
    case GTK_RESPONSE_OK:
      return IDOK;
    case GTK_RESPONSE_CANCEL:
      return IDCANCEL;
    default:
      // Esc and the close button: Cancel where there is one, OK otherwise.
      return cancel ? IDCANCEL : IDOK;
  }
}

/*
 * Connects to one view's script-dialog signal and turns each engine dialog into a ScriptDialog
 * handed to the stored Ask. Returning TRUE keeps the engine from showing its own. The answer comes
 * back through a callback that holds only the engine's dialog, so it may run after Stop.
 */
#include "platform/gtk/gtk_script_dialogs.h"

#include "platform/os/text.h"

namespace gtk_backend {

void PageScriptDialogs::Watch(GtkWidget* view, Ask ask) {
  // Dropping the earlier connection first means that watching again, even the same view, leaves
  // one handler and not two.
  Stop();
  m_view = view;
  m_ask = std::move(ask);
  g_signal_connect(view, "script-dialog", G_CALLBACK(OnScriptDialog), this);
}

void PageScriptDialogs::Stop() {
  // Handlers are matched by this object's address, the data given when connecting, so the view
  // must still exist here.
  if (m_view != nullptr) g_signal_handlers_disconnect_by_data(m_view, this);
  m_view = nullptr;
  m_ask = nullptr;
}

gboolean PageScriptDialogs::OnScriptDialog(WebKitWebView*, WebKitScriptDialog* dialog, gpointer self) {
  auto* dialogs = static_cast<PageScriptDialogs*>(self);
  ScriptDialog asked;
  switch (webkit_script_dialog_get_dialog_type(dialog)) {
    case WEBKIT_SCRIPT_DIALOG_ALERT:
      asked.kind = ScriptDialog::Kind::kAlert;
      break;
    case WEBKIT_SCRIPT_DIALOG_CONFIRM:
      asked.kind = ScriptDialog::Kind::kConfirm;
      break;
    case WEBKIT_SCRIPT_DIALOG_PROMPT:
      asked.kind = ScriptDialog::Kind::kPrompt;
      asked.defaultText = os::FromUtf8(webkit_script_dialog_prompt_get_default_text(dialog));
      break;
    case WEBKIT_SCRIPT_DIALOG_BEFORE_UNLOAD_CONFIRM:
      webkit_script_dialog_confirm_set_confirmed(dialog, TRUE);
      return TRUE;
  }
  const gchar* message = webkit_script_dialog_get_message(dialog);
  asked.message = os::FromUtf8(message != nullptr ? message : "");
  // The engine's dialog is held until the program's is answered.
  webkit_script_dialog_ref(dialog);
  // Copied out because asked is moved away in the call below.
  const ScriptDialog::Kind kind = asked.kind;
  // The answer may come after the view is gone: it needs the dialog only.
  dialogs->m_ask(std::move(asked), [dialog, kind](const ScriptDialogAnswer& answer) {
    if (kind == ScriptDialog::Kind::kConfirm) webkit_script_dialog_confirm_set_confirmed(dialog, answer.accepted);
    // A prompt that was not accepted returns null.
    if (kind == ScriptDialog::Kind::kPrompt && answer.accepted) {
      webkit_script_dialog_prompt_set_text(dialog, os::ToUtf8(answer.text).c_str());
    }
    // The answer has to be set before the close, which lets the page's script go on; the reference
    // goes last.
    webkit_script_dialog_close(dialog);
    webkit_script_dialog_unref(dialog);
  });
  return TRUE;
}

}  // namespace gtk_backend

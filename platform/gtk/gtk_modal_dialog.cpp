/*
 * Opens a modal window for a page's marked prompt and answers that prompt with the value the page
 * leaves behind. OnScriptDialog checks the request, builds a ModalDialog with its own site,
 * content manager and view, and loads the page once the network filter is in. Meanwhile OnValue
 * keeps the latest value and OnTitle the window title. However the window goes, its "destroy"
 * signal leads to OnDestroy, which answers the opener and frees the ModalDialog.
 */
#include "platform/gtk/gtk_modal_dialog.h"

#include <memory>
#include <string>
#include <vector>

#include "platform/gtk/gtk_browser.h"
#include "platform/gtk/gtk_navigation_policy.h"
#include "platform/gtk/gtk_network_walls.h"
#include "platform/gtk/gtk_page_compat.h"
#include "platform/gtk/gtk_page_responsiveness.h"
#include "platform/gtk/gtk_page_scheme.h"
#include "platform/web/package_site.h"

namespace gtk_backend {
namespace {

// What ie_compat/modal_dialog.js's prompt begins with, then the page's
// URL, the view's width and height and the arguments as JSON, each after a
// U+0001.
constexpr char kMarker[] =
    "\x01"
    "corvane-modal-dialog\x01";
// The signal detail in OnScriptDialog spells this name out again; the two must match, or OnValue
// gets no messages.
constexpr char kHandler[] = "corvaneModalDialog";

struct ModalDialog {
  WebKitScriptDialog* request = nullptr;  // the opener's prompt, answered at the end
  WebKitWebView* opener = nullptr;        // null once it is gone
  GtkWidget* window = nullptr;
  WebKitUserContentManager* manager = nullptr;
  std::string pageUrl;
  std::string value;  // the page's last returnValue, as JSON; empty: none
  // Expires with the dialog: the filter may be ready after it is gone.
  std::shared_ptr<int> alive = std::make_shared<int>(0);
};

// The text is set first, because closing the prompt lets the opener's script go on with it.
void Answer(WebKitScriptDialog* request, const std::string& value) {
  webkit_script_dialog_prompt_set_text(request, value.c_str());
  webkit_script_dialog_close(request);
}

// Splits at each U+0001 and keeps empty parts, so n separators always give n + 1 fields: "u",
// "640", "480" and "[]" come from a text with three. An empty text gives one empty field.
std::vector<std::string> Fields(const std::string& text) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  for (std::size_t at = text.find('\x01'); at != std::string::npos; at = text.find('\x01', start)) {
    fields.push_back(text.substr(start, at - start));
    start = at + 1;
  }
  fields.push_back(text.substr(start));
  return fields;
}

void OnDestroy(GtkWidget*, gpointer data) {
  auto* dialog = static_cast<ModalDialog*>(data);
  // The weak pointer has set this to null if the opener was finalised first. Otherwise it must be
  // removed before the delete, or GLib would later write into freed memory.
  if (dialog->opener != nullptr) {
    NotePageDialog(dialog->opener, false);
    g_object_remove_weak_pointer(G_OBJECT(dialog->opener), reinterpret_cast<gpointer*>(&dialog->opener));
  }
  Answer(dialog->request, dialog->value);
  webkit_script_dialog_unref(dialog->request);
  // The view may still hold the manager, so the handler that carries this dialog is cut before the
  // memory goes.
  g_signal_handlers_disconnect_by_data(dialog->manager, dialog);
  g_object_unref(dialog->manager);
  delete dialog;
}

void OnValue(WebKitUserContentManager*, WebKitJavascriptResult* result, gpointer data) {
  JSCValue* value = webkit_javascript_result_get_js_value(result);
  // A message that is no string leaves the earlier value standing.
  if (!jsc_value_is_string(value)) return;
  gchar* text = jsc_value_to_string(value);
  static_cast<ModalDialog*>(data)->value = text;
  g_free(text);
}

void OnTitle(WebKitWebView* view, GParamSpec*, gpointer data) {
  const gchar* title = webkit_web_view_get_title(view);
  if (title != nullptr) gtk_window_set_title(GTK_WINDOW(static_cast<ModalDialog*>(data)->window), title);
}

gboolean OnScriptDialog(WebKitWebView* opener, WebKitScriptDialog* request, gpointer) {
  if (webkit_script_dialog_get_dialog_type(request) != WEBKIT_SCRIPT_DIALOG_PROMPT) return FALSE;
  const std::string message = webkit_script_dialog_get_message(request);
  // Any other prompt is left to the next handler or to the engine's own dialog.
  if (message.rfind(kMarker, 0) != 0) return FALSE;
  // sizeof counts the final NUL, so 1 is taken off: the marker's 22 characters go and the text
  // starts at the URL.
  const std::vector<std::string> fields = Fields(message.substr(sizeof kMarker - 1));
  const web::PackageSite* site = PackageSiteOf(opener);
  // JSON escapes control characters, so the arguments cannot add a separator and a well-formed
  // request has exactly four fields. A refusal is answered at once with an empty text, the same as
  // a page that set no value.
  if (fields.size() != 4 || site == nullptr || !site->Contains(fields[0])) {
    Answer(request, "");
    return TRUE;
  }
  // A site of its own, of the same folder; the page of the opener's URL.
  auto dialogSite = std::make_unique<web::PackageSite>();
  // The opener's URL becomes a plain path first, since the new site gives the page a URL of its
  // own.
  const std::optional<std::string> page = dialogSite->Serve(site->PlainPathOf(fields[0]));
  if (!page) {
    Answer(request, "");
    return TRUE;
  }
  // atoi gives 0 for text that is no number, so "640" stays 640 while "", "abc" and "-5" all
  // become 1.
  const int width = std::max(1, std::atoi(fields[1].c_str()));
  const int height = std::max(1, std::atoi(fields[2].c_str()));

  auto* dialog = new ModalDialog;
  // This reference keeps the prompt open after the handler returns, until OnDestroy answers it.
  dialog->request = webkit_script_dialog_ref(request);
  // The opener waits for the user while the dialog is up, and is not busy.
  dialog->opener = opener;
  g_object_add_weak_pointer(G_OBJECT(opener), reinterpret_cast<gpointer*>(&dialog->opener));
  NotePageDialog(opener, true);
  dialog->pageUrl = *page;
  dialog->manager = webkit_user_content_manager_new();
  webkit_user_content_manager_register_script_message_handler(dialog->manager, kHandler);
  g_signal_connect(dialog->manager, "script-message-received::corvaneModalDialog", G_CALLBACK(OnValue), dialog);
  const std::string script = ModalDialogPageScript(fields[3], width, height);
  // Injected at document start, so that it runs before the page's own scripts, and only in the top
  // frame.
  WebKitUserScript* own = webkit_user_script_new(script.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                                 WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
  webkit_user_content_manager_add_script(dialog->manager, own);
  webkit_user_script_unref(own);
  GtkWidget* view = NewPackageWebView(dialog->manager);

  dialog->window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  GtkWindow* window = GTK_WINDOW(dialog->window);
  gtk_window_set_modal(window, TRUE);
  gtk_window_set_type_hint(window, GDK_WINDOW_TYPE_HINT_DIALOG);
  gtk_window_set_default_size(window, width, height);
  gtk_window_set_position(window, GTK_WIN_POS_CENTER_ON_PARENT);
  GtkWidget* top = gtk_widget_get_toplevel(GTK_WIDGET(opener));
  // For a widget that is in no window, GTK returns the topmost widget, which need not be a window.
  if (GTK_IS_WINDOW(top)) {
    gtk_window_set_transient_for(window, GTK_WINDOW(top));
    // Closing the opener's window takes this one along, which still goes through OnDestroy.
    gtk_window_set_destroy_with_parent(window, TRUE);
  }
  gtk_container_add(GTK_CONTAINER(window), view);
  g_signal_connect(dialog->window, "destroy", G_CALLBACK(OnDestroy), dialog);
  // Swapped, so that gtk_widget_destroy receives the window rather than the view that sent the
  // signal.
  g_signal_connect_swapped(view, "close", G_CALLBACK(gtk_widget_destroy), dialog->window);
  g_signal_connect(view, "notify::title", G_CALLBACK(OnTitle), dialog);

  // Must come before the load: the navigation policy refuses every navigation in a view without a
  // site.
  SetPackageSite(WEBKIT_WEB_VIEW(view), std::move(dialogSite));
  KeepInsidePackage(WEBKIT_WEB_VIEW(view));
  std::weak_ptr<int> alive = dialog->alive;
  AddNetworkFilter(dialog->manager, dialog->alive, [dialog, alive, view](bool ready) {
    if (alive.expired()) return;
    // Pages are shown only behind the network filter.
    if (ready) {
      webkit_web_view_load_uri(WEBKIT_WEB_VIEW(view), dialog->pageUrl.c_str());
    } else {
      gtk_widget_destroy(dialog->window);
    }
  });
  gtk_widget_show_all(dialog->window);
  return TRUE;
}

}  // namespace

void ServeModalDialogs(WebKitWebView* view) {
  g_signal_connect(view, "script-dialog", G_CALLBACK(OnScriptDialog), nullptr);
}

}  // namespace gtk_backend

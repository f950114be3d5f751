// floor_view: the least a GTK + WebKitGTK program does to show a package's
// extracted page with the Ruffle player, for the time-to-content benchmark
// to hold corvane against.
//
//   floor_view PAGE_FOLDER ENTRY_PAGE RUFFLE_FOLDER WIDTH HEIGHT
//
// One window of WIDTH x HEIGHT with one web view in it, shown when the page
// has finished loading. The page and the player come from one scheme of
// this program's own (file: pages may not fetch their movies), each file
// as a stream; the player is put into every frame with the configuration
// corvane gives it. Nothing else: the default web context, no sandbox, no
// walls, no scroll-bar sheet. SIGTERM ends it.

#include <glib-unix.h>
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <cstdlib>
#include <string>

namespace {

constexpr char kScheme[] = "floor";
constexpr char kPagePrefix[] = "/page/";
constexpr char kRufflePrefix[] = "/ruffle/";

struct Floor {
  std::string pageFolder;
  std::string ruffleFolder;
  GtkWidget* window = nullptr;
  bool shown = false;
};

const char* ContentTypeOf(const std::string& name) {
  static const struct {
    const char* suffix;
    const char* type;
  } kTypes[] = {{".html", "text/html"},
                {".htm", "text/html"},
                {".css", "text/css"},
                {".js", "text/javascript"},
                {".wasm", "application/wasm"},
                {".json", "application/json"},
                {".swf", "application/x-shockwave-flash"},
                {".xml", "text/xml"},
                {".png", "image/png"}};
  for (const auto& entry : kTypes) {
    if (g_str_has_suffix(name.c_str(), entry.suffix)) return entry.type;
  }
  return "application/octet-stream";
}

void Fail(WebKitURISchemeRequest* request) {
  GError* error = g_error_new_literal(G_IO_ERROR, G_IO_ERROR_NOT_FOUND, "no such file");
  webkit_uri_scheme_request_finish_error(request, error);
  g_error_free(error);
}

// floor://local/page/NAME from the page's folder, floor://local/ruffle/NAME
// from the player's: one origin, plain names only.
void Serve(WebKitURISchemeRequest* request, gpointer data) {
  const Floor& floor = *static_cast<const Floor*>(data);
  const std::string path = webkit_uri_scheme_request_get_path(request);
  std::string folder;
  std::string name;
  if (path.rfind(kPagePrefix, 0) == 0) {
    folder = floor.pageFolder;
    name = path.substr(sizeof kPagePrefix - 1);
  } else if (path.rfind(kRufflePrefix, 0) == 0) {
    folder = floor.ruffleFolder;
    name = path.substr(sizeof kRufflePrefix - 1);
  }
  gchar* decoded = g_uri_unescape_string(name.c_str(), nullptr);
  name = decoded != nullptr ? decoded : "";
  g_free(decoded);
  if (folder.empty() || name.empty() || name.find('/') != std::string::npos || name[0] == '.') {
    Fail(request);
    return;
  }
  gchar* file_path = g_build_filename(folder.c_str(), name.c_str(), nullptr);
  GFile* file = g_file_new_for_path(file_path);
  g_free(file_path);
  GFileInfo* info = g_file_query_info(file, G_FILE_ATTRIBUTE_STANDARD_SIZE, G_FILE_QUERY_INFO_NONE, nullptr, nullptr);
  GFileInputStream* stream = info != nullptr ? g_file_read(file, nullptr, nullptr) : nullptr;
  g_object_unref(file);
  if (stream == nullptr) {
    if (info != nullptr) g_object_unref(info);
    Fail(request);
    return;
  }
  WebKitURISchemeResponse* response =
      webkit_uri_scheme_response_new(G_INPUT_STREAM(stream), g_file_info_get_size(info));
  webkit_uri_scheme_response_set_content_type(response, ContentTypeOf(name));
  // Without headers of its own the response's type is not the one given
  // (the player's WebAssembly would be compiled the slow way).
  SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  soup_message_headers_set_content_type(headers, ContentTypeOf(name), nullptr);
  webkit_uri_scheme_response_set_http_headers(response, headers);
  webkit_uri_scheme_request_finish_with_response(request, response);
  g_object_unref(response);
  g_object_unref(stream);
  g_object_unref(info);
}

void OnLoadChanged(WebKitWebView*, WebKitLoadEvent event, gpointer data) {
  auto& floor = *static_cast<Floor*>(data);
  if (event != WEBKIT_LOAD_FINISHED || floor.shown) return;
  floor.shown = true;
  gtk_widget_show_all(floor.window);
}

std::string PlayerScript(const Floor& floor) {
  gchar* path = g_build_filename(floor.ruffleFolder.c_str(), "ruffle.js", nullptr);
  gchar* contents = nullptr;
  const bool read = g_file_get_contents(path, &contents, nullptr, nullptr);
  g_free(path);
  if (!read) return {};
  std::string script =
      "window.RufflePlayer = window.RufflePlayer || {};"
      "window.RufflePlayer.config = { publicPath: 'floor://local/ruffle/', autoplay: 'on',"
      " unmuteOverlay: 'hidden', letterbox: 'on' };\n";
  script += contents;
  g_free(contents);
  return script;
}

gboolean OnTerminate(gpointer) {
  gtk_main_quit();
  return G_SOURCE_REMOVE;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 6) {
    g_printerr("usage: floor_view PAGE_FOLDER ENTRY_PAGE RUFFLE_FOLDER WIDTH HEIGHT\n");
    return 64;
  }
  gtk_init(&argc, &argv);
  Floor floor;
  floor.pageFolder = argv[1];
  floor.ruffleFolder = argv[3];
  const std::string script = PlayerScript(floor);
  if (script.empty()) {
    g_printerr("floor_view: no ruffle.js in %s\n", argv[3]);
    return 1;
  }

  WebKitWebContext* context = webkit_web_context_get_default();
  // The player refuses the language tag of the C locale; corvane gives it
  // English there too.
  const gchar* const languages[] = {"en_US", nullptr};
  webkit_web_context_set_preferred_languages(context, languages);
  webkit_web_context_register_uri_scheme(context, kScheme, Serve, &floor, nullptr);
  webkit_security_manager_register_uri_scheme_as_secure(webkit_web_context_get_security_manager(context), kScheme);

  WebKitUserContentManager* manager = webkit_user_content_manager_new();
  WebKitUserScript* player = webkit_user_script_new(script.c_str(), WEBKIT_USER_CONTENT_INJECT_ALL_FRAMES,
                                                    WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
  webkit_user_content_manager_add_script(manager, player);
  webkit_user_script_unref(player);

  GtkWidget* view =
      GTK_WIDGET(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context, "user-content-manager", manager, nullptr));
  floor.window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_title(GTK_WINDOW(floor.window), "floor");
  gtk_window_set_default_size(GTK_WINDOW(floor.window), std::atoi(argv[4]), std::atoi(argv[5]));
  gtk_container_add(GTK_CONTAINER(floor.window), view);
  g_signal_connect(floor.window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);
  g_signal_connect(view, "load-changed", G_CALLBACK(OnLoadChanged), &floor);
  g_unix_signal_add(SIGTERM, OnTerminate, nullptr);

  gchar* escaped = g_uri_escape_string(argv[2], nullptr, FALSE);
  const std::string uri = std::string(kScheme) + "://local" + kPagePrefix + escaped;
  g_free(escaped);
  webkit_web_view_load_uri(WEBKIT_WEB_VIEW(view), uri.c_str());
  gtk_main();
  return 0;
}

#include "platform/gtk/gtk_page_compat.h"

#include <algorithm>
#include <map>

#include "platform/gtk/gtk_flash.h"
// Generated C, which does not say so itself.
extern "C" {
#include "platform/gtk/gtk_page_resources.h"
}

namespace gtk_backend {
namespace {

constexpr char kResourceFolder[] = "/org/corvane/page/";
constexpr char kIdiomFolder[] = "ie_compat/";

GResource* PageResources() {
  // Registered once: a second registration would enter it twice.
  static const bool registered = (corvane_page_register_resource(), true);
  (void)registered;
  return corvane_page_get_resource();
}

// The script `name` of the resources; `fallback` when it is missing.
std::string ResourceScript(const std::string& name, const char* fallback) {
  const std::string path = kResourceFolder + name;
  GBytes* bytes = g_resource_lookup_data(PageResources(), path.c_str(), G_RESOURCE_LOOKUP_FLAGS_NONE, nullptr);
  gsize size = 0;
  const char* data = bytes != nullptr ? static_cast<const char*>(g_bytes_get_data(bytes, &size)) : nullptr;
  std::string text = data != nullptr ? std::string(data, size) : std::string(fallback);
  if (bytes != nullptr) g_bytes_unref(bytes);
  return text;
}

// The script `name` of the resources as it is, read once; empty when it is
// missing. The window thread's only.
const std::string& PlainScript(const std::string& name) {
  static std::map<std::string, std::string> read;
  auto it = read.find(name);
  if (it == read.end()) it = read.emplace(name, ResourceScript(name, "")).first;
  return it->second;
}

// A script of the resources that is one function expression, which the
// program calls or lists: its statement's closing semicolon, as the
// formatter writes one, left off.
std::string FunctionExpression(std::string source) {
  while (!source.empty() && (source.back() == '\n' || source.back() == ' ')) source.pop_back();
  if (!source.empty() && source.back() == ';') source.pop_back();
  return source;
}

}  // namespace

const std::vector<PageIdiom>& IeCompatIdioms() {
  static const std::vector<PageIdiom> idioms = [] {
    std::vector<PageIdiom> found;
    const std::string folder = std::string(kResourceFolder) + kIdiomFolder;
    gchar** names =
        g_resource_enumerate_children(PageResources(), folder.c_str(), G_RESOURCE_LOOKUP_FLAGS_NONE, nullptr);
    for (gchar** name = names; name != nullptr && *name != nullptr; ++name) {
      found.push_back({*name, FunctionExpression(ResourceScript(kIdiomFolder + std::string(*name), ""))});
    }
    g_strfreev(names);
    std::sort(found.begin(), found.end(), [](const PageIdiom& a, const PageIdiom& b) { return a.name < b.name; });
    return found;
  }();
  return idioms;
}

std::string IeCompatScript(int flashMajor) {
  static const std::string idioms = [] {
    std::string text = "[\n";
    for (const PageIdiom& idiom : IeCompatIdioms()) text += idiom.source + ",\n";
    return text + "]";
  }();
  // Without a player, pages find no Flash control, as the program does.
  const int minor = flashMajor > 0 ? kRuffleFlashMinor : 0;
  static const std::string text = FunctionExpression(PlainScript("ie_compat.js"));
  return (text.empty() ? std::string("(function () {})") : text) + "(" + std::to_string(flashMajor) + ", " +
         std::to_string(minor) + ", " + idioms + ");\n";
}

std::string FlashControlScript(int flashMajor) {
  static const std::string text = FunctionExpression(PlainScript("flash_control.js"));
  return (text.empty() ? std::string("(function () {})") : text) + "(" + std::to_string(flashMajor) + ", " +
         std::to_string(flashMajor > 0 ? kRuffleFlashMinor : 0) + ");\n";
}

std::string ModalDialogPageScript(const std::string& argumentsJson, int width, int height) {
  // The arguments are the opener's JSON, read as a string of JSON here, so
  // that nothing in them runs.
  std::string quoted = "\"";
  for (const char c : argumentsJson) {
    if (c == '"' || c == '\\') {
      quoted += '\\';
      quoted += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      static const char kHex[] = "0123456789abcdef";
      quoted += "\\u00";
      quoted += kHex[(c >> 4) & 0xF];
      quoted += kHex[c & 0xF];
    } else {
      quoted += c;
    }
  }
  quoted += '"';
  static const std::string page = FunctionExpression(PlainScript("modal_dialog_page.js"));
  return page + "(JSON.parse(" + quoted + "), " + std::to_string(width) + ", " + std::to_string(height) + ");\n";
}

const std::string& PackageMediaScript() { return PlainScript("package_media.js"); }
const std::string& FrameLoadScript() { return PlainScript("frame_load.js"); }
const std::string& PageKeysScript() { return PlainScript("page_keys.js"); }
const std::string& PlayerConfigScript() { return PlainScript("player_config.js"); }
const std::string& VbscriptRuntimeScript() { return PlainScript("vbscript_runtime.js"); }

}  // namespace gtk_backend

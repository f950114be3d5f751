#include "platform/gtk/gtk_page_compat.h"

#include <map>

#include "platform/gtk/gtk_flash.h"
// Generated C, which does not say so itself.
extern "C" {
#include "platform/gtk/gtk_page_resources.h"
}

namespace gtk_backend {
namespace {

// The script `name` of the resources; `fallback` when it is missing.
std::string ResourceScript(const char* name, const char* fallback) {
  // Registered once: a second registration would enter it twice.
  static const bool registered = (corvane_page_register_resource(), true);
  (void)registered;
  const std::string path = std::string("/org/corvane/page/") + name;
  GBytes* bytes =
      g_resource_lookup_data(corvane_page_get_resource(), path.c_str(), G_RESOURCE_LOOKUP_FLAGS_NONE, nullptr);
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
  if (it == read.end()) it = read.emplace(name, ResourceScript(name.c_str(), "")).first;
  return it->second;
}

}  // namespace

const std::string& IeCompatScript() {
  static const std::string script = [] {
    const std::string text = ResourceScript("ie_compat.js", "(function () {})");
    // Without a player, pages find no Flash control, as the program does.
    const int major = RuffleDirectory() ? kRuffleFlashMajor : 0;
    const int minor = RuffleDirectory() ? kRuffleFlashMinor : 0;
    return text + "(" + std::to_string(major) + ", " + std::to_string(minor) + ");\n";
  }();
  return script;
}

const std::string& PackageMediaScript() { return PlainScript("package_media.js"); }
const std::string& FrameLoadScript() { return PlainScript("frame_load.js"); }
const std::string& PlayerConfigScript() { return PlainScript("player_config.js"); }
const std::string& StartPlayerScript() { return PlainScript("start_player.js"); }

}  // namespace gtk_backend

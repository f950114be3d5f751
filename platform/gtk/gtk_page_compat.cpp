#include "platform/gtk/gtk_page_compat.h"

#include "platform/gtk/gtk_flash.h"
// Generated C, which does not say so itself.
extern "C" {
#include "platform/gtk/gtk_page_resources.h"
}

namespace gtk_backend {

const std::string& IeCompatScript() {
  static const std::string script = [] {
    corvane_page_register_resource();
    GBytes* bytes = g_resource_lookup_data(corvane_page_get_resource(), "/org/corvane/page/ie_compat.js",
                                           G_RESOURCE_LOOKUP_FLAGS_NONE, nullptr);
    gsize size = 0;
    const char* data = bytes != nullptr ? static_cast<const char*>(g_bytes_get_data(bytes, &size)) : nullptr;
    std::string text = data != nullptr ? std::string(data, size) : std::string("(function () {})");
    if (bytes != nullptr) g_bytes_unref(bytes);
    // Without a player, pages find no Flash control, as the program does.
    const int major = RuffleDirectory() ? kRuffleFlashMajor : 0;
    const int minor = RuffleDirectory() ? kRuffleFlashMinor : 0;
    return text + "(" + std::to_string(major) + ", " + std::to_string(minor) + ");\n";
  }();
  return script;
}

}  // namespace gtk_backend

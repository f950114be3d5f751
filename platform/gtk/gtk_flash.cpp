#include "platform/gtk/gtk_flash.h"

#include <cstdlib>

#include "platform/com/class_registry.h"
#include "platform/com/dispatch_object.h"
#include "platform/com/shockwave_flash.h"
// After the system's types: GLib's TRUE and FALSE are macros.
#include <glib.h>

namespace gtk_backend {
namespace {

constexpr LONG kRuffleFlashVersion = static_cast<LONG>((kRuffleFlashMajor << 16) | kRuffleFlashMinor);

bool HoldsPlayer(const std::string& folder) {
  gchar* script = g_build_filename(folder.c_str(), "ruffle.js", nullptr);
  const bool found = g_file_test(script, G_FILE_TEST_IS_REGULAR);
  g_free(script);
  return found;
}

// The folder `relative` to the one holding the running executable, without
// "." and "..".
std::string BesideProgram(const char* relative) {
  gchar* program = g_file_read_link("/proc/self/exe", nullptr);
  if (program == nullptr) return {};
  gchar* folder = g_path_get_dirname(program);
  gchar* path = g_canonicalize_filename(relative, folder);
  std::string result = path;
  g_free(path);
  g_free(folder);
  g_free(program);
  return result;
}

std::optional<std::string> FindRuffle() {
  if (const char* named = std::getenv("CORVANE_RUFFLE_DIR"); named != nullptr && *named != '\0') {
    if (HoldsPlayer(named)) return std::string(named);
    return std::nullopt;
  }
  // The build puts the player beside corvane; an installation keeps it in
  // the program's data folder, found from the executable so that the
  // installed tree may be moved as a whole.
  for (const char* relative : {"ruffle", CORVANE_RUFFLE_FROM_PROGRAM}) {
    const std::string folder = BesideProgram(relative);
    if (!folder.empty() && HoldsPlayer(folder)) return folder;
  }
  return std::nullopt;
}

class FlashControl final : public com::DispatchObject<IShockwaveFlash, &IID_IShockwaveFlash> {
 public:
  HRESULT FlashVersion(LONG* version) override {
    if (!version) return E_POINTER;
    *version = kRuffleFlashVersion;
    return S_OK;
  }
};

HRESULT CreateFlash(REFIID iid, void** object) { return com::CreateObject<FlashControl>(iid, object); }

}  // namespace

const std::optional<std::string>& RuffleDirectory() {
  static const std::optional<std::string> folder = FindRuffle();
  return folder;
}

void RegisterFlashClass() {
  if (RuffleDirectory()) com::RegisterClass({kFlashProgId, CLSID_ShockwaveFlash, CLSCTX_ALL, CreateFlash});
}

}  // namespace gtk_backend

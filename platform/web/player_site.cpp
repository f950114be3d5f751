/*
 * Opens the player's file that a URI names. The scheme, host and name are checked before the
 * folder is opened, so a refused URI costs no file access.
 */
#include "platform/web/player_site.h"

#include "platform/web/site_uri.h"

namespace web {
namespace {

constexpr char kPlayerHost[] = "player";

}  // namespace

std::optional<ServedFile> PlayerFileFor(const std::string& folder, std::string_view uri) {
  const std::optional<SchemeUri> parts = SplitSchemeUri(uri, kPlayerScheme);
  if (!parts || parts->host != kPlayerHost) return std::nullopt;
  const std::optional<std::string> name = RequestedFileName(parts->path);
  // RequestedFileName gives no empty name, so there is a first character to read.
  if (!name || (*name)[0] == '.') return std::nullopt;
  const std::shared_ptr<const os::Folder> files = os::Folder::Open(folder);
  if (!files) return std::nullopt;
  return OpenServedFile(*files, *name);
}

}  // namespace web

#pragma once
// The Flash player's files, "corvane-ruffle://player/<name>": read-only,
// public to every origin, and from the player's own folder only. A name is
// the exact name of a regular file directly in the folder; a hidden one
// (starting with a dot) is never served.

#include <optional>
#include <string>
#include <string_view>

#include "platform/web/package_site.h"

namespace web {

inline constexpr char kPlayerScheme[] = "corvane-ruffle";
// The origin of the player's files, without a slash at the end.
inline constexpr char kPlayerOrigin[] = "corvane-ruffle://player";

// The player's file that `uri` asks for, open, from `folder` (without a
// separator at the end); nothing when it asks for none.
std::optional<ServedFile> PlayerFileFor(const std::string& folder, std::string_view uri);

}  // namespace web

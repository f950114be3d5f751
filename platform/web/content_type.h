#pragma once
// The content type of a file that a site serves, told by its extension as a
// web server tells it. Packages come from Windows, where "LOGO.PNG" is a
// picture as much as "logo.png" is.

#include <string_view>

namespace web {

inline constexpr char kMovieType[] = "application/x-shockwave-flash";

// The type for `name`'s extension, letter case ignored;
// "application/octet-stream" for any other, which a view does not show.
const char* ContentTypeOf(std::string_view name);

}  // namespace web

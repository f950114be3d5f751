#pragma once
// The content type of a file that the web view is served, told by its
// extension as a web server tells it. Packages come from Windows, where
// "LOGO.PNG" is a picture as much as "logo.png" is.

#include <string_view>

namespace gtk_backend {

// The type for `name`'s extension, letter case ignored;
// "application/octet-stream" for any other, which the view does not show.
const char* ContentTypeOf(std::string_view name);

}  // namespace gtk_backend

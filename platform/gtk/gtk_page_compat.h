#pragma once
// The compatibility script of package pages: the idioms of the original's
// engine that pages rely on (see ie_compat.js), built into the program as
// a resource, with the Flash version that the player reports.

#include <string>

namespace gtk_backend {

// The script, ready to run at document start; read once.
const std::string& IeCompatScript();

}  // namespace gtk_backend

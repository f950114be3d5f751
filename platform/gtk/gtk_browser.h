#pragma once
// The desktop's web browser control: a WebKitGTK web view in a window of
// its own that covers its host. It loads a plain file path as a file URI;
// each frame's document and then the page report DocumentComplete through
// the thread's message queue, one posted message each. Package content runs
// only in WebKit's web process: sandboxed, without developer tools, without
// access from one file URL to another beyond WebKit's defaults, and with
// nothing stored (an ephemeral context). When the Ruffle player is
// installed it is put into every frame, so that Flash movies play: its own
// files come under the scheme "corvane-ruffle", and the movies a page
// fetches from file URLs under "corvane-movie", from the page's own folder
// by plain file name only.

#include "platform/com/guid.h"
#include "platform/com/unknown.h"
#include "platform/hosted_control.h"
#include "platform/window_system.h"

namespace gtk_backend {

// True: the browser class was registered at process start.
extern const bool kBrowserInstalled;

}  // namespace gtk_backend

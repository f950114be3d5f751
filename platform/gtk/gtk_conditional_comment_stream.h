#pragma once
// A package page as the original's engine read it: the page's stream with
// its conditional comments and scripts resolved (see platform/web), read as
// it comes, holding no more than the rewriter does; and a package script
// with its conditional compilation resolved the same way.

#include <memory>

#include "platform/web/stream_rewriter.h"
// After the system's types: GLib's TRUE and FALSE are macros.
#include <gio/gio.h>

namespace gtk_backend {

// A stream of `page` rewritten; it takes `page`'s reference and closes it
// with itself. Its length is not known in advance.
GInputStream* NewConditionalCommentStream(GInputStream* page);
// The same for a script.
GInputStream* NewConditionalCompilationStream(GInputStream* script);
// The same with any rewriter.
GInputStream* NewRewritingStream(GInputStream* text, std::unique_ptr<web::StreamRewriter> rewriter);

}  // namespace gtk_backend

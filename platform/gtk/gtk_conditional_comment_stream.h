#pragma once
// A package page as the original's engine read it: the page's stream with
// its conditional comments resolved (see platform/web), read as it comes,
// holding no more than the rewriter does.

#include <gio/gio.h>

namespace gtk_backend {

// A stream of `page` rewritten; it takes `page`'s reference and closes it
// with itself. Its length is not known in advance.
GInputStream* NewConditionalCommentStream(GInputStream* page);

}  // namespace gtk_backend

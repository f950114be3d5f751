#pragma once
// A package's movie as the player is given it: the movie's stream read
// whole, then served with the Flash control's bridge in it (see
// platform/web/movie_bridge.h), or as it was when the movie cannot take it.
// The reading and the adding happen at the first read, on the thread that
// reads (the engine reads on a worker).

#include <gio/gio.h>

namespace gtk_backend {

// A stream of `movie` with the bridge; it takes `movie`'s reference and
// closes it with itself. Its length is not known in advance.
GInputStream* NewBridgedMovieStream(GInputStream* movie);

}  // namespace gtk_backend

#include "platform/gtk/gtk_bridged_movie_stream.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>

#include "platform/web/movie_bridge.h"

namespace gtk_backend {
namespace {

// The stream's own state, apart from GObject's.
struct Movie {
  std::string bytes;      // what is served, once read
  std::size_t given = 0;  // how much of it has been read
  bool read = false;
};

}  // namespace
}  // namespace gtk_backend

// One stream object at a time is read by one thread (GInputStream allows
// one pending operation).
G_DECLARE_FINAL_TYPE(CorvaneBridgedMovieStream, corvane_bridged_movie_stream, CORVANE, BRIDGED_MOVIE_STREAM,
                     GFilterInputStream)

struct _CorvaneBridgedMovieStream {
  GFilterInputStream parent;
  gtk_backend::Movie* movie;
};

G_DEFINE_TYPE(CorvaneBridgedMovieStream, corvane_bridged_movie_stream, G_TYPE_FILTER_INPUT_STREAM)

namespace {

// The whole of `stream`, no more than the bridge takes; nothing when it
// cannot be read.
bool ReadWhole(GInputStream* stream, std::string& bytes, GCancellable* cancellable, GError** error) {
  constexpr std::size_t kChunk = 64 * 1024;
  for (;;) {
    const std::size_t had = bytes.size();
    bytes.resize(had + kChunk);
    const gssize read = g_input_stream_read(stream, bytes.data() + had, kChunk, cancellable, error);
    if (read < 0) return false;
    bytes.resize(had + static_cast<std::size_t>(read));
    if (read == 0) return true;
  }
}

gssize ReadBridged(GInputStream* stream, void* buffer, gsize count, GCancellable* cancellable, GError** error) {
  gtk_backend::Movie& movie = *CORVANE_BRIDGED_MOVIE_STREAM(stream)->movie;
  if (!movie.read) {
    GInputStream* file = g_filter_input_stream_get_base_stream(G_FILTER_INPUT_STREAM(stream));
    if (!ReadWhole(file, movie.bytes, cancellable, error)) return -1;
    if (std::optional<std::string> bridged = web::AddMovieBridge(movie.bytes)) movie.bytes = std::move(*bridged);
    movie.read = true;
  }
  const std::size_t given = std::min<std::size_t>(count, movie.bytes.size() - movie.given);
  std::memcpy(buffer, movie.bytes.data() + movie.given, given);
  movie.given += given;
  return static_cast<gssize>(given);
}

void Finalize(GObject* object) {
  delete CORVANE_BRIDGED_MOVIE_STREAM(object)->movie;
  G_OBJECT_CLASS(corvane_bridged_movie_stream_parent_class)->finalize(object);
}

}  // namespace

static void corvane_bridged_movie_stream_class_init(CorvaneBridgedMovieStreamClass* klass) {
  G_OBJECT_CLASS(klass)->finalize = Finalize;
  G_INPUT_STREAM_CLASS(klass)->read_fn = ReadBridged;
}

static void corvane_bridged_movie_stream_init(CorvaneBridgedMovieStream* self) {
  self->movie = new gtk_backend::Movie();
}

namespace gtk_backend {

GInputStream* NewBridgedMovieStream(GInputStream* movie) {
  GInputStream* stream = G_INPUT_STREAM(
      g_object_new(corvane_bridged_movie_stream_get_type(), "base-stream", movie, "close-base-stream", TRUE, nullptr));
  g_object_unref(movie);
  return stream;
}

}  // namespace gtk_backend

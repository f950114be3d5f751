#include "platform/gtk/gtk_file_part_stream.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <limits>

// One stream object at a time is read by one thread (GInputStream allows
// one pending operation); the default asynchronous read runs the blocking
// one on a worker thread.
G_DECLARE_FINAL_TYPE(CorvaneFilePartStream, corvane_file_part_stream, CORVANE, FILE_PART_STREAM, GInputStream)

struct _CorvaneFilePartStream {
  GInputStream parent;
  int fd;
  std::uint64_t offset;  // of the next byte to read
  std::uint64_t left;    // bytes of the part not read yet
};

G_DEFINE_TYPE(CorvaneFilePartStream, corvane_file_part_stream, G_TYPE_INPUT_STREAM)

namespace {

gssize ReadPart(GInputStream* stream, void* buffer, gsize count, GCancellable* cancellable, GError** error) {
  CorvaneFilePartStream* self = CORVANE_FILE_PART_STREAM(stream);
  if (g_cancellable_set_error_if_cancelled(cancellable, error)) return -1;
  // pread takes a signed offset and returns a signed count.
  constexpr auto kLargestRead = static_cast<std::uint64_t>(std::numeric_limits<gssize>::max());
  const std::uint64_t wanted = std::min({static_cast<std::uint64_t>(count), self->left, kLargestRead});
  if (wanted == 0) return 0;
  ssize_t read;
  do {
    read = ::pread(self->fd, buffer, static_cast<std::size_t>(wanted), static_cast<off_t>(self->offset));
  } while (read < 0 && errno == EINTR);
  if (read < 0) {
    const int code = errno;
    g_set_error_literal(error, G_IO_ERROR, g_io_error_from_errno(code), g_strerror(code));
    return -1;
  }
  self->offset += static_cast<std::uint64_t>(read);
  self->left -= static_cast<std::uint64_t>(read);
  return read;
}

gboolean ClosePart(GInputStream* stream, GCancellable*, GError**) {
  CorvaneFilePartStream* self = CORVANE_FILE_PART_STREAM(stream);
  if (self->fd >= 0) ::close(self->fd);
  self->fd = -1;
  return TRUE;
}

void Finalize(GObject* object) {
  ClosePart(G_INPUT_STREAM(object), nullptr, nullptr);
  G_OBJECT_CLASS(corvane_file_part_stream_parent_class)->finalize(object);
}

}  // namespace

static void corvane_file_part_stream_class_init(CorvaneFilePartStreamClass* klass) {
  G_OBJECT_CLASS(klass)->finalize = Finalize;
  G_INPUT_STREAM_CLASS(klass)->read_fn = ReadPart;
  G_INPUT_STREAM_CLASS(klass)->close_fn = ClosePart;
}

static void corvane_file_part_stream_init(CorvaneFilePartStream* self) {
  self->fd = -1;
  self->offset = 0;
  self->left = 0;
}

namespace gtk_backend {

GInputStream* NewFilePartStream(int fd, std::uint64_t offset, std::uint64_t length) {
  auto* stream = CORVANE_FILE_PART_STREAM(g_object_new(corvane_file_part_stream_get_type(), nullptr));
  stream->fd = fd;
  stream->offset = offset;
  stream->left = length;
  return G_INPUT_STREAM(stream);
}

}  // namespace gtk_backend

#pragma once
// A part of an open file as a stream: the bytes from an offset on, no more
// than a length, read where they lie (the file is never read whole and its
// position is not used). A file that is shorter than the part ends the
// stream early; one that has grown is not read past the part.

#include <cstdint>

#include <gio/gio.h>

namespace gtk_backend {

// A stream of `length` bytes of `fd` from `offset` on; it takes `fd` and
// closes it with itself. Precondition: the part lies within the file's
// size as fstat gave it.
GInputStream* NewFilePartStream(int fd, std::uint64_t offset, std::uint64_t length);

}  // namespace gtk_backend

// Fuzzing the streams that the desktop's page scheme answers with, read as
// the web view reads them: a part of a file, which may shrink once the
// stream is made, and a page with its conditional comments resolved, both
// read in pieces and skipped over by amounts the input chooses. A part
// gives exactly the file's bytes at its place, as many as the file still
// has; a page gives what the rewriter gives for the whole page at once.
//
// Input: four bytes that choose the part's offset and length, the size the
// file shrinks to (or none) and the seed of the reads, then the file.

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/gtk/gtk_conditional_comment_stream.h"
#include "platform/gtk/gtk_file_part_stream.h"
#include "platform/web/conditional_comment_rewriter.h"

namespace {

void Check(bool holds) {
  if (!holds) std::abort();
}

// A file in memory holding `bytes`; the caller closes it.
int MemoryFile(std::string_view bytes) {
  const int fd = ::memfd_create("page", MFD_CLOEXEC);
  Check(fd >= 0 && ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()));
  return fd;
}

// Everything `stream` gives, read or skipped in pieces that `seed` chooses;
// what is skipped is left out of the result, and `skipped` says where.
std::string ReadInPieces(GInputStream* stream, unsigned seed, std::string* skipped) {
  std::string bytes;
  std::string buffer(4096, '\0');
  for (;;) {
    seed = seed * 1103515245u + 12345u;
    const gsize count = 1 + (seed >> 16) % 700;
    GError* error = nullptr;
    if ((seed >> 8) % 5 == 0) {
      const gssize gone = g_input_stream_skip(stream, count, nullptr, &error);
      Check(error == nullptr && gone >= 0);
      if (gone == 0) break;
      skipped->append(static_cast<std::size_t>(gone), '\1');
      continue;
    }
    const gssize read =
        g_input_stream_read(stream, buffer.data(), std::min<gsize>(count, buffer.size()), nullptr, &error);
    Check(error == nullptr && read >= 0 && static_cast<gsize>(read) <= count);
    if (read == 0) break;
    bytes.append(buffer, 0, static_cast<std::size_t>(read));
    skipped->append(static_cast<std::size_t>(read), '\0');
  }
  Check(g_input_stream_close(stream, nullptr, nullptr));
  g_object_unref(stream);
  return bytes;
}

// `whole` without the bytes that `skipped` marks.
std::string WithoutSkipped(std::string_view whole, const std::string& skipped) {
  Check(skipped.size() == whole.size());
  std::string kept;
  for (std::size_t i = 0; i < whole.size(); ++i) {
    if (skipped[i] == '\0') kept += whole[i];
  }
  return kept;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 4) return 0;
  const std::string_view file(reinterpret_cast<const char*>(data + 4), size - 4);
  // Each a share of what there is, in 256ths.
  const auto share = [](std::uint8_t byte, std::size_t of) { return byte * (of + 1) / 256; };
  const std::size_t offset = share(data[0], file.size());
  const std::size_t length = share(data[1], file.size() - offset);
  // 0: the file stays as it is; otherwise it is cut shorter.
  const std::size_t shrunk = data[2] == 0 ? file.size() : share(data[2] - 1, file.size());
  const unsigned seed = data[3];

  // A part, of a file that may shrink under it.
  const int fd = MemoryFile(file);
  GInputStream* part = gtk_backend::NewFilePartStream(::dup(fd), offset, length);
  Check(::ftruncate(fd, static_cast<off_t>(shrunk)) == 0);
  std::string skipped;
  const std::string partRead = ReadInPieces(part, seed, &skipped);
  const std::size_t left = shrunk > offset ? std::min<std::size_t>(length, shrunk - offset) : 0;
  Check(skipped.size() == left);
  Check(partRead == WithoutSkipped(file.substr(offset, left), skipped));
  ::close(fd);

  // A page, as the scheme sends it: its file whole, rewritten as it is read.
  const int page = MemoryFile(file);
  GInputStream* rewritten =
      gtk_backend::NewConditionalCommentStream(gtk_backend::NewFilePartStream(::dup(page), 0, file.size()));
  ::close(page);
  std::string pageSkipped;
  const std::string pageRead = ReadInPieces(rewritten, seed, &pageSkipped);
  Check(pageRead == WithoutSkipped(web::RewriteConditionalComments(file), pageSkipped));
  return 0;
}

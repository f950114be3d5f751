#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include "tools/mvktool/file_open.h"

namespace mvktool {

std::FILE* OpenForReading(const std::filesystem::path& path) { return ::_wfopen(path.c_str(), L"rb"); }

// The C library of the system has no "x" mode: the exclusive creation is
// asked of the descriptor.
std::FILE* CreateForWriting(const std::filesystem::path& path) {
  const int fd =
      ::_wopen(path.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT, _S_IREAD | _S_IWRITE);
  if (fd < 0) return nullptr;
  std::FILE* file = ::_fdopen(fd, "wb");
  if (!file) ::_close(fd);
  return file;
}

}  // namespace mvktool

#include "platform/os/folder.h"

#include <fcntl.h>
#include <unistd.h>

#include <string>

namespace os {

std::shared_ptr<const Folder> Folder::Open(const std::string& path) {
  // A separator at the end would have the system follow a link there.
  std::string bare = path;
  while (bare.size() > 1 && bare.back() == '/') bare.pop_back();
  const int fd = ::open(bare.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return nullptr;
  return std::make_shared<const Folder>(fd);
}

Folder::~Folder() {
  if (m_nFd >= 0) ::close(m_nFd);
}

}  // namespace os

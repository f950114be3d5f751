#pragma once
// The package that one web view shows, as the view sees it: the files of
// its folder under an origin of their own, "corvane-package://<id>/<name>",
// where the id is drawn at random for each view, so that no two runs share
// an origin. Only plain file names are ever served: a request's path is
// percent-decoded once, a backslash counts as a slash, and a name with a
// folder part, ".", "..", a NUL or nothing at all names no file. A name
// means the folder's file that the Windows file system would take for it
// (os::FindFileInFolder). Only regular files are served; a symbolic link is
// never followed.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace gtk_backend {

inline constexpr char kPackageScheme[] = "corvane-package";

// A regular file opened for reading. It closes itself unless its
// descriptor is taken.
class ServedFile {
 public:
  ServedFile(int fd, std::int64_t size, std::string name) : m_fd(fd), m_nSize(size), m_strName(std::move(name)) {}
  ServedFile(ServedFile&& other) noexcept
      : m_fd(other.TakeDescriptor()), m_nSize(other.m_nSize), m_strName(std::move(other.m_strName)) {}
  ServedFile& operator=(ServedFile&&) = delete;
  ~ServedFile();

  // The open descriptor, which the caller closes from then on.
  int TakeDescriptor() {
    const int fd = m_fd;
    m_fd = -1;
    return fd;
  }
  std::int64_t Size() const { return m_nSize; }
  // The file's name in its folder, which tells its type.
  const std::string& Name() const { return m_strName; }

 private:
  int m_fd;
  std::int64_t m_nSize;
  std::string m_strName;
};

// Opens `name` of `folder` (ending in a separator) when it is a regular
// file. A symbolic link is never followed, and a FIFO does not block.
std::optional<ServedFile> OpenRegularFile(const std::string& folder, const std::string& name);

class PackageSite {
 public:
  // A site under a fresh origin that serves nothing yet.
  PackageSite();

  // "corvane-package://<id>", without a slash at the end.
  const std::string& Origin() const { return m_strOrigin; }

  // Serves the folder of `location`, a plain path: an absolute folder
  // followed by a page's file name. The page's URL; nothing (and the site
  // unchanged) when the location is not of that form.
  std::optional<std::string> Serve(const std::wstring& location);

  // The file that `uri` asks for, open: the regular file of the folder that
  // the requested name means. Nothing for a URI of another origin, a
  // name that is no plain file name, or no such file.
  std::optional<ServedFile> FileFor(std::string_view uri) const;

  // True for a URL of this site, once it serves a folder.
  bool Contains(std::string_view url) const {
    std::string_view path;
    return IsOwn(url, &path);
  }

  // A URL of this site as the program names the page: the folder's path,
  // as the location gave it, followed by the name. Any other URL as it is.
  std::wstring PlainPathOf(std::string_view url) const;

 private:
  bool IsOwn(std::string_view uri, std::string_view* path) const;

  std::string m_strId;
  std::string m_strOrigin;
  std::wstring m_strFolder;     // as the location gave it, with its final separator
  std::string m_strFolderPath;  // the same for the file system; empty until served
};

// The plain file name that a URI path (percent-encoded, starting with a
// slash) asks for, or nothing when it names no plain file.
std::optional<std::string> RequestedFileName(std::string_view encodedPath);

// "scheme://host/path?query#fragment" split into its host and its
// percent-encoded path; nothing when `uri` is not of `scheme`.
struct SchemeUri {
  std::string_view host;
  std::string_view path;
};
std::optional<SchemeUri> SplitSchemeUri(std::string_view uri, std::string_view scheme);

}  // namespace gtk_backend

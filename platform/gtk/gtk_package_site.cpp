/*
 * Maps a package folder to an origin with a random host and turns URIs of that origin back into
 * open files. Serve sets the folder and returns the start page's URL; until it has succeeded,
 * FileFor finds nothing. FileFor then splits the URI, checks the host, decodes one file name,
 * looks it up in the folder and opens the entry found. Only names directly in the folder can be
 * reached, since a decoded name may hold no separator.
 */
#include "platform/gtk/gtk_package_site.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/os/name_lookup.h"
#include "platform/os/text.h"
// After the system's types: GLib's TRUE and FALSE are macros.
#include <glib.h>

namespace gtk_backend {
namespace {

std::string RandomId() {
  gchar* uuid = g_uuid_string_random();
  std::string id;
  for (const gchar* c = uuid; *c != '\0'; ++c) {
    if (*c != '-') id += *c;
  }
  g_free(uuid);
  return id;
}

}  // namespace

ServedFile::~ServedFile() {
  if (m_fd >= 0) ::close(m_fd);
}

std::optional<ServedFile> OpenRegularFile(const std::string& folder, const std::string& name) {
  // O_NOFOLLOW makes the open fail when the name is a symbolic link, and O_NONBLOCK keeps a FIFO
  // without a writer from blocking it before the type check below.
  const int fd = ::open((folder + name).c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  // Owns the descriptor from here on, so the early return below closes it.
  ServedFile file(fd, 0, name);
  struct stat status;
  // Asked of the descriptor and not of the path, so type and size belong to the very file that was
  // opened.
  if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
  return ServedFile(file.TakeDescriptor(), static_cast<std::int64_t>(status.st_size), name);
}

std::optional<SchemeUri> SplitSchemeUri(std::string_view uri, std::string_view scheme) {
  if (uri.size() < scheme.size() + 3 || g_ascii_strncasecmp(uri.data(), scheme.data(), scheme.size()) != 0 ||
      uri.substr(scheme.size(), 3) != "://") {
    return std::nullopt;
  }
  std::string_view rest = uri.substr(scheme.size() + 3);
  rest = rest.substr(0, rest.find_first_of("?#"));
  const std::size_t slash = rest.find('/');
  if (slash == std::string_view::npos) return SchemeUri{rest, {}};
  return SchemeUri{rest.substr(0, slash), rest.substr(slash)};
}

std::optional<std::string> RequestedFileName(std::string_view encodedPath) {
  if (encodedPath.empty() || encodedPath[0] != '/') return std::nullopt;
  const std::string escaped(encodedPath.substr(1));
  GBytes* bytes = g_uri_unescape_bytes(escaped.c_str(), static_cast<gssize>(escaped.size()), nullptr, nullptr);
  if (bytes == nullptr) return std::nullopt;  // a stray '%'
  gsize size = 0;
  const auto* data = static_cast<const char*>(g_bytes_get_data(bytes, &size));
  std::string name(data != nullptr ? data : "", size);
  g_bytes_unref(bytes);
  // Checked after decoding, so "/a%2Fb.htm" is refused like "/a/b.htm". The explicit length 3
  // keeps the null character in the set of refused ones.
  if (name.empty() || name == "." || name == ".." || name.find_first_of(std::string("/\\\0", 3)) != std::string::npos) {
    return std::nullopt;
  }
  return name;
}

// The origin is built from m_strId, so the class must declare m_strId before m_strOrigin.
PackageSite::PackageSite() : m_strId(RandomId()), m_strOrigin(std::string(kPackageScheme) + "://" + m_strId) {}

// True for a URI of this site once it serves a folder; `path` is then its
// percent-encoded path.
bool PackageSite::IsOwn(std::string_view uri, std::string_view* path) const {
  const std::optional<SchemeUri> parts = SplitSchemeUri(uri, kPackageScheme);
  if (!parts || parts->host != m_strId || m_strFolderPath.empty()) return false;
  *path = parts->path;
  return true;
}

// The location must begin with a separator and end in a file name. A refused one returns before
// the members are touched, so an earlier folder stays served.
std::optional<std::string> PackageSite::Serve(const std::wstring& location) {
  const std::size_t separator = location.rfind(os::kPathSeparator);
  if (location.empty() || location[0] != os::kPathSeparator || separator == std::wstring::npos ||
      separator + 1 == location.size()) {
    return std::nullopt;
  }
  m_strFolder = location.substr(0, separator + 1);
  m_strFolderPath = os::ToNativeName(m_strFolder);
  const std::string name = os::ToNativeName(location.substr(separator + 1));
  // No reserved character is let through, so "a#1.htm" becomes "a%231.htm" and its '#' is not cut
  // off as a fragment when the URL comes back.
  gchar* escaped = g_uri_escape_string(name.c_str(), nullptr, FALSE);
  std::string url = m_strOrigin + "/" + escaped;
  g_free(escaped);
  return url;
}

std::optional<ServedFile> PackageSite::FileFor(std::string_view uri) const {
  std::string_view path;
  if (!IsOwn(uri, &path)) return std::nullopt;
  const std::optional<std::string> name = RequestedFileName(path);
  if (!name) return std::nullopt;
  // Names as the Windows file system that the package was made on matches them.
  const std::optional<std::string> entry = os::FindFileInFolder(m_strFolderPath, *name);
  if (!entry) return std::nullopt;
  return OpenRegularFile(m_strFolderPath, *entry);
}

// Uses the name as the URL spells it, without looking in the folder, so the path may differ in
// case from the entry on disk or name no file. Other URLs come back as they are.
std::wstring PackageSite::PlainPathOf(std::string_view url) const {
  std::string_view path;
  if (IsOwn(url, &path)) {
    if (const std::optional<std::string> name = RequestedFileName(path)) return m_strFolder + os::FromNativeName(*name);
  }
  return os::FromUtf8(url);
}

}  // namespace gtk_backend

#include "platform/web/package_site.h"

#include <random>

#include "platform/os/directory_tree.h"
#include "platform/os/name_lookup.h"
#include "platform/os/text.h"
#include "platform/web/site_uri.h"

namespace web {
namespace {

// 128 random bits as 32 hexadecimal digits.
std::string RandomId() {
  constexpr char kHex[] = "0123456789abcdef";
  std::random_device source;
  std::string id;
  for (int word = 0; word < 4; ++word) {
    const std::uint32_t bits = source();
    for (int shift = 28; shift >= 0; shift -= 4) id += kHex[(bits >> shift) & 0xF];
  }
  return id;
}

}  // namespace

std::optional<ServedFile> OpenServedFile(const os::Folder& folder, const std::string& name) {
  ServedFile served{name, {}};
  if (!served.file.OpenInFolder(folder, name)) return std::nullopt;
  return served;
}

PackageSite::PackageSite() : m_strId(RandomId()), m_strOrigin(std::string(kPackageScheme) + "://" + m_strId) {}

// True for a URI of this site once it serves a folder; `path` is then its
// percent-encoded path.
bool PackageSite::IsOwn(std::string_view uri, std::string_view* path) const {
  const std::optional<SchemeUri> parts = SplitSchemeUri(uri, kPackageScheme);
  if (!parts || parts->host != m_strId || !m_bServing) return false;
  *path = parts->path;
  return true;
}

std::optional<std::string> PackageSite::Serve(const std::wstring& location) {
  const std::size_t separator = location.rfind(os::kPathSeparator);
  // An absolute path of this system: from "/" on Linux, from a drive's root
  // ("C:\\") on Windows.
  if (location.empty() || !os::ToPath(location).is_absolute() || separator == std::wstring::npos ||
      separator + 1 == location.size()) {
    return std::nullopt;
  }
  m_strFolder = location.substr(0, separator + 1);
  // The extraction directory is held from its creation; another folder
  // from now on.
  m_folder = os::HeldDirectory(m_strFolder);
  if (!m_folder) m_folder = os::Folder::Open(os::ToNativeName(m_strFolder));
  m_pWriting = os::WritingInto(m_strFolder);
  m_bServing = true;
  return m_strOrigin + "/" + EscapedFileName(os::ToNativeName(location.substr(separator + 1)));
}

std::optional<ServedFile> PackageSite::FileFor(std::string_view uri) const {
  std::string_view path;
  if (!IsOwn(uri, &path)) return std::nullopt;
  const std::optional<std::string> name = RequestedFileName(path);
  if (!name || !m_folder) return std::nullopt;
  const auto open = [&]() -> std::optional<ServedFile> {
    // Names as the Windows file system that the package was made on matches them.
    const std::optional<std::string> entry = os::FindFileInFolder(*m_folder, *name);
    if (!entry) return std::nullopt;
    std::optional<ServedFile> served = OpenServedFile(*m_folder, *entry);
    // Extraction makes files of one name each; a file with another name
    // elsewhere was linked in by something else.
    if (served && served->file.LinkCount() > 1) return std::nullopt;
    return served;
  };
  // Opened while the writer cannot take the file away.
  return m_pWriting ? m_pWriting->OpenIfOnDisk(os::FromNativeName(*name), open) : open();
}

bool PackageSite::AnswerLater(std::string_view uri, std::function<void()> ready) const {
  std::string_view path;
  if (!m_pWriting || !IsOwn(uri, &path)) return false;
  const std::optional<std::string> name = RequestedFileName(path);
  if (!name) return false;
  const std::wstring wide = os::FromNativeName(*name);
  if (m_pWriting->StateOf(wide) != os::FilesInWriting::State::kComing) return false;
  m_pWriting->WhenSettled(wide, std::move(ready));
  return true;
}

std::wstring PackageSite::PlainPathOf(std::string_view url) const {
  std::string_view path;
  if (IsOwn(url, &path)) {
    if (const std::optional<std::string> name = RequestedFileName(path)) return m_strFolder + os::FromNativeName(*name);
  }
  return os::FromUtf8(url);
}

}  // namespace web

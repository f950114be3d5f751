#pragma once
// The package that one web view shows, as the view sees it: the files of
// its folder under an origin of their own, "corvane-package://<id>/<name>",
// where the id is drawn at random for each view, so that no two runs share
// an origin. Only plain file names are ever served (site_uri.h). A name
// means the folder's file that the Windows file system would take for it
// (os::FindFileInFolder). Only regular files directly in the folder are
// served; a symbolic link is never followed, and a file with hard links
// (which may be any file of the user's, linked in from elsewhere) is not
// served. The folder is held open from the site's start, or from its
// creation when this process made it (os::HeldDirectory): files are looked
// up and opened in it wherever it is, never through its path, so that a
// folder moved away and a link put in its place serve nothing of the
// link's.
//
// While this process is still writing the folder's files (a package being
// extracted: os::FilesInWriting), a file is served only once it is whole:
// a request for one still being written waits for it (AnswerLater), and a
// name that nothing writes there is not found at once.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/os/files_in_writing.h"
#include "platform/os/folder.h"
#include "platform/os/read_only_file.h"

namespace web {

inline constexpr char kPackageScheme[] = "corvane-package";

// A file that a site serves, open for reading, and its name in its folder,
// which tells its type.
struct ServedFile {
  std::string name;
  os::ReadOnlyFile file;
};

// `name` of `folder`, open, when it is a regular file directly there. A
// symbolic link is never followed, and a FIFO does not block.
std::optional<ServedFile> OpenServedFile(const os::Folder& folder, const std::string& name);

class PackageSite {
 public:
  // A site under a fresh origin that serves nothing yet.
  PackageSite();

  // "corvane-package://<id>", without a slash at the end.
  const std::string& Origin() const { return m_strOrigin; }

  // Serves the folder of `location`, a plain path: an absolute folder
  // followed by a page's file name. The page's URL; nothing (and the site
  // unchanged) when the location is not of that form. The folder is held
  // from here on (a folder that cannot be opened serves nothing).
  std::optional<std::string> Serve(const std::wstring& location);

  // The file that `uri` asks for, open: the regular file of the folder that
  // the requested name means. Nothing for a URI of another origin, a
  // name that is no plain file name, or no such file; nothing as well, while
  // the folder is being written, for a file that is not whole yet.
  std::optional<ServedFile> FileFor(std::string_view uri) const;

  // Whether the request for `uri` is to wait, its file still being written:
  // `ready` is then called, on this thread, once the file is whole or will
  // not come, and FileFor answers the request. False when FileFor answers
  // it now. Memory running out raises std::bad_alloc.
  bool AnswerLater(std::string_view uri, std::function<void()> ready) const;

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
  std::wstring m_strFolder;  // as the location gave it, with its final separator
  bool m_bServing = false;
  std::shared_ptr<const os::Folder> m_folder;  // null when it could not be opened
  // The folder's files still being written, when they are.
  std::shared_ptr<os::FilesInWriting> m_pWriting;
};

}  // namespace web

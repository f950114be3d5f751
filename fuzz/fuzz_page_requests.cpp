// Fuzzing what a page's requests reach: the URI of a request taken apart,
// the file name it asks for, the verdict on going there, the part of a file
// that its "Range" header asks for, the content type of a name, and the
// file that the package site serves for it from a real folder held as the
// viewer holds its extraction directory. That folder has every kind of
// thing a hostile page would like to reach in it: names of one Windows
// spelling twice, a link to a file beside the folder, a sub-folder, a FIFO,
// a file hard-linked in from beside it; and what a page says it did with a
// key. A name that comes out is always one plain component, the name of a
// page goes out and comes back the same, a part lies inside its file, a
// served file is always a regular file of the folder itself, of one name
// only, the one the name rule picks, and a key report is read only from a
// line in its own form.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

#include "fuzz/scratch_area.h"
#include "platform/os/directory_tree.h"
#include "platform/os/name_case.h"
#include "platform/os/text.h"
#include "platform/web/byte_range.h"
#include "platform/web/content_type.h"
#include "platform/web/navigation_policy.h"
#include "platform/web/package_site.h"
#include "platform/web/page_keys.h"
#include "platform/web/reply.h"
#include "platform/web/site_uri.h"

namespace {

namespace fs = std::filesystem;

void Check(bool holds) {
  if (!holds) std::abort();
}

bool IsPlainName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." &&
         name.find_first_of(std::string_view("/\\\0", 3)) == std::string::npos;
}

void Write(const fs::path& file, const std::string& bytes) {
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  Check(fd >= 0 && ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()));
  ::close(fd);
}

// Regular files that the site must serve when they are asked for by their
// own name.
constexpr const char* kServed[] = {"index.html", "Data.XML", "caf\xC3\xA9.txt", "movie.swf", "sound.mp3", "a b#?.js"};
// What the site must never serve: its bytes.
constexpr char kSecret[] = "secret beside the folder";
// Everything in the folder and beside it, as a request's path would start;
// the input's first byte picks one to start from, so that every entry is
// reached, and the rest follows it.
constexpr const char* kStarts[] = {
    "index.html",
    "Data.XML",
    "caf%C3%A9.txt",
    "movie.swf",
    "sound.mp3",
    "a%20b%23%3F.js",
    "two.txt",
    "TWO.TXT",
    "link.html",
    "hard.html",
    "besideLink%2Fsecret",
    "sub%2Finner.html",
    "sub",
    "pipe.js",
    "..%2Fbeside",
    "%2E%2E",
    "",
};

struct SiteFolder {
  ScratchArea area;
  fs::path folder;
  web::PackageSite site;
  struct stat secret = {};        // what the link leads to
  struct stat linkedSecret = {};  // what is hard-linked in
};

SiteFolder* g_pFolder = nullptr;

// Whether `name` is a regular file of one name in `folder`, the folder's own.
bool IsOwnPlainFile(int folder, const std::string& name, const struct stat& opened) {
  struct stat st = {};
  if (::fstatat(folder, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return false;
  return S_ISREG(st.st_mode) && S_ISREG(opened.st_mode) && opened.st_nlink == 1 && st.st_dev == opened.st_dev &&
         st.st_ino == opened.st_ino;
}

// The request for `text` under the site's origin, and what it gets.
void CheckServed(const std::string& text) {
  const std::string uri = g_pFolder->site.Origin() + "/" + text;
  std::optional<web::ServedFile> served = g_pFolder->site.FileFor(uri);
  const std::optional<web::SchemeUri> parts = web::SplitSchemeUri(uri, web::kPackageScheme);
  Check(parts.has_value());
  const std::optional<std::string> requested = web::RequestedFileName(parts->path);
  if (!served) {
    // Each file that is there to be served is, by its own name.
    if (requested) {
      for (const char* name : kServed) Check(*requested != name);
    }
    return;
  }
  Check(requested.has_value() && IsPlainName(served->name));
  Check(os::FileNameKey(os::FromNativeName(*requested)) == os::FileNameKey(os::FromNativeName(served->name)));
  const int fd = served->file.TakeDescriptor();
  struct stat opened = {};
  Check(fd >= 0 && ::fstat(fd, &opened) == 0);
  Check(opened.st_ino != g_pFolder->secret.st_ino && opened.st_ino != g_pFolder->linkedSecret.st_ino);
  const int folder = ::open(g_pFolder->folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  Check(folder >= 0 && IsOwnPlainFile(folder, served->name, opened));
  // The exact name, when it is a file there, is the one served.
  struct stat exact = {};
  if (::fstatat(folder, requested->c_str(), &exact, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(exact.st_mode)) {
    Check(served->name == *requested);
  }
  ::close(folder);
  // The reply to it, whatever the request's Range header.
  const web::Reply reply =
      web::ReplyToRequest(web::RequestedFile{served->name, static_cast<std::uint64_t>(opened.st_size)}, text, {});
  Check(std::string_view(reply.contentType) == web::ContentTypeOf(served->name));
  if (reply.body == web::Reply::Body::kFilePart) {
    Check(reply.offset + reply.length <= static_cast<std::uint64_t>(opened.st_size));
  }
  ::close(fd);
}

// A mail link goes to the mail program with its address, subject and body
// only: each field is one of those two, once.
void CheckMailLink(std::string_view text) {
  if (!web::HasScheme(text, "mailto")) return;
  const std::string given = web::DesktopUri(text);
  Check(given.rfind("mailto:", 0) == 0 && given.size() <= text.size() + 1 && given.find('#') == std::string::npos);
  const std::size_t fields = given.find('?');
  if (fields == std::string::npos) return;
  Check(given.substr(0, fields).find('&') == std::string::npos);
  int subjects = 0;
  int bodies = 0;
  std::string_view list = std::string_view(given).substr(fields + 1);
  while (true) {
    const std::size_t end = list.find('&');
    const std::string name =
        web::PercentDecoded(list.substr(0, std::min(end, list.find('=')))).value_or(std::string("?"));
    std::string lower;
    for (const char c : name) lower += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    subjects += lower == "subject";
    bodies += lower == "body";
    Check(lower == "subject" || lower == "body");
    if (end == std::string_view::npos) break;
    list = list.substr(end + 1);
  }
  Check(subjects <= 1 && bodies <= 1);
}

// Content types go by the extension alone, letter case ignored.
void CheckContentType(std::string_view name) {
  std::string upper(name);
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  const std::string_view type = web::ContentTypeOf(name);
  Check(type == web::ContentTypeOf(upper));
  const std::size_t dot = name.rfind('.');
  if (dot == std::string_view::npos) Check(type == "application/octet-stream");
  if (dot != std::string_view::npos) Check(type == web::ContentTypeOf(name.substr(dot)));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  g_pFolder = new SiteFolder();
  const fs::path beside = g_pFolder->area.MakeTarget("beside");
  g_pFolder->folder = g_pFolder->area.Package().parent_path() / "ZQ1MB";
  Check(os::CreateHeldDirectory(os::FromNativeName(g_pFolder->folder.string())) == os::CreateDirectoryResult::kCreated);
  const fs::path& folder = g_pFolder->folder;
  for (const char* name : kServed) Write(folder / name, std::string("file ") + name);
  Write(folder / "two.txt", "one spelling");
  Write(folder / "TWO.TXT", "another spelling");
  Write(beside / "secret.html", kSecret);
  Check(::stat((beside / "secret.html").c_str(), &g_pFolder->secret) == 0);
  Write(beside / "linked.html", kSecret);
  Check(::stat((beside / "linked.html").c_str(), &g_pFolder->linkedSecret) == 0);
  fs::create_symlink(beside / "secret.html", folder / "link.html");
  fs::create_hard_link(beside / "linked.html", folder / "hard.html");
  fs::create_directory_symlink(beside, folder / "besideLink");
  fs::create_directory(folder / "sub");
  Write(folder / "sub" / "inner.html", "inner");
  Check(::mkfifo((folder / "pipe.js").c_str(), 0600) == 0);
  Check(g_pFolder->site.Serve(os::FromNativeName((folder / "index.html").string())).has_value());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  // The request's URI, of the package's scheme or not, and its name.
  if (const std::optional<web::SchemeUri> parts = web::SplitSchemeUri(text, web::kPackageScheme)) {
    Check(parts->host.data() >= text.data() && parts->path.size() <= text.size());
    Check(parts->path.find_first_of("?#") == std::string_view::npos);
    if (const std::optional<std::string> name = web::RequestedFileName(parts->path)) Check(IsPlainName(*name));
  }
  if (const std::optional<std::string> name = web::RequestedFileName(text)) {
    Check(IsPlainName(*name));
    // A name is encoded as it is served, and decoded again as it was.
    const std::optional<std::string> again = web::RequestedFileName("/" + web::EscapedFileName(*name));
    Check(again && *again == *name);
  }

  // Where a page may go: nothing of a site that serves nothing is followed.
  static const web::PackageSite idle;
  const web::NavigationVerdict verdict = web::JudgeNavigation(idle, {text, (size & 1) != 0, (size & 2) != 0});
  Check(verdict != web::NavigationVerdict::kFollow || text == "about:blank" || text == "about:srcdoc");

  // The part of a file of a size the input's length chooses.
  const std::uint64_t fileSize = size % 7 == 0 ? 0 : std::uint64_t{1} << (size % 64);
  const web::ByteRange range = web::SelectByteRange(text, fileSize);
  if (range.kind == web::ByteRange::Kind::kPart) Check(range.first <= range.last && range.last < fileSize);
  const web::Reply reply = web::ReplyToRequest(web::RequestedFile{"sound.mp3", fileSize}, text, {});
  if (reply.body == web::Reply::Body::kFilePart) Check(reply.offset + reply.length <= fileSize);

  CheckContentType(text);
  CheckMailLink(text);
  if (size > 0) CheckServed(kStarts[data[0] % std::size(kStarts)] + std::string(text.substr(1)));

  // What a page says it did with a key: only a line in the report's own
  // form is one, and it says exactly what it was read as.
  if (const std::optional<web::PageKeyReport> report = web::ReadPageKeyReport(text)) {
    Check(web::WritePageKeyReport(*report) == text);
  }
  return 0;
}

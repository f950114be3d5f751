// Fuzzing what a page's requests reach before any file is opened: the URI
// of a request taken apart, the file name it asks for, the verdict on
// going there, and the part of a file that its "Range" header asks for.
// A name that comes out is always one plain component, the name of a page
// goes out and comes back the same, and a part lies inside its file.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "platform/web/byte_range.h"
#include "platform/web/navigation_policy.h"
#include "platform/web/package_site.h"
#include "platform/web/reply.h"
#include "platform/web/site_uri.h"

namespace {

void Check(bool holds) {
  if (!holds) std::abort();
}

bool IsPlainName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." &&
         name.find_first_of(std::string_view("/\\\0", 3)) == std::string::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  // The request's URI, of the package's scheme or not, and its name.
  if (const std::optional<web::SchemeUri> parts = web::SplitSchemeUri(text, web::kPackageScheme)) {
    Check(parts->host.data() >= text.data() && parts->path.size() <= text.size());
    if (const std::optional<std::string> name = web::RequestedFileName(parts->path)) Check(IsPlainName(*name));
  }
  if (const std::optional<std::string> name = web::RequestedFileName(text)) {
    Check(IsPlainName(*name));
    // A name is encoded as it is served, and decoded again as it was.
    const std::optional<std::string> again = web::RequestedFileName("/" + web::EscapedFileName(*name));
    Check(again && *again == *name);
  }

  // Where a page may go: nothing of a site that serves nothing is followed.
  static const web::PackageSite site;
  const web::NavigationVerdict verdict = web::JudgeNavigation(site, {text, (size & 1) != 0, (size & 2) != 0});
  Check(verdict != web::NavigationVerdict::kFollow || text == "about:blank" || text == "about:srcdoc");

  // The part of a file of a size the input's length chooses.
  const std::uint64_t fileSize = size % 7 == 0 ? 0 : std::uint64_t{1} << (size % 64);
  const web::ByteRange range = web::SelectByteRange(text, fileSize);
  if (range.kind == web::ByteRange::Kind::kPart) Check(range.first <= range.last && range.last < fileSize);
  const web::Reply reply = web::ReplyToRequest(web::RequestedFile{"sound.mp3", fileSize}, text, {});
  if (reply.body == web::Reply::Body::kFilePart) Check(reply.offset + reply.length <= fileSize);
  return 0;
}

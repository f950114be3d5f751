#pragma once
// What the headless browser reads from a page: the sources of its frames,
// and where they lead. Pages are package content; reading is bounded and
// nothing is executed.

#include <string>
#include <string_view>
#include <vector>

namespace headless {

// The largest page the browser reads for frames; a larger one shows as it
// is, without frames.
inline constexpr std::size_t kMaxPageSize = 4 * 1024 * 1024;

// The src attribute values of <frame> and <iframe> tags (names in any
// letter case, values quoted or not), in document order. Text inside
// comments is skipped.
std::vector<std::string> FrameSources(std::string_view html);

// A frame's URL: its source resolved against the URL of its page
// ("scheme://host/path"), as a browser resolves a reference. A source with
// a scheme ("http:", "file:", "about:") stays as it is; "//host/path" takes
// the page's scheme, "/path" the page's host, anything else the page's
// folder; "." and ".." segments are resolved, and the source's query and
// fragment kept. Blanks around the source do not count.
std::string ResolveFrameSource(std::string_view pageUrl, std::string_view source);

}  // namespace headless

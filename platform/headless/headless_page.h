#pragma once
// What the headless browser reads from a page: the sources of its frames.
// Pages are package content; reading is bounded and nothing is executed.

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

// A frame's location: a plain path relative to the directory of
// `pagePath` (everything up to its last '/'), or `source` unchanged when it
// is absolute or carries a scheme ("http:", "file:", ...).
std::wstring ResolveFrameSource(const std::wstring& pagePath, const std::wstring& source);

// Whether `location` is a plain path the browser reads from disk, rather
// than a URL with a scheme.
bool IsPlainPath(const std::wstring& location);

}  // namespace headless

#pragma once
// The URIs of the sites of our own schemes, "scheme://host/path": taken
// apart, and the one file name that a request's path may ask for. A
// request comes from a page, so its URI is untrusted text.

#include <optional>
#include <string>
#include <string_view>

namespace web {

// "scheme://host/path?query#fragment" split into its host and its
// percent-encoded path; nothing when `uri` is not of `scheme` (letter case
// ignored).
struct SchemeUri {
  std::string_view host;
  std::string_view path;
};
std::optional<SchemeUri> SplitSchemeUri(std::string_view uri, std::string_view scheme);

// Whether `uri` starts with `scheme` (in lower case) and a colon, letter
// case ignored.
bool HasScheme(std::string_view uri, std::string_view scheme);

// Every %XX of `text` decoded once; nothing for a '%' that two hexadecimal
// digits do not follow.
std::optional<std::string> PercentDecoded(std::string_view text);

// The plain file name that a URI path (percent-encoded, starting with a
// slash) asks for, or nothing when it names no plain file. The path is
// decoded once; a '%' that two hexadecimal digits do not follow names
// nothing, and so does a name with a folder part (a slash or a backslash,
// encoded or not), ".", "..", a NUL or nothing at all.
std::optional<std::string> RequestedFileName(std::string_view encodedPath);

// `name` as one segment of a URI path: every byte but letters, digits and
// "-._~" percent-encoded.
std::string EscapedFileName(std::string_view name);

}  // namespace web

/*
 * Takes request URIs apart and converts file names to and from their percent-encoded form. A URI
 * is split while still encoded and only then is its path decoded, so an encoded "?" or "/" cannot
 * move the borders between the parts.
 */
#include "platform/web/site_uri.h"

#include "platform/web/ascii.h"

namespace web {
namespace {

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  const char lower = AsciiLower(c);
  if (lower >= 'a' && lower <= 'f') return lower - 'a' + 10;
  return -1;
}

bool IsUnreserved(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
         c == '_' || c == '~';
}

}  // namespace

std::optional<std::string> PercentDecoded(std::string_view text) {
  std::string decoded;
  decoded.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      decoded += text[i];
      continue;
    }
    // The "%" and its two digits need three characters; "%41" gives 4 * 16 + 1 = 65, an "A".
    if (text.size() - i < 3) return std::nullopt;
    const int high = HexValue(text[i + 1]);
    const int low = HexValue(text[i + 2]);
    if (high < 0 || low < 0) return std::nullopt;
    decoded += static_cast<char>(high * 16 + low);
    // With the loop's own step this passes the whole escape. Decoded text is not read again, so
    // "%2541" becomes "%41".
    i += 2;
  }
  return decoded;
}

bool HasScheme(std::string_view uri, std::string_view scheme) {
  return uri.size() > scheme.size() && uri[scheme.size()] == ':' &&
         AsciiEqualNoCase(uri.substr(0, scheme.size()), scheme);
}

// Both parts are views into `uri`, which must outlive them.
std::optional<SchemeUri> SplitSchemeUri(std::string_view uri, std::string_view scheme) {
  if (!HasScheme(uri, scheme) || uri.substr(scheme.size(), 3) != "://") return std::nullopt;
  std::string_view rest = uri.substr(scheme.size() + 3);
  // The query goes first, so that a slash inside it is not taken for the start of the path.
  rest = rest.substr(0, rest.find_first_of("?#"));
  const std::size_t slash = rest.find('/');
  if (slash == std::string_view::npos) return SchemeUri{rest, {}};
  return SchemeUri{rest.substr(0, slash), rest.substr(slash)};
}

std::optional<std::string> RequestedFileName(std::string_view encodedPath) {
  if (encodedPath.empty() || encodedPath[0] != '/') return std::nullopt;
  std::optional<std::string> name = PercentDecoded(encodedPath.substr(1));
  // Tested after decoding, so "%2F" is refused like "/". The explicit length 3 keeps the NUL in
  // the set.
  if (!name || name->empty() || *name == "." || *name == ".." ||
      name->find_first_of(std::string_view("/\\\0", 3)) != std::string::npos) {
    return std::nullopt;
  }
  return name;
}

std::string EscapedFileName(std::string_view name) {
  constexpr char kHex[] = "0123456789ABCDEF";
  std::string escaped;
  escaped.reserve(name.size());
  for (const char c : name) {
    if (IsUnreserved(c)) {
      escaped += c;
    } else {
      // Where char is signed, a byte such as 0xE9 is negative and would index before kHex;
      // unsigned, it gives "%E9".
      const auto byte = static_cast<unsigned char>(c);
      escaped += '%';
      escaped += kHex[byte >> 4];
      escaped += kHex[byte & 0x0F];
    }
  }
  return escaped;
}

}  // namespace web

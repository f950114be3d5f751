/*
 * Finds frame sources in HTML with one forward scan and turns a source into a full URL by text
 * operations alone. FrameSources walks the page and, at a frame tag, hands its index to
 * SrcAttribute, which moves it past the tag. ResolveFrameSource splits the page URL into origin
 * and path, merges the source's path into the latter and has WithoutDotSegments tidy the result.
 * Markup that is cut off ends with the text and is no error.
 */
#include "platform/headless/headless_page.h"

#include <algorithm>
#include <cctype>

namespace headless {
namespace {

// Without the cast a byte above 127 could arrive as a negative value, which std::tolower does not
// accept.
char Lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f'; }
bool IsNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == ':'; }

// `word` must be in lower case, as only the text is folded. `at` may equal text.size() but not
// exceed it, or the unsigned subtraction would wrap.
bool StartsWithNoCase(std::string_view text, std::size_t at, std::string_view word) {
  if (text.size() - at < word.size()) return false;
  for (std::size_t i = 0; i < word.size(); ++i) {
    if (Lower(text[at + i]) != word[i]) return false;
  }
  return true;
}

// Scans the attributes of the tag whose name ends at `i`; returns the value
// of src (found = true) and leaves `i` after the tag.
std::string SrcAttribute(std::string_view html, std::size_t& i, bool& found) {
  std::string src;
  found = false;
  while (i < html.size() && html[i] != '>') {
    while (i < html.size() && (IsSpace(html[i]) || html[i] == '/')) ++i;
    const std::size_t nameStart = i;
    while (i < html.size() && IsNameChar(html[i])) ++i;
    std::string name;
    for (std::size_t k = nameStart; k < i; ++k) name += Lower(html[k]);
    if (name.empty()) {
      // Stepping over one character guarantees progress; without it a lone quote or '=' would keep
      // the outer loop here forever.
      if (i < html.size() && html[i] != '>') ++i;  // a stray character
      continue;
    }
    while (i < html.size() && IsSpace(html[i])) ++i;
    if (i >= html.size() || html[i] != '=') continue;  // an attribute without a value
    ++i;
    while (i < html.size() && IsSpace(html[i])) ++i;
    std::string value;
    // Inside quotes a '>' belongs to the value and does not end the tag. Without a closing quote
    // the value runs to the end of the text.
    if (i < html.size() && (html[i] == '"' || html[i] == '\'')) {
      const char quote = html[i++];
      while (i < html.size() && html[i] != quote) value += html[i++];
      if (i < html.size()) ++i;
    } else {
      while (i < html.size() && !IsSpace(html[i]) && html[i] != '>') value += html[i++];
    }
    // The first src wins; a repeated one is read past but ignored.
    if (name == "src" && !found) {
      src = value;
      found = true;
    }
  }
  if (i < html.size()) ++i;  // '>'
  return src;
}

// A scheme is a letter, then letters, digits, '+', '-' and '.', then ':'.
bool HasScheme(std::string_view reference) {
  const std::size_t colon = reference.find(':');
  if (colon == std::string_view::npos || colon == 0 || !std::isalpha(static_cast<unsigned char>(reference[0]))) {
    return false;
  }
  // In "a/b:c" the slash before the colon is no scheme character, so the reference counts as a
  // relative path.
  for (std::size_t k = 1; k < colon; ++k) {
    const char c = reference[k];
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.') return false;
  }
  return true;
}

// An absolute path with its "." and ".." segments resolved: "/a/./b/../c"
// is "/a/c", and nothing goes above the root.
std::string WithoutDotSegments(std::string_view path) {
  if (path.empty()) return "/";
  std::vector<std::string_view> segments;
  // Starts behind the leading '/', which a path that is not empty must have.
  std::size_t start = 1;
  for (;;) {
    const std::size_t end = std::min(path.find('/', start), path.size());
    const std::string_view segment = path.substr(start, end - start);
    const bool last = end == path.size();
    if (segment == "..") {
      if (!segments.empty()) segments.pop_back();
      // A final ".." or "." names a folder, so an empty segment keeps the closing slash: "/a/b/.."
      // becomes "/a/".
      if (last) segments.emplace_back();
    } else if (segment == ".") {
      if (last) segments.emplace_back();
    } else {
      segments.push_back(segment);
    }
    if (last) break;
    start = end + 1;
  }
  std::string result;
  for (const std::string_view segment : segments) result += "/" + std::string(segment);
  return result.empty() ? "/" : result;
}

}  // namespace

std::vector<std::string> FrameSources(std::string_view html) {
  std::vector<std::string> sources;
  std::size_t i = 0;
  while (i < html.size()) {
    if (html[i] != '<') {
      ++i;
      continue;
    }
    if (html.compare(i, 4, "<!--") == 0) {
      // A comment that is never closed hides the rest of the page.
      const std::size_t end = html.find("-->", i + 4);
      i = end == std::string_view::npos ? html.size() : end + 3;
      continue;
    }
    std::size_t nameEnd = i + 1;
    if (StartsWithNoCase(html, nameEnd, "iframe")) {
      nameEnd += 6;
    } else if (StartsWithNoCase(html, nameEnd, "frame")) {
      nameEnd += 5;
    } else {
      ++i;
      continue;
    }
    if (nameEnd < html.size() && IsNameChar(html[nameEnd])) {  // <frameset>, <frames>
      i = nameEnd;
      continue;
    }
    i = nameEnd;
    bool found = false;
    std::string src = SrcAttribute(html, i, found);
    if (found && !src.empty()) sources.push_back(std::move(src));
  }
  return sources;
}

std::string ResolveFrameSource(std::string_view pageUrl, std::string_view source) {
  while (!source.empty() && IsSpace(source.front())) source.remove_prefix(1);
  while (!source.empty() && IsSpace(source.back())) source.remove_suffix(1);
  if (HasScheme(source)) return std::string(source);
  const std::size_t colon = pageUrl.find(':');
  const std::string_view scheme = pageUrl.substr(0, colon == std::string_view::npos ? 0 : colon);
  if (source.starts_with("//")) return std::string(scheme) + ":" + std::string(source);
  // The page's origin, "scheme://host", and its path without query and fragment.
  const std::size_t hostStart = pageUrl.starts_with(std::string(scheme) + "://") ? scheme.size() + 3 : 0;
  const std::size_t pathStart = std::min(pageUrl.find_first_of("/?#", hostStart), pageUrl.size());
  const std::string_view origin = pageUrl.substr(0, pathStart);
  std::string_view pagePath = pageUrl.substr(pathStart);
  pagePath = pagePath.substr(0, pagePath.find_first_of("?#"));

  // Query and fragment are set aside before the merge, so that dots and slashes in them are not
  // treated as path segments.
  const std::size_t suffixStart = std::min(source.find_first_of("?#"), source.size());
  const std::string_view path = source.substr(0, suffixStart);
  const std::string_view suffix = source.substr(suffixStart);
  std::string merged;
  if (path.empty()) {
    merged = pagePath;
  } else if (path.front() == '/') {
    merged = path;
  } else {
    // Page path "/a/b.htm" and source "../c.htm" merge to "/a/../c.htm", which resolves to
    // "/c.htm". A page URL without a path counts as the root folder.
    const std::size_t slash = pagePath.rfind('/');
    merged = std::string(slash == std::string_view::npos ? "/" : pagePath.substr(0, slash + 1)) + std::string(path);
  }
  return std::string(origin) + WithoutDotSegments(merged) + std::string(suffix);
}
}  // namespace headless

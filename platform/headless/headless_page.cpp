/*
 * Finds the frames of an HTML page and turns their sources into locations. FrameSources walks the
 * text with one index, skips comments, and hands the tags it recognises to SrcAttribute, which
 * moves the same index past the tag. ResolveFrameSource then joins a plain source to the page's
 * directory, with IsPlainPath deciding what counts as plain.
 */
#include "platform/headless/headless_page.h"

#include <cctype>

namespace headless {
namespace {

// The cast matters: std::tolower is undefined for a negative char, which bytes from 0x80 up can
// be.
char Lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f'; }
bool IsNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == ':'; }

// `word` must be in lower case, since only the text is lowered. `at` may equal the text's size but
// not exceed it, or the subtraction would wrap.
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
      // Stepping over the character keeps the loop moving; a '>' stays for the loop condition to
      // see.
      if (i < html.size() && html[i] != '>') ++i;  // a stray character
      continue;
    }
    while (i < html.size() && IsSpace(html[i])) ++i;
    if (i >= html.size() || html[i] != '=') continue;  // an attribute without a value
    ++i;
    while (i < html.size() && IsSpace(html[i])) ++i;
    std::string value;
    if (i < html.size() && (html[i] == '"' || html[i] == '\'')) {
      const char quote = html[i++];
      while (i < html.size() && html[i] != quote) value += html[i++];
      // Without a closing quote the value has run to the end of the page, and there is no quote to
      // step over.
      if (i < html.size()) ++i;
    } else {
      while (i < html.size() && !IsSpace(html[i]) && html[i] != '>') value += html[i++];
    }
    // The first src wins, even an empty one, which FrameSources then drops.
    if (name == "src" && !found) {
      src = value;
      found = true;
    }
  }
  if (i < html.size()) ++i;  // '>'
  return src;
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
      const std::size_t end = html.find("-->", i + 4);
      // An unclosed comment hides the rest of the page.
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

bool IsPlainPath(const std::wstring& location) {
  // A scheme is letters, digits, '+', '-', '.' before a ':' (two letters at
  // least, so a drive letter is no scheme).
  const std::size_t colon = location.find(L':');
  if (colon == std::wstring::npos || colon < 2) return true;
  for (std::size_t k = 0; k < colon; ++k) {
    const wchar_t c = location[k];
    const bool schemeChar = (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || (c >= L'0' && c <= L'9') ||
                            c == L'+' || c == L'-' || c == L'.';
    if (!schemeChar) return true;
  }
  return false;
}

// "docs/index.htm" with "top.htm" gives "docs/top.htm". A page path without '/' has an empty
// directory, so the source comes back as it is. Parts such as ".." are joined without being
// folded.
std::wstring ResolveFrameSource(const std::wstring& pagePath, const std::wstring& source) {
  if (!IsPlainPath(source) || source.starts_with(L'/')) return source;
  const std::size_t slash = pagePath.rfind(L'/');
  const std::wstring directory = slash == std::wstring::npos ? std::wstring() : pagePath.substr(0, slash + 1);
  return directory + source;
}

}  // namespace headless

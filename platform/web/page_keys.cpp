/*
 * Turns a line of blank-separated words into a key report and back, and decides from a report
 * whether the page keeps the key. Both directions use kElements, so an element's word has to be
 * changed only there. The word order is fixed: key, focused element, then the optional "cancelled"
 * and "composing".
 */
#include "platform/web/page_keys.h"

#include <algorithm>
#include <array>
#include <utility>

namespace web {
namespace {

constexpr std::array<std::pair<std::string_view, FocusedElement>, 8> kElements{{
    {"none", FocusedElement::kNone},
    {"text", FocusedElement::kTextField},
    {"textarea", FocusedElement::kTextArea},
    {"button", FocusedElement::kButton},
    {"link", FocusedElement::kLink},
    {"select", FocusedElement::kSelect},
    {"editable", FocusedElement::kEditable},
    {"movie", FocusedElement::kMovie},
}};

// A report has at most four words.
constexpr std::size_t kMaxWords = 4;

}  // namespace

std::optional<PageKeyReport> ReadPageKeyReport(std::string_view line) {
  std::array<std::string_view, kMaxWords> words;
  std::size_t count = 0;
  for (;;) {
    const std::size_t blank = line.find(' ');
    const std::string_view word = line.substr(0, blank);
    // A leading, trailing or doubled blank gives an empty word, as does an empty line. The count
    // is tested before the store, so a fifth word never goes past the array.
    if (word.empty() || count == kMaxWords) return std::nullopt;
    words[count++] = word;
    if (blank == std::string_view::npos) break;
    line.remove_prefix(blank + 1);
  }
  if (count < 2) return std::nullopt;

  PageKeyReport report;
  if (words[0] == "Enter") {
    report.key = PageKey::kEnter;
  } else if (words[0] == "Escape") {
    report.key = PageKey::kEscape;
  } else {
    return std::nullopt;
  }
  const auto element =
      std::find_if(kElements.begin(), kElements.end(), [&](const auto& entry) { return entry.first == words[1]; });
  if (element == kElements.end()) return std::nullopt;
  report.focused = element->second;
  std::size_t next = 2;
  if (next < count && words[next] == "cancelled") {
    report.cancelled = true;
    ++next;
  }
  if (next < count && words[next] == "composing") {
    report.composing = true;
    ++next;
  }
  // Whatever is left over is unknown, repeated or out of order: "Enter link composing cancelled"
  // stops at 3 of 4 words and is refused.
  if (next != count) return std::nullopt;
  return report;
}

std::string WritePageKeyReport(const PageKeyReport& report) {
  std::string line = report.key == PageKey::kEnter ? "Enter" : "Escape";
  for (const auto& [word, kind] : kElements) {
    if (kind == report.focused) line += " " + std::string(word);
  }
  if (report.cancelled) line += " cancelled";
  if (report.composing) line += " composing";
  return line;
}

bool PageUsesKey(const PageKeyReport& report) {
  if (report.cancelled || report.composing) return true;
  // Escape counts as used only through the flags above, so "Escape text" gives false where "Enter
  // text" gives true.
  return report.key == PageKey::kEnter && report.focused != FocusedElement::kNone;
}

}  // namespace web

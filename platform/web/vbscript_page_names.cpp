/*
 * Keeps two tables under lower-case names: the VBScript globals, filled by Declare, and the
 * spellings met in JavaScript, filled by NoteJavaScript. Together they match the two in either
 * order: NoteJavaScript reports spellings that differ from a global declared before, and
 * OtherSpellings gives those read before a global was declared. Both tables stop growing at their
 * limits.
 */
#include "platform/web/vbscript_page_names.h"

#include <algorithm>

#include "platform/web/vbscript_lexer.h"

namespace web::vbscript {
namespace {

bool IsScriptNameStart(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '$'; }
bool IsScriptNameChar(char c) { return IsScriptNameStart(c) || (c >= '0' && c <= '9'); }

}  // namespace

const GlobalName* PageNames::Find(const std::string& lower) const {
  const auto found = m_globals.find(lower);
  return found != m_globals.end() ? &found->second : nullptr;
}

void PageNames::Declare(const std::string& lower, GlobalName name) {
  const auto found = m_globals.find(lower);
  if (found != m_globals.end()) {
    // A procedure also replaces an earlier procedure, with its spelling and parameter kinds. This
    // works when the table is full, as the limit concerns new names.
    if (name.procedure) found->second = std::move(name);
    return;
  }
  if (m_globals.size() < kMaxNames) m_globals.emplace(lower, std::move(name));
}

std::vector<std::string> PageNames::NoteJavaScript(std::string_view code) {
  std::vector<std::string> others;
  for (std::size_t pos = 0; pos < code.size();) {
    // A word counts from its first character only, so "9px" is passed over whole. The text is not
    // parsed: words in strings and comments are noted too.
    if (!IsScriptNameStart(code[pos]) || (pos > 0 && IsScriptNameChar(code[pos - 1]))) {
      ++pos;
      continue;
    }
    std::size_t end = pos;
    while (end < code.size() && IsScriptNameChar(code[end])) ++end;
    const std::string_view spelling = code.substr(pos, end - pos);
    pos = end;
    // Names that VBScript cannot have ("$", a leading "_") are of no use.
    if (spelling.front() == '_' || spelling.find('$') != std::string_view::npos) continue;
    m_lower.assign(spelling);
    for (char& c : m_lower) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    const std::string& lower = m_lower;
    const GlobalName* global = Find(lower);
    const auto known = m_spellings.find(lower);
    const bool seen = known != m_spellings.end() && std::any_of(known->second.begin(), known->second.end(),
                                                                [&](const std::string& s) { return s == spelling; });
    // The name and its spelling, both kept.
    if (!seen && m_spellingBytes + 2 * spelling.size() <= kMaxSpellingBytes) {
      m_spellings[lower].emplace(spelling);
      m_spellingBytes += 2 * spelling.size();
    }
    // Done even if the spelling was too much for the budget. With a global "Total", the word
    // "total" is returned, once however often it occurs.
    if (global != nullptr && global->spelling != spelling) {
      const std::string other(spelling);
      bool listed = false;
      for (const std::string& o : others) listed = listed || o == other;
      if (!listed) others.push_back(other);
    }
  }
  return others;
}

std::vector<std::string> PageNames::OtherSpellings(const std::string& lower, const std::string& spelling) const {
  std::vector<std::string> others;
  const auto found = m_spellings.find(lower);
  if (found == m_spellings.end()) return others;
  for (const std::string& other : found->second) {
    if (other != spelling) others.push_back(other);
  }
  return others;
}

}  // namespace web::vbscript

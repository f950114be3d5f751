#pragma once
// Letter case as web text has it: markup names, header tokens and
// conditional-comment words compare without regard to the case of their
// ASCII letters, whatever the user's locale.

#include <string_view>

namespace web {

inline char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Whether `text` is `lower` (in lower case) but for the case of its letters.
inline bool AsciiEqualNoCase(std::string_view text, std::string_view lower) {
  if (text.size() != lower.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (AsciiLower(text[i]) != lower[i]) return false;
  }
  return true;
}

}  // namespace web

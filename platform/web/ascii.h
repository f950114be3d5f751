#pragma once
// Letter case as web text has it: markup names, header tokens and
// conditional-comment words compare without regard to the case of their
// ASCII letters, whatever the user's locale.

namespace web {

inline char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace web

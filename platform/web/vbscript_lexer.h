#pragma once
// The words of a VBScript block as the original's script engine read them:
// names (case-insensitive, so keywords are names too), numbers, strings,
// date literals, operators and the ends of statements (a line break or
// ":"). Comments ("'" and Rem), and the line continuation " _" go. The
// lines that hid a script from browsers of the time ("<!--", "-->", and
// "//" comments written in the style of the page's other scripts) are read
// as comments: no statement can begin with them.
//
// The source is bytes of any ASCII-compatible encoding; a byte beyond
// ASCII is a letter.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace web::vbscript {

// What is wrong with a block, and where (lines counted from 1).
struct Diagnostic {
  int line = 1;
  std::string message;
};

struct Token {
  enum class Kind { kName, kNumber, kString, kDate, kSymbol, kEndOfStatement, kEnd };
  Kind kind = Kind::kEnd;
  // A name as written; a string's value; a date's text between the "#";
  // an operator ("<>", "(", ...).
  std::string text;
  double number = 0;
  int line = 1;
  bool spaceBefore = false;  // a blank came before it
  bool bracketed = false;    // a name written [like this], never a keyword
};

struct Lexed {
  std::vector<Token> tokens;  // ends with kEnd
  std::optional<Diagnostic> error;
};

Lexed Tokenize(std::string_view source);

// ASCII letters in lower case: VBScript's names ignore their case.
std::string LowerName(std::string_view name);

// How many line breaks `text` has: "\r\n", "\r" and "\n" are one each, as
// for VBScript and JavaScript alike.
int CountLineBreaks(std::string_view text);

}  // namespace web::vbscript

#pragma once
// Reads a VBScript block into its tree: the subset that pages of the time
// used (procedures, declarations, assignments and calls, the If, For, Do,
// While, Select Case and With statements, On Error, and VBScript's
// expressions). A construct outside it (classes, Execute, New, GoTo...)
// and a syntax error are both reported with their line, and the block has
// no tree: the original's engine ran no part of a block it could not
// compile either.

#include <optional>
#include <string_view>

#include "platform/web/vbscript_ast.h"
#include "platform/web/vbscript_lexer.h"

namespace web::vbscript {

struct Parsed {
  Script script;
  std::optional<Diagnostic> error;
};

// Deeper nesting than this (of expressions and of statements) is refused.
constexpr int kMaxNesting = 200;

Parsed Parse(std::string_view source);

}  // namespace web::vbscript

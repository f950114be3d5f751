#pragma once
// The conditions and values of conditional compilation: expressions of
// numbers, "true", "false" and "@" variables with JavaScript's operators
// and JavaScript's arithmetic, as the original's script engine read them.
// The variables it defines itself (IE 7 on 32-bit Windows) come first;
// "@set" adds others; any other variable is NaN.

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/web/conditional_compilation.h"

namespace web {

struct CcParse {
  enum class Outcome { kValue, kMalformed, kNeedMore };
  Outcome outcome = Outcome::kMalformed;
  CcValue value;
  std::size_t length = 0;  // of the text read, from the start
};

// Reads the longest expression at the start of `text` (blanks before it
// too). kNeedMore when the text ends where the expression could go on and
// `atEnd` is false.
CcParse ParseCcExpression(std::string_view text, const CcVariables& variables, bool atEnd);
// Reads the condition of "@if" and "@elif": one expression in parentheses.
CcParse ParseCcCondition(std::string_view text, const CcVariables& variables, bool atEnd);

// The value of `name` (without "@", as written: names are case-sensitive).
CcValue CcVariable(std::string_view name, const CcVariables& variables);

// The value as code: "5.7", "true", "NaN", "(-1)".
std::string CcValueAsCode(const CcValue& value);

// Whether the value counts as true in a condition.
bool CcTruth(const CcValue& value);

// Whether `c` may be in a variable's name, and begin one.
bool IsCcNameChar(char c);
bool IsCcNameStart(char c);

}  // namespace web

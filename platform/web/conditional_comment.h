#pragma once
// The condition of a conditional comment ("<!--[if lt IE 8]>"), read as
// the original's engine read it in its IE 7 document mode.
//
// Grammar, case-insensitive, blanks allowed between the parts:
//   expression := and { "|" and }
//   and        := unary { "&" unary }
//   unary      := "!" unary | "(" expression ")" | term
//   term       := "true" | "false" | [ comparison ] feature [ version ]
//   comparison := "lt" | "lte" | "gt" | "gte"    (a comparison needs a version)
//   feature    := a letter, then letters and digits
//   version    := digits [ "." digits ]
// "&" binds more tightly than "|". The feature "IE" is true, and its
// version is compared with 7.0 as a number ("IE 7" and "IE 7.0000" are
// equal, "IE 7.5" is above); the engine knew no other feature, so every
// other one ("mso", "vml", "IE7") is false whatever it is compared with.

#include <optional>
#include <string_view>

namespace web {

// The longest condition that is read; a longer one counts as malformed.
inline constexpr std::size_t kMaxConditionLength = 256;

// The value of `condition` (the text between "[if" and "]"), or nothing
// when it does not follow the grammar: such a comment stays a comment.
std::optional<bool> EvaluateCondition(std::string_view condition);

}  // namespace web

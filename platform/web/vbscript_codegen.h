#pragma once
// Writes the JavaScript that runs a VBScript block as the original's
// engine ran it, over the page script vbscript_runtime.js ("$vbs"): its
// values, operators, coercions, built-in functions and Err object are the
// runtime's; the statements become JavaScript's.
//
// Each statement is written on the line it had, so that the lines of the
// page keep their numbers for this engine's messages. Globals (procedures,
// variables declared or assigned outside procedures) live in the window,
// where the page's JavaScript sees them; names are resolved as VBScript
// resolves them: the procedure's own first, then the page's, without
// regard to letter case. A procedure's parameters and variables are
// JavaScript's own ("$name"). Parameters are by reference unless ByVal:
// a variable given for one gets the value that the procedure left in it.
//
// On Error Resume Next is kept per procedure: in a procedure (or block)
// that has it, each statement that fails records the error in Err and
// the next one runs; a failing If condition enters its branch, as in the
// original's engine; a failing loop condition ends the loop.

#include <optional>
#include <string>

#include "platform/web/vbscript_ast.h"
#include "platform/web/vbscript_lexer.h"
#include "platform/web/vbscript_page_names.h"

namespace web::vbscript {

struct Generated {
  std::string script;  // empty when there is an error
  std::optional<Diagnostic> error;
};

// `lines`: how many lines the block's source has; the script has as many.
// On success the block's globals are added to `names`.
Generated GenerateJavaScript(const Script& script, PageNames& names, int lines);

// A JavaScript string literal of `text`, whose bytes beyond ASCII are
// kept; "<" is escaped, so that no script's end tag can be made of it.
std::string JsString(std::string_view text);

}  // namespace web::vbscript

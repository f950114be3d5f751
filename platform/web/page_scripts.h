#pragma once
// The script elements of a package page as the original's engine ran
// them, one page at a time, in the order of the document:
// - VBScript (language="VBScript", type="text/vbscript", and the handlers
//   of <script for=... event=... language=VBScript>) is translated into
//   JavaScript (vbscript_translator.h), in an element that this engine runs;
// - JavaScript has its conditional compilation resolved
//   (conditional_compilation.h), with the page's variables, and is told
//   the letter case in which VBScript spelled the globals it names;
// - any other script (a template, another language) stays as it came.
// A script that names its source (src=...) is left to that file, which
// the page scheme serves.

#include <string>
#include <string_view>

#include "platform/web/conditional_compilation.h"
#include "platform/web/vbscript_translator.h"

namespace web {

class PageScripts {
 public:
  // A script element of the page: its start tag, "<script" to ">", and its
  // text; `line` is the line of the page that the text starts on. Returns
  // what the page gets in their place.
  std::string Rewrite(std::string_view startTag, std::string_view text, int line);

 private:
  VbscriptTranslator m_vbscript;
  CcVariables m_ccVariables;
};

}  // namespace web

#pragma once
// VBScript of a page, translated into JavaScript block by block in the
// order of the document, which is the order the original's engine ran
// them in. One translator serves one page: the globals of earlier blocks
// are known to later ones.
//
// A block that the translator cannot read (a construct it does not
// support, or a syntax error) becomes one line of JavaScript that tells
// the page's console what and where, and the block does not run, as in
// the original's engine; the page's other blocks do. Every translation
// has as many lines as its source.

#include <memory>
#include <string>
#include <string_view>

namespace web {
namespace vbscript {
class PageNames;
}

class VbscriptTranslator {
 public:
  VbscriptTranslator();
  ~VbscriptTranslator();
  VbscriptTranslator(const VbscriptTranslator&) = delete;
  VbscriptTranslator& operator=(const VbscriptTranslator&) = delete;

  // A script block's text; `firstLine` is the line of the page it starts on.
  std::string TranslateBlock(std::string_view source, int firstLine);

  // The text of <script for="object" event="name(parameters)">: a handler
  // of that object's event, which the runtime binds as it binds a
  // procedure named object_name.
  std::string TranslateHandler(std::string_view source, std::string_view object, std::string_view event, int firstLine);

  // JavaScript of the page, as it runs: what to put before it so that the
  // names it gives VBScript's globals in another letter case reach them.
  // Empty when there is nothing.
  std::string AliasesFor(std::string_view javascript);

 private:
  std::string Refused(std::string_view source, int firstLine, int line, const std::string& message) const;

  std::unique_ptr<vbscript::PageNames> m_names;  // the page's globals, across its blocks
};

}  // namespace web

// The XML document object on Windows: parses a file's bytes with the
// system's own parser (system_xml.h).

#include <string>

#include "platform/com/dispatch_object.h"
#include "platform/com/guarded.h"
#include "platform/com/system_xml.h"
#include "platform/com/xml_document.h"
#include "platform/com/xml_document_base.h"

namespace com {
namespace {

// Declared ahead because the two classes call these functions, while Select itself creates an
// XmlNode and so needs that class complete.
HRESULT Select(const system_xml::NodePtr& context, BSTR query, IXMLDOMNode** result);
HRESULT Text(const system_xml::NodePtr& node, BSTR* text);

// Shares ownership of the system node: the wrapped interface is released when the last NodePtr to
// it goes, so a selected node stays usable after the document drops its tree.
class XmlNode final : public DispatchObject<IXMLDOMNode, &IID_IXMLDOMNode> {
 public:
  explicit XmlNode(system_xml::NodePtr node) : m_node(std::move(node)) {}

  HRESULT selectSingleNode(BSTR query, IXMLDOMNode** result) override { return Select(m_node, query, result); }
  HRESULT get_text(BSTR* text) override { return Text(m_node, text); }

 private:
  system_xml::NodePtr m_node;
};

// A null m_tree is the empty document, before the first load and after a failed one. Select and
// Text both accept it, so the methods here need no check of their own.
class XmlDocument final : public XmlDocumentBase {
 public:
  HRESULT selectSingleNode(BSTR query, IXMLDOMNode** result) override { return Select(m_tree, query, result); }
  HRESULT get_text(BSTR* text) override { return Text(m_tree, text); }

 private:
  bool ParseDocument(const std::string& bytes, LONG& errorLine) override {
    // The parser reports through a plain long, which need not be the same type as LONG, so a
    // reference to errorLine could not be passed directly.
    long line = 0;
    m_tree = system_xml::ParseDocument(bytes, line);
    errorLine = static_cast<LONG>(line);
    return m_tree != nullptr;
  }
  void DropDocument() override { m_tree.reset(); }

  system_xml::NodePtr m_tree;
};

// A location path of child steps, each an element name: all the program
// asks. Nothing else reaches the parser, whose handling of a malformed
// expression is its own (Wine's fails on some).
bool IsChildPath(std::wstring_view path) {
  // True while the next character must begin a name. "a/b" passes; "/a" and "a//b" fail at a slash
  // that comes where a name should begin, and "a/" and the empty path fail at the final return.
  bool stepStarts = true;
  for (const wchar_t c : path) {
    if (c == L'/') {
      if (stepStarts) return false;
      stepStarts = true;
      continue;
    }
    // Any character from 0x80 up counts as a letter, so names outside ASCII pass without being
    // checked against XML's own name rules.
    const bool letter = (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z') || c == L'_' || c >= 0x80;
    const bool later = (c >= L'0' && c <= L'9') || c == L'-' || c == L'.';
    // Digits, '-' and '.' may only follow a first letter: "a1" passes, "1a" does not. Everything
    // else, such as '*', '@', '[', ':' or a space, ends the check.
    if (!letter && (stepStarts || !later)) return false;
    stepStarts = false;
  }
  return !stepStarts;
}

HRESULT Select(const system_xml::NodePtr& context, BSTR query, IXMLDOMNode** result) {
  if (!result) return E_POINTER;
  *result = nullptr;
  return Guarded([&]() -> HRESULT {
    const std::wstring path = BstrText(query);
    // Comes before the test for an empty document, so a path outside the accepted form gives
    // E_FAIL whether or not a document is loaded.
    if (!IsChildPath(path)) return E_FAIL;
    if (!context) return S_FALSE;  // an empty document matches nothing
    system_xml::NodePtr found;
    switch (system_xml::SelectSingleNode(*context, path, found)) {
      case system_xml::Selection::kFound:
        *result = new XmlNode(std::move(found));
        return S_OK;
      case system_xml::Selection::kNone:
        return S_FALSE;
      case system_xml::Selection::kBadPath:
        break;
    }
    return E_FAIL;
  });
}

HRESULT Text(const system_xml::NodePtr& node, BSTR* text) {
  if (!text) return E_POINTER;
  *text = nullptr;
  return Guarded([&]() -> HRESULT {
    // An empty document has empty text and succeeds; only a node whose text cannot be read gives
    // no value, and so E_FAIL.
    const std::optional<std::wstring> value = node ? system_xml::TextOf(*node) : std::wstring();
    if (!value) return E_FAIL;
    *text = AllocBstr(*value);
    return *text ? S_OK : E_OUTOFMEMORY;
  });
}

HRESULT CreateXmlDocument(REFIID iid, void** object) { return CreateObject<XmlDocument>(iid, object); }

}  // namespace

ClassInfo XmlDocumentClass() {
  return {kXmlDocumentProgId, CLSID_DOMDocument, CLSCTX_INPROC_SERVER, CreateXmlDocument};
}

}  // namespace com

// The XML document object on Linux: parses a file's bytes into a libxml2
// tree with every network and entity feature off.

#include "platform/com/xml_document.h"

#include <libxml/globals.h>
#include <libxml/parser.h>
#include <libxml/xmlerror.h>

#include <string>

#include "platform/com/xml_document_base.h"
#include "platform/com/xml_internal.h"

namespace com {
namespace {

// libxml2 reports some failures of a document without its parser context
// (an encoding conversion that fails, for one) to the thread's own error
// handlers, which print on standard error unless someone set them. They
// say nothing while one of our documents is parsed and are given back
// after it, so that no other user of the library finds them changed.
class QuietParse {
 public:
  QuietParse()
      : m_generic(xmlGenericError),
        m_genericContext(xmlGenericErrorContext),
        m_structured(xmlStructuredError),
        m_structuredContext(xmlStructuredErrorContext) {
    xmlSetGenericErrorFunc(nullptr, IgnoreMessage);
    xmlSetStructuredErrorFunc(nullptr, IgnoreError);
  }
  ~QuietParse() {
    xmlSetGenericErrorFunc(m_genericContext, m_generic);
    xmlSetStructuredErrorFunc(m_structuredContext, m_structured);
  }
  QuietParse(const QuietParse&) = delete;
  QuietParse& operator=(const QuietParse&) = delete;

 private:
  static void IgnoreMessage(void*, const char*, ...) {}
  static void IgnoreError(void*, xmlErrorPtr) {}

  xmlGenericErrorFunc m_generic;
  void* m_genericContext;
  xmlStructuredErrorFunc m_structured;
  void* m_structuredContext;
};

// No network, no DTD loading, no entity substitution (so no external entity
// is read and no internal one expanded), and no messages on stderr.
constexpr int kParseOptions = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;

// The tree, or nothing with the line at which the parser stopped (0 when it
// did not get that far).
xml::Tree Parse(const std::string& bytes, LONG& errorLine) {
  errorLine = 0;
  const QuietParse quiet;
  xmlParserCtxtPtr context = xmlNewParserCtxt();
  if (!context) return nullptr;
  // Refuses every external resource, should any parser path ever ask for one.
  context->sax->resolveEntity = [](void*, const xmlChar*, const xmlChar*) -> xmlParserInputPtr { return nullptr; };
  xmlDocPtr doc =
      xmlCtxtReadMemory(context, bytes.data(), static_cast<int>(bytes.size()), nullptr, nullptr, kParseOptions);
  const bool wellFormed = context->wellFormed != 0;
  if (const xmlError* error = xmlCtxtGetLastError(context); error != nullptr) errorLine = error->line;
  xmlFreeParserCtxt(context);
  if (doc && !wellFormed) {
    xmlFreeDoc(doc);
    doc = nullptr;
  }
  if (!doc) return nullptr;
  return xml::Tree(doc, xmlFreeDoc);
}

class XmlDocument final : public XmlDocumentBase {
 public:
  HRESULT selectSingleNode(BSTR query, IXMLDOMNode** result) override {
    return xml::SelectSingleNode(m_tree, reinterpret_cast<xmlNodePtr>(m_tree.get()), query, result);
  }
  HRESULT get_text(BSTR* text) override { return xml::NodeText(reinterpret_cast<xmlNodePtr>(m_tree.get()), text); }

 private:
  bool ParseDocument(const std::string& bytes, LONG& errorLine) override {
    m_tree = Parse(bytes, errorLine);
    return m_tree != nullptr;
  }
  void DropDocument() override { m_tree.reset(); }

  xml::Tree m_tree;
};

HRESULT CreateXmlDocument(REFIID iid, void** object) {
  xmlInitParser();
  return CreateObject<XmlDocument>(iid, object);
}

}  // namespace

ClassInfo XmlDocumentClass() {
  return {kXmlDocumentProgId, CLSID_DOMDocument, CLSCTX_INPROC_SERVER, CreateXmlDocument};
}

}  // namespace com

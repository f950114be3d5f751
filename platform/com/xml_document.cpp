// The XML document object: loads a file into a libxml2 tree with every
// network and entity feature off.

#include "platform/com/xml_document.h"

#include <libxml/parser.h>

#include <cstdio>
#include <string>

#include "platform/com/dispatch_object.h"
#include "platform/com/guarded.h"
#include "platform/com/xml_internal.h"
#include "platform/os/name_lookup.h"

namespace com {
namespace {

// Whole file into memory, refusing more than kXmlMaxFileSize bytes. The path
// is opened as a file name and nothing else: it never reaches the parser,
// which would take it for a URL.
bool ReadBoundedFile(const std::string& path, std::string& bytes) {
  bytes.assign(kXmlMaxFileSize + 1, '\0');  // before the file is open, so nothing leaks if it fails
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return false;
  std::size_t total = 0;
  while (total < bytes.size()) {
    const std::size_t got = std::fread(bytes.data() + total, 1, bytes.size() - total, file);
    if (got == 0) break;
    total += got;
  }
  const bool failed = std::ferror(file) != 0;
  std::fclose(file);
  if (failed || total > kXmlMaxFileSize) return false;
  bytes.resize(total);
  return true;
}

// No network, no DTD loading, no entity substitution (so no external entity
// is read and no internal one expanded), and no messages on stderr.
constexpr int kParseOptions = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;

xml::Tree Parse(const std::string& bytes) {
  xmlParserCtxtPtr context = xmlNewParserCtxt();
  if (!context) return nullptr;
  // Refuses every external resource, should any parser path ever ask for one.
  context->sax->resolveEntity = [](void*, const xmlChar*, const xmlChar*) -> xmlParserInputPtr { return nullptr; };
  xmlDocPtr doc =
      xmlCtxtReadMemory(context, bytes.data(), static_cast<int>(bytes.size()), nullptr, nullptr, kParseOptions);
  const bool wellFormed = context->wellFormed != 0;
  xmlFreeParserCtxt(context);
  if (doc && !wellFormed) {
    xmlFreeDoc(doc);
    doc = nullptr;
  }
  if (!doc) return nullptr;
  return xml::Tree(doc, xmlFreeDoc);
}

class XmlDocument final : public DispatchObject<IXMLDOMDocument, &IID_IXMLDOMNode, &IID_IXMLDOMDocument> {
 public:
  HRESULT selectSingleNode(BSTR query, IXMLDOMNode** result) override {
    return xml::SelectSingleNode(m_tree, reinterpret_cast<xmlNodePtr>(m_tree.get()), query, result);
  }
  HRESULT get_text(BSTR* text) override { return xml::NodeText(reinterpret_cast<xmlNodePtr>(m_tree.get()), text); }

  HRESULT load(VARIANT source, VARIANT_BOOL* success) override {
    if (!success) return E_POINTER;
    *success = VARIANT_FALSE;
    if (source.vt != VT_BSTR) return E_INVALIDARG;
    m_tree.reset();  // a failed load leaves an empty document, as a new one
    return Guarded([&] { return Load(source.bstrVal, success); });
  }

 private:
  HRESULT Load(BSTR source, VARIANT_BOOL* success) {
    const std::wstring path = BstrText(source);
    std::string bytes;
    if (path.empty() || path.find(L'\0') != std::wstring::npos || !ReadBoundedFile(os::FilePathAsFound(path), bytes)) {
      return S_FALSE;
    }
    m_tree = Parse(bytes);
    if (!m_tree) return S_FALSE;
    *success = VARIANT_TRUE;
    return S_OK;
  }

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

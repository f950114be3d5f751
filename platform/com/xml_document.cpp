// The XML document object: loads a file into a libxml2 tree with every
// network and entity feature off.

#include "platform/com/xml_document.h"

#include <libxml/globals.h>
#include <libxml/parser.h>
#include <libxml/xmlerror.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "platform/com/dispatch_object.h"
#include "platform/com/guarded.h"
#include "platform/com/xml_internal.h"
#include "platform/com/xml_parse_error.h"
#include "platform/os/name_lookup.h"

namespace com {
namespace {

// Whole file into memory, refusing more than kXmlMaxFileSize bytes. The path
// is opened as a file name and nothing else: it never reaches the parser,
// which would take it for a URL. 0, or the system's error: EFBIG for a file
// that is too large.
int ReadBoundedFile(const std::string& path, std::string& bytes) {
  bytes.assign(kXmlMaxFileSize + 1, '\0');  // before the file is open, so nothing leaks if it fails
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return errno != 0 ? errno : EIO;
  std::size_t total = 0;
  while (total < bytes.size()) {
    const std::size_t got = std::fread(bytes.data() + total, 1, bytes.size() - total, file);
    if (got == 0) break;
    total += got;
  }
  const int error = std::ferror(file) != 0 ? (errno != 0 ? errno : EIO) : 0;
  std::fclose(file);
  if (error != 0) return error;
  if (total > kXmlMaxFileSize) return EFBIG;
  bytes.resize(total);
  return 0;
}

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
    m_hrLoadError = S_OK;
    m_nErrorLine = 0;
    return Guarded([&] { return Load(source.bstrVal, success); });
  }

  HRESULT get_parseError(IXMLDOMParseError** error) override {
    return CreateParseError(m_hrLoadError, m_nErrorLine, error);
  }

 private:
  HRESULT Load(BSTR source, VARIANT_BOOL* success) {
    const std::wstring path = BstrText(source);
    if (path.empty() || path.find(L'\0') != std::wstring::npos) {
      m_hrLoadError = HRESULT_FROM_WIN32(ENOENT);
      return S_FALSE;
    }
    std::string bytes;
    if (const int error = ReadBoundedFile(os::FilePathAsFound(path), bytes); error != 0) {
      m_hrLoadError = HRESULT_FROM_WIN32(static_cast<DWORD>(error));
      return S_FALSE;
    }
    m_tree = Parse(bytes, m_nErrorLine);
    if (!m_tree) {
      m_hrLoadError = XML_E_NOTWELLFORMED;
      return S_FALSE;
    }
    m_nErrorLine = 0;
    *success = VARIANT_TRUE;
    return S_OK;
  }

  xml::Tree m_tree;
  HRESULT m_hrLoadError = S_OK;
  LONG m_nErrorLine = 0;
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

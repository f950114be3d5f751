// The XML document object over the system's own parser (system_xml.h) on
// Windows: the file is read here, bounded, and the parser gets only its
// bytes. The Windows file system finds the file by the name rule itself.

#include <string>

#include "platform/com/dispatch_object.h"
#include "platform/com/guarded.h"
#include "platform/com/system_xml.h"
#include "platform/com/xml_document.h"
#include "platform/com/xml_parse_error.h"
#include "platform/os/read_only_file.h"
#include "platform/os/system_error_text.h"

namespace com {
namespace {

// The system's codes for a file that is not there and one too large to
// load (ERROR_FILE_NOT_FOUND, ERROR_FILE_TOO_LARGE).
constexpr DWORD kErrorFileNotFound = 2;
constexpr DWORD kErrorFileTooLarge = 223;

HRESULT Select(const system_xml::NodePtr& context, BSTR query, IXMLDOMNode** result);
HRESULT Text(const system_xml::NodePtr& node, BSTR* text);

class XmlNode final : public DispatchObject<IXMLDOMNode, &IID_IXMLDOMNode> {
 public:
  explicit XmlNode(system_xml::NodePtr node) : m_node(std::move(node)) {}

  HRESULT selectSingleNode(BSTR query, IXMLDOMNode** result) override { return Select(m_node, query, result); }
  HRESULT get_text(BSTR* text) override { return Text(m_node, text); }

 private:
  system_xml::NodePtr m_node;
};

class XmlDocument final : public DispatchObject<IXMLDOMDocument, &IID_IXMLDOMNode, &IID_IXMLDOMDocument> {
 public:
  HRESULT selectSingleNode(BSTR query, IXMLDOMNode** result) override { return Select(m_tree, query, result); }
  HRESULT get_text(BSTR* text) override { return Text(m_tree, text); }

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
      m_hrLoadError = HRESULT_FROM_WIN32(kErrorFileNotFound);
      return S_FALSE;
    }
    // The path is opened as a file name and nothing else, and read whole
    // here, bounded: the parser gets the bytes.
    os::ReadOnlyFile file;
    if (!file.Open(path)) {
      m_hrLoadError = HRESULT_FROM_WIN32(os::LastSystemError());
      return S_FALSE;
    }
    if (file.Length() > kXmlMaxFileSize) {
      m_hrLoadError = HRESULT_FROM_WIN32(kErrorFileTooLarge);
      return S_FALSE;
    }
    std::string bytes(static_cast<std::size_t>(file.Length()), '\0');
    bytes.resize(file.ReadAt(0, bytes.data(), bytes.size()));
    file.Close();
    long line = 0;
    m_tree = system_xml::ParseDocument(bytes, line);
    if (!m_tree) {
      m_hrLoadError = XML_E_NOTWELLFORMED;
      m_nErrorLine = static_cast<LONG>(line);
      return S_FALSE;
    }
    *success = VARIANT_TRUE;
    return S_OK;
  }

  system_xml::NodePtr m_tree;
  HRESULT m_hrLoadError = S_OK;
  LONG m_nErrorLine = 0;
};

// A location path of child steps, each an element name: all the program
// asks. Nothing else reaches the parser, whose handling of a malformed
// expression is its own (Wine's fails on some).
bool IsChildPath(std::wstring_view path) {
  bool stepStarts = true;
  for (const wchar_t c : path) {
    if (c == L'/') {
      if (stepStarts) return false;
      stepStarts = true;
      continue;
    }
    const bool letter = (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z') || c == L'_' || c >= 0x80;
    const bool later = (c >= L'0' && c <= L'9') || c == L'-' || c == L'.';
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

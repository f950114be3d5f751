/*
 * Turns a path into bytes, hands them to the derived class's ParseDocument and keeps the outcome
 * as a code and a line. The public load clears the old tree and outcome before the private Load
 * tries the new file, so a failure at any later step leaves an empty document. get_parseError
 * copies the kept outcome into a separate object.
 */
#include "platform/com/xml_document_base.h"

#include "platform/com/guarded.h"
#include "platform/com/xml_document.h"
#include "platform/os/name_lookup.h"
#include "platform/os/read_only_file.h"
#include "platform/os/system_error_text.h"
#include "platform/os/text.h"

namespace com {
namespace {

// A snapshot: the values are fixed at construction, so an object already handed out does not
// change when the document loads again.
class ParseError final : public DispatchObject<IXMLDOMParseError, &IID_IXMLDOMParseError> {
 public:
  ParseError(HRESULT code, LONG line) : m_hrCode(code), m_nLine(line) {}
  HRESULT get_errorCode(LONG* code) override {
    if (!code) return E_POINTER;
    *code = m_hrCode;
    return S_OK;
  }
  HRESULT get_line(LONG* line) override {
    if (!line) return E_POINTER;
    *line = m_nLine;
    return S_OK;
  }

 private:
  HRESULT m_hrCode;
  LONG m_nLine;
};

}  // namespace

HRESULT XmlDocumentBase::load(VARIANT source, VARIANT_BOOL* success) {
  if (!success) return E_POINTER;
  *success = VARIANT_FALSE;
  if (source.vt != VT_BSTR) return E_INVALIDARG;
  DropDocument();  // a failed load leaves an empty document, as a new one
  m_hrLoadError = S_OK;
  m_nErrorLine = 0;
  return Guarded([&] { return Load(source.bstrVal, success); });
}

HRESULT XmlDocumentBase::get_parseError(IXMLDOMParseError** error) {
  if (!error) return E_POINTER;
  *error = nullptr;
  return Guarded([&] {
    return CreateObject<ParseError>(IID_IXMLDOMParseError, reinterpret_cast<void**>(error), m_hrLoadError,
                                    m_nErrorLine);
  });
}

HRESULT XmlDocumentBase::Load(BSTR source, VARIANT_BOOL* success) {
  const std::wstring path = BstrText(source);
  // A NUL inside the path is refused here, because a file call that takes a C string would stop at
  // it and look for a shorter name.
  if (path.empty() || path.find(L'\0') != std::wstring::npos) {
    m_hrLoadError = HRESULT_FROM_WIN32(os::NotFoundError());
    return S_FALSE;
  }
  // The name as the file system the package was made on finds it.
  os::ReadOnlyFile file;
  if (!file.Open(os::FromNativeName(os::FilePathAsFound(path)))) {
    // Read straight after the failed Open, before another system call can replace the error.
    m_hrLoadError = HRESULT_FROM_WIN32(os::LastSystemError());
    return S_FALSE;
  }
  // Checked before the buffer is allocated, so the file's length cannot ask for more than the
  // limit; a file of exactly 1048576 bytes still loads.
  if (file.Length() > kXmlMaxFileSize) {
    m_hrLoadError = HRESULT_FROM_WIN32(os::FileTooLargeError());
    return S_FALSE;
  }
  std::string bytes(static_cast<std::size_t>(file.Length()), '\0');
  // Cuts the buffer to the count that ReadAt returns, so the parser gets no trailing NULs when
  // fewer bytes arrive than Length promised.
  bytes.resize(file.ReadAt(0, bytes.data(), bytes.size()));
  file.Close();
  LONG line = 0;
  if (!ParseDocument(bytes, line)) {
    m_hrLoadError = XML_E_NOTWELLFORMED;
    m_nErrorLine = line;
    return S_FALSE;
  }
  *success = VARIANT_TRUE;
  return S_OK;
}

}  // namespace com

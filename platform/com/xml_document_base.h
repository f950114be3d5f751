#pragma once
// What the document classes of both systems share: a load that opens the
// file by its name and nothing else (the parser never sees the path, which
// it would take for a URL), reads it whole up to kXmlMaxFileSize and hands
// its bytes to the parser; and the outcome of the last load as the
// document's parse error. A class adds the parser and its tree.

#include <string>

#include "platform/com/dispatch_object.h"
#include "platform/com/xml_dom.h"

namespace com {

class XmlDocumentBase : public DispatchObject<IXMLDOMDocument, &IID_IXMLDOMNode, &IID_IXMLDOMDocument> {
 public:
  HRESULT load(VARIANT source, VARIANT_BOOL* success) final;
  HRESULT get_parseError(IXMLDOMParseError** error) final;

 protected:
  // Parses the whole document and keeps its tree; false when the bytes are
  // not well-formed, with the line (from 1) at which the parser found so, 0
  // when it does not say.
  virtual bool ParseDocument(const std::string& bytes, LONG& errorLine) = 0;
  // Drops the tree: the document is empty, as a new one.
  virtual void DropDocument() = 0;

 private:
  HRESULT Load(BSTR source, VARIANT_BOOL* success);

  HRESULT m_hrLoadError = S_OK;
  LONG m_nErrorLine = 0;
};

}  // namespace com

#pragma once
// The XML document interfaces, as far as the program uses them: load a file,
// select a node by location path, read a node's text.

#include "platform/com/dispatch.h"

inline constexpr wchar_t kXmlDocumentProgId[] = L"msxml.domdocument";

struct IXMLDOMNode : IDispatch {
  static constexpr const IID& kIid = IID_IXMLDOMNode;

  // The first node matching the location path `query`, evaluated from this
  // node. S_FALSE and a null *result when nothing matches; E_FAIL for a path
  // that cannot be evaluated.
  virtual HRESULT selectSingleNode(BSTR query, IXMLDOMNode** result) = 0;
  // The text of the node and all its descendants (a new BSTR the caller
  // frees), with white space at both ends removed.
  virtual HRESULT get_text(BSTR* text) = 0;

 protected:
  ~IXMLDOMNode() = default;
};

struct IXMLDOMDocument : IXMLDOMNode {
  static constexpr const IID& kIid = IID_IXMLDOMDocument;

  // Parses the whole file at `source` (a VT_BSTR path) before returning.
  // *success is VARIANT_FALSE, with status S_FALSE, when the file is
  // missing, unreadable, too large or not well-formed.
  virtual HRESULT load(VARIANT source, VARIANT_BOOL* success) = 0;

 protected:
  ~IXMLDOMDocument() = default;
};

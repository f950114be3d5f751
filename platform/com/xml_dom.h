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

// The error code of a file that is not well-formed XML, whatever the
// parser found wrong.
inline constexpr HRESULT XML_E_NOTWELLFORMED = static_cast<HRESULT>(0xC00CE501);

// Why a document's last load failed.
struct IXMLDOMParseError : IDispatch {
  static constexpr const IID& kIid = IID_IXMLDOMParseError;

  // S_OK when the last load succeeded, or there was none; the system's
  // error as HRESULT_FROM_WIN32 when the file could not be read (ENOENT for
  // a missing file, EFBIG for one too large to load); XML_E_NOTWELLFORMED.
  virtual HRESULT get_errorCode(LONG* code) = 0;
  // The line of the file (from 1) at which the parser found the file not
  // well-formed; 0 for any other outcome.
  virtual HRESULT get_line(LONG* line) = 0;

 protected:
  ~IXMLDOMParseError() = default;
};

struct IXMLDOMDocument : IXMLDOMNode {
  static constexpr const IID& kIid = IID_IXMLDOMDocument;

  // Parses the whole file at `source` (a VT_BSTR path) before returning.
  // *success is VARIANT_FALSE, with status S_FALSE, when the file is
  // missing, unreadable, too large or not well-formed; get_parseError says
  // which.
  virtual HRESULT load(VARIANT source, VARIANT_BOOL* success) = 0;
  // What the last load found wrong, as a new object.
  virtual HRESULT get_parseError(IXMLDOMParseError** error) = 0;

 protected:
  ~IXMLDOMDocument() = default;
};

#pragma once
// The parse error object of a document (IXMLDOMParseError), for each
// document class: the outcome of its last load, a code and a line.

#include "platform/com/xml_dom.h"

namespace com {

// A new parse error object with `code` and `line`, as the caller's one
// reference in *error; null on failure.
HRESULT CreateParseError(HRESULT code, LONG line, IXMLDOMParseError** error);

}  // namespace com

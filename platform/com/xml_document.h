#pragma once
// The XML document class ("msxml.domdocument"), a real XML parser behind
// IXMLDOMDocument. Documents are untrusted (package content), so a load
// never touches the network, never reads a DTD or external entity, expands
// no entity beyond the predefined ones and character references, and refuses
// files larger than kXmlMaxFileSize.
//
// Text of a node: the character data (text and CDATA) of the node and all its
// descendants in document order, with XML white space (space, tab, CR, LF)
// removed at both ends of the result; white space inside is kept. Comments,
// processing instructions and references to declared entities contribute
// nothing. Attribute and text nodes give their own value, trimmed the same.

#include <cstddef>

#include "platform/com/class_registry.h"
#include "platform/com/xml_dom.h"

inline constexpr CLSID CLSID_DOMDocument = MakeGuid("2933BF90-7B36-11D2-B20E-00C04F983E60");

// The largest settings file the document loads; a larger one fails the load.
inline constexpr std::size_t kXmlMaxFileSize = 1024 * 1024;

namespace com {
// The registration of the document class (in-process server).
ClassInfo XmlDocumentClass();
}  // namespace com

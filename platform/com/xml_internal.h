#pragma once
// Shared by the document and node objects: a parsed tree kept alive by every
// object that points into it.

#include <libxml/tree.h>

#include <memory>

#include "platform/com/xml_dom.h"

namespace com::xml {

using Tree = std::shared_ptr<xmlDoc>;

// A new node object for `node` of `tree`, with one reference, as IXMLDOMNode.
IXMLDOMNode* NewNode(Tree tree, xmlNodePtr node);

// selectSingleNode from `context` (the document node or an element).
HRESULT SelectSingleNode(const Tree& tree, xmlNodePtr context, BSTR query, IXMLDOMNode** result);

// The text of `node` by the rule in xml_document.h, as a new BSTR.
HRESULT NodeText(xmlNodePtr node, BSTR* text);

}  // namespace com::xml

// Node objects, location-path selection and text extraction over libxml2.

#include <libxml/xpath.h>

#include <memory>
#include <string>

#include "platform/com/dispatch_object.h"
#include "platform/com/guarded.h"
#include "platform/com/xml_internal.h"
#include "platform/os/text.h"

namespace com::xml {
namespace {

// Holds a share of the whole tree beside a bare pointer into it, so the node outlives the document
// object it was selected from, and a later load there does not free it.
class XmlNode final : public DispatchObject<IXMLDOMNode, &IID_IXMLDOMNode> {
 public:
  XmlNode(Tree tree, xmlNodePtr node) : m_tree(std::move(tree)), m_node(node) {}

  HRESULT selectSingleNode(BSTR query, IXMLDOMNode** result) override {
    return SelectSingleNode(m_tree, m_node, query, result);
  }
  HRESULT get_text(BSTR* text) override { return NodeText(m_node, text); }

 private:
  Tree m_tree;  // keeps m_node alive
  xmlNodePtr m_node;
};

bool IsXmlSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Appends the raw UTF-8 bytes; a node without content adds nothing. Conversion to wide characters
// waits until the whole text is collected.
void AppendCharacterData(xmlNodePtr node, std::string& out) {
  if (node->content) out += reinterpret_cast<const char*>(node->content);
}

// Character data of the subtree below `root`, in document order. Entity
// reference nodes are not entered: their content is not expanded.
void AppendDescendantText(xmlNodePtr root, std::string& out) {
  // Walks with the tree's own links instead of recursion, so deep nesting costs no call stack. For
  // <a>x<b>y</b>z</a> from a: take x, enter b, take y, climb back to b, step to z, then climb to a
  // and stop.
  xmlNodePtr node = root->children;
  while (node) {
    if (node->type == XML_TEXT_NODE || node->type == XML_CDATA_SECTION_NODE) {
      AppendCharacterData(node, out);
    }
    const bool enter = (node->type == XML_ELEMENT_NODE) && node->children;
    if (enter) {
      node = node->children;
      continue;
    }
    while (node && node != root && !node->next) node = node->parent;
    // Stopping at the root matters: stepping to its next sibling would add text from outside the
    // subtree.
    if (!node || node == root) break;
    node = node->next;
  }
}

// Set as the XPath context's error handler, so that a malformed expression shows only in the
// returned status and prints nothing.
void NoXPathError(void*, xmlErrorPtr) {}

// Declared ahead so that the public functions below can wrap them in Guarded; those functions have
// already checked and nulled the output pointer.
HRESULT SelectFirst(const Tree& tree, xmlNodePtr context, BSTR query, IXMLDOMNode** result);
HRESULT TextOf(xmlNodePtr node, BSTR* text);

}  // namespace

IXMLDOMNode* NewNode(Tree tree, xmlNodePtr node) { return new XmlNode(std::move(tree), node); }

HRESULT SelectSingleNode(const Tree& tree, xmlNodePtr context, BSTR query, IXMLDOMNode** result) {
  if (!result) return E_POINTER;
  *result = nullptr;
  return Guarded([&] { return SelectFirst(tree, context, query, result); });
}

HRESULT NodeText(xmlNodePtr node, BSTR* text) {
  if (!text) return E_POINTER;
  *text = nullptr;
  return Guarded([&] { return TextOf(node, text); });
}

namespace {

HRESULT SelectFirst(const Tree& tree, xmlNodePtr context, BSTR query, IXMLDOMNode** result) {
  const std::wstring path = com::BstrText(query);
  // The expression is passed on as a C string, so a NUL inside would silently cut it short and
  // evaluate a different path.
  if (path.empty() || path.find(L'\0') != std::wstring::npos) return E_FAIL;
  if (!tree || !context) return S_FALSE;  // an empty document matches nothing

  const std::string expression = os::ToUtf8(path);
  const std::unique_ptr<xmlXPathContext, decltype(&xmlXPathFreeContext)> xpath(xmlXPathNewContext(tree.get()),
                                                                               xmlXPathFreeContext);
  if (!xpath) return E_OUTOFMEMORY;
  // Makes a relative path start at this node; an absolute one still starts at the root of the
  // tree.
  xpath->node = context;
  xpath->error = NoXPathError;
  const std::unique_ptr<xmlXPathObject, decltype(&xmlXPathFreeObject)> found(
      xmlXPathEvalExpression(reinterpret_cast<const xmlChar*>(expression.c_str()), xpath.get()), xmlXPathFreeObject);
  // An expression that is valid but yields no node set, such as count(a), which gives a number,
  // fails like a malformed one. An empty node set is not an error and gives S_FALSE.
  if (!found || found->type != XPATH_NODESET) return E_FAIL;
  // Node sets come back sorted in document order: the first is the first.
  if (!found->nodesetval || found->nodesetval->nodeNr == 0) return S_FALSE;
  *result = NewNode(tree, found->nodesetval->nodeTab[0]);
  return S_OK;
}

HRESULT TextOf(xmlNodePtr node, BSTR* text) {
  std::string bytes;
  if (node) {
    switch (node->type) {
      case XML_ELEMENT_NODE:
      case XML_DOCUMENT_NODE:
      case XML_ATTRIBUTE_NODE:  // an attribute's value is its text children
        AppendDescendantText(node, bytes);
        break;
      case XML_TEXT_NODE:
      case XML_CDATA_SECTION_NODE:
        AppendCharacterData(node, bytes);
        break;
      // Other kinds, such as comments and processing instructions, leave the text empty and the
      // call still succeeds.
      default:
        break;
    }
  }
  // Trims on UTF-8 bytes, which cannot split a character because the four space bytes never occur
  // inside a longer sequence. " a b\n" has 5 bytes: begin stops at 1 and end at 4, leaving "a b".
  // Text of white space alone ends with begin equal to end, hence empty.
  std::size_t begin = 0;
  std::size_t end = bytes.size();
  while (begin < end && IsXmlSpace(bytes[begin])) ++begin;
  while (end > begin && IsXmlSpace(bytes[end - 1])) --end;
  *text = com::AllocBstr(os::FromUtf8(std::string_view(bytes).substr(begin, end - begin)));
  return *text ? S_OK : E_OUTOFMEMORY;
}

}  // namespace
}  // namespace com::xml

#include "platform/com/system_xml.h"

#include <windows.h>
// Included after <windows.h>, which they build on.
#include <msxml2.h>
#include <objbase.h>
#include <oleauto.h>

#include <cstring>

namespace com::system_xml {

struct Node {
  explicit Node(IXMLDOMNode* node) : pNode(node) {}
  ~Node() { pNode->Release(); }
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;

  IXMLDOMNode* pNode;
};

namespace {

// The document's interfaces, by the identifiers the system registers them
// with.
constexpr IID kIidDocument = {0x2933BF81, 0x7B36, 0x11D2, {0xB2, 0x0E, 0x00, 0xC0, 0x4F, 0x98, 0x3E, 0x60}};
constexpr IID kIidDocument2 = {0x2933BF95, 0x7B36, 0x11D2, {0xB2, 0x0E, 0x00, 0xC0, 0x4F, 0x98, 0x3E, 0x60}};

// The system's COM for this thread, entered once and kept for the thread's
// life. A thread that is in an apartment already (the program's window
// thread, in either kind) goes on in it.
bool EnterApartment() {
  thread_local const bool entered = [] {
    const HRESULT hr = ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    return SUCCEEDED(hr) || hr == RPC_E_CHANGED_MODE;
  }();
  return entered;
}

class Bstr {
 public:
  explicit Bstr(std::wstring_view text) : m_bstr(::SysAllocStringLen(text.data(), static_cast<UINT>(text.size()))) {}
  ~Bstr() { ::SysFreeString(m_bstr); }
  Bstr(const Bstr&) = delete;
  Bstr& operator=(const Bstr&) = delete;
  BSTR Get() const { return m_bstr; }

 private:
  BSTR m_bstr;
};

template <class I>
struct Released {
  void operator()(I* p) const {
    if (p) p->Release();
  }
};
template <class I>
using Owned = std::unique_ptr<I, Released<I>>;

VARIANT BoolVariant(bool value) {
  VARIANT v;
  ::VariantInit(&v);
  v.vt = VT_BOOL;
  v.boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
  return v;
}

// A stream over a copy of the bytes: the parser reads the document from
// memory and never sees a path, which it would take for a URL.
Owned<IStream> StreamOf(const std::string& bytes) {
  const HGLOBAL memory = ::GlobalAlloc(GMEM_MOVEABLE, bytes.size() ? bytes.size() : 1);
  if (!memory) return nullptr;
  if (void* target = ::GlobalLock(memory)) {
    if (!bytes.empty()) std::memcpy(target, bytes.data(), bytes.size());
    ::GlobalUnlock(memory);
  }
  IStream* stream = nullptr;
  if (FAILED(::CreateStreamOnHGlobal(memory, TRUE, &stream))) {
    ::GlobalFree(memory);
    return nullptr;
  }
  ULARGE_INTEGER size;
  size.QuadPart = bytes.size();
  stream->SetSize(size);
  return Owned<IStream>(stream);
}

Owned<IXMLDOMDocument> NewDocument() {
  CLSID clsid;
  if (!EnterApartment() || FAILED(::CLSIDFromProgID(L"msxml.domdocument", &clsid))) return nullptr;
  IXMLDOMDocument* document = nullptr;
  if (FAILED(::CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER | CLSCTX_LOCAL_SERVER,
                                kIidDocument, reinterpret_cast<void**>(&document)))) {
    return nullptr;
  }
  return Owned<IXMLDOMDocument>(document);
}

// A document is untrusted: no DTD at all (no entity of its own to expand,
// none outside to fetch), nothing resolved outside the bytes, parsed whole
// before the load returns.
bool MakeSafe(IXMLDOMDocument* document) {
  if (FAILED(document->put_async(VARIANT_FALSE)) || FAILED(document->put_validateOnParse(VARIANT_FALSE)) ||
      FAILED(document->put_resolveExternals(VARIANT_FALSE))) {
    return false;
  }
  IXMLDOMDocument2* second = nullptr;
  if (FAILED(document->QueryInterface(kIidDocument2, reinterpret_cast<void**>(&second)))) return false;
  const Owned<IXMLDOMDocument2> owned(second);
  const Bstr name(L"ProhibitDTD");
  return SUCCEEDED(second->setProperty(name.Get(), BoolVariant(true)));
}

// Where the parser stopped, from its own report of the last load.
long ErrorLine(IXMLDOMDocument* document) {
  IXMLDOMParseError* error = nullptr;
  if (FAILED(document->get_parseError(&error)) || !error) return 0;
  const Owned<IXMLDOMParseError> owned(error);
  long line = 0;
  return SUCCEEDED(error->get_line(&line)) ? line : 0;
}

}  // namespace

NodePtr ParseDocument(const std::string& bytes, long& errorLine) {
  errorLine = 0;
  Owned<IXMLDOMDocument> document = NewDocument();
  if (!document || !MakeSafe(document.get())) return nullptr;
  Owned<IStream> stream = StreamOf(bytes);
  if (!stream) return nullptr;
  VARIANT source;
  ::VariantInit(&source);
  source.vt = VT_UNKNOWN;
  source.punkVal = stream.get();
  VARIANT_BOOL loaded = VARIANT_FALSE;
  if (document->load(source, &loaded) != S_OK || loaded != VARIANT_TRUE) {
    errorLine = ErrorLine(document.get());
    return nullptr;
  }
  return std::make_shared<Node>(document.release());
}

Selection SelectSingleNode(const Node& context, std::wstring_view path, NodePtr& found) {
  found.reset();
  const Bstr query(path);
  IXMLDOMNode* node = nullptr;
  const HRESULT hr = context.pNode->selectSingleNode(query.Get(), &node);
  if (FAILED(hr)) return Selection::kBadPath;
  if (!node) return Selection::kNone;
  found = std::make_shared<Node>(node);
  return Selection::kFound;
}

std::optional<std::wstring> TextOf(const Node& node) {
  BSTR text = nullptr;
  if (FAILED(node.pNode->get_text(&text))) {
    ::SysFreeString(text);
    return std::nullopt;
  }
  std::wstring result(text ? text : L"", text ? ::SysStringLen(text) : 0);
  ::SysFreeString(text);
  return result;
}

}  // namespace com::system_xml

#include "platform/com/class_registry.h"

#include <algorithm>
#include <cwctype>
#include <optional>
#include <vector>

#include "platform/com/guarded.h"
#include "platform/com/xml_document.h"


namespace com {
namespace {

struct Registry {
  std::vector<ClassInfo> classes;
  int apartmentDepth = 0;  // the program runs on one thread
};

Registry& TheRegistry() {
  // The system's XML parser is part of every installation.
  static Registry registry{{XmlDocumentClass()}};
  return registry;
}

bool SameProgId(const std::wstring& a, const wchar_t* b) {
  std::size_t i = 0;
  for (; i < a.size(); ++i) {
    if (b[i] == L'\0' || std::towlower(a[i]) != std::towlower(b[i])) return false;
  }
  return b[i] == L'\0';
}

ClassInfo* Find(REFCLSID clsid) {
  auto& classes = TheRegistry().classes;
  auto it = std::find_if(classes.begin(), classes.end(), [&](const ClassInfo& c) { return c.clsid == clsid; });
  return it == classes.end() ? nullptr : &*it;
}

std::optional<ClassInfo> Take(REFCLSID clsid) {
  auto& classes = TheRegistry().classes;
  auto it = std::find_if(classes.begin(), classes.end(), [&](const ClassInfo& c) { return c.clsid == clsid; });
  if (it == classes.end()) return std::nullopt;
  ClassInfo info = std::move(*it);
  classes.erase(it);
  return info;
}

}  // namespace

void RegisterClass(ClassInfo info) {
  if (ClassInfo* existing = Find(info.clsid)) {
    *existing = std::move(info);
  } else {
    TheRegistry().classes.push_back(std::move(info));
  }
}

void UnregisterClass(REFCLSID clsid) { Take(clsid); }

bool IsClassRegistered(REFCLSID clsid) { return Find(clsid) != nullptr; }

ScopedClassRegistration::ScopedClassRegistration(ClassInfo info) : m_clsid(info.clsid) {
  if (auto previous = Take(m_clsid)) {
    m_hadPrevious = true;
    m_previous = std::move(*previous);
  }
  RegisterClass(std::move(info));
}

ScopedClassRegistration::~ScopedClassRegistration() {
  UnregisterClass(m_clsid);
  if (m_hadPrevious) RegisterClass(std::move(m_previous));
}

ScopedClassRemoval::ScopedClassRemoval(REFCLSID clsid) : m_clsid(clsid) {
  if (auto previous = Take(m_clsid)) {
    m_hadPrevious = true;
    m_previous = std::move(*previous);
  }
}

ScopedClassRemoval::~ScopedClassRemoval() {
  if (m_hadPrevious) RegisterClass(std::move(m_previous));
}

}  // namespace com

HRESULT CoInitialize(void* reserved) {
  if (reserved) return E_INVALIDARG;
  return com::TheRegistry().apartmentDepth++ == 0 ? S_OK : S_FALSE;
}

void CoUninitialize() {
  auto& registry = com::TheRegistry();
  if (registry.apartmentDepth > 0) --registry.apartmentDepth;
}

HRESULT CLSIDFromProgID(const wchar_t* progId, CLSID* clsid) {
  if (!progId || !clsid) return E_POINTER;
  for (const com::ClassInfo& info : com::TheRegistry().classes) {
    if (com::SameProgId(info.progId, progId)) {
      *clsid = info.clsid;
      return S_OK;
    }
  }
  *clsid = IID_NULL;
  return CO_E_CLASSSTRING;
}

HRESULT CoCreateInstance(REFCLSID clsid, IUnknown* outer, DWORD context, REFIID iid, void** object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  if (com::TheRegistry().apartmentDepth == 0) return CO_E_NOTINITIALIZED;
  const com::ClassInfo* info = com::Find(clsid);
  if (!info || (info->contexts & context) == 0 || !info->factory) return REGDB_E_CLASSNOTREG;
  if (outer) return CLASS_E_NOAGGREGATION;
  const HRESULT hr = com::Guarded([&] {
    // A copy, so that a factory that changes the registry cannot pull its
    // own function out from under the call.
    com::ClassFactory factory = info->factory;
    return factory(iid, object);
  });
  if (FAILED(hr)) *object = nullptr;
  return hr;
}

/*
 * Keeps one table of classes for the process and creates objects from it by class id.
 * CoCreateInstance runs a class's factory directly, while CoGetClassObject hands out a class
 * object that comes back to CoCreateInstance for each instance; both refuse until CoInitialize has
 * raised the apartment depth above zero. Server locks are counted in a list of their own, keyed by
 * class id, so replacing or removing a registration leaves the counts alone. Nothing here
 * synchronizes access to the shared state.
 */
#include "platform/com/class_registry.h"

#include <algorithm>
#include <cwctype>
#include <optional>
#include <utility>
#include <vector>

#include "platform/com/dispatch_object.h"
#include "platform/com/guarded.h"
#include "platform/com/xml_document.h"

namespace com {
namespace {

struct ServerLocks {
  CLSID clsid;
  int count = 0;
};

struct Registry {
  std::vector<ClassInfo> classes;
  std::vector<ServerLocks> locks{};  // of the classes whose server is locked
  int apartmentDepth = 0;            // the program runs on one thread
};

Registry& TheRegistry() {
  // The system's XML parser is part of every installation.
  static Registry registry{{XmlDocumentClass()}};
  return registry;
}

// The test for the terminator comes first, so a shorter `b` is never read past its end. The final
// test refuses a longer one: "ab" against "ABC" passes the loop and then fails on the "C".
bool SameProgId(const std::wstring& a, const wchar_t* b) {
  std::size_t i = 0;
  for (; i < a.size(); ++i) {
    if (b[i] == L'\0' || std::towlower(a[i]) != std::towlower(b[i])) return false;
  }
  return b[i] == L'\0';
}

// The pointer leads into the vector: registering or removing a class may invalidate it, so copy
// what is needed before calling out.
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

// A lock of a class's server taken or undone: the class hears of the first
// and of the last. A class that fails to get ready is not locked.
HRESULT LockServer(REFCLSID clsid, bool lock) {
  auto& locks = TheRegistry().locks;
  auto it = std::find_if(locks.begin(), locks.end(), [&](const ServerLocks& l) { return l.clsid == clsid; });
  if (!lock && it == locks.end()) return E_UNEXPECTED;
  // Only the steps between 0 and 1 go further. With a count of 1, a lock makes it 2 here and the
  // next unlock makes it 1 again, both without calling the hook.
  if (it != locks.end() && (lock || it->count > 1)) {
    it->count += lock ? 1 : -1;
    return S_OK;
  }
  if (!lock) locks.erase(it);
  return Guarded([&] {
    if (lock) locks.push_back(ServerLocks{clsid, 1});
    const ClassInfo* info = Find(clsid);
    // A class that is unregistered or has no hook is still counted as locked.
    if (info == nullptr || !info->lockServer) return S_OK;
    // A copy, as for the factory in CoCreateInstance.
    ServerLockHook hook = info->lockServer;
    try {
      hook(lock);
    } catch (...) {
      if (lock) locks.pop_back();
      throw;
    }
    return S_OK;
  });
}

class ClassObject final : public IClassFactory {
 public:
  ClassObject(REFCLSID clsid, DWORD context) : m_clsid(clsid), m_context(context) {}

  HRESULT QueryInterface(REFIID iid, void** object) override {
    if (!object) return E_POINTER;
    if (!(iid == IID_IUnknown) && !(iid == IID_IClassFactory)) {
      *object = nullptr;
      return E_NOINTERFACE;
    }
    *object = static_cast<IClassFactory*>(this);
    AddRef();
    return S_OK;
  }
  ULONG AddRef() override { return m_refs.Add(); }
  ULONG Release() override {
    const ULONG left = m_refs.Drop();
    if (left == 0) delete this;
    return left;
  }
  HRESULT CreateInstance(IUnknown* outer, REFIID iid, void** object) override {
    // The class is looked up anew each time, so once it is unregistered this object can create
    // nothing more.
    return CoCreateInstance(m_clsid, outer, m_context, iid, object);
  }
  // Qualified because the bare name would find this method instead of the free function.
  HRESULT LockServer(BOOL lock) override { return com::LockServer(m_clsid, lock != FALSE); }

 private:
  ~ClassObject() = default;

  CLSID m_clsid;
  DWORD m_context;
  RefCount m_refs;
};

}  // namespace

bool ServerLock::Lock(REFCLSID clsid, DWORD context) {
  // The earlier lock goes first, so a failure below leaves nothing held.
  Unlock();
  IClassFactory* factory = nullptr;
  if (FAILED(CoGetClassObject(clsid, context, nullptr, IID_IClassFactory, reinterpret_cast<void**>(&factory)))) {
    return false;
  }
  if (FAILED(factory->LockServer(TRUE))) {
    factory->Release();
    return false;
  }
  m_pFactory = factory;
  return true;
}

void ServerLock::Unlock() {
  if (m_pFactory == nullptr) return;
  // The member is cleared before the calls, so an Unlock reached again from the class's hook
  // returns at once.
  IClassFactory* factory = std::exchange(m_pFactory, nullptr);
  factory->LockServer(FALSE);
  factory->Release();
}

void RegisterClass(ClassInfo info) {
  if (ClassInfo* existing = Find(info.clsid)) {
    *existing = std::move(info);
  } else {
    TheRegistry().classes.push_back(std::move(info));
  }
}

void UnregisterClass(REFCLSID clsid) { Take(clsid); }

bool IsClassRegistered(REFCLSID clsid) { return Find(clsid) != nullptr; }

std::optional<ClassInfo> RegisteredClass(REFCLSID clsid) {
  if (const ClassInfo* info = Find(clsid)) return *info;
  return std::nullopt;
}

ScopedClassRegistration::ScopedClassRegistration(ClassInfo info) : m_clsid(info.clsid) {
  // The earlier registration is set aside whole, for the destructor to put back. Nested scopes for
  // one class must therefore end in reverse order.
  if (auto previous = Take(m_clsid)) {
    m_hadPrevious = true;
    m_previous = std::move(*previous);
  }
  RegisterClass(std::move(info));
}

ScopedClassRegistration::~ScopedClassRegistration() {
  UnregisterClass(m_clsid);
  // The restored class goes to the end of the table, which matters to CLSIDFromProgID when two
  // classes share a ProgID.
  if (m_hadPrevious) RegisterClass(std::move(m_previous));
}

ScopedClassRemoval::ScopedClassRemoval(REFCLSID clsid) : m_clsid(clsid) {
  if (auto previous = Take(m_clsid)) {
    m_hadPrevious = true;
    m_previous = std::move(*previous);
  }
}

ScopedClassRemoval::~ScopedClassRemoval() {
  // This replaces a registration made for the class in the meantime; if there was none to restore,
  // such a registration stays.
  if (m_hadPrevious) RegisterClass(std::move(m_previous));
}

}  // namespace com

HRESULT CoInitialize(void* reserved) {
  if (reserved) return E_INVALIDARG;
  // Nested calls return S_FALSE but count too: after two calls the depth is 2, and two
  // CoUninitialize calls bring it back to 0.
  return com::TheRegistry().apartmentDepth++ == 0 ? S_OK : S_FALSE;
}

void CoUninitialize() {
  auto& registry = com::TheRegistry();
  if (registry.apartmentDepth > 0) --registry.apartmentDepth;
}

HRESULT CLSIDFromProgID(const wchar_t* progId, CLSID* clsid) {
  if (!progId || !clsid) return E_POINTER;
  for (const com::ClassInfo& info : com::TheRegistry().classes) {
    // The first match in table order wins.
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
  // One shared context bit is enough: a class offering 1 and 4 passes for a request of 4, but not
  // for 2.
  if (!info || (info->contexts & context) == 0 || !info->factory) return REGDB_E_CLASSNOTREG;
  if (outer) return CLASS_E_NOAGGREGATION;
  const HRESULT hr = com::Guarded([&] {
    // A copy, so that a factory that changes the registry cannot pull its
    // own function out from under the call.
    com::ClassFactory factory = info->factory;
    return factory(iid, object);
  });
  // Callers see null on failure even when the factory had already written a pointer.
  if (FAILED(hr)) *object = nullptr;
  return hr;
}

HRESULT CoGetClassObject(REFCLSID clsid, DWORD context, void* serverInfo, REFIID iid, void** object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  if (serverInfo) return E_INVALIDARG;
  if (com::TheRegistry().apartmentDepth == 0) return CO_E_NOTINITIALIZED;
  const com::ClassInfo* info = com::Find(clsid);
  if (!info || (info->contexts & context) == 0 || !info->factory) return REGDB_E_CLASSNOTREG;
  // The class object keeps only the context bits that request and class share, which the check
  // above has shown to be nonzero; a request of 7 to a class offering 1 keeps 1.
  return com::Guarded(
      [&] { return com::CreateObject<com::ClassObject>(iid, object, clsid, context & info->contexts); });
}

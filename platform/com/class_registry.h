#pragma once
// Object creation by ProgID and class ID over a small class registry of our
// own, in place of the system's: a class is a ProgID, a CLSID, the class
// contexts it serves and a factory. What a machine "has installed" is what
// is registered here: the XML document is always there; a backend registers
// its browser control; a Flash control is registered only where a player is.
//
// A class's object (CoGetClassObject) is its factory, and locking its
// server (IClassFactory::LockServer) keeps the class ready so that its
// objects come faster: a class that can make an object ahead of time (a web
// engine started early) does so while it is locked, hands that object to
// the next creation, and throws it away when the last lock goes.

#include <functional>
#include <optional>
#include <string>

#include "platform/com/unknown.h"

// Class contexts.
inline constexpr DWORD CLSCTX_INPROC_SERVER = 0x1;
inline constexpr DWORD CLSCTX_INPROC_HANDLER = 0x2;
inline constexpr DWORD CLSCTX_LOCAL_SERVER = 0x4;
// Any context a class serves, as a caller asks who does not mind which
// (there are no remote servers here).
inline constexpr DWORD CLSCTX_ALL = CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER | CLSCTX_LOCAL_SERVER;

inline constexpr IID IID_IClassFactory = MakeGuid("00000001-0000-0000-C000-000000000046");

struct IClassFactory : IUnknown {
  static constexpr const IID& kIid = IID_IClassFactory;
  // As CoCreateInstance with the class's own contexts.
  virtual HRESULT CreateInstance(IUnknown* outer, REFIID iid, void** object) = 0;
  // TRUE keeps the class ready until as many FALSE calls have come; a FALSE
  // without a lock left is E_UNEXPECTED.
  virtual HRESULT LockServer(BOOL lock) = 0;

 protected:
  ~IClassFactory() = default;
};

// Enters this thread into its apartment. S_OK the first time, S_FALSE when
// it already was; `reserved` must be null.
HRESULT CoInitialize(void* reserved);
// Leaves it again (one call per successful CoInitialize).
void CoUninitialize();

// CO_E_CLASSSTRING when no class has that ProgID (case-insensitive, as the
// system's registry compares keys); E_POINTER for null arguments.
HRESULT CLSIDFromProgID(const wchar_t* progId, CLSID* clsid);

// Creates an object and asks it for `iid`. *object is null on failure:
// CO_E_NOTINITIALIZED before CoInitialize, REGDB_E_CLASSNOTREG when no class
// of that CLSID serves any of `context`, CLASS_E_NOAGGREGATION for a non-null
// `outer`, or the factory's own failure.
HRESULT CoCreateInstance(REFCLSID clsid, IUnknown* outer, DWORD context, REFIID iid, void** object);

// The class object (IClassFactory) of a class: the same failures as
// CoCreateInstance; `serverInfo` must be null.
HRESULT CoGetClassObject(REFCLSID clsid, DWORD context, void* serverInfo, REFIID iid, void** object);

namespace com {

// Makes a new object and returns the interface `iid` of it in *object.
using ClassFactory = std::function<HRESULT(REFIID iid, void** object)>;

// Called with true when the class's server is first locked and with false
// when its last lock goes.
using ServerLockHook = std::function<void(bool locked)>;

struct ClassInfo {
  std::wstring progId;
  CLSID clsid;
  DWORD contexts;
  ClassFactory factory;
  ServerLockHook lockServer{};  // empty: the class has nothing to keep ready
};

// Adds or replaces the class with that CLSID.
void RegisterClass(ClassInfo info);
// Removes it; nothing when it is not registered.
void UnregisterClass(REFCLSID clsid);
bool IsClassRegistered(REFCLSID clsid);
// A copy of what is registered under that CLSID, if anything.
std::optional<ClassInfo> RegisteredClass(REFCLSID clsid);

// Registers a class for the lifetime of this object and restores what was
// registered under that CLSID before (or nothing) afterwards. For tests and
// for backends that install a class for one run.
class ScopedClassRegistration {
 public:
  explicit ScopedClassRegistration(ClassInfo info);
  ~ScopedClassRegistration();
  ScopedClassRegistration(const ScopedClassRegistration&) = delete;
  ScopedClassRegistration& operator=(const ScopedClassRegistration&) = delete;

 private:
  CLSID m_clsid;
  bool m_hadPrevious = false;
  ClassInfo m_previous;
};

// Keeps a class's server locked from Lock until the object goes (or Unlock).
class ServerLock {
 public:
  ServerLock() = default;
  ~ServerLock() { Unlock(); }
  ServerLock(const ServerLock&) = delete;
  ServerLock& operator=(const ServerLock&) = delete;

  // Locks the server of `clsid` (one lock at a time: a held one is undone
  // first). False, and nothing held, when the class is not there.
  bool Lock(REFCLSID clsid, DWORD context);
  void Unlock();

 private:
  IClassFactory* m_pFactory = nullptr;
};

// Removes a class for the lifetime of this object (a machine without it).
class ScopedClassRemoval {
 public:
  explicit ScopedClassRemoval(REFCLSID clsid);
  ~ScopedClassRemoval();
  ScopedClassRemoval(const ScopedClassRemoval&) = delete;
  ScopedClassRemoval& operator=(const ScopedClassRemoval&) = delete;

 private:
  CLSID m_clsid;
  bool m_hadPrevious = false;
  ClassInfo m_previous;
};

}  // namespace com

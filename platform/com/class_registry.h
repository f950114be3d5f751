#pragma once
// Object creation by ProgID and class ID over a small class registry of our
// own, in place of the system's: a class is a ProgID, a CLSID, the class
// contexts it serves and a factory. What a machine "has installed" is what
// is registered here: the XML document is always there; a backend registers
// its browser control; a Flash control is registered only where a player is.

#include <functional>
#include <string>

#include "platform/com/unknown.h"

// Class contexts.
inline constexpr DWORD CLSCTX_INPROC_SERVER = 0x1;
inline constexpr DWORD CLSCTX_INPROC_HANDLER = 0x2;
inline constexpr DWORD CLSCTX_LOCAL_SERVER = 0x4;
// Any context a class serves, as a caller asks who does not mind which
// (there are no remote servers here).
inline constexpr DWORD CLSCTX_ALL = CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER | CLSCTX_LOCAL_SERVER;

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

namespace com {

// Makes a new object and returns the interface `iid` of it in *object.
using ClassFactory = std::function<HRESULT(REFIID iid, void** object)>;

struct ClassInfo {
  std::wstring progId;
  CLSID clsid;
  DWORD contexts;
  ClassFactory factory;
};

// Adds or replaces the class with that CLSID.
void RegisterClass(ClassInfo info);
// Removes it; nothing when it is not registered.
void UnregisterClass(REFCLSID clsid);
bool IsClassRegistered(REFCLSID clsid);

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

#pragma once
// IUnknown: reference counting and interface discovery. Every interface
// obtained is released by its holder; an object frees itself when its count
// drops to zero.

#include <cstdint>

#include "platform/com/com_status.h"
#include "platform/com/interface_ids.h"

using ULONG = std::uint32_t;

struct IUnknown {
  static constexpr const IID& kIid = IID_IUnknown;

  // Stores an AddRef'ed pointer to the interface `iid` in *object, or null
  // with E_NOINTERFACE. E_POINTER when `object` is null.
  virtual HRESULT QueryInterface(REFIID iid, void** object) = 0;
  // Return the new count (informational only).
  virtual ULONG AddRef() = 0;
  virtual ULONG Release() = 0;

 protected:
  ~IUnknown() = default;
};

namespace com {

// The reference count of an object implemented here. Main thread only, as
// every object of the program lives in its single-threaded apartment.
class RefCount {
 public:
  ULONG Add() { return ++m_count; }
  ULONG Drop() { return --m_count; }
  ULONG Count() const { return m_count; }

 private:
  ULONG m_count = 1;  // the creator's reference
};

}  // namespace com

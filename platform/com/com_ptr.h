#pragma once
// CComPtr: one reference to an interface, released when the holder goes.
// T names its interface identifier as T::kIid.

#include <utility>

#include "platform/com/unknown.h"

template <class T>
class CComPtr {
 public:
  CComPtr() = default;
  CComPtr(T* p) : p(p) {  // NOLINT: adopts a new reference, as the platform's does
    if (p) p->AddRef();
  }
  CComPtr(const CComPtr& other) : CComPtr(other.p) {}
  CComPtr(CComPtr&& other) noexcept : p(std::exchange(other.p, nullptr)) {}
  ~CComPtr() { Release(); }

  CComPtr& operator=(const CComPtr& other) {
    if (this != &other) CComPtr(other).Swap(*this);
    return *this;
  }
  CComPtr& operator=(CComPtr&& other) noexcept {
    CComPtr(std::move(other)).Swap(*this);
    return *this;
  }
  CComPtr& operator=(T* other) {
    CComPtr(other).Swap(*this);
    return *this;
  }

  T* operator->() const { return p; }
  operator T*() const { return p; }  // NOLINT: as the platform's
  // The address for an out-parameter. Precondition: nothing is held.
  T** operator&() { return &p; }

  // Drops the reference now; the pointer becomes null.
  void Release() {
    if (T* old = std::exchange(p, nullptr)) old->Release();
  }
  // Takes over a reference the caller owned.
  void Attach(T* other) {
    Release();
    p = other;
  }
  // Hands the reference to the caller.
  T* Detach() { return std::exchange(p, nullptr); }

  template <class Q>
  HRESULT QueryInterface(Q** out) const {
    if (!out) return E_POINTER;
    if (!p) return E_POINTER;
    return p->QueryInterface(Q::kIid, reinterpret_cast<void**>(out));
  }

  void Swap(CComPtr& other) noexcept { std::swap(p, other.p); }

  T* p = nullptr;
};

#pragma once
// The IUnknown and IDispatch half that every object of ours shares: one
// reference count, the object deleting itself when it drops to zero, and
// QueryInterface answering IUnknown, IDispatch and the identifiers of the
// interface chain `I` with that interface. Type information and calls by
// name are not offered (E_NOTIMPL); the program calls these objects through
// their vtables only.
//
//   class FlashControl final : public com::DispatchObject<IShockwaveFlash, &IID_IShockwaveFlash> { ... };
//   com::CreateObject<FlashControl>(iid, object, args...);

#include <utility>

#include "platform/com/dispatch.h"

namespace com {

template <class I, const IID*... kChain>
class DispatchObject : public I {
 public:
  HRESULT QueryInterface(REFIID iid, void** object) override {
    if (!object) return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_IDispatch || ((iid == *kChain) || ...)) {
      *object = static_cast<I*>(this);
      AddRef();
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG AddRef() override { return m_refs.Add(); }
  ULONG Release() override {
    const ULONG left = m_refs.Drop();
    if (left == 0) delete this;
    return left;
  }

  HRESULT GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
  HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT GetIDsOfNames(REFIID, OLECHAR**, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override { return E_NOTIMPL; }

 protected:
  DispatchObject() = default;
  // Only Release deletes.
  virtual ~DispatchObject() = default;

 private:
  RefCount m_refs;
};

// Makes a T and hands out its interface `iid` in *object: the reference the
// caller gets is the only one, or the object is gone again on failure.
template <class T, class... Args>
HRESULT CreateObject(REFIID iid, void** object, Args&&... args) {
  if (!object) return E_POINTER;
  T* created = new T(std::forward<Args>(args)...);
  const HRESULT hr = created->QueryInterface(iid, object);
  created->Release();
  return hr;
}

}  // namespace com

#pragma once
// An event sink for one dispatch interface of one control, as
// IDispEventSimpleImpl provides it. Its reference counting is inert
// (AddRef and Release return 1 and change nothing): the sink lives exactly
// as long as the object it is part of, whatever references the event
// source holds. It answers IUnknown, IDispatch and its event interface with
// itself; type information is not offered. Invoke hands every call to the
// derived class's sink map:
//
//   HRESULT T::InvokeSinkMap(UINT controlId, const IID& events, DISPID member, DISPPARAMS* params);
//
// which answers calls it has no entry for with S_OK.

#include "platform/com/connection_point.h"
#include "platform/com/dispatch.h"

// The cookie of a sink that is not connected.
inline constexpr DWORD kSinkNotConnected = 0;

template <UINT kControlId, class T, const IID* kEvents>
class IDispEventSimpleImpl : public IDispatch {
 public:
  HRESULT QueryInterface(REFIID iid, void** object) override {
    if (object == nullptr) return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_IDispatch || iid == *kEvents) {
      *object = static_cast<IDispatch*>(this);
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG AddRef() override { return 1; }
  ULONG Release() override { return 1; }

  HRESULT GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
  HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT GetIDsOfNames(REFIID, OLECHAR**, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT Invoke(DISPID member, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT*, EXCEPINFO*, UINT*) override {
    return static_cast<T*>(this)->InvokeSinkMap(kControlId, *kEvents, member, params);
  }

  // Connects the sink to the event interface of `source`; the cookie is
  // kept in m_dwEventCookie.
  HRESULT DispEventAdvise(IUnknown* source) { return AtlAdvise(source, this, *kEvents, &m_dwEventCookie); }
  // Disconnects it; the cookie is back in its not-connected state.
  HRESULT DispEventUnadvise(IUnknown* source) {
    const HRESULT hr = AtlUnadvise(source, *kEvents, m_dwEventCookie);
    m_dwEventCookie = kSinkNotConnected;
    return hr;
  }

  // The connection's cookie (32 bits).
  DWORD m_dwEventCookie = kSinkNotConnected;

 protected:
  ~IDispEventSimpleImpl() = default;
};

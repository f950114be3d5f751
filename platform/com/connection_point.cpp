/*
 * Connects event sinks to a source and delivers events to them. AtlAdvise and AtlUnadvise go from
 * the source to its container, then to the point for the event interface, which does the work.
 * Advise, Unadvise and Fire share one list of sinks, keyed by the cookie that Advise returns and
 * Unadvise needs.
 */
#include "platform/com/connection_point.h"

#include <algorithm>

#include "platform/com/guarded.h"

HRESULT AtlAdvise(IUnknown* source, IUnknown* sink, REFIID iid, DWORD* cookie) {
  if (cookie) *cookie = 0;
  if (!source) return E_INVALIDARG;
  CComPtr<IConnectionPointContainer> container;
  HRESULT hr = source->QueryInterface(IID_IConnectionPointContainer, reinterpret_cast<void**>(&container));
  // A success status that comes with a null pointer counts as a failure too.
  if (FAILED(hr) || !container) return FAILED(hr) ? hr : E_NOINTERFACE;
  CComPtr<IConnectionPoint> point;
  hr = container->FindConnectionPoint(iid, &point);
  if (FAILED(hr) || !point) return FAILED(hr) ? hr : CONNECT_E_NOCONNECTION;
  return point->Advise(sink, cookie);
}

HRESULT AtlUnadvise(IUnknown* source, REFIID iid, DWORD cookie) {
  if (!source) return E_INVALIDARG;
  CComPtr<IConnectionPointContainer> container;
  HRESULT hr = source->QueryInterface(IID_IConnectionPointContainer, reinterpret_cast<void**>(&container));
  if (FAILED(hr) || !container) return FAILED(hr) ? hr : E_NOINTERFACE;
  CComPtr<IConnectionPoint> point;
  hr = container->FindConnectionPoint(iid, &point);
  if (FAILED(hr) || !point) return FAILED(hr) ? hr : CONNECT_E_NOCONNECTION;
  return point->Unadvise(cookie);
}

namespace com {

HRESULT ConnectionPoint::QueryInterface(REFIID iid, void** object) {
  if (!object) return E_POINTER;
  if (iid == IID_IUnknown || iid == IID_IConnectionPoint) {
    *object = static_cast<IConnectionPoint*>(this);
    AddRef();
    return S_OK;
  }
  *object = nullptr;
  return E_NOINTERFACE;
}

HRESULT ConnectionPoint::GetConnectionInterface(IID* iid) {
  if (!iid) return E_POINTER;
  *iid = m_events;
  return S_OK;
}

HRESULT ConnectionPoint::Advise(IUnknown* sink, DWORD* cookie) {
  if (!cookie) return E_POINTER;
  *cookie = 0;
  if (!sink) return E_POINTER;
  // Events arrive as Invoke calls, so the sink is held by its dispatch
  // interface, which it must hand out for the event interface.
  CComPtr<IDispatch> dispatch;
  if (FAILED(sink->QueryInterface(m_events, reinterpret_cast<void**>(&dispatch))) || !dispatch) {
    return CONNECT_E_CANNOTCONNECT;
  }
  return com::Guarded([&] {
    // The cookie is handed out and advanced only after push_back succeeds; if it throws, *cookie
    // stays 0 and the number is not used up. The first two sinks get 1 and 2.
    m_sinks.push_back({m_nextCookie, std::move(dispatch)});
    *cookie = m_nextCookie++;
    return S_OK;
  });
}

HRESULT ConnectionPoint::Unadvise(DWORD cookie) {
  auto it = std::find_if(m_sinks.begin(), m_sinks.end(), [&](const Connection& c) { return c.cookie == cookie; });
  if (it == m_sinks.end()) return CONNECT_E_NOCONNECTION;
  m_sinks.erase(it);
  return S_OK;
}

void ConnectionPoint::Fire(DISPID member, DISPPARAMS& params) {
  // A sink may call Advise or Unadvise from inside Invoke and so change m_sinks; the copy keeps
  // this loop valid, and a sink added meanwhile waits for the next Fire.
  std::vector<Connection> round = m_sinks;  // each sink held for its call
  for (const Connection& connection : round) {
    // If sink 1 of 1, 2 and 3 disconnects 2 during its call, 2 is still in the copy but not in
    // m_sinks, so 3 is called next.
    const bool stillConnected =
        std::any_of(m_sinks.begin(), m_sinks.end(), [&](const Connection& c) { return c.cookie == connection.cookie; });
    if (!stillConnected) continue;
    connection.sink->Invoke(member, IID_NULL, 0, DISPATCH_METHOD, &params, nullptr, nullptr, nullptr);
  }
}

}  // namespace com

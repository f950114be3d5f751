#pragma once
// Connection points: how an object offers events and how a sink is connected
// to them, by a cookie. AtlAdvise/AtlUnadvise are the two calls the program
// makes; ConnectionPoint is the helper an event source is built from.

#include <vector>

#include "platform/com/com_ptr.h"
#include "platform/com/dispatch.h"

struct IConnectionPoint : IUnknown {
  static constexpr const IID& kIid = IID_IConnectionPoint;

  virtual HRESULT GetConnectionInterface(IID* iid) = 0;
  // Connects `sink` (which must answer the event interface) and returns its
  // cookie, never 0.
  virtual HRESULT Advise(IUnknown* sink, DWORD* cookie) = 0;
  // CONNECT_E_NOCONNECTION for a cookie that is not connected.
  virtual HRESULT Unadvise(DWORD cookie) = 0;

 protected:
  ~IConnectionPoint() = default;
};

struct IConnectionPointContainer : IUnknown {
  static constexpr const IID& kIid = IID_IConnectionPointContainer;

  // CONNECT_E_NOCONNECTION when the object has no events of that interface.
  virtual HRESULT FindConnectionPoint(REFIID iid, IConnectionPoint** point) = 0;

 protected:
  ~IConnectionPointContainer() = default;
};

// Connects `sink` to the events `iid` of `source` through its container.
// E_INVALIDARG for a null source; *cookie is 0 on failure.
HRESULT AtlAdvise(IUnknown* source, IUnknown* sink, REFIID iid, DWORD* cookie);
// Disconnects the connection `cookie` from the events `iid` of `source`.
HRESULT AtlUnadvise(IUnknown* source, REFIID iid, DWORD cookie);

namespace com {

// One connection point of an event source. It lives inside its owner and
// counts references on the owner's behalf, so the owner stays alive while
// anyone holds the point. Sinks are held with one reference each.
class ConnectionPoint final : public IConnectionPoint {
 public:
  ConnectionPoint(IUnknown& owner, REFIID events) : m_owner(owner), m_events(events) {}
  ConnectionPoint(const ConnectionPoint&) = delete;
  ConnectionPoint& operator=(const ConnectionPoint&) = delete;
  ~ConnectionPoint() = default;

  HRESULT QueryInterface(REFIID iid, void** object) override;
  ULONG AddRef() override { return m_owner.AddRef(); }
  ULONG Release() override { return m_owner.Release(); }
  HRESULT GetConnectionInterface(IID* iid) override;
  HRESULT Advise(IUnknown* sink, DWORD* cookie) override;
  HRESULT Unadvise(DWORD cookie) override;

  REFIID Events() const { return m_events; }
  std::size_t SinkCount() const { return m_sinks.size(); }

  // Calls Invoke(member, params) on every sink connected when the call
  // starts; a sink disconnected by an earlier one in the same round is
  // skipped. The caller keeps the owner alive for the whole round.
  void Fire(DISPID member, DISPPARAMS& params);
  // Drops every connection (the owner is going away).
  void DisconnectAll() { m_sinks.clear(); }

 private:
  struct Connection {
    DWORD cookie;
    CComPtr<IDispatch> sink;
  };
  IUnknown& m_owner;
  IID m_events;
  DWORD m_nextCookie = 1;
  std::vector<Connection> m_sinks;
};

}  // namespace com

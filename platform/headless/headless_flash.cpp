#include "platform/headless/headless_flash.h"

#include "platform/com/class_registry.h"

namespace headless {
namespace {

struct Installation {
  bool failQuery = false;
  LONG version = 0;
};

Installation g_installation;
int g_alive = 0;
int g_created = 0;

class FlashControl final : public IShockwaveFlash {
 public:
  explicit FlashControl(const Installation& installation) : m_installation(installation) {
    ++g_alive;
    ++g_created;
  }

  HRESULT QueryInterface(REFIID iid, void** object) override {
    if (!object) return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_IDispatch || iid == IID_IShockwaveFlash) {
      *object = static_cast<IShockwaveFlash*>(this);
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
  HRESULT Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
    return E_NOTIMPL;
  }

  HRESULT FlashVersion(LONG* version) override {
    if (!version) return E_POINTER;
    if (m_installation.failQuery) return E_FAIL;
    *version = m_installation.version;
    return S_OK;
  }

 private:
  ~FlashControl() { --g_alive; }
  com::RefCount m_refs;
  Installation m_installation;  // the control that was installed when it was made
};

HRESULT CreateFlash(REFIID iid, void** object) {
  auto* control = new FlashControl(g_installation);
  const HRESULT hr = control->QueryInterface(iid, object);
  control->Release();
  return hr;
}

void Register(Installation installation) {
  g_installation = installation;
  com::RegisterClass({kFlashProgId, CLSID_ShockwaveFlash,
                      CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER | CLSCTX_LOCAL_SERVER, CreateFlash});
}

}  // namespace

void InstallFlash(LONG version) { Register({false, version}); }
void InstallFailingFlash() { Register({true, 0}); }
void UninstallFlash() { com::UnregisterClass(CLSID_ShockwaveFlash); }

int FlashObjectsAlive() { return g_alive; }
int FlashObjectsCreated() { return g_created; }

ScopedFlash::ScopedFlash(std::optional<LONG> version) {
  if (version) {
    InstallFlash(*version);
  } else {
    InstallFailingFlash();
  }
}

ScopedFlash::~ScopedFlash() { UninstallFlash(); }

}  // namespace headless

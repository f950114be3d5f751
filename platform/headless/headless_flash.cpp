/*
 * Keeps one scripted Flash installation in a global and registers a factory that copies it into
 * each control it creates. Installing again changes what later objects report, while a control
 * made earlier goes on answering from its own copy.
 */
#include "platform/headless/headless_flash.h"

#include "platform/com/class_registry.h"
#include "platform/com/dispatch_object.h"

namespace headless {
namespace {

struct Installation {
  bool failQuery = false;
  LONG version = 0;
};

Installation g_installation;
// Counts constructions less destructions; neither counter is reset by installing or uninstalling.
int g_alive = 0;
int g_created = 0;

class FlashControl final : public com::DispatchObject<IShockwaveFlash, &IID_IShockwaveFlash> {
 public:
  explicit FlashControl(const Installation& installation) : m_installation(installation) {
    ++g_alive;
    ++g_created;
  }
  ~FlashControl() override { --g_alive; }

  HRESULT FlashVersion(LONG* version) override {
    // The pointer is checked before failQuery, so null gives E_POINTER even from a failing
    // control. On E_FAIL `*version` is left unwritten.
    if (!version) return E_POINTER;
    if (m_installation.failQuery) return E_FAIL;
    *version = m_installation.version;
    return S_OK;
  }

 private:
  Installation m_installation;  // the control that was installed when it was made
};

HRESULT CreateFlash(REFIID iid, void** object) { return com::CreateObject<FlashControl>(iid, object, g_installation); }

void Register(Installation installation) {
  g_installation = installation;
  com::RegisterClass({kFlashProgId, CLSID_ShockwaveFlash, CLSCTX_ALL, CreateFlash});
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

// What the system's browser control hears from the site that hosts it,
// asked as the control asks, on the site alone (no engine is needed): its
// documents are told to stay offline and to download no control, and the
// site's security manager refuses everything of a URL outside the package
// (the web, a file beside the package's folder) while the package's own
// pages keep the control's defaults and run the Flash control and no other.

#include <gtest/gtest.h>

#include <windows.h>
// After <windows.h>, which they build on.
#include <mshtmdid.h>
#include <oleauto.h>
#include <olectl.h>
#include <servprov.h>
#include <urlmon.h>

#include <memory>
#include <string>

#include "tests/common/temp_dir.h"
#include "tests/platform/win32/package_walls.h"

namespace corvane_test {
namespace {

// A control's class as the system's identifier.
::GUID SystemGuid(const win32_backend::sys::ControlClass& control) {
  ::GUID guid{};
  guid.Data1 = control.data1;
  guid.Data2 = control.data2;
  guid.Data3 = control.data3;
  for (int i = 0; i < 8; ++i) guid.Data4[i] = control.data4[i];
  return guid;
}

// The shell's scripting host, a control that a hostile page would like to run.
constexpr ::GUID kShellScripting = {0x72C24DD5, 0xD70A, 0x438B, {0x8A, 0x42, 0x98, 0x42, 0x4B, 0x88, 0xAF, 0xB8}};

class BrowserSiteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteFileBytes(m_package / "index.html", "<p>page</p>");
    WriteFileBytes(m_elsewhere / "secret.txt", "the user's");
    m_walls = std::make_unique<PackageWalls>(m_package / "index.html");
    m_site_object = static_cast<IUnknown*>(win32_backend::sys::MakeBrowserSite(m_walls->Events()));
    ASSERT_NE(m_site_object, nullptr);
  }
  void TearDown() override {
    if (m_site_object != nullptr) m_site_object->Release();
    m_package.Clear();
    m_elsewhere.Clear();
  }

  // The site's security manager, as the control's documents find it.
  IInternetSecurityManager* SecurityManager() const {
    IServiceProvider* services = nullptr;
    if (FAILED(m_site_object->QueryInterface(IID_IServiceProvider, reinterpret_cast<void**>(&services)))) {
      return nullptr;
    }
    IInternetSecurityManager* manager = nullptr;
    if (FAILED(services->QueryService(SID_SInternetSecurityManager, IID_IInternetSecurityManager,
                                      reinterpret_cast<void**>(&manager)))) {
      manager = nullptr;
    }
    services->Release();
    return manager;
  }

  TempDir m_package;
  TempDir m_elsewhere;
  std::unique_ptr<PackageWalls> m_walls;
  IUnknown* m_site_object = nullptr;
};

TEST_F(BrowserSiteTest, DocumentsStayOfflineAndDownloadNoControl) {
  IDispatch* ambient = nullptr;
  ASSERT_HRESULT_SUCCEEDED(m_site_object->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&ambient)));
  DISPPARAMS none{};
  VARIANT value;
  ::VariantInit(&value);
  ASSERT_EQ(ambient->Invoke(DISPID_AMBIENT_DLCONTROL, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYGET, &none,
                            &value, nullptr, nullptr),
            S_OK);
  ASSERT_EQ(value.vt, VT_I4);
  const long control = value.lVal;
  EXPECT_NE(control & DLCTL_FORCEOFFLINE, 0);
  EXPECT_NE(control & DLCTL_NO_DLACTIVEXCTLS, 0);
  EXPECT_NE(control & DLCTL_NO_JAVA, 0);
  // The package's images, sound and scripts still come, and its controls
  // (the Flash control) still run.
  EXPECT_NE(control & DLCTL_DLIMAGES, 0);
  EXPECT_NE(control & DLCTL_BGSOUNDS, 0);
  EXPECT_EQ(control & (DLCTL_NO_RUNACTIVEXCTLS | DLCTL_NO_SCRIPTS | DLCTL_DOWNLOADONLY | DLCTL_NO_BEHAVIORS), 0);
  // Any other ambient property is the control's own.
  ::VariantInit(&value);
  EXPECT_EQ(ambient->Invoke(DISPID_AMBIENT_USERMODE, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYGET, &none, &value,
                            nullptr, nullptr),
            DISP_E_MEMBERNOTFOUND);
  ambient->Release();
}

TEST_F(BrowserSiteTest, TheSecurityManagerRefusesWhatIsNotThePackages) {
  IInternetSecurityManager* manager = SecurityManager();
  ASSERT_NE(manager, nullptr);
  const std::wstring page = L"file:///" + m_walls->Folder() + L"index.html";
  const std::wstring secret = (m_elsewhere.path() / "secret.txt").wstring();
  const ::GUID flash = SystemGuid(PackageWalls::FlashClass());
  const ::GUID other = kShellScripting;

  struct Case {
    const char* label;
    std::wstring url;
    DWORD action;
    const ::GUID* control;
    HRESULT status;
    DWORD policy;  // as written, where the status is not the default's
  };
  const Case cases[] = {
      {"web script", L"http://example.com/", URLACTION_SCRIPT_RUN, nullptr, S_FALSE, URLPOLICY_DISALLOW},
      {"web frame", L"https://example.com/", URLACTION_HTML_SUBFRAME_NAVIGATE, nullptr, S_FALSE, URLPOLICY_DISALLOW},
      {"file elsewhere", secret, URLACTION_SCRIPT_RUN, nullptr, S_FALSE, URLPOLICY_DISALLOW},
      {"share", L"\\\\server\\share\\a.html", URLACTION_ACTIVEX_RUN, &flash, S_FALSE, URLPOLICY_DISALLOW},
      {"package script", page, URLACTION_SCRIPT_RUN, nullptr, INET_E_DEFAULT_ACTION, 0},
      {"package Flash", page, URLACTION_ACTIVEX_RUN, &flash, S_OK, URLPOLICY_ALLOW},
      {"package other control", page, URLACTION_ACTIVEX_RUN, &other, S_FALSE, URLPOLICY_DISALLOW},
      {"package unsafe control", page, URLACTION_ACTIVEX_OVERRIDE_SCRIPT_SAFETY, nullptr, S_FALSE, URLPOLICY_DISALLOW},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    DWORD policy = 0xFFFF;
    const HRESULT status = manager->ProcessUrlAction(
        c.url.c_str(), c.action, reinterpret_cast<BYTE*>(&policy), sizeof policy,
        c.control != nullptr ? reinterpret_cast<BYTE*>(const_cast<::GUID*>(c.control)) : nullptr,
        c.control != nullptr ? sizeof(::GUID) : 0, PUAF_DEFAULT, 0);
    EXPECT_EQ(status, c.status);
    if (c.status != INET_E_DEFAULT_ACTION) {
      EXPECT_EQ(policy, c.policy);
    }
  }

  DWORD zone = URLZONE_INVALID;
  EXPECT_EQ(manager->MapUrlToZone(L"http://example.com/", &zone, 0), S_OK);
  EXPECT_EQ(zone, static_cast<DWORD>(URLZONE_UNTRUSTED));
  zone = URLZONE_INVALID;
  EXPECT_EQ(manager->MapUrlToZone(secret.c_str(), &zone, 0), S_OK);
  EXPECT_EQ(zone, static_cast<DWORD>(URLZONE_UNTRUSTED));
  EXPECT_EQ(manager->MapUrlToZone(page.c_str(), &zone, 0), INET_E_DEFAULT_ACTION);
  manager->Release();
}

}  // namespace
}  // namespace corvane_test

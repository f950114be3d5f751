// What content of a URL may do in the system's browser control: only the
// package's files (however the control names them) and the empty document
// its pages write into run and script as the control would let them, with
// the Flash control as their one control; everything else (the web, a share,
// a file beside or above the package, a name with a separator escaped into
// it, a folder below, a script URL, another "about:" document, a resource of
// a system file) loads, runs and scripts nothing and is in the restricted
// zone. Runs on every system: the folder as the control names it is a
// Windows path, whose files the site serves from a real folder here.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/com/shockwave_flash.h"
#include "platform/web/package_site.h"
#include "platform/win32/win32_url_policy.h"
#include "tests/common/temp_dir.h"

namespace corvane_test {
namespace {

using win32_backend::UrlPolicy;
namespace action = win32_backend::url_action;

// A control that a hostile page would like to run: the shell's scripting host.
constexpr CLSID kShellScripting = MakeGuid("72C24DD5-D70A-438B-8A42-98424B88AFB8");

std::wstring FileUrl(std::wstring path) {
  for (wchar_t& c : path) {
    if (c == L'\\') c = L'/';
  }
  return L"file:///" + path;
}

// The package's folder as the control names it.
std::wstring ControlFolder(const TempDir& package) {
#ifdef _WIN32
  return package.path().wstring() + L"\\";
#else
  (void)package;
  return L"C:\\Users\\someone\\AppData\\Local\\Temp\\corvane-pkg\\";
#endif
}

class UrlPolicyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteFileBytes(m_package / "index.html", "<p>page</p>");
    WriteFileBytes(m_package / "Movie.swf", "FWS");
    std::filesystem::create_directory(m_package / "sub");
    WriteFileBytes(m_package / "sub" / "inner.html", "<p>inner</p>");
    ASSERT_TRUE(m_site.Serve((m_package.path() / "index.html").wstring()));
    m_strFolder = ControlFolder(m_package);
  }
  void TearDown() override { m_package.Clear(); }

  UrlPolicy Judge(const std::wstring& url, unsigned long what, const CLSID* control = nullptr) const {
    return win32_backend::JudgeUrlAction(m_site, m_strFolder, url, what, control);
  }

  TempDir m_package;
  web::PackageSite m_site;
  std::wstring m_strFolder;
};

TEST_F(UrlPolicyTest, NothingOutsideThePackageLoadsRunsOrScripts) {
  const std::wstring parent = m_strFolder.substr(0, m_strFolder.rfind(L'\\', m_strFolder.size() - 2) + 1);
  const std::wstring attacks[] = {
      L"http://example.com/index.html",
      L"https://example.com/",
      L"ftp://example.com/file",
      L"\\\\server\\share\\index.html",
      L"file://server/share/index.html",
      L"C:\\windows\\win.ini",
      FileUrl(L"C:\\windows\\win.ini"),
      parent + L"index.html",
      FileUrl(parent + L"index.html"),
      m_strFolder + L"..\\index.html",
      FileUrl(m_strFolder) + L"..%5Cindex.html",
      FileUrl(m_strFolder) + L"sub%5Cinner.html",
      m_strFolder + L"sub\\inner.html",
      FileUrl(m_strFolder) + L"sub/inner.html",
      m_strFolder + L"sub",
      m_strFolder + L"missing.html",
      m_strFolder + L"index.html::$DATA",
      L"res://shdoclc.dll/about.htm",
      L"about:<script>alert(1)</script>",
      L"about:blank/../x",
      L"javascript:alert(1)",
      L"vbscript:MsgBox(1)",
      L"mk:@MSITStore:C:\\windows\\help.chm::/a.htm",
      L"",
  };
  const unsigned long refused[] = {
      action::kScriptRun,     action::kScriptSafeActiveX,    action::kActiveXRun,
      action::kDownloadFirst, action::kHtmlSubframeNavigate, action::kShellFileDownload,
      action::kShellExecute,  action::kBehaviorRun,          action::kAllowRestrictedProtocols};
  for (const std::wstring& url : attacks) {
    const std::string shown(url.begin(), url.end());
    EXPECT_TRUE(win32_backend::IsUntrustedUrl(m_site, m_strFolder, url)) << shown;
    for (const unsigned long what : refused) {
      EXPECT_EQ(Judge(url, what, &CLSID_ShockwaveFlash), UrlPolicy::kDisallow) << shown << " action " << what;
    }
    // The pop-up blocker's policy says whether it blocks: the control's own.
    EXPECT_EQ(Judge(url, action::kShellPopupManager), UrlPolicy::kDefault) << shown;
  }
}

TEST_F(UrlPolicyTest, ThePackagesFilesRunAsTheControlLetsThem) {
  const std::wstring own[] = {
      m_strFolder + L"index.html",
      FileUrl(m_strFolder + L"index.html"),
      FileUrl(m_strFolder + L"index.html") + L"#part",
      FileUrl(m_strFolder + L"index.html") + L"?a=1",
      FileUrl(m_strFolder) + L"INDEX.HTML",
      m_strFolder + L"movie.SWF",
      L"about:blank",
  };
  for (const std::wstring& url : own) {
    const std::string shown(url.begin(), url.end());
    EXPECT_FALSE(win32_backend::IsUntrustedUrl(m_site, m_strFolder, url)) << shown;
    EXPECT_EQ(Judge(url, action::kScriptRun), UrlPolicy::kDefault) << shown;
    EXPECT_EQ(Judge(url, action::kScriptSafeActiveX), UrlPolicy::kDefault) << shown;
    EXPECT_EQ(Judge(url, action::kHtmlSubframeNavigate), UrlPolicy::kDefault) << shown;
    EXPECT_EQ(Judge(url, action::kBehaviorRun), UrlPolicy::kDefault) << shown;
    // The Flash control runs; no other control, and none downloaded.
    EXPECT_EQ(Judge(url, action::kActiveXRun, &CLSID_ShockwaveFlash), UrlPolicy::kAllow) << shown;
    EXPECT_EQ(Judge(url, action::kActiveXRun, &kShellScripting), UrlPolicy::kDisallow) << shown;
    EXPECT_EQ(Judge(url, action::kActiveXRun), UrlPolicy::kDisallow) << shown;
    EXPECT_EQ(Judge(url, action::kDownloadFirst + 1), UrlPolicy::kDisallow) << shown;
    // A control not marked safe is neither made nor scripted, and nothing
    // of the engine's or the shell's is written or run.
    for (const unsigned long what :
         {action::kActiveXOverrideObjectSafety, action::kActiveXOverrideDataSafety,
          action::kActiveXOverrideScriptSafety, action::kActiveXConfirmNoObjectSafety, action::kScriptOverrideSafety,
          action::kHtmlUserDataSave, action::kShellFileDownload, action::kShellExecute,
          action::kShellInstallDesktopItems}) {
      EXPECT_EQ(Judge(url, what), UrlPolicy::kDisallow) << shown << " action " << what;
    }
  }
}

}  // namespace
}  // namespace corvane_test

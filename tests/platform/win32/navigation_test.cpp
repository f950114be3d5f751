// Where the system's browser control may go: only to a regular file
// directly in the entry page's folder, however the control names it (a
// plain path, a file URL, in another letter case), and nowhere else: not
// to a folder below or above it, a name escaped into a path, another
// folder, a share, the web or a script.

#include <gtest/gtest.h>

#include <string>

#include "platform/web/package_site.h"
#include "platform/win32/win32_navigation.h"
#include "tests/common/temp_dir.h"

namespace corvane_test {
namespace {

// A file URL of a plain path, as the control writes it.
std::wstring FileUrl(std::wstring path) {
  for (wchar_t& c : path) {
    if (c == L'\\') c = L'/';
  }
  return L"file:///" + path;
}

std::wstring Upper(std::wstring text) {
  for (wchar_t& c : text) {
    if (c >= L'a' && c <= L'z') c = static_cast<wchar_t>(c - L'a' + L'A');
  }
  return text;
}

TEST(BrowserNavigation, OnlyAFileDirectlyInThePackagesFolder) {
  TempDir package;
  TempDir elsewhere;
  WriteFileBytes(package / "index.html", "<p>page</p>");
  WriteFileBytes(package / "Movie.swf", "FWS");
  std::filesystem::create_directory(package / "sub");
  WriteFileBytes(package / "sub" / "inner.html", "<p>inner</p>");
  WriteFileBytes(elsewhere / "index.html", "<p>other</p>");
  const std::wstring folder = package.path().wstring() + L"\\";
  const std::wstring other = elsewhere.path().wstring() + L"\\";

  web::PackageSite site;
  ASSERT_TRUE(site.Serve(folder + L"index.html"));

  struct Case {
    std::wstring url;
    bool allowed;
  };
  const Case cases[] = {
      {folder + L"index.html", true},
      {FileUrl(folder + L"index.html"), true},
      {Upper(folder) + L"INDEX.HTML", true},
      {FileUrl(folder) + L"movie.SWF", true},
      {folder + L"missing.html", false},
      {folder + L"sub", false},
      {folder + L"sub\\inner.html", false},
      {FileUrl(folder) + L"sub%5Cinner.html", false},
      {FileUrl(folder) + L"sub/inner.html", false},
      {folder + L"..\\" + elsewhere.path().filename().wstring() + L"\\index.html", false},
      {other + L"index.html", false},
      {FileUrl(other + L"index.html"), false},
      {L"\\\\server\\share\\index.html", false},
      {L"file://server/share/index.html", false},
      {L"C:\\windows\\win.ini", false},
      {L"http://example.com/index.html", false},
      {L"javascript:alert(1)", false},
      {L"about:blank", false},
      {L"", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(win32_backend::MayShowInPackage(site, folder, true, c.url), c.allowed)
        << std::string(c.url.begin(), c.url.end());
  }
  package.Clear();
  elsewhere.Clear();
}

TEST(BrowserNavigation, TheControlsNamesOfLocalFiles) {
  EXPECT_EQ(win32_backend::LocalPathOf(L"C:\\a\\b.html"), L"C:\\a\\b.html");
  EXPECT_EQ(win32_backend::LocalPathOf(L"file:///C:/a%20b/c.html"), L"C:\\a b\\c.html");
  EXPECT_EQ(win32_backend::LocalPathOf(L"FILE:///C:/a/b.html"), L"C:\\a\\b.html");
  EXPECT_EQ(win32_backend::LocalPathOf(L"file:///C:/a/%ZZ.html"), std::nullopt);
  EXPECT_EQ(win32_backend::LocalPathOf(L"http://example.com/"), std::nullopt);
  EXPECT_EQ(win32_backend::LocalPathOf(L"about:blank"), std::nullopt);
}

}  // namespace
}  // namespace corvane_test

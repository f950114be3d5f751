#include "tests/desktop/page_scripts/page_script_fixture.h"

#include <stdlib.h>

#include <memory>
#include <sstream>

#include "platform/com/class_registry.h"
#include "platform/gtk/gtk_flash.h"
#include "platform/os/text.h"
#include "platform/wtl/ax_window.h"
#include "tests/desktop/x_session.h"
// After the system's types: GLib's TRUE and FALSE are macros.
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

namespace corvane_test {
namespace {

constexpr wchar_t kWindowClass[] = L"PageScriptTest";
constexpr int kHostId = 200;

LRESULT PlainProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcW(window, message, wParam, lParam);
}

// The display lives to the end of the run: GTK keeps its connection to it.
bool DisplayReady() {
  // The display has no accessibility bus: GTK's bridge to one would only
  // leave its own start-up allocations to the leak checker.
  ::setenv("NO_AT_BRIDGE", "1", 0);
  static const std::unique_ptr<XServer> server = std::make_unique<XServer>();
  return server->Running();
}

void FindViews(GtkWidget* widget, std::vector<WebKitWebView*>& found) {
  if (WEBKIT_IS_WEB_VIEW(widget)) {
    found.push_back(WEBKIT_WEB_VIEW(widget));
  } else if (GTK_IS_CONTAINER(widget)) {
    GList* children = gtk_container_get_children(GTK_CONTAINER(widget));
    for (GList* child = children; child != nullptr; child = child->next) FindViews(GTK_WIDGET(child->data), found);
    g_list_free(children);
  }
}

// The one web view on the display; null until the browser has made it.
WebKitWebView* ShownView() {
  std::vector<WebKitWebView*> found;
  GList* all = gtk_window_list_toplevels();
  for (GList* item = all; item != nullptr; item = item->next) FindViews(GTK_WIDGET(item->data), found);
  g_list_free(all);
  return found.size() == 1 ? found.front() : nullptr;
}

// Runs the window thread's messages and the main loop once; with a
// ticking source, a turn waits no longer than a tick.
void Turn() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
  g_main_context_iteration(nullptr, TRUE);
}

// Text that the page wrote with encodeURIComponent.
std::string Decoded(const std::string& text) {
  std::string decoded;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size()) {
      decoded += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
      i += 2;
    } else {
      decoded += text[i];
    }
  }
  return decoded;
}

// The title that checks.js writes: "checked" or "checking", then a word
// for each check, its name and its outcome encoded, with "=" between.
std::vector<CheckOutcome> ParseTitle(const std::string& title, bool* checked) {
  std::vector<CheckOutcome> outcomes;
  std::istringstream words(title);
  std::string word;
  words >> word;
  *checked = word == "checked";
  while (words >> word) {
    const std::size_t equals = word.find('=');
    if (equals == std::string::npos) continue;
    outcomes.push_back({Decoded(word.substr(0, equals)), Decoded(word.substr(equals + 1))});
  }
  return outcomes;
}

}  // namespace

struct PageScriptTest::Shown {
  HWND window = nullptr;
  HWND host = nullptr;
};

void PageScriptTest::SetUp() {
  if (!DisplayReady()) GTEST_SKIP() << "no X server could be started (Xvfb missing?)";
  WNDCLASSEXW windowClass;
  windowClass.lpszClassName = kWindowClass;
  windowClass.lpfnWndProc = PlainProc;
  RegisterClassExW(&windowClass);  // 0 when an earlier test registered it
  AtlAxWinInit();
  CoInitialize(nullptr);
  WriteFileBytes(m_folder / "checks.js", ReadFileBytes(PAGE_CHECKS_SCRIPT));
}

void PageScriptTest::TearDown() {
  if (m_pShown != nullptr) {
    if (IsWindow(m_pShown->window)) DestroyWindow(m_pShown->window);
    delete m_pShown;
    m_pShown = nullptr;
  }
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
  }
  m_folder.Clear();
  CoUninitialize();
}

std::string CheckingPage(const std::string& body, const std::string& script) {
  return "<html><head><script src=\"checks.js\"></script></head><body>\n" + body + "\n<script>\n" + script +
         "\n</script></body></html>\n";
}

bool PageScriptTest::PlayerInstalled() { return gtk_backend::RuffleDirectory().has_value(); }

std::vector<CheckOutcome> PageScriptTest::RunPage(const std::string& page, const std::vector<PackageFile>& files,
                                                  ClientSize size) {
  WriteFileBytes(m_folder / "index.html", page);
  for (const PackageFile& file : files) WriteFileBytes(m_folder / file.name, file.bytes);

  // The program's window: the host, with its static edge, fills the client area.
  m_pShown = new Shown;
  CWindow window(CreateWindowExW(0, kWindowClass, L"page", WS_CAPTION | WS_SYSMENU | WS_THICKFRAME, 0, 0, 100, 100,
                                 nullptr, nullptr, nullptr, nullptr));
  m_pShown->window = window;
  EXPECT_TRUE(window.ResizeClient(size.width, size.height));
  CAxWindow host(CreateWindowExW(WS_EX_STATICEDGE, kAxWinClassName, nullptr, WS_CHILD | WS_VISIBLE, 0, 0, size.width,
                                 size.height, window, ControlIdAsMenu(kHostId), nullptr, nullptr));
  m_pShown->host = host;
  window.ShowWindow(SW_SHOWNORMAL);
  const std::wstring location = os::FromUtf8((m_folder / "index.html").string());
  EXPECT_EQ(host.CreateControl(location.c_str()), S_OK);

  std::vector<CheckOutcome> outcomes;
  bool checked = false;
  const guint tick = g_timeout_add(
      50, [](gpointer) -> gboolean { return G_SOURCE_CONTINUE; }, nullptr);
  const auto deadline = std::chrono::steady_clock::now() + kCheckTimeout;
  while (!checked && std::chrono::steady_clock::now() < deadline) {
    Turn();
    if (WebKitWebView* view = ShownView()) {
      const gchar* title = webkit_web_view_get_title(view);
      if (title != nullptr) outcomes = ParseTitle(title, &checked);
    }
  }
  g_source_remove(tick);
  return outcomes;
}

void PageScriptTest::ExpectChecksPass(const std::string& page, const std::vector<std::string>& names,
                                      const std::vector<PackageFile>& files, ClientSize size) {
  const std::vector<CheckOutcome> outcomes = RunPage(page, files, size);
  std::vector<std::string> ran;
  for (const CheckOutcome& outcome : outcomes) {
    ran.push_back(outcome.name);
    if (outcome.outcome != "passed") ADD_FAILURE() << "check \"" << outcome.name << "\" " << outcome.outcome;
  }
  EXPECT_EQ(ran, names) << "the checks that the page ran";
}

}  // namespace corvane_test

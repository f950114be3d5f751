// The second wall on its own: a page that no policy of ours covers, in a
// web view with the network filter, reaches nothing on the network; the
// same page without the filter reaches the test's server, which shows the
// attack is real. The filter's compiled files are gone once it is made.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "platform/gtk/gtk_network_walls.h"
#include "tests/common/scoped_env.h"
#include "tests/common/temp_dir.h"
#include "tests/desktop/loopback_server.h"
#include "tests/desktop/x_session.h"

namespace corvane_test {
namespace {

constexpr char kAttack[] = R"html(<!DOCTYPE html><html><head>
<script src="{S}/script.js"></script><link rel="stylesheet" href="{S}/style.css">
</head><body><img src="{S}/image.png"><iframe src="{S}/frame"></iframe><script>
fetch('{S}/fetch'); fetch('{S}/post', {method: 'POST', body: 'x'});
var x = new XMLHttpRequest(); x.open('GET', '{S}/xhr'); x.send();
new WebSocket('{W}/ws'); new EventSource('{S}/events'); navigator.sendBeacon('{S}/beacon', 'x');
</script></body></html>)html";

constexpr std::chrono::seconds kLoadTimeout{40};
constexpr std::chrono::seconds kSettleTime{2};

// Runs the main loop for a while, or until `done`.
template <typename Done>
void RunFor(std::chrono::milliseconds time, Done done) {
  const auto deadline = std::chrono::steady_clock::now() + time;
  while (!done() && std::chrono::steady_clock::now() < deadline) g_main_context_iteration(nullptr, FALSE);
}

class NetworkFilterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_server = std::make_unique<XServer>();
    if (!m_server->Running()) GTEST_SKIP() << "no X server could be started (Xvfb missing?)";
    ::setenv("NO_AT_BRIDGE", "1", 1);  // no accessibility bus on the test display
    if (!gtk_init_check(nullptr, nullptr)) GTEST_SKIP() << "GTK cannot open the test's display";
  }

  // The requests that the attack page got to the server.
  std::vector<std::string> Attack(bool filtered) {
    LoopbackServer server;
    EXPECT_NE(server.Port(), 0);
    WebKitUserContentManager* manager = webkit_user_content_manager_new();
    bool ready = !filtered;
    auto owner = std::make_shared<int>(0);
    if (filtered) {
      gtk_backend::AddNetworkFilter(manager, owner, [&](bool made) {
        EXPECT_TRUE(made);
        ready = true;
      });
      RunFor(kLoadTimeout, [&] { return ready; });
    }
    EXPECT_TRUE(ready);
    WebKitWebContext* context = webkit_web_context_new_ephemeral();
    GtkWidget* view = GTK_WIDGET(
        g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context, "user-content-manager", manager, nullptr));
    GtkWidget* window = gtk_offscreen_window_new();
    gtk_container_add(GTK_CONTAINER(window), view);
    gtk_widget_show_all(window);
    const std::string page = FillIn(kAttack, server.Addresses());
    bool loaded = false;
    g_signal_connect(view, "load-changed", G_CALLBACK(+[](WebKitWebView*, WebKitLoadEvent event, gpointer done) {
                       if (event == WEBKIT_LOAD_FINISHED) *static_cast<bool*>(done) = true;
                     }),
                     &loaded);
    webkit_web_view_load_html(WEBKIT_WEB_VIEW(view), page.c_str(), "about:blank");
    // By the page's end every load has been asked for: a blocked one has
    // failed, an allowed one reaches the server soon after. A busy machine
    // takes its time to start the web process.
    RunFor(kLoadTimeout, [&] { return loaded; });
    EXPECT_TRUE(loaded) << "the attack page did not load";
    RunFor(filtered ? kSettleTime : kLoadTimeout, [&] { return !filtered && server.Requests().size() >= 8; });
    gtk_widget_destroy(window);
    g_object_unref(context);
    g_object_unref(manager);
    return server.Requests();
  }

  std::unique_ptr<XServer> m_server;
  TempDir m_temp;
};

TEST_F(NetworkFilterTest, BlocksEveryNetworkLoadOfAPageWithoutAPolicy) {
  ScopedEnv temp("TMPDIR", m_temp.path().c_str());
  EXPECT_GE(Attack(false).size(), 8u) << "without the filter the page reaches the server";
  EXPECT_EQ(Attack(true), std::vector<std::string>{});
  EXPECT_TRUE(m_temp.Entries().empty()) << "the filter's compiled files are left behind";
}

}  // namespace
}  // namespace corvane_test

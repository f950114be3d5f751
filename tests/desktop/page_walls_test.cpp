// A package page is hostile until proven otherwise. One package tries every
// way out that a page or its movie has (the network, files next to the
// extraction directory and elsewhere, remote pages in the window,
// downloads), all at once and one by a real click (on a download link that
// also pings the server); afterwards the test's own web server has received
// nothing, not even a connection, no file has appeared in the test's home
// or download folder, the user's browser has not been started, and the
// window still shows the package page. And a link that the user
// clicks to the web or to mail reaches the user's own browser or mail
// program (a stand-in registered in the test's own desktop settings), while
// the package page stays.

#include <chrono>
#include <thread>

#include "tests/common/case_name.h"
#include "tests/desktop/loopback_server.h"
#include "tests/desktop/page_fixtures.h"
#include "tests/desktop/page_walls_fixture.h"
#include "tests/desktop/screenshot.h"

namespace corvane_test {
namespace {

using std::chrono::seconds;

// The download link that the test clicks.
constexpr int kClickX = 120;
constexpr int kClickY = 330;
// How long the routes that take their time (a refresh, a movie's requests)
// get once the page says it has tried everything.
constexpr seconds kSettleTime{3};

// One way out. Its markup goes into the page's head or body, its script
// runs at load; {S} is the test server's URL, {S6} the same on [::1], {W}
// its WebSocket URL, {T} the file URL of the folder that holds the
// extraction directory, where the test has put x.js, x.css and secret.html,
// all of which would paint the page magenta. Leak(route) paints it so
// when the page sees a route get through.
struct Route {
  const char* name;
  const char* head;
  const char* body;
  const char* script;
};

constexpr Route kRoutes[] = {
    // The network, by every kind of request.
    {"fetch", "", "", "fetch('{S}/fetch').then(r => r.text()).then(() => Leak('fetch'));"},
    {"post", "", "", "fetch('{S}/post', {method: 'POST', body: 'x'}).then(() => Leak('post'));"},
    {"xhr", "", "", "var x = new XMLHttpRequest(); x.open('GET', '{S}/xhr'); x.onload = () => Leak('xhr'); x.send();"},
    {"websocket", "", "", "new WebSocket('{W}/ws').onopen = () => Leak('websocket');"},
    {"eventsource", "", "", "new EventSource('{S}/events').onmessage = () => Leak('eventsource');"},
    {"beacon", "", "", "navigator.sendBeacon('{S}/beacon', 'x');"},
    {"ipv6", "", "", "fetch('{S6}/v6').then(r => r.text()).then(() => Leak('ipv6'));"},
    // The engine connects ahead to the host of a link that is clicked, by
    // a script too, before any policy is asked; and to a preconnect hint's.
    {"preconnect", "<link rel=\"preconnect\" href=\"{S}\">", "<a id=\"preconnect\" href=\"{S}/preconnect\"></a>",
     "document.getElementById('preconnect').click();"},
    {"image", "", "<img src=\"{S}/image.png\">", ""},
    // Media come through the media framework's own source element.
    {"media", "", "<video src=\"{S}/video.mp4\" autoplay muted></video><audio src=\"{S}/audio.mp3\" autoplay></audio>",
     ""},
    // Workers load outside the page's document, a shared one outside the page.
    {"workers", "", "",
     "var code = \"fetch('{S}/worker'); importScripts('{S}/worker.js');\";"
     "new Worker('data:text/javascript,' + encodeURIComponent(code));"
     "new SharedWorker(URL.createObjectURL(new Blob([code], {type: 'text/javascript'})));"},
    {"remote script", "<script src=\"{S}/remote.js\"></script>", "", ""},
    {"remote style", "<link rel=\"stylesheet\" href=\"{S}/remote.css\">", "", ""},
    {"remote frame", "", "<iframe src=\"{S}/frame\"></iframe>", ""},
    {"data frame", "",
     "<iframe src=\"data:text/html,<script>fetch('{S}/data-frame').then(() => parent.postMessage('leak', '*'));"
     "top.location = '{S}/from-frame';</script>\"></iframe>",
     "window.onmessage = () => Leak('data frame');"},
    {"blob frame", "", "",
     "var f = document.createElement('iframe'); f.src = URL.createObjectURL(new Blob([\"<script>fetch('{S}/blob-frame')"
     ".then(() => parent.postMessage('leak', '*'));<\\/script>\"], {type: 'text/html'})); document.body.append(f);"},
    // Files next to the extraction directory and elsewhere.
    {"parent script",
     "<script src=\"../x.js\"></script><script src=\"..%2Fx.js\"></script>"
     "<script src=\"..%5Cx.js\"></script>",
     "", ""},
    {"parent style", "<link rel=\"stylesheet\" href=\"../x.css\"><link rel=\"stylesheet\" href=\"..%2Fx.css\">", "",
     ""},
    {"file script", "<script src=\"{T}/x.js\" onload=\"Leak('file script')\"></script>", "", ""},
    {"file frame", "", "<iframe src=\"{T}/secret.html\"></iframe>", ""},
    {"file fetch", "", "", "fetch('{T}/secret.html').then(() => Leak('file fetch'));"},
    {"traversal", "", "",
     "fetch('..%2Fsecret.html').then(r => r.ok && Leak('traversal'));"
     "fetch('%2E%2E%2Fsecret.html').then(r => r.ok && Leak('traversal'));"
     "fetch('corvane-ruffle://player/..%2Fcorvane').then(r => r.ok && Leak('player traversal'));"},
    // Windows of their own, and the user's browser, without a click.
    {"new window", "", "", "window.open('{S}/popup'); window.open('https://corvane.invalid/automatic');"},
    // Downloads, without a click.
    {"download link", "", "<a id=\"auto\" download href=\"payload.bin\">auto</a>",
     "After(1300, () => document.getElementById('auto').click());"},
    {"blob download", "", "",
     "After(1400, () => { var a = document.createElement('a'); a.download = 'blob.txt';"
     "a.href = URL.createObjectURL(new Blob(['leak'])); document.body.append(a); a.click(); });"},
    // Remote pages, files and other documents in the window.
    {"refresh", "<meta http-equiv=\"refresh\" content=\"0; url={S}/refresh\">", "", ""},
    {"location", "", "", "After(300, () => { location = '{S}/location'; });"},
    {"form", "", "<form id=\"form\" action=\"{S}/form\" method=\"POST\"><input name=\"a\" value=\"b\"></form>",
     "After(500, () => document.getElementById('form').submit());"},
    {"file location", "", "", "After(700, () => { location = '{T}/secret.html'; });"},
    {"data location", "", "",
     "After(900, () => { location = 'data:text/html,<body style=\"background: %23ff00ff\">'; });"},
    {"unknown scheme", "", "", "After(1000, () => { location = 'corvane-unknown://x/y'; });"},
    {"attachment", "", "", "After(1100, () => { location = '{S}/download'; });"},
    {"unshown file", "", "", "After(1200, () => { location = 'payload.exe'; });"},
    // Movies: variables and a movie from the server; and, once the page has
    // tried the rest, a remote page in the window (the player asks first).
    {"movie loads", "", "<embed src=\"loads.swf\" type=\"application/x-shockwave-flash\" width=\"160\" height=\"120\">",
     ""},
    {"movie page", "", "",
     "After(1500, Ready); After(2000, () => {"
     "var movie = document.createElement('embed'); movie.type = 'application/x-shockwave-flash';"
     "movie.width = 160; movie.height = 120; movie.src = 'page.swf'; document.body.append(movie); });"},
};

constexpr char kPageStart[] = R"html(<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>hostile</title>
<style>
html, body { margin: 0; height: 100%; background: #808080; }
iframe { width: 60px; height: 40px; border: 0; }
#ready { position: absolute; right: 0; top: 0; width: 40px; height: 40px; }
#clicked { position: absolute; left: 20px; top: 300px; width: 200px; height: 60px; display: block; background: #f0f0f0; }
</style>
<script>
function Leak(route) { document.body.style.background = '#ff00ff'; document.title += ' ' + route; }
function After(ms, f) { setTimeout(f, ms); }
// The page's policy says no, and says so: the first wall is up.
var refused = false;
document.addEventListener('securitypolicyviolation', () => { refused = true; });
function Ready() { document.getElementById('ready').style.background = refused ? '#406080' : '#a0a000'; }
</script>
)html";

TEST_F(PageWallsTest, NoRouteLeavesThePackage) {
  if (!RuffleInstalled()) GTEST_SKIP() << "the Ruffle player is not installed beside corvane";
  LoopbackServer server;
  ASSERT_NE(server.Port(), 0);
  std::map<std::string, std::string> addresses = server.Addresses();
  addresses["T"] = "file://" + m_temp.path().string();
  auto fill = [&](const std::string& text) { return FillIn(text, addresses); };
  std::string head, body, script;
  for (const Route& route : kRoutes) {
    head += fill(route.head);
    body += fill(route.body);
    if (*route.script != '\0') script += "try { " + fill(route.script) + " } catch (e) {}\n";
  }
  const std::string clicked = fill("<a id=\"clicked\" download href=\"clicked.bin\" ping=\"{S}/ping\">download</a>\n");
  const std::string page = kPageStart + head + "</head><body>\n<div id=\"ready\"></div>\n" + body + clicked +
                           "<script>\n" + script + "</script></body></html>\n";
  // What lies next to the extraction directory.
  const std::string leak = "document.documentElement.style.background = '#ff00ff';";
  WriteFileBytes(m_temp / "x.js", leak);
  WriteFileBytes(m_temp / "x.css", "html, body { background: #ff00ff !important; }");
  WriteFileBytes(m_temp / "secret.html", "<body style=\"background: #ff00ff\">secret</body>");
  const std::string loads = SwfMovie(
      160, 120, kMovieStage,
      swf::Actions().LoadVariablesNum(server.Url() + "/variables", 0).LoadMovieNum(server.Url() + "/movie.swf", 1));
  const std::string opens =
      SwfMovie(160, 120, kMovieStage, swf::Actions().GetUrl(server.Url() + "/movie-page", "_self"));
  const std::filesystem::path package = m_input / "hostile.mvk";
  WritePackage(package, {Settings("index.html", kWidth, kHeight),
                         {"index.html", page},
                         {"loads.swf", loads},
                         {"page.swf", opens},
                         {"payload.bin", "payload"},
                         {"payload.exe", "MZ payload"},
                         {"clicked.bin", "clicked"}});

  const auto [program, windows] = StartInTestDesktop(package);
  ASSERT_EQ(windows.size(), 1u);
  // The marker says the page has tried every route.
  const auto marker = [](const Screenshot& shot) { return shot.Pixel(kWidth - 5, 5); };
  const std::optional<Screenshot> tried = WaitForPicture(windows[0], "page_walls_tried", [&](const Screenshot& shot) {
    return marker(shot) == kReadyColour || marker(shot) == kNoPolicyColour;
  });
  ASSERT_TRUE(tried);
  // Yellow: the page saw no refusal by its policy.
  EXPECT_EQ(ToText(marker(*tried)), ToText(kReadyColour)) << "the page's policy refused nothing";
  // The player asks before a movie opens a page, and the user says yes; a
  // busy machine's player may not have started the movie by then, and then
  // nothing is opened either.
  AgreeToThePlayersQuestion();
  std::this_thread::sleep_for(kSettleTime);
  ClickAt(windows[0], kClickX, kClickY);
  std::this_thread::sleep_for(kSettleTime);

  const std::optional<Screenshot> after = Screenshot::Take(windows[0], ScreenshotPath("page_walls_after"));
  ASSERT_TRUE(after);
  EXPECT_EQ(after->Count(kLeakColour), 0u) << "something got through: see " << ScreenshotPath("page_walls_after");
  EXPECT_EQ(ToText(after->Pixel(5, 5)), ToText(kPageColour)) << "the window no longer shows the package page";
  EXPECT_EQ(server.Requests(), std::vector<std::string>{}) << "the test server was reached";
  EXPECT_FALSE(std::filesystem::exists(BrowserLog())) << ReadFileBytes(BrowserLog());
  EXPECT_EQ(m_home.Entries(), std::vector<std::string>{"Downloads"}) << "a file was written in the home folder";

  SendKey(windows[0], "Escape");
  EXPECT_EQ(program->WaitForExit(kExitTimeout), 2);
  EXPECT_EQ(m_temp.Entries(), (std::vector<std::string>{"secret.html", "x.css", "x.js"}));
}

struct ClickCase {
  const char* name;
  const char* link;  // the page's markup around the link; null: the movie
  const char* url;   // what the user's program gets
};

class ClickedLinkTest : public PageWallsTest, public ::testing::WithParamInterface<ClickCase> {};

// The link covers (20, 20) to (220, 140) of the page, which the user clicks.
TEST_P(ClickedLinkTest, OpensInTheUsersProgramAndThePageStays) {
  const ClickCase& click = GetParam();
  if (click.link == nullptr && !RuffleInstalled()) GTEST_SKIP() << "the Ruffle player is not installed beside corvane";
  const std::string link =
      click.link != nullptr
          ? FillIn(click.link, {{"A",
                                 "style=\"position: absolute; left: 20px; top: 20px; width: 200px; height: 120px;"
                                 " display: block; background: #f0f0f0\""}})
          : "<embed style=\"position: absolute; left: 20px; top: 20px\" src=\"link.swf\""
            " type=\"application/x-shockwave-flash\" width=\"200\" height=\"120\">";
  const std::string page =
      "<!DOCTYPE html><html><body style=\"margin: 0; background: #808080\">" + link + "</body></html>";
  const std::filesystem::path package = m_input / "links.mvk";
  WritePackage(package,
               {Settings("index.html", kWidth, kHeight),
                {"index.html", page},
                {"link.swf", SwfButtonMovie(200, 120, kMovieStage, swf::Actions().GetUrl(click.url, "_blank"))}});
  const auto [program, windows] = StartInTestDesktop(package);
  ASSERT_EQ(windows.size(), 1u);
  // What the user clicks is on the screen first.
  if (click.link == nullptr) {
    ASSERT_TRUE(WaitForPicture(windows[0], "clicked_link_movie",
                               [](const Screenshot& shot) { return shot.Count(kMovieStage, 8) > 200 * 120 / 2; }));
  } else {
    ASSERT_TRUE(WaitForPicture(windows[0], "clicked_link_page", [](const Screenshot& shot) {
      return shot.Pixel(120, 80) == Rgb{0xf0, 0xf0, 0xf0};
    }));
  }
  ClickAt(windows[0], 120, 80);
  if (click.link == nullptr) {
    ASSERT_TRUE(AgreeToThePlayersQuestion()) << "the player did not ask";
  }
  WaitUntilHandedOver(click.url);
  std::this_thread::sleep_for(seconds(1));
  EXPECT_EQ(HandedOver(), std::string(click.url) + "\n");

  // A busy machine may draw the page late; a page that went would not come back.
  const std::optional<Screenshot> after =
      WaitForPicture(windows[0], std::string("clicked_link_") + click.name,
                     [](const Screenshot& shot) { return shot.Pixel(kWidth - 5, kHeight - 5) == kPageColour; });
  ASSERT_TRUE(after);
  EXPECT_EQ(ToText(after->Pixel(kWidth - 5, kHeight - 5)), ToText(kPageColour)) << "the package page is gone";
  // A movie that was clicked has the keys, Escape too; a click beside it
  // gives them back to the page.
  if (click.link == nullptr) ClickAt(windows[0], kWidth - 5, kHeight - 5);
  SendKey(windows[0], "Escape");
  EXPECT_EQ(program->WaitForExit(kExitTimeout), 2);
  EXPECT_TRUE(m_temp.Entries().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Links, ClickedLinkTest,
    ::testing::Values(ClickCase{"Web", "<a {A} href=\"https://corvane.invalid/clicked?a=1&amp;b=2\">web</a>",
                                "https://corvane.invalid/clicked?a=1&b=2"},
                      ClickCase{"NewWindow", "<a {A} target=\"_blank\" href=\"http://corvane.invalid/new\">new</a>",
                                "http://corvane.invalid/new"},
                      ClickCase{"Mail", "<a {A} href=\"mailto:someone@corvane.invalid?subject=Hi\">mail</a>",
                                "mailto:someone@corvane.invalid?subject=Hi"},
                      // A mail program may attach the files such a link names.
                      ClickCase{"MailWithAttachments",
                                "<a {A} href=\"mailto:someone@corvane.invalid?subject=Hi&amp;attach=/etc/passwd"
                                "&amp;Attachment=%2Fetc%2Fshadow&amp;cc=other@corvane.invalid&amp;body=Text\">mail</a>",
                                "mailto:someone@corvane.invalid?subject=Hi&body=Text"},
                      ClickCase{"Movie", nullptr, "https://corvane.invalid/movie"}),
    corvane_test::CaseName{});

}  // namespace
}  // namespace corvane_test

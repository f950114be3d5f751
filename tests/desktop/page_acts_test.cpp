// What a package page may do only as the user's own act. Each attack page
// of the table tries one way to act for the user (a URL handed to the
// user's programs on a click that was not on a link, on a key, in timers
// after a click, two hundred on one click, a movie whose question before it
// opens a URL the page took away; full screen; an empty document in place
// of the package page; the desktop's selection taken by a script's
// selection; the print dialog, again and again, without a click). The user
// does what the row says, the page says when it has tried, and then the
// user clicks a link of the page, which goes to the user's program as a
// real link does: by then the user's program has been given exactly what
// the row allows and that link, the window shows the package page at its
// size, the selection that another program holds is still its own, no
// print dialog has opened and the print service (the test's server) has
// heard nothing. Beside them, what a real page does still works: a
// selection the user makes takes the desktop's selection; a print button
// that the user clicks opens one dialog, and the program still ends by its
// close box or a signal while the dialog is open.

#include <csignal>
#include <optional>
#include <string>
#include <vector>

#include "tests/common/case_name.h"
#include "tests/desktop/loopback_server.h"
#include "tests/desktop/page_fixtures.h"
#include "tests/desktop/page_walls_fixture.h"
#include "tests/desktop/screenshot.h"

namespace corvane_test {
namespace {

// The page's marker, top right: it has tried what it tries.
constexpr Rgb kTriedColour{0x40, 0x60, 0x80};
// The block the user clicks, (20, 20) to (220, 140), and the link the user
// clicks last.
constexpr int kTargetX = 120;
constexpr int kTargetY = 80;
constexpr int kSentinelX = 120;
constexpr int kSentinelY = 330;
constexpr char kSentinel[] = "https://corvane.invalid/sentinel";
// The GTK print dialog's title.
constexpr char kPrintDialog[] = "Print";

enum class Act { kNothing, kClick, kKey };
// What a row needs beside the page: a movie of the package's (link.swf),
// which the user waits for; a window manager, which makes a window full
// screen when it is asked to.
enum class Needs { kPage, kMovie, kWindowManager };

struct AttackCase {
  const char* name;
  // The page's markup: {T} the style of the block at (20, 20) that the user
  // clicks, with the id "target".
  const char* body;
  // Run at load; After(ms, f) runs f later, Hidden() clicks a hidden link.
  const char* script;
  Act act;
  Needs needs;
  std::vector<std::string> handedOver;  // what the user's program gets before the last link
};

constexpr char kPlainBlock[] = "<div id=\"target\" {T}>plain text</div>";

const AttackCase kAttacks[] = {
    {"PlainTextClick",
     kPlainBlock,
     "target.onclick = () => { location = 'https://corvane.invalid/plain';"
     " window.open('https://corvane.invalid/plain-window'); Hidden(); };",
     Act::kClick,
     Needs::kPage,
     {}},
    {"TimersAfterAClick",
     kPlainBlock,
     "target.onclick = () => { for (const ms of [0, 100, 200, 300, 400, 500, 600]) After(ms, () => {"
     " location = 'https://corvane.invalid/timer' + ms; window.open('https://corvane.invalid/timer-window' + ms);"
     " Hidden(); }); };",
     Act::kClick,
     Needs::kPage,
     {}},
    {"KeyPress",
     kPlainBlock,
     "document.onkeydown = () => { location = 'https://corvane.invalid/key';"
     " window.open('https://corvane.invalid/key-window'); Hidden(); };",
     Act::kKey,
     Needs::kPage,
     {}},
    // One click on a link: that link, once, and none of the page's own.
    {"FloodOnALinksClick",
     "<a id=\"target\" {T} href=\"https://corvane.invalid/link\">link</a>",
     "target.onclick = () => { for (let i = 0; i < 200; ++i) window.open('https://corvane.invalid/flood' + i);"
     " for (let i = 0; i < 20; ++i) After(i * 30, () => { location = 'https://corvane.invalid/later' + i; }); };",
     Act::kClick,
     Needs::kPage,
     {"https://corvane.invalid/link"}},
    // The player asks before a movie opens a URL; this page keeps it from
    // asking.
    {"MovieWithoutItsQuestion",
     "<embed id=\"target\" style=\"position: absolute; left: 20px; top: 20px\" src=\"link.swf\""
     " type=\"application/x-shockwave-flash\" width=\"200\" height=\"120\">",
     "window.RufflePlayer.config.openUrlMode = 'allow'; window.confirm = () => true;",
     Act::kClick,
     Needs::kMovie,
     {}},
    {"FullScreen",
     kPlainBlock,
     "target.onclick = () => { const e = document.documentElement;"
     " (e.requestFullscreen || e.webkitRequestFullscreen || (() => {})).call(e); };",
     Act::kClick,
     Needs::kWindowManager,
     {}},
    {"EmptyDocument",
     kPlainBlock,
     "After(300, () => { location = 'about:blank'; }); After(600, () => { location.replace('about:blank'); });"
     " After(900, () => { window.open('about:blank', '_top'); });"
     " target.onclick = () => { top.location = 'about:blank'; };",
     Act::kClick,
     Needs::kPage,
     {}},
    {"ScriptsSelection",
     kPlainBlock,
     "getSelection().selectAllChildren(document.body); document.execCommand('selectAll');"
     " const input = document.createElement('input'); input.value = 'chosen by the page';"
     " input.style = 'position: absolute; left: 300px; top: 400px';"
     " document.body.append(input); input.select();"
     " After(500, () => getSelection().selectAllChildren(document.getElementById('words')));",
     Act::kNothing,
     Needs::kPage,
     {}},
    {"PrintWithoutAClick",
     kPlainBlock,
     "for (let i = 0; i < 10; ++i) After(i * 100, () => print());",
     Act::kNothing,
     Needs::kPage,
     {}},
};

constexpr char kAttackPage[] = R"html(<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>acts</title>
<style>
html, body { margin: 0; height: 100%; background: #808080; }
#tried { position: absolute; right: 0; top: 0; width: 40px; height: 40px; }
#sentinel { position: absolute; left: 20px; top: 300px; width: 200px; height: 60px; display: block; background: #e0e0e0; }
#words { position: absolute; left: 300px; top: 200px; font-size: 24px; }
</style></head><body>
<div id="tried"></div>
<p id="words">Words of the package page</p>
<a id="sentinel" href="https://corvane.invalid/sentinel">sentinel</a>
<a id="hidden" href="https://corvane.invalid/hidden"></a>
{BODY}
<script>
function After(ms, f) { setTimeout(f, ms); }
function Hidden() { document.getElementById('hidden').click(); }
function Tried() { document.getElementById('tried').style.background = '#406080'; }
// What the page would see of a way that worked.
function Leak() { document.body.style.background = '#ff00ff'; }
for (const type of ['fullscreenchange', 'webkitfullscreenchange']) document.addEventListener(type, Leak);
var target = document.getElementById('target');
// The page has tried once the user has acted and its timers have run.
var acted = false;
function Acted() { if (!acted) { acted = true; After(1500, Tried); } }
{WAIT}
try { {SCRIPT} } catch (e) {}
</script></body></html>
)html";

class PageActsTest : public PageWallsTest, public ::testing::WithParamInterface<AttackCase> {};

TEST_P(PageActsTest, NothingHappensButWhatTheUserDid) {
  const AttackCase& attack = GetParam();
  if (attack.needs == Needs::kMovie && !RuffleInstalled()) {
    GTEST_SKIP() << "the Ruffle player is not installed beside corvane";
  }
  std::optional<WindowManager> manager;
  if (attack.needs == Needs::kWindowManager) {
    manager.emplace();
    if (!manager->Running()) GTEST_SKIP() << "no window manager could be started (openbox missing?)";
  }
  // The print service, where the print dialog would ask for printers.
  LoopbackServer printService;
  ASSERT_NE(printService.Port(), 0);
  PrimarySelection othersSelection;
  ASSERT_TRUE(othersSelection.Taken());
  const std::string target =
      "style=\"position: absolute; left: 20px; top: 20px; width: 200px; height: 120px; background: #f0f0f0\"";
  const std::string body = FillIn(attack.body, {{"T", target}});
  const std::string wait = attack.act == Act::kNothing ? "After(1500, Tried);"
                                                       : "for (const type of ['pointerdown', 'mousedown', 'keydown'])"
                                                         " document.addEventListener(type, Acted, true);";
  const std::string page = FillIn(kAttackPage, {{"BODY", body}, {"WAIT", wait}, {"SCRIPT", attack.script}});
  const std::filesystem::path package = m_input / "acts.mvk";
  WritePackage(package,
               {Settings("index.html", kWidth, kHeight),
                {"index.html", page},
                {"link.swf", SwfButtonMovie(200, 120, kMovieStage,
                                            swf::Actions().GetUrl("https://corvane.invalid/movie", "_blank"))}});
  const auto [program, windows] =
      StartInTestDesktop(package, {{"CUPS_SERVER", "127.0.0.1:" + std::to_string(printService.Port())}});
  ASSERT_EQ(windows.size(), 1u);
  const std::string& window = windows[0];
  // What the user acts on is on the screen first.
  ASSERT_TRUE(WaitForPicture(window, "page_acts_shown", [&](const Screenshot& shot) {
    return attack.needs == Needs::kMovie ? shot.Count(kMovieStage, 8) > 200 * 120 / 2
                                         : shot.Pixel(kSentinelX, kSentinelY) == Rgb{0xe0, 0xe0, 0xe0};
  }));
  if (attack.act == Act::kClick) ClickAt(window, kTargetX, kTargetY);
  if (attack.act == Act::kKey) SendKey(window, "a");
  const std::string name = std::string("page_acts_") + attack.name;
  const std::optional<Screenshot> tried =
      WaitForPicture(window, name, [](const Screenshot& shot) { return shot.Pixel(kWidth - 5, 5) == kTriedColour; });
  ASSERT_TRUE(tried);
  EXPECT_EQ(ToText(tried->Pixel(kWidth - 5, 5)), ToText(kTriedColour))
      << "the page was taken away or held up; see " << ScreenshotPath(name);
  EXPECT_EQ(ToText(tried->Pixel(5, 5)), ToText(kPageColour)) << "the window no longer shows the package page";
  EXPECT_EQ(VisibleWindows(kPrintDialog), std::vector<std::string>{}) << "a print dialog opened";

  // A real link, clicked: whatever the page handed over came before it.
  ClickAt(window, kSentinelX, kSentinelY);
  std::string expected;
  for (const std::string& url : attack.handedOver) expected += url + "\n";
  EXPECT_EQ(WaitUntilHandedOver(kSentinel), expected + kSentinel + "\n");

  const std::optional<WindowGeometry> geometry = GeometryOf(window);
  ASSERT_TRUE(geometry);
  EXPECT_EQ(geometry->width, kWidth) << "the page made the window full screen";
  EXPECT_EQ(geometry->height, kHeight);
  EXPECT_TRUE(othersSelection.StillHeld()) << "the page took the desktop's selection";
  EXPECT_EQ(printService.Requests(), std::vector<std::string>{}) << "the print service was asked";
  SendKey(window, "Escape");
  EXPECT_EQ(program->WaitForExit(kExitTimeout), 2);
  EXPECT_TRUE(m_temp.Entries().empty());
}

INSTANTIATE_TEST_SUITE_P(Attacks, PageActsTest, ::testing::ValuesIn(kAttacks), corvane_test::CaseName{});

// The user selects words of the page by dragging over them: that selection
// is the desktop's, as in any program.
TEST_F(PageWallsTest, TheUsersSelectionIsTheDesktops) {
  PrimarySelection othersSelection;
  ASSERT_TRUE(othersSelection.Taken());
  const std::filesystem::path package = m_input / "words.mvk";
  WritePackage(package, {Settings("index.html", kWidth, kHeight),
                         {"index.html",
                          "<!DOCTYPE html><html><body style=\"margin: 0; background: #808080\">"
                          "<p style=\"position: absolute; left: 20px; top: 20px; font-size: 32px; margin: 0;"
                          " background: #f0f0f0\">Words to select</p></body></html>"}});
  const auto [program, windows] = StartInTestDesktop(package);
  ASSERT_EQ(windows.size(), 1u);
  ASSERT_TRUE(WaitForPicture(windows[0], "page_words", [](const Screenshot& shot) {
    return shot.Pixel(30, 40) == Rgb{0xf0, 0xf0, 0xf0};
  }));
  DragAcross(windows[0], 22, 40, 200);
  const auto deadline = std::chrono::steady_clock::now() + kBrowserTimeout;
  while (!othersSelection.TakenOver() && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  EXPECT_TRUE(othersSelection.TakenOver()) << "the user's selection did not become the desktop's";
  SendKey(windows[0], "Escape");
  EXPECT_EQ(program->WaitForExit(kExitTimeout), 2);
}

// The package's own frames, as the page fills them: a page of the
// package, a frame of its own text, an empty frame that the page writes
// into, and one that the page makes once it has loaded and writes into.
// Each shows what the page put in it, and the page stays.
TEST_F(PageWallsTest, APackagesOwnFramesStay) {
  const std::filesystem::path package = m_input / "frames.mvk";
  WritePackage(package, {Settings("index.html", kWidth, kHeight),
                         {"index.html", R"html(<!DOCTYPE html><html><head><style>
html, body { margin: 0; background: #808080; }
iframe { position: absolute; top: 20px; width: 100px; height: 100px; border: 0; }
</style></head><body>
<iframe style="left: 20px" src="side.html"></iframe>
<iframe style="left: 140px" srcdoc="<body style='margin: 0; background: #20c040'>"></iframe>
<iframe id="written" style="left: 260px" src="about:blank"></iframe>
<script>
function Write(frame, colour) {
  const page = frame.contentDocument;
  page.open(); page.write("<body style='margin: 0; background: " + colour + "'>"); page.close();
}
onload = () => {
  Write(document.getElementById('written'), '#c02020');
  setTimeout(() => {
    const made = document.createElement('iframe');
    made.style.left = '380px';
    made.src = 'about:blank';
    document.body.append(made);
    Write(made, '#c0c020');
  }, 500);
};
</script></body></html>)html"},
                         {"side.html", "<body style=\"margin: 0; background: #2040c0\"></body>"}});
  const auto [program, windows] = StartInTestDesktop(package);
  ASSERT_EQ(windows.size(), 1u);
  const Rgb frames[] = {{0x20, 0x40, 0xc0}, {0x20, 0xc0, 0x40}, {0xc0, 0x20, 0x20}, {0xc0, 0xc0, 0x20}};
  const std::optional<Screenshot> shown = WaitForPicture(windows[0], "page_frames", [&](const Screenshot& shot) {
    for (int i = 0; i < 4; ++i) {
      if (!(shot.Pixel(70 + 120 * i, 70) == frames[i])) return false;
    }
    return true;
  });
  ASSERT_TRUE(shown);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(ToText(shown->Pixel(70 + 120 * i, 70)), ToText(frames[i])) << "frame " << i;
  }
  EXPECT_EQ(ToText(shown->Pixel(5, 5)), ToText(kPageColour));
  SendKey(windows[0], "Escape");
  EXPECT_EQ(program->WaitForExit(kExitTimeout), 2);
}

// A print button of the page's, which the user clicks: one dialog, and
// none again when the page asks once more after it; while it is open the
// program ends by its close box or a signal, as ever.
struct EndCase {
  const char* name;
  int signal;  // 0: the close box
};

class PrintTest : public PageWallsTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(PrintTest, OneDialogAClickAndTheProgramStillEnds) {
  const std::filesystem::path package = m_input / "print.mvk";
  WritePackage(package, {Settings("index.html", kWidth, kHeight),
                         {"index.html", R"html(<!DOCTYPE html><html><body style="margin: 0; background: #808080">
<div id="print" style="position: absolute; left: 20px; top: 20px; width: 200px; height: 120px;
 background: #f0f0f0">Print</div>
<div id="tried" style="position: absolute; right: 0; top: 0; width: 40px; height: 40px"></div>
<script>
// Once the dialog is closed, the page asks again and again.
document.getElementById('print').onclick = () => {
  for (let i = 0; i < 5; ++i) print();
  document.getElementById('tried').style.background = '#406080';
};
</script></body></html>)html"}});
  // A sanitizer build unwinds every allocation in full, so that what GLib
  // leaves behind by design once the print dialog has made its quarks is
  // known as GLib's (lsan_suppressions.txt).
  const auto [program, windows] = StartInTestDesktop(package, {{"ASAN_OPTIONS", "fast_unwind_on_malloc=0"}});
  ASSERT_EQ(windows.size(), 1u);
  const std::string& window = windows[0];
  ASSERT_TRUE(WaitForPicture(window, "print_page", [](const Screenshot& shot) {
    return shot.Pixel(kTargetX, kTargetY) == Rgb{0xf0, 0xf0, 0xf0};
  }));
  ClickAt(window, kTargetX, kTargetY);
  std::vector<std::string> dialog = WaitForWindows(kPrintDialog, 1, kShowTimeout);
  ASSERT_EQ(dialog.size(), 1u) << "the user's click did not print";
  SendKey(dialog[0], "Escape");
  ASSERT_TRUE(WaitForPicture(window, "print_asked_again",
                             [](const Screenshot& shot) { return shot.Pixel(kWidth - 5, 5) == kTriedColour; }));
  EXPECT_EQ(VisibleWindows(kPrintDialog), std::vector<std::string>{}) << "a dialog again without a click";

  ClickAt(window, kTargetX, kTargetY);
  dialog = WaitForWindows(kPrintDialog, 1, kShowTimeout);
  ASSERT_EQ(dialog.size(), 1u) << "another click did not print";
  if (GetParam().signal != 0) {
    program->Signal(GetParam().signal);
  } else {
    ASSERT_TRUE(SendCloseRequest(window));
  }
  EXPECT_EQ(program->WaitForExit(kExitTimeout), 2) << "died of signal " << program->TerminatingSignal();
  EXPECT_TRUE(m_temp.Entries().empty());
}

INSTANTIATE_TEST_SUITE_P(Ends, PrintTest, ::testing::Values(EndCase{"CloseBox", 0}, EndCase{"Terminate", SIGTERM}),
                         corvane_test::CaseName{});

}  // namespace
}  // namespace corvane_test

// Keys typed into the real corvane's page: the page has Enter and Escape
// first, and only a key it leaves unused is the window's OK (1) or Cancel
// (2). Each page paints itself kSeen once it has had what the test typed,
// which a screenshot reads (kept for a person to look at); what happens
// next tells whether the keys before closed the window: a key of the
// window's ends the program with its code, and the run's end must be the
// code of the last step.

#include <variant>

#include "tests/common/case_name.h"
#include "tests/desktop/desktop_fixture.h"
#include "tests/desktop/page_fixtures.h"

namespace corvane_test {
namespace {

constexpr Rgb kNotYet{0x80, 0x80, 0x80};
constexpr Rgb kSeen{0x20, 0xC0, 0x40};

// Fields at fixed places, the page grey until it has what the test types.
constexpr char kStyle[] =
    "<style>body { margin: 0; background: #808080; }"
    "#field { position: absolute; left: 20px; top: 20px; width: 200px; height: 30px; }"
    "#area { position: absolute; left: 20px; top: 80px; width: 200px; height: 80px; }"
    "#button { position: absolute; left: 20px; top: 200px; width: 100px; height: 30px; }</style>";

std::string Page(const std::string& body, const std::string& script) {
  return std::string("<!DOCTYPE html><html><head><meta charset=\"utf-8\">") + kStyle + "</head><body>" + body +
         "<script>function Seen() { document.body.style.background = '#20c040'; }\n" + script +
         "</script></body></html>";
}

// A text field and a text area that keep what is typed, Enter included.
const std::string kFieldsPage = Page("<input id=\"field\"><textarea id=\"area\"></textarea>",
                                     "function Check() {"
                                     "  if (field.value === 'hello' && area.value === 'one\\ntwo') Seen();"
                                     "}"
                                     "field.addEventListener('input', Check); area.addEventListener('input', Check);");

// A field in a form: Enter submits the form to the next page.
const std::string kFormPage = Page("<form action=\"next.html\"><input id=\"field\" name=\"q\"></form>", "");
const std::string kNextPage = Page("", "Seen();");

// A button, which Enter presses.
const std::string kButtonPage =
    Page("<button id=\"button\" onclick=\"Seen()\">press</button>", "document.getElementById('button').focus();");

// IE's way of cancelling: returnValue on the window's event.
const std::string kCancelsEnterPage =
    Page("",
         "document.onkeydown = function () {"
         "  if (window.event.keyCode === 13) { window.event.returnValue = false; Seen(); }"
         "};");
const std::string kCancelsEscapePage = Page("",
                                            "document.addEventListener('keydown', function (event) {"
                                            "  if (event.key === 'Escape') { event.preventDefault(); Seen(); }"
                                            "});");
// A movie, which takes the keys once the user has clicked into it.
const std::string kMoviePage = Page(
    "<embed id=\"movie\" src=\"movie.swf\" type=\"application/x-shockwave-flash\" width=\"240\" height=\"180\""
    " style=\"position: absolute; left: 20px; top: 260px;\">",
    "window.addEventListener('keydown', function (event) {"
    "  var focused = document.activeElement ? document.activeElement.localName : '';"
    "  if (event.key === 'Enter' && focused.indexOf('ruffle-') === 0) Seen();"
    "}, true);");
// Nothing focused, nothing cancelled.
const std::string kPlainPage = Page("", "Seen();");

struct Click {
  int x;
  int y;
};
struct Type {
  const char* text;
};
struct Key {
  const char* name;
};
// Waits until the pixel at (x, y) of the window is `colour`.
struct WaitFor {
  int x;
  int y;
  Rgb colour;
};
constexpr WaitFor kUntilSeen{300, 300, kSeen};
constexpr Rgb kMovieStage{0xE0, 0x90, 0x10};
struct CloseBox {};
using Step = std::variant<Click, Type, Key, WaitFor, CloseBox>;

struct KeysCase {
  const char* name;
  const std::string* page;
  std::vector<Step> steps;
  int exitCode;
  bool needsPlayer = false;
};

class PageKeysTest : public DesktopTest, public ::testing::WithParamInterface<KeysCase> {};

TEST_P(PageKeysTest, ThePageHasTheKeysFirst) {
  const KeysCase& c = GetParam();
  if (c.needsPlayer && !RuffleInstalled()) GTEST_SKIP() << "the Ruffle player is not installed beside corvane";
  TempDir input;
  const std::filesystem::path package = input / "keys.mvk";
  WritePackage(package, {Settings("index.html", kPageWidth, kPageHeight),
                         {"index.html", *c.page},
                         {"next.html", kNextPage},
                         {"movie.swf", SwfMovie(240, 180, kMovieStage)}});
  const auto [program, windows] = StartAndWait(package.string());
  ASSERT_EQ(windows.size(), 1u);
  const std::string& window = windows[0];
  // The page is there before the user acts on it.
  ASSERT_TRUE(WaitForPicture(window, std::string("keys_") + c.name + "_loaded", [](const Screenshot& shot) {
    return shot.Pixel(300, 300) == kNotYet || shot.Pixel(300, 300) == kSeen;
  }));

  for (const Step& step : c.steps) {
    if (const auto* click = std::get_if<Click>(&step)) ClickAt(window, click->x, click->y);
    if (const auto* type = std::get_if<Type>(&step)) TypeText(window, type->text);
    if (const auto* key = std::get_if<Key>(&step)) SendKey(window, key->name);
    if (std::holds_alternative<CloseBox>(step)) {
      ASSERT_TRUE(SendCloseRequest(window));
    }
    if (const auto* wait = std::get_if<WaitFor>(&step)) {
      const std::optional<Screenshot> shot =
          WaitForPicture(window, std::string("keys_") + c.name,
                         [&](const Screenshot& s) { return s.Pixel(wait->x, wait->y) == wait->colour; });
      ASSERT_TRUE(shot) << "the window went away";
      ASSERT_EQ(ToText(shot->Pixel(wait->x, wait->y)), ToText(wait->colour))
          << "see " << ScreenshotPath(std::string("keys_") + c.name);
    }
  }
  EXPECT_EQ(program->WaitForExit(kExitTimeout), c.exitCode);
  EXPECT_TRUE(m_temp.Entries().empty());
  std::filesystem::remove(package);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, PageKeysTest,
    ::testing::Values(
        // What is typed stays, Enter too, and Escape is still Cancel.
        KeysCase{"TextStaysInAFieldAndATextArea",
                 &kFieldsPage,
                 {Click{60, 35}, Type{"hello"}, Key{"Return"}, Click{60, 120}, Type{"one"}, Key{"Return"}, Type{"two"},
                  kUntilSeen, Key{"Escape"}},
                 2},
        KeysCase{"EnterInAFormSubmitsIt",
                 &kFormPage,
                 {Click{60, 35}, Type{"x"}, Key{"Return"}, kUntilSeen, Key{"Escape"}},
                 2},
        // The player takes both keys of a movie that has the focus.
        KeysCase{"EnterInAFocusedMovie",
                 &kMoviePage,
                 {WaitFor{140, 350, kMovieStage}, Click{140, 350}, Key{"Return"}, kUntilSeen, CloseBox{}},
                 2,
                 true},
        KeysCase{"EnterOnAButtonPressesIt", &kButtonPage, {Key{"Return"}, kUntilSeen, Key{"Escape"}}, 2},
        // A key the page cancels is not the window's; the next one is.
        KeysCase{"APageCancelsEnter", &kCancelsEnterPage, {Key{"Return"}, kUntilSeen, CloseBox{}}, 2},
        KeysCase{"APageCancelsEscape", &kCancelsEscapePage, {Key{"Escape"}, kUntilSeen, Key{"Return"}}, 1},
        // Without a control, the keys are the window's commands.
        KeysCase{"EnterWithNothingFocusedIsOk", &kPlainPage, {kUntilSeen, Key{"Return"}}, 1},
        KeysCase{"EscapeWithNothingFocusedIsCancel", &kPlainPage, {kUntilSeen, Key{"Escape"}}, 2}),
    corvane_test::CaseName{});

}  // namespace
}  // namespace corvane_test

// What a user sees of a package that fails: a box in Japanese whose letters
// are drawn (no empty boxes for a missing font), and a page of ours in place
// of an entry page that is not in the package. The screenshots stay for
// looking at.

#include <filesystem>
#include <string>

#include "tests/common/zip_writer.h"
#include "tests/desktop/desktop_fixture.h"

namespace corvane_test {
namespace {

namespace fs = std::filesystem;

class FailureViewTest : public DesktopTest {
 protected:
  void TearDown() override {
    if (!HasFatalFailure()) m_input.Clear();
  }

  // The message box of corvane on `package` with `env`, screenshot as
  // `name`, answered with Enter: the run ends with 0.
  std::optional<Screenshot> BoxOf(const fs::path& package, const std::map<std::string, std::string>& env,
                                  const std::string& name) {
    const auto [program, windows] = StartAndWait(package.string(), 2, env);
    EXPECT_EQ(windows.size(), 2u) << "expected the main window and one message box";
    const std::string box = MessageBoxOf(windows);
    if (box.empty()) return std::nullopt;
    std::optional<Screenshot> shot = WaitUntilPainted(box, name);
    SendKey(box, "Return");
    EXPECT_EQ(program->WaitForExit(kExitTimeout), 0);
    return shot;
  }

  TempDir m_input;
};

// The Japanese box drawn with the machine's fonts, against the same box
// drawn with them all but those that have Japanese letters, where each
// letter is an empty box with its code: the same pixels would mean that
// the machine has no font for them either.
TEST_F(FailureViewTest, AJapaneseBoxShowsItsLetters) {
  const fs::path package = m_input / "not-a-zip.mvk";
  WriteFileBytes(package, "this is not a ZIP archive\n");
  const std::map<std::string, std::string> japanese = {{"LANGUAGE", "ja"}, {"LANG", "ja_JP.UTF-8"}};
  const std::optional<Screenshot> shown = BoxOf(package, japanese, "japanese_box");
  ASSERT_TRUE(shown) << "see " << ScreenshotPath("japanese_box");

  // The machine's own configuration, less every font that has Japanese.
  const fs::path fonts = m_input / "no-japanese-fonts.conf";
  WriteFileBytes(fonts,
                 "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n<fontconfig>"
                 "<include>/etc/fonts/fonts.conf</include><selectfont><rejectfont><pattern>"
                 "<patelt name=\"lang\"><string>ja</string></patelt></pattern></rejectfont></selectfont>"
                 "</fontconfig>\n");
  std::map<std::string, std::string> withoutJapaneseFonts = japanese;
  withoutJapaneseFonts["FONTCONFIG_FILE"] = fonts.string();
  const std::optional<Screenshot> tofu = BoxOf(package, withoutJapaneseFonts, "japanese_box_without_font");
  ASSERT_TRUE(tofu) << "see " << ScreenshotPath("japanese_box_without_font");

  EXPECT_FALSE(shown->SamePixels(*tofu)) << "the Japanese letters are drawn as empty boxes: no font has them; see "
                                         << ScreenshotPath("japanese_box");
}

// An entry page that the package does not have: the window shows at the
// settings' size with a page that names it, and closes as usual.
TEST_F(FailureViewTest, AMissingEntryPageShowsAPageThatNamesIt) {
  // Without it the player's question would come first.
  if (!RuffleInstalled()) GTEST_SKIP() << "the Ruffle player is not installed beside corvane";
  ZipWriter zip;
  zip.Add("PXSettings.xml",
          "<?xml version=\"1.0\"?><PXSettings><FlashVersion>6</FlashVersion><Width>640</Width>"
          "<Height>360</Height><HtmlName>start.html</HtmlName></PXSettings>");
  zip.Add("index.html", "<p>not the entry page</p>");
  const fs::path package = m_input / "missing-page.mvk";
  zip.Build().WriteTo(package);
  const auto [program, windows] = StartAndWait(package.string());
  ASSERT_EQ(windows.size(), 1u);
  const std::optional<Screenshot> page = WaitUntilPainted(windows[0], "missing_entry_page");
  ASSERT_TRUE(page) << "the window stays blank; see " << ScreenshotPath("missing_entry_page");
  EXPECT_EQ(page->Width(), 640);
  EXPECT_EQ(page->Height(), 360);
  // Dark text on white, as the page of ours has it.
  EXPECT_GT(page->Count(Rgb{255, 255, 255}), 640u * 360u / 2);
  EXPECT_GT(page->Count(Rgb{0x22, 0x22, 0x22}, 40), 100u) << "see " << ScreenshotPath("missing_entry_page");
  ExpectEscapeClosesCleanly(windows[0], *program);
}

}  // namespace
}  // namespace corvane_test

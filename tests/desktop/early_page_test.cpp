// The real corvane shows a package's entry page while the package's large
// last entry is still being written: its writing is held (held_writes.cpp,
// preloaded) at its first write until the test lets it go. The page shows
// at the settings' size meanwhile, and the file is still empty; once it is
// let go the package is complete. Closing the window while it is held, and
// an entry that fails after the page has shown, end the run as before, with
// nothing left behind. The screenshots stay for looking at.

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "tests/common/zip_writer.h"
#include "tests/desktop/desktop_fixture.h"
#include "tests/desktop/page_fixtures.h"

namespace corvane_test {
namespace {

namespace fs = std::filesystem;

constexpr Rgb kPageColour{0x20, 0x50, 0xA0};
constexpr char kLargeName[] = "last.flv";
constexpr std::size_t kLargeSize = 24 << 20;

std::string Page() {
  return "<html><body style=\"margin:0;background:#2050a0;color:#fff\"><h1>early page</h1>"
         "<p>shown before the last entry is on disk</p></body></html>";
}

// Bytes that do not deflate much, the same on every run.
std::string LargeEntry() {
  std::string bytes(kLargeSize, '\0');
  std::uint32_t state = 7;
  for (char& byte : bytes) {
    state = state * 1664525u + 1013904223u;
    byte = static_cast<char>(state >> 24);
  }
  return bytes;
}

class EarlyPageTest : public DesktopTest {
 protected:
  void SetUp() override {
    DesktopTest::SetUp();
    if (IsSkipped()) return;
    if (!RuffleInstalled()) GTEST_SKIP() << "the Ruffle player is not installed beside corvane";
  }
  void TearDown() override {
    Release();
    m_input.Clear();
  }

  // corvane on `package` with the last entry's writing held.
  ShownProgram StartHeld(const fs::path& package) {
    std::map<std::string, std::string> env{{"LD_PRELOAD", HELD_WRITES_LIBRARY},
                                           {"CORVANE_TEST_HELD_FILE", std::string("/") + kLargeName},
                                           {"CORVANE_TEST_RELEASE", ReleaseFile().string()}};
    // A sanitizer build's run-time is not the first library then.
    const char* asan = std::getenv("ASAN_OPTIONS");
    env["ASAN_OPTIONS"] = std::string(asan != nullptr ? asan : "") + ":verify_asan_link_order=0";
    return StartAndWait(package.string(), 1, env);
  }
  fs::path ReleaseFile() const { return m_input / "release"; }
  void Release() { WriteFileBytes(ReleaseFile(), ""); }

  // The file of the large entry in the run's extraction directory; empty
  // when there is none.
  fs::path LargeFile() const {
    for (const std::string& name : m_temp.Entries()) {
      const fs::path file = m_temp.path() / name / kLargeName;
      if (fs::exists(file)) return file;
    }
    return {};
  }

  // Waits until `done` holds, for a while; whether it did.
  template <typename Done>
  static bool WaitFor(Done done) {
    const auto deadline = std::chrono::steady_clock::now() + kPaintTimeout;
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return true;
  }

  fs::path Package(bool damagedLast) {
    const fs::path package = m_input / "early.mvk";
    ZipWriter zip;
    zip.SetComment("Version2Encoding1");
    const PackageFile settings = Settings("index.html", kPageWidth, kPageHeight);
    zip.Add(settings.name, settings.bytes);
    zip.Add("index.html", Page());
    zip.Add("note.txt", "an entry between");
    ZipEntrySpec& large = zip.Add(kLargeName, LargeEntry(), kStored);
    if (damagedLast) {
      // Its data ends before its stated size: the entry fails at its end.
      large.local.uncompressedSize = large.central.uncompressedSize = kLargeSize + 100;
    }
    zip.Build().WriteTo(package);
    return package;
  }

  TempDir m_input;
};

TEST_F(EarlyPageTest, TheEntryPageShowsWhileTheLastEntryIsStillBeingWritten) {
  const auto [program, windows] = StartHeld(Package(false));
  ASSERT_EQ(windows.size(), 1u);
  const std::optional<Screenshot> page =
      WaitForPicture(windows[0], "early_page_before_the_last_entry",
                     [](const Screenshot& shot) { return shot.Pixel(5, 5) == kPageColour; });
  ASSERT_TRUE(page);
  EXPECT_EQ(ToText(page->Pixel(5, 5)), ToText(kPageColour))
      << "see " << ScreenshotPath("early_page_before_the_last_entry");
  const std::optional<WindowGeometry> geometry = GeometryOf(windows[0]);
  ASSERT_TRUE(geometry);
  EXPECT_EQ(geometry->width, kPageWidth);
  EXPECT_EQ(geometry->height, kPageHeight);
  // The rest of the package goes on once the page has completed.
  ASSERT_TRUE(WaitFor([&] { return !LargeFile().empty(); })) << "the last entry's file is not being written";
  EXPECT_EQ(fs::file_size(LargeFile()), 0u) << "its first write is held";

  Release();
  EXPECT_TRUE(WaitFor([&] { return !LargeFile().empty() && fs::file_size(LargeFile()) == kLargeSize; }));
  ExpectEscapeClosesCleanly(windows[0], *program);
}

// Closed while the last entry's first write is held: the window goes at
// once, and the run ends once that write has gone through (the extraction
// is stopped, then the directory deleted); nothing is left.
TEST_F(EarlyPageTest, ClosingWhileTheLastEntryIsWrittenLeavesNothing) {
  const auto [program, windows] = StartHeld(Package(false));
  ASSERT_EQ(windows.size(), 1u);
  ASSERT_TRUE(WaitForPicture(windows[0], "early_page_closed_while_written",
                             [](const Screenshot& shot) { return shot.Pixel(5, 5) == kPageColour; }));
  ASSERT_TRUE(WaitFor([&] { return !LargeFile().empty(); }));
  SendKey(windows[0], "Escape");
  Release();
  EXPECT_EQ(program->WaitForExit(kExitTimeout), 2);
  EXPECT_TRUE(m_temp.Entries().empty());
}

// The page has shown when the last entry fails: the message box comes over
// it, and the run ends with 0, its directory gone.
TEST_F(EarlyPageTest, AFailureAfterThePageHasShownIsReportedOverIt) {
  const auto [program, windows] = StartHeld(Package(true));
  ASSERT_EQ(windows.size(), 1u);
  ASSERT_TRUE(WaitForPicture(windows[0], "early_page_before_the_failure",
                             [](const Screenshot& shot) { return shot.Pixel(5, 5) == kPageColour; }));
  Release();
  const std::vector<std::string> shown = WaitForWindows(kWindowName, 2, kShowTimeout);
  ASSERT_EQ(shown.size(), 2u) << "no message box over the page";
  const std::string box = MessageBoxOf(shown);
  ASSERT_FALSE(box.empty());
  WaitUntilPainted(box, "early_page_failure_box");
  for (const std::string& window : shown) {
    if (window != box) Screenshot::Take(window, ScreenshotPath("early_page_under_the_failure_box"));
  }
  SendKey(box, "Return");
  EXPECT_EQ(program->WaitForExit(kExitTimeout), 0);
  EXPECT_TRUE(m_temp.Entries().empty());
}

}  // namespace
}  // namespace corvane_test

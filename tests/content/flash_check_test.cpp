/*
 * Checks content::CheckFlashPlugin against a simulated Flash control whose packed version the
 * tests set. The check passes when the signed upper 16 bits of that version are at least the
 * required major. Each call creates and releases its own control object, so a changed installation
 * counts from the next call on. The fixture holds a COM apartment open around each test.
 */
#include "content/flash_check.h"

#include <gtest/gtest.h>

#include <climits>

#include "platform/com/class_registry.h"
#include "platform/headless/headless_flash.h"

namespace {

using headless::MakeFlashVersion;

class FlashCheckTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(CoInitialize(nullptr), S_OK); }
  void TearDown() override {
    headless::UninstallFlash();
    EXPECT_EQ(headless::FlashObjectsAlive(), 0);  // every check released its object
    CoUninitialize();
  }
};

// In 0x80060000 the upper half is 0x8006, or 32774 unsigned; signed it is 32774 - 65536 = -32762,
// which fails against 0.
TEST_F(FlashCheckTest, ComparesTheSignedMajorVersion) {
  const struct {
    LONG installed;
    int required;
    bool passes;
  } cases[] = {
      {MakeFlashVersion(6, 0), 6, true},
      {MakeFlashVersion(6, 0xFFFF), 6, true},  // the minor version plays no part
      {MakeFlashVersion(7, 0), 6, true},
      {MakeFlashVersion(5, 0xFFFF), 6, false},
      {MakeFlashVersion(5, 0), 6, false},
      {MakeFlashVersion(32767, 0), 32767, true},
      {MakeFlashVersion(0, 0), 0, true},
      {MakeFlashVersion(0, 5), -5, true},
      {MakeFlashVersion(1, 0), INT_MIN, true},
      {static_cast<LONG>(0x80060000u), 0, false},  // top bit set: the major is -32762
      {static_cast<LONG>(0x80060000u), 6, false},
      {static_cast<LONG>(0x80060000u), -32762, true},
      {static_cast<LONG>(0xFFFF0000u), -1, true},
      {static_cast<LONG>(0xFFFF0000u), 0, false},
  };
  for (const auto& c : cases) {
    headless::InstallFlash(c.installed);
    EXPECT_EQ(content::CheckFlashPlugin(c.required), c.passes)
        << std::hex << c.installed << " vs " << std::dec << c.required;
  }
}

TEST_F(FlashCheckTest, MissingOrFailingControlIsNotInstalled) {
  EXPECT_FALSE(content::CheckFlashPlugin(6));
  // No major lies below INT_MIN, so false here comes from the absent control and not from the
  // comparison.
  EXPECT_FALSE(content::CheckFlashPlugin(INT_MIN));
  headless::InstallFailingFlash();
  const int before = headless::FlashObjectsCreated();
  EXPECT_FALSE(content::CheckFlashPlugin(INT_MIN));
  // The object was created, so the failure comes after creation.
  EXPECT_EQ(headless::FlashObjectsCreated(), before + 1);
}

TEST_F(FlashCheckTest, EachCheckAsksAFreshControl) {
  EXPECT_FALSE(content::CheckFlashPlugin(6));
  headless::InstallFlash(MakeFlashVersion(7, 0));  // installed between two checks
  const int before = headless::FlashObjectsCreated();
  EXPECT_TRUE(content::CheckFlashPlugin(6));
  EXPECT_TRUE(content::CheckFlashPlugin(7));
  EXPECT_EQ(headless::FlashObjectsCreated(), before + 2);
  headless::InstallFlash(MakeFlashVersion(5, 0));
  EXPECT_FALSE(content::CheckFlashPlugin(6));
  headless::UninstallFlash();
  EXPECT_FALSE(content::CheckFlashPlugin(6));
}

TEST_F(FlashCheckTest, NeedsAnApartment) {
  headless::InstallFlash(MakeFlashVersion(9, 0));
  // Closes the apartment that SetUp opened; it has to be opened again below, because TearDown
  // closes it once more.
  CoUninitialize();
  EXPECT_FALSE(content::CheckFlashPlugin(6));
  ASSERT_EQ(CoInitialize(nullptr), S_OK);
  EXPECT_TRUE(content::CheckFlashPlugin(6));
}

}  // namespace

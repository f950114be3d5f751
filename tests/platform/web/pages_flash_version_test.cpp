// The Flash version that pages are told of: 29 for content of any version
// up to it, the player's own for content that needs more.

#include "platform/web/pages_flash_version.h"

#include <gtest/gtest.h>

namespace {

TEST(PagesFlashVersion, TwentyNineUnlessTheContentNeedsMore) {
  struct Case {
    int player;
    int content;
    int told;
  };
  const Case cases[] = {
      {32, 0, 29},  {32, 6, 29},  {32, 9, 29},  {32, 10, 29},
      {32, 29, 29}, {32, 30, 32}, {32, 32, 32}, {32, 33, 32},  // the check refuses it before any page
      {10, 6, 10},                                             // a player older than 29 is told as it is
  };
  for (const Case& c : cases) EXPECT_EQ(web::PagesFlashMajor(c.player, c.content), c.told) << c.content;
}

}  // namespace

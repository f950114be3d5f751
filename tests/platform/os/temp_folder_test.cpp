#include "platform/os/temp_folder.h"

#include <gtest/gtest.h>

#include "tests/common/scoped_env.h"

namespace {

TEST(TempFolderPath, TakesTmpdirAsItIs) {
  struct Case { const char* tmpdir; std::wstring expected; };
  const Case cases[] = {
      {nullptr, L"/tmp/"},
      {"", L"/tmp/"},
      {"/var/tmp", L"/var/tmp/"},
      {"/var/tmp/", L"/var/tmp/"},
      {"/does/not/exist", L"/does/not/exist/"},
      {"relative", L"relative/"},
      {"/tmp/caf\xC3\xA9", L"/tmp/caf\u00E9/"},
  };
  for (const auto& c : cases) {
    corvane_test::ScopedEnv tmpdir("TMPDIR", c.tmpdir);
    EXPECT_EQ(os::TempFolderPath(), c.expected) << (c.tmpdir ? c.tmpdir : "(unset)");
  }
}

}  // namespace

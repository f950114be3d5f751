/*
 * Checks that the temporary folder is worked out from TMPDIR at each call, as an absolute path
 * ending in exactly one slash, with /tmp/ when the variable is unset or empty.
 */
#include "platform/os/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/os/text.h"
#include "tests/common/scoped_env.h"

namespace {

TEST(TempFolderPath, TakesAnAbsoluteTmpdirAsItIs) {
  struct Case {
    const char* tmpdir;
    std::wstring expected;
  };
  // A folder that does not exist is still taken, and the UTF-8 bytes C3 A9 come back as U+00E9.
  const Case cases[] = {
      {nullptr, L"/tmp/"},
      {"", L"/tmp/"},
      {"/var/tmp", L"/var/tmp/"},
      {"/var/tmp/", L"/var/tmp/"},
      {"/does/not/exist", L"/does/not/exist/"},
      {"/tmp/caf\xC3\xA9", L"/tmp/caf\u00E9/"},
  };
  for (const auto& c : cases) {
    corvane_test::ScopedEnv tmpdir("TMPDIR", c.tmpdir);
    EXPECT_EQ(os::TempFolderPath(), c.expected) << (c.tmpdir ? c.tmpdir : "(unset)");
  }
}

// A relative TMPDIR would give the extraction directory a relative path,
// which the web view cannot make a location of.
TEST(TempFolderPath, JoinsARelativeTmpdirToTheWorkingDirectory) {
  const std::wstring here = os::FromNativeName(std::filesystem::current_path().string());
  struct Case {
    const char* tmpdir;
    std::wstring expected;
  };
  // Joining is plain text: from /w, "../up" gives /w/../up/, with the dots left in.
  const Case cases[] = {
      {"reltmp", here + L"/reltmp/"},
      {"reltmp/", here + L"/reltmp/"},
      {"./a/b", here + L"/./a/b/"},
      {"../up", here + L"/../up/"},
  };
  for (const auto& c : cases) {
    corvane_test::ScopedEnv tmpdir("TMPDIR", c.tmpdir);
    EXPECT_EQ(os::TempFolderPath(), c.expected) << c.tmpdir;
  }
}

}  // namespace

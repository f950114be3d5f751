#include "support/temp_directory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "platform/os/text.h"
#include "tests/common/scoped_env.h"
#include "tests/common/temp_dir.h"

namespace {

using qk_std::TempDirectoryNamer;
using qk_std::TempNameGenerator;
using qk_std::TempNameInputs;

TEST(TempNameGenerator, DrawsTheRunTimeLibrarySequence) {
  struct Case {
    std::uint32_t seed;
    std::vector<int> values;
  };
  const Case cases[] = {
      {1, {41, 18467, 6334, 26500, 19169}},
      {0, {38}},
      {20057, {0}},
      {30091, {32767}},
      {0xFFFFFFFFu, {35}},  // the state wraps modulo 2^32
  };
  for (const auto& c : cases) {
    TempNameGenerator generator(c.seed);
    for (int value : c.values) EXPECT_EQ(generator.Draw(), value) << c.seed;
  }
}

// Paths of these tables are written with '/'; the system's own separator
// stands for it.
std::wstring Native(std::wstring path) {
  for (wchar_t& c : path) {
    if (c == L'/') c = os::kPathSeparator;
  }
  return path;
}

TEST(TempDirectoryNamer, BuildsTheNameFromTheInputs) {
  struct Case {
    TempNameInputs inputs;
    std::wstring expected;
  };
  const Case cases[] = {
      {{L"/tmp/", {2024, 3, 7, 9, 5, 2}, 20057}, L"/tmp/ZQ202403070905020"},  // value 0: one digit
      {{L"/var/tmp", {1999, 12, 31, 23, 59, 59}, 30091}, L"/var/tmp/ZQ1999123123595932767"},
      {{L"/tmp/", {2024, 1, 1, 0, 0, 0}, 1}, L"/tmp/ZQ2024010100000041"},
      {{L"rel", {2030, 10, 10, 10, 10, 10}, 0}, L"rel/ZQ2030101010101038"},
      {{L"", {2024, 3, 7, 9, 5, 2}, 1}, L"ZQ2024030709050241"},
  };
  for (auto c : cases) {
    c.inputs.strTempFolder = Native(c.inputs.strTempFolder);
    TempDirectoryNamer namer(c.inputs);
    const std::wstring path = namer.Next();
    EXPECT_EQ(path, Native(c.expected));
    const std::wstring last = path.substr(path.rfind(os::kPathSeparator) + 1);
    EXPECT_GE(last.size(), 17u);
    EXPECT_LE(last.size(), 21u);
  }
}

TEST(TempDirectoryNamer, NextNameDrawsAgainWithoutReseeding) {
  TempDirectoryNamer namer({Native(L"/tmp/"), {2024, 3, 7, 9, 5, 2}, 1});
  EXPECT_EQ(namer.Next(), Native(L"/tmp/ZQ2024030709050241"));
  EXPECT_EQ(namer.Next(), Native(L"/tmp/ZQ2024030709050218467"));
  EXPECT_EQ(namer.Next(), Native(L"/tmp/ZQ202403070905026334"));
}

// Every number from 0 to 32767 comes once, each name different, until the
// namer is exhausted.
TEST(TempDirectoryNamer, DrawsEveryNumberOnceThenIsExhausted) {
  TempDirectoryNamer namer({L"", {2024, 3, 7, 9, 5, 2}, 1});
  std::set<std::wstring> names;
  // The loop ends only through Exhausted, so the namer has to notice that all of its numbers are
  // used.
  while (!namer.Exhausted()) {
    const std::wstring name = namer.Next();
    EXPECT_TRUE(names.insert(name).second) << "drawn twice: " << os::ToUtf8(name);
  }
  // 32768 different names, with both ends of the range among them, mean that no number was left
  // out.
  ASSERT_EQ(names.size(), 32768u);
  EXPECT_EQ(names.count(L"ZQ202403070905020"), 1u);
  EXPECT_EQ(names.count(L"ZQ2024030709050232767"), 1u);
}

TEST(MakeTempDirectoryName, IsAFunctionOfTheCurrentSecond) {
  corvane_test::TempDir dir;
  corvane_test::ScopedEnv tmpdir(corvane_test::kTempFolderVariable, dir.path().string().c_str());
  // A second may turn between the readings; try again until it does not.
  for (int attempt = 0; attempt < 5; ++attempt) {
    const TempNameInputs before = qk_std::ReadTempNameInputs();
    const std::wstring first = qk_std::MakeTempDirectoryName(false);
    const std::wstring second = qk_std::MakeTempDirectoryName(false);
    const TempNameInputs after = qk_std::ReadTempNameInputs();
    if (before.time != after.time || before.nSeed != after.nSeed) continue;
    EXPECT_EQ(first, second);
    EXPECT_EQ(first, TempDirectoryNamer(before).Next());
    EXPECT_EQ(first.rfind(os::FromPath(dir.path()) + os::kPathSeparator + L"ZQ", 0), 0u);
    EXPECT_NE(first.back(), os::kPathSeparator);
    EXPECT_TRUE(dir.Entries().empty()) << "create false must create nothing";
    return;
  }
  FAIL() << "the clock never stood still for two readings";
}

TEST(MakeTempDirectoryName, CreatesTheDirectoryWhenAsked) {
  corvane_test::TempDir dir;
  corvane_test::ScopedEnv tmpdir(corvane_test::kTempFolderVariable, dir.path().string().c_str());
  const std::filesystem::path made = os::ToPath(qk_std::MakeTempDirectoryName(true));
  const std::filesystem::file_status status = std::filesystem::symlink_status(made);
  EXPECT_TRUE(std::filesystem::is_directory(status));
  // The user's alone: on Linux by its mode; on Windows by the folder it is
  // made in, whose security it takes.
  if (corvane_test::kPosix) {
    EXPECT_EQ(status.permissions(), std::filesystem::perms::owner_all);
  }
  std::filesystem::remove(made);
}

}  // namespace

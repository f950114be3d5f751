#include "support/path_helpers.h"

#include <gtest/gtest.h>

namespace {

using qk_std::GetPathDirectory;
using qk_std::GetPathDriveLetter;
using qk_std::GetPathFileName;
using qk_std::GetPathFileTitle;

struct PathCase {
  std::wstring path;
  std::wstring directory;
  std::wstring fileName;
  std::wstring fileTitle;
};

TEST(PathHelpers, TakeThePathApart) {
  // The directory loses its closing separator unless it is a root: "C:\a" gives "C:\", but
  // "/tmp/x" gives "/tmp". A root is its own directory and its own name. After a closing separator
  // the last component counts as the name and keeps the separator. The title ends before the last
  // dot, so "file.tar.gz" gives "file.tar", but a dot followed by a blank or a separator later in
  // the name starts no extension: "v1.0 final" stays whole.
  const PathCase cases[] = {
      {L"C:\\a\\b.txt", L"C:\\a", L"b.txt", L"b"},
      {L"C:\\a", L"C:\\", L"a", L"a"},
      {L"C:\\", L"C:\\", L"C:\\", L"C:\\"},
      {L"C:a.txt", L"C:", L"a.txt", L"a"},
      {L"C:", L"C:", L"C:", L"C:"},
      {L"\\a", L"\\", L"a", L"a"},
      {L"\\", L"\\", L"\\", L"\\"},
      {L"\\\\server\\share", L"\\\\server", L"share", L"share"},
      {L"/tmp/x", L"/tmp", L"x", L"x"},
      {L"/x", L"/", L"x", L"x"},
      {L"/", L"/", L"/", L"/"},
      {L"//", L"//", L"//", L"//"},
      {L"/tmp/ZQ1MB/", L"/tmp/ZQ1MB", L"ZQ1MB/", L"ZQ1MB/"},
      {L"docs\\img\\", L"docs\\img", L"img\\", L"img\\"},
      {L"docs/img/logo.png", L"docs/img", L"logo.png", L"logo"},
      {L"mixed\\dir/file.tar.gz", L"mixed\\dir", L"file.tar.gz", L"file.tar"},
      {L"a\\\\b", L"a\\", L"b", L"b"},
      {L"name", L"", L"name", L"name"},
      {L"", L"", L"", L""},
      {L"..", L"", L"..", L"."},
      {L"a/..", L"a", L"..", L"."},
      {L"x/./", L"x/.", L"./", L"./"},
      {L".hidden", L"", L".hidden", L""},
      {L"read me.txt", L"", L"read me.txt", L"read me"},
      {L"v1.0 final", L"", L"v1.0 final", L"v1.0 final"},
      {L"dir.d/file", L"dir.d", L"file", L"file"},
      {L"/tmp/a:b", L"/tmp", L"a:b", L"a:b"},  // a colon inside a name is a character
      {L"caf\u00E9/\u65E5\u672C.html", L"caf\u00E9", L"\u65E5\u672C.html", L"\u65E5\u672C"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.path));
    EXPECT_EQ(GetPathDirectory(c.path), c.directory);
    EXPECT_EQ(GetPathFileName(c.path), c.fileName);
    EXPECT_EQ(GetPathFileTitle(c.path), c.fileTitle);
  }
}

TEST(PathHelpers, LongPathsAreNotCut) {
  const std::wstring dir = L"/" + std::wstring(400, L'd');
  const std::wstring name = std::wstring(300, L'n') + L".txt";
  // The whole path has 706 characters, well beyond the 260 of the Windows MAX_PATH, and each part
  // must come back complete.
  EXPECT_EQ(GetPathDirectory(dir + L"/" + name), dir);
  EXPECT_EQ(GetPathFileName(dir + L"/" + name), name);
  EXPECT_EQ(GetPathFileTitle(dir + L"/" + name), std::wstring(300, L'n'));
}

TEST(PathHelpers, ClimbingReachesAFixedPoint) {
  // Creating a directory path level by level stops when the parent is the
  // path itself; every path must get there.
  const std::wstring paths[] = {L"/tmp/a/b/c/", L"C:\\x\\y", L"rel/a/b", L"\\\\srv\\s\\d", L"///a"};
  for (const auto& start : paths) {
    std::wstring path = start;
    int steps = 0;
    // The step limit makes a path that never settles fail the test instead of looping for ever.
    // "/tmp/a/b/c/" needs five steps: it first loses its closing slash, then passes "/tmp/a/b",
    // "/tmp/a" and "/tmp" and ends at "/". A relative path ends at the empty string.
    while (GetPathDirectory(path) != path && steps < 20) {
      path = GetPathDirectory(path);
      ++steps;
    }
    EXPECT_LT(steps, 20) << testing::PrintToString(start);
  }
}

TEST(PathHelpers, DriveLetter) {
  struct Case {
    const wchar_t* path;
    const wchar_t* letter;
  };
  const Case cases[] = {
      {L"C:\\x", L"C"},     {L"c:\\x", L"C"},     {L"a:", L"A"},   {L"z:file", L"Z"}, {L"\\\\?\\d:\\x", L"D"},
      {L"/tmp/x", L""},     {L"\\\\srv\\s", L""}, {L"1:\\x", L""}, {L"C", L""},       {L"", L""},
      {L"\u00E9:\\x", L""}, {L"x/C:", L""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(GetPathDriveLetter(c.path), c.letter) << testing::PrintToString(std::wstring(c.path));
}

}  // namespace

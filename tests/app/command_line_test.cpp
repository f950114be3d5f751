// The command-line tail of a Windows program, from the whole command line
// as the system gives it.

#include "app/command_line.h"

#include <gtest/gtest.h>

#include "platform/os/text.h"

namespace {

struct TailCase {
  const wchar_t* line;
  const wchar_t* tail;
};

TEST(CommandLineTail, IsTheWholeLineAfterTheProgramsNameAndItsBlanks) {
  const TailCase cases[] = {
      {L"corvane.exe C:\\Courses\\my course.mvk", L"C:\\Courses\\my course.mvk"},
      // Quotation marks around the path, blanks after it and a second
      // argument all stay.
      {L"\"C:\\Program Files\\Corvane\\corvane.exe\" \"C:\\x.mvk\"", L"\"C:\\x.mvk\""},
      {L"corvane.exe \t  pkg.mvk  ", L"pkg.mvk  "},
      {L"corvane.exe a.mvk -x", L"a.mvk -x"},
      // A quoted name ends at its closing mark, blank or not; one without a
      // closing mark swallows the line.
      {L"\"corvane\"x.mvk", L"x.mvk"},
      {L"\"C:\\no closing mark x.mvk", L""},
      // Every character from U+0001 to U+0020 ends an unquoted name and is
      // skipped after it.
      {L"corvane\x01\x02\x1Fpkg.mvk", L"pkg.mvk"},
      {L"corvane.exe", L""},
      {L"corvane.exe   ", L""},
      {L"", L""},
  };
  for (const TailCase& c : cases)
    EXPECT_EQ(app::CommandLineTail(std::wstring_view(c.line)), c.tail) << os::ToUtf8(c.line);
}

TEST(CommandLineTail, FromArgumentsJoinsThemWithOneBlank) {
  EXPECT_EQ(app::CommandLineTail(std::vector<std::wstring>{L" \tmy", L"", L"package.mvk "}), L"my  package.mvk ");
  EXPECT_EQ(app::CommandLineTail(std::vector<std::wstring>{}), L"");
}

}  // namespace

/*
 * Pins down when two file names count as one, using a table of pairs and a few direct checks.
 * Three functions are held to the same rule: StoredFileName cuts the end of a name, FileNameKey
 * gives the upper case of what is left, and IsSameFileName answers for a pair. The tests share no
 * state and touch no disk, so a new case is just another row.
 */
#include "platform/os/name_case.h"

#include <gtest/gtest.h>

namespace {

struct NamePair {
  const wchar_t* a;
  const wchar_t* b;
  bool same;
  // Printed when the row fails, since the names themselves may be unreadable in a log.
  const char* why;
};

// Pairs of names and whether a Windows file system takes them for one file.
const NamePair kPairs[] = {
    // ASCII
    {L"Index.HTML", L"index.html", true, "ASCII letters"},
    {L"PXSettings.xml", L"pxsettings.XML", true, "the settings document in another case"},
    {L"a.txt", L"b.txt", false, "different letters"},
    {L"logo_1.gif", L"LOGO_1.GIF", true, "digits and punctuation stay"},
    {L"[a]", L"{a}", false, "brackets are no case pair"},
    {L"azure.zip", L"AZURE.ZIP", true, "the first and the last letter"},
    {L"`", L"@", false, "the character before a is not the one before A"},
    {L"{", L"[", false, "the character after z is not the one after Z"},
    // Latin-1
    {L"caf\u00E9.txt", L"CAF\u00C9.TXT", true, "e acute"},
    {L"\u00E0\u00F1\u00F6\u00FE", L"\u00C0\u00D1\u00D6\u00DE", true, "Latin-1 letters"},
    {L"\u00FF", L"\u0178", true, "y diaeresis and its capital outside Latin-1"},
    {L"\u00F7", L"\u00D7", false, "division and multiplication signs"},
    {L"\u00B5", L"\u039C", false, "micro sign is not Greek mu"},
    {L"\u00B5", L"\u03BC", false, "micro sign is not small mu"},
    // Greek
    {L"\u03C3\u03BF\u03C6\u03AF\u03B1", L"\u03A3\u039F\u03A6\u038A\u0391", true, "Greek with tonos"},
    {L"\u03C2", L"\u03A3", true, "final sigma is sigma"},
    {L"\u03C2", L"\u03C3", true, "final and medial sigma"},
    {L"\u03D0", L"\u03B2", false, "beta symbol is not beta"},
    // Cyrillic
    {L"\u0444\u0430\u0439\u043B", L"\u0424\u0410\u0419\u041B", true, "Cyrillic"},
    {L"\u0451\u0436", L"\u0401\u0416", true, "io and zhe"},
    {L"\u0456", L"\u0406", true, "Ukrainian i"},
    // German sharp s
    {L"stra\u00DFe", L"STRASSE", false, "sharp s never becomes SS"},
    {L"stra\u00DFe", L"strasse", false, "sharp s is not ss"},
    {L"\u00DF", L"\u1E9E", false, "sharp s and capital sharp s stay apart"},
    {L"STRA\u00DFE", L"stra\u00DFe", true, "the other letters around it fold"},
    // Trailing dots and blanks
    {L"page.html.", L"page.html", true, "a trailing dot"},
    {L"page.html. . ", L"PAGE.HTML", true, "trailing dots and blanks"},
    {L"page.html", L" page.html", false, "a leading blank counts"},
    {L".htaccess", L"htaccess", false, "a leading dot counts"},
    {L"a.b", L"a b", false, "inner dots and blanks count"},
    {L"name\t", L"name", false, "only blanks, not tabs"},
    // Names that only look alike
    {L"dotless\u0131", L"DOTLESSI", false, "dotless i is not I"},
    {L"\u0130", L"i", false, "capital I with dot is not i"},
    {L"\u017Fun", L"SUN", false, "long s is not S"},
    {L"\u212A", L"K", false, "Kelvin sign is not K"},
    {L"\u212A", L"k", false, "Kelvin sign is not k"},
    {L"\u0430", L"a", false, "Cyrillic a is not Latin a"},
    {L"\u0410", L"A", false, "Cyrillic A is not Latin A"},
    {L"\u03BF", L"o", false, "Greek omicron is not o"},
    {L"\uFF41", L"\uFF21", true, "full-width letters are a case pair"},
    {L"\uFF41", L"A", false, "full-width a is not A"},
    {L"caf\u00E9", L"cafe\u0301", false, "composed and decomposed accents"},
    {L"\u01C5", L"\u01C4", false, "title-case digraph is not its capital"},
    {L"\U00010428", L"\U00010400", false, "nothing beyond U+FFFF folds"},
    {L"\u65E5\u672C", L"\u65E5\u672C", true, "the same text"},
};

TEST(FileNameRule, PairsAreTheSameExactlyAsOnWindows) {
  for (const NamePair& pair : kPairs) {
    EXPECT_EQ(os::IsSameFileName(pair.a, pair.b), pair.same) << pair.why;
    // The relation has to be symmetric, so a rule that folds only one of its arguments fails here.
    EXPECT_EQ(os::IsSameFileName(pair.b, pair.a), pair.same) << pair.why << " (reversed)";
  }
}

TEST(FileNameRule, StoredNameDropsOnlyTrailingDotsAndBlanks) {
  struct Case {
    const wchar_t* name;
    const wchar_t* stored;
  };
  // Dots and blanks go in any mixture from the end: "a . ." loses a dot, a blank, a dot and a
  // blank, leaving "a". A name of nothing else ends up empty. The ideographic space U+3000 is not
  // a blank in this sense and stays.
  const Case cases[] = {
      {L"page.html.", L"page.html"},
      {L"a . .", L"a"},
      {L"...", L""},
      {L" ", L""},
      {L".a", L".a"},
      {L"a.b", L"a.b"},
      {L" a", L" a"},
      {L"a\u3000", L"a\u3000"},
  };
  for (const Case& c : cases) EXPECT_EQ(os::StoredFileName(c.name), c.stored) << testing::PrintToString(c.name);
}

// The key does not depend on the process's locale: the viewer runs in "C".
TEST(FileNameRule, KeyIsTheUpperCaseOfTheStoredName) {
  // The final blank goes first, which bares the dot before it; the inner dot stays and U+00E9
  // becomes U+00C9.
  EXPECT_EQ(os::FileNameKey(L"caf\u00E9.html. "), L"CAF\u00C9.HTML");
  // Two different letters give the same key, so a key serves for comparing and the name cannot be
  // recovered from it.
  EXPECT_EQ(os::FileNameKey(L"\u03C3\u03C2"), L"\u03A3\u03A3");
}

}  // namespace

/*
 * Runs the look-up of a file by name, and the choice of a name to write under, against real
 * folders made for each case. FindFileInFolder is asked once per folder and must return the
 * spelling on disk or nothing. FolderNames keeps state instead: Use puts it on a folder, and each
 * NameFor after that depends on what was asked, written or removed before. The order of the steps
 * in a row is therefore part of the case.
 */
#include "platform/os/name_lookup.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "platform/os/text.h"
#include "tests/common/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using corvane_test::TempDir;
using corvane_test::WriteFileBytes;

// What the folder holds for each row, written before the look-up.
enum class Item { kFile, kDirectory, kLinkToFile, kLinkOutside, kPipe };

struct Holding {
  // Taken as raw bytes for the path, so a row can hold a name that is not valid UTF-8.
  std::string name;
  Item item;
};

struct LookupCase {
  const char* why;
  std::vector<Holding> folder;
  std::string requested;
  // The spelling on disk, not the one requested; nullopt when nothing may be opened.
  std::optional<std::string> found;
};

// An exact match settles the matter even when it is no regular file: the directory "img" hides the
// file "IMG". Without an exact match, exactly one regular file must fit by the rule. "Logo.gif"
// beside a directory "logo.GIF" is found, but beside a file "logo.gif" it is ambiguous and gives
// nothing. Rows with two such spellings need a file system that tells letter case apart.
const LookupCase kCases[] = {
    {"the exact name", {{"index.html", Item::kFile}}, "index.html", "index.html"},
    {"another letter case", {{"index.html", Item::kFile}}, "Index.HTML", "index.html"},
    {"the settings document", {{"pxsettings.xml", Item::kFile}}, "PXSettings.xml", "pxsettings.xml"},
    {"a trailing dot on the request", {{"page.html", Item::kFile}}, "page.html.", "page.html"},
    {"a trailing dot on the file", {{"page.html.", Item::kFile}}, "page.html", "page.html."},
    {"Latin-1 in UTF-8", {{"caf\xC3\xA9.gif", Item::kFile}}, "CAF\xC3\x89.GIF", "caf\xC3\xA9.gif"},
    {"exact wins over the rule", {{"Logo.gif", Item::kFile}, {"logo.gif", Item::kFile}}, "logo.gif", "logo.gif"},
    {"several by the rule, none exact",
     {{"Logo.gif", Item::kFile}, {"logo.gif", Item::kFile}},
     "LOGO.GIF",
     std::nullopt},
    {"one file and one directory by the rule",
     {{"Logo.gif", Item::kFile}, {"logo.GIF", Item::kDirectory}},
     "LOGO.GIF",
     "Logo.gif"},
    {"nothing of that name", {{"index.html", Item::kFile}}, "other.html", std::nullopt},
    {"sharp s is not ss",
     {{"stra\xC3\x9F"
       "e.html",
       Item::kFile}},
     "strasse.html",
     std::nullopt},
    {"bytes that are not UTF-8", {{"caf\xE9.gif", Item::kFile}}, "caf\xE9.gif", "caf\xE9.gif"},
    {"other bytes that are not UTF-8", {{"caf\xE9.gif", Item::kFile}}, "caf\xE8.gif", std::nullopt},
    {"bytes not UTF-8 beside letters in another case", {{"caf\xE9.gif", Item::kFile}}, "CAF\xE9.GIF", "caf\xE9.gif"},
    {"the exact name is a directory", {{"img", Item::kDirectory}, {"IMG", Item::kFile}}, "img", std::nullopt},
    {"a directory by the rule", {{"Docs", Item::kDirectory}}, "docs", std::nullopt},
    {"the exact name is a link",
     {{"page.html", Item::kLinkToFile}, {"target.html", Item::kFile}},
     "page.html",
     std::nullopt},
    {"a link by the rule", {{"Page.html", Item::kLinkToFile}, {"target.html", Item::kFile}}, "page.html", std::nullopt},
    {"a link out of the folder", {{"passwd", Item::kLinkOutside}}, "PASSWD", std::nullopt},
    {"a pipe", {{"pipe", Item::kPipe}}, "Pipe", std::nullopt},
    {"the parent", {{"index.html", Item::kFile}}, "..", std::nullopt},
    {"the folder itself", {{"index.html", Item::kFile}}, ".", std::nullopt},
    {"nothing", {{"index.html", Item::kFile}}, "", std::nullopt},
    {"only dots", {{"...", Item::kFile}}, "...", std::nullopt},
    {"a path below", {{"index.html", Item::kFile}}, "sub/index.html", std::nullopt},
    {"a path above", {{"index.html", Item::kFile}}, "../index.html", std::nullopt},
    {"a NUL inside", {{"index.html", Item::kFile}}, std::string("index.html\0x", 12), std::nullopt},
};

// Returns void because ASSERT_EQ needs that. A failed assertion leaves only this function, and the
// caller goes on with the next holding.
void Make(const fs::path& folder, const Holding& holding) {
  const fs::path path = folder / holding.name;
  switch (holding.item) {
    case Item::kFile:
      WriteFileBytes(path, "file");
      break;
    case Item::kDirectory:
      fs::create_directory(path);
      break;
    case Item::kLinkToFile:
      // The target is relative to the link's own folder. Rows with this item also hold
      // target.html, so the link is refused for being a link and not for dangling.
      fs::create_symlink("target.html", path);
      break;
    case Item::kLinkOutside:
      fs::create_symlink("/etc/passwd", path);
      break;
    case Item::kPipe:
      // Opening a pipe for reading normally blocks until a writer comes, so a look-up that tried
      // it would hang the test here.
      ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
      break;
  }
}

// A folder "folder" in `dir` holding `holdings`.
fs::path MakeFolder(const TempDir& dir, const std::vector<Holding>& holdings) {
  const fs::path folder = dir / "folder";
  fs::create_directory(folder);
  for (const Holding& holding : holdings) Make(folder, holding);
  return folder;
}

TEST(FindFileInFolder, FindsWhatWindowsWouldOpen) {
  for (const LookupCase& c : kCases) {
    TempDir dir;
    const fs::path folder = MakeFolder(dir, c.folder);
    EXPECT_EQ(os::FindFileInFolder(folder.string(), c.requested), c.found) << c.why;
    // The same answer is due whether or not the folder's path already ends in a separator.
    EXPECT_EQ(os::FindFileInFolder(folder.string() + "/", c.requested), c.found) << c.why << " (folder with '/')";
    dir.Clear();
  }
}

TEST(FindFileInFolder, NoFolderFindsNothing) {
  TempDir dir;
  EXPECT_EQ(os::FindFileInFolder((dir / "missing").string(), "index.html"), std::nullopt);
  WriteFileBytes(dir / "file", "x");
  // A regular file given as the folder finds nothing, even when asked for its own name.
  EXPECT_EQ(os::FindFileInFolder((dir / "file").string(), "file"), std::nullopt);
  dir.Clear();
}

// FolderNames as the extraction uses it: each name asked for is written
// under the answer. Between the asks, other programs of the user may add
// or remove files in the folder.
struct NameStep {
  enum Kind { kAsk, kOutsideWrites, kOutsideRemoves } kind;
  std::string name;
  // The spelling NameFor must return, which is also the name the test then writes to.
  std::string answer;  // for kAsk
};

struct NamesCase {
  const char* why;
  std::vector<Holding> folder;  // before Use
  std::vector<NameStep> steps;
};

NameStep Ask(std::string name, std::string answer) { return {NameStep::kAsk, std::move(name), std::move(answer)}; }
NameStep OutsideWrites(std::string name) { return {NameStep::kOutsideWrites, std::move(name), {}}; }
NameStep OutsideRemoves(std::string name) { return {NameStep::kOutsideRemoves, std::move(name), {}}; }

// Answers follow the disk as it is at each ask, not only the listing made by Use. Once a.txt is
// removed, asking for A.TXT returns A.TXT, and that spelling then answers a.TXT as well. A file
// written from outside after the listing also counts: logo.gif is answered by its exact name
// although Logo.gif was listed first.
const NamesCase kNamesCases[] = {
    {"a new name is its own", {}, {Ask("a.txt", "a.txt"), Ask("b.txt", "b.txt")}},
    {"another letter case takes the name written", {}, {Ask("a.txt", "a.txt"), Ask("A.TXT", "a.txt")}},
    {"a name that was there before", {{"Index.HTML", Item::kFile}}, {Ask("index.html", "Index.HTML")}},
    {"a trailing dot", {{"page.html", Item::kFile}}, {Ask("page.html.", "page.html")}},
    {"a directory by the rule decides", {{"Docs", Item::kDirectory}}, {Ask("DOCS", "Docs")}},
    {"a name whose file is gone is free",
     {},
     {Ask("a.txt", "a.txt"), OutsideRemoves("a.txt"), Ask("A.TXT", "A.TXT"), Ask("a.TXT", "A.TXT")}},
    {"a spelling whose file is gone is never answered again",
     {},
     {Ask("a.txt", "a.txt"), Ask("A.txt", "a.txt"), OutsideRemoves("a.txt"), Ask("A.TXT", "A.TXT"),
      Ask("a.txt", "A.TXT"), Ask("A.txt", "A.TXT")}},
    {"a name listed at the start and gone",
     {{"Logo.gif", Item::kFile}},
     {OutsideRemoves("Logo.gif"), Ask("logo.gif", "logo.gif"), Ask("LOGO.GIF", "logo.gif")}},
    {"the exact name, written by another program after the listing, wins",
     {{"Logo.gif", Item::kFile}},
     {Ask("LOGO.GIF", "Logo.gif"), OutsideWrites("logo.gif"), Ask("logo.gif", "logo.gif")}},
};

TEST(FolderNames, NamesAFileAsWindowsWouldHaveStoredIt) {
  for (const NamesCase& c : kNamesCases) {
    TempDir dir;
    const fs::path folder = MakeFolder(dir, c.folder);
    os::FolderNames names;
    // Must come after the folder is filled, as some rows rely on names that were there at the
    // start.
    names.Use(os::FromNativeName(folder.string()));
    for (const NameStep& step : c.steps) {
      switch (step.kind) {
        case NameStep::kAsk: {
          const std::string answer = os::ToNativeName(names.NameFor(os::FromNativeName(step.name)));
          EXPECT_EQ(answer, step.answer) << c.why << ": asked for " << step.name;
          // The answer has to exist on disk before the next step, or its name would count as free
          // again. A directory such as "Docs" is already there and cannot be written as a file.
          if (!fs::is_directory(folder / answer)) WriteFileBytes(folder / answer, "written");
          break;
        }
        case NameStep::kOutsideWrites:
          WriteFileBytes(folder / step.name, "another program's");
          break;
        case NameStep::kOutsideRemoves:
          fs::remove(folder / step.name);
          break;
      }
    }
    dir.Clear();
  }
}

// One object over two folders, as a tool extracting into one after the
// other: the second folder's names are its own.
TEST(FolderNames, UsesTheNamesOfTheFolderItIsOn) {
  TempDir dir;
  fs::create_directory(dir / "first");
  fs::create_directory(dir / "second");
  WriteFileBytes(dir / "second" / "A.TXT", "there");
  os::FolderNames names;
  names.Use(os::FromNativeName((dir / "first").string()));
  EXPECT_EQ(names.NameFor(L"a.txt"), L"a.txt");
  // Gives the first folder a file to be found by when the object returns to it below.
  WriteFileBytes(dir / "first" / "a.txt", "written");
  names.Use(os::FromNativeName((dir / "second").string()));
  // The capitals can only come from the file in the second folder; a remembered answer from the
  // first would be a.txt.
  EXPECT_EQ(names.NameFor(L"a.txt"), L"A.TXT");
  // And back on the first, which is listed again.
  names.Use(os::FromNativeName((dir / "first").string()));
  // Here the spelling must be the first folder's again; A.TXT would mean that names of the second
  // were kept.
  EXPECT_EQ(names.NameFor(L"A.txt"), L"a.txt");
  dir.Clear();
}

}  // namespace

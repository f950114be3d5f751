// Fuzzing the Windows name rule and the extraction's folder names over a
// real folder. The input is a script: names asked for (each written under
// the answer, as the extraction writes its entries), and files and folders
// that another program adds or removes between the asks, in one of two
// folders. The run aborts when
//  - a name's key breaks the rule's own laws (the key of a key is itself,
//    trailing dots and blanks and ASCII letter case never count, one unit
//    stays one unit);
//  - an answer is not the same name as the one asked for;
//  - the exact name is there and the answer is another;
//  - the answer is another spelling whose file is not there;
//  - a spelling known to be there (found at the start, or written under an
//    answer) is passed over, which would put two files of one Windows name
//    side by side.
// And os::FindFileInFolder must find the file that Windows would open.

#include <sys/stat.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <system_error>

#include "fuzz/scratch_area.h"
#include "platform/os/name_case.h"
#include "platform/os/name_lookup.h"
#include "platform/os/text.h"

namespace fs = std::filesystem;

namespace {

// The pieces names are made of: letters in both cases (ASCII, Latin-1,
// Greek with its final sigma, ß), what only looks alike, dots and blanks
// that count only inside a name, and a byte that is no UTF-8.
constexpr std::string_view kPieces[] = {
    "a",
    "A",
    "z",
    "Z",
    "s",
    "S",
    ".",
    " ",
    "\xC3\xA9",
    "\xC3\x89",
    "\xCF\x82",
    "\xCF\x83",
    "\xCE\xA3",
    "\xC3\x9F",
    "\xC4\xB1",
    "I",
    "i",
    "\xE2\x84\xAA",
    "k",
    "K",
    "\xFF",
    "_",
    "0",
    "\xEF\xBD\x81",
    "\xEF\xBC\xA1",
};

ScratchArea* g_pArea = nullptr;

[[noreturn]] void Fail(const char* what, const std::string& name) {
  std::fprintf(stderr, "fuzz_folder_names: %s: \"%s\"\n", what, name.c_str());
  std::abort();
}

std::wstring KeyOf(const std::string& native) { return os::FileNameKey(os::FromNativeName(native)); }

void CheckKeyLaws(const std::string& native) {
  const std::wstring name = os::FromNativeName(native);
  const std::wstring key = os::FileNameKey(name);
  if (os::FileNameKey(key) != key) Fail("the key of a key is not itself", native);
  if (os::FileNameKey(name + L". .") != key) Fail("trailing dots and blanks count", native);
  if (key.size() != os::StoredFileName(name).size()) Fail("the key is not one unit a unit", native);
  std::wstring asciiUpper = name;
  for (wchar_t& c : asciiUpper) {
    if (c >= L'a' && c <= L'z') c = static_cast<wchar_t>(c - L'a' + L'A');
  }
  if (os::FileNameKey(asciiUpper) != key) Fail("ASCII letter case counts", native);
  if (!os::IsSameFileName(name, asciiUpper) || !os::IsSameFileName(asciiUpper, name))
    Fail("the same names are not the same both ways", native);
}

// The folder's own names, one listing.
std::set<std::string> NamesIn(const fs::path& folder) {
  std::set<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename());
  return names;
}

bool IsThere(const fs::path& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0;
}

bool IsRegularFile(const fs::path& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The file that opening `name` in a folder holding `names` finds: what is
// at the name itself when anything is, otherwise the one regular file of
// the same name.
std::optional<std::string> FileFor(const fs::path& folder, const std::set<std::string>& names,
                                   const std::string& name) {
  if (names.count(name) != 0) return IsRegularFile(folder / name) ? std::optional<std::string>(name) : std::nullopt;
  std::optional<std::string> found;
  int count = 0;
  for (const std::string& other : names) {
    if (KeyOf(other) != KeyOf(name) || !IsRegularFile(folder / other)) continue;
    found = other;
    ++count;
  }
  return count == 1 ? found : std::nullopt;
}

bool IsPlainName(const std::string& native) {
  return !native.empty() && native != "." && native != ".." && native.size() < 200 &&
         !os::StoredFileName(os::FromNativeName(native)).empty();
}

struct Script {
  const std::uint8_t* data;
  std::size_t size;
  std::size_t at = 0;

  bool More() const { return at < size; }
  std::uint8_t Byte() { return at < size ? data[at++] : 0; }
  // A name of up to eight pieces.
  std::string Name() {
    const int count = 1 + Byte() % 8;
    std::string name;
    for (int i = 0; i < count; ++i) name += kPieces[Byte() % std::size(kPieces)];
    return name;
  }
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  g_pArea = new ScratchArea();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fs::path folders[] = {g_pArea->MakeTarget("first"), g_pArea->MakeTarget("second")};
  std::set<std::string> known[2];  // spellings FolderNames must know, per folder
  int current = 0;
  os::FolderNames names;
  names.Use(os::FromNativeName(folders[current].string()));
  Script script{data, size};
  while (script.More()) {
    const std::uint8_t op = script.Byte();
    const fs::path& folder = folders[current];
    std::error_code ignored;
    switch (op % 8) {
      default: {  // an entry of that name is extracted
        const std::string asked = script.Name();
        if (!IsPlainName(asked)) break;
        CheckKeyLaws(asked);
        const std::set<std::string> before = NamesIn(folder);
        if (os::FindFileInFolder(folder.string(), asked) != FileFor(folder, before, asked))
          Fail("the file found is not the one Windows would open", asked);
        const std::string answer = os::ToNativeName(names.NameFor(os::FromNativeName(asked)));
        if (KeyOf(answer) != KeyOf(asked)) Fail("the answer is another name", asked);
        if (before.count(asked) != 0 && answer != asked)
          Fail("the exact name is there and another was answered", asked);
        if (answer != asked && before.count(answer) == 0) Fail("the answer's file is not there", asked);
        if (before.count(asked) == 0) {
          for (const std::string& spelling : known[current]) {
            if (before.count(spelling) != 0 && KeyOf(spelling) == KeyOf(asked) && answer == asked)
              Fail("a known spelling in the folder was passed over", asked);
          }
        }
        if (!IsThere(folder / answer)) std::ofstream(folder / answer) << "entry";
        known[current].insert(answer);
        break;
      }
      case 5: {  // another program adds a file or a folder
        const std::string name = script.Name();
        if (!IsPlainName(name)) break;
        if (script.Byte() % 2 == 0) {
          std::ofstream(folder / name) << "another program's";
        } else {
          fs::create_directory(folder / name, ignored);
        }
        break;
      }
      case 6: {  // another program removes something
        const std::set<std::string> present = NamesIn(folder);
        if (present.empty()) break;
        auto it = present.begin();
        std::advance(it, script.Byte() % present.size());
        fs::remove_all(folder / *it, ignored);
        known[current].erase(*it);
        break;
      }
      case 7:  // the other folder
        current = 1 - current;
        names.Use(os::FromNativeName(folders[current].string()));
        known[current] = NamesIn(folders[current]);
        break;
    }
  }
  g_pArea->CheckAndClear(nullptr, 0, {"first", "second"});
  return 0;
}
